#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 2 of the factory; its response is row kCabWalnut4X10 of the voicing table.
class CDWFXCabWalnut4X10Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabWalnut4X10Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabWalnut4X10) {}
};
