#pragma once

#include "effects/modulation/CDWFXModChorusVst.h"

// Flanger: a short swept delay with resonance; its LFO restarts on TRIGGER and takes tap tempo.
class CDWFXModChorusClassicFlangerVst : public CDWFXModChorusVst
{
public:
    explicit CDWFXModChorusClassicFlangerVst (audioMasterCallback audioMaster);

    enum Param { kSpeed, kDepth, kResonance, kManual, kOffsetParam, kMix, kTrigger, kFactor, kNumParams };

protected:
    void ApplyValue (int index, int value) override;
};
