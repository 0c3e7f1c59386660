/*
 * Measures the three and five channel mixers from the outside, by feeding tones or constant levels
 * and comparing the outputs with the expected gains. A templated rig holds the buffers and cuts
 * them into blocks. Volume and pan glide to new values, so a test sets its parameters, settles the
 * rig on silence, then feeds and runs; the smoothing tests change a value after settling to catch
 * the glide itself. Parameters lie in records of four, one record per channel, then the master,
 * then the second bus. The last tests cover the value helpers and the sign inverter.
 */
#include "engine/CInvertControl.h"
#include "engine/CMixer3chVst.h"
#include "engine/CMixer5chVst.h"
#include "engine/CParameterEx.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace riffolo::test;

namespace
{
// Drives a mixer with per-channel stereo input buffers and a master and second-bus output.
template <typename Mixer, int N>
struct MixerRig
{
    // Record numbers after the channels. With N = 5 the master is record 5 and its parameters
    // start at index 20; the second bus is record 6 and starts at 24.
    static constexpr int kMaster = N;
    static constexpr int kBus = N + 1;

    Mixer mixer { nullptr };
    std::array<std::vector<float>, 2 * N> inputs;
    std::array<std::vector<float>, 4> outputs;
    // Set by feed and never cleared. A channel that was not fed gets null input pointers in a
    // normal run.
    std::array<bool, N> connected {};

    // Lets the smoothed gains reach their targets (they start at their own start values).
    void settle()
    {
        // 44100 samples are one second at 44100 Hz and 0.92 s at 48000 Hz, many times the 0.05 s
        // and 0.04 s glides measured below.
        std::vector<float> silence (44100, 0.0f);
        for (auto& in : inputs)
            in = silence;
        // Runs all channels without marking them connected, so their gains settle but only
        // channels fed later take part in the measurement.
        run (true, true);
    }

    void feed (int channel, const std::vector<float>& left, const std::vector<float>& right)
    {
        inputs[(size_t) (2 * channel)] = left;
        inputs[(size_t) (2 * channel + 1)] = right;
        connected[(size_t) channel] = true;
    }

    // Runs the whole input in blocks of 256; every connected channel must have the same length.
    void run (bool withBus, bool allConnected = false)
    {
        // Stays 0 when nothing is connected, and the block loop then does not run.
        size_t length = 0;
        for (int c = 0; c < N; ++c)
            if (allConnected || connected[(size_t) c])
                length = inputs[(size_t) (2 * c)].size();

        // Sizes and zeroes the outputs before each run, so an output the mixer does not write
        // reads as silence and nothing is left from an earlier run.
        for (auto& o : outputs)
            o.assign (length, 0.0f);

        for (size_t start = 0; start < length; start += 256)
        {
            // The last block may be short: 44100 samples make 172 full blocks and one of 68.
            const int n = (int) std::min<size_t> (256, length - start);
            std::array<float*, 2 * N> in {};
            for (int c = 0; c < N; ++c)
                if (allConnected || connected[(size_t) c])
                {
                    in[(size_t) (2 * c)] = inputs[(size_t) (2 * c)].data() + start;
                    in[(size_t) (2 * c + 1)] = inputs[(size_t) (2 * c + 1)].data() + start;
                }
            std::array<float*, 4> out { outputs[0].data() + start, outputs[1].data() + start,
                                        withBus ? outputs[2].data() + start : nullptr,
                                        withBus ? outputs[3].data() + start : nullptr };
            mixer.processReplacing (in.data(), out.data(), n);
        }
    }

    // Four parameters per record: pan, kind 1, of record 5 is parameter 21.
    void set (int record, int kind, float value) { mixer.setParameter (4 * record + kind, value); }

    std::string display (int record, int kind)
    {
        char text[32] {};
        mixer.getParameterDisplay (4 * record + kind, text);
        return text;
    }
};

using Rig5 = MixerRig<CMixer5chVst, 5>;
using Rig3 = MixerRig<CMixer3chVst, 3>;

// Step 101 of the 127 fader steps, the position that gives 0 dB.
constexpr float kUnity = 101.0f / 127.0f;

// Gain as the ratio of the 1000 Hz amplitudes, so the input must contain that tone. Tones in phase
// add up: an output that sums two channels can show more than 1.
double gainAt (const std::vector<float>& out, const std::vector<float>& in)
{
    return amplitudeAt (out, 1000.0) / amplitudeAt (in, 1000.0);
}
} // namespace

TEST (Mixer, CountsNamesAndIdentity)
{
    CMixer3chVst three { nullptr };
    CMixer5chVst five { nullptr };

    int count = 0;
    EXPECT_EQ (three.vendorSpecific (5, 0, &count, 0.0f), 0);
    // Three channels plus master and second bus are 5 records of 4 parameters; the five channel
    // mixer has 7 records and so 28.
    EXPECT_EQ (count, 20);
    five.vendorSpecific (5, 0, &count, 0.0f);
    EXPECT_EQ (count, 28);

    EXPECT_EQ (three.GetNumInputChannels(), 3);
    EXPECT_EQ (five.GetNumInputChannels(), 5);
    EXPECT_EQ (three.GetUniqueId(), AEffectFourCC ("MIX3"));
    EXPECT_EQ (five.GetUniqueId(), AEffectFourCC ("MIX5"));
    EXPECT_EQ (three.getVendorVersion(), 0x50000);
    EXPECT_EQ (three.getNumOutputs(), 4);

    char text[32] {};
    // Indices outside the range are clamped to the nearest end: 500 gives the name of parameter 19
    // and -3 that of parameter 0.
    const std::pair<int, const char*> names[] {
        { 0, "CH1 VOLUME" }, { 9, "CH3 PAN" }, { 12, "MASTER VOLUME" }, { 13, "MASTER PAN" },
        { 19, "OUT3/4 REC" }, { 500, "OUT3/4 REC" }, { -3, "CH1 VOLUME" } };
    for (const auto& [index, name] : names)
    {
        three.getParameterName (index, text);
        EXPECT_STREQ (text, name) << index;
    }
    // This overload takes record and kind: record 3 with kind 0 is parameter 12, the master
    // volume.
    three.GetParameterName (3, 0, text);
    EXPECT_STREQ (text, "MASTER VOLUME");
    three.GetParameterName (4, 3, text);
    EXPECT_STREQ (text, "OUT3/4 REC");
    five.getParameterName (4 * 5 + 2, text);
    EXPECT_STREQ (text, "MASTER MUTE");

    three.getProgramName (text);
    EXPECT_STREQ (text, "unused");
}

TEST (Mixer, VolumeParameterFollowsTheFaderTable)
{
    struct Case { float param; float gain; const char* display; };
    // The gain belongs to the rounded decibel value on the display: -7.8 dB is 0.40738, far enough
    // from the unrounded 0.4051 for the tolerance to tell them apart. Some texts are split after a
    // hex escape because a digit that followed directly would be read as part of the escape.
    const Case cases[] {
        { kUnity, 1.0f, "0.0" },
        { 1.0f, 1.995262f, "+6.0" },
        { 0.0f, CMixerVstBase::kSilenceGain, "\xe2\x88\x92\xe2\x88\x9e" },
        { 1e-10f, CMixerVstBase::kSilenceGain, "\xe2\x88\x92\xe2\x88\x9e" },
        { 35.0f / 127.0f, 0.1f, "\xe2\x88\x92" "20.0" },
        { 114.0f / 127.0f, 1.41254f, "+3.0" },
        // between steps 66 and 67: 0.5 × (0.398107 + 0.412098) = 0.4051 -> -7.8 dB after rounding
        { 66.5f / 127.0f, 0.40738f, "\xe2\x88\x92" "7.8" },
    };

    for (const auto& c : cases)
    {
        Rig5 rig;
        rig.set (0, CMixerVstBase::kVolume, c.param);
        // Without this the tone would be measured while the gain is still gliding.
        rig.settle();
        EXPECT_EQ (rig.display (0, CMixerVstBase::kVolume), c.display) << c.param;

        // At 0.25 the tone stays clear of the clamp at full scale: the highest gain, 1.995, brings
        // it to about 0.5.
        const auto tone = sine (1000.0, 8192, 0.25);
        rig.feed (0, tone, tone);
        rig.run (false);
        // The tolerance has a fixed part for the smallest gains and a relative part for the larger
        // ones: 0.0002 at a gain of 0.1, about 0.0021 at 1.995.
        EXPECT_NEAR (gainAt (rig.outputs[0], tone), c.gain, 1e-4 + 1e-3 * c.gain) << c.param;
        EXPECT_NEAR (gainAt (rig.outputs[1], tone), c.gain, 1e-4 + 1e-3 * c.gain) << c.param;
    }

    CMixer5chVst mixer { nullptr };
    mixer.setParameter (0, 0.3f);
    EXPECT_FLOAT_EQ (mixer.getParameter (0), 0.3f);
    mixer.setParameter (0, 7.0f); // clamped to 1
    EXPECT_FLOAT_EQ (mixer.getParameter (0), 1.0f);
}

// The pan law attenuates only the far side: both sides stay at unity up to the centre.
TEST (Mixer, PanLawMeasured)
{
    struct Case { float param; double left; double right; const char* display; };
    // Pan has 126 steps with the centre at 63, and the label counts the distance from it: step 32
    // is L31, step 94 is R31. The ends carry words instead of a number. Rows in pairs mirror each
    // other with the sides exchanged.
    const Case cases[] {
        { 0.5f, 1.0, 1.0, "CENTER" },
        { 0.0f, 1.0, 3.1622777e-10, "LEFT" },
        { 1.0f, 3.1622777e-10, 1.0, "RIGHT" },
        { 32.0f / 126.0f, 1.0, 0.50, "L31" },
        { 94.0f / 126.0f, 0.50, 1.0, "R31" },
        { 62.0f / 126.0f, 1.0, 0.99, "L01" },
        { 1.0f / 126.0f, 1.0, 0.01, "L62" },
        { 125.0f / 126.0f, 0.01, 1.0, "R62" },
    };

    for (const auto& c : cases)
    {
        Rig5 rig;
        rig.set (0, CMixerVstBase::kPan, c.param);
        rig.settle();
        EXPECT_EQ (rig.display (0, CMixerVstBase::kPan), c.display);

        const auto tone = sine (1000.0, 8192, 0.5);
        rig.feed (0, tone, tone);
        rig.run (false);
        EXPECT_NEAR (gainAt (rig.outputs[0], tone), c.left, 1e-4) << c.display;
        EXPECT_NEAR (gainAt (rig.outputs[1], tone), c.right, 1e-4) << c.display;
    }

    // The master's pan acts on the mix as a whole.
    Rig5 rig;
    // Only the master is panned and channel 2 keeps its own default, so the loss on the right
    // comes from the master stage.
    rig.set (Rig5::kMaster, CMixerVstBase::kPan, 0.0f);
    rig.settle();
    const auto tone = sine (1000.0, 8192, 0.5);
    rig.feed (2, tone, tone);
    rig.run (false);
    EXPECT_NEAR (gainAt (rig.outputs[0], tone), 1.0, 1e-4);
    EXPECT_LT (rms (rig.outputs[1]), 1e-6);
}

TEST (Mixer, MuteAndRecordSwitches)
{
    // Both tones have the same frequency and phase, so their amplitudes simply add in the mix.
    const auto tone = sine (1000.0, 8192, 0.25);
    const auto other = sine (1000.0, 8192, 0.125);

    // A mute parameter below 0.5 mutes; the display names the mute state.
    Rig5 rig;
    rig.set (0, CMixerVstBase::kMute, 0.4f);
    rig.set (1, CMixerVstBase::kMute, 0.5f);
    rig.set (1, CMixerVstBase::kRec, 0.49f);
    rig.settle();
    EXPECT_EQ (rig.display (0, CMixerVstBase::kMute), "ON");
    EXPECT_EQ (rig.display (1, CMixerVstBase::kMute), "OFF");
    EXPECT_EQ (rig.display (1, CMixerVstBase::kRec), "OFF");
    EXPECT_EQ (rig.display (2, CMixerVstBase::kRec), "ON");
    // The switch is stored as its state, not as the value given: 0.4 reads back as 0 and 0.5 as 1.
    EXPECT_EQ (rig.mixer.getParameter (0 * 4 + 2), 0.0f);
    EXPECT_EQ (rig.mixer.getParameter (1 * 4 + 2), 1.0f);

    rig.feed (0, tone, tone);  // muted
    rig.feed (1, other, other); // on the master, not recorded
    rig.feed (2, tone, tone);   // on the master and recorded
    rig.run (true);

    EXPECT_NEAR (gainAt (rig.outputs[0], tone), 1.5, 1e-3); // 0.125 + 0.25 over 0.25
    // Only channel 2 may reach the second bus. Channel 1 would raise the ratio to 1.5 if its
    // record switch were ignored, and the muted channel 0 would add a further 1.
    EXPECT_NEAR (gainAt (rig.outputs[2], tone), 1.0, 1e-3);
    EXPECT_NEAR (gainAt (rig.outputs[3], tone), 1.0, 1e-3);

    // Muting the master silences the master, not the second bus.
    rig.set (Rig5::kMaster, CMixerVstBase::kMute, 0.0f);
    // Runs without settling first, and the master peak must be exactly 0 over the whole run: mute
    // acts at once and does not glide.
    rig.run (true);
    EXPECT_EQ (peak (rig.outputs[0].data(), rig.outputs[0].size()), 0.0);
    EXPECT_NEAR (gainAt (rig.outputs[2], tone), 1.0, 1e-3);
}

TEST (Mixer, FullScaleInputsAreClampedAndPeaksRestartAfterARead)
{
    Rig5 rig;
    rig.settle();
    // 512 samples are two blocks. Two channels at 1.0 add up to 2.0, which must come out as
    // exactly 1.0.
    std::vector<float> dc (512, 1.0f);
    rig.feed (0, dc, dc);
    rig.feed (1, dc, dc);
    rig.run (false);

    EXPECT_EQ (rig.outputs[0].back(), 1.0f);
    EXPECT_EQ (rig.outputs[1].back(), 1.0f);

    float peakMaster = 0.0f, peakCh1 = 0.0f;
    // Peaks are numbered two per record, left then right: the master's left side is 2 x 5 = 10 and
    // channel 1's left side is 0.
    rig.mixer.vendorSpecific (4, 2 * Rig5::kMaster, &peakMaster, 0.0f);
    rig.mixer.GetDspValue (0, &peakCh1);
    EXPECT_EQ (peakMaster, 1.0f);
    EXPECT_NEAR (peakCh1, 1.0f, 1e-4f); // the smoothed pan settles within float rounding of 1
    // Reading does not clear the value at once; the restart waits for the next block, so repeated
    // reads in between agree.
    EXPECT_EQ (rig.mixer.GetPeakLevel (Rig5::kMaster, 0), 1.0f) << "a second read in the same block";

    // The next block starts its peak from zero.
    std::vector<float> quiet (256, 0.25f);
    rig.feed (0, quiet, quiet);
    rig.feed (1, quiet, quiet);
    // Exactly one block of 256 samples. The sides read above start again and give 0.25 + 0.25 =
    // 0.5 on the master and 0.25 on the channel, while the channel's right side was not read and
    // still holds the 1.0 from before.
    rig.run (false);
    EXPECT_NEAR (rig.mixer.GetPeakLevel (Rig5::kMaster, 0), 0.5f, 1e-4f);
    EXPECT_NEAR (rig.mixer.GetPeakLevel (0, 0), 0.25f, 1e-4f);
    EXPECT_NEAR (rig.mixer.GetPeakLevel (0, 1), 1.0f, 1e-4f) << "a side nobody read keeps its peak";
}

TEST (Mixer, ThreeChannelMixerWithoutThirdInputOrSecondBus)
{
    Rig3 rig;
    rig.settle();
    const auto guitar = sine (1000.0, 8192, 0.25);
    const auto riff = sine (1000.0, 8192, 0.125);
    rig.feed (0, guitar, guitar);
    rig.feed (1, riff, riff);
    rig.run (false);

    // 0.25 + 0.125 over the 0.25 of the guitar tone gives 1.5; the third channel has null inputs
    // and adds nothing.
    EXPECT_NEAR (gainAt (rig.outputs[0], guitar), 1.5, 1e-3);
    EXPECT_NEAR (gainAt (rig.outputs[1], guitar), 1.5, 1e-3);
    EXPECT_EQ (rms (rig.outputs[2]), 0.0) << "the absent bus is left alone";

    // Shared input and output buffers give the same mix.
    std::vector<float> left = guitar, right = guitar;
    // The outputs point at the input buffers, so the mixer has to read a sample before it writes
    // over it. Only the first channel is connected here, hence a gain of 1 and not 1.5; `guitar`
    // itself stays unchanged as the reference.
    std::array<float*, 6> in { left.data(), right.data(), nullptr, nullptr, nullptr, nullptr };
    std::array<float*, 4> out { left.data(), right.data(), nullptr, nullptr };
    rig.mixer.processReplacing (in.data(), out.data(), (int) left.size());
    EXPECT_NEAR (gainAt (left, guitar), 1.0, 1e-3);
}

// The smoothed gains close the distance to the target by 2^bits over their time.
TEST (Mixer, SmoothingTimeConstantsMeasured)
{
    // `bits` is how many times the remaining distance halves within `seconds`: 23 halvings in 0.05
    // s for volume, 10 in 0.04 s for pan.
    struct Case { int kind; float rate; int bits; double seconds; };
    const Case cases[] {
        { CMixerVstBase::kVolume, 44100.0f, 23, 0.05 },
        { CMixerVstBase::kVolume, 48000.0f, 23, 0.05 },
        { CMixerVstBase::kPan, 44100.0f, 10, 0.04 },
    };

    for (const auto& c : cases)
    {
        Rig5 rig;
        // Set before settling, so that settling and the measured glide both run at the rate under
        // test.
        rig.mixer.setSampleRate (c.rate);
        rig.settle();

        // Master volume from 0 dB to -20 dB, or master pan from centre to left, on a DC input.
        std::vector<float> dc (4096, 0.5f);
        rig.feed (0, dc, dc);
        // Fader step 35 is -20 dB, a gain of 0.1, so the level goes from 0.5 to 0.05.
        double from = 0.5, to = 0.05;
        const std::vector<float>* measured = &rig.outputs[0];
        if (c.kind == CMixerVstBase::kVolume)
            rig.set (Rig5::kMaster, CMixerVstBase::kVolume, 35.0f / 127.0f);
        else
        {
            rig.set (Rig5::kMaster, CMixerVstBase::kPan, 0.0f);
            // Panning to the left end leaves the left side at unity, so the glide shows on the
            // right output only and ends practically at 0.
            to = 0.5 * 3.1622777e-10;
            measured = &rig.outputs[1];
        }
        rig.run (false);

        // The factor by which the distance shrinks per sample. At 44100 Hz volume takes 2205
        // samples, so the factor is 2 to the power of -23/2205, or 0.99279; for pan it is 2 to the
        // power of -10/1764, or 0.99608.
        const double expected = std::pow (std::ldexp (1.0, -c.bits), 1.0 / (c.rate * c.seconds));
        // per-sample ratio of the remaining distance
        const auto& y = *measured;
        // An exponential glide has the same ratio between any two neighbouring samples. Samples 40
        // and 41 lie early in it, where the distance is still large compared with float rounding.
        const double ratio = (y[41] - to) / (y[40] - to);
        EXPECT_NEAR (ratio, expected, 2e-5) << c.kind << " at " << c.rate;

        // half the distance is covered after seconds × rate / bits samples
        size_t half = 0;
        // The bound on `half` ends the search when the level never gets there; the check below
        // then fails on the full length. The absolute value makes the search work for rising and
        // falling glides.
        while (half < y.size() && std::fabs (y[half] - to) > 0.5 * std::fabs (from - to))
            ++half;
        // Volume needs 2205 / 23 = 95.9 samples at 44100 Hz and 2400 / 23 = 104.3 at 48000 Hz, pan
        // 1764 / 10 = 176.4.
        const double expectedHalf = c.seconds * c.rate / c.bits;
        EXPECT_NEAR ((double) half, expectedHalf, 1.5) << c.kind << " at " << c.rate;
    }

    // The published figures at 44100 Hz.
    EXPECT_NEAR (std::pow (std::ldexp (1.0, -23), 1.0 / 2205.0), 0.99279, 1e-5);
}

// A smoothing time set for one parameter: the master volume then glides over that time instead.
TEST (Mixer, ASmoothingTimeOfItsOwnSetsAParametersGlide)
{
    Rig5 rig;
    rig.mixer.setSampleRate (44100.0f);
    rig.settle();
    // Takes the parameter index, the sample rate and the time in seconds. Half a second is 22050
    // samples, so the factor rises from 0.99279 to about 0.99928.
    rig.mixer.SetCoefficient (4 * Rig5::kMaster + CMixerVstBase::kVolume, 44100.0f, 0.5f);

    std::vector<float> dc (4096, 0.5f);
    rig.feed (0, dc, dc);
    rig.set (Rig5::kMaster, CMixerVstBase::kVolume, 35.0f / 127.0f);
    rig.run (false);

    const auto& y = rig.outputs[0];
    const double to = 0.05;
    // The run of 4096 samples ends long before this glide does, so the test checks the ratio of
    // neighbouring samples and not the final level.
    EXPECT_NEAR ((y[41] - to) / (y[40] - to), std::pow (std::ldexp (1.0, -23), 1.0 / (44100.0 * 0.5)), 2e-5);
}

TEST (Mixer, VendorCommandsWorkInTheKindsOwnRange)
{
    CMixer5chVst mixer { nullptr };

    // Pan in 0..127 from the views.
    float value = 127.0f;
    // Command 0 writes and command 1 reads in the range of the parameter's kind, while
    // getParameter stays in 0..1: for pan 127 is 1.0 and 63.5 is 0.5.
    mixer.vendorSpecific (0, 1, &value, 0.0f);
    EXPECT_FLOAT_EQ (mixer.getParameter (1), 1.0f);
    value = 63.5f;
    mixer.vendorSpecific (0, 1, &value, 0.0f);
    EXPECT_FLOAT_EQ (mixer.getParameter (1), 0.5f);
    float back = 0.0f;
    mixer.vendorSpecific (1, 1, &back, 0.0f);
    EXPECT_FLOAT_EQ (back, 63.5f);

    char text[32] {};
    mixer.vendorSpecific (3, 1, text, 0.0f);
    // The text comes with its unit. For pan that is a line break, the same string the unit field
    // returns below.
    EXPECT_STREQ (text, "CENTER\n");
    mixer.vendorSpecific (3, 0, text, 0.0f);
    EXPECT_STREQ (text, "0.0 dB");

    // Descriptors by field.
    int kind = 0, steps = 0;
    // The start values of -1 differ from all expected results, so a field left unwritten shows up.
    float fmin = -1.0f, fmax = -1.0f, fdefault = -1.0f, step = -1.0f;
    char name[32] {}, unit[8] {};
    // Parameter 5 is record 1, kind 1, the pan of the second channel. The last argument picks the
    // field, and the pointer must match its type: int for 0 and 3, text for 1 and 2, float for the
    // rest.
    mixer.vendorSpecific (2, 5, &kind, 0.0f);
    mixer.vendorSpecific (2, 5, name, 1.0f);
    mixer.vendorSpecific (2, 5, unit, 2.0f);
    mixer.vendorSpecific (2, 5, &steps, 3.0f);
    mixer.vendorSpecific (2, 5, &step, 4.0f);
    mixer.vendorSpecific (2, 5, &fmin, 5.0f);
    mixer.vendorSpecific (2, 5, &fmax, 6.0f);
    mixer.vendorSpecific (2, 5, &fdefault, 7.0f);
    EXPECT_EQ (kind, 18);
    EXPECT_STREQ (name, "CH2 PAN");
    EXPECT_STREQ (unit, "\n");
    EXPECT_EQ (steps, 128);
    EXPECT_EQ (step, 1.0f);
    EXPECT_EQ (fmin, 0.0f);
    EXPECT_EQ (fmax, 127.0f);
    EXPECT_EQ (fdefault, 64.0f);

    mixer.vendorSpecific (2, 0, &fdefault, 99.0f); // field clamped to 7
    // Field 7 is the default. Volume is described in 0..1, so its default is the 0 dB position
    // itself and not a number up to 127.
    EXPECT_FLOAT_EQ (fdefault, 101.0f / 127.0f);
    mixer.vendorSpecific (2, 0, &kind, -4.0f); // field clamped to 0
    EXPECT_EQ (kind, 17);
    mixer.vendorSpecific (2, 3, unit, 2.0f);
    EXPECT_STREQ (unit, "\n");

    // Unknown commands and missing pointers do nothing and answer 0.
    const float before = mixer.getParameter (1);
    // Differs from the current pan of 0.5, so a command that wrongly stored it would change the
    // parameter.
    value = 0.0f;
    EXPECT_EQ (mixer.vendorSpecific (6, 1, &value, 0.0f), 0);
    EXPECT_EQ (mixer.vendorSpecific (42, 1, &value, 0.0f), 0);
    EXPECT_EQ (mixer.vendorSpecific (0, 1, nullptr, 0.0f), 0);
    EXPECT_EQ (value, 0.0f);
    EXPECT_EQ (mixer.getParameter (1), before);
}

TEST (ParameterEx, TextsAndRounding)
{
    // Room for the longest label, CENTER with its terminator, and one more character.
    char text[8] {};
    const std::pair<int, const char*> pans[] {
        { 0, "LEFT" }, { 1, "L62" }, { 62, "L01" }, { 63, "CENTER" }, { 64, "R01" }, { 125, "R62" }, { 126, "RIGHT" } };
    for (const auto& [k, expected] : pans)
    {
        CParameterEx::PanValueToString (k, text);
        EXPECT_STREQ (text, expected) << k;
    }

    // Zero has no finite decibel value and must come back as plain 0.
    EXPECT_EQ (CParameterEx::value2dB2value (0.0f, 1.0f), 0.0f);
    // The value goes to decibels, is rounded there and comes back: 0.5 becomes -6.0 dB and returns
    // as 0.50119.
    EXPECT_NEAR (CParameterEx::value2dB2value (0.5f, 1.0f), std::pow (10.0, -6.0 / 20.0), 1e-6);   // -6.02 dB
    EXPECT_NEAR (CParameterEx::value2dB2value (1.26f, 1.0f), std::pow (10.0, 2.0 / 20.0), 1e-6);   // +2.007 dB
    // The second argument is applied before the rounding: 0.5 x 2 is 1.0, exactly 0 dB. Rounding
    // first and doubling afterwards would give 1.0024.
    EXPECT_NEAR (CParameterEx::value2dB2value (0.5f, 2.0f), 1.0, 1e-6);
    EXPECT_TRUE (CParameterEx::SwitchOn (0.5f));
    EXPECT_FALSE (CParameterEx::SwitchOn (0.4999f));
    // Regulate maps a value from its range to 0..1 and Convert maps it back.
    EXPECT_FLOAT_EQ (CParameterEx::Regulate (63.5f, 0.0f, 127.0f), 0.5f);
    EXPECT_FLOAT_EQ (CParameterEx::Convert (0.5f, 0.0f, 127.0f), 63.5f);
}

TEST (InvertControl, FlipsTheSignOfTheCountedChannelsOnly)
{
    std::vector<float> a { 0.5f, -0.25f, 0.0f }, b { 1.0f, -1.0f, 0.125f };
    float* channels[] { a.data(), b.data() };

    CInvertControl invert;
    // One of the two channels is counted, so `b` must keep its values even when the inverter is
    // on.
    invert.m_uiNumChannels = 1;
    // The sample count is returned even when nothing is processed.
    EXPECT_EQ (invert.Process (channels, 3), 3u);
    EXPECT_EQ (a[0], 0.5f) << "disabled";

    invert.m_bEnabled = true;
    EXPECT_EQ (invert.Process (channels, 3), 3u);
    EXPECT_EQ (a, (std::vector<float> { -0.5f, 0.25f, -0.0f }));
    // -0.0 and 0.0 compare equal, so the vector check above cannot see the sign of the zero;
    // signbit can.
    EXPECT_TRUE (std::signbit (a[2]));
    EXPECT_EQ (b[0], 1.0f);

    invert.m_uiNumChannels = 0;
    invert.Process (channels, 3);
    // With no channels counted the value stays as the earlier call left it; another flip would
    // bring back 0.5.
    EXPECT_EQ (a[0], -0.5f);
}
