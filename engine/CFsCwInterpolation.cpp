/*
 * Resamples blocks by stepping an output position through the input in fine phase units and
 * blending two neighbouring coefficient phases at each stop. SetFilterCoeffs must run first, since
 * it builds the phases and the step. Channels run one after another from the same saved position,
 * which is stored back only when the last is done.
 */
#include "engine/CFsCwInterpolation.h"

#include <algorithm>
#include <cmath>

CFsCwInterpolation::CFsCwInterpolation (int channels)
    : CFscBase (channels)
{
    m_fFractionScale = 1.0f / (float) (1 << kFractionBits);
    m_uPhaseMask = (1u << kFractionBits) - 1u;
}

void CFsCwInterpolation::SetFilterCoeffs (int length, int inRate, float outRate, int cutoffHz, int phases, double gainDb)
{
    // The base call comes first because it sets m_uOversampling to the plain phase count, which
    // the step below reads and the later scaling multiplies.
    CFscBase::SetFilterCoeffs (length, inRate, cutoffHz, phases, 1, gainDb);

    // For 44100 to 48000 Hz with 64 phases the step is 58.8 x 16384 = 963379.2 units: 963379 whole
    // units and a fraction of 0.2.
    const double step = outRate > 0.0f && inRate > 0
                            ? (double) inRate * m_uOversampling / (double) outRate * (1 << kFractionBits)
                            : 0.0;
    // One unit is the smallest step that advances; without valid rates Process produces nothing.
    const double integerPart = std::max (1.0, std::floor (step));
    m_uIntegerStep = (std::uint32_t) std::min (integerPart, 4.0e9);
    m_fFractionStep = (float) std::max (0.0, step - integerPart);
    m_iStepUnits = step > 0.0 ? (std::int64_t) m_uIntegerStep : 0;
    m_uOversampling *= (1u << kFractionBits);
    Reset();
}

int CFsCwInterpolation::GetMaxOutputFrames (int numIn) const noexcept
{
    if (numIn <= 0 || m_iStepUnits <= 0)
        return 0;
    // The fraction only lengthens steps, so dividing by the whole step cannot underestimate. The
    // product needs 64 bits even for ordinary block sizes.
    return (int) (((std::int64_t) numIn * (std::int64_t) m_uOversampling) / m_iStepUnits) + 2;
}

int CFsCwInterpolation::Process (float** in, float** out, int numIn)
{
    if (numIn <= 0 || m_iTaps == 0 || m_iChannels == 0 || m_iStepUnits == 0)
        return 0;

    const std::int64_t unitsPerSample = m_uOversampling;
    const std::int64_t blockUnits = (std::int64_t) numIn * unitsPerSample;
    const int taps = m_iTaps;
    const std::uint32_t mask = m_uHistoryMask;

    std::uint32_t endWrite = m_uWrite;
    std::int64_t endPhase = m_iCarriedPhase;
    float endFraction = m_fFraction;
    int produced = 0;

    for (int c = 0; c < m_iChannels; ++c)
    {
        const float* src = in[c];
        float* dst = out[c];
        float* history = m_afHistory[(size_t) c].data();

        std::uint32_t w = m_uWrite;
        std::int64_t g = m_iCarriedPhase;
        float h = m_fFraction;
        std::int64_t s = 0;
        int read = 0;
        int n = 0;

        while (g < blockUnits)
        {
            // Feeds input until the newest sample lies at or before output position g; s is the
            // position of the next unread sample.
            while (s <= g)
            {
                history[++w & mask] = src[read++];
                s += unitsPerSample;
            }

            // Distance of g past the newest sample, from 0 to unitsPerSample - 1. The upper bits
            // pick phase k, the low 14 bits the blend, and phase k + 1 exists because the table
            // has one extra row.
            const auto delta = (std::uint32_t) (unitsPerSample + g - s);
            const std::uint32_t k = delta >> kFractionBits;
            const float u = (float) (delta & m_uPhaseMask) * m_fFractionScale;

            const float* p0 = GetPhase ((int) k);
            const float* p1 = p0 + taps;
            float a0 = 0.0f, a1 = 0.0f;
            for (int j = 0; j < taps; ++j)
            {
                const float x = history[(w - (std::uint32_t) j) & mask];
                a0 += p0[j] * x;
                a1 += p1[j] * x;
            }
            dst[n++] = u * a1 + (1.0f - u) * a0;

            h += m_fFractionStep;
            g += m_uIntegerStep;
            if (h >= 1.0f)
            {
                g += 1;
                h -= 1.0f;
            }
        }

        // Input that no output needed yet still enters the history for the next block.
        while (s < blockUnits)
        {
            history[++w & mask] = src[read++];
            s += unitsPerSample;
        }

        endWrite = w;
        // Here s equals blockUnits, so the carried phase is zero or positive, and may exceed a
        // whole block when the step is long.
        endPhase = g - s;
        endFraction = h;
        produced = n;
    }

    m_uWrite = endWrite;
    m_iCarriedPhase = endPhase;
    m_fFraction = endFraction;
    return produced;
}
