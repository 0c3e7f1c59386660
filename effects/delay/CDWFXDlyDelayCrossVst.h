#pragma once

#include "effects/delay/CDWFXDlyVst.h"

// Ping-pong delay: the input enters the left loop and every repeat crosses to the other side.
class CDWFXDlyDelayCrossVst : public CDWFXDlyVst
{
public:
    explicit CDWFXDlyDelayCrossVst (audioMasterCallback audioMaster);
};
