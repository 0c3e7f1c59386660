/*
 * Chooses up to two filter stages for a pair of sample rates and runs blocks of samples through
 * those that are on. SetSampleRates stores the rates and has RecalculateFilterCoeffs set one flag
 * per stage. Processing, delay and output size all branch on these two flags, so they agree with
 * each other. When both stages are on, the decimator runs first and the interpolator works at the
 * reduced rate.
 */
#include "audio/player/CRealTimeFsConverterPcmOutput.h"

#include "base/CPcmUtil.h"

namespace
{
// Cut-off and gain of the one-bit decimators: x2 (6.02 dB) restores the half-scale of one-bit audio.
constexpr int kDecimatorCutoff = 60000;
constexpr double kDecimatorGainDb = 6.020599913279624;
} // namespace

CRealTimeFsConverterPcmOutput::CRealTimeFsConverterPcmOutput (int channels)
    : m_interpolator (channels), m_decimator (channels), m_iChannels (channels)
{
    m_interpolator.SetSideLobeAttenuation (85.0);
    RecalculateFilterCoeffs();
}

bool CRealTimeFsConverterPcmOutput::SetSampleRates (unsigned int inputRate, unsigned int outputRate)
{
    if (inputRate == m_uInputRate && outputRate == m_uOutputRate)
        return false;

    m_uInputRate = inputRate;
    m_uOutputRate = outputRate;
    RecalculateFilterCoeffs();
    return true;
}

void CRealTimeFsConverterPcmOutput::RecalculateFilterCoeffs()
{
    m_bInterpolating = false;
    m_bDecimating = false;

    // Equal or zero rates leave both flags off, so Process just copies. The constructor ends here
    // too, with 44100 on both sides.
    if (m_uInputRate == m_uOutputRate || m_uInputRate == 0 || m_uOutputRate == 0)
        return;

    unsigned int r = m_uInputRate;

    struct Stage { unsigned int minRate; int taps, factor, shift; double attenuationDb; };
    // Each attenuation is set every time, so the design does not depend on the rates before.
    static constexpr Stage kStages[] = { { 11289600, 289, 64, 6, 82.0 },
                                         { 5644800, 145, 32, 5, 100.0 },
                                         { 2822400, 73, 16, 4, 100.0 } };
    // Rows run from the highest rate down and the first match wins: 5644800 misses the first row,
    // takes the second and becomes 5644800 >> 5 = 176400. Below 2822400 no row matches and r stays
    // the input rate.
    for (const auto& stage : kStages)
    {
        if (r < stage.minRate)
            continue;
        m_decimator.SetSideLobeAttenuation (stage.attenuationDb);
        m_decimator.SetFilterCoeffs (stage.taps, (int) r, kDecimatorCutoff, stage.factor, kDecimatorGainDb);
        r >>= stage.shift;
        m_bDecimating = true;
        break;
    }

    // From 2822400 to 176400 the decimator alone reaches the output rate, so no interpolator is
    // designed.
    if (r == m_uOutputRate)
        return;

    struct Design { int taps, cutoff, phases; };
    // The choice goes by r, the rate after decimation: 2822400 to 44100 arrives as 176400 and gets
    // 384 taps, cut-off 22000 and 4 phases.
    const Design design = r <= 48000 ? Design { 384, 22000, 16 }
                        : r <= 96000 ? (m_uOutputRate <= 48000 ? Design { 384, 22000, 8 } : Design { 192, 30000, 8 })
                                     : (m_uOutputRate <= 96000 ? Design { 384, 22000, 4 } : Design { 96, 40000, 4 });

    m_interpolator.SetFilterCoeffs (design.taps, (int) r, (float) m_uOutputRate, design.cutoff, design.phases, 0.0);
    m_bInterpolating = true;
}

double CRealTimeFsConverterPcmOutput::GetDelayOffsetSeconds()
{
    double seconds = 0.0;
    unsigned int rate = m_uInputRate;
    if (m_bDecimating && rate > 0)
    {
        // Each stage gives its delay in samples at its own input, so the divisor drops to the
        // decimated rate before the interpolator's share is added.
        seconds += m_decimator.GetDelayOffsetInputSamples() / (double) rate;
        rate /= (unsigned int) m_decimator.GetDecimationRate();
    }
    if (m_bInterpolating && rate > 0)
        seconds += m_interpolator.GetDelayOffsetInputSamples() / (double) rate;
    return seconds;
}

int CRealTimeFsConverterPcmOutput::Process (float** in, float** out, int frames)
{
    if (m_bDecimating && ! m_bInterpolating)
        return m_decimator.Process (in, out, frames);

    if (m_bDecimating)
    {
        const int decimated = m_decimator.Process (in, in, frames);
        return m_interpolator.Process (in, out, decimated);
    }

    if (! m_bInterpolating)
        return (int) CPcmUtil::Copy (in, out, (unsigned int) frames, (unsigned short) m_iChannels, 0, 0);

    return m_interpolator.Process (in, out, frames);
}

int CRealTimeFsConverterPcmOutput::GetMaxOutputFrames (int frames) const noexcept
{
    // The bound follows the order in Process: the interpolator's limit is taken from the
    // decimator's largest output, not from frames.
    const int decimated = m_bDecimating ? m_decimator.GetMaxOutputFrames (frames) : frames;
    return m_bInterpolating ? m_interpolator.GetMaxOutputFrames (decimated) : decimated;
}
