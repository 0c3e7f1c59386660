#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Stereo delay: a loop per side; DUCKING holds the repeats down while the input plays.
class CDWFXDlyDelayStereoVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyDelayStereoVst (audioMasterCallback audioMaster);
};
