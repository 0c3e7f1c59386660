#pragma once

// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]; unity is {1, 0, 0, 0, 0}.
struct EQCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// Designs one equaliser band at a sample rate. Band types 4-11 are record-replay curves from three
// time constants and a level (4 is the RIAA curve), 12 is the ~20 Hz subsonic low cut; every other
// type is the unity response, which may be bypassed.
class CEqualizerCoefficient
{
public:
    CEqualizerCoefficient() { UpdateCoeffs(); }
    virtual ~CEqualizerCoefficient() = default;

    void SetSampleRate (double rate);
    void SetBandType (int bandType);
    double GetSampleRate() const noexcept { return m_dSampleRate; }
    int GetBandType() const noexcept { return m_iBandType; }
    bool CanBypass() const noexcept { return m_bBypassable; }
    void GetCoefficients (EQCoefficients* coefficients) const noexcept { *coefficients = m_coefficients; }
    virtual void GetCoefficientsDisplay (EQCoefficients* coefficients) const { *coefficients = m_coefficients; }

protected:
    virtual void UpdateCoeffs();

private:
    int m_iBandType = 0;
    EQCoefficients m_coefficients;
    double m_dSampleRate = 44100.0;
    bool m_bBypassable = true;
};
