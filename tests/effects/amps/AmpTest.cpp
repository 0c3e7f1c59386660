/*
 * Drives amplifier units with sines, noise and silence and checks what comes out: distortion
 * against Gain, aliasing, tone controls, decay, bounded output and the parameter calls a host
 * makes. ThdAt and CleanGainAt follow one path: build a new unit, set its knobs, run a tone
 * through it, then measure only the end of the output, so start-up and knob glides do not count.
 * Because they build a unit per call, no measurement inherits filter or gain state from the one
 * before. The tone-stack tests leave the units out and compare CAmpToneStack with its own analog
 * formula.
 */
#include "base/CHVLMath.h"
#include "effects/amps/CDWFXAmpMagnoliaMetalVst.h"
#include "effects/amps/CDWFXAmpVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
// Each call gives the caller sole ownership of a new unit, so a test starts from default knobs and
// empty filter memory.
std::unique_ptr<CDWFXAmpVst> MakeAmp (int model)
{
    return std::make_unique<CDWFXAmpVst> (&NoHost, model);
}

// Copies the last `length` samples. The length must not exceed x.size(), or the start iterator
// would lie before the buffer.
std::vector<float> Tail (const std::vector<float>& x, std::size_t length)
{
    return { x.end() - static_cast<long> (length), x.end() };
}

// Harmonic distortion of a settled 220 Hz tone at guitar level.
double ThdAt (int model, float gain)
{
    // The result is a fraction, not a percentage: 0.03 means 3 %.
    auto amp = MakeAmp (model);
    Set (*amp, kAmpParamGain, gain);
    const auto y = ProcessMono (*amp, sine (220.0, 22050, 0.1));
    // The first half of the 22050 samples is left for the knob glide and filters to settle. The
    // second half, 11025 samples at 44.1 kHz, holds exactly 55 cycles of 220 Hz, so the tone does
    // not leak into its neighbours.
    return thd (Tail (y, 11025), 220.0, 10);
}

// Magnitude spectrum (Blackman-Harris window), bin k at k * fs / size.
std::vector<double> Spectrum (const std::vector<float>& x, int order)
{
    // x must hold at least 2^order samples; the loop below reads the last `size` of them, so
    // earlier ones serve as settling time.
    const int size = 1 << order;
    // The JUCE transform works in place and needs room for 2 * size floats, although only the
    // first half is filled with signal.
    std::vector<float> data (static_cast<std::size_t> (2 * size), 0.0f);
    for (int n = 0; n < size; ++n)
    {
        const double t = kHVLTwoPi<double> * n / (size - 1);
        // At the ends the four terms nearly cancel (0.35875 - 0.48829 + 0.14128 - 0.01168 =
        // 0.00006) and in the middle they add up to 1. The very low side lobes keep a strong
        // harmonic from hiding or imitating an alias more than 50 dB below it.
        const double w = 0.35875 - 0.48829 * std::cos (t) + 0.14128 * std::cos (2 * t) - 0.01168 * std::cos (3 * t);
        data[static_cast<std::size_t> (n)] = static_cast<float> (x[x.size() - static_cast<std::size_t> (size) + static_cast<std::size_t> (n)] * w);
    }
    juce::dsp::FFT fft (order);
    fft.performFrequencyOnlyForwardTransform (data.data());
    // Keeps bins 0 to size / 2 - 1; the bin at half the sample rate is dropped.
    return { data.begin(), data.begin() + size / 2 };
}
} // namespace

TEST (AmpModels, GainRaisesHarmonicDistortionOfEveryModel)
{
    const float gains[] = { 0.0f, 25.0f, 50.0f, 75.0f, 100.0f };
    for (int model = 0; model < kNumAmpModels; ++model)
    {
        // Lies below any possible THD, so the first Gain step passes even with no distortion and
        // only the later steps are real comparisons.
        double previous = -1.0;
        std::string figures;
        for (float gain : gains)
        {
            const double d = ThdAt (model, gain);
            char text[32];
            std::snprintf (text, sizeof text, " %.2f%%", 100.0 * d);
            // Appended before the check, so a failure message shows the figures up to and
            // including the one that broke the rise.
            figures += text;
            EXPECT_GT (d, previous) << sm_amAmpVoicings[model].szEffectName << " THD at Gain 0..100:" << figures;
            previous = d;
        }
        std::printf ("%-16s THD at Gain 0/25/50/75/100:%s\n", sm_amAmpVoicings[model].szEffectName, figures.c_str());
    }
}

TEST (AmpModels, CleanModelsStayCleanAndHighGainModelsDistortHeavily)
{
    // The two lists leave a wide gap between them: under 3 % THD at Gain 20 for one, over 25 % at
    // Gain 80 for the other. Models in neither list are held only to the rising THD tested above.
    for (int model : { kAmpAlder, kAmpAspen, kAmpMagnoliaCl, kAmpEbony2X12 })
        EXPECT_LT (ThdAt (model, 20.0f), 0.03) << sm_amAmpVoicings[model].szEffectName;
    for (int model : { kAmpJuniper, kAmpLarch, kAmpMaple, kAmpRedwood, kAmpHickory, kAmpMagnoliaMetal, kAmpMahogany })
        EXPECT_GT (ThdAt (model, 80.0f), 0.25) << sm_amAmpVoicings[model].szEffectName;
}

TEST (AmpModels, FullGainOfTheHighestGainModelKeepsAliasesFiftyDecibelsDown)
{
    // With this tone, harmonics beyond half the sample rate fold back between the true ones. At
    // 44.1 kHz the 7th, 24500 Hz, returns at 44100 - 24500 = 19600 Hz, which is 1400 Hz from the
    // nearest true harmonic and so easy to tell apart.
    constexpr double f0 = 3500.0;
    constexpr int order = 15;
    const double binHz = kSampleRate / (1 << order);
    for (float glowcore : { sm_amAmpVoicings[kAmpMagnoliaMetal].afDefault[kAmpParamGlowcoreGain], 100.0f })
    {
        CDWFXAmpMagnoliaMetalVst amp (&NoHost);
        Set (amp, kAmpParamGain, 100.0f);
        Set (amp, kAmpParamGlowcoreGain, glowcore);
        // Three transform lengths are played and Spectrum reads the last, which leaves two for
        // settling.
        const auto y = ProcessMono (amp, sine (f0, 3 * 32768, 0.3));
        const auto mag = Spectrum (y, order);

        // 3500 Hz falls between bins: 3500 / 1.346 is about 2600.6, cut to 2600. Searching bins
        // 2597 to 2603 finds the peak wherever the window spreads it.
        const double fundamental = *std::max_element (mag.begin() + static_cast<long> (f0 / binHz) - 3,
                                                      mag.begin() + static_cast<long> (f0 / binHz) + 4);
        double worst = 0.0, worstHz = 0.0;
        // Starts near 30 Hz so that a DC offset and its window skirt are not taken for an alias.
        for (std::size_t k = static_cast<std::size_t> (30.0 / binHz); k < mag.size(); ++k)
        {
            const double hz = static_cast<double> (k) * binHz;
            // Below 1750 Hz this rounds to 0, which is no harmonic, so those bins are never
            // skipped. An alias at 1400 Hz, from the 13th harmonic at 45500 Hz, is therefore
            // counted.
            const double nearestHarmonic = std::round (hz / f0) * f0;
            // Leaves out 6 bins, about 8 Hz, on either side of each true harmonic, enough to cover
            // the main lobe of the window.
            if (nearestHarmonic > 0.0 && std::fabs (hz - nearestHarmonic) < 6.0 * binHz)
                continue;
            if (mag[k] > worst)
            {
                worst = mag[k];
                worstHz = hz;
            }
        }
        const double db = toDecibels (worst / fundamental);
        std::printf ("GlowcoreGain %.0f: worst non-harmonic component %.1f dB at %.0f Hz\n", glowcore, db, worstHz);
        EXPECT_LT (db, -50.0) << "GlowcoreGain " << glowcore << ", at " << worstHz << " Hz";
    }
}

namespace
{
// Small-signal gain at `frequency` of a model at Gain 0, where every stage is linear.
double CleanGainAt (int model, double frequency, int param = -1, float value = 0.0f)
{
    // `param` names one further knob to set, and -1 leaves the others at their defaults. It is set
    // after Gain, so passing kAmpParamGain would undo the Gain of 0 that the measurement relies
    // on.
    auto amp = MakeAmp (model);
    Set (*amp, kAmpParamGain, 0.0f);
    if (param >= 0)
        Set (*amp, param, value);
    const auto y = ProcessMono (*amp, sine (frequency, 12288, 0.01));
    // Measures the last 8192 of 12288 samples and divides by the input amplitude, which gives a
    // plain ratio, not decibels.
    return amplitudeAt (Tail (y, 8192), frequency) / 0.01;
}
} // namespace

TEST (AmpToneControls, EachKnobMovesItsOwnBand)
{
    struct Case
    {
        int param;
        double inBand;  // Hz the knob must move
        double outBand; // Hz it must move much less
        double minLiftDb;
    };
    const Case cases[] = {
        { kAmpParamTreble, 4000.0, 100.0, 6.0 },
        { kAmpParamBass, 80.0, 4000.0, 6.0 },
        { kAmpParamMiddle, 700.0, 5000.0, 3.0 },
        { kAmpParamPresence, 6000.0, 200.0, 3.0 },
    };
    for (int model : { kAmpAlder, kAmpHemlock, kAmpMaple })
        for (const Case& c : cases)
        {
            // The lift is the level with the knob at 100 over the level with it at 0. Everything
            // else in the unit is the same in both runs and cancels out.
            const double liftIn = toDecibels (CleanGainAt (model, c.inBand, c.param, 100.0f) / CleanGainAt (model, c.inBand, c.param, 0.0f));
            const double liftOut = toDecibels (CleanGainAt (model, c.outBand, c.param, 100.0f) / CleanGainAt (model, c.outBand, c.param, 0.0f));
            EXPECT_GT (liftIn, c.minLiftDb) << sm_amAmpVoicings[model].szEffectName << " param " << c.param;
            // Outside its band the knob may push either way, but by less than half of its lift
            // inside: a lift of 8 dB allows under 4 dB there.
            EXPECT_LT (std::fabs (liftOut), liftIn * 0.5) << sm_amAmpVoicings[model].szEffectName << " param " << c.param;
        }
}

TEST (AmpToneStack, MiddleSetsTheRangeOfTheTrebleKnob)
{
    // In a passive stack the controls load each other: with the middle down the treble knob
    // sweeps far more than with the middle up.
    const tagToneStackParts parts = sm_amAmpVoicings[kAmpHemlock].cToneStack;
    // Decibels between treble fully up and fully down at 4 kHz, with the last control held at
    // half. It comes from the circuit formula alone, so no audio is run.
    auto trebleRange = [&] (double middle)
    {
        return toDecibels (CAmpToneStack::AnalogMagnitude (parts, 1.0, middle, 0.5, 4000.0)
                           / CAmpToneStack::AnalogMagnitude (parts, 0.0, middle, 0.5, 4000.0));
    };
    // The comparison is between decibel ranges: if the treble sweeps 5 dB with the middle up, it
    // must sweep more than 10 dB with the middle down.
    EXPECT_GT (trebleRange (0.0), 2.0 * trebleRange (1.0));
}

TEST (AmpToneStack, DigitalResponseFollowsTheCircuit)
{
    for (int model : { kAmpAlder, kAmpBirch, kAmpHickory })
    {
        const tagToneStackParts parts = sm_amAmpVoicings[model].cToneStack;
        CAmpToneStack stack;
        // The stack is tested at four times the sample rate, so the sine and the amplitude
        // measurement must be given that same rate. Otherwise each frequency would be read in the
        // wrong place.
        stack.SetParts (parts, 4 * kSampleRate);
        // Three unequal settings, passed in the same order to AnalogMagnitude below, so controls
        // swapped in either one would show as a mismatch.
        stack.SetControls (0.3, 0.7, 0.6);
        for (double f : { 60.0, 400.0, 1500.0, 6000.0 })
        {
            const auto x = sine (f, 65536, 0.5, 4 * kSampleRate);
            std::vector<float> y (x.size());
            for (std::size_t n = 0; n < x.size(); ++n)
                y[n] = stack.Process (x[n]);
            const double measured = amplitudeAt (Tail (y, 32768), f, 4 * kSampleRate) / 0.5;
            EXPECT_NEAR (toDecibels (measured), toDecibels (CAmpToneStack::AnalogMagnitude (parts, 0.3, 0.7, 0.6, f)), 0.1)
                << sm_amAmpVoicings[model].szEffectName << " at " << f << " Hz";
        }
    }
}

TEST (AmpModels, CleanResponsesDifferBetweenModels)
{
    const double bands[] = { 100.0, 250.0, 600.0, 1500.0, 3500.0, 7000.0 };
    std::vector<std::vector<double>> responses;
    for (int model = 0; model < kNumAmpModels; ++model)
    {
        std::vector<double> r;
        // Dividing by the response at 1 kHz removes overall level. Two models that differ only in
        // loudness would come out 0 dB apart and fail.
        for (double f : bands)
            r.push_back (toDecibels (CleanGainAt (model, f) / CleanGainAt (model, 1000.0)));
        responses.push_back (r);
    }
    for (int a = 0; a < kNumAmpModels; ++a)
        for (int b = a + 1; b < kNumAmpModels; ++b)
        {
            // One band more than 1 dB apart is enough for a pair; the other bands may agree.
            double largest = 0.0;
            for (std::size_t i = 0; i < std::size (bands); ++i)
                largest = std::max (largest, std::fabs (responses[static_cast<std::size_t> (a)][i] - responses[static_cast<std::size_t> (b)][i]));
            EXPECT_GT (largest, 1.0) << sm_amAmpVoicings[a].szEffectName << " and " << sm_amAmpVoicings[b].szEffectName;
        }
}

TEST (AmpModels, SilenceAfterALoudNoteEndsInExactZeroWithoutSubnormals)
{
    for (int model : { kAmpAlder, kAmpBeech, kAmpMagnoliaMetal })
    {
        auto amp = MakeAmp (model);
        Set (*amp, kAmpParamGain, 100.0f);
        Set (*amp, kAmpParamGlowcoreGain, 100.0f);
        std::vector<float> x = sine (110.0, 22050, 0.9);
        // Half a second of tone is followed by three seconds of zeros, the time within which the
        // filters and any gating must come to rest.
        x.resize (x.size() + 3 * 44100, 0.0f);
        const auto y = ProcessMono (*amp, x);
        bool subnormal = false;
        // The whole output is scanned, not just its end, because recursive filters pass through
        // the subnormal range while they decay, and arithmetic there can be very slow.
        for (float v : y)
            subnormal = subnormal || std::fpclassify (v) == FP_SUBNORMAL;
        EXPECT_FALSE (subnormal) << sm_amAmpVoicings[model].szEffectName;
        // The last 0.1 s must be exactly zero; a tiny constant or a limit cycle fails.
        EXPECT_EQ (peak (Tail (y, 4410).data(), 4410), 0.0) << sm_amAmpVoicings[model].szEffectName;
    }
}

TEST (AmpModels, OutputStaysFiniteForAnyParameterValues)
{
    const float extremes[] = { 0.0f, 100.0f, -50.0f, 1.0e9f, -1.0e9f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity() };
    const auto noise = whiteNoise (4096, 1.0f, 7);
    for (int model : { kAmpAspen, kAmpRedwood, kAmpMagnoliaMetal })
        for (float value : extremes)
        {
            auto amp = MakeAmp (model);
            // All knobs take the same value at once, including ones far out of range, NaN and
            // infinity. One unfiltered value in any of them could spread through the filter memory
            // and spoil the rest of the output.
            for (int p = 0; p < kNumAmpParams; ++p)
                Set (*amp, p, value);
            const auto y = ProcessMono (*amp, noise, 37);
            EXPECT_TRUE (allFinite (y)) << sm_amAmpVoicings[model].szEffectName << " value " << value;
            // A finite output can still have run away, hence a ceiling on the peak as well.
            EXPECT_LT (peak (y.data(), y.size()), 16.0) << sm_amAmpVoicings[model].szEffectName << " value " << value;
        }
}

TEST (AmpUnit, DescribesTheSharedSevenKnobs)
{
    // The position in this list is the parameter number, so the test fixes the order of the knobs
    // as well as their names.
    const char* names[] = { "Gain", "GlowcoreGain", "Treble", "Middle", "Bass", "Output", "Presence" };
    for (int model = 0; model < kNumAmpModels; ++model)
    {
        auto amp = MakeAmp (model);
        // The -1 starting values here and below lie outside the expected answers, so a call that
        // writes nothing is caught.
        int panel = -1, all = -1;
        amp->vendorSpecific (kDWFXGetNumParameters, 0, &panel, -1.0f);
        amp->vendorSpecific (kDWFXGetNumParameters, 1, &all, -1.0f);
        EXPECT_EQ (panel, 7);
        EXPECT_EQ (all, 7);
        EXPECT_EQ (amp->getVendorVersion(), 0x1000000);
        for (int p = 0; p < kNumAmpParams; ++p)
        {
            char name[32] = {};
            int steps = 0;
            float min = -1.0f, max = -1.0f, def = -1.0f;
            unsigned char pedal = 0;
            // One call fetches one field; the last argument chooses which, and the type behind the
            // pointer must match that field.
            amp->vendorSpecific (kDWFXGetParameterDescription, p, name, kParamDescFieldName);
            amp->vendorSpecific (kDWFXGetParameterDescription, p, &steps, kParamDescFieldSteps);
            amp->vendorSpecific (kDWFXGetParameterDescription, p, &min, kParamDescFieldMin);
            amp->vendorSpecific (kDWFXGetParameterDescription, p, &max, kParamDescFieldMax);
            amp->vendorSpecific (kDWFXGetParameterDescription, p, &def, kParamDescFieldDefault);
            amp->vendorSpecific (kDWFXGetParameterDescription, p, &pedal, kParamDescFieldFlag0);
            EXPECT_STREQ (name, names[p]);
            // 101 steps are the whole numbers 0 to 100, both ends included.
            EXPECT_EQ (steps, 101);
            EXPECT_EQ (min, 0.0f);
            EXPECT_EQ (max, 100.0f);
            EXPECT_TRUE (def >= 0.0f && def <= 100.0f);
            EXPECT_EQ (pedal, 1);

            float current = -1.0f;
            amp->vendorSpecific (kDWFXGetParameterFromGui, p, &current, -1.0f);
            EXPECT_EQ (current, def) << "a new unit stands at its defaults";
        }
    }
}

TEST (AmpUnit, KnobValuesRoundTripAndReadAsTenths)
{
    CDWFXAmpMagnoliaMetalVst amp (&NoHost);
    struct Case
    {
        float value;
        const char* text;
        float normalised;
    };
    // The last case shows that fractions are cut, not rounded: 42.7 is kept as 42, reads "4.2" and
    // normalises to 0.42.
    const Case cases[] = { { 0.0f, "0.0", 0.0f }, { 55.0f, "5.5", 0.55f }, { 100.0f, "10.0", 1.0f }, { 42.7f, "4.2", 0.42f } };
    for (const Case& c : cases)
    {
        Set (amp, kAmpParamTreble, c.value);
        float back = -1.0f;
        char text[32] = {};
        amp.vendorSpecific (kDWFXGetParameterFromGui, kAmpParamTreble, &back, -1.0f);
        amp.vendorSpecific (kDWFXGetParameterString, kAmpParamTreble, text, -1.0f);
        EXPECT_EQ (back, std::trunc (c.value));
        EXPECT_STREQ (text, c.text);
        EXPECT_NEAR (amp.getParameter (kAmpParamTreble), c.normalised, 1e-6);
    }
    char text[32] = {};
    // Formats the value handed in, not the knob's own: Gain has not been set to 73 here.
    amp.vendorSpecific (kDWFXGetParameterValueString, kAmpParamGain, text, 73.0f);
    EXPECT_STREQ (text, "7.3");
    // setParameter takes the 0 to 1 scale while the GUI call reads 0 to 100, so 0.5 must come back
    // as 50.
    amp.setParameter (kAmpParamGain, 0.5f);
    float gain = -1.0f;
    amp.vendorSpecific (kDWFXGetParameterFromGui, kAmpParamGain, &gain, -1.0f);
    EXPECT_EQ (gain, 50.0f);

    char effect[32] = {};
    amp.getEffectName (effect);
    EXPECT_STREQ (effect, "MAGNOLIA METAL");
}

TEST (AmpUnit, KnobChangesGlideOverAboutFortyMilliseconds)
{
    auto amp = MakeAmp (kAmpAlder);
    Set (*amp, kAmpParamOutput, 0.0f);
    // Lets the unit settle at Output 0 for 200 ms, so that the second run starts from the bottom
    // of the glide.
    ProcessMono (*amp, sine (220.0, 8820, 0.05));
    Set (*amp, kAmpParamOutput, 100.0f);
    const auto y = ProcessMono (*amp, sine (220.0, 8820, 0.05));
    const double early = peak (y.data(), 88);              // first 2 ms
    const double late = peak (y.data() + 6615, 2205);      // 150-200 ms
    EXPECT_LT (early, 0.1 * late) << "no jump to the new level";
    // Samples 1764 to 2204 cover 40 to 50 ms. That is about two cycles of 220 Hz, so the peak
    // reflects the level and not the phase of the wave.
    EXPECT_GT (peak (y.data() + 1764, 441), 0.2 * late) << "well on the way after 40 ms";
}

TEST (AmpUnit, ClearedMemoryBehavesLikeANewUnit)
{
    auto used = MakeAmp (kAmpRedwood);
    ProcessMono (*used, whiteNoise (10000, 0.8f, 4));
    Clear (*used);
    auto fresh = MakeAmp (kAmpRedwood);
    const auto probe = sine (330.0, 4096, 0.2);
    // Compares sample for sample with no tolerance, so any state left over from the noise that
    // reaches the output fails.
    EXPECT_EQ (ProcessMono (*used, probe), ProcessMono (*fresh, probe));
}
