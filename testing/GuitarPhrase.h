#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// A plucked-string phrase at a typical pickup level, for measuring what a player would hear: single
// notes and strummed chords on a string model (Karplus-Strong with a pick-position comb and a
// slightly damped loop), peaking near -12 dBFS with an RMS near -27 dBFS.
namespace riffolo::test
{
struct PluckedNote
{
    double startSeconds;
    double frequency;
    double velocity; // 0..1
    double decaySeconds = 1.5; // time to fall by 60 dB
    double brightness = 0.5;   // 0..1: the pick's low-pass, 1 for a bright attack, low for a muted one
};

// One plucked string added into `out` from its start on.
inline void addPluckedString (std::vector<float>& out, const PluckedNote& note, double sampleRate, std::uint32_t seed)
{
    const auto start = static_cast<std::size_t> (note.startSeconds * sampleRate);
    if (start >= out.size())
        return;

    const double period = sampleRate / note.frequency;
    const auto length = std::max<std::size_t> (2, static_cast<std::size_t> (period));
    const double fraction = period - static_cast<double> (length); // first-order all-pass tuning
    const double tuning = (1.0 - fraction) / (1.0 + fraction);
    // The loop's loss per period, so that the note decays 60 dB in decaySeconds.
    const double loss = std::pow (10.0, -3.0 / (note.decaySeconds * note.frequency));

    // The pluck: white noise, low-passed by the pick, combed by the pick's place on the string.
    std::vector<double> line (length);
    std::uint32_t state = seed * 2654435761u + 1u;
    double lp = 0.0;
    for (double& v : line)
    {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double> (state >> 8) / 8388608.0 - 1.0;
        lp += note.brightness * (white - lp);
        v = lp;
    }
    const std::size_t pickGap = std::max<std::size_t> (1, length / 7);
    std::vector<double> combed (length);
    for (std::size_t i = 0; i < length; ++i)
        combed[i] = line[i] - (i >= pickGap ? line[i - pickGap] : 0.0);
    double mean = 0.0, energy = 0.0;
    for (double v : combed)
        mean += v;
    mean /= static_cast<double> (length);
    for (double& v : combed)
    {
        v -= mean;
        energy += v * v;
    }
    const double scale = note.velocity / std::sqrt (std::max (energy / static_cast<double> (length), 1e-12));
    for (std::size_t i = 0; i < length; ++i)
        line[i] = combed[i] * scale;

    std::size_t pos = 0;
    double previous = 0.0, allpassIn = 0.0, allpassOut = 0.0;
    for (std::size_t n = start; n < out.size(); ++n)
    {
        const double current = line[pos];
        out[n] += static_cast<float> (current);
        // Loop: two-point average (string damping), fractional tuning, loss.
        const double averaged = 0.5 * (current + previous);
        previous = current;
        const double tuned = tuning * averaged + allpassIn - tuning * allpassOut;
        allpassIn = averaged;
        allpassOut = tuned;
        line[pos] = tuned * loss;
        pos = (pos + 1) % length;
    }
}

inline double midiHz (int midi) { return 440.0 * std::pow (2.0, (midi - 69) / 12.0); }

// The notes played into `seconds` of silence (each string seeded from `firstSeed` on), scaled to a
// peak of `peak`.
inline std::vector<float> renderPluckedNotes (const std::vector<PluckedNote>& notes, double sampleRate, double seconds,
                                              double peak, std::uint32_t firstSeed)
{
    std::vector<float> out (static_cast<std::size_t> (seconds * sampleRate), 0.0f);
    std::uint32_t seed = firstSeed;
    for (const auto& note : notes)
        addPluckedString (out, note, sampleRate, seed++);

    float highest = 0.0f;
    for (float v : out)
        highest = std::max (highest, std::fabs (v));
    if (highest > 0.0f)
        for (float& v : out)
            v *= static_cast<float> (peak) / highest;
    return out;
}

// Four seconds of playing: single notes up the neck, then an open E major and an A major strummed,
// then a held low note. Another length plays the same notes at another pace, each note's start and
// decay scaled alike (a strum's spread stays as played). Scaled to a peak of `peak`.
inline std::vector<float> guitarPhrase (double sampleRate = 44100.0, double seconds = 4.0, double peak = 0.25)
{
    const double pace = seconds / 4.0;
    std::vector<PluckedNote> notes;
    const int melody[] = { 40, 47, 52, 55, 59, 64, 62, 59 };
    for (int i = 0; i < 8; ++i)
        notes.push_back ({ pace * (0.02 + 0.18 * i), midiHz (melody[i]), 0.8, pace * 0.8 });
    const int eMajor[] = { 40, 47, 52, 56, 59, 64 };
    const int aMajor[] = { 45, 52, 57, 61, 64 };
    for (int i = 0; i < 6; ++i)
        notes.push_back ({ pace * 1.5 + 0.012 * i, midiHz (eMajor[i]), 0.6, pace * 1.6 });
    for (int i = 0; i < 5; ++i)
        notes.push_back ({ pace * 2.3 + 0.012 * i, midiHz (aMajor[i]), 0.6, pace * 1.6 });
    notes.push_back ({ pace * 3.0, midiHz (40), 0.9, pace * 2.0 });
    return renderPluckedNotes (notes, sampleRate, seconds, peak, 1);
}
} // namespace riffolo::test
