/*
 * Models a passive treble, middle and bass network as a third-order filter. Coefficients turns
 * part values and pot positions into an analog transfer function, which SetControls converts to
 * normalised digital coefficients and AnalogMagnitude evaluates directly at one frequency.
 * SetParts only stores its input, so SetControls must follow it before new parts or a new rate
 * take effect.
 */
#include "effects/amps/CAmpToneStack.h"

#include "base/CHVLMath.h"

#include <cmath>
#include <complex>

void CAmpToneStack::SetParts (const tagToneStackParts& parts, double sampleRate) noexcept
{
    m_cParts = parts;
    // The bilinear constant has no prewarping, so high frequencies land lower than in the analog
    // circuit: at a 44.1 kHz rate, 10 kHz moves to about 8.7 kHz.
    m_fBilinear = 2.0 * sampleRate;
}

CAmpToneStack::Analog CAmpToneStack::Coefficients (const tagToneStackParts& p, double t, double m,
                                                   double l) noexcept
{
    const double R1 = p.fR1, R2 = p.fR2, R3 = p.fR3, R4 = p.fR4;
    const double C1 = p.fC1, C2 = p.fC2, C3 = p.fC3;
    const double m2 = m * m;

    // The digit in each name is the power of s, b for the numerator and a for the denominator.
    // There is no b0, so the response at 0 Hz is zero.
    Analog a;
    a.b1 = t * C1 * R1 + m * C3 * R3 + l * (C1 * R2 + C2 * R2) + (C1 * R3 + C2 * R3);
    a.b2 = t * (C1 * C2 * R1 * R4 + C1 * C3 * R1 * R4) - m2 * (C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3)
           + m * (C1 * C3 * R1 * R3 + C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3)
           + l * (C1 * C2 * R1 * R2 + C1 * C2 * R2 * R4 + C1 * C3 * R2 * R4)
           + l * m * (C1 * C3 * R2 * R3 + C2 * C3 * R2 * R3)
           + (C1 * C2 * R1 * R3 + C1 * C2 * R3 * R4 + C1 * C3 * R3 * R4);
    const double c123 = C1 * C2 * C3;
    a.b3 = l * m * c123 * (R1 * R2 * R3 + R2 * R3 * R4) - m2 * c123 * (R1 * R3 * R3 + R3 * R3 * R4)
           + m * c123 * (R1 * R3 * R3 + R3 * R3 * R4) + t * c123 * R1 * R3 * R4
           - t * m * c123 * R1 * R3 * R4 + t * l * c123 * R1 * R2 * R4;
    a.a0 = 1.0;
    a.a1 = (C1 * R1 + C1 * R3 + C2 * R3 + C2 * R4 + C3 * R4) + m * C3 * R3 + l * (C1 * R2 + C2 * R2);
    a.a2 = m * (C1 * C3 * R1 * R3 - C2 * C3 * R3 * R4 + C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3)
           + l * m * (C1 * C3 * R2 * R3 + C2 * C3 * R2 * R3) - m2 * (C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3)
           + l * (C1 * C2 * R2 * R4 + C1 * C2 * R1 * R2 + C1 * C3 * R2 * R4 + C2 * C3 * R2 * R4)
           + (C1 * C2 * R1 * R4 + C1 * C3 * R1 * R4 + C1 * C2 * R3 * R4 + C1 * C2 * R1 * R3
              + C1 * C3 * R3 * R4 + C2 * C3 * R3 * R4);
    a.a3 = l * m * c123 * (R1 * R2 * R3 + R2 * R3 * R4) - m2 * c123 * (R1 * R3 * R3 + R3 * R3 * R4)
           + m * c123 * (R3 * R3 * R4 + R1 * R3 * R3 - R1 * R3 * R4) + l * c123 * R1 * R2 * R4
           + c123 * R1 * R3 * R4;
    return a;
}

namespace
{
// Pot positions as the circuit sees them: linear treble and middle, audio-taper bass, kept
// off the ends so no section degenerates.
void CircuitPositions (double& t, double& m, double& l)
{
    auto clamp = [] (double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); };
    // 0 gives 0.005, 0.5 stays 0.5 and 1 gives 0.995.
    t = 0.005 + 0.99 * clamp (t);
    m = 0.005 + 0.99 * clamp (m);
    const double b = clamp (l);
    // Squaring gives the taper: bass at 0.5 becomes 0.005 + 0.99 * 0.25 = 0.2525.
    l = 0.005 + 0.99 * b * b;
}
} // namespace

void CAmpToneStack::SetControls (double treble, double middle, double bass) noexcept
{
    double t = treble, m = middle, l = bass;
    CircuitPositions (t, m, l);
    const Analog a = Coefficients (m_cParts, t, m, l);
    const double c = m_fBilinear, c2 = c * c, c3 = c2 * c;

    // s = c (1 - z^-1) / (1 + z^-1), numerator and denominator multiplied by (1 + z^-1)^3.
    const double B0 = a.b1 * c + a.b2 * c2 + a.b3 * c3;
    // The signs come from expanding each power over z^-1: the c terms follow 1, 1, -1, -1, the c2
    // terms 1, -1, -1, 1 and the c3 terms 1, -3, 3, -1. The constant a0 follows 1, 3, 3, 1.
    const double B1 = a.b1 * c - a.b2 * c2 - 3.0 * a.b3 * c3;
    const double B2 = -a.b1 * c - a.b2 * c2 + 3.0 * a.b3 * c3;
    const double B3 = -a.b1 * c + a.b2 * c2 - a.b3 * c3;
    const double A0 = a.a0 + a.a1 * c + a.a2 * c2 + a.a3 * c3;
    const double A1 = 3.0 * a.a0 + a.a1 * c - a.a2 * c2 - 3.0 * a.a3 * c3;
    const double A2 = 3.0 * a.a0 - a.a1 * c - a.a2 * c2 + 3.0 * a.a3 * c3;
    const double A3 = a.a0 - a.a1 * c + a.a2 * c2 - a.a3 * c3;

    // Dividing by A0 makes the leading denominator coefficient 1. The filter state is left alone,
    // so a control change does not restart the filter.
    m_afB[0] = B0 / A0;
    m_afB[1] = B1 / A0;
    m_afB[2] = B2 / A0;
    m_afB[3] = B3 / A0;
    m_afA[0] = 1.0;
    m_afA[1] = A1 / A0;
    m_afA[2] = A2 / A0;
    m_afA[3] = A3 / A0;
}

void CAmpToneStack::Reset() noexcept
{
    m_afState[0] = m_afState[1] = m_afState[2] = 0.0;
}

void CAmpToneStack::FlushTinyStates() noexcept
{
    // A decaying recursive state would otherwise shrink into subnormal numbers, which can be slow
    // to compute with.
    for (double& s : m_afState)
        if (std::fabs (s) < 1.0e-20)
            s = 0.0;
}

double CAmpToneStack::AnalogMagnitude (const tagToneStackParts& parts, double treble, double middle,
                                       double bass, double frequency) noexcept
{
    double t = treble, m = middle, l = bass;
    CircuitPositions (t, m, l);
    const Analog a = Coefficients (parts, t, m, l);
    // On the imaginary axis s is j times the angular frequency. No sample rate enters, so the
    // result lacks the bilinear frequency shift.
    const std::complex<double> s (0.0, kHVLTwoPi<double> * frequency);
    const std::complex<double> num = a.b1 * s + a.b2 * s * s + a.b3 * s * s * s;
    const std::complex<double> den = a.a0 + a.a1 * s + a.a2 * s * s + a.a3 * s * s * s;
    return std::abs (num / den);
}
