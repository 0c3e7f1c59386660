#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 6 of the factory; its response is row kCabBirch of the voicing table.
class CDWFXCabBirchVst : public CDWFXCabVst
{
public:
    explicit CDWFXCabBirchVst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabBirch) {}
};
