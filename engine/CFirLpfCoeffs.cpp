/*
 * Computes low-pass taps on demand as gain times ratio times sinc times Kaiser window. Rate and
 * cut-off setters refresh the shared ratio and angle, so they may be called in either order.
 */
#include "engine/CFirLpfCoeffs.h"

#include "base/CHVLMath.h"

#include <cmath>

CFirLpfCoeffs::CFirLpfCoeffs()
{
    SetFilterLength (48);
    UpdateRatio();
}

void CFirLpfCoeffs::UpdateRatio() noexcept
{
    m_dInvSampleRate = m_iSampleRate > 0 ? 1.0 / m_iSampleRate : 0.0;
    m_dRatio = 2.0 * m_iCutoff * m_dInvSampleRate;
    m_dOmega = kHVLPi<double> * m_dRatio;
}

void CFirLpfCoeffs::SetSampleRate (int sampleRate)
{
    m_iSampleRate = sampleRate;
    UpdateRatio();
}

void CFirLpfCoeffs::SetCutoffFreq (int cutoffHz)
{
    m_iCutoff = cutoffHz;
    UpdateRatio();
}

void CFirLpfCoeffs::SetGain (double gainDb)
{
    m_dGain = HVLDbToGain (gainDb);
}

int CFirLpfCoeffs::GetDelayOffsetInputSamples()
{
    return m_iLength / 2;
}

double CFirLpfCoeffs::GetFilterCoeff (int index)
{
    if (index < 0 || index >= m_iLength)
        return 0.0;

    const double d = index - m_dCentre;
    // Odd lengths have a tap exactly at the centre, where sin (x) / x would be 0 / 0; its limit
    // and the window are both 1 there.
    if (d == 0.0)
        return m_dGain * m_dRatio;

    const double x = d * m_dOmega;
    return m_dGain * m_dRatio * std::sin (x) / x * CKaiserWindowCoeffs::GetFilterCoeff (index);
}
