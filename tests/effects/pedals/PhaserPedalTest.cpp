/*
 * Tests the two phaser pedals both by listening to their output and by reading their internal work
 * area after processing. Sweep speed is measured twice, from the all-pass coefficient and from the
 * level of a sine, while other tests check resting points, type tables, mix gains, texts and
 * numerical health. Parameters are addressed by bare index, and the same index can mean different
 * things on the two units: index 2 is feedback on one and mix on the other. Smoothed values need
 * audio to run before they reach their targets, so several tests play a signal before reading
 * them.
 */
#include "base/CHVLMath.h"
#include "effects/pedals/CDWFXPdlPhaserVst.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace riffolo::test;

namespace
{
// Watches the all-pass coefficient g sample by sample and returns the mean period of its sweep.
double sweepPeriod (CDWFXPdlPhaserVst& unit, std::size_t length)
{
    // Blocks of one sample are used because the work area can be read only between calls; larger
    // blocks would blur the crossing positions.
    std::vector<float> g (length);
    float x = 0.0f;
    float* channels[1] = { &x };
    for (std::size_t i = 0; i < length; ++i)
    {
        x = 0.0f;
        unit.ProcessReplacing (channels, channels, 1);
        g[i] = unit.GetWorkArea().g;
    }
    // The part that remains must span at least one full sweep, or the extremes and the midpoint
    // would be wrong. The caller passes 4.5 periods, which leaves about 3.4.
    const std::size_t from = length / 4; // past the smoothing of the rate
    const auto [lo, hi] = std::minmax_element (g.begin() + long (from), g.end());
    // Upward crossings of the midpoint are counted, so the shape of the sweep does not matter as
    // long as it passes the middle once on the way up.
    const float mid = 0.5f * (*lo + *hi);
    std::vector<std::size_t> crossings;
    for (std::size_t i = from + 1; i < length; ++i)
        if (g[i - 1] < mid && g[i] >= mid)
            crossings.push_back (i);
    // One crossing gives no interval; the 0 returned fails the caller's comparison.
    if (crossings.size() < 2)
        return 0.0;
    // N crossings enclose N - 1 periods, so dividing the full span averages out the one-sample
    // rounding of individual crossings.
    return double (crossings.back() - crossings.front()) / double (crossings.size() - 1);
}

std::vector<float> runPhaser (CDWFXPdlPhaserVst& unit, std::vector<float> x)
{
    // The signal was taken by value and is overwritten in place, so the caller's vector stays
    // intact and the same vector is returned.
    float* channels[1] = { x.data() };
    for (std::size_t pos = 0; pos < x.size(); pos += 256)
    {
        float* block[1] = { channels[0] + pos };
        unit.ProcessReplacing (block, block, int (std::min<std::size_t> (256, x.size() - pos)));
    }
    return x;
}
} // namespace

// One sweep of the notches takes 44100 / speed samples at every speed of the tables.
TEST (PhaserPedal, NotchesSweepAtTheTableSpeeds)
{
    struct Case { bool vibe; int speed; double hz; };
    // The two units have separate speed tables: SPEED 50 means 1 Hz on one and 10 Hz on the other.
    const Case cases[] = { { false, 0, 0.1 }, { false, 23, 0.28 }, { false, 50, 1.0 }, { false, 70, 2.5 },
                           { false, 100, 10.0 }, { true, 0, 1.0 }, { true, 50, 10.0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.vibe ? "U-VIBE" : "BLK ORG") << " SPEED " << c.speed);
        std::unique_ptr<CDWFXPdlPhaserVst> unit;
        if (c.vibe)
            unit = std::make_unique<CDWFXPdlPhaserUVibeVst> (nullptr);
        else
            unit = std::make_unique<CDWFXPdlPhaserBlackOrangePhaseVst> (nullptr);
        unit->SetParameterFromGui (0, float (c.speed));
        // Full depth gives the coefficient a wide swing, so the midpoint crossings are distinct.
        unit->SetParameterFromGui (1, 100.0f);
        EXPECT_FLOAT_EQ (unit->GetSpeedHz(), float (c.hz));
        const double expected = 44100.0 / c.hz;
        // At 0.1 Hz the period is 441000 samples and the run is 1984500 long; at 10 Hz the
        // tolerance is about 22 samples in 4410.
        EXPECT_NEAR (sweepPeriod (*unit, std::size_t (expected * 4.5)), expected, 0.005 * expected);
    }
}

// A sine's level through the phaser rises and falls as the notches pass it, once per sweep.
TEST (PhaserPedal, SineLevelIsModulatedAtTheSweepRate)
{
    CDWFXPdlPhaserUVibeVst vibe (nullptr);
    vibe.SetParameterFromGui (0, 50.0f); // 10 Hz
    vibe.SetParameterFromGui (1, 100.0f);
    const std::vector<float> out = runPhaser (vibe, sine (800.0, 44100, 0.5));
    std::vector<float> level;
    // A window of 147 samples is 1/300 s at 44100 Hz. Starting at 22050 skips the settling and
    // leaves 150 windows, or five sweeps.
    for (std::size_t pos = 22050; pos + 147 <= out.size(); pos += 147) // 300 windows per second
        level.push_back (float (rms (out.data() + pos, 147)));
    std::vector<float> centred (level);
    double mean = 0.0;
    for (float v : level)
        mean += v;
    mean /= double (level.size());
    // Removing the mean leaves just the modulation; otherwise the constant level would dominate
    // the match at any lag.
    for (float& v : centred)
        v = float (v - mean);
    // 10 Hz at 300 windows per second: the level repeats every 30 windows.
    EXPECT_NEAR (double (bestLag (centred, std::vector<float> (centred.begin() + 20, centred.end()), 20)) + 20.0, 30.0, 1.0);
}

TEST (PhaserPedal, DepthZeroRestsAtTheManualPoint)
{
    CDWFXPdlPhaserUVibeVst vibe (nullptr);
    vibe.SetParameterFromGui (1, 0.0f);
    // Five seconds of silence give the smoothed values time to reach their targets.
    runPhaser (vibe, std::vector<float> (5 * 44100, 0.0f));
    // The resting value is the manual setting squared, about 0.0784, which puts g near 0.9324.
    const float m = 0.27999988f * 0.27999988f;
    EXPECT_NEAR (vibe.GetWorkArea().m, m, 1e-4f);
    EXPECT_NEAR (vibe.GetWorkArea().g, 0.99996960f - 0.86224377f * m, 1e-4f);
}

TEST (PhaserPedal, TypesAndFeedback)
{
    CDWFXPdlPhaserBlackOrangePhaseVst phaser (nullptr);
    struct Case { int type; float base; std::int32_t mode; int lfoLpf; };
    for (const Case& c : { Case { 0, 0.9777833f, 1, 428 }, Case { 1, 0.9657289f, 1, 428 }, Case { 2, 0.9140016f, -1, 395 } })
    {
        phaser.SetParameterFromGui (4, float (c.type));
        EXPECT_FLOAT_EQ (phaser.GetWorkArea().base, c.base);
        EXPECT_EQ (phaser.GetWorkArea().mode, c.mode);
        // Starting from 0 ensures that a match with 428 or 395 was really written by the unit.
        float v = 0.0f;
        phaser.GetParameterFromGui (5, &v);
        EXPECT_EQ (v, float (c.lfoLpf));
    }
    phaser.SetParameterFromGui (4, 9.0f); // outside the list: nothing changes
    // The mode is still -1 from type 2, the last case of the loop, so reordering those cases would
    // change what this line proves.
    EXPECT_EQ (phaser.GetWorkArea().mode, -1);

    phaser.SetParameterFromGui (2, 0.0f);
    EXPECT_EQ (phaser.GetWorkArea().feedbackTarget, 0.0f);
    phaser.SetParameterFromGui (2, 100.0f);
    // Feedback is stored with a negative sign: a setting of 100 becomes -0.8.
    EXPECT_FLOAT_EQ (phaser.GetWorkArea().feedbackTarget, -0.8f);
}

TEST (PhaserPedal, VibeMixSetsDryAndWet)
{
    CDWFXPdlPhaserUVibeVst vibe (nullptr);
    vibe.SetParameterFromGui (2, 0.0f);
    const std::vector<float> x = whiteNoise (4096, 0.5f, 61);
    // Exact equality is intended: with a wet gain of 0 the dry samples must pass through bit for
    // bit.
    EXPECT_EQ (runPhaser (vibe, x), x); // MIX 0: dry 1, wet 0
    struct Case { int mix; float dry, wet; };
    // The middle setting gives 0.75 to both paths, not 0.5, so the mix is not a plain linear
    // crossfade.
    for (const Case& c : { Case { 50, 0.75f, 0.75f }, Case { 100, 0.0f, 1.0f } })
    {
        vibe.SetParameterFromGui (2, float (c.mix));
        EXPECT_FLOAT_EQ (vibe.GetWorkArea().dry, c.dry);
        EXPECT_FLOAT_EQ (vibe.GetWorkArea().wet, c.wet);
    }
}

TEST (PhaserPedal, ParametersAndTexts)
{
    CDWFXPdlPhaserBlackOrangePhaseVst phaser (nullptr);
    CDWFXPdlPhaserUVibeVst vibe (nullptr);
    // The display text is the bare number or name, while the string form adds the unit where there
    // is one, as in 2.5 and 2.5Hz.
    struct Case { CDWFXPdlPhaserVst* unit; int index; float value; const char* display; const char* string; };
    const Case cases[] = {
        { &phaser, 0, 0, "0.100", "0.100Hz" }, { &phaser, 0, 23, "0.28", "0.28Hz" }, { &phaser, 0, 70, "2.5", "2.5Hz" },
        { &phaser, 3, 40, "5.0", "5.0" },      { &phaser, 4, 2, "ORG2", "ORG2" },    { &phaser, 5, 428, "4.280000", "4.280000Hz" },
        { &vibe, 0, 0, "1.00", "1.00Hz" },     { &vibe, 0, 22, "2.7", "2.7Hz" },     { &vibe, 2, 50, "5.0", "5.0" },
    };
    for (const Case& c : cases)
    {
        c.unit->SetParameterFromGui (c.index, c.value);
        char text[CDWFXVst::kTextSize] = {};
        c.unit->GetParameterDisplay (c.index, text);
        EXPECT_STREQ (text, c.display) << c.index << " " << c.value;
        c.unit->GetParameterString (c.index, text);
        EXPECT_STREQ (text, c.string) << c.index << " " << c.value;
    }
    char text[CDWFXVst::kTextSize] = {};
    // The stored speed is 70 at this point, so 0.125Hz shows that the text comes from the value
    // passed in.
    phaser.GetParameterValueString (0, 5.0f, text);
    EXPECT_STREQ (text, "0.125Hz");
    vibe.GetParameterValueString (0, 5.0f, text);
    EXPECT_STREQ (text, "1.25Hz");
    // Index 4 lies just past this unit's four parameters. The buffer still holds the previous
    // text, so an empty result proves it was cleared.
    vibe.GetParameterName (4, text);
    EXPECT_STREQ (text, "");

    int count = 0;
    phaser.GetNumParameters (0, &count);
    // Index 5, set in the cases above, lies beyond this count of five and is still accepted.
    EXPECT_EQ (count, 5);
    vibe.GetNumParameters (1, &count);
    EXPECT_EQ (count, 4);

    // A SPEED beyond the table reads its nearest row.
    vibe.SetParameterFromGui (0, 500.0f);
    EXPECT_FLOAT_EQ (vibe.GetSpeedHz(), 10.0f);
    phaser.SetParameterFromGui (0, -3.0f);
    EXPECT_FLOAT_EQ (phaser.GetSpeedHz(), 0.1f);

    char name[AudioEffectX::kProductStringSize] = {};
    phaser.getEffectName (name);
    EXPECT_STREQ (name, "BLK ORG PHASE");
    vibe.getEffectName (name);
    EXPECT_STREQ (name, "U-VIBE");
    EXPECT_EQ (vibe.getUniqueID(), AEffectFourCC ("PPUV"));
}

TEST (PhaserPedal, ExtremesStayFiniteAndSilenceLeavesNoDenormals)
{
    for (float x : { 0.0f, 1.0f })
    {
        CDWFXPdlPhaserBlackOrangePhaseVst phaser (nullptr);
        CDWFXPdlPhaserUVibeVst vibe (nullptr);
        // The casts give both pointers the same type, which the braced list needs to deduce its
        // element type.
        for (CDWFXPdlPhaserVst* unit : { static_cast<CDWFXPdlPhaserVst*> (&phaser), static_cast<CDWFXPdlPhaserVst*> (&vibe) })
        {
            // Six indices suit the larger unit; on the other, the last two lie outside its
            // parameters and must do no harm.
            for (int i = 0; i < 6; ++i)
                unit->SetParameter (i, x, 0);
            // Noise at twice full scale loads the filters, and the same unit then decays through
            // five seconds of silence.
            EXPECT_TRUE (allFinite (runPhaser (*unit, whiteNoise (44100, 2.0f, 51))));
            const std::vector<float> tail = runPhaser (*unit, std::vector<float> (5 * 44100, 0.0f));
            for (float v : tail)
                ASSERT_TRUE (v == 0.0f || std::fpclassify (v) == FP_NORMAL);
            for (float h : unit->GetWorkArea().history)
                EXPECT_TRUE (h == 0.0f || std::fpclassify (h) == FP_NORMAL) << h;
        }
    }
}

TEST (PhaserPedal, InitializeRestoresTheFixedWords)
{
    CDWFXPdlPhaserUVibeVst vibe (nullptr);
    // Playing first moves the phase and filters, so the checks below cannot pass merely because
    // the unit is new.
    runPhaser (vibe, sine (300.0, 4410, 0.5));
    vibe.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (vibe.IsDspRamInitialized());
    EXPECT_EQ (vibe.GetWorkArea().phase, 0);
    EXPECT_FLOAT_EQ (vibe.GetWorkArea().manualTarget, 0.27999988f);
    // This is the pole of a one-pole smoother with a 10 Hz corner at 44100 Hz, about 0.99858.
    EXPECT_NEAR (vibe.GetWorkArea().k, std::exp (-kHVLTwoPi<double> * 10.0 / 44100.0), 1e-6);

    vibe.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    // Clearing leaves m at 0 instead of its resting value, so the smoothing has to climb again
    // once audio runs.
    EXPECT_EQ (vibe.GetWorkArea().m, 0.0f);
}
