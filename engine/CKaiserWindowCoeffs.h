#pragma once

// Kaiser window of length N with its I0 as a truncated Bessel series; the base of the FIR designers.
class CKaiserWindowCoeffs
{
public:
    CKaiserWindowCoeffs();
    virtual ~CKaiserWindowCoeffs() = default;

    virtual void SetFilterLength (int length);
    virtual double GetFilterCoeff (int index);

    // Sets beta from the attenuation (dB) and renormalises.
    void SetSideLobeAttenuation (double attenuationDb);
    void SetBesselFunctionLength (int length);

    int GetFilterLength() const noexcept { return m_iLength; }
    double GetBeta() const noexcept { return m_dBeta; }
    double GetSideLobeAttenuation() const noexcept { return m_dAttenuation; }

protected:
    // 1 + sum over k = 1 .. L of (y^k / k!)^2, that is I0(2y) to L terms.
    double BesselSeries (double y) const noexcept;
    void UpdateNormaliser() noexcept;

    int m_iLength = 48;
    double m_dCentre = 23.5;
    double m_dBeta = 7.85726;
    double m_dNormaliser = 0.0026726;
    double m_dInvLengthMinusOne = 1.0 / 47.0;
    double m_dAttenuation = 80.0;
    int m_iBesselLength = 15;
};
