#pragma once

#include "engine/CRFAudioProcessSource.h"

// Puts a loop player (the audition riffs, the drum patterns) on one of the audio processor's source
// lanes by forwarding each block to the player's own process call.
// Threads: Process on the audio thread; the player outlives every block handed to it.
template <class Player, void (Player::*ProcessBlock) (float**, int) noexcept>
class CRFLoopPlayerSource final : public CRFAudioProcessSource
{
public:
    explicit CRFLoopPlayerSource (Player& player) noexcept : m_player (player) {}

    void Process (float** buffers, int numSamples) override { (m_player.*ProcessBlock) (buffers, numSamples); }

private:
    Player& m_player;
};
