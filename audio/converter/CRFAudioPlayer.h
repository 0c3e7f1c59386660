#pragma once

#include "audio/converter/CRFAudioPlayerListener.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class CRFAudioFile;

// The source of a conversion: reads a recording as blocks of two channels. The thread base is
// part of the player design; converters never start it.
// Threads: the creating thread until a converter runs, then the converter's thread only.
class CRFAudioPlayer : public juce::Thread
{
public:
    static constexpr int kNumChannels = 2;
    static constexpr int kBlockLength = 4096;

    CRFAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener);
    ~CRFAudioPlayer() override;

    // Rewinds and takes the stream's length as the total.
    void Initialize();

    virtual double GetCurPositionAsSecondInternal() { return 0.0; }
    virtual double SetCurPositionBySecondInternal (double) { return 0.0; }
    virtual double GetTotalTimeAsSecondInternal() { return 0.0; }
    virtual bool IsSuccessfullyCreated() const = 0;
    virtual int GetStreamPositionAsSampleFrame() = 0;
    virtual int SetStreamPositionBySampleFrame (int frame) = 0;
    virtual int GetStreamLengthAsSampleFrame() = 0;
    virtual int GetBitRate() const = 0;
    virtual juce::String GetMetaDataAsString (int) const { return {}; }
    virtual int FillBuffers (float** channels, int frames) = 0;
    // Left-justified 32-bit integers.
    virtual int FillBuffers (int** channels, int frames) = 0;

    int GetTotalFrames() const noexcept { return m_iLength; }
    const juce::String& GetPath() const noexcept { return m_sPath; }
    double GetSampleRate() const noexcept { return m_dSampleRate; }

private:
    void run() override {}

    CRFAudioPlayerListener* m_pListener;
    double m_dSampleRate;
    juce::String m_sPath;
    std::vector<std::vector<float>> m_aBlocks;
    juce::CriticalSection m_lock;
    int m_iLength = 0;
    int m_iRangeStart = 0;
    int m_iRangeEnd = 0;
    int m_iPosition = 0;
    std::unique_ptr<CRFAudioFile> m_pFileInfo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioPlayer)
};
