#pragma once

#include "audio/recorder/CRFRawPcmAudioRecorder.h"

// 16-bit RIFF/WAVE with a 44-byte header of its own; the sizes are patched when it closes.
// Threads: as CRFAudioRecorder.
class CRFWavAudioRecorder : public CRFRawPcmAudioRecorder
{
public:
    static constexpr int kHeaderBytes = 44;

    CRFWavAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes);
    ~CRFWavAudioRecorder() override;

    // The header for dataBytes bytes of samples.
    static juce::MemoryBlock MakeHeader (double sampleRate, int numChannels, juce::uint32 dataBytes);

protected:
    bool CompleteHeader (juce::FileOutputStream& stream, juce::uint32 dataBytes) override;
};
