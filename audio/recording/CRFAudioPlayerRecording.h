#pragma once

#include "audio/recording/CRFAudioPlayerRecordingListener.h"
#include "audio/recording/CRFRecordingHost.h"
#include "base/CHVLListenerOwner.h"
#include "engine/CRFAudioProcessRecorder.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class CRFAudioRecorder;
class CRFProgressHost;

// The song player's recording half: arms a raw capture of the master output with a count-in,
// starts it when playback begins, feeds it from the audio callback and, at the end, converts it
// into the format of the preferences, imports it into the recordings list and previews it. A take
// is never lost: the capture goes only after its conversion was verified and imported.
//
// Threads: masterOutputRecording on the audio thread (no lock, no allocation); everything else on
// the controlling (message) thread under the recording lock. The audio thread reads the recorder
// pointer and the status, both single atomic words; StopRecording detaches the recorder and waits
// until no audio block is still inside Push before it stops and deletes it.
class CRFAudioPlayerRecording : public CHVLListenerOwner<CRFAudioPlayerRecordingListener>,
                                public CRFAudioProcessRecorder
{
public:
    enum { kStatusOff = 0, kStatusStandBy = 1, kStatusRecording = 2 };
    // What a take that no audio reached says when it stops.
    static constexpr const char* kNothingRecordedMessage =
        "Nothing was recorded: no audio reached the recorder. Choose an audio device in the preferences, then record again.";

    // The "Recording3" / "Settings" preferences that the recording reads.
    struct Settings
    {
        int format = 0;       // 0 WAVE, 1 AIFF, 2 AAC, 3 MP3; anything else AAC
        int bitRateIndex = 0; // into 64, 96, 128, 160, 192, 256, 320 kbit/s; anything else 128
    };

    explicit CRFAudioPlayerRecording (CRFRecordingHost& host);
    ~CRFAudioPlayerRecording() override;

    juce::CriticalSection& ObtainCriticalSection() override { return m_lock; }

    void SetSettings (const Settings& settings);
    Settings GetSettings() const;
    // Where converted takes go ("My Recordings" in the music folder unless set).
    void SetRecordingsFolder (const juce::File& folder);
    juce::File GetRecordingsFolder() const;
    // What shows the conversion's progress (null: the process-wide host).
    void SetProgressHost (CRFProgressHost* host) noexcept { m_pProgressHost = host; }

    // The workflow's operations.
    void StandByRecording (bool withoutSong);
    void StartRecording();
    void StopRecording();
    void ToggleRecording();
    // False when the song from before the take was there but is gone or does not load: the player
    // is then left without a song.
    bool exitPreview();
    // The song player calls these from its transport: Play starts an armed recording; Play, Pause
    // and Stop end a count-in.
    void OnPlay();
    void OnPauseOrStop();

    int GetRecordingStatus() const noexcept { return m_iStatus.load (std::memory_order_acquire); }
    bool IsPreviewing() const noexcept { return m_bPreviewing; }
    double getRecordingStartPosition() const noexcept { return m_dRecordingStartPosition; }
    juce::File getLastTakeFile() const;
    bool isLastTakeFinalized() const noexcept { return m_bLastTakeFinalized; }
    // The capture being recorded, or the one kept after a failed conversion.
    juce::File GetCaptureFile() const;

    // Audio thread.
    void masterOutputRecording (const float** buffers, int channels, int frames) override;

    static juce::String FormatName (int format);
    static int BitRateKbit (int index);
    static juce::String ExtensionFor (const juce::String& formatName);
    // The song name as part of a file name: separators, reserved and control characters dropped,
    // no leading dots or spaces, at most kMaxNameLength characters.
    static juce::String FilterName (const juce::String& name);
    static constexpr int kMaxNameLength = 100;

    // A free path in the recordings folder for a new take of the format.
    juce::String GetFilePathForNewConverting (const juce::String& formatName) const;

private:
    juce::File getFilePathForNewRecording() const;
    void CreateFileConverter (const juce::File& capture);
    void enterPreview (std::shared_ptr<CRFAudioPlayerSong> item);
    void SetStatus (int status);
    void Detach();

    CRFRecordingHost& m_host;
    CRFProgressHost* m_pProgressHost = nullptr;
    juce::CriticalSection m_lock;
    Settings m_settings;
    juce::File m_recordingsFolder;

    std::unique_ptr<CRFAudioRecorder> m_pRecorder;
    std::atomic<CRFAudioRecorder*> m_pActive { nullptr };
    std::atomic<int> m_iInPush { 0 };
    std::atomic<int> m_iStatus { kStatusOff };

    double m_dRecordingStartPosition = 0.0;
    juce::File m_lastTakeFile;
    juce::File m_captureFile;
    bool m_bLastTakeFinalized = false;

    bool m_bPreviewing = false;
    juce::Uuid m_uuidSavedSong { juce::Uuid::null() };
    juce::Uuid m_uuidSavedOriginal { juce::Uuid::null() };
    bool m_bSavedPartExtractionOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioPlayerRecording)
};
