// Time per transform of CDspFft against juce::dsp::FFT at the sizes the effects use:
// complex transforms of 2^13 (part extraction) and 2^14 (cabinet design), real transforms of
// 2^7 (cabinet convolver), 2^12 (tuner) and 2^14 (cabinet design). Each iteration runs a
// forward and an inverse transform, so the data stays bounded; "ns_per_transform" is half of it.

#include "effects/framework/CDspFft.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <complex>
#include <random>
#include <vector>

namespace
{
std::vector<float> Noise (std::size_t length)
{
    std::mt19937 generator (11);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    std::vector<float> x (length);
    for (float& v : x)
        v = distribution (generator);
    return x;
}

void Report (benchmark::State& state)
{
    state.counters["ns_per_transform"] = benchmark::Counter (2.0e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Fft>
void Complex (benchmark::State& state)
{
    const int order = static_cast<int> (state.range (0));
    const Fft fft (order);
    const auto x = Noise (static_cast<std::size_t> (2 << order));
    std::vector<std::complex<float>> a (static_cast<std::size_t> (1 << order)), b (a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = { x[2 * i], x[2 * i + 1] };

    for (auto _ : state)
    {
        fft.perform (a.data(), b.data(), false);
        fft.perform (b.data(), a.data(), true);
        benchmark::DoNotOptimize (a.data());
    }
    Report (state);
}

template <typename Fft>
void Real (benchmark::State& state)
{
    const int order = static_cast<int> (state.range (0));
    const Fft fft (order);
    std::vector<float> d (static_cast<std::size_t> (2 << order), 0.0f);
    const auto x = Noise (static_cast<std::size_t> (1 << order));
    std::copy (x.begin(), x.end(), d.begin());

    for (auto _ : state)
    {
        fft.performRealOnlyForwardTransform (d.data(), true);
        fft.performRealOnlyInverseTransform (d.data());
        benchmark::DoNotOptimize (d.data());
    }
    Report (state);
}

BENCHMARK_TEMPLATE (Complex, CDspFft)->Arg (13)->Arg (14)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (Complex, juce::dsp::FFT)->Arg (13)->Arg (14)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (Real, CDspFft)->Arg (7)->Arg (12)->Arg (14)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (Real, juce::dsp::FFT)->Arg (7)->Arg (12)->Arg (14)->Unit (benchmark::kMicrosecond);
} // namespace
