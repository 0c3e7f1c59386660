#pragma once

#include <cstddef>
#include <vector>

// Generated test signals and the figures DSP tests measure on them.
namespace riffolo::test
{
constexpr double kSampleRate = 44100.0;

std::vector<float> sine (double frequency, std::size_t length, double amplitude = 1.0,
                         double sampleRate = kSampleRate, double phase = 0.0);
std::vector<float> impulse (std::size_t length, std::size_t position = 0, float amplitude = 1.0f);
std::vector<float> whiteNoise (std::size_t length, float amplitude = 1.0f, unsigned seed = 1);

double rms (const float* data, std::size_t length);
inline double rms (const std::vector<float>& x) { return rms (x.data(), x.size()); }
double peak (const float* data, std::size_t length);

// Amplitude of the component at `frequency`, from a Hann-windowed single-bin DFT.
double amplitudeAt (const float* data, std::size_t length, double frequency,
                    double sampleRate = kSampleRate);
inline double amplitudeAt (const std::vector<float>& x, double frequency, double sampleRate = kSampleRate)
{
    return amplitudeAt (x.data(), x.size(), frequency, sampleRate);
}

// Total harmonic distortion (harmonics 2..count) relative to the fundamental, as a ratio.
double thd (const std::vector<float>& x, double fundamental, int harmonics = 10,
            double sampleRate = kSampleRate);

double toDecibels (double ratio);
bool allFinite (const float* data, std::size_t length);
inline bool allFinite (const std::vector<float>& x) { return allFinite (x.data(), x.size()); }

// Lag in samples at which `y` best matches `x` (cross-correlation peak, lags 0..maxLag).
std::size_t bestLag (const std::vector<float>& x, const std::vector<float>& y, std::size_t maxLag);
} // namespace riffolo::test
