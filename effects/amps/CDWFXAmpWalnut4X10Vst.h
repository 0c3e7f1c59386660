#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 15 of the factory; its voice is row kAmpWalnut4X10 of the voicing table.
class CDWFXAmpWalnut4X10Vst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpWalnut4X10Vst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpWalnut4X10) {}
};
