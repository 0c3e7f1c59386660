/*
 * Turns a band type and a sample rate into the coefficients of one filter band. Both setters
 * ignore an unchanged value and otherwise redesign the whole band, so the stored coefficients and
 * bypass flag match the current pair.
 */
#include "audio/player/CEqualizerCoefficient.h"

#include "base/CHVLMath.h"

#include <cmath>

namespace
{
struct PhonoCurve { double t1, t2, t3, gaindB; }; // time constants in microseconds

// Band types 4 to 11; a third time constant of 0 means the pole follows the rate (types 9 and 10).
constexpr PhonoCurve kCurves[] {
    { 3180, 318, 75, 25 }, { 2242, 318, 100, 24 }, { 1592, 318, 100, 21 }, { 1273, 318, 50, 14 },
    { 5305, 398, 63.6, 26 }, { 3180, 636, 0, 12 }, { 3180, 318, 0, 16 }, { 3180, 318, 25, 16 },
};

double RatePole (double fs)
{
    // A result of 1 puts the pole 1 - c at zero, so it drops out; at 2822400 Hz the result is
    // about 0.111 and the pole about 0.889.
    if (fs <= 2000000.0)
        return 1.0;

    const double tau = fs > 10000000.0 ? 7.957747154594768e-07 : fs > 5000000.0 ? 1.5915494309189535e-06 : 3.183098861837907e-06;
    return 1.0 / (tau * fs);
}
} // namespace

void CEqualizerCoefficient::SetSampleRate (double rate)
{
    if (rate != m_dSampleRate)
    {
        m_dSampleRate = rate;
        UpdateCoeffs();
    }
}

void CEqualizerCoefficient::SetBandType (int bandType)
{
    if (bandType != m_iBandType)
    {
        m_iBandType = bandType;
        UpdateCoeffs();
    }
}

void CEqualizerCoefficient::UpdateCoeffs()
{
    const double fs = m_dSampleRate;
    m_coefficients = {};
    m_bBypassable = true;

    if (m_iBandType >= 4 && m_iBandType <= 11)
    {
        const PhonoCurve& curve = kCurves[m_iBandType - 4];
        const double f = 1.0 / (curve.t1 * 1e-6 * fs);
        const double g = curve.t2 * 1e-6 * fs;
        const double c = curve.t3 > 0.0 ? 1.0 / (curve.t3 * 1e-6 * fs) : RatePole (fs);
        const double level = HVLDbToGain (curve.gaindB);
        // The poles are 1 - f and 1 - c. b0 + b1 comes to level * f * c and 1 - a1 - a2 to f * c,
        // so the gain at 0 Hz is level at any rate.
        m_coefficients = { level * f * g * c, level * f * c * (1.0 - g), 0.0, (1.0 - f) + (1.0 - c), -(1.0 - f) * (1.0 - c) };
        m_bBypassable = false;
    }
    else if (m_iBandType == 12)
    {
        // b0 and b1 cancel for a constant input; at 44100 Hz the pole is about 0.997.
        m_coefficients = { 1.0, -1.0, 0.0, 1.0 - 1.0 / (0.00795 * fs), 0.0 };
        m_bBypassable = false;
    }
}
