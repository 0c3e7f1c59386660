#pragma once

#include "base/CHVLMath.h"
#include "testing/GuitarPhrase.h"
#include "testing/SeparationMixes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A small song of synthetic instruments, each kept apart so that what a unit does to every one of
// them can be measured in the mix: a sung vowel and a bass in the centre, plucked guitars, keys and
// drums panned at several positions (constant-power pan law, -1 left .. +1 right).
namespace riffolo::test
{
using MixSource = SeparationSource;

namespace mix
{
using sep::hz;
using sep::kRate;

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
} // namespace mix

// The sources of the song, `seconds` long: voice and bass centred, guitars at -60 % and +50 %,
// keys at -35 %, drums at +30 %.
inline std::vector<MixSource> songSources (double seconds)
{
    const auto length = (size_t) (seconds * mix::kRate);
    std::vector<MixSource> sources {
        { "voice (centre)", 0.0, mix::voice (length) },
        { "bass (centre)", 0.0, sep::bass (length, 0.0) },
        { "guitar (left 60 %)", -0.6, sep::rhythmGuitar (length, { { 40, 47, 52, 56, 59, 64 }, { 45, 52, 57, 61, 64 } }, 0.0, 0.5, 1, 0.5) },
        { "guitar (right 50 %)", 0.5, sep::rhythmGuitar (length, { { 52, 59, 64, 68 }, { 57, 64, 69, 73 } }, 0.25, 0.5, 100, 0.5) },
        { "keys (left 35 %)", -0.35, mix::keys (length) },
        { "drums (right 30 %)", 0.3, sep::drums (length, 12345u) },
    };
    const double levels[] = { -20.0, -22.0, -24.0, -24.0, -27.0, -24.0 };
    for (size_t s = 0; s < sources.size(); ++s)
        sep::scaleToRms (sources[s].mono, levels[s]);
    return sources;
}
} // namespace riffolo::test
