/*
 * Finds the pitch of a sample stream. Feed low-passes the input, keeps every second sample in a
 * ring and, after each kHop kept samples, unrolls the ring into a frame for DetectPeriod. That
 * method computes the autocorrelation by FFT, normalises it per lag and picks and refines a peak,
 * whose lag becomes a frequency. Filter history, ring and counters persist between Feed calls, so
 * block sizes do not affect the result; Reset clears them but keeps the filter taps.
 */
#include "effects/framework/CDWFXQuinceAnalyser.h"

#include "base/CHVLMath.h"
#include "effects/framework/CDspFft.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double kAnalysisRate = 44100.0 / CDWFXQuinceAnalyser::kDecimation;
// Accepting the first peak within 90 % of the highest keeps a slightly higher peak at twice the
// period from being reported an octave too low.
constexpr double kKeyMaximumRatio = 0.9;
constexpr double kMinClarity = 0.8;
constexpr double kMinRms = 1.0e-4; // -80 dBFS

// Vertex of the parabola through (-1, a), (0, b), (1, c), as an offset from the middle.
double ParabolicOffset (double a, double b, double c) noexcept
{
    // A negative curvature d means a real peak. For 0.8, 1.0, 0.9 d is -0.3 and the offset 0.5 *
    // -0.1 / -0.3 = +0.17, towards the higher neighbour.
    const double d = a - 2.0 * b + c;
    return d < 0.0 ? 0.5 * (a - c) / d : 0.0;
}
} // namespace

CDWFXQuinceAnalyser::CDWFXQuinceAnalyser()
    : m_pFft (std::make_unique<CDspFft> (kFftOrder))
{
    // Windowed-sinc low-pass at 9 kHz before taking every second sample.
    const double cutoff = 9000.0 / 44100.0;
    double sum = 0.0;
    double taps[kDecimatorTaps];
    for (int k = 0; k < kDecimatorTaps; ++k)
    {
        // With an even number of taps the centre falls at 15.5, so t is never 0 and the division
        // below needs no special case.
        const double t = k - (kDecimatorTaps - 1) * 0.5;
        const double sinc = std::sin (kHVLTwoPi<double> * cutoff * t) / (kHVLPi<double> * t);
        const double hann = 0.5 - 0.5 * std::cos (kHVLTwoPi<double> * (k + 0.5) / kDecimatorTaps);
        taps[k] = sinc * hann;
        sum += taps[k];
    }
    // Dividing by the sum gives the filter unity gain at DC.
    for (int k = 0; k < kDecimatorTaps; ++k)
        m_afDecimatorTaps[k] = static_cast<float> (taps[k] / sum);
}

CDWFXQuinceAnalyser::~CDWFXQuinceAnalyser() = default;

void CDWFXQuinceAnalyser::Reset() noexcept
{
    std::memset (m_afDecimatorHistory, 0, sizeof m_afDecimatorHistory);
    std::memset (m_afRing, 0, sizeof m_afRing);
    m_iDecimatorPos = 0;
    m_iPhase = 0;
    m_iRingPos = 0;
    m_iUntilAnalysis = kHop;
}

int CDWFXQuinceAnalyser::Feed (const float* input, int numSamples, double* frequency) noexcept
{
    int analyses = 0;
    for (int n = 0; n < numSamples; ++n)
    {
        // A NaN or infinity would stay in the ring and spoil every frame that contains it.
        const float x = std::isfinite (input[n]) ? input[n] : 0.0f;
        // The position runs backwards and each sample is stored twice, 32 apart, so the 32 newest
        // can be read in one run without wrapping. From position 0 it moves to 31, writes 31 and
        // 63, and the filter reads 31 to 62, newest first.
        m_iDecimatorPos = (m_iDecimatorPos == 0 ? kDecimatorTaps : m_iDecimatorPos) - 1;
        m_afDecimatorHistory[m_iDecimatorPos] = x;
        m_afDecimatorHistory[m_iDecimatorPos + kDecimatorTaps] = x;
        if (++m_iPhase < kDecimation)
            continue;
        m_iPhase = 0;

        const float* history = m_afDecimatorHistory + m_iDecimatorPos;
        float y = 0.0f;
        for (int k = 0; k < kDecimatorTaps; ++k)
            y += m_afDecimatorTaps[k] * history[k];
        m_afRing[m_iRingPos] = y;
        m_iRingPos = (m_iRingPos + 1) % kFrame;
        if (--m_iUntilAnalysis > 0)
            continue;
        m_iUntilAnalysis = kHop;

        // Oldest sample first.
        const int tail = kFrame - m_iRingPos;
        std::memcpy (m_afFrame, m_afRing + m_iRingPos, static_cast<std::size_t> (tail) * sizeof (float));
        std::memcpy (m_afFrame + tail, m_afRing, static_cast<std::size_t> (m_iRingPos) * sizeof (float));
        const double period = DetectPeriod();
        *frequency = period > 0.0 ? kAnalysisRate / period : 0.0;
        ++analyses;
    }
    return analyses;
}

double CDWFXQuinceAnalyser::DetectPeriod() noexcept
{
    double energy = 0.0;
    for (float x : m_afFrame)
        energy += static_cast<double> (x) * x;
    if (std::sqrt (energy / kFrame) < kMinRms)
        return 0.0;

    // Autocorrelation r(tau) = sum x[j] x[j + tau] through the power spectrum.
    const int size = 1 << kFftOrder;
    // The zeros after the frame keep the circular correlation from folding the frame's end onto
    // its start.
    std::memset (m_afSpectrum, 0, sizeof m_afSpectrum);
    std::memcpy (m_afSpectrum, m_afFrame, sizeof m_afFrame);
    m_pFft->performRealOnlyForwardTransform (m_afSpectrum, true);
    for (int k = 0; k <= size / 2; ++k)
    {
        const float re = m_afSpectrum[2 * k], im = m_afSpectrum[2 * k + 1];
        m_afSpectrum[2 * k] = re * re + im * im;
        m_afSpectrum[2 * k + 1] = 0.0f;
    }
    m_pFft->performRealOnlyInverseTransform (m_afSpectrum);

    // Normalised square difference n(tau) = 2 r(tau) / m(tau), m the energy of both overlaps.
    constexpr int maxLag = kFrame / 2;
    // At lag 0 both overlaps are the whole frame. Each further lag drops one sample from either
    // end, so lag 1 subtracts x[0] and x[2047] squared, and m need not be summed anew.
    double m = 2.0 * energy;
    for (int tau = 0; tau <= maxLag; ++tau)
    {
        if (tau > 0)
        {
            const double a = m_afFrame[tau - 1], b = m_afFrame[kFrame - tau];
            m -= a * a + b * b;
        }
        m_afNsdf[tau] = m > 0.0 ? static_cast<float> (2.0 * m_afSpectrum[tau] / m) : 0.0f;
    }

    // Key maxima: the highest point of each positive lobe after the first zero crossing.
    const int minLag = static_cast<int> (kAnalysisRate / kHighestHz);
    const int longestLag = static_cast<int> (kAnalysisRate / kLowestHz) + 2;
    int keyLags[64];
    int numKeys = 0;
    int tau = 1;
    // Skips the lobe around lag 0, where any signal matches itself perfectly.
    while (tau < maxLag && m_afNsdf[tau] > 0.0f)
        ++tau;
    while (tau < std::min (maxLag, longestLag) && numKeys < 64)
    {
        while (tau < maxLag && m_afNsdf[tau] <= 0.0f)
            ++tau;
        int best = tau;
        while (tau < maxLag && m_afNsdf[tau] > 0.0f)
        {
            if (m_afNsdf[tau] > m_afNsdf[best])
                best = tau;
            ++tau;
        }
        // When no further lobe is found best equals maxLag and is dropped here. The bounds also
        // keep lag - 1 and lag + 1 inside the array for the interpolation.
        if (best < maxLag && best >= minLag && best < longestLag)
            keyLags[numKeys++] = best;
    }
    if (numKeys == 0)
        return 0.0;

    float highest = 0.0f;
    for (int k = 0; k < numKeys; ++k)
        highest = std::max (highest, m_afNsdf[keyLags[k]]);
    if (highest < kMinClarity)
        return 0.0;
    int chosen = keyLags[0];
    // With peaks of 0.93 at lag 200 and 0.97 at lag 400 the threshold is 0.873, so lag 200 (110
    // Hz) is chosen and not 400 (55 Hz).
    for (int k = 0; k < numKeys; ++k)
        if (m_afNsdf[keyLags[k]] >= kKeyMaximumRatio * highest)
        {
            chosen = keyLags[k];
            break;
        }

    auto interpolatedPeak = [this] (int lag) {
        return lag + ParabolicOffset (m_afNsdf[lag - 1], m_afNsdf[lag], m_afNsdf[lag + 1]);
    };
    double period = interpolatedPeak (chosen);

    // A later multiple of the period spreads the interpolation error over many periods.
    const int multiple = static_cast<int> ((maxLag - 2) / period);
    if (multiple >= 2)
    {
        const int around = static_cast<int> (std::lround (multiple * period));
        int best = around;
        for (int lag = std::max (around - 2, 1); lag <= std::min (around + 2, maxLag - 1); ++lag)
            if (m_afNsdf[lag] > m_afNsdf[best])
                best = lag;
        // If the peak near the multiple has faded to less than half the chosen one, the first
        // estimate stands.
        if (best > 0 && best < maxLag && m_afNsdf[best] >= 0.5f * m_afNsdf[chosen])
            period = interpolatedPeak (best) / multiple;
    }
    return period;
}
