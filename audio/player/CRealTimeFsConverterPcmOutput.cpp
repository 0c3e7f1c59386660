#include "audio/player/CRealTimeFsConverterPcmOutput.h"

#include "base/CPcmUtil.h"

CRealTimeFsConverterPcmOutput::CRealTimeFsConverterPcmOutput (int channels)
    : m_interpolator (channels), m_iChannels (channels)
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

    if (m_uInputRate == m_uOutputRate || m_uInputRate == 0 || m_uOutputRate == 0)
        return;

    struct Design { int taps, cutoff, phases; };
    const unsigned int r = m_uInputRate;
    const Design design = r <= 48000 ? Design { 384, 22000, 16 }
                        : r <= 96000 ? (m_uOutputRate <= 48000 ? Design { 384, 22000, 8 } : Design { 192, 30000, 8 })
                                     : (m_uOutputRate <= 96000 ? Design { 384, 22000, 4 } : Design { 96, 40000, 4 });

    m_interpolator.SetFilterCoeffs (design.taps, (int) r, (float) m_uOutputRate, design.cutoff, design.phases, 0.0);
    m_bInterpolating = true;
}

double CRealTimeFsConverterPcmOutput::GetDelayOffsetSeconds()
{
    return m_bInterpolating ? m_interpolator.GetDelayOffsetInputSamples() / (double) m_uInputRate : 0.0;
}

int CRealTimeFsConverterPcmOutput::Process (float** in, float** out, int frames)
{
    if (! m_bInterpolating)
        return (int) CPcmUtil::Copy (in, out, (unsigned int) frames, (unsigned short) m_iChannels, 0, 0);

    return m_interpolator.Process (in, out, frames);
}

int CRealTimeFsConverterPcmOutput::GetMaxOutputFrames (int frames) const noexcept
{
    return m_bInterpolating ? m_interpolator.GetMaxOutputFrames (frames) : frames;
}
