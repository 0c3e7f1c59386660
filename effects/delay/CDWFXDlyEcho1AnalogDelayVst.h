#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Bucket-brigade delay: every repeat darker than the last and softly saturated.
class CDWFXDlyEcho1AnalogDelayVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyEcho1AnalogDelayVst (audioMasterCallback audioMaster);
};
