#pragma once

#include "effects/modulation/CDWFXModChorusVst.h"

// Stereo chorus: the two sides swept in opposite phase.
class CDWFXModChorusStereoVst : public CDWFXModChorusVst
{
public:
    explicit CDWFXModChorusStereoVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
};
