// Per-block cost of the whole audio callback with the chain the application runs: the bundle's
// guitar program (every module connected), a plucked-guitar phrase at the input, the tuner on or
// bypassed. The set-up refuses to measure a silent chain.
#include "testing/engine/RealisticChain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
void blockCost (benchmark::State& state, double rate, int buffer)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    RealisticChain chain (rate, buffer);
    const bool tunerOn = state.range (0) != 0;
    chain.manager->bypassTuner (! tunerOn);

    const double level = chain.outputRmsDb();
    if (! chain.templateLoaded() || ! (level > -60.0))
    {
        state.SkipWithError ("the chain is silent: the resource bundle or its program template is missing");
        return;
    }

    std::vector<double> micros;
    micros.reserve (1 << 17);
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        chain.block();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (chain.left.data());
        if (micros.size() < micros.capacity())
            micros.push_back (std::chrono::duration<double, std::micro> (t1 - t0).count());
    }

    std::sort (micros.begin(), micros.end());
    double sum = 0.0;
    for (double m : micros)
        sum += m;
    const auto at = [&micros] (double q) { return micros.empty() ? 0.0 : micros[(size_t) ((double) (micros.size() - 1) * q)]; };
    state.counters["mean_us"] = micros.empty() ? 0.0 : sum / (double) micros.size();
    state.counters["p99_us"] = at (0.99);
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
    state.counters["budget_us"] = 1e6 * buffer / rate;
    state.counters["output_dBFS"] = level;
    state.counters["realtime_x"] = benchmark::Counter ((double) buffer / rate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OnIOCallback_44k1_128 (benchmark::State& state) { blockCost (state, 44100.0, 128); }
void BM_OnIOCallback_48k_256 (benchmark::State& state) { blockCost (state, 48000.0, 256); }
} // namespace

// Argument: 0 the tuner bypassed, 1 the tuner on (the application's default).
BENCHMARK (BM_OnIOCallback_44k1_128)->ArgName ("tuner")->Arg (0)->Arg (1)->Iterations (40000);
BENCHMARK (BM_OnIOCallback_48k_256)->ArgName ("tuner")->Arg (0)->Arg (1)->Iterations (20000);
