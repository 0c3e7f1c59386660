/*
 * Measures amplifiers, cabinets and the tuner by running a synthetic guitar tone through each
 * effect in place, block after block. Each benchmark builds its effect before the timed loop and
 * hands RunBlocks a callable for one block; RunBlocks feeds the signal, takes the time and passes
 * the totals to Report, which sets the counters.
 */
#include "effects/amps/CDWFXAmpVst.h"
#include "effects/cabinets/CDWFXCabVst.h"
#include "effects/framework/CDWFXQuinceVst.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

// Cost of the amplifiers, cabinets and tuner at the engine's 44.1 kHz in 128-frame blocks,
// as ns per sample, per cent of one core and real-time factor.
namespace
{
constexpr int kBlock = 128;
constexpr double kRate = 44100.0;

// Stands in for the host callback and answers each request with 0.
long long NoHost (AEffect*, int, int, long long, void*, float) { return 0; }

// A guitar-like test tone: a decaying plucked chord, renewed every second.
std::vector<float> GuitarSignal()
{
    // One second at kRate, so wrapping round in RunBlocks plucks the chord again.
    std::vector<float> x (44100);
    for (std::size_t n = 0; n < x.size(); ++n)
    {
        const double t = static_cast<double> (n) / kRate;
        x[n] = static_cast<float> (0.25 * std::exp (-3.0 * t)
                                   * (std::sin (2 * M_PI * 82.4 * t) + 0.5 * std::sin (2 * M_PI * 123.5 * t)
                                      + 0.3 * std::sin (2 * M_PI * 164.8 * t)));
    }
    return x;
}

// core_pct and realtime_x are two views of one ratio: 2 % of a core is 50 times real time.
void Report (benchmark::State& state, std::size_t samples, double seconds)
{
    const double n = static_cast<double> (samples);
    state.counters["ns_per_sample"] = seconds * 1e9 / n;
    state.counters["core_pct"] = 100.0 * seconds / (n / kRate);
    state.counters["realtime_x"] = (n / kRate) / seconds;
}

template <typename Run>
void RunBlocks (benchmark::State& state, Run&& run)
{
    const auto signal = GuitarSignal();
    std::vector<float> block (kBlock);
    std::size_t pos = 0, samples = 0;
    // This clock spans the whole loop, so the counters include the copying of the input as well as
    // the effect.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        // The block is refilled each time because the effect overwrites it; otherwise it would
        // process its own output. The modulo lets a block straddle the end: block 344 takes the
        // last 68 samples and then the first 60.
        for (int i = 0; i < kBlock; ++i)
            block[static_cast<std::size_t> (i)] = signal[(pos + static_cast<std::size_t> (i)) % signal.size()];
        pos += kBlock;
        float* io[1] = { block.data() };
        run (io);
        benchmark::DoNotOptimize (block.data());
        samples += kBlock;
    }
    Report (state, samples, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
}

void BM_Amp (benchmark::State& state)
{
    CDWFXAmpVst amp (&NoHost, static_cast<int> (state.range (0)));
    state.SetLabel (sm_amAmpVoicings[state.range (0)].szEffectName);
    RunBlocks (state, [&] (float** io) { amp.processReplacing (io, io, kBlock); });
}
// DenseRange includes its upper end, hence the minus one.
BENCHMARK (BM_Amp)->DenseRange (0, kNumAmpModels - 1);

void BM_Cabinet (benchmark::State& state)
{
    CDWFXCabVst cab (&NoHost, static_cast<int> (state.range (0)));
    state.SetLabel (sm_amCabVoicings[state.range (0)].szEffectName);
    RunBlocks (state, [&] (float** io) { cab.processReplacing (io, io, kBlock); });
}
BENCHMARK (BM_Cabinet)->DenseRange (0, kNumCabModels - 1);

// The pair the chain always runs together; the aim is under 2 % of one core.
void BM_AmpAndCabinet (benchmark::State& state)
{
    CDWFXAmpVst amp (&NoHost, kAmpMagnoliaMetal);
    CDWFXCabVst cab (&NoHost, kCabTamarind4X12);
    RunBlocks (state, [&] (float** io) {
        amp.processReplacing (io, io, kBlock);
        cab.processReplacing (io, io, kBlock);
    });
}
BENCHMARK (BM_AmpAndCabinet);

void BM_Tuner (benchmark::State& state)
{
    CDWFXQuinceVst tuner (&NoHost);
    RunBlocks (state, [&] (float** io) { tuner.processReplacing (io, io, kBlock); });
}
BENCHMARK (BM_Tuner);
} // namespace
