#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Tape echo: the repeats lose lows by LO DAMP and highs by TONE and saturate gently.
class CDWFXDlyEcho1EchoPlusVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyEcho1EchoPlusVst (audioMasterCallback audioMaster);
};
