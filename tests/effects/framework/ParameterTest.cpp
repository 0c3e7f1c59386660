/*
 * Checks the static conversions of CParameter, between a value and its place in a range and
 * between a host value and an integer step, along with DspPadCopy for fixed-size texts. Each test
 * is a table of inputs and expected results that includes the range ends, out-of-range values and
 * NaN. Quantize and QuantizeToInt differ in where a step begins, and the latter has to undo
 * RegulateFromInt for each step of the ranges tried.
 */
#include "effects/framework/CParameter.h"
#include "effects/framework/DspUnitHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

TEST (CParameter, RegulateAndConvert)
{
    struct Case { float v, min, max, regulated; };
    // The place is (v - min) / (max - min): 0 in -64 to 24 gives 64 / 88, about 0.727. Convert has
    // to bring back the original even from 1.2, which a clamp would lose.
    const Case cases[] = {
        { 50.0f, 0.0f, 100.0f, 0.5f },
        { 10.0f, 10.0f, 100.0f, 0.0f },
        { 2.0f, -2.0f, 2.0f, 1.0f },
        { 0.0f, -64.0f, 24.0f, 64.0f / 88.0f },
        { 120.0f, 0.0f, 100.0f, 1.2f }, // not clamped
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.regulated, CParameter::Regulate (c.v, c.min, c.max)) << c.v;
        EXPECT_FLOAT_EQ (c.v, CParameter::Convert (c.regulated, c.min, c.max)) << c.v;
    }

    // An empty range gives 0 rather than a NaN that would reach the DSP.
    EXPECT_EQ (0.0f, CParameter::Regulate (5.0f, 5.0f, 5.0f));
    EXPECT_EQ (0.0f, CParameter::Regulate (7.0f, 5.0f, 5.0f));
}

TEST (CParameter, Quantize)
{
    struct Case { float x; int steps, offset, expected; };
    // The results fit x * steps cut to an integer, held to 0 to steps - 1, then moved by the
    // offset. For 2.0 with 4 steps and offset 1 that is 8, held to 3, plus 1 = 4. NaN gives the
    // offset, the first step.
    const Case cases[] = {
        { 0.0f, 10, 0, 0 },   { 0.09f, 10, 0, 0 },  { 0.1f, 10, 0, 1 },  { 0.99f, 10, 0, 9 },
        { 1.0f, 10, 0, 9 },   { 2.0f, 4, 1, 4 },    { -0.3f, 10, 0, 0 }, { 0.5f, 10, 5, 10 },
        { 0.5f, 2, 0, 1 },    { 0.49f, 2, 0, 0 },   { std::nanf (""), 10, 3, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.expected, CParameter::Quantize (c.x, c.steps, c.offset))
            << c.x << " " << c.steps << " " << c.offset;
}

TEST (CParameter, QuantizeToInt)
{
    struct Case { float x; int steps, offset, expected; };
    // These fit x * steps - 1 / (2 * steps), truncated and held to the steps before the offset is
    // added. For 0.54 and 101 steps that is 54.54 - 0.005, so 54; for 0.5 and 2 steps it is 1 -
    // 0.25, so 0, where Quantize gives 1.
    const Case cases[] = {
        { 0.0f, 101, 0, 0 },     // -1/(2 steps) truncates toward zero
        { 1.0f, 101, 0, 100 },
        { 0.54f, 101, 0, 54 },
        { 0.5f, 2, 0, 0 },       // a switch needs more than half way
        { 0.8f, 2, 0, 1 },
        { 1.5f, 91, 0, 90 },
        { -1.0f, 10, 3, 3 },
        { 1.0f, 981, 20, 1000 },
        { std::nanf (""), 10, 3, 3 },
        { 1.0e30f, 10, 0, 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.expected, CParameter::QuantizeToInt (c.x, c.steps, c.offset))
            << c.x << " " << c.steps << " " << c.offset;
}

TEST (CParameter, RegulateFromInt)
{
    struct Case { int value, steps, offset; float expected; };
    // The divisor is steps - 1, so 54 of 101 steps is 54 / 100. Results are held to 0 to 1. In the
    // last row, subtracting the offset of 5 from the smallest int would overflow in int
    // arithmetic, yet 0 is expected.
    const Case cases[] = {
        { 54, 101, 0, 0.54f }, { 0, 101, 0, 0.0f },    { 100, 101, 0, 1.0f }, { 150, 101, 0, 1.0f },
        { -5, 101, 0, 0.0f },  { 20, 981, 20, 0.0f },  { 1000, 981, 20, 1.0f }, { 1, 2, 0, 1.0f },
        { -2147483647 - 1, 101, 5, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (c.expected, CParameter::RegulateFromInt (c.value, c.steps, c.offset))
            << c.value << " " << c.steps << " " << c.offset;

    // One step has no range to divide.
    EXPECT_EQ (0.0f, CParameter::RegulateFromInt (3, 1, 0));
    EXPECT_EQ (0.0f, CParameter::RegulateFromInt (3, 0, 0));
}

TEST (CParameter, HostValuesRoundTripEveryStep)
{
    // What GetParameter reports, SetParameter must turn back into the same step.
    struct Range { int steps, offset; };
    // The ranges go from a two-step switch to 3981 steps, where neighbouring host values are just
    // 1/3980 apart. For step 1 of 101 the host value is 0.01, and 1.01 - 0.005 truncates back to
    // 1.
    for (const Range r : { Range { 2, 0 }, Range { 11, 0 }, Range { 91, 0 }, Range { 101, 0 },
                           Range { 981, 20 }, Range { 3981, 20 }, Range { 98, 3 } })
        for (int v = r.offset; v < r.offset + r.steps; ++v)
        {
            const float x = CParameter::RegulateFromInt (v, r.steps, r.offset);
            ASSERT_EQ (v, CParameter::QuantizeToInt (x, r.steps, r.offset)) << r.steps << " " << v;
        }
}

// A padded text holds at most 31 characters and is zero to its end, whatever it held before.
TEST (DspPadCopy, TruncatesAndZeroPadsTheWholeText)
{
    const std::string longName (40, 'N');
    struct Case { const char* src; std::string expected; };
    // The last two rows pass 40 characters, which must be cut, and exactly 31, which must fit
    // whole.
    const Case cases[] = {
        { "GAIN", "GAIN" },
        { "", "" },
        { nullptr, "" },
        { longName.c_str(), std::string (31, 'N') },
        { longName.c_str() + 9, std::string (31, 'N') },
    };
    for (const Case& c : cases)
    {
        char text[CDWFXVst::kTextSize];
        // Without this fill, zeros already on the stack could pass for padding.
        std::memset (text, 'x', sizeof (text));
        DspPadCopy (text, c.src);
        EXPECT_EQ (std::string (text), c.expected);
        for (std::size_t i = c.expected.size(); i < sizeof (text); ++i)
            ASSERT_EQ (text[i], 0) << "byte " << i;
    }
    DspPadCopy (nullptr, "GAIN"); // a null text is left alone
}
