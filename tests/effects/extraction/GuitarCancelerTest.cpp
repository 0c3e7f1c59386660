/*
 * Checks the part extractor on signals whose right result is known beforehand: steady tones at the
 * centre, at hard left and above the band, white noise, silence and damaged samples. The tone
 * tests share one path: centreBeamUnit sets up a unit, run pushes a Stereo through it block by
 * block, and settled cuts off the start before the level of a single tone is read. The tests of
 * delay, history and block size compare samples instead, some of them for exact equality. The last
 * two call BeamWeight directly and talk to the unit through vendorSpecific, without any audio.
 */
#include "effects/extraction/CGuitarCanceler.h"

#include "base/CHVLMath.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace riffolo::test;
using riffolo::test::rig::Clear;
using riffolo::test::rig::Set;

namespace
{
constexpr int kLatency = CGuitarCanceler::kLatency;

struct Stereo
{
    std::vector<float> left, right;
};

// Feeds the whole input through the unit and returns as many samples as went in, so the output
// still carries the latency at its start. Both channels must be equally long and blockSize above
// zero, or the loop would not advance. The unit keeps its state afterwards, so a second call
// continues where the first stopped.
Stereo run (CGuitarCanceler& unit, const Stereo& input, int blockSize)
{
    Stereo output { std::vector<float> (input.left.size()), std::vector<float> (input.left.size()) };
    for (std::size_t done = 0; done < input.left.size();)
    {
        // The last block takes what is left: 88200 samples in blocks of 9216 make nine full blocks
        // and one of 5256.
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), input.left.size() - done));
        // processReplacing takes pointers to non-const samples, hence the casts. The output has
        // buffers of its own, so the input stays available for comparison.
        float* in[2] = { const_cast<float*> (input.left.data()) + done, const_cast<float*> (input.right.data()) + done };
        float* out[2] = { output.left.data() + done, output.right.data() + done };
        unit.processReplacing (in, out, n);
        done += static_cast<std::size_t> (n);
    }
    return output;
}

// Sends one command whose answer is text. The buffer starts zeroed, so a command that writes
// nothing reads as an empty string.
std::string text (CGuitarCanceler& unit, int command, int index, float value = -1.0f)
{
    char buffer[CDWFXVst::kTextSize] {};
    unit.vendorSpecific (command, index, buffer, value);
    return buffer;
}

// The settled part of an output, well after the first frames have passed.
std::vector<float> settled (const std::vector<float>& x)
{
    // Skips the latency and six more transform lengths. The input has to be longer than that,
    // otherwise the start would lie beyond the end.
    const std::size_t start = kLatency + 6 * CGuitarCanceler::kFftSize;
    return { x.begin() + static_cast<std::ptrdiff_t> (start), x.end() };
}

// Centre 440 Hz and hard-left 660 Hz inside the band, centre 5 kHz above it.
struct Mix
{
    // The left tone is missing from the right channel, so only the left output tells what happened
    // to it. All three tones share one level, which gainDb relies on.
    static constexpr double kCentreHz = 440.0, kLeftHz = 660.0, kHighHz = 5000.0, kLevel = 0.25;
    Stereo signal;

    Mix()
    {
        const std::size_t length = 4 * 44100;
        const auto centre = sine (kCentreHz, length, kLevel);
        const auto left = sine (kLeftHz, length, kLevel, kSampleRate, 0.3);
        const auto high = sine (kHighHz, length, kLevel, kSampleRate, 1.1);
        signal.left.resize (length);
        signal.right.resize (length);
        for (std::size_t i = 0; i < length; ++i)
        {
            // Three tones of 0.25 add up to at most 0.75, which stays below full scale.
            signal.left[i] = centre[i] + left[i] + high[i];
            signal.right[i] = centre[i] + high[i];
        }
    }
};

// A unit with its beam on the centre and a band that holds the 440 and 660 Hz tones but not the
// one at 5 kHz. Beam type, gain and algorithm keep their defaults unless the test sets them.
std::unique_ptr<CGuitarCanceler> centreBeamUnit (bool extract, int version)
{
    auto unit = std::make_unique<CGuitarCanceler> (nullptr);
    Set (*unit, CGuitarCanceler::kReductionExtraction, extract ? 1.0f : 0.0f);
    Set (*unit, CGuitarCanceler::kBeamDirection, 0.0f);
    Set (*unit, CGuitarCanceler::kBeamWidth, 0.4f);
    Set (*unit, CGuitarCanceler::kBandMin, 40.0f);  // 215 Hz
    Set (*unit, CGuitarCanceler::kBandMax, 200.0f); // 1077 Hz
    Set (*unit, CGuitarCanceler::kPsrVersion, static_cast<float> (version));
    return unit;
}

// Level of one tone against the level it had in Mix: 0 dB means unchanged. It holds only for tones
// that went in at kLevel; tests with other levels divide by their own.
double gainDb (const std::vector<float>& out, double hz) { return toDecibels (amplitudeAt (settled (out), hz) / Mix::kLevel); }

Stereo noise (std::size_t length)
{
    return { whiteNoise (length, 0.3f, 7), whiteNoise (length, 0.3f, 11) };
}
} // namespace

// PSR Version and Algorithm (0 a hard beam, 1 the beam's shape).
struct Variant
{
    int version, algorithm;
};

class GuitarCancelerVariants : public ::testing::TestWithParam<Variant>
{
protected:
    std::unique_ptr<CGuitarCanceler> makeUnit (bool extract)
    {
        auto unit = centreBeamUnit (extract, GetParam().version);
        Set (*unit, CGuitarCanceler::kAlgorithm, static_cast<float> (GetParam().algorithm));
        return unit;
    }
};

TEST_P (GuitarCancelerVariants, ReductionRemovesTheCentreOfTheBandOnly)
{
    Mix mix;
    // The temporary unit lives until the end of this statement, so it outlasts the run.
    const Stereo out = run (*makeUnit (false), mix.signal, 512);

    EXPECT_LT (gainDb (out.left, Mix::kCentreHz), -25.0);
    EXPECT_LT (gainDb (out.right, Mix::kCentreHz), -25.0);
    EXPECT_NEAR (gainDb (out.left, Mix::kLeftHz), 0.0, 1.0);
    // What lies outside the band passes untouched in a reduction, although this tone is just as
    // central as the one removed.
    EXPECT_NEAR (gainDb (out.left, Mix::kHighHz), 0.0, 0.5);
    EXPECT_NEAR (gainDb (out.right, Mix::kHighHz), 0.0, 0.5);
}

TEST_P (GuitarCancelerVariants, ExtractionKeepsOnlyTheCentreOfTheBand)
{
    Mix mix;
    const Stereo out = run (*makeUnit (true), mix.signal, 512);

    EXPECT_NEAR (gainDb (out.left, Mix::kCentreHz), 0.0, 1.0);
    EXPECT_NEAR (gainDb (out.right, Mix::kCentreHz), 0.0, 1.0);
    EXPECT_LT (gainDb (out.left, Mix::kLeftHz), -25.0);
    // In extraction the band works the other way round: a central tone outside it is removed as
    // well.
    EXPECT_LT (gainDb (out.left, Mix::kHighHz), -25.0);
    EXPECT_LT (gainDb (out.right, Mix::kHighHz), -25.0);
}

INSTANTIATE_TEST_SUITE_P (VersionAndAlgorithm, GuitarCancelerVariants,
                          ::testing::Values (Variant { 1, 1 }, Variant { 2, 1 }, Variant { 3, 1 }, Variant { 1, 0 }, Variant { 3, 0 }));

TEST (GuitarCanceler, BeamGainSetsTheDepthOfTheReduction)
{
    Mix mix;
    struct Case { float gain; double db, tolerance; };
    // The centre keeps 1 - gain of its amplitude: 0.5 leaves half, or -6.02 dB, and 0.75 leaves a
    // quarter, or -12.04 dB.
    const Case cases[] = { { 0.0f, 0.0, 0.05 }, { 0.5f, -6.02, 0.1 }, { 0.75f, -12.04, 0.2 } };
    for (const Case& c : cases)
    {
        auto unit = centreBeamUnit (false, 3);
        Set (*unit, CGuitarCanceler::kBeamGain, c.gain);
        const Stereo out = run (*unit, mix.signal, 4096);
        EXPECT_NEAR (gainDb (out.right, Mix::kCentreHz), c.db, c.tolerance) << "gain " << c.gain;
        EXPECT_NEAR (gainDb (out.left, Mix::kLeftHz), 0.0, 0.1) << "gain " << c.gain;
    }

    // Above 1 the reduction reaches further out: a tone at 0.2, where the beam of width 0.4
    // weighs half (half its power counts as the beam's), loses half its power at gain 1 and
    // 1 - 2 (1 - sqrt 0.5) of its amplitude at gain 2.
    const std::size_t length = 4 * 44100;
    // The right channel is 4 dB louder than the left, which puts the tone at 0.2.
    const double right = Mix::kLevel * HVLDbToGain (4.0);
    const Stereo aside { sine (500.0, length, Mix::kLevel), sine (500.0, length, right) };
    for (const float gain : { 1.0f, 2.0f })
    {
        auto unit = centreBeamUnit (false, 3);
        Set (*unit, CGuitarCanceler::kBeamGain, gain);
        const Stereo out = run (*unit, aside, 4096);
        const double db = toDecibels (amplitudeAt (settled (out.right), 500.0) / right);
        // Gain 1 leaves sqrt 0.5 = 0.707 of the amplitude, or -3.01 dB; gain 2 takes away twice
        // the missing 0.293 and leaves 0.414, or -7.66 dB.
        EXPECT_NEAR (db, gain < 1.5f ? -3.01 : -7.66, 0.3) << "gain " << gain;
    }
}

TEST (GuitarCanceler, ABeamAtTheLeftTakesTheLeftToneInstead)
{
    Mix mix;
    auto unit = centreBeamUnit (true, 3);
    // This type gives full weight to positions far to the left of its direction, so a tone with
    // nothing in the right channel falls inside it. The centre is a whole 1.0 away from the
    // direction, well past the width of 0.4.
    Set (*unit, CGuitarCanceler::kBeamType, CGuitarCanceler::kBeamLeftOf);
    Set (*unit, CGuitarCanceler::kBeamDirection, -1.0f);
    const Stereo out = run (*unit, mix.signal, 1000);

    EXPECT_NEAR (gainDb (out.left, Mix::kLeftHz), 0.0, 1.0);
    EXPECT_LT (gainDb (out.left, Mix::kCentreHz), -25.0);
}

TEST (GuitarCanceler, OppositePhaseIsNoPlaceInTheImage)
{
    // Equal magnitudes in both channels look central; from version 2 on the phase tells.
    const std::size_t length = 3 * 44100;
    // A shift of half a period makes the right channel the left one inverted, at the same level.
    Stereo wide { sine (440.0, length, 0.25), sine (440.0, length, 0.25, kSampleRate, kHVLPi<double>) };
    for (const int version : { 1, 3 })
    {
        auto unit = centreBeamUnit (false, version);
        const Stereo out = run (*unit, wide, 512);
        const double db = toDecibels (amplitudeAt (settled (out.left), 440.0) / 0.25);
        if (version == 1)
            EXPECT_LT (db, -25.0) << "magnitudes alone take it for the centre";
        else
            EXPECT_NEAR (db, 0.0, 1.0) << "version " << version;
    }
}

TEST (GuitarCanceler, OutputIsExactlyTheDeclaredLatencyLate)
{
    CGuitarCanceler unit (nullptr);
    EXPECT_EQ (unit.getInitialDelay(), kLatency);

    // Switched off, the unit is a plain delay; switched on, the centre beam of a reduction
    // leaves a hard-left signal alone. Both line up at the same lag.
    const std::size_t length = 3 * kLatency;
    Stereo input { whiteNoise (length, 0.3f, 3), std::vector<float> (length, 0.0f) };
    for (const float on : { 0.0f, 1.0f })
    {
        Set (unit, CGuitarCanceler::kOnOff, on);
        // Both passes use the same unit, so the history of the first has to go before the second
        // starts.
        unit.suspend();
        unit.resume();
        const Stereo out = run (unit, input, 333);
        EXPECT_EQ (bestLag (input.left, out.left, kLatency + 200), static_cast<std::size_t> (kLatency));

        double worst = 0.0;
        // Before kLatency no input sample has a counterpart in the output. From there on each
        // output sample is held against the input exactly kLatency earlier, which is stricter than
        // the lag found above.
        for (std::size_t i = kLatency; i < length; ++i)
            worst = std::max (worst, static_cast<double> (std::abs (out.left[i] - input.left[i - kLatency])));
        EXPECT_LT (worst, 1.0e-5) << "on " << on;
    }
}

TEST (GuitarCanceler, BlockSizeDoesNotChangeTheOutput)
{
    const Stereo input = noise (2 * 44100);
    std::vector<Stereo> outputs;
    // One sample at a time, sizes that divide the input evenly or not, and a large block. Exact
    // equality requires that the processing depends on how many samples have arrived, not on where
    // the blocks end.
    for (const int blockSize : { 1, 64, 441, 4096, 9216 })
    {
        auto unit = centreBeamUnit (true, 3);
        outputs.push_back (run (*unit, input, blockSize));
    }
    for (std::size_t i = 1; i < outputs.size(); ++i)
    {
        EXPECT_EQ (outputs[i].left, outputs[0].left) << "block size run " << i;
        EXPECT_EQ (outputs[i].right, outputs[0].right) << "block size run " << i;
    }
}

TEST (GuitarCanceler, SuspendAndResumeClearTheHistory)
{
    const Stereo first = noise (3 * kLatency);
    const Stereo second { sine (300.0, 3 * kLatency, 0.5), sine (300.0, 3 * kLatency, 0.2) };

    // The used unit has noise in its history, the fresh one has none. Any rest of the noise would
    // show as a difference, since the outputs must match exactly.
    auto used = centreBeamUnit (false, 3);
    run (*used, first, 512);
    used->suspend();
    used->resume();
    const Stereo afterClear = run (*used, second, 512);

    auto fresh = centreBeamUnit (false, 3);
    const Stereo reference = run (*fresh, second, 512);
    EXPECT_EQ (afterClear.left, reference.left);
    EXPECT_EQ (afterClear.right, reference.right);

    // The command channel's clear does the same.
    run (*used, first, 512);
    Clear (*used);
    // Silence for twice the latency gives whatever remained in the delay time to come out, so the
    // peak has to be exactly zero.
    const Stereo silence { std::vector<float> (kLatency * 2, 0.0f), std::vector<float> (kLatency * 2, 0.0f) };
    const Stereo out = run (*used, silence, 512);
    EXPECT_EQ (peak (out.left.data(), out.left.size()), 0.0);
}

TEST (GuitarCanceler, NonFiniteInputIsDroppedNotSpread)
{
    Stereo input = noise (3 * kLatency);
    // A single NaN or infinity that entered a transform would spread over its whole frame. The two
    // bad samples sit in different channels, so each channel is tested with one.
    input.left[1000] = std::nanf ("");
    input.right[2000] = INFINITY;
    auto unit = centreBeamUnit (false, 3);
    const Stereo out = run (*unit, input, 512);
    EXPECT_TRUE (allFinite (out.left));
    EXPECT_TRUE (allFinite (out.right));
}

TEST (GuitarCanceler, BeamShapes)
{
    struct Case { int type; float position; float expected; };
    // Direction 0.5, width 0.4.
    const Case cases[] = {
        { CGuitarCanceler::kBeamCosine, 0.5f, 1.0f },   { CGuitarCanceler::kBeamCosine, 0.7f, 0.5f },
        { CGuitarCanceler::kBeamCosine, 0.9f, 0.0f },   { CGuitarCanceler::kBeamFlat, 0.69f, 1.0f },
        { CGuitarCanceler::kBeamFlat, 0.9f, 0.0f },     { CGuitarCanceler::kBeamLeftOf, -2.0f, 1.0f },
        { CGuitarCanceler::kBeamLeftOf, 0.9f, 0.0f },   { CGuitarCanceler::kBeamRightOf, 2.0f, 1.0f },
        { CGuitarCanceler::kBeamRightOf, 0.1f, 0.0f },  { CGuitarCanceler::kBeamTriangle, 0.7f, 0.5f },
        { CGuitarCanceler::kBeamOutside, 0.5f, 0.0f },  { CGuitarCanceler::kBeamOutside, -2.0f, 1.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (CGuitarCanceler::BeamWeight (c.type, c.position, 0.5f, 0.4f), c.expected, 1.0e-5)
            << "type " << c.type << " at " << c.position;
}

TEST (GuitarCanceler, ParametersAsTheHostSeesThem)
{
    CGuitarCanceler unit (nullptr);
    // Starts at -1 so that a command left unanswered cannot pass for a count.
    int count = -1;
    unit.vendorSpecific (kDWFXGetNumParameters, 0, &count, -1.0f);
    EXPECT_EQ (count, 9);
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &count, -1.0f);
    EXPECT_EQ (count, 9);

    // PSR Version is described beyond the count.
    char name[32] {};
    unit.vendorSpecific (kDWFXGetParameterDescription, 9, name, static_cast<float> (kParamDescFieldName));
    EXPECT_STREQ (name, "PSR Version");
    float value = 0.0f;
    unit.vendorSpecific (kDWFXGetParameterDescription, 7, &value, static_cast<float> (kParamDescFieldDefault));
    // The default upper band edge in bins; at 5.383 Hz per bin that is about 8.6 kHz.
    EXPECT_EQ (value, 1600.0f);
    unit.vendorSpecific (kDWFXGetParameterFromGui, 9, &value, -1.0f);
    EXPECT_EQ (value, 3.0f);

    struct Case { int index; float value; const char* text; };
    // Directions read as a side letter and three digits of percent, so -0.3 becomes L030. Band
    // edges are given in bins and shown in Hz: 80 bins of 5.383 Hz make 430.66 Hz.
    const Case cases[] = {
        { CGuitarCanceler::kBeamDirection, -0.3f, "L030" }, { CGuitarCanceler::kBeamDirection, 1.5f, "R150" },
        { CGuitarCanceler::kBeamDirection, 0.0f, "C000" },  { CGuitarCanceler::kBeamWidth, 0.4f, "40%" },
        { CGuitarCanceler::kBeamGain, 2.0f, "200%" },       { CGuitarCanceler::kBandMin, 80.0f, "430.66 Hz" },
        { CGuitarCanceler::kBeamType, 3.0f, "Right Of" },   { CGuitarCanceler::kReductionExtraction, 1.0f, "Extraction" },
    };
    for (const Case& c : cases)
    {
        Set (unit, c.index, c.value);
        // The first command is asked about the value just set, the second gets the value passed
        // along; both have to give the same text.
        EXPECT_EQ (text (unit, kDWFXGetParameterString, c.index), c.text);
        EXPECT_EQ (text (unit, kDWFXGetParameterValueString, c.index, c.value), c.text);
    }

    // Values from a damaged program: out of range is limited, NaN reads as the default.
    Set (unit, CGuitarCanceler::kBeamDirection, 7.0f);
    unit.vendorSpecific (kDWFXGetParameterFromGui, CGuitarCanceler::kBeamDirection, &value, -1.0f);
    EXPECT_EQ (value, 2.0f);
    Set (unit, CGuitarCanceler::kBeamWidth, std::nanf (""));
    unit.vendorSpecific (kDWFXGetParameterFromGui, CGuitarCanceler::kBeamWidth, &value, -1.0f);
    EXPECT_FLOAT_EQ (value, 0.4f);

    EXPECT_EQ (unit.getVendorVersion(), CDWFXVst::kVendorVersion);
}
