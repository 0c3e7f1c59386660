/*
 * Checks a treble-lifting mono shelf and its treble-cutting stereo counterpart by feeding them
 * whole signals and measuring what comes back. The helpers overwrite their buffers in place, so a
 * test that compares input with output keeps its own copy of the input. Gains are measured on
 * sines after a skipped lead-in, because units are reused between measurements and still carry
 * filter history from the last signal. The remaining tests cover parameter values and texts, and
 * extreme settings on units made by the factory.
 */
#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"
#include "testing/effects/UtilityUnitTypes.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace riffolo::test;

namespace
{
void runMono (CDWFXVst& unit, std::vector<float>& x)
{
    float* channels[1] = { x.data() };
    unit.ProcessReplacing (channels, channels, int (x.size()));
}

// The frame count comes from `l` alone, so `r` must be at least as long.
void runStereo (CDWFXVst& unit, std::vector<float>& l, std::vector<float>& r)
{
    float* channels[2] = { l.data(), r.data() };
    unit.ProcessReplacing (channels, channels, int (l.size()));
}

// Measures the left channel only; in stereo the right one gets the same sine. The unit isn't reset
// first, so its state carries over from the previous call.
double gainDb (CDWFXVst& unit, double frequency, bool stereo)
{
    constexpr std::size_t kLength = 32768;
    std::vector<float> x = sine (frequency, kLength, 0.25);
    std::vector<float> y = x;
    if (stereo)
    {
        std::vector<float> r = x;
        runStereo (unit, y, r);
    }
    else
        runMono (unit, y);
    // Both amplitudes are taken over the same window, so the 0.25 level cancels out and the first
    // 4096 samples, where the filter is still settling, don't count.
    return toDecibels (amplitudeAt (y.data() + 4096, kLength - 4096, frequency)
                       / amplitudeAt (x.data() + 4096, kLength - 4096, frequency));
}
} // namespace

TEST (Emphasis, FollowedByDeEmphasisIsFlatAcrossTheBand)
{
    CDWFXShelvingHighEqEmphasisMonoVst emphasis (nullptr);
    CDWFXShelvingHighEqDeEmphasisVst deEmphasis (nullptr);
    for (double f : { 20.0, 100.0, 440.0, 1000.0, 3581.0, 6000.0, 10000.0, 15000.0, 20000.0 })
    {
        constexpr std::size_t kLength = 32768;
        std::vector<float> x = sine (f, kLength, 0.25);
        std::vector<float> left = x, right = x;
        runMono (emphasis, left);
        // Only `left` has been through both units; `right` still holds the dry sine and just fills
        // the second input.
        runStereo (deEmphasis, left, right);
        const double db = toDecibels (amplitudeAt (left.data() + 4096, kLength - 4096, f)
                                      / amplitudeAt (x.data() + 4096, kLength - 4096, f));
        EXPECT_NEAR (db, 0.0, 0.01) << f << " Hz";
    }
}

TEST (Emphasis, ShelvesLiftAndCutTheTreble)
{
    CDWFXShelvingHighEqEmphasisMonoVst emphasis (nullptr);
    CDWFXShelvingHighEqDeEmphasisVst deEmphasis (nullptr);
    EXPECT_NEAR (gainDb (emphasis, 50.0, false), 0.0, 0.05);
    EXPECT_NEAR (gainDb (deEmphasis, 50.0, true), 0.0, 0.05);
    EXPECT_NEAR (gainDb (emphasis, 20000.0, false), 4.5, 0.3);
    EXPECT_NEAR (gainDb (deEmphasis, 20000.0, true), -4.5, 0.3);

    // DC at unity and Nyquist at +-4.5 dB exactly.
    struct Case { float x; bool alternate; float emphasis, deEmphasis; };
    // Alternating signs give a sine at Nyquist. 4.5 dB is a factor of 10^(4.5/20) = 1.6788, so 0.3
    // becomes about 0.504 when lifted and 0.179 when cut.
    for (const Case& c : { Case { 0.3f, false, 0.3f, 0.3f }, Case { 0.3f, true, 0.3f * 1.6788f, 0.3f * 0.5957f } })
    {
        std::vector<float> e (4000), l (4000), r (4000);
        for (std::size_t i = 0; i < e.size(); ++i)
            e[i] = l[i] = r[i] = (c.alternate && (i & 1)) ? -c.x : c.x;
        runMono (emphasis, e);
        runStereo (deEmphasis, l, r);
        // The last sample has the odd index 3999 and is negative in the alternating case, hence
        // the magnitude.
        EXPECT_NEAR (std::fabs (e.back()), c.emphasis, 1e-3f);
        EXPECT_NEAR (std::fabs (l.back()), c.deEmphasis, 1e-3f);
        // Exact equality holds because both channels have had identical input since the unit was
        // built.
        EXPECT_EQ (l.back(), r.back());
    }
}

TEST (Emphasis, ParametersReadBackAsPhysicalValues)
{
    CDWFXShelvingHighEqEmphasisMonoVst emphasis (nullptr);
    CDWFXShelvingHighEqDeEmphasisVst deEmphasis (nullptr);
    float v = 0.0f;
    emphasis.GetParameterFromGui (CDWFXShelvingHighEqVst::kFc, &v);
    EXPECT_NEAR (v, 3581.0f, 0.01f);
    emphasis.GetParameterFromGui (CDWFXShelvingHighEqVst::kGain, &v);
    EXPECT_NEAR (v, 4.5f, 1e-4f);
    deEmphasis.GetParameterFromGui (CDWFXShelvingHighEqVst::kGain, &v);
    EXPECT_NEAR (v, -4.5f, 1e-4f);

    // Starts at -1 so that a reported count of 0 can be told from no answer.
    int count = -1;
    emphasis.GetNumParameters (0, &count);
    EXPECT_EQ (count, 0);
    deEmphasis.GetNumParameters (1, &count);
    EXPECT_EQ (count, 2);

    char text[CDWFXVst::kTextSize] = {};
    deEmphasis.GetParameterDisplay (CDWFXShelvingHighEqVst::kFc, text);
    EXPECT_STREQ (text, "3581");
    deEmphasis.GetParameterDisplay (CDWFXShelvingHighEqVst::kGain, text);
    EXPECT_STREQ (text, "-4.5");
    emphasis.GetParameterString (CDWFXShelvingHighEqVst::kGain, text);
    EXPECT_STREQ (text, "4.500000dB");
    emphasis.getEffectName (text);
    EXPECT_STREQ (text, "EMPHASIS MONO");
    deEmphasis.getProductString (text);
    EXPECT_STREQ (text, "DE EMPHASIS");
    EXPECT_EQ (emphasis.getNumInputs(), 1);
    EXPECT_EQ (deEmphasis.getNumInputs(), 2);

    // The gain row's descriptor keeps its float fields; the flag bytes are not answered.
    float step = 0.0f;
    deEmphasis.vendorSpecific (kDWFXGetParameterDescription, 1, &step, float (kParamDescFieldStep));
    EXPECT_FLOAT_EQ (step, 0.1f);
    // 7 is a marker that must survive the call.
    unsigned char flag = 7;
    deEmphasis.vendorSpecific (kDWFXGetParameterDescription, 1, &flag, float (kParamDescFieldFlag0));
    EXPECT_EQ (flag, 7);
}

TEST (Emphasis, ExtremeSettingsStayFinite)
{
    for (int type : { 16, 17 })
    {
        std::unique_ptr<CDWFXVst> unit (CreateUtilityUnit (nullptr, type));
        // -1 and 2 lie outside the normalised 0 to 1 range. The unit is kept for all eight
        // settings, so each starts with the filter state left by the one before.
        for (float fc : { -1.0f, 0.0f, 1.0f, 2.0f })
            for (float gain : { 0.0f, 1.0f })
            {
                unit->SetParameter (CDWFXShelvingHighEqVst::kFc, fc, 0);
                unit->SetParameter (CDWFXShelvingHighEqVst::kGain, gain, 0);
                std::vector<float> l = whiteNoise (4096, 2.0f, 9), r = l;
                runStereo (*unit, l, r);
                EXPECT_TRUE (allFinite (l)) << type << " " << fc << " " << gain;
                EXPECT_LE (peak (l.data(), l.size()), 1.0);
            }
    }
}
