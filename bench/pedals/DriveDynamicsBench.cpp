// ns per sample of the drive, dynamics and special pedal units at three block sizes.
#include "effects/pedals/CDWFXPdlAcousticLeVst.h"
#include "effects/pedals/CDWFXPdlCompLeVst.h"
#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"
#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"
#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOctaFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"
#include "effects/pedals/CDWFXPdlDriveSuperOdVst.h"
#include "effects/pedals/CDWFXPdlDriveTrebleBoostVst.h"
#include "effects/pedals/CDWFXPdlDriveTubeOdVst.h"
#include "effects/pedals/CDWFXPdlMetalDistVst.h"
#include "effects/pedals/CDWFXPdlOctaveVst.h"
#include "effects/pedals/CDWFXPdlRingModulatorVst.h"
#include "effects/pedals/CDWFXPdlVolumeVst.h"
#include "effects/pedals/CDWFXProgramLevelVst.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Instantiated once per unit type and run at each registered block size. Unit must be
// constructible from nullptr and take processReplacing (inputs, outputs, frames); both lists are
// the same two buffers here, so the unit works in place.
template <typename Unit>
void ProcessBlocks (benchmark::State& state)
{
    const int block = static_cast<int> (state.range (0));
    // Built outside the loop, so construction is not timed and the unit's internal state carries
    // over from block to block.
    Unit unit (nullptr);
    std::vector<float> source (static_cast<std::size_t> (block));
    // 0.0627 radians per sample is a period of about 100 samples, or 440 Hz at 44100 Hz. A
    // 64-sample block thus holds less than one cycle, and the phase starts again at 0 with each
    // block.
    for (int i = 0; i < block; ++i)
        source[static_cast<std::size_t> (i)] = 0.5f * std::sin (0.0627f * static_cast<float> (i));
    std::vector<float> left (source), right (source);

    for (auto _ : state)
    {
        // The in-place call may have overwritten both buffers, and without a refill the unit would
        // be fed its own output. The sizes match, so the assignment reuses the storage, but the
        // copy counts towards the measured time.
        left = source;
        right = source;
        float* channels[2] = { left.data(), right.data() };
        unit.processReplacing (channels, channels, block);
        // Without these two the optimiser could treat the processed samples as unused and drop
        // work.
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }
    // Counts frames, not the samples of both channels: 1000 iterations of 64 give 64000.
    const double samples = static_cast<double> (state.iterations()) * block;
    state.SetItemsProcessed (static_cast<std::int64_t> (samples));
    // Time per sample (an inverted rate, printed as e.g. "45.2ns") and the real-time factor
    // at 44100 Hz.
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio per measured second: 4410000 samples in 1 s give 100.
    state.counters["realtime_x"] = benchmark::Counter (samples / 44100.0, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveTrebleBoostVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveTubeOdVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveSuperOdVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveBoutiqueVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveFatDistVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveOrangeDistVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveFuzzVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlDriveOctaFuzzVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlMetalDistVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlOctaveVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlCompLeVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlAcousticLeVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlRingModulatorVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXPdlVolumeVst)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK_TEMPLATE (ProcessBlocks, CDWFXProgramLevelVst)->Arg (64)->Arg (256)->Arg (1024);
