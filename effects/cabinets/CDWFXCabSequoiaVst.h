#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 8 of the factory; its response is row kCabSequoia of the voicing table.
class CDWFXCabSequoiaVst : public CDWFXCabVst
{
public:
    explicit CDWFXCabSequoiaVst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabSequoia) {}
};
