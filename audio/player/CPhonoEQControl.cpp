/*
 * Keeps two band designs in step with the curve type and the sample rate, designing again only
 * when one of them really changes.
 */
#include "audio/player/CPhonoEQControl.h"

CPhonoEQControl::CPhonoEQControl (unsigned short)
{
    CalcPhonoEQCoeff();
}

void CPhonoEQControl::SetPhonoEQType (int type)
{
    if (type != m_iType)
    {
        m_iType = type;
        CalcPhonoEQCoeff();
    }
}

void CPhonoEQControl::SetSampleRate (unsigned int rate)
{
    if (rate != m_uSampleRate)
    {
        m_uSampleRate = rate;
        CalcPhonoEQCoeff();
    }
}

void CPhonoEQControl::CalcPhonoEQCoeff()
{
    // Band types of band 0 for types 1 to 9; type 2 adds the subsonic low cut as band 1.
    static constexpr int kBand0[] { 4, 4, 5, 6, 7, 8, 9, 10, 11 };
    // Guards the table index: a type outside 1 to 9 gives band type 0 in both bands. Type 2 gives
    // 4 and 12.
    const bool known = m_iType >= 1 && m_iType <= 9;

    for (auto& band : m_bands)
        band.SetSampleRate (m_uSampleRate);

    m_bands[0].SetBandType (known ? kBand0[m_iType - 1] : 0);
    m_bands[1].SetBandType (m_iType == 2 ? 12 : 0);
}

unsigned int CPhonoEQControl::Process (float**, unsigned int frames) noexcept
{
    return frames;
}
