#pragma once

#include "engine/CMixerVstBase.h"

// The master mix of guitar, vocal echo, song, metronome and drums, with the recording bus.
class CMixer5chVst : public CMixerVstBase
{
public:
    explicit CMixer5chVst (audioMasterCallback host) : CMixerVstBase (host, 5) {}

    int GetUniqueId() override { return AEffectFourCC ("MIX5"); }
    int GetNumInputChannels() override { return 5; }
};
