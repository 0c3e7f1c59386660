/*
 * Plays tones, noise and silence through the acoustic simulator and measures what comes out. The
 * sound cases isolate one path at a time with the knobs: BODY 0 mutes the body model, TREBLE 0
 * leaves the bass low-pass, and BASS 0 at 3 kHz leaves little but the levelled string path.
 * WithKnobs builds a new unit for a measurement, because filters and leveller carry state from one
 * block to the next. The last case relies on that carry-over and therefore keeps a single unit.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "base/CHVLMath.h"
#include "effects/pedals/CDWFXPdlAcousticLeVst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
using Acoustic = CDWFXPdlAcousticLeVst;
constexpr std::size_t kSettle = 22050;

std::unique_ptr<Acoustic> WithKnobs (float body, float bass, float treble, float type = 2.0f)
{
    auto unit = Make<Acoustic>();
    Set (*unit, Acoustic::kBody, body);
    Set (*unit, Acoustic::kBass, bass);
    Set (*unit, Acoustic::kTreble, treble);
    Set (*unit, Acoustic::kType, type);
    return unit;
}
} // namespace

TEST (AcousticSimulator, IdentityDefaultsAndTexts)
{
    Acoustic unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PACL"));
    EXPECT_EQ (EffectName (unit), "ACOUSTIC LE");
    EXPECT_EQ (NumParameters (unit, 0), 4);
    EXPECT_EQ (NumParameters (unit, 1), 4);
    const float defaults[4] = { 67.0f, 50.0f, 50.0f, 2.0f };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (Get (unit, i), defaults[i]) << i;

    // BODY shows value / 10, so 67 reads 6.7, while BASS and TREBLE show 1 + value / 10, so 50
    // reads 6.0 and 90 reads 10.0.
    EXPECT_EQ (Text (unit, Acoustic::kBody), "6.7");
    EXPECT_EQ (Text (unit, Acoustic::kBass), "6.0");
    EXPECT_EQ (Text (unit, Acoustic::kType), "T-L");
    EXPECT_EQ (Display (unit, Acoustic::kType), "T-L");
    // The value string numbers the types from 1, so stored type 2 gives 3 where the text gives its
    // name.
    EXPECT_EQ (ValueString (unit, Acoustic::kType, 2.0f), "3");
    EXPECT_EQ (ValueString (unit, Acoustic::kTreble, 90.0f), "10.0");
    EXPECT_EQ (Text (unit, Acoustic::kNumParams), "");

    const char* names[4] = { "M-S", "G-S", "T-L", "RESO" };
    for (int type = 0; type < 4; ++type)
    {
        Set (unit, Acoustic::kType, static_cast<float> (type));
        EXPECT_EQ (Text (unit, Acoustic::kType), names[type]);
    }
    // A damaged program's TYPE reads as the nearest type.
    Set (unit, Acoustic::kType, 7.0f);
    EXPECT_EQ (Get (unit, Acoustic::kType), 7.0f);
    EXPECT_EQ (Text (unit, Acoustic::kType), "RESO");
    Set (unit, Acoustic::kType, -3.0f);
    EXPECT_EQ (Text (unit, Acoustic::kType), "M-S");
}

TEST (AcousticSimulator, BodyZeroIsThePlainMixWhateverTheType)
{
    const auto input = whiteNoise (8820, 0.5f);
    auto reference = WithKnobs (0.0f, 50.0f, 50.0f, 0.0f);
    const auto expected = ProcessFirstChannel (*reference, input);
    for (float type : { 1.0f, 2.0f, 3.0f })
    {
        auto unit = WithKnobs (0.0f, 50.0f, 50.0f, type);
        // Exact equality: at BODY 0 not even a rounding difference between types is allowed.
        EXPECT_EQ (ProcessFirstChannel (*unit, input), expected) << type;
    }
    // With BODY up the body model is heard.
    auto ms = WithKnobs (100.0f, 50.0f, 50.0f, 0.0f);
    auto reso = WithKnobs (100.0f, 50.0f, 50.0f, 3.0f);
    EXPECT_GT (std::fabs (toDecibels (rms (ProcessFirstChannel (*ms, input)) / rms (ProcessFirstChannel (*reso, input)))), 0.5);
}

TEST (AcousticSimulator, TrebleZeroLeavesTheBassPathAlone)
{
    // BODY 0, TREBLE 0: 4 x BASS x a one-pole low-pass near 197 Hz with unity DC gain.
    const double amplitude = 0.05;
    const double f = 60.0;
    // The DC gain is b0 / (1 - pole) = 0.02809 / 0.02809 = 1, and at 60 Hz lowPass comes to about
    // 0.96.
    const double b0 = 4.0 * 0.0070232162;
    const double pole = 4.0 * 0.24297658;
    const std::complex<double> z1 = std::polar (1.0, -kHVLTwoPi<double> * f / 44100.0);
    const double lowPass = std::abs (b0 / (1.0 - pole * z1));

    auto full = WithKnobs (0.0f, 90.0f, 0.0f);
    const auto loud = TailFrom (ProcessFirstChannel (*full, sine (f, kSettle + 22050, amplitude)), kSettle);
    EXPECT_NEAR (amplitudeAt (loud, f) / (4.0 * amplitude * lowPass), 1.0, 0.01);

    auto least = WithKnobs (0.0f, 0.0f, 0.0f);
    const auto soft = TailFrom (ProcessFirstChannel (*least, sine (f, kSettle + 22050, amplitude)), kSettle);
    // BASS 0 does not mute the path: it keeps 1/32 of the level at 90.
    EXPECT_NEAR (amplitudeAt (soft, f) / amplitudeAt (loud, f), 0.03125, 0.0005);

    auto bright = WithKnobs (0.0f, 90.0f, 0.0f);
    // At 5 kHz the low-pass passes about 0.04, so a tone above a tenth of the 60 Hz level would
    // mean sound leaking round it.
    const auto high = TailFrom (ProcessFirstChannel (*bright, sine (5000.0, kSettle + 22050, amplitude)), kSettle);
    EXPECT_LT (amplitudeAt (high, 5000.0), 0.1 * amplitudeAt (loud, f));
}

TEST (AcousticSimulator, TheLevellerHoldsTheStringPathSteady)
{
    auto levelFor = [] (double amplitude) {
        auto unit = WithKnobs (0.0f, 0.0f, 90.0f);
        // The first second is dropped so that the leveller has settled before the level is taken.
        return rms (TailFrom (ProcessFirstChannel (*unit, sine (3000.0, 88200, amplitude)), 44100));
    };
    // Quiet strings pass at unity gain; once they reach the target the level holds:
    // 12 dB apart at the input, within 1 dB at the output.
    EXPECT_NEAR (toDecibels (levelFor (0.1) / levelFor (0.05)), 6.02, 0.1);
    EXPECT_NEAR (toDecibels (levelFor (0.8) / levelFor (0.2)), 0.0, 1.0);
}

TEST (AcousticSimulator, BodyRingsOnAndClearDspRamStopsItAtOnce)
{
    auto unit = WithKnobs (100.0f, 50.0f, 50.0f, 3.0f);
    ProcessFirstChannel (*unit, whiteNoise (kSettle, 0.5f));
    // This must follow the noise on the same unit: the input is already silent, so what sounds is
    // stored energy.
    const auto ringing = ProcessFirstChannel (*unit, Silence (441));
    EXPECT_GT (peak (ringing.data(), ringing.size()), 1.0e-3);

    unit->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    const auto cleared = ProcessFirstChannel (*unit, Silence (441));
    // The limit is exactly zero, not merely quiet, so a decaying tail fails.
    EXPECT_EQ (peak (cleared.data(), cleared.size()), 0.0);
}
