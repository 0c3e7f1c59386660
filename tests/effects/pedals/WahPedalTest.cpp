/*
 * Checks two wah units that share one base class, a pedal-driven one and one driven by the
 * envelope of a key signal on the second input channel. Most sound tests go through a helper that
 * feeds signal and key in short blocks, and the sweep tests add a second helper that finds the
 * peak frequency by playing sine tones. The remaining tests read the work area directly to confirm
 * coefficients, smoothing targets and leftover filter state. State persists inside a unit between
 * runs, so a test that needs a fresh start builds a new unit.
 */
#include "effects/pedals/CDWFXPdlWahVst.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace riffolo::test;

namespace
{
// Runs the wah with the signal on channel 0 and the key on channel 1.
std::vector<float> runWah (CDWFXPdlWahVst& unit, std::vector<float> signal, std::vector<float> key)
{
    // Signal and key arrive as copies because ProcessReplacing may write to its input buffers, as
    // the flushing test below shows.
    std::vector<float> out (signal.size());
    for (std::size_t pos = 0; pos < signal.size(); pos += 256)
    {
        // The last block holds only what is left: 6144 samples make 24 full blocks, while 44100
        // end with a block of 68.
        const int n = int (std::min<std::size_t> (256, signal.size() - pos));
        float* in[2] = { signal.data() + pos, key.data() + pos };
        float* o[1] = { out.data() + pos };
        unit.ProcessReplacing (in, o, n);
    }
    return out;
}

// Frequency of the strongest response, from sine tones on a log grid (each tone measured after
// its onset, so the DC drift of the quantised near-unity poles does not count).
double resonance (CDWFXPdlWahVst& unit, std::vector<float> key = {})
{
    constexpr std::size_t kTone = 6144, kSkip = 2048;
    // An empty key stands for a silent one of the same length as each tone.
    if (key.empty())
        key.assign (kTone, 0.0f);
    // Eight runs of 6144 samples give about 1.1 s for the smoothed position and the envelope to
    // arrive before anything is measured.
    for (int i = 0; i < 8; ++i) // settle the smoothing and the envelope
        runWah (unit, std::vector<float> (kTone, 0.0f), key);
    double best = 0.0, bestF = 0.0;
    // Steps of 2 % give 233 tones from 60 Hz up, so the result is only as fine as 2 %. Tolerances
    // in the callers have to stay wider than that.
    for (double f = 60.0; f < 6000.0; f *= 1.02)
    {
        // The small amplitude leaves room for the resonant gain below the output limit, where
        // clipping would flatten the peak.
        const std::vector<float> x = sine (f, kTone, 1e-3);
        const std::vector<float> y = runWah (unit, x, key);
        const double a = amplitudeAt (y.data() + kSkip, kTone - kSkip, f);
        if (a > best)
        {
            best = a;
            bestF = f;
        }
    }
    return bestF;
}
} // namespace

// The resonance moves up monotonically from heel to toe, and most of the travel stays near
// the heel (the position is cubed).
TEST (WahPedal, ResonanceFollowsManualHeelToToe)
{
    double previous = 0.0;
    double at[3] = {};
    int i = 0;
    for (int manual : { 0, 45, 90 })
    {
        // A new unit for each position keeps the filter and smoothing state of the previous sweep
        // out of this one.
        CDWFXPdlWahPexaWahVst wah (nullptr);
        wah.SetParameterFromGui (2, float (manual));
        const double f = resonance (wah);
        EXPECT_GT (f, previous) << "MANUAL " << manual;
        previous = f;
        at[i++] = f;
    }
    EXPECT_LT (at[0], 700.0);
    EXPECT_GT (at[2], 1500.0);
    // MANUAL 45 is half the travel, and 0.5 cubed is 0.125, so the middle frequency should lie
    // well within the first 30 % of the span.
    EXPECT_LT (at[1] - at[0], 0.3 * (at[2] - at[0])) << at[0] << " " << at[1] << " " << at[2];
}

TEST (WahPedal, AutoWahFollowsTheKeyEnvelope)
{
    const std::vector<float> loudKey = sine (1000.0, 6144, 0.5);
    double silent[2], loud[2];
    for (int polarity : { 0, 1 })
    {
        // Unit a is swept with a silent key and unit b with a loud one, so neither envelope
        // affects the other.
        CDWFXPdlWahAutoWahVst a (nullptr), b (nullptr);
        a.SetParameterFromGui (1, float (polarity));
        b.SetParameterFromGui (1, float (polarity));
        silent[polarity] = resonance (a);
        loud[polarity] = resonance (b, loudKey);
        EXPECT_NEAR (b.GetWorkArea().env2, 1.0f, 0.01f);
    }
    EXPECT_GT (loud[0], 2.0 * silent[0]);    // UP: the key opens toward the toe
    EXPECT_LT (loud[1], 0.5 * silent[1]);    // DOWN: the other way
    // DOWN with a silent key rests where UP arrives with a loud one. The 5 % margin covers the 2 %
    // grid of the sweep.
    EXPECT_NEAR (silent[1], loud[0], 0.05 * loud[0]);
}

TEST (WahPedal, SensZeroKeepsTheEnvelopeShut)
{
    CDWFXPdlWahAutoWahVst wah (nullptr);
    wah.SetParameterFromGui (0, 0.0f);
    // A full-scale key for one second would open the envelope if any sensitivity were left, and
    // the result must be exactly zero.
    runWah (wah, std::vector<float> (44100, 0.0f), sine (500.0, 44100, 1.0));
    EXPECT_EQ (wah.GetWorkArea().env2, 0.0f);
}

TEST (WahPedal, LoudSignalSaturatesWithoutFoldback)
{
    CDWFXPdlWahPexaWahVst wah (nullptr);
    const std::vector<float> out = runWah (wah, sine (600.0, 44100, 1.0), std::vector<float> (44100, 0.0f));
    EXPECT_TRUE (allFinite (out));
    // Together the two bounds show that the output reaches the limit and never passes it.
    EXPECT_LE (peak (out.data(), out.size()), 1.0);
    EXPECT_GE (peak (out.data(), out.size()), 0.999);
}

TEST (WahPedal, TinyInputsAreFlushedAndEmptyBlocksDoNothing)
{
    CDWFXPdlWahAutoWahVst wah (nullptr);
    float x[2] = { 1e-12f, 0.5f }, k[2] = { -1e-13f, 0.0f }, y[2] = { 7.0f, 7.0f };
    float* in[2] = { x, k };
    float* out[1] = { y };
    // A block of length zero must leave the 7 in the output and must not flush the inputs either.
    wah.ProcessReplacing (in, out, 0);
    EXPECT_EQ (y[0], 7.0f);
    wah.ProcessReplacing (in, out, 2);
    // Tiny values are zeroed in the caller's own input buffers, on the signal and on the key,
    // while 0.5 is left as it was.
    EXPECT_EQ (x[0], 0.0f);
    EXPECT_EQ (k[0], 0.0f);
    EXPECT_EQ (x[1], 0.5f);
}

TEST (WahPedal, ParametersTypesAndTexts)
{
    CDWFXPdlWahAutoWahVst autoWah (nullptr);
    CDWFXPdlWahPexaWahVst pedal (nullptr);
    float v = 0.0f;
    autoWah.GetParameterFromGui (6, &v);
    EXPECT_EQ (v, 50.0f); // TYPE 1 replaced the EQ default
    pedal.GetParameterFromGui (6, &v);
    EXPECT_EQ (v, 50.0f);
    EXPECT_FLOAT_EQ (autoWah.GetWorkArea().level, 0.2727051f);

    // Switching TYPE also rewrites row 6, from 50 to 30, along with the toe and level
    // coefficients. A caller that wants its own value there must set it after TYPE.
    autoWah.SetParameterFromGui (3, 0.0f);
    EXPECT_FLOAT_EQ (autoWah.GetWorkArea().g2Toe, 0.86777186f);
    EXPECT_FLOAT_EQ (autoWah.GetWorkArea().level, 0.2348328f);
    autoWah.GetParameterFromGui (6, &v);
    EXPECT_EQ (v, 30.0f);
    // The pedal wah's g1 words belong to CLOSE and OPEN.
    const float heel = pedal.GetWorkArea().g1Heel;
    // For the pedal unit, TYPE must leave g1Heel as it was, since other rows own that word.
    pedal.SetParameterFromGui (3, 0.0f);
    EXPECT_EQ (pedal.GetWorkArea().g1Heel, heel);
    // A TYPE outside 0-1 changes nothing but shows "Q216".
    pedal.SetParameterFromGui (3, 5.0f);
    // This is the level of TYPE 0, set just before, so the out-of-range value kept the previous
    // coefficients.
    EXPECT_FLOAT_EQ (pedal.GetWorkArea().level, 0.2348328f);

    struct Case { CDWFXPdlWahVst* unit; int index; float value; const char* display; const char* string; };
    // Row 2 is shown with an offset of ten steps: 38 reads (38 + 10) / 10 = "4.8" and 75 reads
    // "8.5". The last two cases show that the display text leaves out the unit and sign that the
    // full string carries.
    const Case cases[] = {
        { &autoWah, 0, 50, "5.0", "5.0" }, { &autoWah, 1, 0, "UP", "UP" }, { &autoWah, 1, 1, "DOWN", "DOWN" },
        { &autoWah, 2, 38, "4.8", "4.8" }, { &pedal, 2, 75, "8.5", "8.5" }, { &pedal, 3, 0, "Q215", "Q215" },
        { &pedal, 3, 5, "Q216", "Q216" },  { &pedal, 5, 100, "100", "100Hz" }, { &pedal, 6, 50, "5.0", "+5.0 dB" },
    };
    for (const Case& c : cases)
    {
        c.unit->SetParameterFromGui (c.index, c.value);
        char text[CDWFXVst::kTextSize] = {};
        c.unit->GetParameterDisplay (c.index, text);
        EXPECT_STREQ (text, c.display) << c.index;
        c.unit->GetParameterString (c.index, text);
        EXPECT_STREQ (text, c.string) << c.index;
    }

    int count = 0;
    pedal.GetNumParameters (0, &count);
    EXPECT_EQ (count, 4);
    pedal.GetNumParameters (1, &count);
    EXPECT_EQ (count, 8);
    char name[AudioEffectX::kProductStringSize] = {};
    pedal.getEffectName (name);
    EXPECT_STREQ (name, "PEXA WAH");
    autoWah.getProductString (name);
    EXPECT_STREQ (name, "AUTO WAH");
    EXPECT_EQ (pedal.getUniqueID(), AEffectFourCC ("PWPW"));
    EXPECT_EQ (autoWah.getNumInputs(), 2);
    EXPECT_EQ (autoWah.getNumOutputs(), 1);

    // Host values map onto each row's own range.
    pedal.SetParameter (2, 1.0f, 0);
    pedal.GetParameterFromGui (2, &v);
    EXPECT_EQ (v, 90.0f);
    // Row 7 starts at 3, so host value 0 must land on 3 and not on zero.
    pedal.SetParameter (7, 0.0f, 0);
    pedal.GetParameterFromGui (7, &v);
    EXPECT_EQ (v, 3.0f);
}

TEST (WahPedal, ExtremesStayFiniteAndSilenceLeavesNoDenormals)
{
    for (float x : { 0.0f, 1.0f })
    {
        CDWFXPdlWahAutoWahVst autoWah (nullptr);
        CDWFXPdlWahPexaWahVst pedal (nullptr);
        for (CDWFXPdlWahVst* unit : { static_cast<CDWFXPdlWahVst*> (&autoWah), static_cast<CDWFXPdlWahVst*> (&pedal) })
        {
            for (int i = 0; i < 8; ++i)
                unit->SetParameter (i, x, 0);
            const std::vector<float> out = runWah (*unit, whiteNoise (44100, 2.0f, 41), whiteNoise (44100, 2.0f, 42));
            EXPECT_TRUE (allFinite (out));
            // Ten seconds of true silence let decaying state sink through the denormal range,
            // where a missing flush would show.
            const std::vector<float> tail = runWah (*unit, std::vector<float> (10 * 44100, 0.0f),
                                                    std::vector<float> (10 * 44100, 0.0f));
            for (float v : tail)
                ASSERT_TRUE (v == 0.0f || std::fpclassify (v) == FP_NORMAL);
            const WahWorkArea& w = unit->GetWorkArea();
            // The state words are checked as well, because a denormal can circulate in a feedback
            // path without showing in the output.
            for (float s : { w.env, w.env2, w.uPrev, w.vPrev, w.eqY1, w.detPrev })
                EXPECT_TRUE (s == 0.0f || std::fpclassify (s) == FP_NORMAL) << s;
        }
    }
}

TEST (WahPedal, InitializeAndClear)
{
    CDWFXPdlWahPexaWahVst pedal (nullptr);
    runWah (pedal, sine (400.0, 4410, 0.5), std::vector<float> (4410, 0.0f));
    // Clearing drops the filter memory but not the smoothed controls, so the sound resumes without
    // a new ramp.
    pedal.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    EXPECT_EQ (pedal.GetWorkArea().vPrev, 0.0f);
    EXPECT_GT (pedal.GetWorkArea().offset, 0.5f); // smoothed values stay

    // Initialising goes further: the smoothed offset restarts from 0, while its target keeps the
    // default MANUAL position, 75 / 90 = 0.833.
    pedal.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (pedal.IsDspRamInitialized());
    EXPECT_EQ (pedal.GetWorkArea().offset, 0.0f);
    EXPECT_NEAR (pedal.GetWorkArea().offsetTarget, 75.0f / 90.0f, 1e-6f); // MANUAL stays
    EXPECT_NE (pedal.GetWorkArea().detB0, 0.0f); // the detector high-pass is back at 200 Hz
}
