#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 16 of the factory; its voice is row kAmpMaple2 of the voicing table.
class CDWFXAmpMaple2Vst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMaple2Vst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMaple2) {}
};
