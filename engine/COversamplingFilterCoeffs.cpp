/*
 * Keeps the FIR low-pass design at the oversampled rate, whichever of base rate and factor changed
 * last.
 */
#include "engine/COversamplingFilterCoeffs.h"

void COversamplingFilterCoeffs::SetSampleRate (int baseRate)
{
    m_iBaseRate = baseRate;
    CFirLpfCoeffs::SetSampleRate ((int) (baseRate * m_dOversampling));
}

int COversamplingFilterCoeffs::SetOversamplingRate (int factor)
{
    m_dOversampling = factor;
    CFirLpfCoeffs::SetSampleRate (factor * m_iBaseRate);
    return factor;
}

int COversamplingFilterCoeffs::GetDelayOffsetInputSamples()
{
    // Length 62 at factor 4 gives 31 / 4 = 7.75, truncated to 7.
    return (int) ((m_iLength / 2) / m_dOversampling);
}

double COversamplingFilterCoeffs::GetFilterCoeff (int index)
{
    return CFirLpfCoeffs::GetFilterCoeff (index) * m_dOversampling;
}
