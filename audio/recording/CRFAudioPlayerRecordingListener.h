#pragma once

class CRFAudioPlayerRecording;

// Events of the recording half, on the thread that caused them; empty defaults.
class CRFAudioPlayerRecordingListener
{
public:
    virtual ~CRFAudioPlayerRecordingListener() = default;

    // 0 off, 1 standing by, 2 recording.
    virtual void OnRFAudioPlayerRecordingStatusChanged (CRFAudioPlayerRecording*, int /*status*/) {}
    virtual void previewStatusChanged (CRFAudioPlayerRecording*) {}
};
