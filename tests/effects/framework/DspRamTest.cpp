/*
 * Checks the DSP RAM image that a fresh TestUnit holds and the float helpers its signal path
 * relies on. The unit's constructor fills the RAM with -7, then writes the shared blocks, so the
 * tests can tell a written word from an untouched one. Most comparisons go through Bits, because
 * the exact pattern matters: signed zeros, integer words and a NaN pattern would compare wrongly
 * as floats. The arithmetic tests hold DspQuantize, DspLimit, DspFlushInput and DspSmooth to
 * written-out definitions, down to values near 2^-31.
 */
#include "TestUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
std::uint32_t Bits (float f)
{
    std::uint32_t b;
    std::memcpy (&b, &f, 4);
    return b;
}

float FromBits (std::uint32_t b)
{
    float f;
    std::memcpy (&f, &b, 4);
    return f;
}

std::uint32_t Word (TestUnit& unit, int word) { return Bits (unit.Ram()[word]); }
} // namespace

TEST (DspRam, ConstantsBlockImage)
{
    TestUnit unit;
    // Each constant fills four neighbouring words, hence the w / 4 below: words 4 to 7 are group 1
    // and hold 1.0. The pattern 0x7FFFFFFF is a NaN and 0x80000000 is -0.0, so a float comparison
    // would fail on the first and accept +0.0 for the second.
    const std::uint32_t groups[12] = {
        Bits (0.0f), Bits (1.0f), Bits (-1.0f), Bits (0.5f), Bits (-0.5f), Bits (2.0f), Bits (-2.0f),
        0x7FFFFFFFu, 0x80000000u, Bits (0.01f), Bits (2147483648.0f), Bits (std::ldexp (1.0f, -31)),
    };
    for (int w = 0; w < DspRam::kNumConstantWords; ++w)
        EXPECT_EQ (groups[w / 4], Word (unit, w)) << "word " << w;

    // The first and the last of the four copies are read through the named offset, which ties that
    // name to the start of the 0.01 group.
    EXPECT_EQ (Bits (0.01f), Word (unit, DspRam::kConstQuantum));
    EXPECT_EQ (Bits (kDspQuantum), Word (unit, DspRam::kConstQuantum + 3));
}

TEST (DspRam, CommonBlockImage)
{
    TestUnit unit;
    // The index counts from kCommonWord, not from the start of the RAM. Words without a case must
    // be zero, which also proves they were written, since the constructor left -7 there.
    auto expected = [] (int c) -> std::uint32_t {
        if (c == 0)
            return Bits (0.996091723f);
        if (c == 2 || c == 5)
            return Bits (1.0f);
        if (c == 3 || c == 4)
            return Bits (7.0f / 9.0f);
        if ((c >= 9 && c <= 12) || (c >= 73 && c <= 76))
            return Bits (0.995f);
        if (c == 17)
            return Bits (44100.0f);
        // Stored as the integer pattern 0x00000100. The float 256.0 would be 0x43800000, so code
        // reading this word has to load it as an integer.
        if (c == 18)
            return 256u; // an integer word
        if (c == 20)
            return Bits (120.0f);
        if (c == 50 || c == 51 || (c >= 57 && c <= 64))
            return Bits (0.5f);
        return 0u;
    };
    for (int c = 0; c < DspRam::kNumCommonWords; ++c)
        EXPECT_EQ (expected (c), Word (unit, DspRam::kCommonWord + c)) << "common word " << c;

    EXPECT_FLOAT_EQ (0.777777791f, unit.Ram()[DspRam::kCommonWord + 3]);
    // Floats near 1 from below are about 6e-8 apart, so a tolerance of 1e-9 lets no neighbouring
    // float through.
    EXPECT_NEAR (0.996091723, unit.Ram()[DspRam::kCommonSmoothingCoeff], 1e-9);

    // The unit's own area starts at word 129 and is left alone.
    EXPECT_EQ (516, DspRam::kUnitAreaByte);
    for (int w = DspRam::kUnitAreaWord; w < TestUnit::kRamWords; ++w)
        EXPECT_EQ (-7.0f, unit.Ram()[w]) << "word " << w;
}

TEST (DspRam, SmoothingCoefficientFollowsTheSampleRate)
{
    TestUnit unit;
    unit.setSampleRate (48000.0f);
    // A marker in place of the usual 1.0. It must survive UpdateParamIntCoef, which may rewrite
    // the coefficient but not its neighbours.
    unit.Ram()[DspRam::kCommonWord + 2] = 9.0f;
    unit.UpdateParamIntCoef();

    // The factor that, applied once per sample, leaves a thousandth of a step after 40 ms. At
    // 48000 Hz that is 1920 samples, so k is 0.001^(1/1920), about 0.99641.
    const float k48 = static_cast<float> (std::pow (0.001, 1.0 / (48000.0 * 0.04)));
    EXPECT_EQ (Bits (k48), Word (unit, DspRam::kCommonSmoothingCoeff));
    EXPECT_EQ (9.0f, unit.Ram()[DspRam::kCommonWord + 2]); // nothing else rewritten
    // 40 ms to -60 dB
    EXPECT_NEAR (0.001, std::pow (static_cast<double> (k48), 48000.0 * 0.04), 1e-6);

    // Writing the whole common block again replaces the marker with 1.0, yet the coefficient must
    // still be the one for 48000 Hz and not the 44100 Hz value of a new unit.
    unit.InitializeCommonRam();
    EXPECT_EQ (Bits (k48), Word (unit, DspRam::kCommonSmoothingCoeff));
    EXPECT_EQ (1.0f, unit.Ram()[DspRam::kCommonWord + 2]);
    EXPECT_EQ (44100.0f, unit.Ram()[DspRam::kCommonDspSampleRate]); // not the host rate
}

TEST (DspRam, EventsStoreNowOrDrop)
{
    TestUnit unit;
    float* word = unit.Ram() + DspRam::kUnitAreaWord;

    // A first argument of zero or less stores at once. With a positive one the word keeps its old
    // value, so 0.5 outlives the 0.75 below.
    TestUnit::AddEventFloat (0, word, 0.25f);
    EXPECT_EQ (0.25f, word[0]);
    TestUnit::AddEventFloat (-3, word, 0.5f);
    EXPECT_EQ (0.5f, word[0]);
    TestUnit::AddEventFloat (1, word, 0.75f); // no event queue: dropped
    EXPECT_EQ (0.5f, word[0]);

    // The integer goes in as its own bit pattern and is read back with DspLoadInt; read as a
    // float, 451 would be a denormal.
    TestUnit::AddEventInt (0, word + 1, 451);
    EXPECT_EQ (451, DspLoadInt (word + 1));
    TestUnit::AddEventInt (64, word + 1, 16);
    EXPECT_EQ (451, DspLoadInt (word + 1));
}

TEST (DspArithmetic, QuantizationConvention)
{
    // Half a step of the grid that adding 0.01 imposes. 0.01 lies between 2^-7 and 2^-6, where
    // floats are 2^-30 apart, so adding anything smaller than 2^-31 rounds back to 0.01 and the
    // subtraction leaves 0.
    const float tiny = std::ldexp (1.0f, -31);
    struct Case { float v, expected; };
    const Case cases[] = {
        { 0.0f, 0.0f },
        { 0.5f, 0.5f },                  // on the grid
        { -0.5f, -0.5f },
        { 0.3f, 0.3f + 0.01f - 0.01f },  // lands on the 2^-30 grid
        { std::nextafter (tiny, 0.0f), 0.0f },
        { -std::nextafter (tiny, 0.0f), 0.0f },
        { 1.0e-12f, 0.0f },
        { -1.0e-12f, 0.0f },
        { 3.0f * tiny, 3.0f * tiny + 0.01f - 0.01f },
        { -3.0f * tiny, -(3.0f * tiny + 0.01f - 0.01f) }, // symmetric about zero
    };
    // Compared as bits, so small negative inputs must come out as +0.0 and not as -0.0.
    for (const auto& c : cases)
        EXPECT_EQ (Bits (c.expected), Bits (DspQuantize (c.v))) << c.v;

    // Below 2^-31 becomes 0; a few grid steps above it survives with its sign.
    EXPECT_GT (DspQuantize (4.0f * tiny), 0.0f);
    EXPECT_LT (DspQuantize (-4.0f * tiny), 0.0f);
    // Below 0.01 the result lies on the 2^-30 grid, within half a step of v.
    for (float v : { 0.0000123f, 0.001f, -0.003f, 0.0099f })
    {
        const float q = DspQuantize (v);
        EXPECT_LE (std::fabs (q - v), tiny) << v;
        // Scaling by 2^30 turns one grid step into 1, so a value on the grid is a whole number
        // there and rounding does not change it.
        EXPECT_EQ (q, std::ldexp (std::round (std::ldexp (q, 30)), -30)) << v;
    }
    // Larger values move by at most one of their own float steps.
    for (float v : { 0.1234567f, -0.7654321f })
        EXPECT_LE (std::fabs (DspQuantize (v) - v), std::fabs (std::nextafter (v, 2.0f) - v)) << v;

    EXPECT_EQ (1.0f, DspQuantizeLimit (1.7f));
    EXPECT_EQ (-1.0f, DspQuantizeLimit (-3.0f));
}

// The branch-free forms give the same bits as the sign-split and clamp they stand for, on the
// values a tail hovers around, the ends of the range and the special values.
TEST (DspArithmetic, QuantizeAndLimitMatchTheirDefinitions)
{
    // -0.0 passes v >= 0 and takes the first branch, where adding and subtracting 0.01 turns it
    // into +0.0.
    auto quantize = [] (float v) { return v >= 0.0f ? (v + 0.01f) - 0.01f : (v - 0.01f) + 0.01f; };
    // -0.0 keeps its sign here, and a NaN passes through because both comparisons are false.
    auto limit = [] (float v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); };
    const float tiny = std::ldexp (1.0f, -31);
    std::vector<float> values = { 0.0f, -0.0f, tiny, -tiny, 2.0f * tiny, -3.0f * tiny, 1.0f, -1.0f,
                                  std::nextafter (1.0f, 2.0f), std::nextafter (-1.0f, -2.0f), 0.01f, -0.01f,
                                  std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::infinity() };
    std::minstd_rand random (3);
    // Magnitudes run from 2^-40, far under the 2^-31 threshold, up to 2^3, well past the limit of
    // 1. Drawing the exponent rather than the value gives the tiny range as much weight as the
    // large one.
    std::uniform_real_distribution<float> exponent (-40.0f, 3.0f);
    for (int i = 0; i < 2000; ++i)
        values.push_back ((i % 2 == 0 ? 1.0f : -1.0f) * std::pow (2.0f, exponent (random)));
    for (float v : values)
    {
        EXPECT_EQ (Bits (quantize (v)), Bits (DspQuantize (v))) << v;
        EXPECT_EQ (Bits (limit (v)), Bits (DspLimit (v))) << v;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Just being NaN is required; sign and payload may differ from the input, so NaN stays out of
    // the bitwise loop above.
    EXPECT_TRUE (std::isnan (DspQuantize (nan)) && std::isnan (DspQuantize (-nan)));
    EXPECT_TRUE (std::isnan (DspLimit (nan)) && std::isnan (DspLimit (-nan)));
}

TEST (DspArithmetic, InputFlush)
{
    const float tiny = std::ldexp (1.0f, -31);
    struct Case { float x, expected; };
    // The cut falls between two biased exponents: 2^-31 has 127 - 31 = 96 and passes unchanged,
    // while the next float toward zero has 95 and is flushed. Flushed negatives become +0.0.
    const Case cases[] = {
        { tiny, tiny },                                   // exponent 96 stays
        { -tiny, -tiny },
        { std::nextafter (tiny, 0.0f), 0.0f },            // exponent 95 goes
        { -std::nextafter (tiny, 0.0f), 0.0f },
        { 1.0e-20f, 0.0f },
        { FromBits (0x00000001u), 0.0f },                 // denormal
        { 0.25f, 0.25f },
        { -1.0f, -1.0f },
    };
    float block[8];
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (Bits (cases[i].expected), Bits (DspFlushInput (cases[i].x))) << i;
        block[i] = cases[i].x;
    }
    // The block form works in place and must agree bit for bit with the single-value form on the
    // same eight inputs.
    DspFlushInputBlock (block, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (Bits (cases[i].expected), Bits (block[i])) << i;
}

TEST (DspArithmetic, SmoothingReachesTheTargetIn40ms)
{
    TestUnit unit;
    const float k = unit.Ram()[DspRam::kCommonSmoothingCoeff];
    float s = 0.0f;
    // 44100 * 0.04 is 1764 samples. After that many steps k^1764 = 0.001 of the distance is left,
    // so s stands at 0.999.
    const int samples40ms = static_cast<int> (44100 * 0.04);
    for (int i = 0; i < samples40ms; ++i)
        s = DspSmooth (s, 1.0f, k);
    EXPECT_NEAR (0.999, s, 1e-4); // -60 dB of the step left

    // An exact decay would reach about 10^-60 after twenty such stretches. The bound of 2e-7,
    // about -134 dB, leaves room for a tail that rounding stops short of zero.
    for (int i = 0; i < 20 * samples40ms; ++i)
        s = DspSmooth (s, 0.0f, k);
    EXPECT_LT (s, 2.0e-7f); // the quantised tail settles below -130 dB
}
