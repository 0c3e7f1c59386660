/*
 * Covers eleven reverb models that share one class and differ in their constants, plus checks that
 * run over every kind the factory can build, the gate and Aurora units included. The model tests
 * compare impulse responses with estimates derived from the tap lengths and the TIME curve, or
 * read filter targets straight from the work area. The factory tests drive units at both ends of
 * their ranges and then scan output and delay memory for denormals. A shared helper settles a
 * unit, records its impulse response and removes the dry sample, so wet-path tests should go
 * through it.
 */
#include "base/CHVLMath.h"
#include "effects/reverb/CDWFXRvbReverbModels.h"
#include "ReverbTestUnits.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

using namespace riffolo::test;
using namespace riffolo::test::rig;
using namespace riffolo::test::reverb;

namespace
{
// Lists only kinds that makeModel can handle as CDWFXRvbReverbVst. Kinds of another class belong
// in the loops over kNumReverbKinds.
constexpr int kModelKinds[] = { kSlap, kSpring1, kSpring2, kPlate1, kPlate2, kChamber1, kChamber2,
                                 kRoom1, kRoom2, kHall1, kHall2 };

std::unique_ptr<CDWFXRvbReverbVst> makeModel (int kind)
{
    return MakeReverb<CDWFXRvbReverbVst> (kind);
}

// A wet-only, undamped setting: the tank's decay is then set by TIME alone.
void setUndamped (CDWFXRvbReverbVst& unit, int time)
{
    using R = CDWFXRvbReverbVst;
    // INPUT is set to full as well, so the tank is always driven at the same level.
    SetParameters (unit, { { R::kTime, float (time) }, { R::kLoDamp, 0.0f }, { R::kHiDamp, 0.0f },
                           { R::kPreDelay, 0.0f }, { R::kMix, 100.0f }, { R::kInput, 100.0f } });
}

// Each pass through one branch of the tank scales by T; a pass takes the branch's two
// all-passes and long delay plus the pipeline registers.
double predictedReverbTime (const ReverbModelConstants& m, int time)
{
    // TIME follows a curve that rises fast and flattens out: at 30, x is 1/3 and the weight is 1 -
    // 4/9 = 0.556, while 90 reaches timeMax.
    const double x = time / 90.0;
    const double t = m.timeMin + (m.timeMax - m.timeMin) * (1.0 - (1.0 - x) * (1.0 - x));
    // Averages the two branches, taps 2, 3 and 6 against 4, 5 and 7, and adds eight samples for
    // the registers.
    const double pass = 0.5 * ((m.taps[2] + m.taps[3] + m.taps[6]) + (m.taps[4] + m.taps[5] + m.taps[7])) + 8.0;
    // The loss is counted once per pass, since a branch applies T a single time.
    return LoopReverbTime (-HVLGainToDb (t), pass);
}

// The whole delay memory of any reverb kind, as one run of floats.
std::pair<const float*, int> delayMemoryOf (const CDWFXVst& unit)
{
    // The pointer form of dynamic_cast yields null on a mismatch, so the classes can be tried in
    // turn.
    if (auto* family = dynamic_cast<const CDWFXRvbReverbVst*> (&unit))
        return { family->GetDelayMemory(), CDWFXRvbReverbVst::kDelayMemoryFloats };
    if (auto* gate = dynamic_cast<const CDWFXRvbGateVst*> (&unit))
        return { gate->GetDelayMemory(), CDWFXRvbGateVst::kDelayMemoryFloats };
    // Treats all Aurora rings as one block starting at ring 0, so they must lie next to each other
    // in memory.
    if (auto* aurora = dynamic_cast<const CDWFXRvbAuroraVst*> (&unit))
        return { aurora->GetRing (0), CDWFXRvbAuroraVst::kDelayMemoryFloats };
    // A class that is not listed here gives a null pointer, which the caller must check before
    // scanning.
    return { nullptr, 0 };
}

Stereo wetImpulseResponse (CDWFXRvbReverbVst& unit, std::size_t length)
{
    Settle (unit);
    Stereo ir = ImpulseResponse (unit, length);
    // In this family the dry signal passes at full level even at MIX 100, so the impulse appears
    // at index 0. Left in, it would dominate the energy and be taken for the onset.
    ir.l[0] = ir.r[0] = 0.0f; // the dry impulse
    return ir;
}
} // namespace

// The all-passes lengthen the slowest modes a little, so the measured time runs somewhat above
// the loop estimate; the ratio between two TIME settings depends on T alone.
TEST (ReverbFamily, DecayTimeFollowsTimeForEveryModel)
{
    for (int kind : kModelKinds)
    {
        SCOPED_TRACE (testing::Message() << "kind " << kind);
        double measured[2], expected[2];
        const int times[2] = { 30, 90 };
        // TIME 30 and TIME 90 are measured on separate units so that the long tail of one cannot
        // leak into the other.
        for (int i = 0; i < 2; ++i)
        {
            auto unit = makeModel (kind);
            setUndamped (*unit, times[i]);
            expected[i] = predictedReverbTime (*GetReverbModelConstants (kind), times[i]);
            // The record lasts one full expected reverberation time plus a margin, because the
            // real decay may run longer than the estimate.
            const Stereo ir = wetImpulseResponse (*unit, std::size_t (expected[i] * 44100.0) + 8192);
            measured[i] = ReverbTime (ir);
            EXPECT_GT (measured[i], 0.9 * expected[i]) << "TIME " << times[i];
            EXPECT_LT (measured[i], 1.4 * expected[i]) << "TIME " << times[i];
        }
        // Path length errors affect both measurements alike and cancel in the ratio, which allows
        // a 15 % tolerance where the single values need up to 40 %.
        EXPECT_NEAR (measured[1] / measured[0], expected[1] / expected[0], 0.15 * expected[1] / expected[0]);
    }
}

TEST (ReverbFamily, SlapWithTimeZeroDoesNotRecirculate)
{
    double late[2];
    for (int i = 0; i < 2; ++i)
    {
        auto unit = makeModel (kSlap);
        setUndamped (*unit, i == 0 ? 0 : 90);
        const Stereo ir = wetImpulseResponse (*unit, 20000);
        // The share of energy after sample 6000, about 136 ms, tells a single pass from repeated
        // ones whatever the overall level.
        late[i] = Energy (ir, 6000, 20000) / Energy (ir, 0, 20000);
    }
    EXPECT_LT (late[0], 1e-3);
    // The comparison with TIME 90 shows that the late window does catch recirculation when there
    // is some.
    EXPECT_LT (late[0], 0.01 * late[1]);
}

TEST (ReverbFamily, DampingCornersOfTheTankFilters)
{
    const double pi = kHVLPi<double>;
    struct Case { int kind, parameter, value; double target; };
    // LO DAMP 0 depends on the model: 160 Hz for the plate, a coefficient of 0.977, but 1 Hz for
    // the hall, which is 0.9999. In this family cT weights the new input, so 1 is an open low-pass
    // and HI DAMP 100 gives 0.069.
    const Case cases[] = {
        { kPlate1, CDWFXRvbReverbVst::kHiDamp, 0, 1.0 },                    // transparent low-pass
        { kPlate1, CDWFXRvbReverbVst::kHiDamp, 100, 1.0 - std::exp (-pi * 1000.0 / 44100.0) },
        { kPlate1, CDWFXRvbReverbVst::kLoDamp, 0, std::exp (-2.0 * pi * 160.0 / 44100.0) },
        { kHall1, CDWFXRvbReverbVst::kLoDamp, 0, std::exp (-2.0 * pi * 1.0 / 44100.0) },
        { kHall1, CDWFXRvbReverbVst::kLoDamp, 100, std::exp (-2.0 * pi * 1000.0 / 44100.0) },
    };
    for (const Case& c : cases)
    {
        auto unit = makeModel (c.kind);
        unit->SetParameterFromGui (c.parameter, float (c.value));
        const ReverbWorkArea& w = unit->GetWorkArea();
        // HI DAMP moves the low-pass target cT and LO DAMP the high-pass target aT. Targets change
        // at once, so no settling is needed.
        EXPECT_NEAR (c.parameter == CDWFXRvbReverbVst::kHiDamp ? w.cT : w.aT, c.target, 1e-6) << c.kind << " " << c.value;
    }

    // HI DAMP takes the treble out of the tail: the differentiated tail loses far more energy.
    double brightness[2];
    for (int i = 0; i < 2; ++i)
    {
        auto unit = makeModel (kHall1);
        setUndamped (*unit, 60);
        unit->SetParameterFromGui (CDWFXRvbReverbVst::kHiDamp, i == 0 ? 0.0f : 100.0f);
        const Stereo ir = wetImpulseResponse (*unit, 22050);
        double plain = 0.0, diff = 0.0;
        // Starts 200 ms in, after repeated passes through the damping filter. The sample-to-sample
        // difference favours high frequencies, and dividing by the plain energy removes the effect
        // of level.
        for (std::size_t n = 8820; n < ir.size(); ++n)
        {
            plain += double (ir.l[n]) * ir.l[n];
            diff += double (ir.l[n] - ir.l[n - 1]) * (ir.l[n] - ir.l[n - 1]);
        }
        brightness[i] = diff / plain;
    }
    EXPECT_LT (brightness[1], 0.1 * brightness[0]);
}

TEST (ReverbFamily, PreDelayShiftsTheWetPathBySamples)
{
    auto direct = makeModel (kPlate1);
    auto delayed = makeModel (kPlate1);
    setUndamped (*direct, 40);
    setUndamped (*delayed, 40);
    // The pre-delay is set after setUndamped, which would otherwise put it back to 0.
    delayed->SetParameterFromGui (CDWFXRvbReverbVst::kPreDelay, 50.0f);

    const Stereo a = wetImpulseResponse (*direct, 20000);
    const Stereo b = wetImpulseResponse (*delayed, 20000);
    constexpr std::size_t kShift = 2205; // 50 ms at 44100 Hz
    // wetImpulseResponse has already removed the dry sample, so both onsets belong to the wet
    // path.
    EXPECT_EQ (Onset (b), Onset (a) + kShift);
    for (std::size_t i = 0; i + kShift < b.size(); ++i)
    {
        // The comparison is exact, since the delay may only move the samples, and it covers both
        // channels.
        ASSERT_EQ (b.l[i + kShift], a.l[i]) << i;
        ASSERT_EQ (b.r[i + kShift], a.r[i]) << i;
    }
}

TEST (ReverbFamily, StereoTailsAreDecorrelated)
{
    for (int kind : kModelKinds)
    {
        SCOPED_TRACE (testing::Message() << "kind " << kind);
        auto unit = makeModel (kind);
        const Stereo ir = wetImpulseResponse (*unit, 44100);
        // Rules out a silent response, for which a low correlation would mean nothing.
        EXPECT_GT (Energy (ir, 0, ir.size()), 1e-4);
        // Correlation is taken over the whole second at each model's default settings, and its
        // sign does not matter.
        EXPECT_LT (std::fabs (ChannelCorrelation (ir, 0, ir.size())), 0.3);
    }
}

TEST (ReverbFamily, MixZeroPassesTheInputLimited)
{
    auto unit = makeModel (kHall1);
    unit->SetParameterFromGui (CDWFXRvbReverbVst::kMix, 0.0f);
    Settle (*unit);
    Stereo s (8192);
    // Noise up to 1.5 goes beyond full scale, so the clamp in the assertion is really exercised.
    s.l = whiteNoise (8192, 1.5f, 3);
    s.r = whiteNoise (8192, 1.5f, 4);
    const Stereo input = s;
    RunStereo (*unit, s);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        ASSERT_NEAR (s.l[i], std::clamp (input.l[i], -1.0f, 1.0f), 1e-6f);
        ASSERT_NEAR (s.r[i], std::clamp (input.r[i], -1.0f, 1.0f), 1e-6f);
    }
}

TEST (ReverbFamily, InputZeroKeepsSignalOutOfTheTankButTailsRing)
{
    auto unit = makeModel (kHall2);
    setUndamped (*unit, 90);
    Settle (*unit);
    // Only the effect on the tank matters here: the impulse is now circulating in it.
    Stereo burst = ImpulseResponse (*unit, 2000);

    unit->SetParameterFromGui (CDWFXRvbReverbVst::kInput, 0.0f);
    Stereo tail (22050);
    RunStereo (*unit, tail);
    // Looks at the second half of the block, from 250 ms on, long after the input was closed.
    EXPECT_GT (Energy (tail, 11025, 22050), 1e-4); // the earlier impulse keeps sounding

    auto fresh = makeModel (kHall2);
    setUndamped (*fresh, 90);
    fresh->SetParameterFromGui (CDWFXRvbReverbVst::kInput, 0.0f);
    // INPUT is smoothed, so the unit has to settle before the noise starts. Otherwise some of it
    // would enter the tank during the ramp.
    Settle (*fresh);
    Stereo noise (22050);
    noise.l = whiteNoise (22050, 0.5f, 5);
    noise.r = noise.l;
    const Stereo dry = noise;
    RunStereo (*fresh, noise);
    for (std::size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR (noise.l[i], dry.l[i], 1e-6f);
}

TEST (ReverbFamily, ClearSilencesTheTailAndKeepsSettings)
{
    auto unit = makeModel (kChamber1);
    Settle (*unit);
    ImpulseResponse (*unit, 4000);
    // Goes through the host message and not a direct call, so the dispatch is tested too.
    unit->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);

    Stereo s (4000);
    RunStereo (*unit, s);
    EXPECT_EQ (Energy (s, 0, s.size()), 0.0);
    // The smoothed mix level keeps its settled value. The default MIX of 39 maps to 0.39 x 0.39 =
    // 0.152, and a restarted ramp would begin at 0.
    EXPECT_GT (unit->GetWorkArea().M, 0.1f); // no ramp restarts
    float mix = 0.0f;
    unit->GetParameterFromGui (CDWFXRvbReverbVst::kMix, &mix);
    EXPECT_EQ (mix, 39.0f);
}

TEST (ReverbFamily, InitializeRestoresInputAndKeepsTargets)
{
    auto unit = makeModel (kPlate1);
    // Both rows are moved away from their defaults, so the test can tell which one initialising
    // restores and which it keeps.
    unit->SetParameterFromGui (CDWFXRvbReverbVst::kInput, 10.0f);
    unit->SetParameterFromGui (CDWFXRvbReverbVst::kMix, 80.0f);
    Settle (*unit, 4410);
    unit->vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);

    const ReverbWorkArea& w = unit->GetWorkArea();
    EXPECT_TRUE (unit->IsDspRamInitialized());
    EXPECT_FLOAT_EQ (w.InT, 1.0f);
    // MIX 80 is kept and squared, 0.8 x 0.8 = 0.64, but the smoothed level M starts again from 0.
    EXPECT_FLOAT_EQ (w.MT, 0.64f);
    EXPECT_EQ (w.M, 0.0f);
    EXPECT_EQ (w.t[6], 1738);
    EXPECT_EQ (w.P, int (30.0f / 1000.0f * 44100.0f)); // PRE DELAY 30 ms kept
}

TEST (ReverbFamily, FirstOutputIsTheDryInputAlone)
{
    auto unit = makeModel (kPlate1); // 30 ms pre-delay
    // The 30 ms pre-delay is 1323 samples, longer than the 1200 recorded, so nothing wet can
    // arrive yet and the zeros must be exact.
    Stereo s = ImpulseResponse (*unit, 1200);
    EXPECT_EQ (s.l[0], 0.5f);
    for (std::size_t i = 1; i < s.size(); ++i)
        ASSERT_EQ (s.l[i], 0.0f) << i; // the rings are empty
}

TEST (ReverbFamily, TinyInputsAreFlushedInTheBuffer)
{
    auto unit = makeModel (kSpring1);
    // The values sit on both sides of the threshold 2^-31, about 4.66e-10: 6e-10 stays and 4e-10
    // goes, with the sign playing no part.
    float left[3] = { 1e-12f, -6e-10f, 0.25f };
    float right[3] = { -1e-11f, 4.0e-10f, 0.0f };
    float* in[2] = { left, right };
    float outL[3], outR[3];
    float* out[2] = { outL, outR };
    // Separate output buffers make it visible that the flush is written into the input buffers
    // themselves.
    unit->ProcessReplacing (in, out, 3);
    EXPECT_EQ (left[0], 0.0f);
    EXPECT_EQ (right[0], 0.0f);
    EXPECT_EQ (left[1], -6e-10f); // above 2^-31
    EXPECT_EQ (right[1], 0.0f);
    EXPECT_EQ (left[2], 0.25f);

    unit->ProcessReplacing (in, out, 0);
    unit->ProcessReplacing (in, out, -5);
    // The counter n advances once per sample. It stays at 3, so blocks of zero or negative length
    // change nothing.
    EXPECT_EQ (unit->GetWorkArea().n, 3u);
}

TEST (ReverbFamily, ParametersAndTexts)
{
    auto unit = makeModel (kPlate1);
    int count = 0;
    unit->GetNumParameters (0, &count);
    EXPECT_EQ (count, 5);
    unit->GetNumParameters (1, &count);
    EXPECT_EQ (count, 6);
    EXPECT_EQ (unit->GetParameter (6), 0.0f);
    EXPECT_FLOAT_EQ (unit->GetParameter (0), 33.0f / 90.0f);

    struct Case { int index; float value; const char* string; const char* display; };
    // TIME is shown with an offset of ten steps: 33 reads (33 + 10) / 10 = "4.3" and 90 reads
    // "10.0". The value 250 is beyond the usual range but is still shown as given.
    const Case cases[] = {
        { 0, 33, "4.3", "4.3" }, { 0, 90, "10.0", "10.0" }, { 1, 17, "1.7", "1.7" },
        { 3, 30, "30ms", "30" }, { 4, 100, "10.0", "10.0" }, { 5, 250, "25.0", "25.0" },
    };
    for (const Case& c : cases)
    {
        unit->SetParameterFromGui (c.index, c.value);
        char text[CDWFXVst::kTextSize] = {};
        unit->GetParameterString (c.index, text);
        EXPECT_STREQ (text, c.string);
        unit->GetParameterDisplay (c.index, text);
        EXPECT_STREQ (text, c.display);
    }
    char text[CDWFXVst::kTextSize] = "x";
    // The buffer starts as "x", so an index past the last row must actively write an empty text.
    unit->GetParameterString (6, text);
    EXPECT_STREQ (text, "");

    // Host values are quantised to the steps of the row.
    unit->SetParameter (CDWFXRvbReverbVst::kTime, 1.0f, 0);
    float v = 0.0f;
    unit->GetParameterFromGui (CDWFXRvbReverbVst::kTime, &v);
    EXPECT_EQ (v, 90.0f);
    // At the top of the row TT equals the largest tank gain of this model, 0.75, so the tail still
    // decays.
    EXPECT_FLOAT_EQ (unit->GetWorkArea().TT, 0.75f);

    // A pre-delay beyond the row is shown as stored but mapped inside it.
    unit->SetParameterFromGui (CDWFXRvbReverbVst::kPreDelay, 5000.0f);
    // 4410 samples is 100 ms, the longest pre-delay the mapping allows.
    EXPECT_EQ (unit->GetWorkArea().P, 4410);
}

TEST (ReverbFamily, ModelIdentityAndDefaults)
{
    // The id field has five characters, four for the code and one for the terminator of the
    // literal.
    struct Case { int kind; const char* name; char id[5]; float time, preDelay; };
    const Case cases[] = {
        { kSlap, "SLAP", "RSLP", 53, 0 },           { kSpring1, "SPRING 1", "RSP1", 60, 0 },
        { kSpring2, "SPRING 2", "RSP2", 50, 0 },    { kPlate1, "PLATE 1", "RPL1", 33, 30 },
        { kPlate2, "PLATE 2", "RPL2", 42, 46 },     { kChamber1, "CHAMBER 1", "RCH1", 44, 42 },
        { kChamber2, "CHAMBER 2", "RCH2", 51, 42 }, { kRoom1, "ROOM 1", "RRM1", 35, 0 },
        { kRoom2, "ROOM 2", "RRM2", 64, 32 },       { kHall1, "HALL 1", "RHL1", 59, 0 },
        { kHall2, "HALL 2", "RHL2", 63, 23 },
    };
    for (const Case& c : cases)
    {
        auto unit = makeModel (c.kind);
        char name[AudioEffectX::kProductStringSize] = {};
        EXPECT_TRUE (unit->getEffectName (name));
        EXPECT_STREQ (name, c.name);
        EXPECT_EQ (unit->getUniqueID(), AEffectFourCC (c.id));
        // The two similar spellings are different methods: getUniqueID changes with the model,
        // while GetUniqueId answers the same code for every model.
        EXPECT_EQ (unit->GetUniqueId(), AEffectFourCC ("ehpl"));
        EXPECT_EQ (unit->getNumInputs(), 2);
        EXPECT_EQ (unit->getNumOutputs(), 2);
        // Starts from -1, which no model uses, so a call that writes nothing would fail the
        // comparison.
        float v = -1.0f;
        unit->GetParameterFromGui (CDWFXRvbReverbVst::kTime, &v);
        EXPECT_EQ (v, c.time);
        // Asks for the default stored in the parameter description. The answer comes back through
        // the pointer, and the field number travels in the float argument.
        unit->vendorSpecific (kDWFXGetParameterDescription, CDWFXRvbReverbVst::kPreDelay, &v, float (kParamDescFieldDefault));
        EXPECT_EQ (v, c.preDelay);
    }
}

TEST (ReverbFactory, CreatesEveryKindAndNothingElse)
{
    for (int kind = 0; kind < kNumReverbKinds; ++kind)
    {
        std::unique_ptr<CDWFXVst> unit (CreateReverbUnit (nullptr, kind));
        ASSERT_NE (unit, nullptr) << kind;
        // The host structure must point back to the object that owns it, since callbacks find the
        // unit through that pointer.
        EXPECT_EQ (unit->getAeffect()->object, unit.get());
    }
    // The valid range is 0 up to but not including kNumReverbKinds, and both neighbours of it give
    // null.
    EXPECT_EQ (CreateReverbUnit (nullptr, -1), nullptr);
    EXPECT_EQ (CreateReverbUnit (nullptr, kNumReverbKinds), nullptr);
}

// Every reverb kind, driven beyond full scale at both ends of every parameter, stays finite
// and bounded; the near-silence after it leaves no denormal in the output or the delay memory.
TEST (ReverbFactory, ExtremesStayFiniteAndSilenceLeavesNoDenormals)
{
    for (int kind = 0; kind < kNumReverbKinds; ++kind)
    {
        for (float x : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "kind " << kind << " x " << x);
            std::unique_ptr<CDWFXVst> unit (CreateReverbUnit (nullptr, kind));
            int count = 0;
            // The count comes from the unit because the classes have different numbers of rows.
            unit->GetNumParameters (1, &count);
            for (int i = 0; i < count; ++i)
                unit->SetParameter (i, x, 0);
            Stereo s (44100);
            s.l = whiteNoise (44100, 2.0f, 7);
            s.r = whiteNoise (44100, 2.0f, 8);
            RunStereo (*unit, s);
            ASSERT_TRUE (allFinite (s.l) && allFinite (s.r));
            // The noise peaks near 2 and feedback may be at its highest, yet the output has to
            // stay within full scale.
            EXPECT_LE (peak (s.l.data(), s.size()), 1.0);

            // The "silence" a host hands over after a fade: subnormal values of either sign.
            Stereo silence (5 * 44100);
            for (std::size_t i = 0; i < silence.size(); ++i)
            {
                // Gives 1 to 97 times the smallest subnormal float, so each value is nonzero and
                // still subnormal. The sign alternates from sample to sample and is opposite on
                // the right channel.
                silence.l[i] = (i % 2 == 0 ? 1.0f : -1.0f) * std::numeric_limits<float>::denorm_min() * float (1 + i % 97);
                silence.r[i] = -silence.l[i];
            }
            RunStereo (*unit, silence);
            EXPECT_TRUE (NoDenormals (silence.l.data(), silence.size()));
            EXPECT_TRUE (NoDenormals (silence.r.data(), silence.size()));
            const auto [memory, floats] = delayMemoryOf (*unit);
            ASSERT_NE (memory, nullptr);
            // The output alone is not enough: a denormal stored in a ring would be read back later
            // and slow down the processing.
            EXPECT_TRUE (NoDenormals (memory, std::size_t (floats)));
        }
    }
}

// Names and units fill the whole 32-byte text with zeros after the text, for every model.
TEST (ReverbFamily, NamesAndUnitsAreZeroPaddedToTheWholeText)
{
    for (int kind = 0; kind < kNumReverbKinds; ++kind)
    {
        std::unique_ptr<CDWFXVst> unit (CreateReverbUnit (nullptr, kind));
        // Covers the first rows and two late ones. Index 6 is past the end for the family models,
        // which must still fill the text.
        for (int index : { 0, 1, 5, 6 })
            for (const bool label : { false, true })
            {
                char text[CDWFXVst::kTextSize];
                // Fills the buffer with a visible character so that any byte the call leaves alone
                // is found.
                std::memset (text, 'x', sizeof (text));
                if (label)
                    unit->GetParameterLabel (index, text);
                else
                    unit->GetParameterName (index, text);
                // The bounded length is needed because a faulty text might have no terminator. The
                // next check then requires at least one zero byte.
                const size_t length = strnlen (text, sizeof (text));
                ASSERT_LT (length, sizeof (text)) << kind;
                for (size_t i = length; i < sizeof (text); ++i)
                    ASSERT_EQ (text[i], 0) << "kind " << kind << ", index " << index << (label ? " label" : " name") << ", byte " << i;
            }
    }
}
