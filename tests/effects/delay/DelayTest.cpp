/*
 * Drives eleven delay models through the host's plug-in calls and measures what comes out, mostly
 * in samples at 44.1 kHz. A typical test builds a unit, sets it up by parameter name with
 * BareRepeats, sends an impulse, noise or a sine through Process, and then looks for the repeats
 * at multiples of TIME. Process carries on from the state a unit already holds, so a test that
 * needs an empty delay line must call Clear after its last setting. The tap tests also share one
 * mock clock, which each of them sets before it sends a tap command.
 */
#include "effects/delay/CDWFXDlyDelay2TapVst.h"
#include "effects/delay/CDWFXDlyDelayCrossVst.h"
#include "effects/delay/CDWFXDlyDelayRhythmVst.h"
#include "effects/delay/CDWFXDlyDelayStereoVst.h"
#include "effects/delay/CDWFXDlyEcho1AnalogDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1EchoPlusVst.h"
#include "effects/delay/CDWFXDlyEcho1ModDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1SweepDelayVst.h"
#include "effects/delay/CDWFXDlyHoldDelayHoldVst.h"
#include "effects/delay/CDWFXDlyHoldDelayReverseVst.h"
#include "effects/delay/CDWFXDlyMultiHeadVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"
#include "support/TimeFxUnitChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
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
using Maker = timefx::Maker<CDWFXDlyVst>;

struct SModelInfo
{
    const char* name;
    Maker make;
    // Leaves out the hidden INPUT row. As rows count from 0, FACTOR sits at numUser - 1 and INPUT
    // at numUser itself.
    int numUser;
};

// The delay models in factory order, with their user parameter counts (FACTOR last).
const std::vector<SModelInfo>& Models()
{
    // Built once, on first use, and returned by reference. Separate calls to Models() therefore
    // give iterators into the same vector, which the find_if over begin() and end() further down
    // depends on.
    static const std::vector<SModelInfo> models = {
        { "ECHO PLUS", MakerOf<CDWFXDlyEcho1EchoPlusVst>(), 6 },
        { "MULTI HEAD", MakerOf<CDWFXDlyMultiHeadVst>(), 6 },
        { "ANALOG DELAY", MakerOf<CDWFXDlyEcho1AnalogDelayVst>(), 5 },
        { "MOD DELAY", MakerOf<CDWFXDlyEcho1ModDelayVst>(), 6 },
        { "SWEEP DELAY", MakerOf<CDWFXDlyEcho1SweepDelayVst>(), 6 },
        { "STEREO DELAY", MakerOf<CDWFXDlyDelayStereoVst>(), 6 },
        { "CROSS DELAY", MakerOf<CDWFXDlyDelayCrossVst>(), 6 },
        { "2TAP DELAY", MakerOf<CDWFXDlyDelay2TapVst>(), 7 },
        { "RHYTHM DELAY", MakerOf<CDWFXDlyDelayRhythmVst>(), 7 },
        { "HOLD DELAY", MakerOf<CDWFXDlyHoldDelayHoldVst>(), 6 },
        { "REVERSE DELAY", MakerOf<CDWFXDlyHoldDelayReverseVst>(), 5 },
    };
    return models;
}

// Looks a row up by its name, hidden rows included, because index 1 asks for the full count rather
// than the user's. Returns -1 when the model has no such row, which callers also use to probe for
// optional parameters such as MODE or LO DAMP.
int Find (CDWFXVst& unit, const char* name)
{
    int all = 0;
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &all, 0.0f);
    for (int i = 0; i < all; ++i)
        if (Name (unit, i) == name)
            return i;
    return -1;
}

void SetByName (CDWFXVst& unit, const char* name, float value)
{
    const int index = Find (unit, name);
    // Stops a write to row -1 when the name is unknown. The assertion leaves only this helper, so
    // the calling test records the failure and runs on.
    ASSERT_GE (index, 0) << name;
    Set (unit, index, value);
}

// Converts to whole samples at 44.1 kHz, rounding to the nearest: 250 ms gives 11025, 37 ms gives
// 1631.7 and so 1632.
std::size_t Ms (double ms) { return static_cast<std::size_t> (std::lround (ms * 44.1)); }

// Wet only, open loop filters: what is heard is the bare repeats.
void BareRepeats (CDWFXVst& unit, float timeMs, float feedback)
{
    SetByName (unit, "TIME", timeMs);
    SetByName (unit, "FEEDBACK", feedback);
    SetByName (unit, "TONE", 100.0f);
    SetByName (unit, "MIX", 100.0f);
    // Not each model has this row, and SetByName would fail the test on a missing one.
    if (Find (unit, "LO DAMP") >= 0)
        SetByName (unit, "LO DAMP", 0.0f);
    // Comes last, so that the signal sent next meets an empty delay line with the new settings
    // already in place.
    Clear (unit);
}

// Position and size of the largest sample within +-radius of centre.
std::pair<std::size_t, float> PeakNear (const std::vector<float>& x, std::size_t centre, std::size_t radius)
{
    // There is no bounds check: centre must be at least radius, or the unsigned subtraction wraps,
    // and centre + radius must lie inside x. Of equal peaks the earliest wins, and the size comes
    // back without its sign.
    std::size_t best = centre - radius;
    for (std::size_t i = centre - radius; i <= centre + radius; ++i)
        if (std::fabs (x[i]) > std::fabs (x[best]))
            best = i;
    return { best, std::fabs (x[best]) };
}

// The range from .. from + length must lie inside x, since only a bare pointer is handed on.
double Rms (const std::vector<float>& x, std::size_t from, std::size_t length)
{
    return rms (x.data() + from, length);
}

// Mean absolute first difference over RMS: rises with the share of high frequencies.
double Brightness (const std::vector<float>& x, std::size_t from, std::size_t length)
{
    // Both parts are root mean squares, so the level cancels out and a repeat that is merely
    // quieter scores the same. A 1 kHz sine gives about 0.14. The 1e-12 floor makes silence score
    // 0 instead of dividing by zero.
    double diff = 0.0;
    for (std::size_t i = from + 1; i < from + length; ++i)
        diff += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return std::sqrt (diff / static_cast<double> (length)) / std::max (1e-12, Rms (x, from, length));
}

} // namespace

TEST (DelayModels, DescribeTheirParametersAsTheHostExpects)
{
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        auto unit = info.make();
        const auto [user, all, dspValues] = timefx::CountsOf (*unit);
        EXPECT_EQ (user, info.numUser);
        EXPECT_EQ (all, info.numUser + 1);
        // Value 0 tells whether a tap is awaited and value 1 is the tempo lamp; the tap tests
        // below read both.
        EXPECT_EQ (dspValues, 2);

        char name[32] {};
        unit->getEffectName (name);
        EXPECT_STREQ (name, info.name);
        // The host holds only the AEffect, so its object pointer has to lead back to this very
        // unit.
        EXPECT_EQ (unit->getAeffect()->object, unit.get());
        EXPECT_EQ (unit->getNumInputs(), 2);

        // TIME takes the tap; the last user parameter is the factor; INPUT follows hidden.
        EXPECT_EQ (Find (*unit, "TIME"), 0);
        EXPECT_EQ (Field<unsigned char> (*unit, 0, kParamDescFieldFlag2), 1);
        EXPECT_EQ (Field<float> (*unit, 0, kParamDescFieldMin), 1.0f);
        EXPECT_GE (Field<float> (*unit, 0, kParamDescFieldMax), 2000.0f);
        EXPECT_EQ (Find (*unit, "FACTOR"), user - 1);
        // FACTOR is an index into a list of ratios, not the ratio itself: 3 stands for 1/2, 6 for
        // 1, 8 for 3/2 and 11 for 4.
        EXPECT_EQ (Field<float> (*unit, user - 1, kParamDescFieldMax), 11.0f);
        EXPECT_EQ (Field<float> (*unit, user - 1, kParamDescFieldDefault), 6.0f);
        EXPECT_EQ (Get (*unit, user - 1), 6.0f);
        EXPECT_EQ (ValueString (*unit, user - 1, 3.0f), "1/2");
        EXPECT_EQ (Find (*unit, "INPUT"), user);
        EXPECT_EQ (Field<unsigned char> (*unit, user, kParamDescFieldFlag0), 1);
        EXPECT_EQ (Field<float> (*unit, user, kParamDescFieldDefault), 100.0f);
        // Starts at 1 because row 0, TIME, is the one row that may carry the tap flag. The bound
        // takes in the hidden INPUT row as well.
        for (int i = 1; i < all; ++i)
            EXPECT_EQ (Field<unsigned char> (*unit, i, kParamDescFieldFlag2), 0) << i;

        // Old programs bring feedback, tone and mix on 0..100 and the time in ms.
        EXPECT_EQ (Field<float> (*unit, 1, kParamDescFieldMax), 100.0f);
        EXPECT_EQ (ValueString (*unit, 0, 500.0f), "500ms");
        // Row 1 is stored on 0..100 but shown on 0..10, so 45 reads as 4.5.
        EXPECT_EQ (ValueString (*unit, 1, 45.0f), "4.5");
    }
}

TEST (DelayModels, HoldDelayHasTheSwitchTheFootSwitchToggles)
{
    CDWFXDlyHoldDelayHoldVst unit (nullptr);
    // These positions matter beyond this test: the hold test below writes the switch as row 4, not
    // by name.
    EXPECT_EQ (Find (unit, "HOLD"), 4);
    EXPECT_EQ (Field<float> (unit, 4, kParamDescFieldMin), 0.0f);
    EXPECT_EQ (Field<float> (unit, 4, kParamDescFieldMax), 1.0f);
    EXPECT_EQ (Field<unsigned char> (unit, 4, kParamDescFieldFlag1), 1);
    EXPECT_EQ (Find (unit, "FACTOR"), 5);
    EXPECT_EQ (Find (unit, "INPUT"), 6);
}

// First repeat at TIME within a sample, each later one FEEDBACK times the one before.
TEST (DelayModels, RepeatsComeEveryTimeAndFallByTheFeedback)
{
    struct Case
    {
        const char* model;
        float timeMs;
        float feedback;
        bool right; // read the right channel
    };
    const Case cases[] = {
        { "ECHO PLUS", 250.0f, 50.0f, false },    { "ECHO PLUS", 37.0f, 80.0f, false },
        { "MULTI HEAD", 200.0f, 60.0f, false },   { "STEREO DELAY", 123.0f, 50.0f, true },
        { "STEREO DELAY", 1000.0f, 30.0f, false }, { "2TAP DELAY", 300.0f, 50.0f, true },
        { "RHYTHM DELAY", 180.0f, 70.0f, false }, { "HOLD DELAY", 220.0f, 40.0f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.model) + " " + std::to_string (c.timeMs));
        // The model names in the cases must match the table exactly; the result is used without a
        // check for end().
        auto it = std::find_if (Models().begin(), Models().end(), [&] (const SModelInfo& m) { return std::string (m.name) == c.model; });
        auto unit = it->make();
        BareRepeats (*unit, c.timeMs, c.feedback);
        if (Find (*unit, "MODE") >= 0)
            SetByName (*unit, "MODE", 3.0f); // the TIME head alone
        if (Find (*unit, "RHYTHM") >= 0)
            SetByName (*unit, "RHYTHM", 0.0f); // quarter

        const std::size_t t = Ms (c.timeMs);
        // The length leaves room for the third repeat at 3 * t plus the 8 samples searched beyond
        // it.
        const auto y = Process (*unit, Mono (impulse (4 * t + 64, 0, 0.25f)));
        const auto& ch = c.right ? y.r : y.l;
        // Chosen so that the first repeat passes through the same ratio check as the later ones.
        // With 50 % feedback this is 0.5, so the first repeat must come at the full 0.25 to give
        // 0.5, the second at 0.125, and so on.
        float previous = 0.25f / (c.feedback / 100.0f);
        for (std::size_t k = 1; k <= 3; ++k)
        {
            const auto [at, size] = PeakNear (ch, k * t, 8);
            EXPECT_NEAR (static_cast<double> (at), static_cast<double> (k * t), 1.0) << "repeat " << k;
            EXPECT_NEAR (size / previous, c.feedback / 100.0f, 0.01) << "repeat " << k;
            previous = size;
        }
    }
}

// The repeats of the mod delay sway +-2 ms around TIME, once per SPEED cycle.
TEST (DelayModels, ModDelaySwaysItsTimeAtSpeed)
{
    CDWFXDlyEcho1ModDelayVst unit (nullptr);
    BareRepeats (unit, 100.0f, 0.0f);
    SetByName (unit, "SPEED", 60.0f); // 1.5 Hz
    Clear (unit);
    // A whole number of samples per cycle, about 200 Hz. The sums below count one entry of the
    // track as one such period.
    constexpr int kPeriod = 220;
    const auto x = sine (44100.0 / kPeriod, 44100 * 4, 0.5);
    const auto y = Process (unit, Mono (x));
    auto track = DelayTrack (x, y.l, kPeriod);
    // Drops the first 40 periods, 8800 samples or about 200 ms. The wet signal is silent for the
    // first 100 ms, so those entries hold no usable delay.
    track.erase (track.begin(), track.begin() + 40);
    const auto [lo, hi] = std::minmax_element (track.begin(), track.end());
    EXPECT_NEAR ((*hi - *lo) / 44.1, 4.0, 0.2);
    const double mean = 0.5 * (*hi + *lo);
    // Each cycle of the sway crosses the midpoint upwards once. About 3.8 s of track at 1.5 Hz
    // gives 5 or 6 crossings, and the tolerance of 0.3 Hz admits both.
    int ups = 0;
    for (std::size_t i = 1; i < track.size(); ++i)
        ups += track[i - 1] < mean && track[i] >= mean;
    EXPECT_NEAR (ups / (track.size() * kPeriod / 44100.0), 1.5, 0.3);
}

// A mono impulse must come back left, right, left, right, with the other channel practically
// silent each time. At 50 % feedback the four sizes are 0.25, 0.125, 0.0625 and 0.03125.
TEST (DelayModels, CrossDelayAlternatesChannels)
{
    CDWFXDlyDelayCrossVst unit (nullptr);
    BareRepeats (unit, 200.0f, 50.0f);
    const std::size_t t = Ms (200.0);
    const auto y = Process (unit, Mono (impulse (5 * t, 0, 0.25f)));
    for (std::size_t k = 1; k <= 4; ++k)
    {
        const auto& loud = (k % 2 == 1) ? y.l : y.r;
        const auto& quiet = (k % 2 == 1) ? y.r : y.l;
        const float expected = 0.25f * std::pow (0.5f, static_cast<float> (k - 1));
        EXPECT_NEAR (PeakNear (loud, k * t, 1).second, expected, expected * 0.01f) << k;
        EXPECT_LT (PeakNear (quiet, k * t, 1).second, 1e-6f) << k;
    }
}

TEST (DelayModels, MultiHeadModesPlayTheirHeads)
{
    CDWFXDlyMultiHeadVst unit (nullptr);
    BareRepeats (unit, 400.0f, 0.0f);
    SetByName (unit, "MODE", 11.0f); // all four heads
    Clear (unit);
    const std::size_t t = Ms (400.0);
    const auto y = Process (unit, Mono (impulse (t + 64, 0, 0.5f)));
    // The heads stand at quarters of TIME: samples 4410, 8820, 13230 and 17640. With the four on
    // together each plays the 0.5 impulse at half its level, whereas the TIME head alone, tested
    // above, keeps the full level.
    for (std::size_t h = 1; h <= 4; ++h)
        EXPECT_NEAR (PeakNear (y.l, h * t / 4, 1).second, 0.25f, 0.003f) << "head " << h;
}

TEST (DelayModels, TwoTapDelayPlacesItsFirstTapByTapTime)
{
    CDWFXDlyDelay2TapVst unit (nullptr);
    BareRepeats (unit, 400.0f, 0.0f);
    // TAP TIME is a percentage of TIME and moves the left tap only: 25 % of 400 ms puts it at
    // sample 4410, while the right one stays at 17640.
    SetByName (unit, "TAP TIME", 25.0f);
    const std::size_t t = Ms (400.0);
    const auto y = Process (unit, Mono (impulse (t + 64, 0, 0.5f)));
    EXPECT_EQ (PeakNear (y.l, t / 4, 8).first, t / 4);
    EXPECT_EQ (PeakNear (y.r, t, 8).first, t);
}

TEST (DelayModels, TapTempoSetsTimeFromTheTappedIntervalAndFactor)
{
    struct Case
    {
        double armAt, tapAt;
        float factor;
        bool cancel;
        float expectedMs;
    };
    // The new TIME is the tapped interval times the ratio: 400 ms at 3/2 gives 600 ms, and 3 s at
    // 4 gives 12 s, cut to 5000 ms. That case also arms at clock 0, which must count as a real
    // moment and not as "not armed".
    const Case cases[] = {
        { 1000.0, 1500.0, 3.0f, false, 250.0f },   // 1/2
        { 1000.0, 1500.0, 6.0f, false, 500.0f },   // 1
        { 2000.0, 2400.0, 8.0f, false, 600.0f },   // 3/2
        { 0.0, 3000.0, 11.0f, false, 5000.0f },    // 4 x 3 s, limited to the longest time
        { 1000.0, 7000.0, 6.0f, false, 333.0f },   // the window lapsed: unchanged
        { 1000.0, 1500.0, 6.0f, true, 333.0f },    // cancelled: unchanged
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tapAt);
        CDWFXDlyDelayStereoVst unit (nullptr);
        unit.SetTapClock (&MockClock);
        // 333 ms comes out of none of the tapped intervals, so finding it afterwards shows that
        // the tap was ignored. Row 5 below is this model's FACTOR.
        Set (unit, 0, 333.0f);
        Set (unit, 5, c.factor);
        char none[8] {};
        MockClockMs = c.armAt;
        // The index picks the action: 0 arms the tap, 2 cancels it and 1 is the tap itself. Time
        // is read from the mock clock, which is why that is set first.
        unit.vendorSpecific (kDWFXNotifyDsp, 0, none, 0.0f);
        float waiting = -1.0f;
        unit.vendorSpecific (kDWFXGetDspValue, 0, &waiting, 0.0f);
        EXPECT_EQ (waiting, 1.0f);
        if (c.cancel)
            unit.vendorSpecific (kDWFXNotifyDsp, 2, none, 0.0f);
        MockClockMs = c.tapAt;
        unit.vendorSpecific (kDWFXNotifyDsp, 1, none, 0.0f);
        EXPECT_EQ (Get (unit, 0), c.expectedMs);
        // The wait is over after the tap in each case, including those where the tap came too late
        // or had been cancelled.
        unit.vendorSpecific (kDWFXGetDspValue, 0, &waiting, 0.0f);
        EXPECT_EQ (waiting, 0.0f);
    }
}

TEST (DelayModels, ArmedTapLapsesAndTheLampBlinksAtTheTempo)
{
    CDWFXDlyEcho1EchoPlusVst unit (nullptr);
    unit.SetTapClock (&MockClock);
    char none[8] {};
    MockClockMs = 0.0;
    unit.vendorSpecific (kDWFXNotifyDsp, 0, none, 0.0f);
    // One millisecond past the window. No tap or cancel is sent, so the wait must end by the clock
    // alone.
    MockClockMs = CDWFXTimeFxVst::kTapWindowMs + 1.0;
    float waiting = -1.0f;
    unit.vendorSpecific (kDWFXGetDspValue, 0, &waiting, 0.0f);
    EXPECT_EQ (waiting, 0.0f); // the host cancels its tap on this

    Set (unit, 0, 200.0f);
    std::vector<float> lamp;
    Stereo block { std::vector<float> (128), std::vector<float> (128) };
    // 344 blocks of 128 samples are 44032 samples, just under a second, and the lamp is read about
    // every 2.9 ms.
    for (int b = 0; b < 344 * 2; ++b) // two seconds
    {
        // Input and output are the same buffers, so the unit runs in place here.
        float* io[2] = { block.l.data(), block.r.data() };
        unit.processReplacing (io, io, 128);
        float lit = -1.0f;
        unit.vendorSpecific (kDWFXGetDspValue, 1, &lit, 0.0f);
        lamp.push_back (lit);
    }
    // Counts only changes from dark to lit, so a lamp already lit in the first block is not a
    // flash. Two seconds at 200 ms give 10, and the tolerance of 1 covers a flash cut off at
    // either end.
    int flashes = 0;
    for (std::size_t i = 1; i < lamp.size(); ++i)
        flashes += lamp[i] == 1.0f && lamp[i - 1] == 0.0f;
    EXPECT_NEAR (flashes, 10, 1); // 200 ms a beat
}

TEST (DelayModels, HoldKeepsRepeatingWithoutDecayWhileHeld)
{
    CDWFXDlyHoldDelayHoldVst unit (nullptr);
    BareRepeats (unit, 300.0f, 0.0f);
    const std::size_t t = Ms (300.0);
    // Two loop lengths of noise fill the loop before HOLD is switched on. With FEEDBACK at 0, only
    // the hold can keep the sound going afterwards.
    Process (unit, Mono (whiteNoise (2 * t, 0.3f)));
    Set (unit, 4, 1.0f);
    const auto held = Process (unit, Mono (std::vector<float> (6 * t)));
    const double first = Rms (held.l, 0, t);
    // Makes sure something is held at all, since the ratios below divide by this level.
    EXPECT_GT (first, 0.1);
    for (std::size_t k = 1; k < 6; ++k)
        EXPECT_NEAR (Rms (held.l, k * t, t) / first, 1.0, 0.01) << k;

    // Released, the loop empties like any delay without feedback.
    Set (unit, 4, 0.0f);
    // Only the last of three loop lengths is measured, which gives the held sound two lengths to
    // play out.
    const auto released = Process (unit, Mono (std::vector<float> (3 * t)));
    EXPECT_LT (Rms (released.l, 2 * t, t), 1e-6);
}

TEST (DelayModels, ReversePlaysEachChunkBackwards)
{
    CDWFXDlyHoldDelayReverseVst unit (nullptr);
    BareRepeats (unit, 100.0f, 0.0f);
    const std::size_t t = Ms (100.0);
    std::vector<float> x (3 * t, 0.0f);
    for (std::size_t i = 0; i < t; ++i)
        x[i] = 0.5f * static_cast<float> (i) / static_cast<float> (t); // a rising ramp
    const auto y = Process (unit, Mono (x));
    // Past the edge fades, the chunk after it is the ramp falling.
    for (std::size_t i = t + 300; i < 2 * t - 300; i += 50)
        EXPECT_NEAR (y.l[i], x[2 * t - 1 - i], 1e-4) << i;
    // The second input chunk was silent, so its reversed copy must be silent too.
    EXPECT_LT (Rms (y.l, 2 * t + 300, t - 600), 1e-6);
}

TEST (DelayModels, AnalogRepeatsDarkenAndSaturate)
{
    CDWFXDlyEcho1AnalogDelayVst unit (nullptr);
    BareRepeats (unit, 100.0f, 90.0f);
    const std::size_t t = Ms (100.0);
    // 30 ms of noise followed by silence. As the burst is shorter than the 100 ms between repeats,
    // each repeat can be measured without the next one overlapping it.
    auto burst = whiteNoise (4 * t + Ms (30.0), 0.05f);
    std::fill (burst.begin() + static_cast<long> (Ms (30.0)), burst.end(), 0.0f);
    const auto quiet = Process (unit, Mono (burst));
    // Large enough for the first repeat to pass; each later one must then lose at least 3 % of its
    // brightness.
    double previous = 1e9;
    for (std::size_t k = 1; k <= 3; ++k)
    {
        const double b = Brightness (quiet.l, k * t, Ms (30.0));
        EXPECT_LT (b, previous * 0.97) << "repeat " << k;
        previous = b;
    }

    // Forty times the input gives far less than forty times the repeats.
    for (auto& s : burst)
        s *= 40.0f;
    // Removes the repeats left over from the quiet run, which would otherwise add to the loud one.
    Clear (unit);
    const auto loud = Process (unit, Mono (burst));
    const double ratio = Rms (loud.l, 2 * t, Ms (30.0)) / Rms (quiet.l, 2 * t, Ms (30.0));
    // A linear loop would give a ratio of 40. Saturation has to bring the second repeat to below
    // 32, yet it must still be clearly louder than the quiet one.
    EXPECT_LT (ratio, 0.8 * 40.0);
    EXPECT_GT (ratio, 2.0);
}

TEST (DelayModels, SweepDelayOpensItsRepeatsWithTheInputLevel)
{
    // Gives the power-weighted mean frequency of the repeats for noise of one level. Each call
    // builds a new unit, so one level leaves nothing behind for the other.
    auto centroid = [] (float level) {
        CDWFXDlyEcho1SweepDelayVst unit (nullptr);
        BareRepeats (unit, 50.0f, 0.0f);
        SetByName (unit, "SENSITIVITY", 100.0f);
        const auto y = Process (unit, Mono (whiteNoise (22050, level)));
        double num = 0.0, den = 0.0;
        for (double f = 100.0; f < 12000.0; f *= 1.1)
        {
            // Measures from 250 ms on, when the 50 ms delay has long been sounding, and ends at
            // sample 19217, inside the 22050 available.
            const double a = amplitudeAt (y.l.data() + 11025, 8192, f);
            num += f * a * a;
            den += a * a;
        }
        return num / den;
    };
    EXPECT_GT (centroid (0.5f), 2.0 * centroid (0.01f));
}

TEST (DelayModels, DuckingHoldsTheRepeatsDownWhilePlaying)
{
    const std::size_t t = Ms (100.0);
    std::vector<float> x = sine (440.0, 12 * t, 0.3);
    // The sine stops after 500 ms, so the rest of the 1.2 s holds repeats alone.
    std::fill (x.begin() + static_cast<long> (5 * t), x.end(), 0.0f);
    auto wet = [&] (float ducking) {
        CDWFXDlyDelayStereoVst unit (nullptr);
        BareRepeats (unit, 100.0f, 90.0f);
        SetByName (unit, "DUCKING", ducking);
        return Process (unit, Mono (x)).l;
    };
    const auto plain = wet (0.0f);
    const auto ducked = wet (100.0f);
    // Both windows are compared with the same window of the unducked run, which takes the natural
    // decay of the repeats out of the result. The second starts 500 ms after the sine stops.
    EXPECT_LT (Rms (ducked, 3 * t, t), 0.3 * Rms (plain, 3 * t, t)); // while the player plays
    EXPECT_GT (Rms (ducked, 10 * t, t), 0.8 * Rms (plain, 10 * t, t)); // and back once he stops
}

TEST (DelayModels, InputLevelFeedsTheDelay)
{
    CDWFXDlyEcho1EchoPlusVst unit (nullptr);
    BareRepeats (unit, 50.0f, 0.0f);
    // Row 6 is the hidden INPUT level. MIX is at 100 and lets no dry sound through, so with no
    // feed the output must be exactly zero, even past the repeat due at 50 ms.
    Set (unit, 6, 0.0f);
    Clear (unit);
    const auto y = Process (unit, Mono (impulse (Ms (60.0), 0, 0.5f)));
    EXPECT_EQ (peak (y.l.data(), y.l.size()), 0.0);
}

// At its defaults every model is heard: neither silent nor the input passed through.
TEST (DelayModels, DefaultsChangeTheSignal)
{
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        auto unit = info.make();
        timefx::ExpectDefaultsChangeTheSignal (*unit);
    }
}

TEST (DelayModels, ExtremeParametersStayFiniteAndTailsEndInZeros)
{
    const float extremes[] = { -1.0e9f, 0.0f, 100.0f, 65535.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e9f };
    for (const auto& info : Models())
    {
        SCOPED_TRACE (info.name);
        for (float v : extremes)
        {
            auto unit = info.make();
            // Writes the same value to each row, the hidden INPUT included, so that the extremes
            // also act together.
            for (int i = 0; i < timefx::CountsOf (*unit).all; ++i)
                Set (*unit, i, v);
            const auto y = Process (*unit, Mono (whiteNoise (22050, 1.0f)));
            ASSERT_TRUE (allFinite (y.l) && allFinite (y.r)) << v;
            EXPECT_LE (peak (y.l.data(), y.l.size()), 1.0) << v;
        }

        // A decaying loop must reach exact zeros, never linger in subnormal numbers.
        auto unit = info.make();
        // Takes a new unit, as those above hold extreme values. Unaided, 60 % feedback needs about
        // 171 repeats, some 5 s at 30 ms, to sink below the smallest normal float.
        BareRepeats (*unit, 30.0f, 60.0f);
        timefx::ExpectTailEndsInZeros (*unit, whiteNoise (88200 * 3, 0.5f), 2000);
    }
}

TEST (DelayModels, HostValuesAndInitialisationKeepTheParameterRanges)
{
    CDWFXDlyEcho1EchoPlusVst unit (nullptr);
    // setParameter takes the host's 0..1 and spreads it over the row's own range: 1 to 5000 ms for
    // TIME, 0 to 100 for row 1.
    unit.setParameter (0, 1.0f);
    EXPECT_EQ (Get (unit, 0), 5000.0f);
    unit.setParameter (0, 0.0f);
    EXPECT_EQ (Get (unit, 0), 1.0f);
    unit.setParameter (1, 0.5f);
    EXPECT_EQ (Get (unit, 1), 50.0f);
    EXPECT_NEAR (unit.getParameter (1), 0.5f, 1e-6f);

    Set (unit, 0, 120.0f);
    // Initialising the memory must leave the parameters alone, and the unit must still delay
    // correctly afterwards.
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (unit.IsDspRamInitialized());
    EXPECT_EQ (Get (unit, 0), 120.0f);
    BareRepeats (unit, 120.0f, 0.0f);
    const auto y = Process (unit, Mono (impulse (Ms (130.0), 0, 0.25f)));
    EXPECT_EQ (PeakNear (y.l, Ms (120.0), 8).first, Ms (120.0));
}

// Programs may carry values outside a row's range: they are kept as given, while the loop and
// the texts use them limited to the row.
TEST (DelayModels, OutOfRangeValuesAreKeptButActAtTheRangeLimit)
{
    struct Case
    {
        const char* param;
        float outside, limit;
        const char* text;
    };
    const Case cases[] = {
        { "TIME", 9000.0f, 5000.0f, "5000ms" },
        { "TIME", -40.0f, 1.0f, "1ms" },
        { "FEEDBACK", 250.0f, 100.0f, "10.0" },
        { "MODE", 40.0f, 11.0f, "1+2+3+4" },
        { "MIX", -20.0f, 0.0f, "0.0" },
    };
    const auto x = whiteNoise (44100, 0.3f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.param) + " " + std::to_string (c.outside));
        // Two units that differ in one value only, one beyond the range and one at its limit. If
        // the loop limits the value properly, their outputs are equal to the last bit, so no
        // tolerance is allowed below.
        CDWFXDlyMultiHeadVst outside (nullptr), limit (nullptr);
        SetByName (outside, c.param, c.outside);
        SetByName (limit, c.param, c.limit);
        const int index = Find (outside, c.param);
        EXPECT_EQ (Get (outside, index), c.outside);
        char text[32] {};
        outside.vendorSpecific (kDWFXGetParameterString, index, text, 0.0f);
        EXPECT_STREQ (text, c.text);
        // The text is asked for twice: above for the value the unit holds, here for a value passed
        // in. Both have to show the limited figure.
        EXPECT_EQ (ValueString (outside, index, c.outside), c.text);
        for (auto* unit : { &outside, &limit })
            Clear (*unit);
        const auto a = Process (outside, Mono (x)), b = Process (limit, Mono (x));
        EXPECT_EQ (a.l, b.l);
        EXPECT_EQ (a.r, b.r);
    }
}

TEST (DelayModels, AccumulatingProcessAddsTheResult)
{
    // Two units with equal settings, because running one unit twice would start the second pass
    // with the first one's repeats in its loop.
    CDWFXDlyDelayStereoVst replacing (nullptr), accumulating (nullptr);
    for (auto* unit : { &replacing, &accumulating })
        BareRepeats (*unit, 5.0f, 50.0f);
    const auto x = whiteNoise (1000, 0.3f);
    const auto expected = Process (replacing, Mono (x));
    // The output starts at 0.25 rather than 0, so a process() that overwrites instead of adding is
    // caught.
    Stereo in = Mono (x), out { std::vector<float> (1000, 0.25f), std::vector<float> (1000, 0.25f) };
    float* pin[2] = { in.l.data(), in.r.data() };
    float* pout[2] = { out.l.data(), out.r.data() };
    accumulating.process (pin, pout, 1000);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ (out.l[i], 0.25f + expected.l[i]) << i;
}

TEST (DelayModels, ClearDspRamSilencesTheRepeats)
{
    CDWFXDlyDelayStereoVst unit (nullptr);
    BareRepeats (unit, 100.0f, 80.0f);
    // Fills the full 100 ms of delay. Without the Clear below, repeats would sound from the start
    // of the silent run.
    Process (unit, Mono (whiteNoise (4410, 0.5f)));
    Clear (unit);
    const auto y = Process (unit, Mono (std::vector<float> (8820)));
    EXPECT_EQ (peak (y.l.data(), y.l.size()), 0.0);
}
