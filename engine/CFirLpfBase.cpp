/*
 * Forwards design settings to the owned coefficient designer and answers with neutral results when
 * there is none. Nothing here recomputes coefficients, so a subclass that keeps its own table must
 * set the window first and rebuild the table after each change.
 */
#include "engine/CFirLpfBase.h"

CFirLpfBase::CFirLpfBase (std::unique_ptr<CFirLpfCoeffs> designer)
    : m_pDesigner (std::move (designer))
{
}

void CFirLpfBase::SetFilterCoeffs (int length, int rate, int cutoffHz, double gainDb)
{
    if (m_pDesigner == nullptr)
        return;

    m_pDesigner->SetFilterLength (length);
    m_pDesigner->SetSampleRate (rate);
    m_pDesigner->SetCutoffFreq (cutoffHz);
    m_pDesigner->SetGain (gainDb);
}

void CFirLpfBase::SetSideLobeAttenuation (double attenuationDb)
{
    if (m_pDesigner != nullptr)
        m_pDesigner->SetSideLobeAttenuation (attenuationDb);
}

void CFirLpfBase::SetBesselFunctionLength (int length)
{
    if (m_pDesigner != nullptr)
        m_pDesigner->SetBesselFunctionLength (length);
}

int CFirLpfBase::GetDelayOffsetInputSamples()
{
    return m_pDesigner != nullptr ? m_pDesigner->GetDelayOffsetInputSamples() : 0;
}
