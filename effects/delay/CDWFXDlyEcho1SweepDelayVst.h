#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Delay whose repeats pass a resonant low-pass that the playing level opens (SENSITIVITY).
class CDWFXDlyEcho1SweepDelayVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyEcho1SweepDelayVst (audioMasterCallback audioMaster);
};
