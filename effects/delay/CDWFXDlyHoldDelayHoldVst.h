#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Delay whose HOLD switch loops the last TIME of the memory, unchanged, for as long as it is on.
class CDWFXDlyHoldDelayHoldVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyHoldDelayHoldVst (audioMasterCallback audioMaster);
};
