#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Two taps, the first at TAP TIME percent of TIME on the left, the second at TIME on the right.
class CDWFXDlyDelay2TapVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyDelay2TapVst (audioMasterCallback audioMaster);
};
