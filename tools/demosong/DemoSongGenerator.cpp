// Synthesises the bundle's demo song, a twelve-bar blues in A at 100 BPM (bass, comping chords, drums),
// and writes it as a 16-bit stereo WAV:
//   riffolo_demo_song <output.wav>
// The build encodes it with lame into the bundle as "Riffolo Blues.mp3".
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <random>

namespace
{
constexpr double kRate = 44100.0;
constexpr double kTempo = 100.0;
constexpr double kBeat = 60.0 / kTempo;
constexpr int kBars = 12;
constexpr double kPi = 3.14159265358979323846;

double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

// A plucked tone: a few harmonics under an exponential decay.
void addTone (juce::AudioBuffer<float>& out, double start, double length, double hz, float gain, float pan, double decay)
{
    const int first = (int) (start * kRate);
    const int count = (int) (length * kRate);
    for (int i = 0; i < count && first + i < out.getNumSamples(); ++i)
    {
        const double t = i / kRate;
        const double envelope = std::exp (-t * decay) * std::min (1.0, t * 400.0) * std::min (1.0, (length - t) * 60.0);
        const double v = std::sin (2 * kPi * hz * t) + 0.45 * std::sin (4 * kPi * hz * t) + 0.2 * std::sin (6 * kPi * hz * t);
        const float s = (float) (v * envelope) * gain;
        out.addSample (0, first + i, s * (1.0f - pan));
        out.addSample (1, first + i, s * (1.0f + pan));
    }
}

void addKick (juce::AudioBuffer<float>& out, double start)
{
    const int first = (int) (start * kRate);
    double phase = 0;
    for (int i = 0; i < (int) (0.25 * kRate) && first + i < out.getNumSamples(); ++i)
    {
        const double t = i / kRate;
        phase += 2 * kPi * (50.0 + 90.0 * std::exp (-t * 30.0)) / kRate;
        const float s = (float) (std::sin (phase) * std::exp (-t * 14.0)) * 0.55f;
        out.addSample (0, first + i, s);
        out.addSample (1, first + i, s);
    }
}

void addNoiseHit (juce::AudioBuffer<float>& out, double start, double decay, float gain, std::minstd_rand& random)
{
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const int first = (int) (start * kRate);
    float previous = 0;
    for (int i = 0; i < (int) (0.3 * kRate) && first + i < out.getNumSamples(); ++i)
    {
        const float n = noise (random);
        const float bright = n - previous; // a first-order high-pass for a crisper hit
        previous = n;
        const float s = bright * (float) std::exp (-(i / kRate) * decay) * gain;
        out.addSample (0, first + i, s);
        out.addSample (1, first + i, s);
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: riffolo_demo_song <output.wav>\n";
        return 2;
    }

    // The twelve-bar form in A: I I I I IV IV I I V IV I V.
    const int roots[kBars] { 45, 45, 45, 45, 50, 50, 45, 45, 52, 50, 45, 52 };
    const double length = kBars * 4 * kBeat + 2.0;
    juce::AudioBuffer<float> song (2, (int) (length * kRate));
    song.clear();
    std::minstd_rand random (7);

    for (int bar = 0; bar < kBars; ++bar)
    {
        const int root = roots[bar];
        const double barStart = bar * 4 * kBeat;
        // Walking bass in swung eighths: root, fifth, sixth, flat seventh.
        const int walk[8] { 0, 0, 7, 7, 9, 9, 10, 9 };
        for (int e = 0; e < 8; ++e)
        {
            const double swing = (e % 2 == 0 ? 0.0 : kBeat * 0.16);
            addTone (song, barStart + e * kBeat / 2 + swing, kBeat * 0.45, midiToHz (root - 12 + walk[e]), 0.28f, -0.2f, 5.0);
        }
        // Comping chord (dominant seventh) on beats two and four.
        for (int beat : { 1, 3 })
            for (int interval : { 12, 16, 19, 22 })
                addTone (song, barStart + beat * kBeat, kBeat * 0.8, midiToHz (root + interval), 0.07f, 0.3f, 4.0);
        // Drums: kick on one and three, snare on two and four, swung hats.
        for (int beat = 0; beat < 4; ++beat)
        {
            if (beat % 2 == 0)
                addKick (song, barStart + beat * kBeat);
            else
                addNoiseHit (song, barStart + beat * kBeat, 18.0, 0.22f, random);
            addNoiseHit (song, barStart + beat * kBeat, 60.0, 0.06f, random);
            addNoiseHit (song, barStart + beat * kBeat + kBeat * 0.66, 60.0, 0.04f, random);
        }
    }
    // The closing chord.
    for (int interval : { 0, 7, 12, 16, 22 })
        addTone (song, kBars * 4 * kBeat, 2.0, midiToHz (45 + interval), 0.08f, 0.0f, 1.5);

    const float peak = song.getMagnitude (0, song.getNumSamples());
    if (peak > 0.0f)
        song.applyGain (0.89f / peak);

    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    target.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (target), kRate, 2, 16, {}, 0));
    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (song, 0, song.getNumSamples()))
    {
        std::cerr << "riffolo_demo_song: cannot write " << target.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
