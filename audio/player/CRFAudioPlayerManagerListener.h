#pragma once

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
    virtual void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int) {}
    virtual void songStopped (CRFAudioPlayerManager*) {}
    virtual void OnRFAudioPlayerRepeatModeChanged (CRFAudioPlayerManager*, int) {}
    virtual void OnRFAudioPlayerABChanged (CRFAudioPlayerManager*, bool) {}
    virtual void OnRFAudioPlayerShuffleModeChanged (CRFAudioPlayerManager*, bool) {}
    virtual void OnRFAudioPlayerAutoChangeModeChanged (CRFAudioPlayerManager*, bool) {}
};
