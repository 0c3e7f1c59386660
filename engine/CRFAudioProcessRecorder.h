#pragma once

// What the audio processor hands to recorders and level views every block: the master mix and the
// guitar chain's output, two channels of engine-rate samples. Called on the audio thread: an
// implementation must not block, allocate or do I/O.
class CRFAudioProcessRecorder
{
public:
    virtual ~CRFAudioProcessRecorder() = default;

    virtual void masterOutputRecording (const float** /*buffers*/, int /*numChannels*/, int /*numSamples*/) {}
    virtual void guitarEffectRecording (const float** /*buffers*/, int /*numChannels*/, int /*numSamples*/) {}
};
