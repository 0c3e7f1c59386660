#pragma once

#include "engine/CFirLpfBase.h"

#include <array>
#include <cstdint>

// Symmetric FIR low-pass that keeps every D-th sample, for one-bit source rates (2.8224 MHz and
// above). The first output comes from the very first input sample; the history and the position
// of the next output carry over from block to block.
//
// Threads: one caller at a time. SetFilterCoeffs designs (no allocation either); Process and Reset
// do not allocate. Process may run in place (out == in).
class CDecimationFilter : public CFirLpfBase
{
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kHistorySize = 512;
    static constexpr int kMaxTaps = 505;

    explicit CDecimationFilter (int channels);

    int GetDecimationRate() override { return m_iFactor; }
    void Reset() override;
    // Returns the number of outputs per channel (frames / D, rounded up or down by the carried position).
    int Process (float** in, float** out, int frames) override;
    using CFirLpfBase::SetFilterCoeffs;
    // taps = (length AND NOT 7) OR 1 up to a length of 510, else 505: always odd, symmetric.
    void SetFilterCoeffs (int length, int rate, int cutoffHz, int decimation, double gainDb);

    int GetTaps() const noexcept { return m_iTaps; }
    int GetFactor() const noexcept { return m_iFactor; }
    float GetCoeff (int index) const noexcept { return index >= 0 && index < m_iTaps ? m_afCoeffs[(size_t) index] : 0.0f; }
    // The outputs Process can write for frames input frames at most.
    int GetMaxOutputFrames (int frames) const noexcept;

private:
    std::array<float, kHistorySize> m_afCoeffs {};
    std::array<std::array<float, kHistorySize + 4>, kMaxChannels> m_afHistory {};
    int m_iChannels;
    std::uint32_t m_uWrite = 0;
    int m_iNextOutput = 0; // input samples to skip before the next output
    std::uint32_t m_uMask = kHistorySize - 1;
    int m_iTaps = 0;
    int m_iFactor = 0;
};
