#pragma once

#include "audio/recorder/CRFAudioRecorder.h"

// Headerless interleaved signed 16-bit little-endian samples: the song player's capture format.
// Threads: as CRFAudioRecorder.
class CRFRawPcmAudioRecorder : public CRFAudioRecorder
{
public:
    // The file is emptied and starts with header (none for the raw capture).
    CRFRawPcmAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes,
                            const juce::MemoryBlock& header = {});
    ~CRFRawPcmAudioRecorder() override;

    bool IsSuccessfullyCreated() const override { return m_pStream != nullptr; }

    // Clamped to [-1, 1], scaled by 32767.9 and truncated: full scale is +-32767.
    static short ConvertSample (float sample) noexcept;

protected:
    bool Write (float** channels, int frames) override;
    bool Close() override;
    // Called before the stream closes, with the data bytes that really reached the file.
    virtual bool CompleteHeader (juce::FileOutputStream&, juce::uint32) { return true; }


private:
    std::unique_ptr<juce::FileOutputStream> m_pStream;
    std::vector<juce::int16> m_aInterleaved;
    juce::uint32 m_uDataBytes = 0;
    int m_iHeaderBytes = 0;
};
