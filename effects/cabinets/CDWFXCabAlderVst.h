#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 5 of the factory; its response is row kCabAlder of the voicing table.
class CDWFXCabAlderVst : public CDWFXCabVst
{
public:
    explicit CDWFXCabAlderVst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabAlder) {}
};
