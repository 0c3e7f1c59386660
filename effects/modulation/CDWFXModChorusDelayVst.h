#pragma once

#include "effects/modulation/CDWFXModChorusVst.h"

// Mod delay: a delay up to a second whose time the LFO sways, with feedback.
class CDWFXModChorusDelayVst : public CDWFXModChorusVst
{
public:
    explicit CDWFXModChorusDelayVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
};
