#include "effects/cabinets/CCabConvolver.h"
#include "effects/cabinets/CCabImpulseDesigner.h"
#include "effects/cabinets/CDWFXCabPoplar4X12Vst.h"
#include "effects/cabinets/CDWFXCabVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
constexpr int kOrder = 13;
constexpr int kSize = 1 << kOrder;

// Level in dB at each bin of the unit's measured impulse response.
std::vector<double> MeasuredResponseDb (int model)
{
    CDWFXCabVst cab (&NoHost, model);
    auto h = ProcessMono (cab, impulse (kSize));
    h.resize (2 * kSize, 0.0f);
    juce::dsp::FFT fft (kOrder);
    fft.performFrequencyOnlyForwardTransform (h.data(), true);
    std::vector<double> db (kSize / 2 + 1);
    for (std::size_t k = 0; k < db.size(); ++k)
        db[k] = toDecibels (std::max (static_cast<double> (h[k]), 1e-12));
    return db;
}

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
    return sum / std::max (count, 1);
}

double MaxDbAbove (const std::vector<double>& db, double lo)
{
    double worst = -400.0;
    for (std::size_t k = 0; k < db.size(); ++k)
        if (static_cast<double> (k) * kSampleRate / kSize >= lo)
            worst = std::max (worst, db[k]);
    return worst;
}
} // namespace

TEST (CabinetModels, EveryResponseIsBandLimitedLikeAGuitarSpeaker)
{
    for (int model = 0; model < kNumCabModels; ++model)
    {
        const auto db = MeasuredResponseDb (model);
        const double passband = BandDb (db, 200.0, 3000.0);
        const double at50 = BandDb (db, 45.0, 55.0) - passband;
        const double at35 = BandDb (db, 30.0, 40.0) - passband;
        const double above8k = MaxDbAbove (db, 8000.0) - passband;
        const double loudest = MaxDbAbove (db, 0.0);
        std::printf ("%-14s 35 Hz %6.1f dB, 50 Hz %6.1f dB, above 8 kHz at most %6.1f dB, loudest %5.2f dB\n",
                     sm_amCabVoicings[model].szEffectName, at35, at50, above8k, loudest);
        EXPECT_LT (at35, -20.0) << sm_amCabVoicings[model].szEffectName;
        EXPECT_LT (at50, -10.0) << sm_amCabVoicings[model].szEffectName;
        EXPECT_LT (above8k, -20.0) << sm_amCabVoicings[model].szEffectName;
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
        for (double f = 80.0; f < 6000.0; f *= std::pow (2.0, 1.0 / 3.0))
            b.push_back (BandDb (db, f, f * std::pow (2.0, 1.0 / 3.0)));
        bands.push_back (b);
    }
    for (int a = 0; a < kNumCabModels; ++a)
        for (int b = a + 1; b < kNumCabModels; ++b)
        {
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

    std::vector<double> expected (x.size(), 0.0);
    for (std::size_t n = 0; n < x.size(); ++n)
        for (std::size_t d = 0; d < h.size() && d <= n; ++d)
            expected[n] += static_cast<double> (h[d]) * x[n - d];

    CCabConvolver convolver;
    convolver.SetImpulse (h.data(), static_cast<int> (h.size()));
    std::vector<float> y (x.size());
    std::mt19937 random (11);
    for (std::size_t start = 0; start < x.size();)
    {
        const int run = std::min<int> (static_cast<int> (random() % 300) + 1, static_cast<int> (x.size() - start));
        convolver.Process (x.data() + start, y.data() + start, run);
        start += static_cast<std::size_t> (run);
    }
    double worst = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n)
        worst = std::max (worst, std::fabs (y[n] - expected[n]));
    EXPECT_LT (worst, 1e-4) << "no latency and no block-boundary error";
}

TEST (CabinetModels, SilenceAfterSoundIsExactlyZero)
{
    CDWFXCabPoplar4X12Vst cab (&NoHost);
    auto x = whiteNoise (22050, 1.0f, 5);
    x.resize (x.size() + 8192, 0.0f);
    const auto y = ProcessMono (cab, x);
    EXPECT_TRUE (allFinite (y));
    EXPECT_EQ (peak (y.data() + y.size() - 2048, 2048), 0.0);

    Clear (cab);
    const auto again = ProcessMono (cab, impulse (4096));
    const auto fresh = ProcessMono (*std::make_unique<CDWFXCabPoplar4X12Vst> (&NoHost), impulse (4096));
    EXPECT_EQ (again, fresh) << "cleared memory behaves like a new unit";
}

TEST (CabinetUnit, HasNoPanelParametersAndNamesItsModel)
{
    for (int model = 0; model < kNumCabModels; ++model)
    {
        CDWFXCabVst cab (&NoHost, model);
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
