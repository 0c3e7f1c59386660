/*
 * Renders two-bar drum and guitar loops from formulas alone, with no recorded material. A drum
 * loop turns each lane's step characters into voice calls, a riff turns timed notes into plucked
 * strings, and both add every sound into a buffer that wraps at its end before scaling it to
 * 16-bit samples. The tables of files and tempos are matched to the patterns and riffs by
 * position, so the order of both must agree. Noise seeds advance by a fixed amount per sound,
 * which makes the hits differ while each render repeats exactly.
 */
#include "tools/loops/LoopSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace LoopSounds
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

// A small deterministic noise source: the same bytes on every machine.
struct Noise
{
    uint32_t state;
    explicit Noise (uint32_t seed) : state (seed) {}
    double next()
    {
        // The unsigned product is meant to overflow: wrapping modulo 2^32 is part of the
        // generator.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits are divided by 2^23 and shifted down, giving -1.0 for 0 and just under
        // 1.0 for 16777215.
        return (double) (state >> 8) / 8388608.0 - 1.0;
    }
};

// A one-pole filter that remembers its last low-pass output in z, so it needs one object per
// signal and the samples in order. The high-pass is the input minus the low-pass and advances the
// same state; calling both on one object for one sample would step it twice.
struct OnePole
{
    double a = 0.0, z = 0.0;
    // The share of the old output kept per sample: 3000 Hz gives exp (-0.427), about 0.65, and a
    // higher cutoff keeps less.
    OnePole (double cutoff) : a (std::exp (-2.0 * kPi * cutoff / kRate)) {}
    double low (double x) { return z = x * (1.0 - a) + z * a; }
    double high (double x) { return x - low (x); }
};

using Voice = std::function<std::vector<double> (double velocity, uint32_t seed)>;

std::vector<double> Kick (double v, uint32_t seed)
{
    std::vector<double> out ((size_t) (0.45 * kRate));
    Noise noise (seed);
    OnePole click (3000.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / kRate;
        // The pitch falls from 168 Hz towards 48 Hz, passing about 92 Hz after 28 ms. Because the
        // frequency changes, the phase is summed sample by sample; multiplying the current
        // frequency by t would bend the pitch differently.
        phase += 2.0 * kPi * (48.0 + 120.0 * std::exp (-t / 0.028)) / kRate;
        const double body = std::sin (phase) * std::exp (-t / 0.19);
        const double attack = click.low (noise.next()) * std::exp (-t / 0.003) * 2.0;
        // The tanh bounds the sum of body and click to plus or minus v, and the factor 1.6 drives
        // it far enough to add overtones.
        out[i] = v * std::tanh (1.6 * (body + attack));
    }
    return out;
}

std::vector<double> Snare (double v, uint32_t seed)
{
    std::vector<double> out ((size_t) (0.35 * kRate));
    Noise noise (seed);
    OnePole high (1200.0), low (9000.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / kRate;
        const double tone = (0.6 * std::sin (2 * kPi * 185.0 * t) + 0.35 * std::sin (2 * kPi * 334.0 * t)) * std::exp (-t / 0.045);
        // High-pass first, then low-pass, leaves mainly the noise between roughly 1200 and 9000
        // Hz. Each filter keeps its own state.
        const double rattle = low.low (high.high (noise.next())) * std::exp (-t / 0.11) * 1.3;
        out[i] = v * 0.8 * std::tanh (tone + rattle);
    }
    return out;
}

// The shared body of hats and cymbals: decay and length are in seconds, and noiseShare runs from 0
// for pure square waves to 1 for pure noise. A length several times the decay lets the sound die
// away before the buffer ends.
std::vector<double> Metal (double v, uint32_t seed, double decay, double length, double noiseShare)
{
    // Six detuned square waves, as analogue cymbals are made, over bright noise.
    static constexpr double kPartials[] { 205.3, 304.4, 369.6, 522.7, 540.0, 800.0 };
    std::vector<double> out ((size_t) (length * kRate));
    Noise noise (seed);
    // Two filters in series cut the lows more steeply than one; a single object used twice would
    // mix the states of both stages.
    OnePole high1 (6500.0), high2 (6500.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / kRate;
        double metal = 0.0;
        for (double f : kPartials)
            metal += std::sin (2 * kPi * f * 1.71 * t) > 0.0 ? 1.0 : -1.0;
        // Six waves of plus or minus 1 are divided by 6.0 to stay within -1 to 1, so this divisor
        // has to follow the number of partials.
        const double x = metal / 6.0 * (1.0 - noiseShare) + noise.next() * noiseShare;
        out[i] = v * 0.5 * high2.high (high1.high (x)) * std::exp (-t / decay);
    }
    return out;
}

std::vector<double> ClosedHat (double v, uint32_t seed) { return Metal (v, seed, 0.022, 0.12, 0.6); }
std::vector<double> OpenHat (double v, uint32_t seed) { return Metal (v, seed, 0.22, 0.7, 0.6); }
// These factors only set the level relative to the other voices of a pattern, as Finish scales the
// whole mix afterwards.
std::vector<double> Ride (double v, uint32_t seed) { return Metal (v * 0.8, seed, 0.5, 1.4, 0.3); }
std::vector<double> Crash (double v, uint32_t seed) { return Metal (v * 1.2, seed, 0.8, 3.0, 0.75); }

std::vector<double> SideStick (double v, uint32_t seed)
{
    std::vector<double> out ((size_t) (0.08 * kRate));
    Noise noise (seed);
    OnePole high (800.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / kRate;
        out[i] = v * 0.7 * (std::sin (2 * kPi * 1650.0 * t) * 0.6 + high.high (noise.next()) * 0.5) * std::exp (-t / 0.012);
    }
    return out;
}

// Adds a sound around the loop's circle; its last fifth fades out so no voice stops with a click.
void Place (std::vector<double>& loop, const std::vector<double>& sound, double startFrame)
{
    const size_t n = loop.size();
    // Rounds to a whole frame here, once per sound, then wraps a start at or past the loop's end
    // to its beginning.
    const size_t start = (size_t) std::llround (startFrame) % n;
    const size_t fadeFrom = sound.size() - sound.size() / 5;
    for (size_t i = 0; i < sound.size(); ++i)
    {
        // The raised cosine falls from 1 towards 0. For a sound of fewer than five frames size() /
        // 5 is 0, so the fade branch, and with it the division, is not reached.
        const double fade = i < fadeFrom ? 1.0 : 0.5 + 0.5 * std::cos (kPi * (double) (i - fadeFrom) / (double) (sound.size() - fadeFrom));
        // The wrap carries a tail round to the start. At 160 bpm the loop has 132300 frames, just
        // as many as the 3 s crash; a crash on step 8 starts at frame 33075, runs through the end
        // and stops just before frame 33075 again.
        loop[(start + i) % n] += sound[i] * fade;
    }
}

// Scales the mix so that its loudest sample reaches the given peak: with 0.7 that sample becomes
// 22937 of 32767.
std::vector<int16_t> Finish (const std::vector<double>& loop, double peak)
{
    // The tiny starting value keeps an all-silent loop from dividing by zero; it comes out as
    // zeros.
    double most = 1e-9;
    for (double x : loop)
        most = std::max (most, std::abs (x));
    std::vector<int16_t> out (loop.size());
    for (size_t i = 0; i < loop.size(); ++i)
        out[i] = (int16_t) std::lrint (std::clamp (loop[i] / most * peak, -1.0, 1.0) * 32767.0);
    return out;
}

// One voice's hits on a grid: a character per step, '.' silent, lower case soft, upper case loud.
struct Lane
{
    // Any function taking a velocity and a seed fits here, so a new drum needs no change in
    // SynthesiseDrums.
    Voice voice;
    const char* steps;
};

struct Pattern
{
    int stepsPerBeat;        // 4 for straight sixteenths, 3 for triplets
    double swing;            // delay of every second step, in steps (0 straight)
    std::vector<Lane> lanes; // each lane two bars long
};

std::vector<Pattern> MakePatterns()
{
    // Entry i is rendered with the tempo and file of DrumPatterns()[i], so a pattern inserted here
    // needs its table entry at the same place. The loop is 8 beats long, which takes 32 characters
    // at 4 steps per beat and 24 at 3; further characters would wrap onto the start.
    return {
        // Rock 1: eighth hats, kick on 1 and 3, backbeat, a crash at the top.
        { 4, 0.0, { { Crash,     "C..............................." },
                    { ClosedHat, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x." },
                    { Kick,      "X.......X.X.....X.......X.X...x." },
                    { Snare,     "....X.......X.......X.......X.xx" } } },
        // Rock 2: a half-time groove on the ride.
        { 4, 0.0, { { Ride,      "X.x.X.x.X.x.X.x.X.x.X.x.X.x.X.x." },
                    { Kick,      "X.....X.....x...X.....X...X....." },
                    { Snare,     "........X...............X......." } } },
        // Funk: sixteenth hats with an open one, ghost notes.
        { 4, 0.0, { { ClosedHat, "xxxxxxx.xxxxxxxxxxxxxxx.xxxxxxxx" },
                    { OpenHat,   ".......x...............x........" },
                    { Kick,      "X.....X...X.....X..X..X...X....." },
                    { Snare,     "..s.X..s.s..X..s..s.X..s.s..X.s." } } },
        // Shuffle: triplet hats, the middle partial left out.
        { 3, 0.0, { { Ride,      "X.xX.xX.xX.xX.xX.xX.xX.x" },
                    { Kick,      "X.....X..x..X.....X....." },
                    { Snare,     "...X.....X.....X.....X.." } } },
        // Metal: double kick sixteenths under a crash and the backbeat.
        { 4, 0.0, { { Crash,     "C.......c.......C.......c......." },
                    { Kick,      "XxXxXxXxXxXxXxXxXxXxXxXxXxXxXxXx" },
                    { Snare,     "....X.......X.......X.......X..." } } },
        // Pop: four on the floor with open hats on the off-beats.
        { 4, 0.0, { { ClosedHat, "x...x...x...x...x...x...x...x..." },
                    { OpenHat,   "..x...x...x...x...x...x...x...x." },
                    { Kick,      "X...X...X...X...X...X...X...X..." },
                    { Snare,     "....X.......X.......X.......X..." } } },
        // Reggae: the one drop, swung hats, a side stick on three.
        { 4, 0.33, { { ClosedHat, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x." },
                     { Kick,      "........X...............X......." },
                     { SideStick, "........X...............X......." } } },
        // Jazz: the ride's ding, ding-a-ding, hi-hat foot on two and four.
        { 3, 0.0, { { Ride,      "X..X.xX..X.xX..X.xX..X.x" },
                    { ClosedHat, "...x.....x.....x.....x.." },
                    { Kick,      "x.....x.....x.....x....." } } },
        // Bossa nova: side stick clave over a steady kick.
        { 4, 0.0, { { ClosedHat, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" },
                    { SideStick, "X..X..X...X..X....X..X..X..X...." },
                    { Kick,      "X..xX..xX..xX..xX..xX..xX..xX..x" } } },
    };
}

// A guitar string plucked: a delay line with a damped average in its loop.
struct Note
{
    double start;    // in beats
    double length;   // in beats
    // 69 is the A at 440 Hz, and each step of 1 is a semitone.
    int midi;
    double velocity;
};

// Follows the Karplus-Strong method: a short line filled with noise is read round and round, and
// each value is averaged with its neighbours and written back a little weaker. The repetition
// gives the tone, the averaging makes it mellow with time. Muting darkens the pluck and shortens
// the ring.
std::vector<double> Pluck (const Note& note, double beatFrames, uint32_t seed, bool muted)
{
    // Note 40 gives about 82.4 Hz, a period of about 535 frames.
    const double frequency = 440.0 * std::pow (2.0, (note.midi - 69) / 12.0);
    const double delay = kRate / frequency;
    const size_t n = (size_t) delay;
    const double fraction = delay - (double) n;
    // Leaves 0.6 s after the note's length for the release. A note of 0.45 beats at 100 bpm is
    // held for about 11907 frames and rings for about 38367.
    const size_t ring = (size_t) ((note.length * beatFrames) + 0.6 * kRate);
    const size_t held = (size_t) (note.length * beatFrames);

    std::vector<double> line (n + 2);
    Noise noise (seed);
    OnePole pick (muted ? 1800.0 : 5000.0);
    // The loop below is linear, so scaling the starting noise by the velocity scales the whole
    // note.
    for (auto& x : line)
        x = pick.low (noise.next()) * note.velocity;

    std::vector<double> out (ring);
    size_t index = 0;
    double previous = 0.0;
    for (size_t i = 0; i < ring; ++i)
    {
        const double current = line[index];
        const size_t nextIndex = (index + 1) % line.size();
        // A palm-muted or released string loses its energy fast.
        const double loss = muted ? 0.982 : (i < held ? 0.9985 : 0.985);
        const double averaged = loss * ((1.0 - fraction * 0.5) * current + fraction * 0.5 * line[nextIndex]);
        // Averaging two successive values weakens high overtones more than low ones on each pass,
        // which is what dulls the tone as it rings.
        const double smoothed = 0.5 * (averaged + previous);
        previous = averaged;
        line[index] = smoothed;
        index = nextIndex;
        // Puts out the value read before the cell was overwritten, so the first pass is the
        // filtered noise itself: the pick's attack.
        out[i] = current;
    }
    return out;
}

struct Riff
{
    bool muted;
    std::vector<std::vector<Note>> strums; // notes played together, strummed 8 ms apart
};

// Gives all notes the same start; SynthesiseRiff adds the strum delay by position, so the order of
// the list is the order in which the strings are struck.
std::vector<Note> Chord (double start, double length, std::initializer_list<int> notes, double velocity = 0.8)
{
    std::vector<Note> out;
    for (int midi : notes)
        out.push_back ({ start, length, midi, velocity });
    return out;
}

std::vector<Riff> MakeRiffs()
{
    // Value-initialised, so muted is false unless set below. The positions match the entries of
    // Riffs().
    std::vector<Riff> riffs (6);
    // Power chords: E5, G5, A5 in eighths.
    for (int bar = 0; bar < 2; ++bar)
        for (int i = 0; i < 8; ++i)
        {
            const int root = i < 3 ? 40 : (i < 6 ? 43 : 45);
            riffs[0].strums.push_back (Chord (bar * 4 + i * 0.5, 0.45, { root, root + 7, root + 12 }, i % 2 == 0 ? 0.9 : 0.7));
        }
    // Blues lick in A minor pentatonic.
    {
        const int line[] { 57, 60, 62, 63, 64, 67, 64, 62, 60, 57, 60, 57, 55, 57, 57, 57 };
        for (int i = 0; i < 16; ++i)
            riffs[1].strums.push_back ({ { i * 0.5, i == 15 ? 1.5 : 0.48, line[i], 0.8 } });
    }
    // Clean arpeggios over Em, C, G and D.
    {
        const std::vector<std::vector<int>> chords { { 40, 47, 52, 55 }, { 48, 52, 55, 60 }, { 43, 50, 55, 59 }, { 50, 57, 62, 66 } };
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 4; ++i)
                riffs[2].strums.push_back ({ { c * 2.0 + i * 0.5, 2.0 - i * 0.5, chords[(size_t) c][(size_t) i], 0.7 } });
    }
    // Funk: short sixteenth stabs on a ninth chord, muted in between.
    for (int i = 0; i < 32; ++i)
    {
        // Picks steps 2, 5 and 6 of every eight. The steps between sound muted through their short
        // length and low velocity, not through the riff's muted flag.
        const bool accent = i % 4 == 2 || i % 8 == 5;
        riffs[3].strums.push_back (Chord (i * 0.25, accent ? 0.2 : 0.08, { 52, 56, 62, 66 }, accent ? 0.8 : 0.3));
    }
    // Metal: palm-muted low E sixteenths with accented power chords.
    riffs[4].muted = true;
    for (int i = 0; i < 32; ++i)
    {
        // Accents on steps 0, 3 and 6 of every eight group the sixteenths as 3, 3 and 2.
        if (i % 8 == 0 || i % 8 == 3 || i % 8 == 6)
            riffs[4].strums.push_back (Chord (i * 0.25, 0.22, { 40, 47, 52 }, 0.95));
        else
            riffs[4].strums.push_back ({ { i * 0.25, 0.2, 40, 0.6 } });
    }
    // A singing lead line.
    {
        // Each note starts where the one before it ends, and the lengths add up to the loop's 8
        // beats.
        const Note line[] { { 0, 1.5, 64, 0.8 }, { 1.5, 0.5, 67, 0.7 }, { 2, 1, 69, 0.8 }, { 3, 1, 71, 0.7 },
                            { 4, 0.5, 74, 0.8 }, { 4.5, 0.5, 71, 0.7 }, { 5, 1, 69, 0.7 }, { 6, 2, 64, 0.8 } };
        for (const auto& note : line)
            riffs[5].strums.push_back ({ note });
    }
    return riffs;
}
} // namespace

const std::vector<Loop>& DrumPatterns()
{
    // Built on the first call and kept until the program ends, so the returned reference and
    // references to its entries stay valid.
    static const std::vector<Loop> loops {
        { "Rhythm Patterns/Rock1", "Rock 1", 120 },      { "Rhythm Patterns/Rock2", "Rock 2", 90 },
        { "Rhythm Patterns/Funk1", "Funk", 100 },        { "Rhythm Patterns/Shuffle1", "Blues Shuffle", 80 },
        { "Rhythm Patterns/Metal1", "Metal", 160 },      { "Rhythm Patterns/Pop1", "Pop", 110 },
        { "Rhythm Patterns/Reggae1", "Reggae", 75 },     { "Rhythm Patterns/Jazz1", "Jazz Swing", 140 },
        { "Rhythm Patterns/Bossa1", "Bossa Nova", 130 }, { "Rhythm Patterns/Rock/Beat 1", "Rock Beat 1", 120 },
    };
    return loops;
}

const std::vector<Loop>& Riffs()
{
    static const std::vector<Loop> loops {
        { "Riff_PowerChords", "Power Chords", 100 }, { "Riff_BluesLick", "Blues Lick", 90 },
        { "Riff_CleanArpeggio", "Clean Arpeggio", 80 }, { "Riff_FunkRhythm", "Funk Rhythm", 100 },
        { "Riff_MetalChug", "Metal Chug", 140 },       { "Riff_LeadLine", "Lead Line", 96 },
    };
    return loops;
}

int LengthFrames (const Loop& loop)
{
    // Two bars are 8 beats: 120 bpm gives 4 s or 176400 frames, and 110 bpm gives 192436.36,
    // rounded to 192436. The 8.0 keeps the division by the whole-number tempo from truncating.
    return (int) std::lrint (8.0 * 60.0 / loop.bpm * kRate);
}

// Draws each lane's hits in turn into one loop buffer. The index has to be below
// DrumPatterns().size(), as the table lookup does not check it.
std::vector<int16_t> SynthesiseDrums (size_t index)
{
    const auto patterns = MakePatterns();
    // The library's own preset is the first rock beat.
    const Pattern& pattern = patterns[index < patterns.size() ? index : 0];
    const Loop& loop = DrumPatterns()[index];
    std::vector<double> out ((size_t) LengthFrames (loop), 0.0);
    // Kept as a fraction, 6013.64 frames at 110 bpm in sixteenths, so that rounding happens per
    // hit and does not add up along the loop.
    const double stepFrames = 60.0 / loop.bpm * kRate / pattern.stepsPerBeat;
    uint32_t seed = 17;
    for (const auto& lane : pattern.lanes)
        for (size_t step = 0; lane.steps[step] != 0; ++step)
        {
            const char c = lane.steps[step];
            if (c == '.')
                continue;
            // Only the case of the letter counts: 'C' plays like 'X' and 's' like 'x', and the
            // sound comes from the lane's voice.
            const double velocity = (c >= 'A' && c <= 'Z') ? 1.0 : 0.45;
            const double at = ((double) step + (step % 2 == 1 ? pattern.swing : 0.0)) * stepFrames;
            // Each hit gets a new seed, so repeated hits do not share the same noise. Silent steps
            // use none; adding a hit therefore changes the noise of all hits after it, in this
            // lane and the following ones.
            Place (out, lane.voice (velocity, seed += 7919), at);
        }
    return Finish (out, 0.7);
}

// Plucks every note of the riff with a seed of its own. The index has to be below the six riffs,
// as neither lookup checks it.
std::vector<int16_t> SynthesiseRiff (size_t index)
{
    const auto riffs = MakeRiffs();
    const Riff& riff = riffs[index];
    const Loop& loop = Riffs()[index];
    std::vector<double> out ((size_t) LengthFrames (loop), 0.0);
    const double beatFrames = 60.0 / loop.bpm * kRate;
    uint32_t seed = 101;
    for (const auto& strum : riff.strums)
        for (size_t s = 0; s < strum.size(); ++s)
            Place (out, Pluck (strum[s], beatFrames, seed += 104729, riff.muted), strum[s].start * beatFrames + (double) s * 0.008 * kRate);
    return Finish (out, 0.5);
}

std::string ToWave (const std::vector<int16_t>& samples)
{
    std::string out;
    // Writes the lowest byte first whatever the machine's own byte order: 44100 as four bytes is
    // 44 AC 00 00 in hex.
    const auto put = [&out] (uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back ((char) ((value >> (8 * i)) & 0xff));
    };
    const uint32_t data = (uint32_t) samples.size() * 2;
    out += "RIFF";
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put (36 + data, 4);
    out += "WAVEfmt ";
    put (16, 4);
    // From here the fields must keep this order: format 1 for plain PCM, one channel, frames per
    // second, bytes per second, bytes per frame and bits per sample. A change of channels or
    // sample width touches several of them.
    put (1, 2);
    put (1, 2);
    put (kSampleRate, 4);
    put (kSampleRate * 2, 4);
    put (2, 2);
    put (16, 2);
    out += "data";
    put (data, 4);
    for (int16_t s : samples)
        put ((uint16_t) s, 2);
    return out;
}
} // namespace LoopSounds
