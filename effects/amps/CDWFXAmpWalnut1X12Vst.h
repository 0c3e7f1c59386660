#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 14 of the factory; its voice is row kAmpWalnut1X12 of the voicing table.
class CDWFXAmpWalnut1X12Vst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpWalnut1X12Vst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpWalnut1X12) {}
};
