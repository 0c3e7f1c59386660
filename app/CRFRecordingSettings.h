#pragma once

#include "app/PreferencesListener.h"
#include "audio/recording/CRFAudioPlayerRecording.h"

// The "Recording3"/"Settings" values a take is converted with ("Format", "BitRate"), kept in step
// with the preferences: read at start-up ("Format" defaults to "DefaultFormatMac" and is written
// back, so the key always exists), handed to the recording on every change the preferences pane
// makes, written back at shut-down. Values are kept as stored; the recording maps unknown ones.
// Threads: Start, Stop, SetRecording and Save on the message thread; attributeChanged on whatever
// thread writes the preferences, under the store's lock.
class CRFRecordingSettings : public Riffolo::PreferencesListener
{
public:
    CRFRecordingSettings() = default;
    ~CRFRecordingSettings() override;

    void Start();
    void Stop();

    // The recording told of the settings (null: none); it gets the current values and the
    // recordings folder of the music folder at once.
    void SetRecording (CRFAudioPlayerRecording* recording);
    CRFAudioPlayerRecording::Settings Get() const;
    void Save();

    void attributeChanged (const juce::String& section, const juce::String& parameter,
                           const juce::String& attribute) override;

private:
    void Read();

    mutable juce::CriticalSection m_lock;
    CRFAudioPlayerRecording::Settings m_settings;
    CRFAudioPlayerRecording* m_pRecording = nullptr;
    bool m_bListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFRecordingSettings)
};
