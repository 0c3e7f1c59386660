#include "effects/amps/CAmpOversampler.h"

#include "base/CHVLMath.h"

#include <cmath>
#include <cstring>

namespace
{

// Zeroth-order modified Bessel function, for the Kaiser window.
double BesselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}
} // namespace

CAmpOversampler::CAmpOversampler()
{
    // Cutoff 20 kHz at the 176.4 kHz rate, Kaiser beta 8.
    constexpr double cutoff = 20000.0 / (44100.0 * kFactor);
    constexpr double beta = 8.0;
    const double centre = (kTaps - 1) * 0.5;
    double h[kTaps];
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k)
    {
        const double t = k - centre;
        const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin (kHVLTwoPi<double> * cutoff * t) / (kHVLPi<double> * t);
        const double r = t / centre;
        h[k] = sinc * BesselI0 (beta * std::sqrt (1.0 - r * r)) / BesselI0 (beta);
        sum += h[k];
    }
    for (int k = 0; k < kTaps; ++k)
    {
        m_afTaps[k] = static_cast<float> (h[k] / sum);
        // Each phase of the interpolator sums to one, so zero stuffing keeps the level.
        m_afPhaseTaps[k / kFactor][k % kFactor] = static_cast<float> (kFactor * h[k] / sum);
    }
    Reset();
}

void CAmpOversampler::Reset() noexcept
{
    std::memset (m_afUpHistory, 0, sizeof m_afUpHistory);
    std::memset (m_afDownHistory, 0, sizeof m_afDownHistory);
    m_iUpPos = 0;
    m_iDownPos = 0;
}

void CAmpOversampler::Upsample (float x, float* out) noexcept
{
    // The history is written twice so that the newest kPhaseTaps samples are always contiguous.
    m_iUpPos = (m_iUpPos == 0 ? kPhaseTaps : m_iUpPos) - 1;
    m_afUpHistory[m_iUpPos] = x;
    m_afUpHistory[m_iUpPos + kPhaseTaps] = x;
    const float* window = m_afUpHistory + m_iUpPos; // window[j] = x[n - j]

    // All four phases advance together, which the compiler turns into one vector lane each.
    float acc[kFactor] {};
    for (int j = 0; j < kPhaseTaps; ++j)
        for (int p = 0; p < kFactor; ++p)
            acc[p] += m_afPhaseTaps[j][p] * window[j];
    for (int p = 0; p < kFactor; ++p)
        out[p] = acc[p];
}

float CAmpOversampler::Downsample (const float* in) noexcept
{
    for (int p = 0; p < kFactor; ++p)
    {
        m_iDownPos = (m_iDownPos == 0 ? kTaps : m_iDownPos) - 1;
        m_afDownHistory[m_iDownPos] = in[p];
        m_afDownHistory[m_iDownPos + kTaps] = in[p];
    }
    const float* window = m_afDownHistory + m_iDownPos; // window[i] = u[m - i]
    // Eight partial sums keep the multiply-adds independent (and vectorisable).
    constexpr int lanes = 8;
    float acc[lanes] {};
    for (int i = 0; i < kTaps; i += lanes)
        for (int k = 0; k < lanes; ++k)
            acc[k] += m_afTaps[i + k] * window[i + k];
    float sum = 0.0f;
    for (float a : acc)
        sum += a;
    return sum;
}
