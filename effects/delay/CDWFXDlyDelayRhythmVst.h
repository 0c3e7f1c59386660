#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Delay whose taps within TIME follow the RHYTHM pattern.
class CDWFXDlyDelayRhythmVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyDelayRhythmVst (audioMasterCallback audioMaster);
};
