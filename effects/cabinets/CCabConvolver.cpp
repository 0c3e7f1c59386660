/*
 * Filters a signal with a fixed impulse response by splitting the taps between two paths. Process
 * runs each sample through the FIR over the earliest taps at once and adds a tail value worked out
 * when the previous block filled. Whenever a block is full it calls RunPartitions, which prepares
 * the tail output for the next one. SetImpulse loads both paths and ends in Reset, which clears
 * the signal history but keeps the impulse.
 */
#include "effects/cabinets/CCabConvolver.h"

#include "effects/framework/CDspFft.h"

#include <algorithm>
#include <cstring>

CCabConvolver::CCabConvolver()
    : m_pFft (std::make_unique<CDspFft> (kFftOrder)),
      m_afFftBuffer (2 * kFftSize, 0.0f),
      m_afAccRe (kBins, 0.0f),
      m_afAccIm (kBins, 0.0f)
{
}

// Defined here because the header only forward-declares CDspFft, and unique_ptr needs the complete
// type to delete it.
CCabConvolver::~CCabConvolver() = default;

void CCabConvolver::SetImpulse (const float* impulse, int length)
{
    length = std::max (length, 0);
    for (int d = 0; d < kBlock; ++d)
        m_afHead[d] = d < length ? impulse[d] : 0.0f;

    const int tail = std::max (0, length - kBlock);
    // Rounds up so a partly filled last partition counts: 1536 taps leave 1472 for the tail and
    // give 23 partitions, 100 taps give one, 64 or fewer give none.
    m_iNumPartitions = (tail + kBlock - 1) / kBlock;
    const auto spectrumSize = static_cast<std::size_t> (m_iNumPartitions * kBins);
    m_afTailRe.assign (spectrumSize, 0.0f);
    m_afTailIm.assign (spectrumSize, 0.0f);
    m_afInputRe.assign (spectrumSize, 0.0f);
    m_afInputIm.assign (spectrumSize, 0.0f);

    for (int p = 0; p < m_iNumPartitions; ++p)
    {
        // The buffer still holds the previous partition's spectrum, and the half after the taps
        // must be zero or the kept output would contain wrap-around.
        std::fill (m_afFftBuffer.begin(), m_afFftBuffer.end(), 0.0f);
        for (int i = 0; i < kBlock; ++i)
        {
            const int tap = kBlock + p * kBlock + i;
            m_afFftBuffer[static_cast<std::size_t> (i)] = tap < length ? impulse[tap] : 0.0f;
        }
        m_pFft->performRealOnlyForwardTransform (m_afFftBuffer.data(), true);
        for (int k = 0; k < kBins; ++k)
        {
            m_afTailRe[static_cast<std::size_t> (p * kBins + k)] = m_afFftBuffer[static_cast<std::size_t> (2 * k)];
            m_afTailIm[static_cast<std::size_t> (p * kBins + k)] = m_afFftBuffer[static_cast<std::size_t> (2 * k + 1)];
        }
    }
    // The delay line may have shrunk, so a slot index kept from the old impulse could point past
    // its end.
    Reset();
}

void CCabConvolver::Reset() noexcept
{
    std::memset (m_afHeadHistory, 0, sizeof m_afHeadHistory);
    std::memset (m_afWindow, 0, sizeof m_afWindow);
    std::memset (m_afTailOut, 0, sizeof m_afTailOut);
    std::fill (m_afInputRe.begin(), m_afInputRe.end(), 0.0f);
    std::fill (m_afInputIm.begin(), m_afInputIm.end(), 0.0f);
    m_iHeadPos = 0;
    m_iNewestSlot = 0;
    m_iPos = 0;
}

void CCabConvolver::Process (const float* in, float* out, int numSamples) noexcept
{
    for (int n = 0; n < numSamples; ++n)
    {
        const float x = in[n];
        m_iHeadPos = (m_iHeadPos == 0 ? kBlock : m_iHeadPos) - 1;
        m_afHeadHistory[m_iHeadPos] = x;
        // The mirrored copy lets the FIR read 64 inputs in a row from any position: from 63 it
        // reads up to index 126.
        m_afHeadHistory[m_iHeadPos + kBlock] = x;
        const float* history = m_afHeadHistory + m_iHeadPos; // history[d] = x[n - d]

        constexpr int lanes = 8;
        // Separate sums can be vectorised without reordering float additions; kBlock has to stay a
        // multiple of lanes or the inner loop runs past the taps.
        float acc[lanes] {};
        for (int d = 0; d < kBlock; d += lanes)
            for (int k = 0; k < lanes; ++k)
                acc[k] += m_afHead[d + k] * history[d + k];
        float y = m_afTailOut[m_iPos];
        for (float a : acc)
            y += a;

        m_afWindow[kBlock + m_iPos] = x;
        out[n] = y;
        if (++m_iPos == kBlock)
        {
            // The tail starts at tap 64, so what the block just filled adds to it is first needed
            // on the next sample.
            RunPartitions();
            m_iPos = 0;
        }
    }
}

void CCabConvolver::RunPartitions() noexcept
{
    if (m_iNumPartitions == 0)
    {
        std::memmove (m_afWindow, m_afWindow + kBlock, kBlock * sizeof (float));
        return;
    }

    // Spectrum of the last two blocks into the newest slot of the delay line.
    std::memcpy (m_afFftBuffer.data(), m_afWindow, kFftSize * sizeof (float));
    std::memmove (m_afWindow, m_afWindow + kBlock, kBlock * sizeof (float));
    m_pFft->performRealOnlyForwardTransform (m_afFftBuffer.data(), true);
    // Stepping down keeps older spectra at rising slots: with 23 partitions, going from slot 0 to
    // 22 leaves the previous block at (22 + 1) % 23 = 0.
    m_iNewestSlot = (m_iNewestSlot == 0 ? m_iNumPartitions : m_iNewestSlot) - 1;
    float* newestRe = m_afInputRe.data() + m_iNewestSlot * kBins;
    float* newestIm = m_afInputIm.data() + m_iNewestSlot * kBins;
    for (int k = 0; k < kBins; ++k)
    {
        newestRe[k] = m_afFftBuffer[static_cast<std::size_t> (2 * k)];
        newestIm[k] = m_afFftBuffer[static_cast<std::size_t> (2 * k + 1)];
    }

    // Partition p meets the input spectrum p blocks old.
    std::fill (m_afAccRe.begin(), m_afAccRe.end(), 0.0f);
    std::fill (m_afAccIm.begin(), m_afAccIm.end(), 0.0f);
    float* accRe = m_afAccRe.data();
    float* accIm = m_afAccIm.data();
    for (int p = 0; p < m_iNumPartitions; ++p)
    {
        const int slot = (m_iNewestSlot + p) % m_iNumPartitions;
        const float* xRe = m_afInputRe.data() + slot * kBins;
        const float* xIm = m_afInputIm.data() + slot * kBins;
        const float* hRe = m_afTailRe.data() + p * kBins;
        const float* hIm = m_afTailIm.data() + p * kBins;
        for (int k = 0; k < kBins; ++k)
        {
            // Complex product, summed over the partitions before going back to time, so one
            // inverse transform serves the whole tail.
            accRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
            accIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
        }
    }

    for (int k = 0; k < kBins; ++k)
    {
        m_afFftBuffer[static_cast<std::size_t> (2 * k)] = accRe[k];
        m_afFftBuffer[static_cast<std::size_t> (2 * k + 1)] = accIm[k];
    }
    m_pFft->performRealOnlyInverseTransform (m_afFftBuffer.data());
    // Overlap-save: the second half is the circular-free part.
    std::memcpy (m_afTailOut, m_afFftBuffer.data() + kBlock, kBlock * sizeof (float));
}
