#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 0 of the factory; its response is row kCabWalnut1X8 of the voicing table.
class CDWFXCabWalnut1X8Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabWalnut1X8Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabWalnut1X8) {}
};
