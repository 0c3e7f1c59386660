#pragma once

#include "app/CRFAutoloadManager.h"

#include <juce_events/juce_events.h>

// The autoload manager's song player: the application's song player, loading library song items.
// Message thread.
class CRFAppAutoloadPlayer : public CRFAutoloadPlayer, private juce::Timer
{
public:
    ~CRFAppAutoloadPlayer() override;

    juce::Uuid GetSongID() override;
    juce::Uuid GetSongOriginalID() override;
    double GetPosition() override;
    // The position is applied once the player thread has opened the song.
    bool SetSong (CRFItemData* item, double position) override;

private:
    void timerCallback() override;

    juce::Uuid m_songId;
    double m_dPosition = 0.0;
    juce::uint32 m_uGiveUpAt = 0;
};
