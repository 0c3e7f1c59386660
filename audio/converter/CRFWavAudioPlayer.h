/*
 * Declares a player that owns one WAVE reader and reports itself as created only while it holds
 * one.
 */
#pragma once

#include "audio/converter/CRFAudioPlayer.h"

class CWavFileRead;

// Reads a WAVE file through the library's reader. Threads: as CRFAudioPlayer.
class CRFWavAudioPlayer : public CRFAudioPlayer
{
public:
    CRFWavAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener);
    // Defined in the source file because destroying the unique_ptr needs the complete
    // CWavFileRead, which is only forward-declared here.
    ~CRFWavAudioPlayer() override;

    bool IsSuccessfullyCreated() const override { return m_pReader != nullptr; }
    int GetStreamPositionAsSampleFrame() override;
    int SetStreamPositionBySampleFrame (int frame) override;
    int GetStreamLengthAsSampleFrame() override;
    int GetBitRate() const override;
    int FillBuffers (float** channels, int frames) override;
    int FillBuffers (int** channels, int frames) override;

private:
    std::unique_ptr<CWavFileRead> m_pReader;
};
