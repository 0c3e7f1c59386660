/*
 * Builds repeatable sample buffers and takes level, tone, distortion and delay figures from them.
 * Nothing is kept between calls, so they can come in any order. The distortion figure is built on
 * the single-frequency measurement, run once for the fundamental and once for each harmonic it
 * counts. Samples are float but sums run in double, which keeps rounding small over long buffers.
 */
#include "support/Signals.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace riffolo::test
{
namespace
{
constexpr double kTwoPi = 6.283185307179586476925286766559;
}

std::vector<float> sine (double frequency, std::size_t length, double amplitude, double sampleRate, double phase)
{
    std::vector<float> out (length);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<float> (amplitude * std::sin (kTwoPi * frequency * static_cast<double> (i) / sampleRate + phase));
    return out;
}

std::vector<float> impulse (std::size_t length, std::size_t position, float amplitude)
{
    std::vector<float> out (length, 0.0f);
    if (position < length)
        out[position] = amplitude;
    return out;
}

std::vector<float> whiteNoise (std::size_t length, float amplitude, unsigned seed)
{
    // Seeded afresh on each call, so the same length, amplitude and seed repeat the same noise
    // within one standard library.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    std::vector<float> out (length);
    for (auto& s : out)
        s = dist (rng);
    return out;
}

double rms (const float* data, std::size_t length)
{
    if (length == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        sum += static_cast<double> (data[i]) * data[i];
    return std::sqrt (sum / static_cast<double> (length));
}

double peak (const float* data, std::size_t length)
{
    double p = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        p = std::max (p, std::abs (static_cast<double> (data[i])));
    return p;
}

double amplitudeAt (const float* data, std::size_t length, double frequency, double sampleRate)
{
    if (length < 2)
        return 0.0;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    const double w = kTwoPi * frequency / sampleRate;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double hann = 0.5 - 0.5 * std::cos (kTwoPi * static_cast<double> (i) / static_cast<double> (length - 1));
        const double v = data[i] * hann;
        re += v * std::cos (w * static_cast<double> (i));
        im -= v * std::sin (w * static_cast<double> (i));
        windowSum += hann;
    }
    // A real sine puts half its amplitude at the positive frequency, hence the factor 2; dividing
    // by the window's sum undoes the Hann weighting. A sine of amplitude 0.5 sums to about 0.25 *
    // windowSum, which reads back as 0.5.
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

double thd (const std::vector<float>& x, double fundamental, int harmonics, double sampleRate)
{
    const double f1 = amplitudeAt (x, fundamental, sampleRate);
    if (f1 <= 0.0)
        return 0.0;
    double sum = 0.0;
    for (int h = 2; h <= harmonics; ++h)
    {
        // Harmonics from half the sample rate up would fold back onto lower frequencies. At 44100
        // Hz a 5000 Hz fundamental counts up to 20000 Hz and stops at 25000 Hz.
        if (fundamental * h >= sampleRate / 2)
            break;
        const double a = amplitudeAt (x, fundamental * h, sampleRate);
        sum += a * a;
    }
    return std::sqrt (sum) / f1;
}

double toDecibels (double ratio)
{
    // The floor keeps log10 away from zero: a ratio of 0 gives -240 dB, not minus infinity.
    return 20.0 * std::log10 (std::max (ratio, 1.0e-12));
}

bool allFinite (const float* data, std::size_t length)
{
    return std::all_of (data, data + length, [] (float v) { return std::isfinite (v); });
}

std::size_t bestLag (const std::vector<float>& x, const std::vector<float>& y, std::size_t maxLag)
{
    std::size_t best = 0;
    double bestValue = -1.0;
    for (std::size_t lag = 0; lag <= maxLag && lag < y.size(); ++lag)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i + lag < y.size() && i < x.size(); ++i)
            sum += static_cast<double> (x[i]) * y[i + lag];
        // Strictly greater, so equal sums keep the smallest lag. With x an impulse at 0 and y one
        // at 3, only lag 3 gives a positive sum, so a positive result means y is late.
        if (sum > bestValue)
        {
            bestValue = sum;
            best = lag;
        }
    }
    return best;
}
} // namespace riffolo::test
