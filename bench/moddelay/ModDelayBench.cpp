// Cost of every modulation and delay model at 44.1 kHz in 128-frame blocks: ns per sample
// and the real-time factor, on noise and on a tail of subnormal numbers.

#include "effects/delay/CDWFXDlyDelay2TapVst.h"
#include "effects/delay/CDWFXDlyDelayCrossVst.h"
#include "effects/delay/CDWFXDlyDelayRhythmVst.h"
#include "effects/delay/CDWFXDlyDelayStereoVst.h"
#include "effects/delay/CDWFXDlyEcho1AnalogDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1EchoPlusVst.h"
#include "effects/delay/CDWFXDlyEcho1ModDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1SweepDelayVst.h"
#include "effects/delay/CDWFXDlyHoldDelayHoldVst.h"
#include "effects/delay/CDWFXDlyHoldDelayReverseVst.h"
#include "effects/delay/CDWFXDlyMultiHeadVst.h"
#include "effects/modulation/CDWFXModBiChorusVst.h"
#include "effects/modulation/CDWFXModChorusClassicFlangerVst.h"
#include "effects/modulation/CDWFXModChorusClassicVst.h"
#include "effects/modulation/CDWFXModChorusDelayVst.h"
#include "effects/modulation/CDWFXModChorusStereoVst.h"
#include "effects/modulation/CDWFXModDuoPhaseVst.h"
#include "effects/modulation/CDWFXModMultiTapChorusVst.h"
#include "effects/modulation/CDWFXModPitchShifterVst.h"
#include "effects/modulation/CDWFXModRotaryVst.h"
#include "effects/modulation/CDWFXModTalkModFiltronVst.h"
#include "effects/modulation/CDWFXModTalkModTalkVst.h"
#include "effects/modulation/CDWFXModTextremVst.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kBlock = 128;
// Together 344 * 128 = 44032 samples, or 0.998 s at 44.1 kHz.
constexpr int kBlocks = 344; // about a second

// Works for a class that can be built from a null pointer and has processReplacing. The unit is
// made once, outside the timing, and keeps its state from block to block as it would in a running
// stream.
template <class Unit>
void BM_Unit (benchmark::State& state)
{
    const bool subnormal = state.range (0) != 0; // 1: a tail of subnormal numbers
    auto unit = std::make_unique<Unit> (nullptr);
    std::vector<float> source (static_cast<std::size_t> (kBlock * kBlocks));
    std::minstd_rand random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    // The smallest normal float is about 1.18e-38. Noise of at most 0.5 times 1.0e-38 stays below
    // that, so these samples are subnormal, which many processors handle much more slowly.
    for (auto& s : source)
        s = subnormal ? noise (random) * 1.0e-38f : noise (random);
    std::vector<float> l (kBlock), r (kBlock);

    std::size_t block = 0;
    for (auto _ : state)
    {
        // The unit writes its output over its input, so each block is copied afresh from the
        // source; otherwise a later round would process earlier output. Both channels get the same
        // signal, and the two small copies are part of the measured time.
        std::memcpy (l.data(), source.data() + block * kBlock, sizeof (float) * kBlock);
        std::memcpy (r.data(), l.data(), sizeof (float) * kBlock);
        float* io[2] = { l.data(), r.data() };
        unit->processReplacing (io, io, kBlock);
        benchmark::DoNotOptimize (l.data());
        // The last block starts at 343 * 128 = 43904 and ends exactly at the end of the source,
        // then the index returns to 0.
        block = (block + 1) % kBlocks;
    }
    const double samples = static_cast<double> (state.iterations()) * kBlock;
    // An inverted rate is time per sample, where a left and right pair counts as one. A block done
    // in 12.8 µs shows as 100 ns per sample, and as about 227 times real time, since 128 samples
    // last 2.9 ms.
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] = benchmark::Counter (samples / 44100.0, benchmark::Counter::kIsRate);
}

// Registers a class twice, for noise and for subnormal input. The macro brings its own semicolon,
// so its uses have none. A new model needs its header and one line here.
#define RF_BENCH(Unit) BENCHMARK_TEMPLATE (BM_Unit, Unit)->Arg (0)->Arg (1);

RF_BENCH (CDWFXModChorusClassicVst)
RF_BENCH (CDWFXModMultiTapChorusVst)
RF_BENCH (CDWFXModChorusStereoVst)
RF_BENCH (CDWFXModChorusClassicFlangerVst)
RF_BENCH (CDWFXModBiChorusVst)
RF_BENCH (CDWFXModDuoPhaseVst)
RF_BENCH (CDWFXModTextremVst)
RF_BENCH (CDWFXModRotaryVst)
RF_BENCH (CDWFXModPitchShifterVst)
RF_BENCH (CDWFXModChorusDelayVst)
RF_BENCH (CDWFXModTalkModFiltronVst)
RF_BENCH (CDWFXModTalkModTalkVst)
RF_BENCH (CDWFXDlyEcho1EchoPlusVst)
RF_BENCH (CDWFXDlyMultiHeadVst)
RF_BENCH (CDWFXDlyEcho1AnalogDelayVst)
RF_BENCH (CDWFXDlyEcho1ModDelayVst)
RF_BENCH (CDWFXDlyEcho1SweepDelayVst)
RF_BENCH (CDWFXDlyDelayStereoVst)
RF_BENCH (CDWFXDlyDelayCrossVst)
RF_BENCH (CDWFXDlyDelay2TapVst)
RF_BENCH (CDWFXDlyDelayRhythmVst)
RF_BENCH (CDWFXDlyHoldDelayHoldVst)
RF_BENCH (CDWFXDlyHoldDelayReverseVst)

#undef RF_BENCH
} // namespace
