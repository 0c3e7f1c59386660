#include "effects/utility/CDWFXNoiseReductionVst.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace riffolo::test;

namespace
{
// Gates a sine on channel 0 by the key on channel 1; returns the output.
std::vector<float> gate (CDWFXNoiseReductionVst& unit, std::vector<float> signal, std::vector<float> key)
{
    float* in[2] = { signal.data(), key.data() };
    std::vector<float> out (signal.size());
    float* outs[1] = { out.data() };
    for (std::size_t pos = 0; pos < signal.size(); pos += 512)
    {
        const int n = int (std::min<std::size_t> (512, signal.size() - pos));
        float* inBlock[2] = { in[0] + pos, in[1] + pos };
        float* outBlock[1] = { outs[0] + pos };
        unit.ProcessReplacing (inBlock, outBlock, n);
    }
    return out;
}

double gainOverLast (const std::vector<float>& out, const std::vector<float>& in, std::size_t frames)
{
    return rms (out.data() + out.size() - frames, frames) / rms (in.data() + in.size() - frames, frames);
}
} // namespace

// With a steady key the gate settles at min(1, 4096 G key) + floor: it opens fully above the
// SENS threshold and rests at the floor with a silent key.
TEST (NoiseReduction, GainSettlesOnTheKeyLevel)
{
    struct Case { int sens; float key; double gain; };
    const Case cases[] = {
        { 0, 0.0f, 1.0 },         { 25, 0.0f, 0.24999 },  { 25, 0.00005f, 0.24999 + 4096 * 0.26874 * 0.00005 },
        { 25, 0.002f, 1.0 },      { 40, 0.001f, 0.04 + 4096 * 0.06399 * 0.001 }, { 40, 0.004f, 1.0 },
        { 50, 0.0f, 0.0 },        { 50, 0.005f, 4096 * 0.0249939 * 0.005 },     { 50, 0.0098f, 1.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "SENS " << c.sens << " key " << c.key);
        CDWFXNoiseReductionVst unit (nullptr);
        unit.SetParameterFromGui (0, float (c.sens));
        const std::size_t n = 3 * 44100;
        const std::vector<float> signal = sine (440.0, n, 0.5);
        const std::vector<float> out = gate (unit, signal, std::vector<float> (n, c.key));
        EXPECT_NEAR (gainOverLast (out, signal, 4410), std::min (c.gain, 1.0), 0.01);
    }
}

TEST (NoiseReduction, OpensAtOnceAndClosesAfterTheKeyStops)
{
    CDWFXNoiseReductionVst unit (nullptr);
    unit.SetParameterFromGui (0, 50.0f);
    const std::vector<float> signal (2 * 44100, 0.5f);
    std::vector<float> key (signal.size(), 0.0f);
    key[0] = 1.0f; // a full-scale burst
    const std::vector<float> out = gate (unit, signal, key);
    EXPECT_EQ (out[0], 0.5f);
    EXPECT_GT (out[2000], 0.45f); // held open while the envelopes are high
    EXPECT_LT (rms (out.data() + out.size() - 4410, 4410), 0.5 * 1e-3); // below -60 dB
}

TEST (NoiseReduction, GatesOnTheKeyChannelOnly)
{
    CDWFXNoiseReductionVst unit (nullptr);
    unit.SetParameterFromGui (0, 50.0f);
    const std::vector<float> loud = sine (440.0, 44100, 1.0);
    const std::vector<float> quiet (loud.size(), 0.0f);
    EXPECT_EQ (peak (gate (unit, loud, quiet).data(), loud.size()), 0.0);

    // The same signal on both channels gates on its own level.
    const std::vector<float> out = gate (unit, loud, loud);
    EXPECT_NEAR (gainOverLast (out, loud, 4410), 1.0, 1e-3);
}

TEST (NoiseReduction, LongSilenceLeavesNoDenormalEnvelopes)
{
    CDWFXNoiseReductionVst unit (nullptr);
    const std::size_t n = 20 * 44100;
    std::vector<float> key (n, 0.0f);
    key[0] = 1.0f;
    gate (unit, std::vector<float> (n, 0.0f), key);
    for (float v : { unit.GetWorkArea().env1, unit.GetWorkArea().env2, unit.GetWorkArea().gate })
        EXPECT_TRUE (v == 0.0f || std::fpclassify (v) == FP_NORMAL) << v;
}

TEST (NoiseReduction, ParametersAndTexts)
{
    CDWFXNoiseReductionVst unit (nullptr);
    struct Case { float value; const char* text; float gain, floor; };
    const Case cases[] = { { 0, "OFF", 0.9999696f, 0.9999696f }, { 25, "5.0", 0.26874f, 0.24999f }, { 50, "10.0", 0.0249939f, 0.0f } };
    for (const Case& c : cases)
    {
        // The display and the string (with the empty unit) read the stored value.
        char text[CDWFXVst::kTextSize] = {};
        unit.SetParameterFromGui (0, c.value);
        unit.GetParameterDisplay (0, text);
        EXPECT_STREQ (text, c.text);
        unit.GetParameterString (0, text);
        EXPECT_STREQ (text, c.text);
        unit.GetParameterString (0, text);
        EXPECT_STREQ (text, c.text);
        EXPECT_NEAR (unit.GetWorkArea().openGain, c.gain, 1e-4f);
        EXPECT_NEAR (unit.GetWorkArea().floor, c.floor, 1e-4f);
    }
    int count = 0;
    unit.GetNumParameters (0, &count);
    EXPECT_EQ (count, 1);
    unit.SetParameter (0, 1.0f, 0);
    float v = 0.0f;
    unit.GetParameterFromGui (0, &v);
    EXPECT_EQ (v, 50.0f);
    EXPECT_EQ (unit.GetParameter (1), 0.0f);
    char name[CDWFXVst::kTextSize] = {};
    unit.GetParameterName (1, name);
    EXPECT_STREQ (name, "");
    // Not offered by this unit: the buffer is left as it was, for any index.
    for (int index : { 0, 1 })
    {
        std::strcpy (name, "x");
        unit.GetParameterValueString (index, 10.0f, name);
        EXPECT_STREQ (name, "x") << index;
    }
    unit.getEffectName (name);
    EXPECT_STREQ (name, "NOISE REDUCTION");
}
