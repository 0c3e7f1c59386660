#include "base/CHVLMath.h"
#include "effects/utility/CDWFXPickupVst.h"
#include "testing/effects/UtilityUnitTypes.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace riffolo::test;
using P = CDWFXPickupVst;

namespace
{
void setTypeAndTone (P& unit, int type, int tone)
{
    unit.SetParameterFromGui (P::kType, float (type));
    unit.SetParameterFromGui (P::kTone, float (tone));
}

// Small-signal gain in dB at a frequency (the soft clip is linear with gain 2 near zero, which
// undoes the input's halving).
double gainDb (P& unit, double frequency)
{
    unit.ClearDspRam();
    constexpr std::size_t kLength = 16384;
    const std::vector<float> x = sine (frequency, kLength, 0.001);
    std::vector<float> y = x;
    float* channels[1] = { y.data() };
    unit.ProcessReplacing (channels, channels, int (kLength));
    return toDecibels (amplitudeAt (y.data() + 2048, kLength - 2048, frequency)
                       / amplitudeAt (x.data() + 2048, kLength - 2048, frequency));
}
} // namespace

// Each TYPE measured as a response: the humbucker/single-coil conversions by their EQ shape,
// "Half Tone" and "Phase Out" by the comb of the input with its D-sample copy.
TEST (Pickup, TypeConversionsMeasuredAsResponses)
{
    struct Case { int type, tone; double frequency, expectedDb, tolerance; };
    const Case cases[] = {
        { 0, 0, 100.0, 0.0, 0.5 },     { 0, 0, 500.0, -4.0, 1.0 },   { 0, 0, 4277.0, 5.0, 1.0 },
        { 1, 0, 6986.0, -28.0, 1.5 },  { 1, 0, 500.0, 3.0, 1.0 }, // +4 dB less the wide cut's skirt
        { 2, 0, 5512.5, toDecibels (2.0 * std::cos (kHVLPi<double> / 8.0)), 0.05 },
        { 3, 0, 5512.5, toDecibels (2.0 * std::sin (kHVLPi<double> / 8.0)), 0.05 },
        { 2, 0, 11025.0, toDecibels (std::sqrt (2.0)), 0.05 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "TYPE " << c.type << " TONE " << c.tone << " at " << c.frequency);
        P unit (nullptr);
        setTypeAndTone (unit, c.type, c.tone);
        EXPECT_NEAR (gainDb (unit, c.frequency), c.expectedDb, c.tolerance);
    }

    // TONE 50 of "Half Tone": D = 26, a notch at fs / 2D and a peak at fs / D.
    P unit (nullptr);
    setTypeAndTone (unit, 2, 50);
    EXPECT_LT (gainDb (unit, 44100.0 / 52.0), -40.0);
    EXPECT_NEAR (gainDb (unit, 44100.0 / 26.0), toDecibels (2.0), 0.05);

    // The single-coil conversion cuts far deeper at 6986 Hz than the humbucker one lifts it.
    P single (nullptr), humbucker (nullptr);
    setTypeAndTone (single, 1, 0);
    setTypeAndTone (humbucker, 0, 0);
    EXPECT_LT (gainDb (single, 6986.0), gainDb (humbucker, 6986.0) - 25.0);
}

TEST (Pickup, ToneSetsTheComb)
{
    P unit (nullptr);
    const PickupWorkArea& w = unit.GetWorkArea();
    EXPECT_EQ (w.D, 3);
    EXPECT_FLOAT_EQ (w.A, 0.49998474f); // defaults: TYPE 0, TONE 50
    EXPECT_FLOAT_EQ (w.B, -0.49998474f);

    setTypeAndTone (unit, 0, 25); // between the points 23 and 27
    EXPECT_NEAR (w.A, (0.23331401f + 0.26664022f) / 2.0f, 1e-6f);
    setTypeAndTone (unit, 1, 100);
    EXPECT_EQ (w.D, 6);
    EXPECT_FLOAT_EQ (w.A, 1.0f);

    // From TYPE 0 to 2 with TONE 50: D from 3 to 26, A to 0.25.
    setTypeAndTone (unit, 0, 50);
    unit.SetParameterFromGui (P::kType, 2.0f);
    EXPECT_EQ (w.D, 26);
    EXPECT_FLOAT_EQ (w.A, 0.25f);
    EXPECT_EQ (w.B, 0.0f);
    setTypeAndTone (unit, 3, 0);
    EXPECT_EQ (w.D, 1);
    EXPECT_FLOAT_EQ (w.A, -0.25f);

    // TONE 0 of the conversions passes the EQ output alone.
    setTypeAndTone (unit, 0, 0);
    EXPECT_EQ (w.A, 0.0f);
}

TEST (Pickup, FullScaleIsHalvedAndClippedSoftly)
{
    P unit (nullptr);
    setTypeAndTone (unit, 2, 0); // flat EQ, y = b + b[n - 1]
    std::vector<float> x (64, 1.0f);
    float* channels[1] = { x.data() };
    unit.ProcessReplacing (channels, channels, int (x.size()));
    EXPECT_FLOAT_EQ (x[0], 0.75f); // y = 0.5: 2y - y|y|
    EXPECT_FLOAT_EQ (x[63], 1.0f); // y = 1 stays 1
}

TEST (Pickup, ParametersAndTexts)
{
    P unit (nullptr);
    char text[CDWFXVst::kTextSize] = {};
    const char* names[] = { "Humbacker > Single", "Single > Humbacker", "Half Tone", "Phase Out" };
    for (int type = 0; type < 4; ++type)
    {
        unit.SetParameterFromGui (P::kType, float (type));
        unit.GetParameterDisplay (P::kType, text);
        EXPECT_STREQ (text, names[type]);
    }
    unit.SetParameterFromGui (P::kTone, 37.0f);
    unit.GetParameterString (P::kTone, text);
    EXPECT_STREQ (text, "3.7");

    // TYPE 1 writes a cut beyond the row's range; it reads back as written.
    unit.SetParameterFromGui (P::kType, 1.0f);
    float gain = 0.0f;
    unit.GetParameterFromGui (12, &gain);
    EXPECT_NEAR (gain, -28.0f, 1e-4f);
    unit.GetParameterString (11, text);
    EXPECT_STREQ (text, "6986.000000Hz");

    int count = 0;
    unit.GetNumParameters (0, &count);
    EXPECT_EQ (count, 2);
    unit.GetNumParameters (1, &count);
    EXPECT_EQ (count, 14);
    EXPECT_EQ (unit.GetParameter (P::kNumParams), 0.0f);
    unit.GetParameterName (P::kNumParams, text);
    EXPECT_STREQ (text, "");

    // Initialise returns to the defaults.
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    float v = -1.0f;
    unit.GetParameterFromGui (P::kTone, &v);
    EXPECT_FLOAT_EQ (v, 50.0f);
    unit.GetParameterFromGui (P::kType, &v);
    EXPECT_FLOAT_EQ (v, 0.0f);
}

TEST (UtilityFactory, CreatesItsTypesAndNothingElse)
{
    const char* names[] = { "PICKUP", "NOISE REDUCTION", "EMPHASIS MONO", "DE EMPHASIS" };
    const int types[] = { 1, 7, 16, 17 };
    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<CDWFXVst> unit (CreateUtilityUnit (nullptr, types[i]));
        ASSERT_NE (unit, nullptr);
        char name[AudioEffectX::kProductStringSize] = {};
        unit->getEffectName (name);
        EXPECT_STREQ (name, names[i]);
        EXPECT_EQ (unit->getVendorVersion(), 0x1000000);
    }
    for (int type : { 0, 2, 10, 18 })
        EXPECT_EQ (CreateUtilityUnit (nullptr, type), nullptr);
}

TEST (UtilityFactory, ExtremesStayFiniteAndSilenceLeavesNoDenormals)
{
    for (int type : { 1, 7 })
        for (float x : { 0.0f, 1.0f })
        {
            std::unique_ptr<CDWFXVst> unit (CreateUtilityUnit (nullptr, type));
            unit->SetParameter (0, x, 0);
            unit->SetParameter (1, x, 0);
            std::vector<float> a = whiteNoise (44100, 2.0f, 31), b = whiteNoise (44100, 2.0f, 32);
            float* channels[2] = { a.data(), b.data() };
            unit->ProcessReplacing (channels, channels, int (a.size()));
            EXPECT_TRUE (allFinite (a));
            EXPECT_LE (peak (a.data(), a.size()), 2.0);
            std::vector<float> s (10 * 44100, 0.0f), t = s;
            float* silence[2] = { s.data(), t.data() };
            unit->ProcessReplacing (silence, silence, int (s.size()));
            for (float v : s)
                ASSERT_TRUE (v == 0.0f || std::fpclassify (v) == FP_NORMAL);
        }
}
