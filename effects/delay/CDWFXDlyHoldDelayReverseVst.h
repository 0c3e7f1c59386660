#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Reverse delay: each chunk of TIME plays backwards while the next one is recorded.
class CDWFXDlyHoldDelayReverseVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyHoldDelayReverseVst (audioMasterCallback audioMaster);
};
