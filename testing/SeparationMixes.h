/*
 * Builds test mixes from arithmetic alone, with no audio files. Each instrument function renders
 * one mono part of a given length at kRate, using seeded noise where it needs any. assemble then
 * brings every part to its RMS level, pans it and adds it into a stereo pair, keeping the scaled
 * mono parts beside the sum. separationMixes calls these with fixed notes, pans, levels and seeds.
 * Parts that go into one mix have to be rendered to the same length, and their levels listed in
 * the same order.
 */
#pragma once

#include "base/CHVLMath.h"
#include "testing/GuitarPhrase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Synthetic stereo mixes for measuring part extraction, each source kept apart so that what a unit
// does to every one of them can be read off the output: a centred target (a lead guitar or a voice),
// bass and drums in the centre, and three or four other instruments panned 30-70 % to either side
// (constant-power pan law, -1 left .. +1 right). The sources lie within 3 dB of each other and share
// the band from a few hundred hertz to several kilohertz.
namespace riffolo::test
{
// One part of a mix. It is filled by brace lists in member order, so reordering the members would
// change what every list below means.
struct SeparationSource
{
    std::string name;
    // Pan 0 gives both sides cos(45 degrees) = 0.707. Pan -0.6 gives an angle of 18 degrees, so
    // 0.951 left and 0.309 right.
    double pan;
    // Holds the part as rendered until assemble rescales it in place; after that it is the signal
    // at its level in the mix, before panning.
    std::vector<float> mono;
    // Last and defaulted, so a list can leave it out for a part that is not a target.
    bool target = false;

    // The angle runs from 0 at pan -1 to 90 degrees at pan +1. The squares of the two gains add up
    // to 1, so a part's total power does not depend on its pan.
    float gainLeft() const { return (float) std::cos ((pan + 1.0) * kHVLPi<double> / 4.0); }
    float gainRight() const { return (float) std::sin ((pan + 1.0) * kHVLPi<double> / 4.0); }
};

// A finished mix: the stereo sum together with the parts that went into it.
struct SeparationMix
{
    std::string name;
    bool vocalTarget = false; // the target is a voice, else a guitar
    std::vector<SeparationSource> sources;
    // The sum over all sources of mono times the pan gain for that side, as long as the first
    // source.
    std::vector<float> left, right;
};

namespace sep
{
// Every generator turns sample numbers into seconds with this rate, and the resonator coefficients
// depend on it too.
constexpr double kRate = 44100.0;

// Equal temperament from note 69 = 440 Hz: 57 is 12 semitones lower and gives 220 Hz. Fractional
// notes work as well.
inline double hz (double midi) { return 440.0 * std::pow (2.0, (midi - 69.0) / 12.0); }

// Scales x in place so that its RMS over the whole length, pauses included, meets the level. Peaks
// are not limited.
inline void scaleToRms (std::vector<float>& x, double dbfs)
{
    double energy = 0.0;
    for (float v : x)
        energy += (double) v * v;
    // The floor of 1 on the count keeps an empty vector from dividing by zero.
    const double rms = std::sqrt (energy / (double) std::max<size_t> (x.size(), 1));
    // A silent part has no level to scale from; a gain of 0 leaves it silent instead of dividing
    // by zero.
    const double gain = rms > 0.0 ? HVLDbToGain (dbfs) / rms : 0.0;
    for (float& v : x)
        v = (float) (v * gain);
}

// A linear congruential generator that relies on unsigned wrap-around at 32 bits. The same seed
// gives the same sequence, so noise parts repeat exactly from run to run.
struct Random
{
    std::uint32_t state;
    // Uses the upper 24 bits, as the low bits of such a generator repeat after short periods. They
    // span 0 to 16777215, so the result lies in -1 up to just under 1.
    double next() { state = state * 1664525u + 1013904223u; return (double) (state >> 8) / 8388608.0 - 1.0; }
};

// A two-pole resonator run over x.
inline void resonate (const std::vector<double>& x, std::vector<double>& y, double f, double bandwidth, double gain)
{
    // The bandwidth sets the pole radius r: 80 Hz gives about 0.9943. Any positive bandwidth keeps
    // r below 1, without which the output would grow without end. The frequency sets the pole
    // angle in c.
    const double r = std::exp (-kHVLPi<double> * bandwidth / kRate), c = 2.0 * r * std::cos (kHVLTwoPi<double> * f / kRate);
    double y1 = 0.0, y2 = 0.0;
    for (size_t n = 0; n < x.size(); ++n)
    {
        // The factor 1 - r offsets the taller peak of a narrower band, so gain sets the loudness
        // of a formant largely independently of its bandwidth.
        const double v = (1.0 - r) * x[n] + c * y1 - r * r * y2;
        y2 = y1;
        y1 = v;
        // Adds to y instead of overwriting it, so several calls on the same y form a parallel
        // bank. The caller has to supply y zeroed and at least as long as x.
        y[n] += gain * v;
    }
}

// An electric lead: legato notes with a 5.5 Hz vibrato of +-25 cents and bends, a saturated
// harmonic series reaching 8 kHz, each note's harmonics fading with their order.
inline std::vector<float> leadGuitar (size_t length, const std::vector<double>& melody, double noteSeconds, double vibratoHz)
{
    std::vector<float> out (length, 0.0f);
    // Phase in cycles, summed sample by sample because the pitch keeps moving. It carries on
    // across note changes, so a new note starts without a jump in the waveform.
    double phase = 0.0;
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        // With 0.5 s notes, t = 1.3 gives index 2 and 0.3 s into that note. The melody starts
        // again when its notes run out.
        const auto index = (size_t) (t / noteSeconds);
        const double inNote = t - (double) index * noteSeconds;
        // A factor of 1.0145 is about 25 cents. Full depth is reached a quarter of a second into
        // each note.
        const double depth = std::min (1.0, inNote / 0.25) * 0.0145; // vibrato grows in
        const double f0 = hz (melody[index % melody.size()]) * (1.0 + depth * std::sin (kHVLTwoPi<double> * vibratoHz * t));
        phase += f0 / kRate;
        // Dropping whole cycles changes nothing audible, as k is an integer in the sines below,
        // and it keeps the phase small and precise.
        phase -= std::floor (phase);
        double v = 0.0;
        // The series stops below 8 kHz, well under half the sample rate: 440 Hz gets 18 harmonics.
        // The loop ends only because f0 is positive, which hz and the small vibrato depth ensure.
        for (int k = 1; k * f0 < 8000.0; ++k)
            v += std::sin (kHVLTwoPi<double> * k * phase) * std::pow ((double) k, -1.1);
        // A 10 ms attack, then a fall towards 0.55 of full level: 0.4 s into a note the second
        // factor is about 0.72.
        const double envelope = std::min (1.0, inNote / 0.01) * (0.55 + 0.45 * std::exp (-2.5 * inNote));
        // The envelope is applied before tanh, so a note is more saturated at its start than in
        // its tail. The output stays between -1 and 1.
        out[n] = (float) std::tanh (1.5 * v * envelope);
    }
    return out;
}

// Sung vowels: a glottal pulse train with vibrato through the three formants of each vowel in
// turn (a, e, i, o, u), one note per vowel, legato.
inline std::vector<float> voice (size_t length, const std::vector<double>& melody, double noteSeconds, std::uint32_t seed)
{
    // One row per vowel, with the centre frequencies in Hz of its three resonances.
    static const double formants[5][3] = { { 750, 1200, 2700 }, { 500, 1800, 2600 }, { 300, 2250, 3000 },
                                           { 500, 850, 2500 }, { 330, 800, 2400 } };
    std::vector<double> out (length, 0.0);
    Random breath { seed };
    double phase = 0.0;
    std::vector<double> source (length, 0.0);
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const auto index = (size_t) (t / noteSeconds);
        const double f0 = hz (melody[index % melody.size()]) * (1.0 + 0.008 * std::sin (kHVLTwoPi<double> * 5.2 * t));
        phase += f0 / kRate;
        phase -= std::floor (phase);
        double v = 0.0;
        // Amplitudes fall as k to the power -1.5, steeper than the lead guitar's -1.1, so the
        // source is duller before the formants shape it.
        for (int k = 1; k * f0 < 9000.0; ++k)
            v += std::sin (kHVLTwoPi<double> * k * phase) / (k * std::sqrt ((double) k));
        const double inNote = t - (double) index * noteSeconds;
        // Only the pitched part fades in over 40 ms at each note; the faint breath noise runs on
        // through the boundary.
        source[n] = v * std::min (1.0, inNote / 0.04) + 0.02 * breath.next();
    }
    // Each note through its vowel's formants, cross-faded over 40 ms at the note boundaries.
    const auto noteLength = (size_t) (noteSeconds * kRate);
    // The whole length is filtered once per vowel, and the five results are added. noteLength
    // divides below, so a note has to last at least one sample.
    for (int vowel = 0; vowel < 5; ++vowel)
    {
        std::vector<double> part (length, 0.0), shaped (length, 0.0);
        // Keeps only the notes that fall to this vowel: with 22050-sample notes, sample 120000
        // lies in note 5, which returns to vowel 0. Outside them the input is zero, but the
        // resonators keep running, so a note's ringing carries into the next one.
        for (size_t n = 0; n < length; ++n)
            if ((n / noteLength) % 5 == (size_t) vowel)
                part[n] = source[n];
        // Three resonators side by side on the same input, each weaker than the one below it in
        // frequency.
        resonate (part, shaped, formants[vowel][0], 80.0, 1.0);
        resonate (part, shaped, formants[vowel][1], 100.0, 0.6);
        resonate (part, shaped, formants[vowel][2], 150.0, 0.35);
        for (size_t n = 0; n < length; ++n)
            out[n] += shaped[n];
    }
    std::vector<float> result (length);
    for (size_t n = 0; n < length; ++n)
        result[n] = (float) out[n];
    return result;
}

// Piano chords: slightly inharmonic partials, each decaying faster the higher it lies.
inline std::vector<float> piano (size_t length, const std::vector<std::vector<int>>& chords, double every)
{
    std::vector<float> out (length, 0.0f);
    int strike = 0;
    // Strikes begin at 0.05 s and repeat until the length is used up, so the interval has to be
    // positive or the loop would not end.
    for (double start = 0.05; start < length / kRate; start += every, ++strike)
        for (int note : chords[(size_t) strike % chords.size()])
        {
            const double f = hz (note), b = 0.0004;
            const auto first = (size_t) (start * kRate);
            for (int k = 1; k * f < 7000.0; ++k)
            {
                // Partials are stretched upwards: the 10th of 440 Hz lands near 4487 Hz instead of
                // 4400. The decay rate rises from 1.8 per second for the first partial to 7.2 for
                // the tenth.
                const double fk = k * f * std::sqrt (1.0 + b * k * k), decay = 1.2 + 0.6 * k, a = 1.0 / k;
                // A note is cut after 4 s, when even its slowest partial is below a thousandth of
                // its start. Tails add to later chords, as with a held pedal.
                for (size_t n = first; n < length && n < first + (size_t) (4.0 * kRate); ++n)
                {
                    const double t = (n - first) / kRate;
                    out[n] += (float) (a * std::exp (-decay * t) * std::sin (kHVLTwoPi<double> * fk * t));
                }
            }
        }
    return out;
}

// A string section: three detuned sawtooths per note with a slow bow attack and a soft top.
inline std::vector<float> strings (size_t length, const std::vector<std::vector<int>>& chords, double every)
{
    std::vector<float> out (length, 0.0f);
    // Relative offsets of about -7, 0 and +9 cents; their slow beating makes one note sound like
    // several players.
    const double detune[] = { -0.004, 0.0, 0.005 };
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const auto index = (size_t) (t / every);
        const double inChord = t - (double) index * every;
        // Rises over 0.3 s and falls to nothing over the last 0.1 s, so the next chord enters from
        // silence and the abrupt change of notes makes no click.
        const double swell = std::min (1.0, inChord / 0.3) * std::min (1.0, (every - inChord) / 0.1);
        double v = 0.0;
        for (int note : chords[index % chords.size()])
            for (double d : detune)
            {
                const double f = hz (note) * (1.0 + d) * (1.0 + 0.003 * std::sin (kHVLTwoPi<double> * 4.8 * t + 7.0 * d));
                // The term 1 + kf/3000 softens the sawtooth: a harmonic at 3 kHz has half its
                // usual amplitude. The offset in d gives the three voices different starting
                // phases.
                for (int k = 1; k * f < 6000.0; ++k)
                    v += std::sin (kHVLTwoPi<double> * k * f * t + d * 1000.0 * k) / (k * (1.0 + k * f / 3000.0));
            }
        out[n] = (float) (swell * v);
    }
    return out;
}

// A plucked bass: fundamental and second harmonic, all below 250 Hz.
inline std::vector<float> bass (size_t length, double offsetSemitones)
{
    // Eight notes of half a second each, repeating every 4 s. Note 28 is about 41 Hz.
    const double line[] = { 28, 28, 33, 33, 31, 31, 35, 28 };
    std::vector<float> out (length, 0.0f);
    for (size_t n = 0; n < length; ++n)
    {
        const double t = n / kRate;
        const auto note = (size_t) (t / 0.5) % 8;
        const double f = hz (line[note] + offsetSemitones), inNote = std::fmod (t, 0.5);
        const double envelope = std::min (1.0, inNote / 0.005) * std::exp (-3.0 * inNote);
        // The sines run on time within the note, so each note starts at phase zero. The second
        // sine, at 4 pi, is the octave above.
        out[n] = (float) (envelope * (std::sin (kHVLTwoPi<double> * f * inNote) + 0.4 * std::sin (4.0 * kHVLPi<double> * f * inNote)));
    }
    return out;
}

// Kick, snare and hi-hat.
inline std::vector<float> drums (size_t length, std::uint32_t seed)
{
    std::vector<float> out (length, 0.0f);
    Random noise { seed };
    const double beat = 0.25;
    // Four hits make a one-second pattern: kick on the first, snare on the third, hi-hat on all.
    for (int hit = 0; hit * beat < length / kRate; ++hit)
    {
        const auto start = (size_t) (hit * beat * kRate);
        double previous = 0.0;
        // A hit lasts 0.2 s, less than the 0.25 s between hits, so hits do not overlap. The second
        // test cuts off the last one at the end of the buffer.
        for (size_t i = 0; i < (size_t) (0.2 * kRate) && start + i < length; ++i)
        {
            const double t = i / kRate;
            double v = 0.0;
            // The bracket is the integral of 50 + 70 exp(-30 t), so the pitch drops smoothly from
            // 120 Hz towards 50 Hz.
            if (hit % 4 == 0)
                v += std::exp (-25.0 * t) * std::sin (kHVLTwoPi<double> * (50.0 * t + 70.0 / 30.0 * (1.0 - std::exp (-30.0 * t))));
            // Snare hits draw an extra noise value per sample from the shared generator, so
            // changing this line also changes the hi-hats after it.
            if (hit % 4 == 2)
                v += std::exp (-30.0 * t) * (0.5 * noise.next() + 0.4 * std::sin (kHVLTwoPi<double> * 190.0 * t));
            const double white = noise.next();
            // The difference between neighbouring noise samples suppresses low frequencies and
            // leaves a hiss.
            v += 0.15 * std::exp (-80.0 * t) * (white - previous);
            previous = white;
            out[start + i] += (float) v;
        }
    }
    return out;
}

// Strummed chords on plucked strings.
inline std::vector<float> rhythmGuitar (size_t length, const std::vector<std::vector<int>>& chords, double offset, double every,
                                        std::uint32_t seed, double brightness = 0.6)
{
    std::vector<float> out (length, 0.0f);
    int strum = 0;
    for (double t = offset; t < length / kRate; t += every, ++strum)
    {
        const auto& chord = chords[(size_t) strum % chords.size()];
        // Strings follow one another by 10 ms, so the sixth sounds 50 ms after the first. Each
        // pluck takes the next seed, which keeps their seeds distinct within a part.
        for (size_t s = 0; s < chord.size(); ++s)
            addPluckedString (out, { t + 0.01 * (double) s, hz (chord[s]), 0.6, 1.2, brightness }, kRate, seed++);
    }
    return out;
}

// Needs at least one source, a level for each source in the same order, and parts at least as long
// as the first; none of this is checked.
inline SeparationMix assemble (std::string name, bool vocal, std::vector<SeparationSource> sources, const std::vector<double>& levels)
{
    SeparationMix mix { std::move (name), vocal, std::move (sources), {}, {} };
    // Read from mix.sources, as the parameter has already been moved from.
    const size_t length = mix.sources.front().mono.size();
    mix.left.assign (length, 0.0f);
    mix.right.assign (length, 0.0f);
    for (size_t s = 0; s < mix.sources.size(); ++s)
    {
        auto& source = mix.sources[s];
        // Scaling comes before summing and changes the stored part, so pan gain times mono gives
        // exactly what that part contributes below.
        scaleToRms (source.mono, levels[s]);
        for (size_t n = 0; n < length; ++n)
        {
            // Nothing limits or normalises the sum, so the mix stays linear in its parts.
            mix.left[n] += source.gainLeft() * source.mono[n];
            mix.right[n] += source.gainRight() * source.mono[n];
        }
    }
    return mix;
}
} // namespace sep

// Six mixes, `seconds` long. Every mix: a centred target, bass and drums centred, the others panned
// 30-70 %, every source within 3 dB of the others (RMS).
inline std::vector<SeparationMix> separationMixes (double seconds = 6.0)
{
    using namespace sep;
    // One length for all parts of all mixes: 6 s gives 264600 samples.
    const auto length = (size_t) (seconds * kRate);
    // MIDI note numbers. Piano and strings step through a list at their own intervals, so their
    // chord changes need not coincide.
    const std::vector<std::vector<int>> chordsA = { { 60, 64, 67, 72 }, { 57, 60, 64, 69 }, { 62, 65, 69, 74 }, { 55, 59, 62, 67 } };
    const std::vector<std::vector<int>> chordsB = { { 52, 59, 64, 68 }, { 57, 64, 69, 73 }, { 54, 61, 66, 69 }, { 59, 63, 66, 71 } };
    const std::vector<std::vector<int>> strum = { { 40, 47, 52, 56, 59, 64 }, { 45, 52, 57, 61, 64 }, { 43, 47, 50, 55, 59, 67 } };
    const std::vector<double> leadHigh = { 76, 79, 81, 83, 81, 79, 76, 74, 76, 86, 84, 81 };
    const std::vector<double> leadLow = { 64, 67, 69, 67, 64, 62, 64, 71, 69, 67 };
    const std::vector<double> sungHigh = { 72, 74, 76, 77, 76, 74, 72, 71, 72, 79 };
    const std::vector<double> sungLow = { 55, 57, 59, 60, 62, 60, 59, 57, 55, 59 };

    std::vector<SeparationMix> mixes;
    // Each source list gives name, pan, samples and, for the target, true. The percentages in the
    // names are typed by hand and have to follow the pans.
    mixes.push_back (assemble ("guitar lead over piano and strings", false,
                               { { "lead guitar (centre)", 0.0, leadGuitar (length, leadHigh, 0.5, 5.5), true },
                                 { "rhythm guitar (left 60 %)", -0.6, rhythmGuitar (length, strum, 0.0, 0.5, 11) },
                                 { "piano (right 40 %)", 0.4, piano (length, chordsA, 1.0) },
                                 { "strings (left 30 %)", -0.3, strings (length, chordsA, 1.5) },
                                 { "bass (centre)", 0.0, bass (length, 0.0) },
                                 { "drums (centre)", 0.0, drums (length, 5) } },
                               { -22, -23, -24, -23.5, -22, -23 }));
    mixes.push_back (assemble ("vocal over guitar, piano and strings", true,
                               { { "voice (centre)", 0.0, voice (length, sungHigh, 0.55, 3), true },
                                 { "lead guitar (right 50 %)", 0.5, leadGuitar (length, leadLow, 0.4, 6.0) },
                                 { "piano (left 35 %)", -0.35, piano (length, chordsB, 0.75) },
                                 { "strings (right 70 %)", 0.7, strings (length, chordsB, 1.2) },
                                 { "bass (centre)", 0.0, bass (length, 2.0) },
                                 { "drums (centre)", 0.0, drums (length, 9) } },
                               { -22, -23, -24, -24, -22, -23 }));
    // Strums start at 0.25 s and repeat every 0.5 s, so they fall on the hits that carry only the
    // hi-hat, between kick and snare.
    mixes.push_back (assemble ("low guitar lead with a voice and strings beside it", false,
                               { { "lead guitar (centre)", 0.0, leadGuitar (length, leadLow, 0.6, 5.0), true },
                                 { "voice (left 40 %)", -0.4, voice (length, sungLow, 0.6, 4) },
                                 { "strings (right 30 %)", 0.3, strings (length, chordsB, 1.4) },
                                 { "rhythm guitar (right 65 %)", 0.65, rhythmGuitar (length, strum, 0.25, 0.5, 51) },
                                 { "bass (centre)", 0.0, bass (length, 0.0) },
                                 { "drums (centre)", 0.0, drums (length, 13) } },
                               { -22, -23.5, -24, -23, -22, -23 }));
    mixes.push_back (assemble ("high vocal with guitars either side", true,
                               { { "voice (centre)", 0.0, voice (length, sungHigh, 0.45, 6), true },
                                 { "piano (right 30 %)", 0.3, piano (length, chordsA, 0.9) },
                                 { "rhythm guitar (left 50 %)", -0.5, rhythmGuitar (length, strum, 0.0, 0.5, 71) },
                                 { "lead guitar (left 70 %)", -0.7, leadGuitar (length, leadHigh, 0.35, 6.5) },
                                 { "bass (centre)", 0.0, bass (length, -2.0) },
                                 { "drums (centre)", 0.0, drums (length, 17) } },
                               { -22, -24, -23, -24, -22, -23 }));
    // The lead plays notes 62 to 71 while the piano chords span 55 to 74, so pitch alone does not
    // tell them apart.
    mixes.push_back (assemble ("guitar lead in the piano's register", false,
                               { { "lead guitar (centre)", 0.0, leadGuitar (length, leadLow, 0.3, 6.0), true },
                                 { "piano (left 30 %)", -0.3, piano (length, chordsA, 0.6) },
                                 { "strings (right 30 %)", 0.3, strings (length, chordsA, 1.0) },
                                 { "voice (right 55 %)", 0.55, voice (length, sungHigh, 0.5, 8) },
                                 { "bass (centre)", 0.0, bass (length, 5.0) },
                                 { "drums (centre)", 0.0, drums (length, 21) } },
                               { -22, -23, -24, -24, -22, -23 }));
    // Seven sources here, so seven levels; the other mixes have six of each.
    mixes.push_back (assemble ("low vocal among strings, guitars and piano", true,
                               { { "voice (centre)", 0.0, voice (length, sungLow, 0.6, 10), true },
                                 { "strings (left 60 %)", -0.6, strings (length, chordsB, 1.3) },
                                 { "lead guitar (right 35 %)", 0.35, leadGuitar (length, leadHigh, 0.45, 5.8) },
                                 { "piano (left 40 %)", -0.4, piano (length, chordsB, 1.1) },
                                 { "rhythm guitar (right 70 %)", 0.7, rhythmGuitar (length, strum, 0.1, 0.6, 91) },
                                 { "bass (centre)", 0.0, bass (length, 3.0) },
                                 { "drums (centre)", 0.0, drums (length, 25) } },
                               { -22, -24, -23, -24, -24, -22, -23 }));
    return mixes;
}
} // namespace riffolo::test
