/*
 * Checks the playback stages against worked values: metering and gain, pan, DC cut, fades,
 * inverter, phono equaliser, rate converter and stretcher. The tests share no state: each builds
 * its own object, configures it, and compares coefficients, settings or processed samples with a
 * formula or with the input. Order matters inside a test, because reading a peak clears it and the
 * filters, converter and stretcher carry history from one block to the next.
 */
#include "audio/player/CDynamicControl.h"
#include "audio/player/CElastiqueMCIf.h"
#include "audio/player/CEqualizerCoefficient.h"
#include "audio/player/CRealTimeFsConverterPcmOutput.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Stereo
{
    explicit Stereo (size_t n, float value = 0.0f) : left (n, value), right (n, value) {}
    float** get() { return channels; }
    std::vector<float> left, right;
    // These point into this object's own vectors, which are declared first and so already built. A
    // copied Stereo would still point at the samples of the one it was copied from.
    float* channels[2] { left.data(), right.data() };
};
} // namespace

TEST (OutputChain, DefaultsPassSamplesUnchangedAndMeterPeaks)
{
    CDynamicControl chain (2);
    EXPECT_EQ (chain.GetPeakLeveldB (0), -200.0f);
    EXPECT_EQ (chain.GetCurrentSignalStatus(), 2);

    const auto tone = riffolo::test::sine (1000.0, 512, 0.5);
    Stereo block (512);
    std::copy (tone.begin(), tone.end(), block.left.begin());
    chain.Process (block.get(), 512);
    // Exact equality, not a tolerance: with default settings the chain must not alter even the
    // last bit.
    EXPECT_EQ (block.left, tone);
    // 20 log10 (0.5) is -6.02 dB; the tolerance leaves room for the steps of the meter's grid.
    EXPECT_NEAR (chain.GetPeakLeveldB (0), -6.0f, 0.5f); // a peak of 0.5
    EXPECT_EQ (chain.GetPeakLeveldB (0), -200.0f);        // reading resets
    EXPECT_EQ (chain.GetPeakLeveldB (1), -60.0f);         // silence: the bottom of the grid
    EXPECT_EQ (chain.GetPeakLeveldB (1), -200.0f);        // nothing processed since
    // A two-channel chain has no channel 5; asking for it gives the same value as a channel with
    // no reading.
    EXPECT_EQ (chain.GetPeakLeveldB (5), -200.0f);

    chain.SetGaindB (-3.0f);
    // The new gain shows in the status at once, without a block being processed in between.
    EXPECT_EQ (chain.GetCurrentSignalStatus(), 1);
}

TEST (OutputChain, PanIsEqualPowerWithUnityAtTheCentre)
{
    // The factors are sqrt(2) cos and sqrt(2) sin of (pan + 1) x 45 degrees, so their squares add
    // up to 2. Pan 0.5 gives 67.5 degrees: left 1.4142 x 0.3827 = 0.5412, right 1.4142 x 0.9239 =
    // 1.3066. Pan -3 is first limited to -1, which is 0 degrees.
    const struct { unsigned short channels; float pan, stored, left, right; } cases[] {
        { 2, 0.5f, 0.5f, 0.5412f, 1.3066f },
        { 2, -3.0f, -1.0f, 1.4142f, 0.0f },
        { 2, 1.0f, 1.0f, 0.0f, 1.4142f },
        { 2, 0.0f, 0.0f, 1.0f, 1.0f },
        { 1, 0.5f, 0.0f, 1.0f, 1.0f }, // one channel: bypassed
    };
    for (const auto& c : cases)
    {
        CPanControl pan (c.channels);
        pan.SetPan (c.pan);
        EXPECT_EQ (pan.GetPan(), c.stored) << c.pan;
        EXPECT_NEAR (pan.GetLeftFactor(), c.left, 1e-4) << c.pan;
        EXPECT_NEAR (pan.GetRightFactor(), c.right, 1e-4) << c.pan;
    }
}

TEST (OutputChain, DcCutRemovesAnOffsetWithItsTimeConstant)
{
    CDcCutFilter filter (1);
    filter.SetDcCutMode (1);
    // With this R the time constant is 1 / (1 - R) = 1 / 0.00013, about 7,692 samples, which is
    // the index checked below.
    EXPECT_NEAR (filter.GetFeedback(), 0.99987f, 1e-7);

    std::vector<float> x (40000, 0.5f);
    float* channels[1] { x.data() };
    filter.Process (channels, 40000);
    // y[n] = 0.5 R^n: down to 1/e after about 7,700 samples, almost gone after 40,000.
    EXPECT_NEAR (x[7692], 0.5f / std::exp (1.0f), 0.01f);
    // 40,000 samples are 5.2 time constants: 0.5 x e^-5.2 is about 0.0028.
    EXPECT_LT (std::abs (x[39999]), 0.005f);

    // A rate change alone recomputes the feedback; the mode need not be set again.
    filter.SetSampleRate (384000);
    EXPECT_NEAR (filter.GetFeedback(), 0.9999978f, 1e-7);
}

TEST (OutputChain, FadesFitTheFileLessOneSecondAndShapeTheEdges)
{
    CFadeControl fade (1);
    // The length comes first, as it limits the fades: 3 s less one second leaves 2 s for both
    // together, so the 2 s + 2 s asked for below must be shortened.
    fade.SetTotalTimeSecond (3.0);
    fade.SetFadeInType (1);
    fade.SetFadeInTime (2.0);
    fade.SetFadeOutType (1);
    fade.SetFadeOutTime (2.0);
    EXPECT_LE (fade.GetFadeInTime() + fade.GetFadeOutTime(), 2.0 + 1e-9);
    // Shortening must not remove the fade-in altogether, or the edge checks below would have no
    // ramp to see.
    EXPECT_GT (fade.GetFadeInTime(), 0.0);

    EXPECT_EQ (fade.GetStatus(), 1); // fading in from the first frame
    std::vector<float> x (44100, 1.0f);
    float* channels[1] { x.data() };
    fade.Process (channels, 44100);
    // The ramp starts from zero gain, so the first frame is silent whatever its input.
    EXPECT_EQ (x[0], 0.0f);
    EXPECT_GT (x[44099], x[100]);
}

// Through the parameter interface the player hands out: the fade settings read back as set (the
// effective times, here not shortened), and the inverter changes every sample's sign.
TEST (OutputChain, FadeAndInverterSettingsReadBackThroughTheParameterInterface)
{
    CDynamicControl chain (2);
    chain.SetSampleRate (44100);
    // 10 s less one second leaves 9 s, far more than the 0.75 s of fades set below, so the times
    // come back unshortened.
    chain.SetTotalTimeSecond (10.0);
    CDynamicControlParams& params = chain;

    params.SetFadeParams (1, 0.5f, 2, 0.25f);
    int inType = 0, outType = 0;
    float inSeconds = 0.0f, outSeconds = 0.0f;
    params.GetFadeParams (&inType, &inSeconds, &outType, &outSeconds);
    EXPECT_EQ (inType, 1);
    EXPECT_FLOAT_EQ (inSeconds, 0.5f);
    EXPECT_EQ (outType, 2);
    EXPECT_FLOAT_EQ (outSeconds, 0.25f);

    EXPECT_FALSE (params.GetInvert());
    // Both fades go off before the block is processed. A fade-in would start it at silence, and
    // then the samples would not all be exactly -0.25.
    params.SetFadeParams (0, 0.0f, 0, 0.0f);
    params.SetInvert (true);
    EXPECT_TRUE (params.GetInvert());
    Stereo block (64, 0.25f);
    chain.Process (block.get(), 64);
    EXPECT_EQ (block.left, std::vector<float> (64, -0.25f));
    EXPECT_EQ (block.right, std::vector<float> (64, -0.25f));
}

TEST (PhonoEqualiser, CurvesAreDesignedFromTheirTimeConstants)
{
    CPhonoEQControl phono (2);
    EXPECT_TRUE (phono.GetBand (0).CanBypass());

    phono.SetPhonoEQType (1);
    EQCoefficients c;
    phono.GetBand (0).GetCoefficients (&c);
    // Time constants are turned into samples. f = 1 / 140.2 = 0.00713 and p = 1 / 3.31 = 0.302
    // place the poles at 1 - f and 1 - p, whose sum is a1 = 1.6905. The zero's g = 14.02 cancels f
    // to a tenth, so b0 = 17.78 x 0.1 x 0.302 = 0.538, with 17.78 being 25 dB.
    const double f = 1.0 / (0.00318 * 44100), g = 0.000318 * 44100, p = 1.0 / (0.000075 * 44100), level = std::pow (10.0, 25.0 / 20.0);
    EXPECT_NEAR (c.b0, level * f * g * p, 1e-12);
    EXPECT_NEAR (c.a1, (1 - f) + (1 - p), 1e-12);
    EXPECT_TRUE (phono.GetBand (1).CanBypass());

    phono.SetPhonoEQType (2);
    // Type 2 puts the second band to work too, which type 1 left bypassed.
    phono.GetBand (1).GetCoefficients (&c);
    EXPECT_NEAR (c.a1, 0.99715, 1e-5);

    phono.SetPhonoEQType (7); // band type 9: the third pole follows the rate and degenerates
    phono.GetBand (0).GetCoefficients (&c);
    // Only the pole at 1 - 0.00713 = 0.99287 is left, so a1 is that pole alone and a2 is zero.
    EXPECT_NEAR (c.a1, 1.0 - 1.0 / (0.00318 * 44100), 1e-12);
    EXPECT_EQ (c.a2, 0.0);

    phono.SetPhonoEQType (42); // unknown: off
    EXPECT_TRUE (phono.GetBand (0).CanBypass());

    std::vector<float> x (64, 0.25f);
    // Both channels share one buffer, which would be filtered twice if the equaliser were on.
    // Switched off, it must leave the samples alone.
    float* channels[2] { x.data(), x.data() };
    phono.Process (channels, 64);
    EXPECT_EQ (x[10], 0.25f);
}

// A band keeps the type it was given and shows the coefficients it filters with.
TEST (PhonoEqualiser, ABandShowsItsTypeAndTheCoefficientsItFiltersWith)
{
    CEqualizerCoefficient band;
    EXPECT_EQ (band.GetBandType(), 0);
    // The list ends with type 0 so that the checks after the loop see the band flat again, with b0
    // = 1 and no feedback.
    for (const int type : { 4, 12, 0 })
    {
        band.SetBandType (type);
        EXPECT_EQ (band.GetBandType(), type);
        EQCoefficients used, shown;
        band.GetCoefficients (&used);
        band.GetCoefficientsDisplay (&shown);
        EXPECT_EQ (shown.b0, used.b0) << type;
        EXPECT_EQ (shown.b1, used.b1) << type;
        EXPECT_EQ (shown.b2, used.b2) << type;
        EXPECT_EQ (shown.a1, used.a1) << type;
        EXPECT_EQ (shown.a2, used.a2) << type;
    }
    EQCoefficients unity;
    band.GetCoefficientsDisplay (&unity);
    EXPECT_EQ (unity.b0, 1.0);
    EXPECT_EQ (unity.a1, 0.0);
}

TEST (PlaybackConverter, ConvertsBetweenRatesAndCopiesAtEqualRates)
{
    CRealTimeFsConverterPcmOutput converter (2);
    EXPECT_FALSE (converter.IsProcessRequired());
    // False means that no conversion is needed, not that the call failed; Process then copies
    // frame for frame.
    EXPECT_FALSE (converter.SetSampleRates (44100, 44100));

    Stereo in (1000, 0.5f), out (1100);
    EXPECT_EQ (converter.Process (in.get(), out.get(), 1000), 1000);
    EXPECT_EQ (out.left[999], 0.5f);

    ASSERT_TRUE (converter.SetSampleRates (48000, 44100));
    EXPECT_TRUE (converter.IsProcessRequired());
    EXPECT_GT (converter.GetDelayOffsetSeconds(), 0.0);
    const int produced = converter.Process (in.get(), out.get(), 1000);
    // 1000 x 44100 / 48000 = 918.75; the count may fall one either side, depending on the filter's
    // phase.
    EXPECT_NEAR (produced, 919, 1);
    EXPECT_LE (produced, converter.GetMaxOutputFrames (1000));

    // A tone keeps its frequency through the conversion.
    const auto tone = riffolo::test::sine (1000.0, 48000, 0.5, 48000.0);
    // One second in gives about 44,100 frames out; the rest is spare room.
    std::vector<float> converted (44200);
    std::vector<float> copy (tone);
    float* src[2] { copy.data(), copy.data() };
    float* dst[2] { converted.data(), converted.data() };
    // Clears the history left by the 1000 constant frames above, which would otherwise run into
    // the tone.
    converter.Reset();
    const int n = converter.Process (src, dst, 48000);
    // Leaves out 2000 frames at each end, where the filter is still filling or the tone is cut
    // off.
    EXPECT_NEAR (riffolo::test::amplitudeAt (converted.data() + 2000, (size_t) n - 4000, 1000.0), 0.5, 0.01);
}

TEST (Stretcher, AtUnityItIsADelayLineAndLeavingItKeepsTheTimeline)
{
    CElastiqueMCIf* kit = nullptr;
    CElastiqueMCIf::CreateInstance (kit, 512, 2, 44100.0f, 0);
    const int latency = kit->GetLatency();
    const auto noise = riffolo::test::whiteNoise (44100, 0.5f);
    std::vector<float> out, l (512), r (512), inL ((size_t) kit->GetMaxFramesNeeded()), inR ((size_t) kit->GetMaxFramesNeeded());
    float* in[2] { inL.data(), inR.data() };
    float* o[2] { l.data(), r.data() };
    size_t fed = 0;

    struct Source
    {
        const std::vector<float>& noise;
        size_t& fed;
        // A plain function pointer cannot capture, so the object comes in through context. It
        // always delivers the full count, so the stretcher never runs short, and fed carries the
        // position on from pull to pull.
        static int read (void* context, float** dest, int count)
        {
            auto& self = *static_cast<Source*> (context);
            for (int i = 0; i < count; ++i, ++self.fed)
                dest[0][i] = dest[1][i] = self.noise[self.fed % self.noise.size()];
            return count;
        }
    } source { noise, fed };
    (void) in;

    // Fed as the player feeds it: what the stretcher asks for.
    auto run = [&] (int blocks, float stretch, float pitch) {
        for (int b = 0; b < blocks; ++b)
        {
            kit->SetStretchPitchQFactor (stretch, pitch, false);
            // Checked after the factors are set, so that the bound is tested for the ratio this
            // block uses. A failed ASSERT leaves only this lambda, not the test.
            ASSERT_LE (kit->GetFramesNeeded (512), kit->GetMaxFramesNeeded());
            kit->ProcessPull (&Source::read, &source, 512, o);
            out.insert (out.end(), l.begin(), l.end());
        }
    };

    run (20, 1.0f, 1.0f);
    EXPECT_TRUE (kit->IsBypassed());
    // The first latency frames come before the first source frame; from there on the output is the
    // source bit for bit.
    for (size_t i = (size_t) latency; i < out.size(); ++i)
        ASSERT_EQ (out[i], noise[i - (size_t) latency]) << i;
    // The position is that of the heard source frame: 10,240 frames put out, less the latency.
    EXPECT_EQ (kit->GetTimePos(), 20 * 512 - latency);

    // A tempo change of a hundredth of a percent: nearly the same sound, on the same timeline.
    run (20, 1.0001f, 1.0f);
    EXPECT_FALSE (kit->IsBypassed());
    EXPECT_EQ (kit->GetShortfallFrames(), 0);
    // Starts 2048 frames after the switch. By the end of the compared stretch, 6144 frames after
    // it, a ratio of 1.0001 has drifted only about 0.6 frame, so the best lag must still be 0.
    const size_t from = 20 * 512 + 2048;
    EXPECT_EQ (riffolo::test::bestLag (std::vector<float> (noise.begin() + (long) (from - (size_t) latency), noise.begin() + (long) (from - (size_t) latency) + 4096),
                                       std::vector<float> (out.begin() + (long) from, out.begin() + (long) from + 4096 + 64), 64),
              0u);

    // Non-finite values keep the setting; ratios are limited.
    float pitch = std::nanf ("");
    kit->SetStretchPitchQFactor (5.0f, pitch, false);
    // The setter writes the value in force back through pitch, so the caller sees that NaN was
    // replaced by the earlier 1.0.
    EXPECT_EQ (pitch, 1.0f);
    pitch = 9.0f;
    kit->SetStretchPitchQFactor (1.0f, pitch, false);
    EXPECT_EQ (pitch, 2.0f);
    CElastiqueMCIf::DestroyInstance (kit);
    EXPECT_EQ (kit, nullptr);
}
