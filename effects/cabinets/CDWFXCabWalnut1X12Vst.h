#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 1 of the factory; its response is row kCabWalnut1X12 of the voicing table.
class CDWFXCabWalnut1X12Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabWalnut1X12Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabWalnut1X12) {}
};
