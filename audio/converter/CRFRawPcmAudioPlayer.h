/*
 * Declares a player that works in whole stereo frames over one owned file stream, whose presence
 * alone decides whether creation counts as successful.
 */
#pragma once

#include "audio/converter/CRFAudioPlayer.h"

// Reads the recorder's raw capture: interleaved signed 16-bit little-endian stereo.
// Threads: as CRFAudioPlayer.
class CRFRawPcmAudioPlayer : public CRFAudioPlayer
{
public:
    CRFRawPcmAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener);
    ~CRFRawPcmAudioPlayer() override;

    bool IsSuccessfullyCreated() const override { return m_pStream != nullptr; }
    int GetStreamPositionAsSampleFrame() override;
    int SetStreamPositionBySampleFrame (int frame) override;
    int GetStreamLengthAsSampleFrame() override;
    int GetBitRate() const override;
    int FillBuffers (float** channels, int frames) override;
    int FillBuffers (int** channels, int frames) override;

private:
    // Two channels of two bytes each, so frame 100 begins at byte 400.
    static constexpr int kBytesPerFrame = 4;

    // Null means the player could not be created; IsSuccessfullyCreated tests nothing else.
    std::unique_ptr<juce::FileInputStream> m_pStream;
    std::vector<juce::int16> m_aBytes;
};
