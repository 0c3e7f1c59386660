#pragma once

#include "app/StateChangeNotifier.h"
#include "audio/loop/DrumPlayerListener.h"

// The drum player's state-change listeners as the views see them: the player tells this one
// listener when it starts or stops, and it tells every StateChangeListener in turn.
// Message thread only.
class CRFDrumStateNotifier final : public StateChangeNotifier, public DrumPlayerListener
{
public:
    void stateChanged() override { notifyStateChanged(); }
};
