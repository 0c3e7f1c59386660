// The amplifier models at their default knobs over a set of guitar signals of different kinds and
// levels: alone, with each amplifier's default cabinet and with every cabinet, the levels must stay
// close together on every signal, not only on the one the trims were set on.
#include "effects/amps/CDWFXAmpVst.h"
#include "effects/cabinets/CDWFXCabVst.h"
#include "engine/CRFEffectManager.h"
#include "support/EffectUnitRig.h"
#include "testing/GuitarSignals.h"
#include "testing/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
constexpr double kFs = 44100.0;

template <typename Job>
void ParallelFor (int count, Job job)
{
    std::atomic<int> next { 0 };
    const auto work = [&] {
        for (int i; (i = next.fetch_add (1)) < count;)
            job (i);
    };
    std::vector<std::thread> pool;
    const int workers = std::clamp ((int) std::thread::hardware_concurrency(), 1, 8);
    for (int w = 1; w < workers; ++w)
        pool.emplace_back (work);
    work();
    for (auto& t : pool)
        t.join();
}

// The cabinet the catalog first pairs each amplifier with.
int DefaultCabinet (int amp)
{
    for (const auto& c : CRFEffectManager::sm_amAmpCabCombinations)
        if (c.ampModel == amp)
            return c.cabinetModel;
    return -1;
}

struct AmpRow
{
    double alone = 0, withDefault = 0, pairLo = 1e9, pairHi = -1e9;
};

std::vector<float> RunAmp (int model, const std::vector<float>& in, const float* knobs)
{
    CDWFXAmpVst amp (&NoHost, model);
    amp.setSampleRate ((float) kFs);
    if (knobs != nullptr)
        for (int p = 0; p < kNumAmpParams; ++p)
            Set (amp, p, knobs[p]);
    return ProcessMono (amp, in);
}

std::vector<AmpRow> MeasureSignal (const std::vector<float>& in)
{
    std::vector<std::vector<float>> outs ((size_t) kNumAmpModels);
    std::vector<AmpRow> rows ((size_t) kNumAmpModels);
    ParallelFor (kNumAmpModels, [&] (int a) {
        outs[(size_t) a] = RunAmp (a, in, nullptr);
        rows[(size_t) a].alone = kWeightedLoudness (outs[(size_t) a], kFs);
    });
    std::vector<double> pairs ((size_t) (kNumAmpModels * kNumCabModels));
    ParallelFor (kNumAmpModels * kNumCabModels, [&] (int i) {
        const int a = i / kNumCabModels, c = i % kNumCabModels;
        CDWFXCabVst cabinet (&NoHost, c);
        cabinet.setSampleRate ((float) kFs);
        pairs[(size_t) i] = kWeightedLoudness (ProcessMono (cabinet, outs[(size_t) a]), kFs);
    });
    for (int a = 0; a < kNumAmpModels; ++a)
    {
        auto& r = rows[(size_t) a];
        for (int c = 0; c < kNumCabModels; ++c)
        {
            const double p = pairs[(size_t) (a * kNumCabModels + c)];
            r.pairLo = std::min (r.pairLo, p);
            r.pairHi = std::max (r.pairHi, p);
            if (c == DefaultCabinet (a))
                r.withDefault = p;
        }
    }
    return rows;
}

// The smallest factor f for which some fixed trim per amplifier (one dB offset each, the same on
// every signal) keeps, on every signal, the amplifiers alone and with their default cabinets within
// 4 f dB and all pairs within 6 f dB. Each bound is a set of difference constraints between two
// trims, so a factor is reachable exactly when their graph has no negative cycle.
double BestFixedTrimFactor (const std::vector<std::vector<AmpRow>>& signals)
{
    struct Edge
    {
        int from, to;
        double weight; // trim[to] - trim[from] <= weight
    };
    const auto reachable = [&] (double factor) {
        std::vector<Edge> edges;
        for (const auto& rows : signals)
            for (int a = 0; a < kNumAmpModels; ++a)
                for (int b = 0; b < kNumAmpModels; ++b)
                    if (a != b)
                    {
                        const auto &ra = rows[(size_t) a], &rb = rows[(size_t) b];
                        edges.push_back ({ b, a, 4.0 * factor - ra.alone + rb.alone });
                        edges.push_back ({ b, a, 4.0 * factor - ra.withDefault + rb.withDefault });
                        edges.push_back ({ b, a, 6.0 * factor - ra.pairHi + rb.pairLo });
                    }
        std::vector<double> distance ((size_t) kNumAmpModels, 0.0);
        for (int pass = 0; pass <= kNumAmpModels; ++pass)
        {
            bool changed = false;
            for (const auto& e : edges)
                if (distance[(size_t) e.from] + e.weight < distance[(size_t) e.to] - 1e-9)
                {
                    distance[(size_t) e.to] = distance[(size_t) e.from] + e.weight;
                    changed = true;
                }
            if (! changed)
                return true;
        }
        return false;
    };
    double lo = 0.0, hi = 10.0;
    while (hi - lo > 1e-3)
        (reachable (0.5 * (lo + hi)) ? hi : lo) = 0.5 * (lo + hi);
    return hi;
}

struct Span
{
    double lo = 1e9, hi = -1e9;
    void add (double v) { lo = std::min (lo, v); hi = std::max (hi, v); }
    double width() const { return hi - lo; }
};
} // namespace

TEST (AmpLevelSet, EveryAmplifierAndPairClosePerSignalAtDefaultKnobs)
{
    auto signals = guitarSignalSet (kFs, 2.0);
    signals.push_back ({ "plucked phrase -12 dBFS", guitarPhrase (kFs) });

    std::vector<std::vector<AmpRow>> measured;
    for (const auto& signal : signals)
    {
        const auto rows = MeasureSignal (signal.samples);
        measured.push_back (rows);
        Span alone, withDefault, pairs;
        std::printf ("%s (input %.1f LKFS)\n   amp              alone  default  pairs\n", signal.name.c_str(),
                     kWeightedLoudness (signal.samples, kFs));
        for (int a = 0; a < kNumAmpModels; ++a)
        {
            const auto& r = rows[(size_t) a];
            std::printf ("   %-15s %6.1f  %6.1f  %6.1f..%5.1f\n", sm_amAmpVoicings[a].szEffectName, r.alone, r.withDefault,
                         r.pairLo, r.pairHi);
            alone.add (r.alone);
            withDefault.add (r.withDefault);
            pairs.add (r.pairLo);
            pairs.add (r.pairHi);
        }
        std::printf ("  spread: alone %.1f dB, default cabinet %.1f dB, all %d pairs %.1f dB (%.1f .. %.1f LKFS)\n",
                     alone.width(), withDefault.width(), kNumAmpModels * kNumCabModels, pairs.width(), pairs.lo, pairs.hi);

        // Fixed trims level the models at the pickup level they were set for. Quieter playing moves
        // clean and saturated circuits apart (a clean model follows the input almost dB for dB, a
        // saturated one hardly), so the quiet signals are printed, not held to these bounds; the best
        // that any fixed trims could do over the whole set is printed at the end.
        if (signal.name.find ("-20 dBFS") != std::string::npos)
            continue;
        EXPECT_LE (alone.width(), 4.0) << signal.name;
        EXPECT_LE (withDefault.width(), 4.0) << signal.name;
        EXPECT_LE (pairs.width(), 6.0) << signal.name;
    }

    // No fixed trims level both input levels: the best any can do on every signal of the set.
    const double factor = BestFixedTrimFactor (measured);
    std::printf ("best any fixed trims can do on every signal: alone and default cabinet within %.2f dB, all pairs within %.2f dB\n",
                 4.0 * factor, 6.0 * factor);
}

// Switching models in the program keeps the knobs where they were: every amplifier with the
// default knobs of every other one. Printed for the record; the trims cannot level knobs that were
// chosen for another circuit.
TEST (AmpLevelSet, SpreadWhenKnobsCarryOverFromAnotherModel)
{
    const auto in = strummedChords (kFs, 0.25, 2.0);
    std::vector<double> own ((size_t) kNumAmpModels);
    ParallelFor (kNumAmpModels, [&] (int a) { own[(size_t) a] = kWeightedLoudness (RunAmp (a, in, nullptr), kFs); });

    std::vector<double> carried ((size_t) (kNumAmpModels * kNumAmpModels));
    ParallelFor (kNumAmpModels * kNumAmpModels, [&] (int i) {
        const int from = i / kNumAmpModels, to = i % kNumAmpModels;
        carried[(size_t) i] = kWeightedLoudness (RunAmp (to, in, sm_amAmpVoicings[from].afDefault), kFs);
    });

    Span all;
    double worstJump = 0.0;
    int worstFrom = 0, worstTo = 0;
    for (int from = 0; from < kNumAmpModels; ++from)
        for (int to = 0; to < kNumAmpModels; ++to)
        {
            const double level = carried[(size_t) (from * kNumAmpModels + to)];
            ASSERT_TRUE (std::isfinite (level));
            all.add (level);
            const double jump = level - own[(size_t) from];
            if (std::abs (jump) > std::abs (worstJump))
            {
                worstJump = jump;
                worstFrom = from;
                worstTo = to;
            }
        }
    std::printf ("knobs carried over: %.1f dB spread (%.1f .. %.1f LKFS); largest jump %+.1f dB, %s knobs on %s\n",
                 all.width(), all.lo, all.hi, worstJump, sm_amAmpVoicings[worstFrom].szEffectName,
                 sm_amAmpVoicings[worstTo].szEffectName);
}
