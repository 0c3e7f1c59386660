#pragma once

#include "engine/CMixerVstBase.h"

// Mixes the live guitar with the audition riff in front of the guitar chain.
class CMixer3chVst : public CMixerVstBase
{
public:
    explicit CMixer3chVst (audioMasterCallback host) : CMixerVstBase (host, 3) {}

    int GetUniqueId() override { return AEffectFourCC ("MIX3"); }
    int GetNumInputChannels() override { return 3; }
};
