#pragma once

#include "app/OtherThreadedTaskFirer.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"

// Turns the song player's notifications (from the player thread, the audio thread or the message
// thread) into workflow events delivered on the message thread, in the order they happened.
// The notifications may come from any thread: they only read ids written once at attachment.
class CRFAudioPlayerManagerTaskFirer : public Riffolo::OtherThreadedTaskFirer, public CRFAudioPlayerManagerListener
{
public:
    static constexpr const char* kSongChanged = "OnRFAudioPlayerManagerSongChanged";
    static constexpr const char* kSongStopped = "OnRFAudioPlayerSongStopped";
    static constexpr const char* kDidStandby = "OnRFAudioPlayerManagerPlayerDidStandby";
    static constexpr const char* kDidStop = "OnRFAudioPlayerManagerPlayerDidStop";
    static constexpr const char* kDidStart = "OnRFAudioPlayerManagerPlayerDidStart";
    static constexpr const char* kDidPause = "OnRFAudioPlayerManagerPlayerDidPause";

    CRFAudioPlayerManagerTaskFirer() = default;
    ~CRFAudioPlayerManagerTaskFirer() override;

    void setStateIDs() override;

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    // Status 0 stopped, 1 standing by, 2 started, 3 paused; other values post nothing.
    void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int status) override;
    void songStopped (CRFAudioPlayerManager*) override;

private:
    void post (int id);

    bool m_bRegistered = false;

    int m_iSongChanged = -1;
    int m_iSongStopped = -1;
    int m_iDidStandby = -1;
    int m_iDidStop = -1;
    int m_iDidStart = -1;
    int m_iDidPause = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioPlayerManagerTaskFirer)
};

// The application owns the firer.
Riffolo::TaskFirer* createCRFAudioPlayerManagerTaskFirer();
