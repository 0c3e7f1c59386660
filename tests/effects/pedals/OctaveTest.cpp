/*
 * Checks the octave pedal through its host interface: identity, parameter texts, the level curve
 * of the direct signal, the pitch of the two lower voices and the effect of a RAM clear. Signal
 * tests build a new unit, set its three levels and measure a generated sine, skipping the opening
 * stretch where levels still glide. The smoothing inside a unit carries state from block to block,
 * so a test that needs a fresh start creates its own unit or clears the RAM first.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlOctaveVst.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
using Octave = CDWFXPdlOctaveVst;

// The low-pass parameter keeps its default of 10000, so a test that needs another value sets it
// afterwards, before the first block.
std::unique_ptr<Octave> WithVoices (float direct, float octave1, float octave2)
{
    auto unit = Make<Octave>();
    Set (*unit, Octave::kDirect, direct);
    Set (*unit, Octave::kOctave1, octave1);
    Set (*unit, Octave::kOctave2, octave2);
    return unit;
}
} // namespace

TEST (Octave, IdentityCountsDefaultsAndTexts)
{
    Octave unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("POCT"));
    EXPECT_EQ (unit.GetUniqueId(), 0);
    EXPECT_EQ (EffectName (unit), "OCTAVE");
    // The selector passed to the count matters: 0 reports three parameters and 1 reports four.
    EXPECT_EQ (NumParameters (unit, 0), 3);
    EXPECT_EQ (NumParameters (unit, 1), 4);
    EXPECT_EQ (Get (unit, Octave::kDirect), 50.0f);
    EXPECT_EQ (Get (unit, Octave::kOctave1), 35.0f);
    EXPECT_EQ (Get (unit, Octave::kOctave2), 17.0f);
    EXPECT_EQ (Get (unit, Octave::kLpf), 10000.0f);
    EXPECT_EQ (Text (unit, Octave::kDirect), "5.0");
    // Texts show a tenth of the stored value, so 10000 reads as 1000.0 and 50 as 5.0.
    EXPECT_EQ (Text (unit, Octave::kLpf), "1000.0");
    EXPECT_EQ (ValueString (unit, Octave::kOctave2, 100.0f), "10.0");
    EXPECT_EQ (Name (unit, Octave::kOctave1), "1 OCTAVE");
    EXPECT_EQ (Text (unit, Octave::kNumParams), "");

    Set (unit, Octave::kNumParams, 7.0f); // nothing, not even a stored value
    EXPECT_EQ (Get (unit, Octave::kNumParams), -12345.0f);
}

TEST (Octave, DirectAloneFollowsItsCurveUnlimited)
{
    struct Case { float direct; float gain; };
    const Case cases[] = { { 100.0f, 1.4125374f }, { 50.0f, 2.0f * 0.7062687f * 0.75f }, { 0.0f, 0.0f } };
    // The quantised glide settles within a few float steps of its target.
    for (const Case& c : cases)
    {
        auto unit = WithVoices (c.direct, 0.0f, 0.0f);
        const auto in = sine (330.0, 22050, 1.0);
        const auto out = ProcessFirstChannel (*unit, in);
        // Comparison starts at 13230 samples, 0.3 s in, once the glide has settled; the expected
        // gain at 50 is 2 x 0.7062687 x 0.75, about 1.059.
        for (std::size_t i = 13230; i < out.size(); i += 97)
            ASSERT_NEAR (out[i], c.gain * in[i], 3.0e-5) << c.direct << " at " << i;
    }
    auto loud = WithVoices (100.0f, 0.0f, 0.0f);
    const auto out = ProcessFirstChannel (*loud, sine (330.0, 22050, 1.0));
    EXPECT_GT (peak (out.data(), out.size()), 1.4); // not limited to +-1
}

TEST (Octave, VoicesSitOneAndTwoOctavesBelow)
{
    const double f = 440.0;
    {
        auto unit = WithVoices (0.0f, 100.0f, 0.0f);
        // Dropping 22050 of 66150 samples leaves one second, which holds whole cycles of 440, 220
        // and 110 Hz.
        const auto out = TailFrom (ProcessFirstChannel (*unit, sine (f, 66150, 0.5)), 22050);
        EXPECT_GT (amplitudeAt (out, f / 2.0), 10.0 * amplitudeAt (out, f));
        EXPECT_GT (amplitudeAt (out, f / 2.0), 0.05);
    }
    {
        auto unit = WithVoices (0.0f, 0.0f, 100.0f);
        const auto out = TailFrom (ProcessFirstChannel (*unit, sine (f, 66150, 0.5)), 22050);
        EXPECT_GT (amplitudeAt (out, f / 4.0), 10.0 * amplitudeAt (out, f / 2.0));
        EXPECT_GT (amplitudeAt (out, f / 4.0), 0.02);
    }
}

TEST (Octave, LpfZeroFreezesTheSquaresOfAFreshUnit)
{
    // The smoothed squares start at 0 and a pole of 1 keeps them there: no octave voice.
    auto unit = WithVoices (0.0f, 100.0f, 100.0f);
    // This must precede the first block, because squares that have already moved off 0 would be
    // held at that value instead.
    Set (*unit, Octave::kLpf, 0.0f);
    const auto out = ProcessFirstChannel (*unit, sine (440.0, 22050, 0.5));
    EXPECT_EQ (peak (out.data(), out.size()), 0.0);
}

TEST (Octave, ClearDspRamForgetsTheSignal)
{
    auto played = Make<Octave>();
    // The default levels are all above zero, so anything left in the filters would be heard in the
    // silence that follows.
    ProcessFirstChannel (*played, whiteNoise (13230, 0.7f));
    played->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    const auto out = ProcessFirstChannel (*played, Silence (256));
    EXPECT_EQ (peak (out.data(), out.size()), 0.0);
}
