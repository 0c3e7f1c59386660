/*
 * Measures the compressor's gain with tones and compares it with a formula or with a second
 * setting. QuietGain gives the gain without reduction; the make-up case checks it against the
 * high-pass formula, and the release case uses it as the reference from which reduction is worked
 * out. Loud tones drive the reduction, and long runs let it settle before levels are taken,
 * because it recovers over more than a second.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "base/CHVLMath.h"
#include "effects/pedals/CDWFXPdlCompLeVst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
using Comp = CDWFXPdlCompLeVst;
constexpr std::size_t kSettle = 22050;

std::unique_ptr<Comp> WithKnobs (float sens, float level)
{
    auto unit = Make<Comp>();
    Set (*unit, Comp::kSens, sens);
    Set (*unit, Comp::kLevel, level);
    return unit;
}

// |(1 - z^-1) / (1 - p z^-1)| of the output high-pass.
double HighPassGain (double frequency)
{
    // The corner lies near (1 - p) x 44100 / 2 pi = 82 Hz, so at 1 kHz the factor is within 0.3%
    // of 1.
    const double p = 0.98828137;
    const std::complex<double> z1 = std::polar (1.0, -kHVLTwoPi<double> * frequency / 44100.0);
    return std::abs ((1.0 - z1) / (1.0 - p * z1));
}

// Gain at 1 kHz for a tone that stays under the threshold, so nothing is reduced.
double QuietGain (float sens, float level)
{
    auto unit = WithKnobs (sens, level);
    const double amplitude = 1.0e-3;
    const auto out = TailFrom (ProcessFirstChannel (*unit, sine (1000.0, kSettle + 22050, amplitude)), kSettle);
    return amplitudeAt (out, 1000.0) / amplitude;
}
} // namespace

TEST (Compressor, IdentityDefaultsAndTexts)
{
    Comp unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PCML"));
    EXPECT_EQ (EffectName (unit), "COMP LE");
    EXPECT_EQ (NumParameters (unit, 0), 2);
    EXPECT_EQ (NumParameters (unit, 1), 2);
    EXPECT_EQ (Get (unit, Comp::kSens), 19.0f);
    EXPECT_EQ (Get (unit, Comp::kLevel), 54.0f);
    // SENS shows 1 + value / 10 and LEVEL value / 10: 19 reads 2.9, 54 reads 5.4.
    EXPECT_EQ (Text (unit, Comp::kSens), "2.9");
    EXPECT_EQ (Text (unit, Comp::kLevel), "5.4");
    EXPECT_EQ (ValueString (unit, Comp::kSens, 90.0f), "10.0");
    EXPECT_EQ (Name (unit, Comp::kLevel), "LEVEL");
    EXPECT_EQ (Text (unit, Comp::kNumParams), "");
    EXPECT_EQ (Get (unit, Comp::kNumParams), -12345.0f);
}

TEST (Compressor, MakeUpIs96TimesLevelThroughTheHighPass)
{
    // SENS 90 gives an input gain of 1, LEVEL 100 an output factor of 0.5.
    EXPECT_NEAR (QuietGain (90.0f, 100.0f) / (96.0 * 0.5 * HighPassGain (1000.0)), 1.0, 0.005);
    // SENS 0 keeps 4 x 0.0087890634 = 0.035 of the gain at SENS 90, about 29 dB less.
    EXPECT_NEAR (QuietGain (0.0f, 100.0f) / QuietGain (90.0f, 100.0f), 4.0 * 0.0087890634, 0.0005);
    // LEVEL is not linear: half the travel already gives three quarters of the output.
    EXPECT_NEAR (QuietGain (90.0f, 50.0f) / QuietGain (90.0f, 100.0f), 0.75, 0.002);
}

TEST (Compressor, LoudInputsLandNearOneLevel)
{
    auto levelFor = [] (double amplitude) {
        auto unit = WithKnobs (90.0f, 100.0f);
        return rms (TailFrom (ProcessFirstChannel (*unit, sine (200.0, 88200, amplitude)), 44100));
    };
    // 18 dB apart at the input, within 2 dB at the output.
    EXPECT_NEAR (toDecibels (levelFor (0.8) / levelFor (0.1)), 0.0, 2.0);
}

TEST (Compressor, ReleasesWithATimeConstantOfAbout67000Samples)
{
    auto unit = WithKnobs (90.0f, 100.0f);
    ProcessFirstChannel (*unit, sine (200.0, 44100, 0.8)); // builds a reduction near 1

    // A quiet probe tone shows the reduction as 1 - gain / unreduced gain.
    const double amplitude = 5.0e-4;
    const double unreduced = QuietGain (90.0f, 100.0f) * amplitude;
    const auto probe = ProcessFirstChannel (*unit, sine (1000.0, 3 * 44100, amplitude));
    auto reductionAt = [&] (std::size_t start) {
        return 1.0 - amplitudeAt (Slice (probe, start, 4410), 1000.0) / unreduced;
    };
    const double g1 = reductionAt (22050);
    // The windows are equally long, so averaging over them scales both reductions alike and leaves
    // their ratio intact.
    const double g2 = reductionAt (88200);
    // The logarithm below needs a ratio above 1 and a positive divisor.
    ASSERT_GT (g1, g2);
    ASSERT_GT (g2, 0.0);
    // With tau at 67114, the 66150 samples between the windows shrink the reduction by exp
    // (0.986), about 2.7 times.
    const double tau = (88200.0 - 22050.0) / std::log (g1 / g2);
    EXPECT_NEAR (tau, 1.0 / (1.0 - 0.9999851), 0.05 * 67114.0);
}

TEST (Compressor, LevelZeroIsSilence)
{
    auto unit = WithKnobs (90.0f, 0.0f);
    const auto out = ProcessFirstChannel (*unit, sine (200.0, 22050, 0.8));
    EXPECT_EQ (peak (out.data(), out.size()), 0.0);
}

TEST (Compressor, ClearDspRamForgetsTheSignal)
{
    auto played = Make<Comp>();
    ProcessFirstChannel (*played, whiteNoise (kSettle, 0.7f));
    played->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    // The reference is cleared after a silent run of the same length, so the two units differ only
    // in the signal they heard.
    auto quiet = Make<Comp>();
    ProcessFirstChannel (*quiet, Silence (kSettle));
    quiet->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    const auto input = sine (220.0, 4410, 0.3);
    EXPECT_EQ (ProcessFirstChannel (*played, input), ProcessFirstChannel (*quiet, input));
}
