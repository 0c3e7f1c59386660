#pragma once

#include <benchmark/benchmark.h>

namespace riffolo::bench
{
// Runs the benchmarks with an Environment that `current` points to meanwhile; it is torn down before
// the program exits, so before JUCE's leak checks run.
template <typename Environment>
int RunBenchmarks (int argc, char** argv, Environment*& current)
{
    benchmark::Initialize (&argc, argv);
    {
        Environment e;
        current = &e;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
} // namespace riffolo::bench
