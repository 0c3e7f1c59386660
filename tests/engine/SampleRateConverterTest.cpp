/*
 * Tests sample-rate conversion from its parts upwards: the Kaiser window, the low-pass design, and
 * then the interpolating converter that runs on real signals. Tones and noise go through convert,
 * which feeds a converter in blocks and gathers its left output, while Converter adds gain and
 * alias measurements for one pair of rates. Filter coefficients must be set before audio is
 * processed, and the converter keeps its state between blocks. The tone measurements therefore
 * reset it first, whereas the block-size test relies on that state carrying over.
 */
#include "engine/CFirLpfCoeffs.h"
#include "engine/CFsCwInterpolation.h"
#include "engine/CKaiserWindowCoeffs.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
namespace sig = riffolo::test;

// Converts one channel in blocks of `block` frames; returns the output.
std::vector<float> convert (CFsCwInterpolation& fsc, const std::vector<float>& x, int block)
{
    // No reset happens here, so successive calls on one converter continue a single stream.
    std::vector<float> y;
    std::vector<float> outL ((size_t) fsc.GetMaxOutputFrames (block)), outR (outL.size());
    std::vector<float> right ((size_t) block);
    for (size_t pos = 0; pos < x.size(); pos += (size_t) block)
    {
        // The last block may be short: 48000 samples in blocks of 256 end with one of 128.
        const int n = (int) std::min ((size_t) block, x.size() - pos);
        // The cast is needed because Process takes pointers to non-const input. The right channel
        // is silence, and its output is dropped.
        float* in[2] { const_cast<float*> (x.data() + pos), right.data() };
        float* out[2] { outL.data(), outR.data() };
        // The number of frames produced follows the rate ratio, not the block length, so just the
        // first m entries of the output buffer belong to this block.
        const int m = fsc.Process (in, out, n);
        y.insert (y.end(), outL.begin(), outL.begin() + m);
    }
    return y;
}

// A converter designed for one pair of rates, together with tone measurements taken on its output.
struct Converter
{
    Converter (int inRate, int outRate, int phases) : fsc (2), in (inRate), out (outRate)
    {
        fsc.SetSideLobeAttenuation (85.0);
        fsc.SetFilterCoeffs (384, inRate, (float) outRate, 22000, phases, 0.0);
    }

    // Gain at `hz`, measured past the filter's settling.
    double gain (double hz, double amplitude = 0.5)
    {
        // Clears what an earlier tone left in the filter, so the order of the measurements does
        // not matter.
        fsc.Reset();
        // One second of input, since the sample count equals the input rate.
        const auto y = convert (fsc, sig::sine (hz, (size_t) in, amplitude, in), 256);
        // Counted in output frames: 2048 is about 46 ms at 44100 Hz.
        const size_t skip = 2048;
        return sig::amplitudeAt (y.data() + skip, y.size() - skip, hz, out) / amplitude;
    }

    // Level at `at` Hz in the output for a tone of `hz` at the input, relative to the tone.
    double alias (double hz, double at)
    {
        fsc.Reset();
        const auto y = convert (fsc, sig::sine (hz, (size_t) in, 0.5, in), 256);
        const size_t skip = 2048;
        // 0.5 is the amplitude of the tone sent in, so 1.0 would mean that it arrived at the other
        // frequency undiminished.
        return sig::amplitudeAt (y.data() + skip, y.size() - skip, at, out) / 0.5;
    }

    CFsCwInterpolation fsc;
    int in, out;
};
} // namespace

TEST (KaiserWindow, BetaAndShapeFollowTheAttenuation)
{
    CKaiserWindowCoeffs w;
    w.SetFilterLength (49);
    // One case for each range of Kaiser's rule: no shaping below 21 dB, the power formula with 40
    // - 21 = 19, and the straight line with 85 - 8.7 = 76.3, which gives a beta of about 8.41.
    struct { double attenuation, beta; } cases[] { { 20.0, 0.0 }, { 40.0, 0.5842 * std::pow (19.0, 0.4) + 0.07886 * 19.0 },
                                                  { 85.0, 0.1102 * 76.3 } };
    for (const auto& c : cases)
    {
        w.SetSideLobeAttenuation (c.attenuation);
        EXPECT_NEAR (w.GetBeta(), c.beta, 1e-9) << c.attenuation;
        // Index 24 is the centre of 49 points, so i and 48 - i mirror each other around it.
        EXPECT_NEAR (w.GetFilterCoeff (24), 1.0, 1e-9);
        for (int i = 0; i < 24; ++i)
            ASSERT_NEAR (w.GetFilterCoeff (i), w.GetFilterCoeff (48 - i), 1e-12);
    }
    // Relies on the loop ending with the 85 dB case. With the beta of 0 from the first case the
    // window is flat, and its edge would be 1.
    EXPECT_LT (w.GetFilterCoeff (0), 0.01);
    // Indexes just outside the window read as 0.
    EXPECT_EQ (w.GetFilterCoeff (49), 0.0);
    EXPECT_EQ (w.GetFilterCoeff (-1), 0.0);
}

TEST (FirDesign, LowPassHasUnityDcGainAndSymmetricTaps)
{
    CFirLpfCoeffs lpf;
    lpf.SetSideLobeAttenuation (85.0);
    lpf.SetFilterLength (101);
    lpf.SetSampleRate (44100);
    lpf.SetCutoffFreq (5000);
    // 6.0206 dB is a factor of 10^(6.0206 / 20) = 2, which is why the taps must add up to 2
    // instead of 1.
    lpf.SetGain (6.0206);
    double sum = 0.0;
    for (int i = 0; i < 101; ++i)
        sum += lpf.GetFilterCoeff (i);
    EXPECT_NEAR (sum, 2.0, 1e-3);
    EXPECT_NEAR (lpf.GetFilterCoeff (10), lpf.GetFilterCoeff (90), 1e-12);
    // A symmetric filter delays by half its span: (101 - 1) / 2 = 50 samples.
    EXPECT_EQ (lpf.GetDelayOffsetInputSamples(), 50);
}

TEST (Interpolation, DesignFiguresFor48kTo44k1)
{
    CFsCwInterpolation fsc (2);
    fsc.SetSideLobeAttenuation (85.0);
    fsc.SetFilterCoeffs (384, 48000, 44100.0f, 22000, 16, 0.0);

    EXPECT_EQ (fsc.GetTapsPerPhase(), 24);
    // One array more than the 16 phases, hence the inclusive bound of the loop below.
    EXPECT_EQ (fsc.GetNumPhaseArrays(), 17);
    // The step per output sample is 48000 / 44100 * 16 * 16384 = 285326.8027, held as a whole part
    // and a fraction.
    EXPECT_EQ (fsc.GetIntegerStep(), 285326u);
    EXPECT_NEAR (fsc.GetFractionStep(), 0.8027, 1e-3);
    EXPECT_EQ (fsc.GetOversamplingRate(), 16 * 16384);

    // Every phase branch has unity DC gain.
    for (int p = 0; p <= 16; ++p)
    {
        double sum = 0.0;
        for (int k = 0; k < 24; ++k)
            sum += fsc.GetPhase (p)[k];
        EXPECT_NEAR (sum, 1.0, 2e-3) << "phase " << p;
    }

    // 1000 * 44100 / 48000 = 918.75 frames, so a whole count can differ from it by up to one.
    const auto y = convert (fsc, std::vector<float> (1000, 0.0f), 1000);
    EXPECT_NEAR ((double) y.size(), 918.75, 1.0);

    // A request for 9000 phases is held at 511.
    fsc.SetFilterCoeffs (384, 48000, 44100.0f, 22000, 9000, 0.0);
    EXPECT_EQ (fsc.GetOversamplingRate(), 511 * 16384);

    // No output rate: nothing is produced rather than an endless stream.
    fsc.SetFilterCoeffs (384, 48000, 0.0f, 22000, 16, 0.0);
    std::vector<float> ones (256, 0.5f), sink (256);
    float* in[2] { ones.data(), ones.data() };
    float* out[2] { sink.data(), sink.data() };
    EXPECT_EQ (fsc.Process (in, out, 256), 0);
}

TEST (Interpolation, BlockSizesDoNotChangeTheOutput)
{
    CFsCwInterpolation a (2), b (2);
    for (auto* f : { &a, &b })
        f->SetFilterCoeffs (384, 44100, 48000.0f, 22000, 16, 0.0);

    const auto x = sig::whiteNoise (20000, 0.5f);
    const auto whole = convert (a, x, 20000);
    std::vector<float> pieces;
    size_t pos = 0;
    // Three rounds of these sizes take 3 * 5673 = 17019 samples. The remaining 2981 go through in
    // blocks of 256 afterwards.
    for (int block : { 1, 96, 441, 1000, 7, 128, 4000 })
        for (int r = 0; r < 3 && pos < x.size(); ++r)
        {
            const int n = (int) std::min ((size_t) block, x.size() - pos);
            const auto part = convert (b, std::vector<float> (x.begin() + (long) pos, x.begin() + (long) pos + n), n);
            pieces.insert (pieces.end(), part.begin(), part.end());
            pos += (size_t) n;
        }
    const auto rest = convert (b, std::vector<float> (x.begin() + (long) pos, x.end()), 256);
    pieces.insert (pieces.end(), rest.begin(), rest.end());

    // Must hold before the loop, which indexes both vectors by the length of the first.
    ASSERT_EQ (pieces.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_FLOAT_EQ (pieces[i], whole[i]) << i;
}

// Pass-band flatness and image/alias rejection of every device-rate conversion the processor uses.
TEST (Interpolation, PassBandAndAliasRejection)
{
    // tone 0: the input has nothing above the transition band (48 kHz), so only the pass band is measured.
    struct Case { int in, out, phases; double tone, image; };
    // The image column says where the tone lands. 30000 Hz folds around 44100 to 14100 Hz. From
    // 44100 to 48000, a 1000 Hz tone has an image at 43100 Hz, which folds to 4900 Hz. At 96000
    // the image at 39100 Hz lies below half the output rate and stays where it is.
    const Case cases[] {
        { 48000, 44100, 16, 0.0, 0.0 },
        { 96000, 44100, 8, 30000.0, 44100.0 - 30000.0 },
        { 192000, 44100, 4, 60000.0, 60000.0 - 44100.0 },
        { 44100, 48000, 16, 1000.0, 48000.0 - (44100.0 - 1000.0) },
        { 44100, 96000, 16, 5000.0, 44100.0 - 5000.0 },
    };

    for (const auto& c : cases)
    {
        Converter conv (c.in, c.out, c.phases);
        double lo = 1e9, hi = 0.0;
        for (double hz : { 50.0, 200.0, 1000.0, 3000.0, 7000.0, 10000.0, 14000.0, 16000.0 })
        {
            const double g = conv.gain (hz);
            lo = std::min (lo, g);
            hi = std::max (hi, g);
        }
        const double ripple = sig::toDecibels (hi / lo);
        EXPECT_LT (ripple, 0.05) << c.in << " -> " << c.out;
        // Ripple compares gains with one another and would accept a level that is wrong by the
        // same factor everywhere, so the absolute level is checked too.
        EXPECT_NEAR (sig::toDecibels (hi), 0.0, 0.05) << c.in << " -> " << c.out;

        if (c.tone > 0.0)
        {
            const double rejection = sig::toDecibels (conv.alias (c.tone, c.image));
            EXPECT_LT (rejection, -80.0) << c.in << " -> " << c.out << " tone " << c.tone;
        }
    }
}
