#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace playertest
{
constexpr int kRate = 44100;

// A 16-bit PCM WAV whose sample for (frame, channel) comes from sample(). framesClaimed, when
// larger than frames, makes the header promise more data than the file holds.
juce::File writeWav (const juce::File& file, int channels, int frames, const std::function<int (int, int)>& sample,
                     int rate = kRate, int framesClaimed = 0);

// Ramp code: a distinct 16-bit value per frame and channel, read back exactly as a float.
inline int rampCode (int frame, int channel) { return ((frame * 3 + channel * 12345) % 60000) - 30000; }
inline float rampValue (int frame, int channel) { return (float) rampCode (frame, channel) / 32768.0f; }

inline int tone (double hz, int frame, double amplitude = 0.5)
{
    return (int) std::lround (amplitude * 32767.0 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * frame / kRate));
}

// Frequency from upward zero crossings over the samples.
double frequencyOf (const float* samples, size_t count, double rate = kRate);

// Polls cond every millisecond for up to timeoutMs; true once it holds.
inline bool waitFor (const std::function<bool()>& cond, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! cond())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}
} // namespace playertest
