/*
 * Checks the ring modulator's identity and texts, the pitch of its oscillator, its direct path and
 * the restart of its phase. Units are built with all four knobs set, fed a constant or a sine, and
 * measured after the opening stretch has been cut off. Feeding a constant exposes the oscillator
 * itself, so its frequency can be counted from zero crossings.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlRingModulatorVst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
using RingMod = CDWFXPdlRingModulatorVst;

// All four knobs are set before any audio runs, so no block is processed with the defaults.
std::unique_ptr<RingMod> WithKnobs (float direct, float effect, float filter, float manual)
{
    auto unit = Make<RingMod>();
    Set (*unit, RingMod::kDirect, direct);
    Set (*unit, RingMod::kEffect, effect);
    Set (*unit, RingMod::kFilter, filter);
    Set (*unit, RingMod::kManual, manual);
    return unit;
}

// Positive-going zero crossings per second.
double MeasuredFrequency (const std::vector<float>& x)
{
    int crossings = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    // Crossings at samples 100, 200 and 300 give 2 x 44100 / 200 = 441 Hz. Measuring from first to
    // last crossing keeps partial cycles at the ends out of the result.
    for (std::size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    // Fewer than two crossings hold no full period, so 0 is returned and the division is skipped.
    return crossings > 1 ? (crossings - 1) * 44100.0 / static_cast<double> (last - first) : 0.0;
}
} // namespace

TEST (RingModulator, IdentityDefaultsAndTexts)
{
    RingMod unit (nullptr);
    EXPECT_EQ (unit.getAeffect()->uniqueID, AEffectFourCC ("PRGM"));
    EXPECT_EQ (EffectName (unit), "RING MODULATOR");
    EXPECT_EQ (NumParameters (unit, 0), 4);
    EXPECT_EQ (NumParameters (unit, 1), 4);
    const float defaults[4] = { 50.0f, 100.0f, 43.0f, 55.0f };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (Get (unit, i), defaults[i]) << i;
    EXPECT_EQ (Text (unit, RingMod::kDirect), "5.0");
    // The filter text is offset by ten before scaling: 43 reads as 5.3 and 90 as 10.0, while the
    // manual knob's 55 reads as 5.5.
    EXPECT_EQ (Text (unit, RingMod::kFilter), "5.3");
    EXPECT_EQ (Text (unit, RingMod::kManual), "5.5");
    EXPECT_EQ (ValueString (unit, RingMod::kFilter, 90.0f), "10.0");
    EXPECT_EQ (Text (unit, RingMod::kNumParams), "");
}

TEST (RingModulator, OscillatorFollowsTheFourthPowerOfManual)
{
    // A constant input makes the oscillator itself the output. Its frequency is the phase
    // step over 2^32 turns: 0.1813965 x (MANUAL / 100)^4 x 2^31 per sample.
    for (float manual : { 40.0f, 55.0f, 80.0f, 100.0f })
    {
        auto unit = WithKnobs (0.0f, 100.0f, 90.0f, manual);
        const auto out = TailFrom (ProcessFirstChannel (*unit, std::vector<float> (3 * 44100, 0.25f)), 44100);
        const float m = manual / 100.0f;
        // Truncation matches a phase step held as a whole number. At MANUAL 40 the fourth power is
        // 0.0256, giving about 102 Hz.
        const double step = std::trunc (0.1813965 * m * m * m * m * 2147483648.0);
        const double expected = step / 4294967296.0 * 44100.0;
        EXPECT_NEAR (MeasuredFrequency (out) / expected, 1.0, 0.005) << manual;
    }
    // With MANUAL at 100 the power term is 1, so the top frequency is 0.1813965 x 22050, just
    // under 4000 Hz.
    EXPECT_NEAR (0.1813965 * 44100.0 / 2.0, 4000.0, 1.0);
}

TEST (RingModulator, ManualZeroLeavesTheFilteredInputUnmodulated)
{
    auto unit = WithKnobs (0.0f, 100.0f, 90.0f, 0.0f);
    const auto out = TailFrom (ProcessFirstChannel (*unit, sine (300.0, 66150, 0.5)), 22050);
    const double fundamental = amplitudeAt (out, 300.0);
    // The phase step is 0 here, so the oscillator holds one value; a level above the input's 0.5
    // shows that this value is not zero.
    EXPECT_GT (fundamental, 0.5);
    // A moving or signal-driven carrier would add other partials; the octave above and below must
    // stay 80 dB under the fundamental.
    EXPECT_LT (amplitudeAt (out, 600.0), 1.0e-4 * fundamental);
    EXPECT_LT (amplitudeAt (out, 150.0), 1.0e-4 * fundamental);
}

TEST (RingModulator, DirectAloneIsThreeDecibelsUp)
{
    auto unit = WithKnobs (100.0f, 0.0f, 43.0f, 55.0f);
    const auto in = sine (440.0, 88200, 0.5);
    // Checking starts 1.5 s in, after the level has settled; 1.4125375 is 10^(3/20).
    const auto out = ProcessFirstChannel (*unit, in);
    for (std::size_t i = 66150; i < out.size(); i += 101)
        ASSERT_NEAR (out[i], 1.4125375f * in[i], 5.0e-5) << i;
}

TEST (RingModulator, ClearDspRamRestartsThePhase)
{
    auto a = WithKnobs (0.0f, 100.0f, 90.0f, 80.0f);
    auto b = WithKnobs (0.0f, 100.0f, 90.0f, 80.0f);
    const auto dc = std::vector<float> (22050, 0.25f);
    ProcessFirstChannel (*a, dc);
    ProcessFirstChannel (*b, dc);
    // The extra 777 samples are about 28.87 turns at this setting, so the two phases differ before
    // the clear. Without them the outputs would match even if the clear did nothing.
    ProcessFirstChannel (*a, std::vector<float> (777, 0.25f));
    a->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    b->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    // Exact equality requires the clear to reset everything that the extra samples changed, filter
    // state included.
    EXPECT_EQ (ProcessFirstChannel (*a, dc), ProcessFirstChannel (*b, dc));
}
