#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <string>

// AAC in an MPEG-4 audio file (.m4a), encoded by FFmpeg's native encoder. Samples arrive planar as
// floats of full scale 1.0 or as left-justified 32-bit integers. A failure of the encoder or the
// disk is kept: every later call does nothing and Close reports it.
// Threads: one thread at a time.
class CRFAacFileWriter
{
public:
    CRFAacFileWriter();
    ~CRFAacFileWriter();

    // Starts the file with the container texts given; false when the encoder or the file cannot
    // be set up. A file of the same name is replaced only by a Close without error. A bit rate the
    // encoder refuses falls back to 128,000.
    bool Open (const juce::String& path, int sampleRate, int numChannels, int bitRate,
               const std::map<std::string, std::string>& tags = {});
    bool Write (const float* const* channels, int frames);
    bool Write (const int* const* channels, int frames);
    // Flushes the encoder and completes the container; false when anything failed on the way.
    bool Close();

    bool IsOpen() const noexcept;
    int GetBitRate() const noexcept { return m_iBitRate; }

    static constexpr int kFallbackBitRate = 128000;

private:
    struct State;
    template <typename Sample>
    bool Append (const Sample* const* channels, int frames);
    bool SendFrame (bool flush);
    bool Drain();
    void Release();

    std::unique_ptr<State> m_pState;
    bool m_bError = false;
    int m_iBitRate = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAacFileWriter)
};
