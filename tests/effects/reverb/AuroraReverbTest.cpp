/*
 * Measures a stereo tank reverb in three models by its impulse responses and by the coefficients
 * and delay lengths in its work area. The usual path is to build a model, set its rows, let the
 * smoothed levels settle, then send an impulse and compare decay, onset or energy with a
 * prediction. Filter tests skip the audio and evaluate the transfer function from the stored
 * coefficients instead. Order matters: settings come before settling, and settling before any
 * measurement.
 */
#include "ReverbTestUnits.h"
#include "base/CHVLMath.h"
#include "effects/reverb/CDWFXRvbAuroraVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace riffolo::test;
using namespace riffolo::test::rig;
using namespace riffolo::test::reverb;
using A = CDWFXRvbAuroraVst;

namespace
{
// 0 room, 1 chamber, 2 hall.
std::unique_ptr<A> makeAurora (int model)
{
    // Relies on the three Aurora kinds having consecutive values, room first.
    return MakeReverb<A> (kAuroraRoom + model);
}

// Wet only, no damping, flat bass and equaliser, no modulation: TIME alone sets the decay.
void setUndamped (A& unit, int time)
{
    SetParameters (unit, { { A::kTime, float (time) }, { A::kHiDamp, 0.0f }, { A::kLoGain, 0.0f }, { A::kMix, 100.0f },
                           { A::kPreDelay, 0.0f }, { A::kBand1, 0.0f }, { A::kBand2, 0.0f }, { A::kDepth, 0.0f } });
}

// Half a round trip of the tank (modulated all-pass, delay, all-pass, delay) scales by D twice:
// once in the bass shelf and once in the feedback.
double predictedReverbTime (const AuroraWorkArea& w, int time)
{
    // The factor D runs from 0.01 to 0.99 so that even TIME 100 decays. TIME 30 gives 0.304 and
    // TIME 60 gives 0.598.
    const double d = time / 100.0 * 0.98 + 0.01;
    // Averages the left and right halves, each the sum of its four line lengths, and adds three
    // samples of latency.
    const double half = 0.5 * ((w.ML + w.L1 + w.LA + w.L2) + (w.MR + w.R1len + w.RA + w.R2len)) + 3.0;
    // The loss counts twice because D is applied twice per half trip: for TIME 30 it is 2 x 10.3 =
    // 20.7 dB.
    return LoopReverbTime (-2.0 * HVLGainToDb (d), half);
}
} // namespace

TEST (AuroraReverb, DecayTimeFollowsTime)
{
    for (int model = 0; model < 3; ++model)
    {
        for (int time : { 30, 60 })
        {
            SCOPED_TRACE (testing::Message() << "model " << model << " TIME " << time);
            auto unit = makeAurora (model);
            setUndamped (*unit, time);
            // The prediction reads the line lengths from the unit itself, so it follows the SIZE
            // default of each model.
            const double expected = predictedReverbTime (unit->GetWorkArea(), time);
            Settle (*unit);
            // Records 80 % of the expected reverberation time plus a fixed margin, which leaves
            // enough decay to measure without rendering the full tail.
            const Stereo ir = ImpulseResponse (*unit, std::size_t (expected * 44100.0 * 0.8) + 16384);
            EXPECT_NEAR (ReverbTime (ir), expected, 0.2 * expected);
            EXPECT_LT (std::fabs (ChannelCorrelation (ir, 0, ir.size())), 0.3);
        }
    }
}

TEST (AuroraReverb, PreDelayShiftsTheWetPathBySamples)
{
    auto direct = makeAurora (2);
    auto delayed = makeAurora (2);
    setUndamped (*direct, 50);
    setUndamped (*delayed, 50);
    delayed->SetParameterFromGui (A::kPreDelay, 100.0f);
    Settle (*direct);
    Settle (*delayed);
    const Stereo a = ImpulseResponse (*direct, 30000);
    const Stereo b = ImpulseResponse (*delayed, 30000);
    constexpr std::size_t kShift = 4410;
    EXPECT_EQ (Onset (b), Onset (a) + kShift);
    // Exact equality is possible because the output is wet only and the modulation depth is 0, so
    // both units do the same arithmetic 4410 samples apart.
    for (std::size_t i = 0; i + kShift < b.size(); ++i)
        ASSERT_EQ (b.l[i + kShift], a.l[i]) << i;

    // 1360 ms x 44.1 gives 59976 samples.
    delayed->SetParameterFromGui (A::kPreDelay, 1360.0f);
    EXPECT_EQ (delayed->GetWorkArea().P, 59976); // inside the 65536-sample ring
}

TEST (AuroraReverb, MixCrossfadesDryAndWet)
{
    auto unit = makeAurora (0);
    unit->SetParameterFromGui (A::kMix, 0.0f);
    Settle (*unit);
    Stereo s (8192);
    s.l = whiteNoise (8192, 0.9f, 11);
    s.r = whiteNoise (8192, 0.9f, 12);
    // RunStereo works in place, so the input is copied before it is overwritten.
    const Stereo input = s;
    RunStereo (*unit, s);
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR (s.l[i], input.l[i], 2e-5f); // the smoothed dry level settles within its quantum

    // Wet only: nothing of the impulse comes through at once.
    unit->SetParameterFromGui (A::kMix, 100.0f);
    Settle (*unit);
    // Noise from the run above can still circulate in the tank. It has to go before the impulse,
    // or the check on the first sample would pick it up.
    unit->ClearDspRam();
    const Stereo ir = ImpulseResponse (*unit, 8192);
    EXPECT_LT (std::fabs (ir.l[0]), 1e-6f);
    EXPECT_GT (Energy (ir, 0, ir.size()), 1e-4);

    struct Case { int mix; float wet, dry; };
    // At 71 both levels meet at 0.75, so the two do not add up to 1 in the middle of the range.
    for (const Case& c : { Case { 0, 0.0f, 1.0f }, Case { 71, 0.75f, 0.75f }, Case { 100, 1.0f, 0.0f } })
    {
        unit->SetParameterFromGui (A::kMix, float (c.mix));
        EXPECT_NEAR (unit->GetWorkArea().WetT, c.wet, 0.01f) << c.mix;
        EXPECT_NEAR (unit->GetWorkArea().DryT, c.dry, 0.01f) << c.mix;
    }
}

TEST (AuroraReverb, BassShelfNeverGrowsInTheTank)
{
    auto unit = makeAurora (1);
    unit->SetParameterFromGui (A::kTime, 100.0f);
    unit->SetParameterFromGui (A::kLoGain, 60.0f); // +6 dB
    const AuroraWorkArea& w = unit->GetWorkArea();
    // The shelf is evaluated at z = 1 for DC and at z = -1 for half the sample rate, with a1s
    // taken as a feedback term that is added.
    const double dcGain = (w.b0sD + w.b1sD) / (1.0 - w.a1s);
    const double nyquistGain = (w.b0sD - w.b1sD) / (1.0 + w.a1s);
    // With D at 0.99, a boost of 6 dB would give about 1.97 per pass and the bass would grow
    // without end. The DC gain is therefore held at 0.99, while the treble keeps D.
    EXPECT_NEAR (dcGain, 0.99, 1e-4);
    EXPECT_NEAR (nyquistGain, w.D, 1e-4);

    unit->SetParameterFromGui (A::kLoGain, -120.0f); // -12 dB
    // A cut needs no such limit and applies in full: 0.99 x 0.251 is about 0.249.
    EXPECT_NEAR ((w.b0sD + w.b1sD) / (1.0 - w.a1s), w.D * HVLDbToGain (-12.0), 1e-4);
}

TEST (AuroraReverb, EqualiserBandsAreFlatWhenOff)
{
    auto unit = makeAurora (0);
    unit->SetParameterFromGui (A::kBand1, 0.0f);
    const AuroraWorkArea& w = unit->GetWorkArea();
    // A switched-off band is a pass-through: unity on the current sample and no feedback.
    EXPECT_EQ (w.eq1[0], 1.0f);
    EXPECT_EQ (w.eq1[1], 0.0f);
    EXPECT_EQ (w.eq1[4], 0.0f);
    // On: the section's gain at its centre is the band's gain (+1.6 dB for the room).
    unit->SetParameterFromGui (A::kBand1, 1.0f);
    const double wc = kHVLTwoPi<double> * A::FrequencyOfStep (54) / 44100.0;
    // Evaluates the section on the unit circle. Words 0 to 2 weight the input and words 4 and 5
    // the past outputs, which are added, hence the minus signs in the denominator's real part. The
    // magnitude is the ratio of the two moduli.
    const double re = w.eq1[0] + w.eq1[1] * std::cos (wc) + w.eq1[2] * std::cos (2 * wc);
    const double im = -w.eq1[1] * std::sin (wc) - w.eq1[2] * std::sin (2 * wc);
    const double dre = 1.0 - w.eq1[4] * std::cos (wc) - w.eq1[5] * std::cos (2 * wc);
    const double dim = w.eq1[4] * std::sin (wc) + w.eq1[5] * std::sin (2 * wc);
    EXPECT_NEAR (HVLGainToDb (std::hypot (re, im) / std::hypot (dre, dim)), 1.6, 0.01);
}

TEST (AuroraReverb, SizeScalesTheTank)
{
    auto unit = makeAurora (2);
    unit->SetParameterFromGui (A::kSize, 100.0f);
    EXPECT_EQ (unit->GetWorkArea().L1, 6614);
    EXPECT_EQ (unit->GetWorkArea().o[1], 4407);
    EXPECT_EQ (unit->GetWorkArea().p[4], 179);
    unit->SetParameterFromGui (A::kSize, 5.0f);
    // Lengths scale with SIZE and are cut to whole samples: 6614 x 0.05 = 330.7 becomes 330.
    EXPECT_EQ (unit->GetWorkArea().L1, 330);
    EXPECT_EQ (unit->GetWorkArea().d[0], 410);
    EXPECT_EQ (unit->GetWorkArea().d[3], 210);
}

TEST (AuroraReverb, ValuesAreClampedToTheirRowsAndShown)
{
    auto unit = makeAurora (0);
    struct Case { int index; float value; float stored; const char* text; };
    // Value 400 is stored as 330 and SIZE 2 as 5, the ends of their rows. The two literals with
    // escapes are split in two because a hex escape would otherwise swallow the digit that follows
    // it.
    const Case cases[] = {
        { A::kBand1Fc, 400, 330, "20000Hz" },  { A::kBand1Fc, 54, 54, "1200Hz" },  { A::kPreDelay, 60, 60, "60msec" },
        { A::kLoGain, -35, -35, "\xe2\x88\x92" "3.5 dB" },    { A::kBand2, 1, 1, "ON" },          { A::kBand2, 0, 0, "OFF" },
        { A::kRate, 1, 1, "0.02Hz" },          { A::kRate, 229, 229, "19.50Hz" },  { A::kSize, 2, 5, "5" },
        { A::kBand1Gain, -69, -69, "\xe2\x88\x92" "6.9 dB" }, { A::kTime, 66, 66, "6.6" },        { A::kBassCrossover, 106, 106, "3800Hz" },
    };
    for (const Case& c : cases)
    {
        unit->SetParameterFromGui (c.index, c.value);
        float stored = 0.0f;
        unit->GetParameterFromGui (c.index, &stored);
        EXPECT_EQ (stored, c.stored) << c.index;
        char text[CDWFXVst::kTextSize] = {};
        unit->GetParameterString (c.index, text);
        EXPECT_STREQ (text, c.text) << c.index;
    }
    int count = 0;
    unit->GetNumParameters (0, &count);
    EXPECT_EQ (count, 6);
    unit->GetNumParameters (1, &count);
    EXPECT_EQ (count, 22);
    // An index just past the last row answers 0.
    EXPECT_EQ (unit->GetParameter (A::kNumParams), 0.0f);
    // LO GAIN still holds -35 from the table above, and its row runs from -120 to 60: (-35 + 120)
    // / 180 = 85 / 180.
    EXPECT_FLOAT_EQ (unit->GetParameter (A::kLoGain), 85.0f / 180.0f);
}

TEST (AuroraReverb, ModelsAnswerTheirNamesAndDefaults)
{
    // The three arrays are parallel and indexed by model, so their order must match makeAurora.
    const char* names[] = { "HD-ROOM", "HD-CHAMBER", "HD-HALL" };
    const int ids[] = { AEffectFourCC ("RARM"), AEffectFourCC ("RACM"), AEffectFourCC ("RAHL") };
    const float sizes[] = { 64, 84, 100 };
    for (int model = 0; model < 3; ++model)
    {
        auto unit = makeAurora (model);
        char name[AudioEffectX::kProductStringSize] = {};
        unit->getProductString (name);
        EXPECT_STREQ (name, names[model]);
        EXPECT_EQ (unit->getUniqueID(), ids[model]);
        float size = 0.0f;
        unit->GetParameterFromGui (A::kSize, &size);
        EXPECT_EQ (size, sizes[model]);
    }
}

TEST (AuroraReverb, ClearSilencesAndRestartsTheLfo)
{
    auto unit = makeAurora (2);
    // Full depth keeps the modulation running, so the phase has moved away from 0 before the
    // clear.
    unit->SetParameterFromGui (A::kDepth, 100.0f);
    Settle (*unit, 4410);
    ImpulseResponse (*unit, 4410);
    unit->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    EXPECT_EQ (unit->GetWorkArea().phase, 0);
    EXPECT_EQ (unit->GetWorkArea().n, 0u);
    Stereo s (4410);
    RunStereo (*unit, s);
    // Exact zero, not just a small value: a single sample left in a delay line would show here.
    EXPECT_EQ (Energy (s, 0, s.size()), 0.0);
}
