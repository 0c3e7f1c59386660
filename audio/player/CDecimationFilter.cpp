/*
 * Low-passes and thins out samples in one pass, computing the filter sum just for the samples that
 * are kept. SetFilterCoeffs has the base design the coefficients, copies them to a float table and
 * clears the history. Process then writes each input into a circular history per channel and
 * counts down to the next output. Before a design the table is zero and the factor counts as 1, so
 * the output is silence.
 */
#include "audio/player/CDecimationFilter.h"

#include <algorithm>

CDecimationFilter::CDecimationFilter (int channels)
    : CFirLpfBase (std::make_unique<CFirLpfCoeffs>()),
      m_iChannels (std::clamp (channels, 0, kMaxChannels))
{
    SetSideLobeAttenuation (100.0);
    SetBesselFunctionLength (15);
    Reset();
}

void CDecimationFilter::Reset()
{
    for (auto& history : m_afHistory)
        history.fill (0.0f);
    m_uWrite = 0;
    m_iNextOutput = 0;
}

void CDecimationFilter::SetFilterCoeffs (int length, int rate, int cutoffHz, int decimation, double gainDb)
{
    m_iFactor = decimation;
    // Clearing the low three bits and setting the lowest gives 97 for 100 and 505 for 510; lengths
    // 0 to 7 give a single tap.
    m_iTaps = length <= 510 ? ((length & ~7) | 1) : kMaxTaps;
    CFirLpfBase::SetFilterCoeffs (m_iTaps, rate, cutoffHz, gainDb);

    m_afCoeffs.fill (0.0f);
    for (int k = 0; k < m_iTaps; ++k)
        m_afCoeffs[(size_t) k] = (float) m_pDesigner->GetFilterCoeff (k);
    Reset();
}

int CDecimationFilter::GetMaxOutputFrames (int frames) const noexcept
{
    if (frames <= 0)
        return 0;
    const int factor = std::max (m_iFactor, 1);
    // Rounded up for a block that starts on an output: 10 frames at factor 4 give outputs at 0, 4
    // and 8, so 3.
    return (frames + factor - 1) / factor;
}

int CDecimationFilter::Process (float** in, float** out, int frames)
{
    if (frames <= 0 || in == nullptr || out == nullptr)
        return 0;

    const int factor = std::max (m_iFactor, 1);
    const int taps = m_iTaps;
    const std::uint32_t mask = m_uMask;
    const float* c = m_afCoeffs.data();

    std::uint32_t write = m_uWrite;
    int next = m_iNextOutput;
    int produced = 0;

    for (int ch = 0; ch < m_iChannels; ++ch)
    {
        float* history = m_afHistory[(size_t) ch].data();
        const float* src = in[ch];
        float* dst = out[ch];
        // Each channel restarts from the same stored position; the members change after the loop,
        // which keeps the channels in step.
        write = m_uWrite;
        next = m_iNextOutput;
        produced = 0;

        for (int i = 0; i < frames; ++i)
        {
            const std::uint32_t p = write++;
            // At most 505 taps look back into 512 slots, so the oldest sample needed is not yet
            // overwritten.
            history[p & mask] = src[i];
            if (next > 0)
            {
                --next;
                continue;
            }
            next = factor - 1;

            float y;
            if (taps < 2)
                y = c[0] * history[p & mask];
            else
            {
                // The coefficients are symmetric: pairs of samples share one product.
                y = 0.0f;
                const int half = taps / 2;
                for (int k = 0; k < half; ++k)
                    y += (history[(p - (std::uint32_t) k) & mask] + history[(p - (std::uint32_t) (taps - 1 - k)) & mask]) * c[k];
                if ((taps & 1) != 0)
                    y += history[(p - (std::uint32_t) half) & mask] * c[half];
            }
            // In place the output index never passes the input index already read.
            dst[produced++] = y;
        }
    }

    m_uWrite = write;
    m_iNextOutput = next;
    return m_iChannels > 0 ? produced : 0;
}
