#pragma once

#include "testing/GuitarPhrase.h"

#include <string>
#include <vector>

// A set of dry guitar signals of different kinds, played on the plucked-string model: a single-note
// line, strummed chords and a palm-muted riff, each at a pickup level (-12 dBFS peaks) and a quiet
// one (-20 dBFS peaks). Levels of amplifiers and chains are measured over all of them, not one.
namespace riffolo::test
{
struct GuitarSignal
{
    std::string name;
    std::vector<float> samples;
};

// Sixteenth notes of a minor-pentatonic run at 100 bpm over two octaves, alternate picking (the
// upstrokes a little softer), bright and mid-sustained.
inline std::vector<float> singleNoteLine (double sampleRate = 44100.0, double peak = 0.25, double seconds = 3.0)
{
    const int run[] = { 57, 60, 62, 64, 67, 69, 72, 74, 76, 79, 76, 74, 72, 69, 67, 64, 62, 60 };
    std::vector<PluckedNote> notes;
    const double step = 60.0 / 100.0 / 4.0;
    for (int i = 0; i * step < seconds - 0.3; ++i)
    {
        const int n = run[i % 18];
        notes.push_back ({ 0.01 + i * step, midiHz (n), (i % 2 == 0) ? 0.9 : 0.7, 0.7, 0.6 });
    }
    return renderPluckedNotes (notes, sampleRate, seconds, peak, 101);
}

// Open chords (G, C, D, E minor) strummed down and up in eighths at 90 bpm: six strings each, 8-14 ms
// apart, an upstroke reversed, on the four treble strings, and softer.
inline std::vector<float> strummedChords (double sampleRate = 44100.0, double peak = 0.25, double seconds = 3.0)
{
    const std::vector<std::vector<int>> chords = {
        { 43, 47, 50, 55, 59, 67 }, { 48, 52, 55, 60, 64, 64 }, { 50, 57, 62, 66, 62, 66 }, { 40, 47, 52, 55, 59, 64 }
    };
    std::vector<PluckedNote> notes;
    const double step = 60.0 / 90.0 / 2.0;
    for (int i = 0; i * step < seconds - 0.2; ++i)
    {
        const auto& chord = chords[static_cast<std::size_t> ((i / 4) % 4)];
        const bool down = i % 2 == 0;
        const double spread = down ? 0.012 : 0.008;
        for (int s = 0; s < 6; ++s)
        {
            if (! down && s < 2)
                continue;
            const int string = down ? s : 7 - s;
            notes.push_back ({ 0.01 + i * step + spread * (s - (down ? 0 : 2)), midiHz (chord[(std::size_t) string]),
                               down ? 0.7 : 0.45, 1.2, 0.5 });
        }
    }
    return renderPluckedNotes (notes, sampleRate, seconds, peak, 211);
}

// Chugged sixteenths on the low E and palm-muted fifths (short, dark), with an open power chord
// on the first beat of every bar, at 120 bpm.
inline std::vector<float> palmMutedRiff (double sampleRate = 44100.0, double peak = 0.25, double seconds = 3.0)
{
    std::vector<PluckedNote> notes;
    const double step = 60.0 / 120.0 / 4.0;
    const int roots[] = { 40, 40, 43, 40, 45, 40, 38, 40 };
    for (int i = 0; i * step < seconds - 0.2; ++i)
    {
        const double t = 0.01 + i * step;
        const int root = roots[(i / 2) % 8];
        if (i % 8 == 0)
        {
            for (int interval : { 0, 7, 12 })
                notes.push_back ({ t + 0.004 * (interval / 7), midiHz (root + interval), 0.9, 0.9, 0.45 });
            continue;
        }
        notes.push_back ({ t, midiHz (root), i % 2 == 0 ? 0.85 : 0.7, 0.12, 0.18 });
        notes.push_back ({ t + 0.003, midiHz (root + 7), i % 2 == 0 ? 0.6 : 0.5, 0.12, 0.18 });
    }
    return renderPluckedNotes (notes, sampleRate, seconds, peak, 307);
}

// The three kinds at -12 and at -20 dBFS peaks.
inline std::vector<GuitarSignal> guitarSignalSet (double sampleRate = 44100.0, double seconds = 3.0)
{
    std::vector<GuitarSignal> set;
    for (const double peakDb : { -12.0, -20.0 })
    {
        const double peak = std::pow (10.0, peakDb / 20.0);
        const std::string level = peakDb > -15.0 ? " -12 dBFS" : " -20 dBFS";
        set.push_back ({ "single notes" + level, singleNoteLine (sampleRate, peak, seconds) });
        set.push_back ({ "strummed chords" + level, strummedChords (sampleRate, peak, seconds) });
        set.push_back ({ "palm-muted riff" + level, palmMutedRiff (sampleRate, peak, seconds) });
    }
    return set;
}
} // namespace riffolo::test
