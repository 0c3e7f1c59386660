/*
 * Pins the behaviour of two level effects, one that scales a single channel and one that scales a
 * stereo pair, through the values they store, the texts they show and the samples they produce.
 * The tests build a fresh unit each time, set row 0 in panel units and run short buffers through
 * it, so no smoothing state carries over between tests. Gains are recovered by comparing output
 * with input, which checks the control law end to end.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlVolumeVst.h"
#include "effects/pedals/CDWFXProgramLevelVst.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace riffolo::test;
using namespace riffolo::test::rig;

TEST (VolumePedal, IdentityAndTexts)
{
    CDWFXPdlVolumeVst unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PVOL"));
    EXPECT_EQ (EffectName (unit), "VOLUME");
    EXPECT_EQ (NumParameters (unit, 0), 1);
    EXPECT_EQ (NumParameters (unit, 1), 1);
    EXPECT_EQ (Get (unit, 0), 100.0f);
    EXPECT_EQ (Text (unit, 0), "10.0");
    // Texts show tenths cut off, not rounded: 55.9 gives 5.59 and reads "5.5".
    EXPECT_EQ (ValueString (unit, 0, 55.9f), "5.5");
    EXPECT_EQ (Name (unit, 0), "VOLUME");
    EXPECT_EQ (Field<float> (unit, 0, kParamDescFieldMax), 100.0f);
    EXPECT_EQ (Text (unit, 1), "");
    unit.setParameter (0, 0.5f);
    EXPECT_EQ (Get (unit, 0), 50.0f); // trunc(101 x 0.5 - 1/202)
}

TEST (VolumePedal, SquareLawSettlesAfterTheFadeIn)
{
    struct Case { float volume; float gain; };
    // The law is the square of VOLUME / 100, so 50 gives 0.5 x 0.5 = 0.25.
    for (const Case c : { Case { 100.0f, 1.0f }, Case { 50.0f, 0.25f }, Case { 0.0f, 0.0f } })
    {
        CDWFXPdlVolumeVst unit (nullptr);
        Set (unit, 0, c.volume);
        const auto in = sine (440.0, 22050, 0.9);
        const auto out = ProcessFirstChannel (unit, in);
        EXPECT_LT (std::fabs (out[10]), 0.05f); // fades in from silence
        // Skips 13230 samples, 300 ms at 44100 Hz, so that the fade has ended before the gain is
        // compared.
        for (std::size_t i = 13230; i < out.size(); i += 89)
            ASSERT_NEAR (out[i], c.gain * in[i], 2.0e-5) << c.volume;
    }
}

TEST (VolumePedal, WritesOnlyChannelZero)
{
    CDWFXPdlVolumeVst unit (nullptr);
    std::vector<float> in0 (64, 0.5f), in1 (64, 0.5f), out0 (64, 7.0f), out1 (64, 7.0f);
    float* in[2] = { in0.data(), in1.data() };
    float* out[2] = { out0.data(), out1.data() };
    // The outputs are prefilled with 7, a value the 0.5 input cannot reach, so any write to
    // channel 1 would show.
    unit.processReplacing (in, out, 64);
    EXPECT_NE (out0[63], 7.0f);
    for (float v : out1)
        ASSERT_EQ (v, 7.0f);
}

namespace
{
// Gain of both channels for a program level value.
std::pair<float, float> ProgramGain (float value)
{
    CDWFXProgramLevelVst unit (nullptr);
    Set (unit, 0, value);
    std::vector<float> left (16, 0.5f), right (16, -0.25f);
    float* channels[2] = { left.data(), right.data() };
    // Input and output share the same buffers, so this also covers in-place processing. Dividing
    // by 0.5 and -0.25 is exact, which lets the caller compare the two channel gains for equality.
    unit.processReplacing (channels, channels, 16);
    return { left[15] / 0.5f, right[15] / -0.25f };
}
} // namespace

TEST (ProgramLevel, IdentityAndTexts)
{
    CDWFXProgramLevelVst unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PGLV"));
    EXPECT_EQ (unit.getAeffect()->numInputs, 2);
    EXPECT_EQ (unit.getAeffect()->numOutputs, 2);
    EXPECT_EQ (EffectName (unit), "PROGRAM LEVEL");
    EXPECT_EQ (NumParameters (unit, 1), 1);
    EXPECT_EQ (Get (unit, 0), 50.0f);
    EXPECT_EQ (Text (unit, 0), "5.0");
    EXPECT_EQ (ValueString (unit, 0, 120.0f), "untouched"); // not implemented by this unit
    EXPECT_EQ (Field<int> (unit, 0, kParamDescFieldSteps), 201);
    EXPECT_EQ (Field<float> (unit, 0, kParamDescFieldMax), 200.0f);
    unit.setParameter (0, 1.0f);
    EXPECT_EQ (Get (unit, 0), 200.0f);
    EXPECT_EQ (Text (unit, 0), "20.0");
}

TEST (ProgramLevel, LevelAndBoostLaw)
{
    struct Case { float value; float gain; };
    // Above 100 the factor rises by 0.03 per step: 101 gives 1.03 and 200 gives 1 + 100 x 0.03 =
    // 4. Values outside 0 to 200 take the gain of the nearest end.
    const Case cases[] = {
        { 0.0f, 0.0f },
        { 50.0f, 1.4125376f * 0.75f },      // +0.5 dB
        { 100.0f, 1.4125376f },             // +3 dB
        { 101.0f, 1.4125376f * 1.03f },
        { 200.0f, 1.4125376f * 4.0f },      // +15 dB
        { -5.0f, 0.0f },
        { 100000.0f, 1.4125376f * 4.0f },   // a damaged program cannot boost beyond the table
    };
    for (const Case& c : cases)
    {
        const auto gain = ProgramGain (c.value);
        EXPECT_NEAR (gain.first, c.gain, 1.0e-5) << c.value;
        EXPECT_EQ (gain.first, gain.second) << c.value;
    }

    CDWFXProgramLevelVst unit (nullptr);
    Set (unit, 0, 100000.0f);
    EXPECT_EQ (Get (unit, 0), 100000.0f); // stored as given
}

TEST (ProgramLevel, InitializeDspRamReturnsToTheDefault)
{
    CDWFXProgramLevelVst unit (nullptr);
    Set (unit, 0, 180.0f);
    // Initialising resets the level itself to 50, not just the processing state.
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_EQ (Get (unit, 0), 50.0f);
}
