#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 7 of the factory; its response is row kCabSpruce of the voicing table.
class CDWFXCabSpruceVst : public CDWFXCabVst
{
public:
    explicit CDWFXCabSpruceVst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabSpruce) {}
};
