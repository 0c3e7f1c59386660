#include "audio/player/CDecimationFilter.h"
#include "audio/player/CRealTimeFsConverterPcmOutput.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (DecimationFilter, TapCountIsOddAndBounded)
{
    struct Case { int requested, taps; };
    for (const Case c : { Case { 600, 505 }, Case { 511, 505 }, Case { 510, 505 }, Case { 289, 289 }, Case { 145, 145 },
                          Case { 74, 73 }, Case { 73, 73 }, Case { 8, 9 }, Case { 1, 1 } })
    {
        CDecimationFilter filter (1);
        filter.SetFilterCoeffs (c.requested, 2822400, 60000, 16, 0.0);
        EXPECT_EQ (filter.GetTaps(), c.taps) << c.requested;
        EXPECT_EQ (filter.GetDesigner()->GetFilterLength(), c.taps) << c.requested;
        EXPECT_EQ (filter.GetDecimationRate(), 16);
    }
}

// An impulse comes out as every D-th coefficient, the first output at the very first input, and the
// result does not depend on how the input is cut into blocks or on working in place.
TEST (DecimationFilter, KeepsEveryDthFilteredSampleAcrossBlocks)
{
    constexpr int kFactor = 16;
    CDecimationFilter whole (2), pieces (2), inPlace (2);
    for (auto* f : { &whole, &pieces, &inPlace })
        f->SetFilterCoeffs (73, 2822400, 60000, kFactor, 6.020599913279624);

    for (int k = 0; k < 36; ++k)
        EXPECT_FLOAT_EQ (whole.GetCoeff (k), whole.GetCoeff (72 - k)) << k;
    EXPECT_NEAR (whole.GetCoeff (36), 2.0 * 2.0 * 60000.0 / 2822400.0, 1e-6); // gain x2 times 2 fc / fs

    const int frames = 1000;
    auto left = riffolo::test::impulse ((size_t) frames, 3);
    auto right = riffolo::test::whiteNoise ((size_t) frames, 0.5f);

    std::vector<float> outL (64), outR (64);
    float* in[2] { left.data(), right.data() };
    float* out[2] { outL.data(), outR.data() };
    const int produced = whole.Process (in, out, frames);
    EXPECT_EQ (produced, (frames + kFactor - 1) / kFactor);
    EXPECT_LE (produced, whole.GetMaxOutputFrames (frames));
    // Output j is input sample j x D filtered: the impulse at 3 shows coefficient j x D - 3.
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ (outL[(size_t) j], j * kFactor - 3 >= 0 ? whole.GetCoeff (j * kFactor - 3) : 0.0f) << j;

    std::vector<float> pieceL, pieceR;
    for (int start = 0, size = 7; start < frames; start += size, size = size * 3 % 53 + 1)
    {
        const int n = std::min (size, frames - start);
        std::vector<float> l (left.begin() + start, left.begin() + start + n), r (right.begin() + start, right.begin() + start + n);
        std::vector<float> ol (8), orr (8);
        float* pin[2] { l.data(), r.data() };
        float* pout[2] { ol.data(), orr.data() };
        const int got = pieces.Process (pin, pout, n);
        pieceL.insert (pieceL.end(), ol.begin(), ol.begin() + got);
        pieceR.insert (pieceR.end(), orr.begin(), orr.begin() + got);
    }
    ASSERT_EQ ((int) pieceL.size(), produced);
    for (int j = 0; j < produced; ++j)
    {
        EXPECT_FLOAT_EQ (pieceL[(size_t) j], outL[(size_t) j]) << j;
        EXPECT_FLOAT_EQ (pieceR[(size_t) j], outR[(size_t) j]) << j;
    }

    EXPECT_EQ (inPlace.Process (in, in, frames), produced);
    for (int j = 0; j < produced; ++j)
        EXPECT_FLOAT_EQ (right[(size_t) j], outR[(size_t) j]) << j;
}

TEST (RealTimeFsConverter, OneBitRatesAreDecimatedTo176400First)
{
    struct Case { unsigned int in, out; int factor, taps; double attenuation; bool interpolating; };
    for (const Case c : { Case { 2822400, 44100, 16, 73, 100.0, true }, Case { 5644800, 44100, 32, 145, 100.0, true },
                          Case { 11289600, 44100, 64, 289, 82.0, true }, Case { 22579200, 44100, 64, 289, 82.0, true },
                          Case { 2822400, 176400, 16, 73, 100.0, false }, Case { 5644800, 176400, 32, 145, 100.0, false } })
    {
        CRealTimeFsConverterPcmOutput converter (2);
        // From the highest rate first: its attenuation must not stay behind for the lower ones.
        converter.SetSampleRates (11289600, 48000);
        ASSERT_TRUE (converter.SetSampleRates (c.in, c.out));
        const auto& decimator = converter.GetDecimator();
        EXPECT_TRUE (converter.IsDecimating()) << c.in;
        EXPECT_EQ (decimator.GetFactor(), c.factor) << c.in;
        EXPECT_EQ (decimator.GetTaps(), c.taps) << c.in;
        EXPECT_EQ (decimator.GetDesigner()->GetSampleRate(), (int) c.in);
        EXPECT_EQ (decimator.GetDesigner()->GetCutoffFreq(), 60000);
        EXPECT_EQ (decimator.GetDesigner()->GetSideLobeAttenuation(), c.attenuation) << c.in;
        EXPECT_EQ (converter.IsInterpolating(), c.interpolating) << c.in;
    }

    // 2.8224 MHz to 44.1 kHz: then 384 taps with M = 4 from c.in / 16, cut off at 22 kHz.
    CRealTimeFsConverterPcmOutput converter (2);
    ASSERT_TRUE (converter.SetSampleRates (2822400, 44100));
    const auto* interpolation = converter.GetInterpolator().GetDesigner();
    EXPECT_EQ (interpolation->GetFilterLength(), 384);
    EXPECT_EQ (interpolation->GetCutoffFreq(), 22000);
    EXPECT_EQ (interpolation->GetSampleRate(), 176400 * 4);
    EXPECT_EQ (converter.GetInterpolator().GetNumPhaseArrays(), 5);
    EXPECT_NEAR (converter.GetDelayOffsetSeconds(), 36.0 / 2822400.0 + 48.0 / 176400.0, 1e-9);

    // Just below the first one-bit rate nothing is decimated.
    ASSERT_TRUE (converter.SetSampleRates (2822399, 44100));
    EXPECT_FALSE (converter.IsDecimating());
    EXPECT_TRUE (converter.IsInterpolating());
}

// A second of a one-bit-rate tone becomes a second at 44.1 kHz, at the decimator's DC gain (the
// short filter's passband is its window: about x1.75 of the x2 asked for); a tone above the
// output band does not fold into it.
TEST (RealTimeFsConverter, OneBitRateToneKeepsItsPitchAndLevel)
{
    constexpr unsigned int kIn = 2822400;
    CRealTimeFsConverterPcmOutput converter (2);
    ASSERT_TRUE (converter.SetSampleRates (kIn, 44100));

    const auto convert = [&] (double frequency) {
        converter.Reset();
        auto tone = riffolo::test::sine (frequency, kIn, 0.25, (double) kIn);
        std::vector<float> out;
        constexpr int kBlock = 4096;
        for (int start = 0; start < (int) kIn; start += kBlock)
        {
            const int n = std::min (kBlock, (int) kIn - start);
            std::vector<float> block (tone.begin() + start, tone.begin() + start + n), copy (block);
            float* in[2] { block.data(), copy.data() };
            std::vector<float> l ((size_t) converter.GetMaxOutputFrames (n)), r (l.size());
            float* o[2] { l.data(), r.data() };
            const int got = converter.Process (in, o, n);
            EXPECT_LE (got, (int) l.size());
            out.insert (out.end(), l.begin(), l.begin() + got);
        }
        return out;
    };

    double dcGain = 0.0;
    for (int k = 0; k < converter.GetDecimator().GetTaps(); ++k)
        dcGain += converter.GetDecimator().GetCoeff (k);
    EXPECT_NEAR (dcGain, 1.754, 0.01);

    const auto low = convert (1000.0);
    EXPECT_NEAR ((int) low.size(), 44100, 2);
    EXPECT_NEAR (riffolo::test::amplitudeAt (low.data() + 2000, low.size() - 4000, 1000.0, 44100.0), 0.25 * dcGain, 0.005);

    // 177.4 kHz lands on 1 kHz once decimated by 16 without filtering.
    const auto high = convert (177400.0);
    EXPECT_LT (riffolo::test::rms (high.data() + 2000, high.size() - 4000), 0.25 * dcGain * 0.01);
}
