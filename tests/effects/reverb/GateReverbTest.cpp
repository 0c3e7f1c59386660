/*
 * Tests a gated reverb whose sound comes from eight weighted taps on one delay line instead of a
 * recirculating tank. Its central check runs the unit one sample at a time, records what enters
 * the line and what the taps add up to, and rebuilds the second from the first. The other tests
 * cover pre-delay, mix levels, damping coefficients, texts and what initialising keeps. Wherever
 * wet output is measured, the rows are set first and the unit is then settled so that its smoothed
 * values are steady.
 */
#include "StereoRun.h"
#include "base/CHVLMath.h"
#include "effects/reverb/CDWFXRvbGateVst.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace riffolo::test;
using G = CDWFXRvbGateVst;

namespace
{
// Leaves TIME and SHAPE as the only variables: no dry signal, no pre-delay, full input and an open
// top end.
void setWetBright (G& unit, int time, int shape)
{
    unit.SetParameterFromGui (G::kTime, float (time));
    unit.SetParameterFromGui (G::kLoDamp, 100.0f); // a 1 kHz high-pass: no long low tail
    unit.SetParameterFromGui (G::kHiDamp, 0.0f);
    unit.SetParameterFromGui (G::kPreDelay, 0.0f);
    unit.SetParameterFromGui (G::kShape, float (shape));
    unit.SetParameterFromGui (G::kMix, 100.0f);
    unit.SetParameterFromGui (G::kInput, 100.0f);
}
} // namespace

// The eight-tap line, watched sample by sample: the tap sum is the diffused input read at the
// eight fractions of TIME, weighted by the SHAPE envelope; after the last tap only the short
// all-pass tails remain.
TEST (GateReverb, TapsSitAtTheirTimesWithTheShapeGains)
{
    // The taps crowd together toward the end: the first gap is about 0.18 of TIME and the last
    // about 0.05.
    constexpr float kFractions[8] = { 0.315465f, 0.5f, 0.63093f, 0.732487f, 0.815465f, 0.885622f, 0.946395f, 1.0f };
    for (int shape : { 0, 1 })
    {
        SCOPED_TRACE (testing::Message() << "SHAPE " << shape);
        G unit (nullptr);
        setWetBright (unit, 40, shape); // 200 ms
        settle (unit);

        const GateWorkArea& w = unit.GetWorkArea();
        // 200 ms is 8820 samples, so the first tap sits at 2782 and the last at 8820.
        const float span = 200.0f * 0.001f * 44100.0f;
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ (w.T[j], int (kFractions[j] * span));
        // SHAPE 0 weights the taps equally. SHAPE 1 rises by 4 dB per tap toward the last, so the
        // first is 28 dB down, a factor of about 0.04. Dividing by g[7] takes the overall scale
        // out of the comparison.
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR (w.g[j] / w.g[7], shape == 0 ? 1.0 : HVLDbToGain (-4.0 * (7 - j)), 1e-5) << j;

        constexpr std::size_t kLength = 20000;
        std::vector<float> lineInput (kLength), tapSum (kLength);
        Stereo ir (kLength);
        ir.left[0] = ir.right[0] = 0.25f;
        for (std::size_t i = 0; i < kLength; ++i)
        {
            float* channels[2] = { &ir.left[i], &ir.right[i] };
            // Blocks of one sample make the work area readable after each step, so wC and s can be
            // logged as signals.
            unit.ProcessReplacing (channels, channels, 1);
            lineInput[i] = w.wC;
            tapSum[i] = w.s;
        }
        double total = 0.0;
        for (std::size_t i = 0; i < kLength; ++i)
        {
            double expected = 0.0;
            for (int j = 0; j < 8; ++j)
                if (i >= std::size_t (w.T[j]) + 2)
                    expected += double (w.g[j]) * lineInput[i - std::size_t (w.T[j]) - 2];
            ASSERT_NEAR (tapSum[i], expected, 1e-6) << i;
            total += expected * expected;
        }
        // Without this, a unit that put out nothing would satisfy the comparison above.
        EXPECT_GT (total, 1e-4);

        const std::size_t last = onset (ir) + std::size_t (w.T[7]);
        EXPECT_LT (energy (ir, last + 12000, ir.size()), 1e-6 * energy (ir, 0, ir.size()));
    }
}

TEST (GateReverb, PreDelayShiftsTheWetPathBySamples)
{
    G direct (nullptr), delayed (nullptr);
    // TIME 13 is 65 ms, so the whole response fits in 20000 samples even with the 100 ms delay
    // added.
    setWetBright (direct, 13, 0);
    setWetBright (delayed, 13, 0);
    delayed.SetParameterFromGui (G::kPreDelay, 100.0f);
    settle (direct);
    settle (delayed);
    const Stereo a = impulseResponse (direct, 20000);
    const Stereo b = impulseResponse (delayed, 20000);
    constexpr std::size_t kShift = 4410;
    EXPECT_EQ (onset (b), onset (a) + kShift);
    // Bit-exact equality: the pre-delay may move the wet signal but must not interpolate or
    // rescale it.
    for (std::size_t i = 0; i + kShift < b.size(); ++i)
        ASSERT_EQ (b.right[i + kShift], a.right[i]) << i;
}

TEST (GateReverb, MixSetsDryAndWetLevels)
{
    struct Case { int mix; float dry, wet; };
    // At the midpoint both levels are 0.75, so the crossfade does not dip as much as a linear one
    // at 0.5 each.
    for (const Case& c : { Case { 0, 1.0f, 0.0f }, Case { 50, 0.75f, 0.75f }, Case { 100, 0.0f, 1.0f } })
    {
        G unit (nullptr);
        unit.SetParameterFromGui (G::kMix, float (c.mix));
        EXPECT_FLOAT_EQ (unit.GetWorkArea().dryLevel, c.dry);
        EXPECT_FLOAT_EQ (unit.GetWorkArea().wetLevel, c.wet);
    }
    G unit (nullptr);
    unit.SetParameterFromGui (G::kMix, 0.0f);
    Stereo s (8192);
    s.left = whiteNoise (8192, 1.0f, 21);
    s.right = whiteNoise (8192, 1.0f, 22);
    const Stereo input = s;
    runStereo (unit, s);
    // The buffers match exactly from the first sample although nothing was settled, so the dry
    // level must apply at once.
    EXPECT_EQ (s.left, input.left);
    EXPECT_EQ (s.right, input.right);
}

TEST (GateReverb, DampingCoefficients)
{
    G unit (nullptr);
    unit.SetParameterFromGui (G::kHiDamp, 0.0f);
    EXPECT_EQ (unit.GetWorkArea().cT, 0.0f); // the low-pass passes the input unchanged
    unit.SetParameterFromGui (G::kHiDamp, 100.0f);
    // Equals exp (-pi x 1000 / 44100). Here cT weights the previous output, so 0 means an open
    // filter.
    EXPECT_NEAR (unit.GetWorkArea().cT, 0.93124f, 1e-5f);
    unit.SetParameterFromGui (G::kLoDamp, 100.0f);
    // LO DAMP 100 puts the high-pass corner at 1 kHz, a coefficient of about 0.867.
    EXPECT_NEAR (unit.GetWorkArea().aT, std::exp (-kHVLTwoPi<double> * 1000.0 / 44100.0), 1e-6);
}

TEST (GateReverb, ParametersAndTexts)
{
    G unit (nullptr);
    struct Case { int index; float value; const char* string; const char* display; };
    // TIME counts in steps of 5 ms, so 13 reads 65. SHAPE is stored from 0 but shown from 1.
    const Case cases[] = {
        { G::kTime, 13, "65ms", "65" }, { G::kShape, 0, "1", "1" }, { G::kShape, 1, "2", "2" },
        { G::kPreDelay, 42, "42ms", "42" }, { G::kLoDamp, 31, "3.1", "3.1" }, { G::kInput, 100, "10.0", "10.0" },
    };
    for (const Case& c : cases)
    {
        unit.SetParameterFromGui (c.index, c.value);
        char text[CDWFXVst::kTextSize] = {};
        unit.GetParameterString (c.index, text);
        EXPECT_STREQ (text, c.string);
        unit.GetParameterDisplay (c.index, text);
        EXPECT_STREQ (text, c.display);
    }
    int count = 0;
    unit.GetNumParameters (0, &count);
    EXPECT_EQ (count, 6);
    unit.GetNumParameters (1, &count);
    EXPECT_EQ (count, 7);
    EXPECT_EQ (unit.GetParameter (G::kNumParams), 0.0f);
    // TIME still holds 13 from the table, and its row runs from 1 to 100: (13 - 1) / 99.
    EXPECT_FLOAT_EQ (unit.GetParameter (G::kTime), 12.0f / 99.0f);

    // A SHAPE outside the list keeps the gains; a huge TIME stays inside the line.
    const float before = unit.GetWorkArea().g[7];
    unit.SetParameterFromGui (G::kShape, 7.0f);
    EXPECT_EQ (unit.GetWorkArea().g[7], before);
    // TIME is held at 100 when mapped, which gives 500 ms or 22050 samples for the last tap.
    unit.SetParameterFromGui (G::kTime, 1e9f);
    EXPECT_EQ (unit.GetWorkArea().T[7], 22050);
}

TEST (GateReverb, InitializeResetsInputAndKeepsSettings)
{
    G unit (nullptr);
    unit.SetParameterFromGui (G::kInput, 0.0f);
    unit.SetParameterFromGui (G::kShape, 1.0f);
    settle (unit, 2000);
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (unit.IsDspRamInitialized());
    // INPUT was set to 0, but its target is back at full, while the smoothed value restarts from 0
    // and ramps up again.
    EXPECT_FLOAT_EQ (unit.GetWorkArea().InT, 1.0f);
    EXPECT_EQ (unit.GetWorkArea().In, 0.0f);
    // This is -10 dB, the last-tap gain of SHAPE 1, so the chosen shape survives the reset.
    EXPECT_FLOAT_EQ (unit.GetWorkArea().g[7], 0.316227704f);
    EXPECT_EQ (unit.GetWorkArea().t[1], 1230);
}
