#pragma once

#include "base/CHVLMath.h"
#include "testing/GuitarPhrase.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A small song of synthetic instruments, each kept apart so that what a unit does to every one of
// them can be measured in the mix: a sung vowel and a bass in the centre, plucked guitars, keys and
// drums panned at several positions (constant-power pan law, -1 left .. +1 right).
namespace riffolo::test
{
struct MixSource
{
    std::string name;
    double pan;
    std::vector<float> mono;

    float gainLeft() const { return (float) std::cos ((pan + 1.0) * kHVLPi<double> / 4.0); }
    float gainRight() const { return (float) std::sin ((pan + 1.0) * kHVLPi<double> / 4.0); }
};

namespace mix
{
constexpr double kRate = 44100.0;

inline double hz (double midi) { return 440.0 * std::pow (2.0, (midi - 69.0) / 12.0); }

inline void scaleToRms (std::vector<float>& x, double dbfs)
{
    double energy = 0.0;
    for (float v : x)
        energy += (double) v * v;
    const double rms = std::sqrt (energy / (double) x.size());
    const double gain = rms > 0.0 ? HVLDbToGain (dbfs) / rms : 0.0;
    for (float& v : x)
        v = (float) (v * gain);
}

// One two-pole resonator (a formant), run over x.
inline std::vector<double> resonate (const std::vector<double>& x, double f, double bandwidth)
{
    const double r = std::exp (-kHVLPi<double> * bandwidth / kRate), c = 2.0 * r * std::cos (kHVLTwoPi<double> * f / kRate);
    std::vector<double> y (x.size());
    double y1 = 0.0, y2 = 0.0;
    for (size_t n = 0; n < x.size(); ++n)
    {
        y[n] = (1.0 - r) * x[n] + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y[n];
    }
    return y;
}

// A sung "ah": a band-limited glottal pulse train with vibrato through three formants, one note
// after another (legato), fundamentals between 330 and 660 Hz.
inline std::vector<float> voice (size_t length)
{
    const double melody[] = { 64, 67, 69, 71, 72, 71, 69, 67, 69, 76 };
    const double noteSeconds = 0.55;
    std::vector<double> source (length, 0.0);
    double phase = 0.0;
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const int note = (int) (t / noteSeconds) % 10;
        const double f0 = hz (melody[note]) * (1.0 + 0.006 * std::sin (kHVLTwoPi<double> * 5.5 * t));
        phase += f0 / kRate;
        phase -= std::floor (phase);
        double v = 0.0;
        for (int k = 1; k * f0 < 9000.0; ++k)
            v += std::sin (kHVLTwoPi<double> * k * phase) / (k * std::sqrt ((double) k));
        const double inNote = std::fmod (t, noteSeconds);
        const double envelope = std::min (1.0, inNote / 0.03) * (0.8 + 0.2 * std::cos (kHVLTwoPi<double> * 0.7 * t));
        source[n] = v * envelope;
    }
    const auto f1 = resonate (source, 750.0, 90.0), f2 = resonate (source, 1200.0, 110.0), f3 = resonate (source, 2700.0, 160.0);
    std::vector<float> out (length);
    for (size_t n = 0; n < length; ++n)
        out[n] = (float) (f1[n] + 0.6 * f2[n] + 0.3 * f3[n]);
    return out;
}

// A plucked bass: fundamental and second harmonic only, everything below 250 Hz.
inline std::vector<float> bass (size_t length)
{
    const double line[] = { 28, 28, 33, 33, 31, 31, 35, 28 };
    std::vector<float> out (length, 0.0f);
    const double noteSeconds = 0.5;
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const int note = (int) (t / noteSeconds) % 8;
        const double f = hz (line[note]), inNote = std::fmod (t, noteSeconds);
        const double envelope = std::min (1.0, inNote / 0.005) * std::exp (-3.0 * inNote);
        out[n] = (float) (envelope * (std::sin (kHVLTwoPi<double> * f * inNote) + 0.4 * std::sin (4.0 * kHVLPi<double> * f * inNote)));
    }
    return out;
}

// Strummed chords on plucked strings, one strum every `every` seconds from `offset` on.
inline std::vector<float> guitar (size_t length, const std::vector<std::vector<int>>& chords, double offset, double every,
                                  std::uint32_t seed)
{
    std::vector<float> out (length, 0.0f);
    int strum = 0;
    for (double t = offset; t < length / kRate; t += every, ++strum)
    {
        const auto& chord = chords[(size_t) strum % chords.size()];
        for (size_t s = 0; s < chord.size(); ++s)
            addPluckedString (out, { t + 0.01 * (double) s, hz (chord[s]), 0.6, 1.2 }, kRate, seed++);
    }
    return out;
}

// Sustained organ chords: the first four harmonics of each note, swelling in and out.
inline std::vector<float> keys (size_t length)
{
    const int chords[][3] = { { 60, 64, 67 }, { 57, 60, 64 }, { 62, 65, 69 }, { 59, 62, 67 } };
    std::vector<float> out (length, 0.0f);
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const auto& chord = chords[(int) (t / 1.1) % 4];
        const double swell = 0.6 + 0.4 * std::sin (kHVLPi<double> * std::fmod (t, 1.1) / 1.1);
        double v = 0.0;
        for (int note : chord)
            for (int k = 1; k <= 4; ++k)
                v += std::sin (kHVLTwoPi<double> * k * hz (note) * t) / k;
        out[n] = (float) (swell * v);
    }
    return out;
}

// Kick, snare and hi-hat: a falling sine, a noise burst with a tone, short high noise.
inline std::vector<float> drums (size_t length)
{
    std::vector<float> out (length, 0.0f);
    std::uint32_t state = 12345u;
    const auto noise = [&state] { state = state * 1664525u + 1013904223u; return (double) (state >> 8) / 8388608.0 - 1.0; };
    const double beat = 0.25;
    for (int hit = 0; hit * beat < length / kRate; ++hit)
    {
        const auto start = (size_t) (hit * beat * kRate);
        double high = 0.0, previous = 0.0;
        for (size_t i = 0; i < (size_t) (0.2 * kRate) && start + i < length; ++i)
        {
            const double t = i / kRate;
            double v = 0.0;
            if (hit % 4 == 0)
                v += std::exp (-25.0 * t) * std::sin (kHVLTwoPi<double> * (50.0 * t + 70.0 / 30.0 * (1.0 - std::exp (-30.0 * t))));
            if (hit % 4 == 2)
                v += std::exp (-30.0 * t) * (0.5 * noise() + 0.4 * std::sin (kHVLTwoPi<double> * 190.0 * t));
            const double n = noise();
            high = n - previous; // a first difference: mostly above 5 kHz
            previous = n;
            v += 0.15 * std::exp (-80.0 * t) * high;
            out[start + i] += (float) v;
        }
    }
    return out;
}
} // namespace mix

// The sources of the song, `seconds` long: voice and bass centred, guitars at -60 % and +50 %,
// keys at -35 %, drums at +30 %.
inline std::vector<MixSource> songSources (double seconds)
{
    const auto length = (size_t) (seconds * mix::kRate);
    std::vector<MixSource> sources {
        { "voice (centre)", 0.0, mix::voice (length) },
        { "bass (centre)", 0.0, mix::bass (length) },
        { "guitar (left 60 %)", -0.6, mix::guitar (length, { { 40, 47, 52, 56, 59, 64 }, { 45, 52, 57, 61, 64 } }, 0.0, 0.5, 1) },
        { "guitar (right 50 %)", 0.5, mix::guitar (length, { { 52, 59, 64, 68 }, { 57, 64, 69, 73 } }, 0.25, 0.5, 100) },
        { "keys (left 35 %)", -0.35, mix::keys (length) },
        { "drums (right 30 %)", 0.3, mix::drums (length) },
    };
    const double levels[] = { -20.0, -22.0, -24.0, -24.0, -27.0, -24.0 };
    for (size_t s = 0; s < sources.size(); ++s)
        mix::scaleToRms (sources[s].mono, levels[s]);
    return sources;
}
} // namespace riffolo::test
