#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Delay whose time the LFO sways at SPEED, the two sides in opposite directions.
class CDWFXDlyEcho1ModDelayVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyEcho1ModDelayVst (audioMasterCallback audioMaster);
};
