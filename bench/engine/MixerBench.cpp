/*
 * Times the block call of two mixer classes on steady tones, a three-channel one without its bus
 * outputs and a five-channel one with them. Both benchmarks share one template, which sets the
 * parameters, builds the buffers and then passes the same 256 frames to the mixer in each
 * iteration. Allocation and tone generation stay outside the timed loop, so the counters cover the
 * mixing call alone.
 */
#include "engine/CMixer3chVst.h"
#include "engine/CMixer5chVst.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr int kBlock = 256;
constexpr double kRate = 44100.0;

// Every input channel carries a tone; pan and volume are off their defaults so the smoothing runs.
template <typename Mixer, int N>
void mixerCost (benchmark::State& state, bool withBus)
{
    Mixer mixer { nullptr };
    mixer.setSampleRate ((float) kRate);
    // Parameters lie four indices apart, for N + 2 groups: the second value runs from 0.3 to 0.7
    // with N = 3 and to 0.9 with N = 5.
    for (int c = 0; c < N + 2; ++c)
    {
        mixer.setParameter (4 * c, 0.7f);
        mixer.setParameter (4 * c + 1, 0.3f + 0.1f * (float) c);
    }

    std::vector<std::vector<float>> inputs (2 * N, std::vector<float> (kBlock));
    for (size_t c = 0; c < inputs.size(); ++c)
        for (int i = 0; i < kBlock; ++i)
            inputs[c][(size_t) i] = 0.25f * (float) std::sin (0.01 * (double) (i + 1) * (double) (c + 1));

    std::array<std::vector<float>, 4> outputs;
    for (auto& o : outputs)
        o.assign (kBlock, 0.0f);

    std::array<float*, 2 * N> in {};
    for (size_t c = 0; c < in.size(); ++c)
        in[c] = inputs[c].data();
    std::array<float*, 4> out { outputs[0].data(), outputs[1].data(), withBus ? outputs[2].data() : nullptr,
                                withBus ? outputs[3].data() : nullptr };

    for (auto _ : state)
    {
        mixer.processReplacing (in.data(), out.data(), kBlock);
        benchmark::DoNotOptimize (outputs[0].data());
        benchmark::ClobberMemory();
    }

    const double samples = (double) state.iterations() * kBlock;
    state.SetItemsProcessed ((int64_t) samples);
    // The inverted rate is elapsed seconds over frames; a frame counts once, however many channels
    // it has.
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (samples / kRate, benchmark::Counter::kIsRate);
}

void BM_Mixer3ch (benchmark::State& state) { mixerCost<CMixer3chVst, 3> (state, false); }
void BM_Mixer5chWithRecordingBus (benchmark::State& state) { mixerCost<CMixer5chVst, 5> (state, true); }
} // namespace

BENCHMARK (BM_Mixer3ch);
BENCHMARK (BM_Mixer5chWithRecordingBus);
