#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Tape echo with four playback heads at 1/4, 1/2, 3/4 and all of TIME; MODE picks the heads that sound.
class CDWFXDlyMultiHeadVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyMultiHeadVst (audioMasterCallback audioMaster);
};
