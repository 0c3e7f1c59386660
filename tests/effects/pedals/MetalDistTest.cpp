/*
 * Checks the metal distortion's parameters, its level and drive laws and its three-band tone
 * stack. GainAt builds a unit, sets DRIVE 0, applies the given settings and returns the output
 * amplitude of a tiny tone, so the clipper stays linear and only ratios of its results have a
 * meaning. The last two cases reset state through vendorSpecific, and there the order matters:
 * after kDWFXInitializeDspRam the unit is silent until the panel is set again.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlMetalDistVst.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
using Metal = CDWFXPdlMetalDistVst;
constexpr std::size_t kSettle = 13230;

// The settled output for a tone small enough to keep the clipper linear (DRIVE 0).
std::vector<float> SmallTone (Metal& unit, double frequency, double amplitude = 1.0e-5)
{
    return TailFrom (ProcessFirstChannel (unit, sine (frequency, kSettle + 22050, amplitude)), kSettle);
}

double GainAt (double frequency, std::initializer_list<std::pair<int, float>> settings)
{
    Metal unit (nullptr);
    // Needed first because the default DRIVE is 90; the caller's settings come after it and can
    // override it.
    Set (unit, Metal::kDrive, 0.0f);
    for (const auto& s : settings)
        Set (unit, s.first, s.second);
    return amplitudeAt (SmallTone (unit, frequency), frequency);
}
} // namespace

TEST (MetalDist, IdentityCountsAndDefaults)
{
    Metal unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PMDT"));
    EXPECT_EQ (unit.GetUniqueId(), 48);
    EXPECT_EQ (unit.getVendorVersion(), 0x1000000);
    EXPECT_EQ (EffectName (unit), "METAL DIST");
    EXPECT_EQ (ProductString (unit), "METAL DIST");
    EXPECT_EQ (NumParameters (unit, 0), 5);
    EXPECT_EQ (NumParameters (unit, 1), 23);

    // Indices 0 to 4 are the panel knobs that the reset case sets again; there must be a value for
    // each index below kNumParams.
    const int defaults[23] = { 90, 57, 46, 60, 74, 132, 677, 952, 15, 105, 120, 13,
                               4894, 100, 19, 9924, 25, 8, 100, 13, 985, 14, 2727 };
    for (int i = 0; i < Metal::kNumParams; ++i)
    {
        EXPECT_EQ (Get (unit, i), static_cast<float> (defaults[i])) << i;
        EXPECT_EQ (Field<float> (unit, i, kParamDescFieldDefault), static_cast<float> (defaults[i])) << i;
    }
    EXPECT_EQ (Get (unit, Metal::kNumParams), -12345.0f);
}

TEST (MetalDist, ParameterTexts)
{
    Metal unit (nullptr);
    EXPECT_EQ (Text (unit, Metal::kDrive), "10.0");
    EXPECT_EQ (Text (unit, Metal::kLevel), "5.7");
    EXPECT_EQ (Text (unit, Metal::kLpfFc), "677Hz");
    EXPECT_EQ (Text (unit, Metal::kBpfQ), "1.5");
    EXPECT_EQ (Text (unit, Metal::kPstEq1Gain), "+12.0 dB");
    EXPECT_EQ (Text (unit, Metal::kTrebHpfFc), "2727Hz");
    EXPECT_EQ (Display (unit, Metal::kTrebHpfFc), "2727");
    EXPECT_EQ (ValueString (unit, Metal::kBass, 100.0f), "10.0");
    EXPECT_EQ (ValueString (unit, Metal::kDrive, 0.0f), "1.0");
    EXPECT_EQ (Text (unit, Metal::kNumParams), "");
    EXPECT_EQ (Name (unit, Metal::kMidBpfFc), "MidBpfFc");
}

TEST (MetalDist, LevelFollowsACubeLawAndDriveKeepsItsFloor)
{
    // Dividing by the LEVEL 100 result cancels the rest of the path, leaving (50 / 100)^3 = 0.125.
    const double full = GainAt (1000.0, { { Metal::kLevel, 100.0f } });
    EXPECT_NEAR (GainAt (1000.0, { { Metal::kLevel, 50.0f } }) / full, 0.125, 0.002);

    Metal atZero (nullptr);
    Metal atFull (nullptr);
    Set (atZero, Metal::kDrive, 0.0f);
    Set (atFull, Metal::kDrive, 90.0f);
    // Full DRIVE amplifies about 1 / 0.026 = 38 times more than DRIVE 0, so the probe is 100 times
    // weaker than the default tone to keep the clipper linear in both units.
    const double ratio = amplitudeAt (SmallTone (atZero, 1000.0, 1.0e-7), 1000.0)
                         / amplitudeAt (SmallTone (atFull, 1000.0, 1.0e-7), 1000.0);
    EXPECT_NEAR (ratio, 0.025999907, 0.001);
}

TEST (MetalDist, ToneStackBandsAtHalfAreFlat)
{
    // With every band at 50 the band filters contribute nothing, wherever they sit.
    const auto flat = { std::pair<int, float> { Metal::kTreble, 50.0f }, { Metal::kMiddle, 50.0f }, { Metal::kBass, 50.0f } };
    for (double f : { 200.0, 985.0, 5000.0 })
    {
        const double reference = GainAt (f, flat);
        // The middle band is moved onto the test tone itself, where a contribution would be
        // largest.
        const double moved = GainAt (f, { { Metal::kTreble, 50.0f }, { Metal::kMiddle, 50.0f }, { Metal::kBass, 50.0f },
                                          { Metal::kMidBpfFc, static_cast<float> (f) }, { Metal::kBassBpfFc, 300.0f },
                                          { Metal::kTrebHpfFc, 1000.0f } });
        EXPECT_NEAR (toDecibels (moved / reference), 0.0, 0.05) << f;
    }
}

TEST (MetalDist, ToneStackBandsCutAtZeroAndBoostAtFull)
{
    // A band at 0 subtracts its whole band-pass (a notch at the centre); at 100 it adds three
    // times it (four times the signal at the centre). NaN marks a notch.
    struct Case { int band; float value; double frequency; double expectedDb; };
    // 985 and 100 Hz are the default centres of the two bands. At full the sum is 1 + 3 = 4, or 20
    // log 4 = 12.04 dB; at zero it is 1 - 1 = 0, which has no finite decibel value to compare
    // with.
    const Case cases[] = {
        { Metal::kMiddle, 0.0f, 985.0, std::nan ("") },
        { Metal::kMiddle, 100.0f, 985.0, 12.04 },
        { Metal::kBass, 0.0f, 100.0, std::nan ("") },
        { Metal::kBass, 100.0f, 100.0, 12.04 },
    };
    for (const Case& c : cases)
    {
        // TREBLE stays at 50 in both runs and the other filters are the same, so the ratio shows
        // the tested band alone.
        const double flat = GainAt (c.frequency, { { Metal::kTreble, 50.0f }, { Metal::kMiddle, 50.0f }, { Metal::kBass, 50.0f } });
        const double moved = GainAt (c.frequency, { { Metal::kTreble, 50.0f },
                                                    { Metal::kMiddle, c.band == Metal::kMiddle ? c.value : 50.0f },
                                                    { Metal::kBass, c.band == Metal::kBass ? c.value : 50.0f } });
        // NaN never compares equal, not even to itself, hence isnan; a notch need only be 30 dB
        // deep.
        if (std::isnan (c.expectedDb))
            EXPECT_LT (toDecibels (moved / flat), -30.0) << c.band;
        else
            EXPECT_NEAR (toDecibels (moved / flat), c.expectedDb, 0.5) << c.band;
    }
}

TEST (MetalDist, InitializeDspRamSilencesUntilThePanelIsSetAgain)
{
    Metal unit (nullptr);
    ProcessFirstChannel (unit, sine (440.0, 4410, 0.5));
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (unit.IsDspRamInitialized());
    const auto silent = ProcessFirstChannel (unit, sine (440.0, 8820, 0.5));
    // A tone is fed in and nothing comes out, so the reset has cleared the panel's effect and not
    // just the signal memory.
    EXPECT_EQ (peak (silent.data(), silent.size()), 0.0);

    // Once the panel is set again it plays like a new unit.
    const int panel[5] = { 90, 57, 46, 60, 74 };
    for (int i = 0; i < 5; ++i)
        Set (unit, i, static_cast<float> (panel[i]));
    Metal fresh (nullptr);
    const auto input = sine (440.0, 22050, 0.5);
    // Only the settled second half is compared, by level and within 1%, as the two units start
    // from different states.
    const auto after = TailFrom (ProcessFirstChannel (unit, input), 11025);
    const auto reference = TailFrom (ProcessFirstChannel (fresh, input), 11025);
    EXPECT_NEAR (rms (after) / rms (reference), 1.0, 0.01);
}

TEST (MetalDist, ClearDspRamForgetsTheSignal)
{
    Metal played (nullptr);
    ProcessFirstChannel (played, whiteNoise (kSettle, 0.7f));
    played.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    // Both units play kSettle samples and are cleared, so the noise is the only difference in
    // their past.
    Metal quiet (nullptr);
    ProcessFirstChannel (quiet, Silence (kSettle));
    quiet.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    const auto input = sine (220.0, 4410, 0.3);
    EXPECT_EQ (ProcessFirstChannel (played, input), ProcessFirstChannel (quiet, input));
}
