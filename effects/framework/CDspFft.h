#pragma once

#include <complex>
#include <cstdint>
#include <vector>

// Power-of-two FFT with the data layout and scaling of juce::dsp::FFT: the inverse complex
// transform is scaled by 1/N; the real transforms work in place on 2N floats (N interleaved
// complex bins, the negative frequencies filled in as well).
//
// All tables are made in the constructor. The transforms take no lock, allocate nothing and
// keep no state, so they may run on the audio thread and on several threads at once.
class CDspFft
{
public:
    static constexpr int kMaxOrder = 20;

    explicit CDspFft (int order);

    int getSize() const noexcept { return m_iSize; }

    void perform (const std::complex<float>* input, std::complex<float>* output, bool inverse) const noexcept;

    // In: N reals in data[0 .. N-1]. Out: bins 0 .. N-1 as interleaved complex values.
    void performRealOnlyForwardTransform (float* data, bool onlyCalculateNonNegativeFrequencies = false) const noexcept;

    // In: bins 0 .. N/2 (the rest is ignored). Out: the real signal in data[0 .. N-1] and
    // in data[N .. 2N-1] the imaginary part that bins 0 and N/2 leave.
    void performRealOnlyInverseTransform (float* data) const noexcept;

    // The magnitudes of the forward real transform in data[0 .. N-1] (0 .. N/2 when only the
    // non-negative frequencies are asked for), the rest of the 2N floats zeroed.
    void performFrequencyOnlyForwardTransform (float* data, bool onlyCalculateNonNegativeFrequencies = false) const noexcept;

private:
    // One complex transform size: a bit-reversal table and the radix-4 stages' twiddles.
    struct Plan
    {
        int order = 0;
        std::vector<std::uint32_t> reverse;
        std::vector<float> twiddles; // per stage of quarter-size m: w1 re, w1 im, w2 re, w2 im, w3 re, w3 im, m each

        void Build (int planOrder);
        void Permute (const float* in, float* out, float scale) const noexcept;
        template <bool Inverse>
        void Run (float* x) const noexcept;
    };

    int m_iSize;
    Plan m_full;  // N points, for perform
    Plan m_half;  // N/2 points, for the real transforms
    std::vector<float> m_afRealTwiddles; // exp(-2 pi i k / N) for k = 0 .. N/4, interleaved
};
