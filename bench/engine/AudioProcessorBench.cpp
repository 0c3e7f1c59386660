// Per-block cost of the audio callback through the whole stage order, with the identity chain and
// with every module connected.
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

struct CRFEffectManagerTestAccess
{
    static void connectAll (CRFEffectManager& m, bool connected)
    {
        const juce::ScopedLock hold (m.m_mEffectCritical);
        for (auto& module : m.CurrentProgram().modules)
            module.connected = connected;
    }
};

namespace
{
void blockCost (benchmark::State& state, double rate, int buffer)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    auto* manager = CRFEffectManager::CreateInstance();
    manager->initialize();
    CRFEffectManagerTestAccess::connectAll (*manager, state.range (0) != 0);
    manager->DoSomethingInProcess (0);

    auto* processor = CRFAudioProcessor::CreateInstance();
    processor->setEffect (manager);
    processor->SetBlockSize (2 * buffer);
    processor->SetSampleRate (rate);
    processor->Resume();
    processor->m_bProcessEnabled = true;

    std::vector<float> in ((size_t) buffer), l ((size_t) buffer), r ((size_t) buffer);
    for (int i = 0; i < buffer; ++i)
        in[(size_t) i] = 0.3f * (float) std::sin (2.0 * M_PI * 196.0 * i / rate);
    const float* inputs[2] { in.data(), in.data() };
    float* outputs[2] { l.data(), r.data() };

    std::vector<double> micros;
    micros.reserve (1 << 16);
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        processor->OnIOCallback (inputs, 2, outputs, 2, buffer);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (l.data());
        if (micros.size() < micros.capacity())
            micros.push_back (std::chrono::duration<double, std::micro> (t1 - t0).count());
    }

    std::sort (micros.begin(), micros.end());
    double sum = 0.0;
    for (double m : micros)
        sum += m;
    const double budget = 1e6 * buffer / rate;
    state.counters["mean_us"] = micros.empty() ? 0.0 : sum / (double) micros.size();
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[(size_t) ((double) (micros.size() - 1) * 0.99)];
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
    state.counters["budget_us"] = budget;
    state.counters["realtime_x"] = benchmark::Counter ((double) buffer / rate, benchmark::Counter::kIsIterationInvariantRate);

    CRFAudioProcessor::DestroyInstance();
    CRFEffectManager::DestroyInstance();
}

void BM_OnIOCallback_44k1_128 (benchmark::State& state) { blockCost (state, 44100.0, 128); }
void BM_OnIOCallback_48k_256 (benchmark::State& state) { blockCost (state, 48000.0, 256); }
} // namespace

// Argument: 0 the identity chain, 1 every module connected with its first model.
BENCHMARK (BM_OnIOCallback_44k1_128)->Arg (0)->Arg (1);
BENCHMARK (BM_OnIOCallback_48k_256)->Arg (0)->Arg (1);
