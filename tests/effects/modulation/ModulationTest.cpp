/*
 * Tests the modulation effects from the outside: parameters are set by command, audio is
 * processed, and the behaviour is measured on the output. Models() lists a maker and the expected
 * parameter layout for each effect, and many tests pick an effect by its position there. The
 * helpers turn output into numbers: Rate and Swing give the speed and size of a delay or gain
 * track, Centroid and Dominant describe the spectrum. The usual order is to set the parameters,
 * then Clear, then Process, so that a measurement does not start from the state of earlier
 * settings.
 */
#include "effects/modulation/CDWFXModBiChorusVst.h"
#include "effects/modulation/CDWFXModChorusClassicFlangerVst.h"
#include "effects/modulation/CDWFXModChorusClassicVst.h"
#include "effects/modulation/CDWFXModChorusDelayVst.h"
#include "effects/modulation/CDWFXModChorusStereoVst.h"
#include "effects/modulation/CDWFXModDuoPhaseVst.h"
#include "effects/modulation/CDWFXModMultiTapChorusVst.h"
#include "effects/modulation/CDWFXModPitchShifterVst.h"
#include "effects/modulation/CDWFXModRotaryVst.h"
#include "effects/modulation/CDWFXModTalkModFiltronVst.h"
#include "effects/modulation/CDWFXModTalkModTalkVst.h"
#include "effects/modulation/CDWFXModTextremVst.h"
#include "effects/modulation/TimeFxDsp.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"
#include "support/TimeFxUnitChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;
using namespace riffolo::test::timefx;

namespace
{
using Maker = timefx::Maker<CDWFXTimeFxVst>;

// Expected facts about one model, together with a way to make a new unit of it.
struct SModelInfo
{
    const char* name;
    Maker make;
    int numParams;
    // Parameters a tapped tempo can set. An empty list also means the model has no DSP values;
    // otherwise it has two, and its last parameter is FACTOR.
    std::vector<int> tapParams;
};

// The modulation models in factory order.
const std::vector<SModelInfo>& Models()
{
    // Built on first use and then shared. The position is the model number used in the cases
    // below, such as 3 for the classic flanger and 7 for the rotary, so inserting or moving a row
    // changes what those cases test.
    static const std::vector<SModelInfo> models = {
        { "CLASSIC CHORUS", MakerOf<CDWFXModChorusClassicVst>(), 4, {} },
        { "MULTI TAP CHORUS", MakerOf<CDWFXModMultiTapChorusVst>(), 4, {} },
        { "STEREO CHORUS", MakerOf<CDWFXModChorusStereoVst>(), 4, {} },
        { "CLASSIC FLANGER", MakerOf<CDWFXModChorusClassicFlangerVst>(), 8, { 0 } },
        { "BI CHORUS", MakerOf<CDWFXModBiChorusVst>(), 6, {} },
        { "DUO PHASE", MakerOf<CDWFXModDuoPhaseVst>(), 5, {} },
        { "TEXTREM", MakerOf<CDWFXModTextremVst>(), 4, {} },
        { "ROTARY", MakerOf<CDWFXModRotaryVst>(), 6, { 0, 2 } },
        { "PITCH SHIFTER", MakerOf<CDWFXModPitchShifterVst>(), 5, {} },
        { "MOD DELAY", MakerOf<CDWFXModChorusDelayVst>(), 6, {} },
        { "FILTRON", MakerOf<CDWFXModTalkModFiltronVst>(), 6, {} },
        { "TALK MOD", MakerOf<CDWFXModTalkModTalkVst>(), 6, {} },
    };
    return models;
}

// Rate of a periodic track sampled `perSecond` times a second: upward mean crossings.
double Rate (const std::vector<double>& track, double perSecond)
{
    // Crossings are taken around the mean because a delay or gain track does not swing around
    // zero.
    const double mean = std::accumulate (track.begin(), track.end(), 0.0) / static_cast<double> (track.size());
    std::vector<std::size_t> ups;
    for (std::size_t i = 1; i < track.size(); ++i)
        if (track[i - 1] < mean && track[i] >= mean)
            ups.push_back (i);
    // One crossing marks no complete cycle, so no rate can be given.
    if (ups.size() < 2)
        return 0.0;
    // N crossings enclose N - 1 whole cycles, and the partial cycles at both ends are left out.
    // Crossings at 100, 300 and 500 with 1000 values a second give 2 * 1000 / 400 = 5 Hz.
    return static_cast<double> (ups.size() - 1) * perSecond / static_cast<double> (ups.back() - ups.front());
}

// Peak-to-peak size, in the unit of the track. The track must not be empty, since both iterators
// are dereferenced.
double Swing (const std::vector<double>& track)
{
    const auto [lo, hi] = std::minmax_element (track.begin(), track.end());
    return *hi - *lo;
}

// Power-weighted mean frequency of x from `from` on, between lo and hi.
double Centroid (const std::vector<float>& x, std::size_t from, double lo = 60.0, double hi = 12000.0)
{
    double num = 0.0, den = 0.0;
    // Each probe is 2% above the last, so the spacing is even in pitch and not in Hz.
    for (double f = lo; f < hi; f *= 1.02)
    {
        const double a = amplitudeAt (x.data() + from, x.size() - from, f);
        num += f * a * a;
        den += a * a;
    }
    // Dividing by the total power removes the loudness, so quiet and loud outputs can be compared.
    // The band must contain some signal, or this is 0 / 0.
    return num / den;
}

// The frequency of the strongest component between lo and hi.
double Dominant (const std::vector<float>& x, double lo, double hi)
{
    double best = lo, bestAmp = -1.0;
    // Coarse pass: a tone inside the range is at most 2 Hz from a grid point.
    for (double f = lo; f <= hi; f += 4.0)
        if (const double a = amplitudeAt (x, f); a > bestAmp)
            bestAmp = a, best = f;
    // Fine pass in steps of 0.05 Hz. The upper limit follows best as it moves, so the search ends
    // 4 Hz above the strongest frequency found so far.
    for (double f = best - 4.0; f <= best + 4.0; f += 0.05)
        if (const double a = amplitudeAt (x, f); a > bestAmp)
            bestAmp = a, best = f;
    return best;
}

} // namespace

TEST (ModulationModels, DescribeTheirParametersAsTheHostExpects)
{
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        auto unit = info.make();
        const auto [user, all, dspValues] = timefx::CountsOf (*unit);
        // The count of panel parameters and the full count must agree, so these models have no
        // hidden rows.
        EXPECT_EQ (user, info.numParams);
        EXPECT_EQ (all, info.numParams);
        EXPECT_EQ (dspValues, info.tapParams.empty() ? 0 : 2);

        char name[32] {};
        unit->getEffectName (name);
        EXPECT_STREQ (name, info.name);
        EXPECT_EQ (unit->getNumInputs(), 2);

        for (int i = 0; i < all; ++i)
        {
            const bool tap = std::find (info.tapParams.begin(), info.tapParams.end(), i) != info.tapParams.end();
            EXPECT_EQ (Field<unsigned char> (*unit, i, kParamDescFieldFlag2), tap ? 1 : 0) << i;
            // Nothing has been set yet, so a new unit must already hold the defaults it describes.
            EXPECT_EQ (Get (*unit, i), Field<float> (*unit, i, kParamDescFieldDefault)) << i;
        }
        if (! info.tapParams.empty())
        {
            // FACTOR comes last among the panel parameters; the tap tempo test finds it by that
            // position.
            EXPECT_EQ (Name (*unit, user - 1), "FACTOR");
            // The factor is stored as an index into the list of names, not as a multiplier: 0
            // reads \"1/6\".
            EXPECT_EQ (Field<float> (*unit, user - 1, kParamDescFieldDefault), 6.0f);
            EXPECT_EQ (ValueString (*unit, user - 1, 0.0f), "1/6");
        }
    }
}

TEST (ModulationModels, SwitchAndTriggerParametersTheFootSwitchesToggle)
{
    CDWFXModChorusClassicFlangerVst flanger (nullptr);
    using F = CDWFXModChorusClassicFlangerVst;
    EXPECT_EQ (Name (flanger, F::kTrigger), "TRIGGER");
    // With equal minimum and maximum there is no state to toggle: writing 1 is itself the event.
    EXPECT_EQ (Field<float> (flanger, F::kTrigger, kParamDescFieldMin), 1.0f);
    EXPECT_EQ (Field<float> (flanger, F::kTrigger, kParamDescFieldMax), 1.0f);
    EXPECT_EQ (Name (flanger, F::kFactor), "FACTOR");

    CDWFXModRotaryVst rotary (nullptr);
    using R = CDWFXModRotaryVst;
    EXPECT_EQ (Name (rotary, R::kSpeedSw), "SPEED SW");
    EXPECT_EQ (Field<float> (rotary, R::kSpeedSw, kParamDescFieldMax), 1.0f);
    EXPECT_EQ (Field<unsigned char> (rotary, R::kSpeedSw, kParamDescFieldFlag1), 1);
    EXPECT_EQ (ValueString (rotary, R::kSpeedSw, 1.0f), "FAST");
    EXPECT_EQ (Name (rotary, R::kFactor), "FACTOR");
}

// Imported and migrated programs bring these scales; their texts show what they mean.
TEST (ModulationModels, ValueScalesOfOldProgramsReadAsTheyMean)
{
    struct Case
    {
        int model, param;
        float value;
        const char* text;
    };
    // Each row gives model, parameter, value and text. Speed scales start at different points of
    // one curve: 10.0Hz is value 100 on the chorus, 50 on the tremolo and 55 on the rotary. For
    // the pitch shifter the text is the value minus 24, so 12 reads \"-12\".
    const Case cases[] = {
        { 0, 0, 0.0f, "0.10Hz" },  { 0, 0, 100.0f, "10.0Hz" }, { 0, 1, 45.0f, "4.5" },   { 0, 3, 1.0f, "VIBRATO" },
        { 6, 0, 0.0f, "1.00Hz" },  { 6, 0, 50.0f, "10.0Hz" },  { 7, 0, 0.0f, "0.80Hz" }, { 7, 2, 55.0f, "10.0Hz" },
        { 8, 0, 12.0f, "-12" },    { 8, 0, 48.0f, "+24" },     { 8, 1, 0.0f, "-50cent" }, { 8, 2, 4.0f, "4" },
        { 11, 2, 2.0f, "A-I" },    { 10, 4, 1.0f, "DOWN" },
    };
    for (const auto& c : cases)
    {
        auto unit = Models()[static_cast<std::size_t> (c.model)].make();
        EXPECT_EQ (ValueString (*unit, c.param, c.value), c.text) << c.model << " " << c.param;
    }
}

// The delay swing read off a tone through the wet path: its rate is SPEED, its size DEPTH.
TEST (ModulationModels, ChorusAndFlangerSweepAtTheirSpeed)
{
    struct Case
    {
        const char* what;
        int model;
        // Pairs of parameter index and value, applied before the speed.
        std::vector<std::pair<int, float>> settings;
        int speedRow;
        // Peak-to-peak change of the delay, in milliseconds.
        double swingMs;
    };
    const Case cases[] = {
        { "vibrato", 0, { { 3, 1.0f }, { 1, 50.0f } }, 50, 3.0 },
        { "stereo chorus", 2, { { 3, 100.0f }, { 1, 100.0f } }, 70, 6.0 },
        { "flanger", 3, { { 5, 100.0f }, { 2, 0.0f }, { 1, 40.0f } }, 60, 2.4 },
        { "mod delay", 9, { { 5, 100.0f }, { 2, 0.0f }, { 3, 10.0f }, { 1, 60.0f } }, 55, 3.0 },
    };
    constexpr int kPeriod = 220; // a 200.45 Hz tone, one period a window
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto unit = Models()[static_cast<std::size_t> (c.model)].make();
        for (auto [param, value] : c.settings)
            Set (*unit, param, value);
        Set (*unit, 0, static_cast<float> (c.speedRow));
        // Comes after the settings, so the track does not record a glide from the defaults.
        Clear (*unit);
        // Six seconds hold about six sweeps at the slowest case, speed 50, which is 1 Hz.
        const auto x = sine (44100.0 / kPeriod, 44100 * 6, 0.5);
        const auto y = Process (*unit, Mono (x));
        // Gives one delay for each 220-sample window, so the track has about 200 values a second,
        // the figure passed to Rate.
        auto track = DelayTrack (x, y.l, kPeriod);
        // Drops 40 windows, 8800 samples or about 0.2 s, where the delay line is still filling.
        track.erase (track.begin(), track.begin() + 40); // past the first delay
        EXPECT_NEAR (Rate (track, 44100.0 / kPeriod), TimeFx::SpeedHz (c.speedRow), 0.03 * TimeFx::SpeedHz (c.speedRow));
        // The track is in samples; 44.1 samples make one millisecond.
        EXPECT_NEAR (Swing (track) / 44.1, c.swingMs, 0.05 * c.swingMs);
    }
}

TEST (ModulationModels, StereoChorusSweepsTheSidesInOppositePhase)
{
    CDWFXModChorusStereoVst unit (nullptr);
    Set (unit, 3, 100.0f);
    Set (unit, 0, 60.0f);
    Clear (unit);
    const auto x = sine (44100.0 / 220, 44100 * 3, 0.5);
    const auto y = Process (unit, Mono (x));
    const auto l = DelayTrack (x, y.l, 220), r = DelayTrack (x, y.r, 220);
    // The means are removed so that only the movement is compared, not the fixed delay the sides
    // have in common.
    const double ml = std::accumulate (l.begin(), l.end(), 0.0) / l.size(), mr = std::accumulate (r.begin(), r.end(), 0.0) / r.size();
    double cross = 0.0, el = 0.0, er = 0.0;
    for (std::size_t i = 0; i < l.size(); ++i)
    {
        cross += (l[i] - ml) * (r[i] - mr);
        el += (l[i] - ml) * (l[i] - ml);
        er += (r[i] - mr) * (r[i] - mr);
    }
    // Normalized correlation: 1 means the sides move together, -1 exactly against each other,
    // whatever the size of the sweep.
    EXPECT_LT (cross / std::sqrt (el * er), -0.95);
}

// With the sweep stopped the flanger is a comb: dry plus the signal MANUAL's delay later.
TEST (ModulationModels, FlangerNotchesMoveWithManual)
{
    for (float manual : { 20.0f, 60.0f, 100.0f })
    {
        SCOPED_TRACE (manual);
        CDWFXModChorusClassicFlangerVst unit (nullptr);
        // Depth 0 stops the sweep and resonance 0 removes the feedback, leaving the dry signal and
        // a single echo.
        Set (unit, CDWFXModChorusClassicFlangerVst::kDepth, 0.0f);
        Set (unit, CDWFXModChorusClassicFlangerVst::kResonance, 0.0f);
        Set (unit, CDWFXModChorusClassicFlangerVst::kMix, 50.0f);
        Set (unit, CDWFXModChorusClassicFlangerVst::kManual, manual);
        Clear (unit);
        // The delay in ms that MANUAL stands for: 20 gives 0.1 + 0.98 = 1.08 ms.
        const double tauMs = 0.1 + 4.9 * manual / 100.0;
        // The first notch is where the echo lags by half a cycle: 1.08 ms puts it near 463 Hz.
        const double notch = 1000.0 / (2.0 * tauMs);
        auto levelAt = [&] (double f) {
            CDWFXModChorusClassicFlangerVst& u = unit;
            // Clears before each tone, so what is left in the delay line from the previous one
            // does not leak into this level.
            Clear (u);
            const auto y = Process (u, Mono (sine (f, 16384, 0.25)));
            // Leaves out the first 4096 samples, where the output is still settling, and measures
            // the other 12288.
            return amplitudeAt (y.l.data() + 4096, 12288, f);
        };
        // At twice the notch the echo is a whole cycle late and adds up, which makes it the
        // reference level. At three times the notch it lags by one and a half cycles and cancels
        // again.
        EXPECT_LT (levelAt (notch), 0.03 * levelAt (2.0 * notch));
        EXPECT_LT (levelAt (3.0 * notch), 0.03 * levelAt (2.0 * notch));
        // Here the lag is three quarters of a cycle, so the paths neither cancel nor fully add;
        // the result must still exceed the input's 0.25.
        EXPECT_GT (levelAt (1.5 * notch), 0.25);
    }
}

TEST (ModulationModels, FlangerTriggerRestartsTheSweepAtItsBottom)
{
    CDWFXModChorusClassicFlangerVst unit (nullptr);
    Set (unit, CDWFXModChorusClassicFlangerVst::kSpeed, 40.0f);
    Process (unit, Mono (whiteNoise (20000, 0.1f)));
    const float base = 0.1f + 4.9f * 0.3f; // MANUAL 30, in ms
    // The sweep must first be well above its bottom, about 69.2 samples, or the restart below
    // would prove nothing.
    EXPECT_GT (unit.GetCurrentDelay (0), base * 44.1f + 5.0f);
    Set (unit, CDWFXModChorusClassicFlangerVst::kTrigger, 1.0f);
    // One sample is enough: the trigger must take effect at once, with the delay back within half
    // a sample of the bottom.
    Process (unit, Mono (std::vector<float> (1)));
    EXPECT_NEAR (unit.GetCurrentDelay (0), base * 44.1f, 0.5f);
}

TEST (ModulationModels, TapTempoSetsTheSpeedFromTheTappedInterval)
{
    struct Case
    {
        const char* what;
        int model;
        // Position of the rotary's speed switch, or -1 for a model without one.
        float speedSw;
        double intervalMs;
        // Index of the factor name, so 3 is \"1/2\" and 6 is \"1\".
        float factor;
        // The parameter the taps should change. On the rotary the switch decides: 0 when slow, 2
        // when fast.
        int param;
        float expected;
    };
    // In the first case 500 ms times 1/2 is 250 ms, or 4 Hz, which is 80 on the flanger's speed
    // scale.
    const Case cases[] = {
        { "flanger 1/2 of 500 ms: 4 Hz", 3, -1.0f, 500.0, 3.0f, 0, 80.0f },
        { "flanger 1 of 2 s: 0.5 Hz", 3, -1.0f, 2000.0, 6.0f, 0, 35.0f },
        { "rotary slow, 1 s", 7, 0.0f, 1000.0, 6.0f, 0, 5.0f },
        { "rotary fast, 160 ms", 7, 1.0f, 160.0, 6.0f, 2, 46.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto unit = Models()[static_cast<std::size_t> (c.model)].make();
        // Replaces the real clock, so the interval is exact and the test does not have to wait.
        unit->SetTapClock (&MockClock);
        if (c.speedSw >= 0.0f)
            Set (*unit, CDWFXModRotaryVst::kSpeedSw, c.speedSw);
        int user = 0;
        unit->vendorSpecific (kDWFXGetNumParameters, 0, &user, 0.0f);
        Set (*unit, user - 1, c.factor);
        char none[8] {};
        MockClockMs = 100.0;
        // Index 0 sends the first tap and index 1 the second; the tempo comes from the time
        // between them.
        unit->vendorSpecific (kDWFXNotifyDsp, 0, none, 0.0f);
        MockClockMs = 100.0 + c.intervalMs;
        unit->vendorSpecific (kDWFXNotifyDsp, 1, none, 0.0f);
        EXPECT_EQ (Get (*unit, c.param), c.expected);
    }

    // A model without tap tempo ignores the taps.
    CDWFXModChorusClassicVst chorus (nullptr);
    chorus.SetTapClock (&MockClock);
    char none[8] {};
    chorus.vendorSpecific (kDWFXNotifyDsp, 0, none, 0.0f);
    MockClockMs += 250.0;
    chorus.vendorSpecific (kDWFXNotifyDsp, 1, none, 0.0f);
    // Still the starting value, although two taps 250 ms apart were sent.
    EXPECT_EQ (Get (chorus, 0), 35.0f);
}

// A steady level through the tremolo shows its gain: depth and rate measured on the envelope.
TEST (ModulationModels, TremoloModulatesByDepthAtSpeed)
{
    struct Case
    {
        float speed, depth;
    };
    for (const auto& c : { Case { 0.0f, 40.0f }, Case { 20.0f, 100.0f }, Case { 40.0f, 70.0f } })
    {
        SCOPED_TRACE (c.speed);
        CDWFXModTextremVst unit (nullptr);
        Set (unit, 0, c.speed);
        Set (unit, 1, c.depth);
        Clear (unit);
        // A constant input makes the output a direct picture of the gain: 0.5 means a gain of one.
        const auto y = Process (unit, Mono (std::vector<float> (44100 * 3, 0.5f)));
        const std::vector<double> gain (y.l.begin(), y.l.end());
        const auto [lo, hi] = std::minmax_element (gain.begin(), gain.end());
        EXPECT_NEAR (*hi, 0.5, 0.005);
        // The lowest gain relative to the highest: a depth of 40 dips to 0.6, an output of 0.3.
        EXPECT_NEAR (*lo / *hi, 1.0 - c.depth / 100.0, 0.01);
        // The tremolo's scale starts 50 rows up the common speed curve, so its value 0 is 1 Hz.
        const double hz = TimeFx::SpeedHz (static_cast<int> (c.speed) + 50);
        EXPECT_NEAR (Rate (gain, 44100.0), hz, 0.02 * hz);
    }
}

TEST (ModulationModels, TremoloSpreadPansTheSides)
{
    CDWFXModTextremVst unit (nullptr);
    Set (unit, 1, 100.0f);
    Set (unit, 2, 100.0f);
    Clear (unit);
    const auto y = Process (unit, Mono (std::vector<float> (44100, 0.5f)));
    for (std::size_t i = 0; i < y.l.size(); i += 997)
        EXPECT_NEAR (y.l[i] + y.r[i], 0.5f, 0.01f) << i; // one side up as far as the other goes down
}

// The horn's rate moves towards the new speed with ACCEL's time constant.
TEST (ModulationModels, RotarySpeedChangeFollowsAccel)
{
    for (float accel : { 0.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE (accel);
        CDWFXModRotaryVst unit (nullptr);
        Set (unit, CDWFXModRotaryVst::kAccel, accel);
        Clear (unit);
        // The rotary's scale starts 45 rows up the speed curve; 2 and 47 are its slow and fast
        // values when nothing is set.
        const double slow = TimeFx::SpeedHz (45 + 2), fast = TimeFx::SpeedHz (45 + 47);
        // Clear must put the horn at its target speed at once, which gives the timing below a
        // known start.
        EXPECT_NEAR (unit.GetHornSpeedHz(), slow, 1e-3);
        Set (unit, CDWFXModRotaryVst::kSpeedSw, 1.0f);
        // The time constant shrinks geometrically: 4 s at 0, about 0.63 s at 50 and 0.1 s at 100.
        const double tau = 4.0 * std::pow (0.025, accel / 100.0);
        std::vector<float> silence (128);
        double t = 0.0;
        // An exponential approach covers 63.2% of the distance in one time constant. The limit of
        // 10 s ends the loop if the speed never gets there.
        while (unit.GetHornSpeedHz() < slow + 0.632 * (fast - slow) && t < 10.0)
        {
            Process (unit, Mono (silence));
            t += 128.0 / 44100.0;
        }
        // Time is counted in blocks of 128 samples, about 2.9 ms, which the fixed 0.003 s allows
        // for.
        EXPECT_NEAR (t, tau, 0.05 * tau + 0.003);
        // After eight more time constants less than 0.1% of the gap remains, well inside the 1%
        // checked next.
        Process (unit, Mono (std::vector<float> (static_cast<std::size_t> (44100 * 8 * tau))));
        EXPECT_NEAR (unit.GetHornSpeedHz(), fast, 0.01 * fast);
    }
}

// The horn's Doppler swing, read off a high tone, turns at the horn's speed.
TEST (ModulationModels, RotaryHornSwingsThePitchAtItsSpeed)
{
    CDWFXModRotaryVst unit (nullptr);
    Set (unit, CDWFXModRotaryVst::kDepth, 100.0f);
    Set (unit, CDWFXModRotaryVst::kSpeedSw, 1.0f);
    Clear (unit);
    constexpr int kPeriod = 8; // 5.5 kHz, above the drum's band
    const auto x = sine (44100.0 / kPeriod, 44100 * 3, 0.5);
    auto track = DelayTrack (x, Process (unit, Mono (x)).l, kPeriod);
    // The first 100 windows of 8 samples, about 18 ms, are dropped as start-up.
    track.erase (track.begin(), track.begin() + 100);
    EXPECT_NEAR (Rate (track, 44100.0 / kPeriod), unit.GetHornSpeedHz(), 0.05 * unit.GetHornSpeedHz());
    EXPECT_NEAR (Swing (track) / 44.1, 1.0, 0.2); // +-0.5 ms of travel
}

TEST (ModulationModels, PitchShifterMovesTheToneByPitchAndFine)
{
    struct Case
    {
        float pitch, fine;
        double expectedHz;
    };
    // Pitch 24 and fine 50 mean no shift. 36 is 12 semitones up, from 220 to 440 Hz, and fine 100
    // adds half a semitone.
    const Case cases[] = {
        { 36.0f, 50.0f, 440.0 }, { 12.0f, 50.0f, 110.0 }, { 31.0f, 50.0f, 220.0 * std::pow (2.0, 7.0 / 12.0) },
        { 24.0f, 100.0f, 220.0 * std::pow (2.0, 0.5 / 12.0) }, { 48.0f, 50.0f, 880.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expectedHz);
        CDWFXModPitchShifterVst unit (nullptr);
        Set (unit, 0, c.pitch);
        Set (unit, 1, c.fine);
        // With the direct signal left in, Dominant could pick the unshifted 220 Hz.
        Set (unit, 3, 0.0f);   // DIRECT
        Set (unit, 4, 100.0f); // EFFECT
        Clear (unit);
        auto y = Process (unit, Mono (sine (220.0, 44100, 0.5))).l;
        // Keeps the last 16384 samples, so the start-up of the shifter is not measured.
        y.erase (y.begin(), y.end() - 16384);
        EXPECT_NEAR (Dominant (y, 50.0, 2000.0), c.expectedHz, 0.01 * c.expectedHz);
    }
}

// Loud playing moves the filters: up with POLARITY UP, down with DOWN.
TEST (ModulationModels, EnvelopeFiltersFollowTheInputLevel)
{
    struct Case
    {
        int model;
        float polarity;
    };
    for (const auto& c : { Case { 10, 0.0f }, Case { 10, 1.0f }, Case { 11, 0.0f }, Case { 11, 1.0f } })
    {
        SCOPED_TRACE (std::to_string (c.model) + (c.polarity > 0 ? " down" : " up"));
        auto centroid = [&] (float level) {
            // A new unit for each level, so the quiet run cannot inherit an envelope raised by the
            // loud one.
            auto unit = Models()[static_cast<std::size_t> (c.model)].make();
            Set (*unit, 4, c.polarity);
            Set (*unit, 3, c.polarity > 0 ? 60.0f : 10.0f); // MANUAL: room to move
            Clear (*unit);
            // The talk box is told by its first two formants.
            return Centroid (Process (*unit, Mono (whiteNoise (16384, level))).l, 4096, c.model == 11 ? 150.0 : 60.0,
                             c.model == 11 ? 1500.0 : 12000.0);
        };
        // The two levels are a factor of 100 apart, or 40 dB.
        const double quiet = centroid (0.005f), loud = centroid (0.5f);
        if (c.polarity > 0)
            EXPECT_LT (loud, 0.7 * quiet);
        else
            EXPECT_GT (loud, 1.4 * quiet);
    }

    CDWFXModTalkModFiltronVst filtron (nullptr);
    Set (filtron, 3, 0.0f);
    Clear (filtron);
    // Checks the resting place first: with MANUAL at 0 and no input yet, the filter sits at the
    // bottom.
    EXPECT_NEAR (filtron.GetCentreHz(), 150.0f, 1.0f);
    Process (filtron, Mono (whiteNoise (8192, 0.5f)));
    EXPECT_GT (filtron.GetCentreHz(), 1000.0f);
}

TEST (ModulationModels, StereoModesSplitTheVoices)
{
    struct Case
    {
        int model, modeParam;
        float mode;
        bool split;
    };
    // Model 4 splits its voices in mode 1, but model 5 does so only in mode 2; its mode 1 must
    // still give equal sides.
    const Case cases[] = { { 4, 4, 0.0f, false }, { 4, 4, 1.0f, true }, { 5, 4, 0.0f, false },
                           { 5, 4, 1.0f, false }, { 5, 4, 2.0f, true } };
    for (const auto& c : cases)
    {
        auto unit = Models()[static_cast<std::size_t> (c.model)].make();
        Set (*unit, c.modeParam, c.mode);
        Clear (*unit);
        const auto y = Process (*unit, Mono (whiteNoise (22050, 0.3f)));
        double diff = 0.0;
        // Takes the largest difference at a single sample, so a split that shows only now and then
        // still counts.
        for (std::size_t i = 0; i < y.l.size(); ++i)
            diff = std::max (diff, static_cast<double> (std::fabs (y.l[i] - y.r[i])));
        EXPECT_EQ (diff > 0.01, c.split) << c.model << " mode " << c.mode;
    }
}

// At its defaults every model is heard: neither silent nor the input passed through.
TEST (ModulationModels, DefaultsChangeTheSignal)
{
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        auto unit = info.make();
        timefx::ExpectDefaultsChangeTheSignal (*unit);
    }
}

TEST (ModulationModels, ExtremeParametersStayFiniteAndTailsEndInZeros)
{
    // Covers values far outside the ranges, both ends of a 0 to 100 scale, and NaN, which slips
    // through a limit that relies on comparisons alone.
    const float extremes[] = { -1.0e9f, 0.0f, 100.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e9f };
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        for (float v : extremes)
        {
            // A new unit for each value, so a bad state left by one extreme cannot be blamed on
            // the next.
            auto unit = info.make();
            for (int i = 0; i < info.numParams; ++i)
                Set (*unit, i, v);
            const auto y = Process (*unit, Mono (whiteNoise (22050, 1.0f)));
            // Stops the test on failure, as a peak taken from NaN samples would mean nothing.
            ASSERT_TRUE (allFinite (y.l) && allFinite (y.r)) << v;
            EXPECT_LE (peak (y.r.data(), y.r.size()), 1.0) << v;
        }

        // Defaults (resonant ones fed back), then silence: no subnormal numbers, then zeros.
        auto unit = info.make();
        timefx::ExpectTailEndsInZeros (*unit, whiteNoise (44100 * 4, 0.5f), 4410);
    }
}

TEST (ModulationModels, ClearDspRamSilencesTheResonance)
{
    CDWFXModChorusClassicFlangerVst unit (nullptr);
    // Full resonance gives the longest feedback tail, which would go on sounding after the noise
    // ends.
    Set (unit, CDWFXModChorusClassicFlangerVst::kResonance, 100.0f);
    Process (unit, Mono (whiteNoise (4410, 0.5f)));
    Clear (unit);
    const auto y = Process (unit, Mono (std::vector<float> (4410)));
    // Exactly zero, not just quiet: the stored signal has to be erased, because a faded remainder
    // would keep circulating.
    EXPECT_EQ (peak (y.l.data(), y.l.size()), 0.0);
}
