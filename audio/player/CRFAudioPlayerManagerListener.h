#pragma once

#include <juce_core/juce_core.h>

class CRFAudioPlayerManager;

// Song player events, raised synchronously on the thread that caused them (song changes on the
// player thread, transport and mode changes on the caller's thread). Every operation has an
// empty default.
class CRFAudioPlayerManagerListener
{
public:
    virtual ~CRFAudioPlayerManagerListener() = default;

    virtual void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) {}
    virtual void aboutToSetSong() {}
    // The song's descriptive attributes changed (CRFAudioPlayerManager::NotifySongAttributesUpdated).
    virtual void currentSongAttributesUpdated (CRFAudioPlayerManager*) {}
    virtual void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int) {}
    virtual void songStopped (CRFAudioPlayerManager*) {}
    virtual void OnRFAudioPlayerRepeatModeChanged (CRFAudioPlayerManager*, int) {}
    virtual void OnRFAudioPlayerABChanged (CRFAudioPlayerManager*, bool) {}
    virtual void OnRFAudioPlayerShuffleModeChanged (CRFAudioPlayerManager*, bool) {}
    virtual void OnRFAudioPlayerAutoChangeModeChanged (CRFAudioPlayerManager*, bool) {}
    virtual void OnRFAudioPlayerSeqPlayerChanged (CRFAudioPlayerManager*) {}
    virtual void OnRFAudioPlayerSeqCurDataIndexChanged (CRFAudioPlayerManager*, int, juce::Uuid) {}
    virtual void OnRFAudioPlayerSeqDataAdded (CRFAudioPlayerManager*, int, juce::Uuid) {}
    virtual void OnRFAudioPlayerSeqDataRemoved (CRFAudioPlayerManager*, int, juce::Uuid) {}
    virtual void OnRFAudioPlayerSeqDataChanged (CRFAudioPlayerManager*, int, juce::Uuid) {}
    virtual void OnRFAudioPlayerSelectedSeqDataChanged (CRFAudioPlayerManager*, int, juce::Uuid) {}
};
