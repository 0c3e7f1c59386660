// The amplifier models at their default knobs, alone and through every cabinet, measured on a plucked
// guitar phrase at pickup level: switching models must not jump in loudness.
#include "effects/amps/CDWFXAmpVst.h"
#include "effects/cabinets/CDWFXCabVst.h"
#include "support/EffectUnitRig.h"
#include "testing/GuitarPhrase.h"
#include "testing/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
// The phrase played at twice its pace: each note and chord still sounds, in half the time.
constexpr double kPhraseSeconds = 2.0;

struct Levels
{
    std::vector<double> amps;                 // by amp model
    std::vector<std::vector<double>> pairs;   // [amp][cabinet]
};

// Runs job (i) for every i in [0, count) on one thread per core.
template <typename Job>
void ForEachInParallel (int count, Job job)
{
    std::atomic<int> next { 0 };
    const auto work = [&] {
        for (int i; (i = next.fetch_add (1)) < count;)
            job (i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min ((int) std::thread::hardware_concurrency(), count); ++t)
        pool.emplace_back (work);
    work();
    for (auto& t : pool)
        t.join();
}

// Each amplifier alone, then each amplifier's output through each cabinet, each unit new.
Levels MeasureLevels (double fs)
{
    const auto phrase = guitarPhrase (fs, kPhraseSeconds);
    const auto amps = (std::size_t) kNumAmpModels, cabinets = (std::size_t) kNumCabModels;
    std::vector<std::vector<float>> outputs (amps);
    Levels levels { std::vector<double> (amps), std::vector<std::vector<double>> (amps, std::vector<double> (cabinets)) };
    ForEachInParallel (kNumAmpModels, [&] (int a) {
        CDWFXAmpVst amp (&NoHost, a);
        amp.setSampleRate ((float) fs);
        outputs[(std::size_t) a] = ProcessMono (amp, phrase);
        levels.amps[(std::size_t) a] = kWeightedLoudness (outputs[(std::size_t) a], fs);
    });
    ForEachInParallel (kNumAmpModels * kNumCabModels, [&] (int pair) {
        const auto a = (std::size_t) (pair / kNumCabModels), c = (std::size_t) (pair % kNumCabModels);
        CDWFXCabVst cabinet (&NoHost, (int) c);
        cabinet.setSampleRate ((float) fs);
        levels.pairs[a][c] = kWeightedLoudness (ProcessMono (cabinet, outputs[a]), fs);
    });
    return levels;
}
} // namespace

// A table of 19 amplifiers and 228 amplifier-and-cabinet pairs: all within +-2 dB of the others.
TEST (AmpLevels, EveryModelAndEveryCabinetPairWithinTwoDecibelsAtDefaultKnobs)
{
    for (double fs : { 44100.0, 48000.0 })
    {
        const Levels levels = MeasureLevels (fs);
        double lo = 1e9, hi = -1e9;
        for (int a = 0; a < kNumAmpModels; ++a)
        {
            std::printf ("  %-15s %6.1f |", sm_amAmpVoicings[a].szEffectName, levels.amps[(size_t) a]);
            lo = std::min (lo, levels.amps[(size_t) a]);
            hi = std::max (hi, levels.amps[(size_t) a]);
            for (double p : levels.pairs[(size_t) a])
            {
                std::printf (" %5.1f", p);
                lo = std::min (lo, p);
                hi = std::max (hi, p);
            }
            std::printf ("\n");
        }
        std::printf ("%.0f Hz: amplifiers alone and with each cabinet %.1f .. %.1f LKFS\n", fs, lo, hi);

        const double middle = 0.5 * (lo + hi);
        for (int a = 0; a < kNumAmpModels; ++a)
        {
            EXPECT_NEAR (levels.amps[(size_t) a], middle, 2.0) << sm_amAmpVoicings[a].szEffectName << " at " << fs;
            for (int c = 0; c < kNumCabModels; ++c)
                EXPECT_NEAR (levels.pairs[(size_t) a][(size_t) c], middle, 2.0)
                    << sm_amAmpVoicings[a].szEffectName << " into " << sm_amCabVoicings[c].szEffectName << " at " << fs;
        }
    }
}
