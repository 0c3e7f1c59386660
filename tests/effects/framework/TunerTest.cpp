/*
 * Drives the tuner through the calls a host makes: audio goes in through processReplacing, and
 * results come back through vendorSpecific. Feed is the path the pitch tests share: it sends a
 * signal in small blocks, waits until the analysis thread has caught up, then reads DSP value 1 as
 * the note and value 2 as the deviation. The signals are synthesized at known frequencies, so the
 * expected readings follow from equal temperament. A tuner keeps its state from one Feed to the
 * next, and the silence and clear tests depend on that.
 */
#include "base/CHVLMath.h"
#include "effects/framework/CDWFXQuinceVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
// One result of the tuner. The pair (-1, -0.5) stands for no note.
struct Reading
{
    // Pitch class counted in semitones from C, 0 to 11, without the octave: both E1 and E2 read 4.
    float note;
    // Distance from the nearest note in semitones, positive when sharp; 0.01 is one cent.
    float deviation;
};

// Takes x by value because the blocks are processed in place, so the caller's signal stays as it
// was.
Reading Feed (CDWFXQuinceVst& tuner, std::vector<float> x)
{
    for (std::size_t start = 0; start < x.size(); start += 128)
    {
        float* channel = x.data() + start;
        float* io[1] = { channel };
        // The last block may be shorter: 22050 samples make 172 blocks of 128 and one of 34.
        tuner.processReplacing (io, io, static_cast<int> (std::min<std::size_t> (128, x.size() - start)));
    }
    // The analysis runs on the tuner's worker thread: wait until it has caught up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (! tuner.IsAnalysisCurrent() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Tells a timeout apart from a wrong reading; the loop above also ends when the deadline
    // passes.
    EXPECT_TRUE (tuner.IsAnalysisCurrent());
    // No valid reading is -99, so a query that writes nothing fails the comparisons that follow.
    Reading r { -99.0f, -99.0f };
    tuner.vendorSpecific (kDWFXGetDspValue, 1, &r.note, -1.0f);
    tuner.vendorSpecific (kDWFXGetDspValue, 2, &r.deviation, -1.0f);
    return r;
}

// A plucked note: band-limited sawtooth whose level decays by 60 dB in two seconds.
std::vector<float> DecayingSawtooth (double frequency, std::size_t length)
{
    std::vector<float> x (length, 0.0f);
    // Decay per sample: after two seconds the exponent is -ln 1000, a gain of 1/1000 or -60 dB.
    const double decay = std::log (1000.0) / (2.0 * kSampleRate);
    // Harmonics stop below 18 kHz. E6 at about 1318.5 Hz gets 13 of them, the highest near 17.1
    // kHz.
    for (int k = 1; k * frequency < 18000.0; ++k)
        for (std::size_t n = 0; n < length; ++n)
            x[n] += static_cast<float> (0.4 / k * std::sin (kHVLTwoPi<double> * k * frequency * n / kSampleRate));
    for (std::size_t n = 0; n < length; ++n)
        x[n] *= static_cast<float> (std::exp (-decay * n));
    return x;
}

double Frequency (double midiNote, double a4 = 440.0)
{
    // Note 69 is A4 and 12 notes double the frequency, so note 45 gives 440 / 4 = 110 Hz.
    return a4 * std::pow (2.0, (midiNote - 69.0) / 12.0);
}

const char* const kNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
} // namespace

TEST (Tuner, ReadsNotesFromLowE1ToE6WithinOneCent)
{
    // E1, A1, E2, A2, D3, G3, B3, E4, A4, E5, B5, E6, each in tune and off by a fraction.
    const int notes[] = { 28, 33, 40, 45, 50, 55, 59, 64, 69, 76, 83, 88 };
    // Offsets stay inside half a semitone, so the nearest note is still the intended one. At 0.49
    // a small error would tip the reading to the next note.
    const double offsets[] = { 0.0, 0.23, -0.41, 0.49 };
    double worst = 0.0;
    for (int note : notes)
        for (double offset : offsets)
            for (bool sawtooth : { false, true })
            {
                const double f = Frequency (note + offset);
                // A new tuner for each signal, so no earlier note can influence the reading.
                CDWFXQuinceVst tuner (&NoHost);
                const auto x = sawtooth ? DecayingSawtooth (f, 22050) : sine (f, 22050, 0.3);
                const Reading r = Feed (tuner, x);
                const std::string what = std::string (sawtooth ? "sawtooth " : "sine ") + kNames[note % 12]
                                         + std::to_string (note / 12 - 1) + " offset " + std::to_string (offset);
                EXPECT_EQ (r.note, static_cast<float> (note % 12)) << what;
                EXPECT_NEAR (r.deviation, offset, 0.01) << what;
                worst = std::max (worst, std::fabs (r.deviation - offset));
            }
    std::printf ("largest deviation error %.4f semitone\n", worst);
}

TEST (Tuner, KeepsTheOctaveWhenTheFundamentalIsWeak)
{
    // A bridge pickup: the second and third harmonics dominate the fundamental.
    for (int note : { 28, 40, 45, 52 })
    {
        const double f = Frequency (note);
        std::vector<float> x (22050);
        for (std::size_t n = 0; n < x.size(); ++n)
        {
            const double t = static_cast<double> (n) / kSampleRate;
            // The fundamental has a fifth of the second harmonic's amplitude, about 14 dB less.
            x[n] = static_cast<float> (0.06 * std::sin (kHVLTwoPi<double> * f * t) + 0.3 * std::sin (kHVLTwoPi<double> * 2 * f * t + 1.0)
                                       + 0.18 * std::sin (kHVLTwoPi<double> * 3 * f * t + 2.0));
        }
        CDWFXQuinceVst tuner (&NoHost);
        const Reading r = Feed (tuner, x);
        float hz = 0.0f;
        // The pitch class cannot reveal an octave error, since notes 28 and 40 both read 4. DSP
        // value 0 gives the frequency in Hz, which can.
        tuner.vendorSpecific (kDWFXGetDspValue, 0, &hz, -1.0f);
        EXPECT_EQ (r.note, static_cast<float> (note % 12)) << note;
        EXPECT_NEAR (hz, f, f * 0.001) << "the fundamental, not the octave above, for note " << note;
    }
}

TEST (Tuner, CalibrationMovesTheReference)
{
    CDWFXQuinceVst tuner (&NoHost);
    float calibration = 432.0f;
    tuner.vendorSpecific (kDWFXSetParameterFromGui, 0, &calibration, -1.0f);

    const Reading a432 = Feed (tuner, sine (432.0, 22050, 0.3));
    EXPECT_EQ (a432.note, 9.0f);
    EXPECT_NEAR (a432.deviation, 0.0, 0.01);

    // Feeds the same tuner again, so the new tone also has to replace the previous reading.
    const Reading a440 = Feed (tuner, sine (440.0, 22050, 0.3));
    EXPECT_EQ (a440.note, 9.0f);
    // Against a 432 Hz reference, 440 Hz is still an A but about 0.318 semitone sharp.
    EXPECT_NEAR (a440.deviation, 12.0 * std::log2 (440.0 / 432.0), 0.01);
}

TEST (Tuner, SilenceAndNoiseReadNone)
{
    CDWFXQuinceVst tuner (&NoHost);
    const Reading silent = Feed (tuner, std::vector<float> (22050, 0.0f));
    EXPECT_EQ (silent.note, -1.0f);
    EXPECT_EQ (silent.deviation, -0.5f);

    // Loud but without a period, so level alone must not produce a note.
    const Reading noise = Feed (tuner, whiteNoise (22050, 0.5f, 9));
    EXPECT_EQ (noise.note, -1.0f);
    EXPECT_EQ (noise.deviation, -0.5f);

    // A note, then the string is muted: the reading returns to none.
    EXPECT_EQ (Feed (tuner, sine (110.0, 22050, 0.3)).note, 9.0f);
    EXPECT_EQ (Feed (tuner, std::vector<float> (22050, 0.0f)).note, -1.0f);
}

TEST (Tuner, AClearForgetsEverythingBeforeIt)
{
    // A2, then E4 for three analysis periods, less than one frame: without the clear the frame
    // still holds A2, whose period E4 shares, and reads A.
    for (bool clear : { false, true })
    {
        CDWFXQuinceVst tuner (&NoHost);
        EXPECT_EQ (Feed (tuner, sine (Frequency (45), 22050, 0.3)).note, 9.0f);
        if (clear)
        {
            Clear (tuner);
            // Starts at 0, which would read as C, so the check fails if the query writes nothing.
            float note = 0.0f;
            tuner.vendorSpecific (kDWFXGetDspValue, 1, &note, -1.0f);
            EXPECT_EQ (note, -1.0f) << "a cleared tuner reads none at once";
        }
        // E4 is 329.6 Hz, close to three times A2's 110 Hz, so three of its periods fit one A2
        // period.
        const Reading after = Feed (tuner, sine (Frequency (64), 3 * 1024, 0.3));
        EXPECT_EQ (after.note, clear ? 4.0f : 9.0f) << (clear ? "cleared" : "not cleared");
    }
}

TEST (Tuner, PassesTheSignalThroughUnchanged)
{
    CDWFXQuinceVst tuner (&NoHost);
    const auto x = whiteNoise (1000, 0.5f, 2);
    std::vector<float> out (x.size());
    std::vector<float> in = x;
    float* inputs[1] = { in.data() };
    float* outputs[1] = { out.data() };
    tuner.processReplacing (inputs, outputs, static_cast<int> (x.size()));
    // Exact comparison: not even a rounding difference is accepted.
    EXPECT_EQ (out, x);
}

TEST (Tuner, DescribesItsCalibrationParameter)
{
    CDWFXQuinceVst tuner (&NoHost);
    char name[32] = {}, unit[8] = {}, text[32] = {};
    float min = 0, max = 0, def = 0, value = 0;
    tuner.vendorSpecific (kDWFXGetParameterDescription, 0, name, kParamDescFieldName);
    tuner.vendorSpecific (kDWFXGetParameterDescription, 0, unit, kParamDescFieldUnit);
    tuner.vendorSpecific (kDWFXGetParameterDescription, 0, &min, kParamDescFieldMin);
    tuner.vendorSpecific (kDWFXGetParameterDescription, 0, &max, kParamDescFieldMax);
    tuner.vendorSpecific (kDWFXGetParameterDescription, 0, &def, kParamDescFieldDefault);
    tuner.vendorSpecific (kDWFXGetParameterFromGui, 0, &value, -1.0f);
    tuner.vendorSpecific (kDWFXGetParameterString, 0, text, -1.0f);
    EXPECT_STREQ (name, "Calibration");
    EXPECT_STREQ (unit, "Hz");
    EXPECT_EQ (min, 410.0f);
    EXPECT_EQ (max, 480.0f);
    EXPECT_EQ (def, 440.0f);
    EXPECT_EQ (value, 440.0f);
    EXPECT_STREQ (text, "440Hz");
    EXPECT_EQ (tuner.getVendorVersion(), 0x1000000);

    // Values outside the range are held at its ends.
    for (float v : { 300.0f, 900.0f, std::nanf ("") })
    {
        tuner.vendorSpecific (kDWFXSetParameterFromGui, 0, &v, -1.0f);
        tuner.vendorSpecific (kDWFXGetParameterFromGui, 0, &value, -1.0f);
        // Written as two bounds that must both hold, so a stored NaN fails too, because
        // comparisons with NaN are false.
        EXPECT_TRUE (value >= 410.0f && value <= 480.0f) << v;
    }
}
