/*
 * Measures cabinet units through their impulse response and checks the result against the voicing
 * table: how far apart the models sound, how speaker count, cone size and an open back shape them,
 * and where their band ends. Since a cabinet is linear, one impulse through a new unit describes
 * it fully, and a Fourier transform of the output gives its level at each frequency.
 * MeasuredResponseDb supplies that curve, and BandDb and MaxDbAbove reduce it to single figures.
 * The remaining tests cover the convolver against a direct sum, the return to silence and the
 * host-facing calls.
 */
#include "effects/cabinets/CCabConvolver.h"
#include "effects/cabinets/CCabImpulseDesigner.h"
#include "effects/cabinets/CDWFXCabPoplar4X12Vst.h"
#include "effects/cabinets/CDWFXCabVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"
#include "ThirdOctaveBands.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
// 8192 points at 44.1 kHz give bins about 5.4 Hz apart, which limits how narrow a band BandDb can
// usefully average.
constexpr int kOrder = 13;
constexpr int kSize = 1 << kOrder;

// Level in dB at each bin of the unit's measured impulse response.
std::vector<double> MeasuredResponseDb (int model)
{
    CDWFXCabVst cab (&NoHost, model);
    auto h = ProcessMono (cab, impulse (kSize));
    // The transform works in place and needs 2 * kSize floats; the added half is zeros.
    h.resize (2 * kSize, 0.0f);
    juce::dsp::FFT fft (kOrder);
    // With `true`, only bins from 0 up to half the sample rate are computed, so nothing beyond
    // kSize / 2 may be read.
    fft.performFrequencyOnlyForwardTransform (h.data(), true);
    std::vector<double> db (kSize / 2 + 1);
    // The floor keeps an empty bin from turning into minus infinity, which would ruin every
    // average that includes it.
    for (std::size_t k = 0; k < db.size(); ++k)
        db[k] = toDecibels (std::max (static_cast<double> (h[k]), 1e-12));
    return db;
}

// Averages the decibel values of the bins in [lo, hi), not their power, so a narrow notch pulls
// the result down more than it would in a power average. 45 to 55 Hz, for example, covers just
// bins 9 and 10, at 48.4 and 53.8 Hz.
double BandDb (const std::vector<double>& db, double lo, double hi)
{
    double sum = 0.0;
    int count = 0;
    for (std::size_t k = 0; k < db.size(); ++k)
    {
        const double f = static_cast<double> (k) * kSampleRate / kSize;
        if (f >= lo && f < hi)
        {
            sum += db[k];
            ++count;
        }
    }
    // A band too narrow to hold a bin gives 0 dB instead of a division by zero, so callers must
    // keep their bands wider than one bin.
    return sum / std::max (count, 1);
}

// Finds the loudest single bin at or above `lo`; with 0 it is the peak of the whole response.
double MaxDbAbove (const std::vector<double>& db, double lo)
{
    double worst = -400.0;
    for (std::size_t k = 0; k < db.size(); ++k)
        if (static_cast<double> (k) * kSampleRate / kSize >= lo)
            worst = std::max (worst, db[k]);
    return worst;
}
// Third-octave band levels from 80 Hz to 10 kHz of a model's response, as white noise through the
// unit would give them (it is linear), shifted to a mean of 0 dB so only the shape counts.
std::vector<double> ThirdOctaveShapeDb (int model)
{
    constexpr int order = 16; // 0.67 Hz bins: several even in the 80 Hz band
    constexpr int size = 1 << order;
    CDWFXCabVst cab (&NoHost, model);
    // The unit runs past the length of its impulse response, so the end is not cut off. The resize
    // that follows pads with zeros, which gives finer bins without altering the response.
    auto h = ProcessMono (cab, impulse (CCabImpulseDesigner::kLength + 512));
    h.resize (2 * size, 0.0f);
    juce::dsp::FFT fft (order);
    fft.performFrequencyOnlyForwardTransform (h.data(), true);

    std::vector<double> power (size / 2 + 1);
    // White noise has equal power at all frequencies, so the squared response is already the
    // output spectrum and no noise needs to be run or averaged.
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = (double) h[k] * h[k];
    auto bands = ThirdOctaveBandsDb (power, size, kSampleRate);
    double mean = 0.0;
    for (double b : bands)
        mean += b / (double) bands.size();
    // After this, two models with the same curve at levels 6 dB apart have identical shapes and a
    // distance of 0.
    for (double& b : bands)
        b -= mean;
    return bands;
}

// Both lists must have the same length and must not be empty. A steady difference of 2 dB in every
// band gives 2.0, and a larger gap in a few bands counts for more than its plain mean.
double ShapeDistanceDb (const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt (sum / (double) a.size());
}
} // namespace

// Two cabinets a guitarist can choose between must sound apart: the RMS difference of their
// level-normalised third-octave spectra, over all 66 pairs.
TEST (CabinetModels, EveryPairSoundsApart)
{
    // Each shape is measured once and reused for all comparisons, since the transform is the
    // costly part.
    std::vector<std::vector<double>> shapes;
    for (int model = 0; model < kNumCabModels; ++model)
        shapes.push_back (ThirdOctaveShapeDb (model));

    std::vector<double> distances;
    std::printf ("%-14s", "");
    for (int b = 0; b < kNumCabModels; ++b)
        std::printf (" %5.5s", sm_amCabVoicings[b].szEffectName);
    std::printf ("\n");
    for (int a = 0; a < kNumCabModels; ++a)
    {
        std::printf ("%-14s", sm_amCabVoicings[a].szEffectName);
        for (int b = 0; b < kNumCabModels; ++b)
        {
            const double d = ShapeDistanceDb (shapes[(size_t) a], shapes[(size_t) b]);
            // The table prints both halves, but only pairs above the diagonal are collected;
            // otherwise each would count twice and each model's zero distance to itself would be
            // the closest.
            if (b > a)
                distances.push_back (d);
            std::printf (b == a ? "     -" : " %5.1f", d);
        }
        std::printf ("\n");
    }
    // Both the median and distances.front() as the closest pair depend on this order.
    std::sort (distances.begin(), distances.end());
    // Averages the two middle entries, which is the median of an even count: for 66 pairs, entries
    // 32 and 33.
    const double median = 0.5 * (distances[distances.size() / 2 - 1] + distances[distances.size() / 2]);
    const auto under2 = std::count_if (distances.begin(), distances.end(), [] (double d) { return d < 2.0; });
    std::printf ("%zu pairs: median %.1f dB, closest %.1f dB, %td under 2 dB\n", distances.size(), median, distances.front(), under2);
    EXPECT_GE (median, 5.0);
    // Computes the distances again because the sorted list no longer tells which models a value
    // belongs to, and a failure has to name them.
    for (int a = 0; a < kNumCabModels; ++a)
        for (int b = a + 1; b < kNumCabModels; ++b)
            EXPECT_GE (ShapeDistanceDb (shapes[(size_t) a], shapes[(size_t) b]), 2.0)
                << sm_amCabVoicings[a].szEffectName << " and " << sm_amCabVoicings[b].szEffectName;
}

// What a model's name (and, for the unnamed combos, its picture) promises, heard in its response:
// smaller cones start higher and reach further up, an open back gives up low end to a closed one,
// and more speakers of one size in one kind of box move more air down low.
TEST (CabinetModels, ResponseFollowsSpeakersAndEnclosure)
{
    struct Heard
    {
        // The low end is relative to the model's own middle, 400 Hz to 2 kHz, so cabinets of
        // different loudness can be compared. The two corners are in Hz.
        double lowCornerHz, lowEndDb, topHz;
    };
    std::vector<Heard> heard;
    for (int model = 0; model < kNumCabModels; ++model)
    {
        const auto db = MeasuredResponseDb (model);
        const double mid = BandDb (db, 400.0, 2000.0);
        const auto hz = [] (std::size_t k) { return static_cast<double> (k) * kSampleRate / kSize; };
        // The -6 dB points below and above the middle, on the response smoothed over a third octave.
        const auto smoothed = [&] (double f) { return BandDb (db, f * std::pow (2.0, -1.0 / 6.0), f * std::pow (2.0, 1.0 / 6.0)); };
        // Both searches start inside the middle band and walk outward in steps of 1/24 octave,
        // keeping the last frequency still within 6 dB. A dip ends the walk even if the response
        // recovers beyond it, and if the first step fails the starting value stands.
        double lowCorner = 400.0, top = 2000.0;
        // The 30 Hz limit also keeps the smoothing valid: a third octave there is about 7 Hz wide,
        // so it still holds at least one 5.4 Hz bin.
        for (double f = 400.0; f > 30.0 && smoothed (f) > mid - 6.0; f /= std::pow (2.0, 1.0 / 24.0))
            lowCorner = f;
        // The division by 1.2 leaves room for the upper half of the smoothing band, a factor of
        // about 1.12, below half the sample rate.
        for (double f = 2000.0; f < hz (db.size() - 1) / 1.2 && smoothed (f) > mid - 6.0; f *= std::pow (2.0, 1.0 / 24.0))
            top = f;
        heard.push_back ({ lowCorner, BandDb (db, 80.0, 160.0) - mid, top });
        const auto& v = sm_amCabVoicings[model];
        std::printf ("%-14s %dx%-2.0f %-6s low corner %5.0f Hz, 80-160 Hz %6.1f dB, top %5.0f Hz\n", v.szEffectName,
                     v.iSpeakers, v.fConeInches, v.bOpenBack ? "open" : "closed", lowCorner, heard.back().lowEndDb, top);
    }

    // Visits both orders of each pair because the conditions below have a direction: `a` is the
    // one expected to have less low end. A model against itself meets none of them.
    for (int a = 0; a < kNumCabModels; ++a)
        for (int b = 0; b < kNumCabModels; ++b)
        {
            const auto &va = sm_amCabVoicings[a], &vb = sm_amCabVoicings[b];
            const auto &ha = heard[(size_t) a], &hb = heard[(size_t) b];
            const std::string pair = std::string (va.szEffectName) + " against " + vb.szEffectName;
            // Speaker count may not work against cone size. Two open backs of 1x8 and 2x12 are
            // compared, but 2x8 and 1x12 are not, since the extra speaker could make up for the
            // smaller cone.
            if (va.bOpenBack == vb.bOpenBack && va.fConeInches < vb.fConeInches && va.iSpeakers <= vb.iSpeakers)
            {
                EXPECT_GT (ha.lowCornerHz, hb.lowCornerHz) << pair;
                EXPECT_GT (ha.topHz, hb.topHz) << pair;
            }
            // The open cabinet must also have no larger cones and no more speakers, so nothing but
            // the closed back can favour the other side.
            if (va.bOpenBack && ! vb.bOpenBack && va.fConeInches <= vb.fConeInches && va.iSpeakers <= vb.iSpeakers)
            {
                EXPECT_LT (ha.lowEndDb, hb.lowEndDb) << pair;
            }
            // Only the number of speakers differs here. The cone sizes are table constants, so
            // comparing the floats exactly is sound.
            if (va.bOpenBack == vb.bOpenBack && va.fConeInches == vb.fConeInches && va.iSpeakers < vb.iSpeakers)
            {
                EXPECT_LT (ha.lowEndDb, hb.lowEndDb) << pair;
            }
        }
    // The smallest cabinet loses the most low end and starts highest of all.
    for (int model = 0; model < kNumCabModels; ++model)
        if (model != kCabWalnut1X8)
        {
            EXPECT_LT (heard[kCabWalnut1X8].lowEndDb, heard[(size_t) model].lowEndDb) << sm_amCabVoicings[model].szEffectName;
            EXPECT_GT (heard[kCabWalnut1X8].lowCornerHz, heard[(size_t) model].lowCornerHz) << sm_amCabVoicings[model].szEffectName;
        }
}

TEST (CabinetModels, EveryResponseIsBandLimitedLikeAGuitarSpeaker)
{
    for (int model = 0; model < kNumCabModels; ++model)
    {
        const auto db = MeasuredResponseDb (model);
        // The limits at 35 Hz, 50 Hz and above 8 kHz are measured from this average, so a model's
        // level setting does not affect them.
        const double passband = BandDb (db, 200.0, 3000.0);
        const double at50 = BandDb (db, 45.0, 55.0) - passband;
        const double at35 = BandDb (db, 30.0, 40.0) - passband;
        // Takes the worst single bin, not an average, so one narrow peak above 8 kHz is enough to
        // fail.
        const double above8k = MaxDbAbove (db, 8000.0) - passband;
        const double loudest = MaxDbAbove (db, 0.0);
        std::printf ("%-14s 35 Hz %6.1f dB, 50 Hz %6.1f dB, above 8 kHz at most %6.1f dB, loudest %5.2f dB\n",
                     sm_amCabVoicings[model].szEffectName, at35, at50, above8k, loudest);
        EXPECT_LT (at35, -20.0) << sm_amCabVoicings[model].szEffectName;
        EXPECT_LT (at50, -10.0) << sm_amCabVoicings[model].szEffectName;
        EXPECT_LT (above8k, -20.0) << sm_amCabVoicings[model].szEffectName;
        // Unlike the other figures this one is absolute: the peak of the response must sit at the
        // level the voicing table gives, within 0.1 dB.
        EXPECT_NEAR (loudest, sm_amCabVoicings[model].fLevelDb, 0.1) << sm_amCabVoicings[model].szEffectName;
    }
}

TEST (CabinetModels, EachModelHasAResponseOfItsOwn)
{
    std::vector<std::vector<double>> bands;
    for (int model = 0; model < kNumCabModels; ++model)
    {
        const auto db = MeasuredResponseDb (model);
        std::vector<double> b;
        // Third-octave steps from 80 Hz: 19 bands, the last starting near 5120 Hz. Even the first,
        // 80 to about 101 Hz, holds four bins.
        for (double f = 80.0; f < 6000.0; f *= std::pow (2.0, 1.0 / 3.0))
            b.push_back (BandDb (db, f, f * std::pow (2.0, 1.0 / 3.0)));
        bands.push_back (b);
    }
    for (int a = 0; a < kNumCabModels; ++a)
        for (int b = a + 1; b < kNumCabModels; ++b)
        {
            // Levels are not normalised here, so a plain loudness difference counts too;
            // EveryPairSoundsApart is the test that compares shape alone.
            double largest = 0.0;
            for (std::size_t i = 0; i < bands[0].size(); ++i)
                largest = std::max (largest, std::fabs (bands[static_cast<std::size_t> (a)][i] - bands[static_cast<std::size_t> (b)][i]));
            EXPECT_GT (largest, 1.5) << sm_amCabVoicings[a].szEffectName << " and " << sm_amCabVoicings[b].szEffectName;
        }
}

TEST (CabinetConvolver, MatchesDirectConvolutionForAnyBlockSizes)
{
    std::vector<float> h (CCabImpulseDesigner::kLength);
    CCabImpulseDesigner::Design (sm_amCabVoicings[kCabHazel4X12], kSampleRate, h.data());
    const auto x = whiteNoise (6000, 0.5f, 3);

    // The reference is the textbook sum in double precision. The condition d <= n stops it from
    // reading before the first input sample, which amounts to silence before the start.
    std::vector<double> expected (x.size(), 0.0);
    for (std::size_t n = 0; n < x.size(); ++n)
        for (std::size_t d = 0; d < h.size() && d <= n; ++d)
            expected[n] += static_cast<double> (h[d]) * x[n - d];

    CCabConvolver convolver;
    convolver.SetImpulse (h.data(), static_cast<int> (h.size()));
    std::vector<float> y (x.size());
    // The fixed seed makes the block sizes the same on every run, so a failure can be repeated.
    std::mt19937 random (11);
    for (std::size_t start = 0; start < x.size();)
    {
        // Runs of 1 to 300 samples, with the last one shortened to what remains, make block edges
        // fall at arbitrary places relative to the convolver's internal blocks.
        const int run = std::min<int> (static_cast<int> (random() % 300) + 1, static_cast<int> (x.size() - start));
        convolver.Process (x.data() + start, y.data() + start, run);
        start += static_cast<std::size_t> (run);
    }
    double worst = 0.0;
    // Output n is compared with reference n and no shift is allowed, so a delay of even one sample
    // would show as a large error.
    for (std::size_t n = 0; n < x.size(); ++n)
        worst = std::max (worst, std::fabs (y[n] - expected[n]));
    EXPECT_LT (worst, 1e-4) << "no latency and no block-boundary error";
}

TEST (CabinetModels, SilenceAfterSoundIsExactlyZero)
{
    CDWFXCabPoplar4X12Vst cab (&NoHost);
    auto x = whiteNoise (22050, 1.0f, 5);
    // The last 2048 of these 8192 zeros are checked, so the response has 6144 samples in which to
    // die away completely.
    x.resize (x.size() + 8192, 0.0f);
    const auto y = ProcessMono (cab, x);
    EXPECT_TRUE (allFinite (y));
    // Exact zero also rules out the small rounding residue that a transform-based convolution
    // could leave behind.
    EXPECT_EQ (peak (y.data() + y.size() - 2048, 2048), 0.0);

    Clear (cab);
    const auto again = ProcessMono (cab, impulse (4096));
    // The temporary unit lives until the end of this statement, long enough for ProcessMono to
    // return its result by value.
    const auto fresh = ProcessMono (*std::make_unique<CDWFXCabPoplar4X12Vst> (&NoHost), impulse (4096));
    EXPECT_EQ (again, fresh) << "cleared memory behaves like a new unit";
}

TEST (CabinetUnit, HasNoPanelParametersAndNamesItsModel)
{
    for (int model = 0; model < kNumCabModels; ++model)
    {
        CDWFXCabVst cab (&NoHost, model);
        // Starting at -1 tells a reported count of 0 from a call that wrote nothing.
        int panel = -1, all = -1;
        cab.vendorSpecific (kDWFXGetNumParameters, 0, &panel, -1.0f);
        cab.vendorSpecific (kDWFXGetNumParameters, 1, &all, -1.0f);
        EXPECT_EQ (panel, 0);
        EXPECT_EQ (all, 0);
        EXPECT_EQ (cab.getVendorVersion(), 0x1000000);
        char name[32] = {};
        cab.getEffectName (name);
        EXPECT_STREQ (name, sm_amCabVoicings[model].szEffectName);
    }
}
