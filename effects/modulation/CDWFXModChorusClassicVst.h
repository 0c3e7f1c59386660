#pragma once

#include "effects/modulation/CDWFXModChorusVst.h"

// Classic chorus: one swept voice beside the dry signal, or the voice alone (vibrato).
class CDWFXModChorusClassicVst : public CDWFXModChorusVst
{
public:
    explicit CDWFXModChorusClassicVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
};
