/*
 * Computes short percussive strokes from sine sums and filtered noise and turns them into 16-bit
 * samples or raw bytes. A voice number carries two facts: half of it selects the instrument, and
 * an even number means the accented stroke. The generators build an unscaled signal whose level
 * does not matter, since one last step fades its end and scales it to the peak chosen for the
 * stroke.
 */
#include "tools/metronome/MetronomeVoices.h"

#include <algorithm>
#include <cmath>

namespace MetronomeVoices
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// Accented names sit at even places and their normal strokes right after them, the order
// Synthesise derives from the number.
const char* const kNames[kNumVoices] { "Click_acc", "Click_normal", "SideStick_acc", "SideStick_normal",
                                       "Cowbell_acc", "Cowbell_normal", "HiHat_acc", "HiHat_normal" };

// A repeatable noise source, so the files are the same on every run.
struct Noise
{
    uint32_t state = 0x12345678u;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        // Maps the upper 24 bits to the range from -1 up to just below 1.
        return (double) (state >> 8) / (double) (1u << 23) - 1.0;
    }
};

// Normalises to the peak and fades the last 10 ms out, so a voice never ends in a step.
std::vector<int16_t> finish (std::vector<double> signal, double peak)
{
    // A signal shorter than 441 samples is faded over its whole length instead of being indexed
    // before its start.
    const size_t fade = std::min (signal.size(), (size_t) (0.01 * kSampleRate));
    // Counts back from the end: i = 0 is the last sample, which gets a factor of 0, and the factor
    // rises towards 1 further in. This runs before the peak is measured, so the gain fits the
    // faded signal.
    for (size_t i = 0; i < fade; ++i)
        signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos (kPi * (double) i / (double) fade);

    double max = 0.0;
    for (double s : signal)
        max = std::max (max, std::abs (s));

    std::vector<int16_t> out (signal.size());
    // A silent signal gets a gain of 0 rather than a division by zero.
    const double gain = max > 0.0 ? peak * 32767.0 / max : 0.0;
    for (size_t i = 0; i < signal.size(); ++i)
        out[i] = (int16_t) std::lround (std::clamp (signal[i] * gain, -32767.0, 32767.0));
    return out;
}

// Sums sines given as pairs of frequency in Hz and amplitude, all under one envelope; decay and
// attack are in seconds.
std::vector<double> tones (double seconds, std::initializer_list<std::pair<double, double>> partials, double decay,
                           double attack = 0.001)
{
    std::vector<double> s ((size_t) (seconds * kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = (double) i / kSampleRate;
        // The linear rise starts at 0, so the stroke does not begin with a jump, and the
        // exponential fall runs from the first sample on.
        const double env = std::min (1.0, t / attack) * std::exp (-t / decay);
        double v = 0.0;
        for (const auto& [f, a] : partials)
            v += a * std::sin (2.0 * kPi * f * t);
        s[i] = v * env;
    }
    return s;
}

// White noise through a one-pole high-pass (cutoff in Hz), shaped by an exponential decay.
std::vector<double> noise (double seconds, double cutoff, double decay)
{
    // A new source starts from the same state, so each call draws the same sequence, whichever
    // voices were made before.
    Noise n;
    std::vector<double> s ((size_t) (seconds * kSampleRate));
    const double a = std::exp (-2.0 * kPi * cutoff / kSampleRate);
    double x1 = 0.0, y1 = 0.0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = (double) i / kSampleRate;
        const double x = n.next();
        // Passes changes of the input and lets a steady level die away. At a cutoff of 7000 Hz a
        // is about 0.37, at 1500 Hz about 0.81, which keeps more of the lows.
        const double y = a * (y1 + x - x1);
        x1 = x;
        y1 = y;
        s[i] = y * std::min (1.0, t / 0.0005) * std::exp (-t / decay);
    }
    return s;
}

// Square-ish tone from odd partials: the cowbell's metallic colour.
std::vector<double> cowbell (double decay)
{
    std::vector<double> s ((size_t) (0.45 * kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = (double) i / kSampleRate;
        double v = 0.0;
        for (double f : { 540.0, 800.0 })
            for (int k = 1; k <= 7; k += 2)
                v += std::sin (2.0 * kPi * f * k * t) / k;
        s[i] = v * std::min (1.0, t / 0.0005) * std::exp (-t / decay);
    }
    return s;
}
} // namespace

const char* Name (int voice)
{
    return voice >= 0 && voice < kNumVoices ? kNames[voice] : "";
}

std::vector<int16_t> Synthesise (int voice)
{
    // Voice 5 is a normal stroke of instrument 5 / 2 = 2, the cowbell; voices 6 and 7 reach the
    // default case.
    const bool accent = voice % 2 == 0;
    const double peak = accent ? 0.9 : 0.6;

    switch (voice / 2)
    {
        case 0:
            return finish (tones (0.03, { { accent ? 2000.0 : 1500.0, 1.0 }, { accent ? 4000.0 : 3000.0, 0.3 } }, 0.006), peak);
        case 1:
        {
            auto body = tones (0.06, { { accent ? 900.0 : 800.0, 1.0 }, { 1650.0, 0.4 } }, 0.012);
            const auto crack = noise (0.06, 1500.0, 0.004);
            // The index runs over body alone, so both signals need the same length, here 0.06 s or
            // 2646 samples.
            for (size_t i = 0; i < body.size(); ++i)
                body[i] += 1.5 * crack[i];
            return finish (body, peak);
        }
        case 2:
            return finish (cowbell (accent ? 0.09 : 0.06), peak);
        default:
            return finish (noise (accent ? 0.12 : 0.08, 7000.0, accent ? 0.03 : 0.018), peak);
    }
}

std::string ToBytes (const std::vector<int16_t>& samples)
{
    std::string bytes;
    bytes.reserve (samples.size() * 2);
    for (int16_t s : samples)
    {
        // Made unsigned first, so the shift yields the plain upper byte for negative samples too.
        const auto u = (uint16_t) s;
        bytes.push_back ((char) (u & 0xff));
        bytes.push_back ((char) (u >> 8));
    }
    return bytes;
}
} // namespace MetronomeVoices
