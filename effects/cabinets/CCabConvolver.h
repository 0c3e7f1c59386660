#pragma once

#include <memory>
#include <vector>

class CDspFft;

// Zero-latency convolution with a fixed impulse response: the first kBlock taps run as a
// direct FIR, the rest as a uniformly partitioned overlap-save convolution whose result for
// one block of kBlock inputs is due exactly one block later.
//
// Threads: SetImpulse and Reset while no block runs (they may allocate); Process on the
// audio thread, allocation-free, for any number of samples per call.
class CCabConvolver
{
public:
    static constexpr int kBlock = 64;
    static constexpr int kFftOrder = 7; // 2 * kBlock
    static constexpr int kFftSize = 1 << kFftOrder;
    static constexpr int kBins = kFftSize / 2 + 1;

    CCabConvolver();
    ~CCabConvolver();

    // Takes the first `length` taps of `impulse` (rounded up to whole blocks).
    void SetImpulse (const float* impulse, int length);
    void Reset() noexcept;

    void Process (const float* in, float* out, int numSamples) noexcept;

private:
    void RunPartitions() noexcept;

    std::unique_ptr<CDspFft> m_pFft;
    int m_iNumPartitions = 0;

    float m_afHead[kBlock] {};               // taps 0 .. kBlock-1
    float m_afHeadHistory[2 * kBlock] {};    // written twice, so the last kBlock inputs are contiguous
    int m_iHeadPos = 0;

    std::vector<float> m_afTailRe, m_afTailIm; // partition spectra, kBins each
    std::vector<float> m_afInputRe, m_afInputIm; // frequency-domain delay line, one slot per partition
    int m_iNewestSlot = 0;

    std::vector<float> m_afFftBuffer;        // 2 * kFftSize, JUCE's interleaved layout
    std::vector<float> m_afAccRe, m_afAccIm;
    float m_afWindow[kFftSize] {};           // previous block, then current block
    float m_afTailOut[kBlock] {};            // the tail's output for the running block
    int m_iPos = 0;
};
