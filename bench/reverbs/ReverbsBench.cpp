// Time per sample of the reverb, wah, phaser and chain-utility units, on noise and on the
// silence that follows it (a unit whose states sink into denormals would slow down there).

#include "effects/pedals/CDWFXPdlPhaserVst.h"
#include "effects/pedals/CDWFXPdlWahVst.h"
#include "testing/effects/ReverbUnitKinds.h"
#include "testing/effects/UtilityUnitTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kBlock = 256;

using Maker = std::function<CDWFXVst*()>;

void runUnit (benchmark::State& state, const Maker& make, bool silenceAfterSignal)
{
    // The maker hands over a raw pointer that is owned here. Each run gets a new unit, so no state
    // carries over from one benchmark to another.
    std::unique_ptr<CDWFXVst> unit (make());
    // Units flush and may overwrite their inputs, so each block starts from a fresh copy.
    std::vector<float> noiseL (kBlock), noiseR (kBlock);
    // The fixed seed gives each unit the same noise, which keeps their figures comparable.
    std::minstd_rand random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int i = 0; i < kBlock; ++i)
    {
        noiseL[std::size_t (i)] = noise (random);
        noiseR[std::size_t (i)] = noise (random);
    }
    std::vector<float> a (kBlock), b (kBlock), c (kBlock);
    // Rewrites a and b with noise or zeros and clears c, the third channel, in both cases. It
    // writes into existing elements and never resizes, so the pointers in channels stay valid.
    auto fill = [&] (bool silent) {
        if (silent)
        {
            std::fill (a.begin(), a.end(), 0.0f);
            std::fill (b.begin(), b.end(), 0.0f);
        }
        else
        {
            std::copy (noiseL.begin(), noiseL.end(), a.begin());
            std::copy (noiseR.begin(), noiseR.end(), b.begin());
        }
        std::fill (c.begin(), c.end(), 0.0f);
    };
    float* channels[3] = { a.data(), b.data(), c.data() };
    if (silenceAfterSignal)
    {
        // Done before the timed loop, so it costs nothing in the result. Without it the silent
        // case would time a unit that had never received a signal.
        for (int i = 0; i < 2000; ++i) // about 12 s of signal, then silence from here on
        {
            fill (false);
            unit->ProcessReplacing (channels, channels, kBlock);
        }
    }
    for (auto _ : state)
    {
        // The refill is inside the timed region, so its cost is part of time_per_sample.
        fill (silenceAfterSignal);
        unit->ProcessReplacing (channels, channels, kBlock);
        benchmark::DoNotOptimize (a.data());
    }
    const double samples = double (state.iterations()) * kBlock;
    // The inverted rate is seconds per sample: 1000000 samples in 0.05 s come out as 50 ns.
    state.counters["time_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] = benchmark::Counter (samples / 44100.0, benchmark::Counter::kIsRate);
}

// The lambdas capture make by value because they run later, when registerUnit has returned and its
// parameter is gone.
void registerUnit (const char* name, Maker make)
{
    benchmark::RegisterBenchmark ((std::string (name) + "/signal").c_str(),
                                  [make] (benchmark::State& s) { runUnit (s, make, false); });
    benchmark::RegisterBenchmark ((std::string (name) + "/silence_after_signal").c_str(),
                                  [make] (benchmark::State& s) { runUnit (s, make, true); });
}

// The initialiser runs during program start-up, so the benchmarks are registered before the
// library is asked to run them; the bool only serves to trigger it.
const bool registered = [] {
    // The order matters, since the index is also the kind given to CreateReverbUnit. More names
    // than kNumReverbKinds do not compile; fewer leave null pointers at the end, which must not
    // reach std::string.
    const char* reverbNames[kNumReverbKinds] = { "Slap", "Gate", "Spring1", "Spring2", "Plate1", "Plate2", "Chamber1",
                                                "Chamber2", "Room1", "Room2", "Hall1", "Hall2", "AuroraRoom",
                                                "AuroraChamber", "AuroraHall" };
    for (int kind = 0; kind < kNumReverbKinds; ++kind)
        registerUnit ((std::string ("Reverb/") + reverbNames[kind]).c_str(), [kind] { return CreateReverbUnit (nullptr, kind); });
    registerUnit ("Pedal/PexaWah", [] { return new CDWFXPdlWahPexaWahVst (nullptr); });
    registerUnit ("Pedal/AutoWah", [] { return new CDWFXPdlWahAutoWahVst (nullptr); });
    registerUnit ("Pedal/UVibe", [] { return new CDWFXPdlPhaserUVibeVst (nullptr); });
    registerUnit ("Pedal/BlackOrangePhase", [] { return new CDWFXPdlPhaserBlackOrangePhaseVst (nullptr); });
    registerUnit ("Utility/Pickup", [] { return CreateUtilityUnit (nullptr, 1); });
    registerUnit ("Utility/NoiseReduction", [] { return CreateUtilityUnit (nullptr, 7); });
    registerUnit ("Utility/EmphasisMono", [] { return CreateUtilityUnit (nullptr, 16); });
    registerUnit ("Utility/DeEmphasis", [] { return CreateUtilityUnit (nullptr, 17); });
    return true;
}();
} // namespace
