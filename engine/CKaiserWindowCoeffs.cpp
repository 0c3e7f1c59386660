/*
 * Evaluates a Kaiser window point by point from a truncated Bessel series. Changes to attenuation
 * or series length recompute the normaliser, which keeps the centre at 1; a length change does not
 * need to.
 */
#include "engine/CKaiserWindowCoeffs.h"

#include <cmath>

CKaiserWindowCoeffs::CKaiserWindowCoeffs()
{
    UpdateNormaliser();
}

void CKaiserWindowCoeffs::SetFilterLength (int length)
{
    m_iLength = length;
    m_dCentre = 0.5 * (length - 1);
    m_dInvLengthMinusOne = length > 1 ? 1.0 / (length - 1) : 0.0;
}

void CKaiserWindowCoeffs::SetSideLobeAttenuation (double attenuationDb)
{
    m_dAttenuation = attenuationDb;

    // At 21 dB or less beta is 0, which makes the window rectangular; 100 dB gives 0.1102 x 91.3 =
    // 10.06.
    if (attenuationDb <= 21.0)
        m_dBeta = 0.0;
    else if (attenuationDb < 50.0)
        m_dBeta = 0.5842 * std::pow (attenuationDb - 21.0, 0.4) + 0.07886 * (attenuationDb - 21.0);
    else
        m_dBeta = 0.1102 * (attenuationDb - 8.7);

    UpdateNormaliser();
}

void CKaiserWindowCoeffs::SetBesselFunctionLength (int length)
{
    m_iBesselLength = length;
    UpdateNormaliser();
}

double CKaiserWindowCoeffs::BesselSeries (double y) const noexcept
{
    double sum = 1.0;
    double term = 1.0;

    for (int k = 1; k <= m_iBesselLength; ++k)
    {
        term *= y / k;
        sum += term * term;
    }

    return sum;
}

void CKaiserWindowCoeffs::UpdateNormaliser() noexcept
{
    // Beta is halved because the series yields I0 of twice its argument.
    m_dNormaliser = m_iBesselLength > 0 ? 1.0 / BesselSeries (0.5 * m_dBeta) : 1.0;
}

double CKaiserWindowCoeffs::GetFilterCoeff (int index)
{
    if (index < 0 || index >= m_iLength)
        return 0.0;
    if (m_iBesselLength < 1)
        return m_dNormaliser;

    const double x = (index - m_dCentre) * 2.0 * m_dInvLengthMinusOne;
    // Rounding at the window ends could push this just below zero, hence the guard before the
    // square root.
    const double r = 1.0 - x * x;
    return BesselSeries (std::sqrt (r > 0.0 ? r : 0.0) * m_dBeta * 0.5) * m_dNormaliser;
}
