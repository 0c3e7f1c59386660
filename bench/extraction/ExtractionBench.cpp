// Cost of the part extractor per second of stereo song, and of the other units per sample.
//
// GuitarCanceler reports "audio_s_per_s" (seconds of song per second of processing); the share
// of one core is 100 / that figure. FftFloor runs only the two transforms the extractor needs
// per hop, the floor any extractor of this resolution pays. The other units report
// "s_per_sample" (shown with an n suffix for nanoseconds).

#include "effects/extraction/CDWFXEchoVst.h"
#include "effects/extraction/CDWFXHpfVst.h"
#include "effects/extraction/CDWFXLoudnessVst.h"
#include "effects/extraction/CDWFXMetronomeVst.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "effects/extraction/CountingStart.h"
#include "effects/framework/CDspFft.h"

#include <benchmark/benchmark.h>

#include <complex>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kSecond = 44100;

// The fixed seed gives the same samples on each run with the same standard library; different
// seeds give the two channels unrelated noise.
std::vector<float> noise (std::size_t length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-0.3f, 0.3f);
    std::vector<float> x (length);
    for (float& v : x)
        v = distribution (generator);
    return x;
}

// The unit receives the address of this function's own parameter, which is valid just until the
// call returns.
void set (CDWFXVst& unit, int index, float value)
{
    unit.vendorSpecific (kDWFXSetParameterFromGui, index, &value, -1.0f);
}

void GuitarCanceler (benchmark::State& state)
{
    CGuitarCanceler unit (nullptr);
    // The benchmark argument, 1 to 3, selects the value of this parameter, so each version is
    // reported on its own row.
    set (unit, CGuitarCanceler::kPsrVersion, static_cast<float> (state.range (0)));
    std::vector<float> left = noise (kSecond, 1), right = noise (kSecond, 2);
    std::vector<float> outLeft (kSecond), outRight (kSecond);
    constexpr int block = 4096;

    for (auto _ : state)
    {
        for (int done = 0; done < kSecond; done += block)
        {
            // A second is not a whole number of blocks: ten of 4096 samples and a last one of
            // 3140. The minimum keeps the pointers inside the buffers.
            const int n = std::min (block, kSecond - done);
            float* in[2] = { left.data() + done, right.data() + done };
            float* out[2] = { outLeft.data() + done, outRight.data() + done };
            unit.processReplacing (in, out, n);
        }
        benchmark::DoNotOptimize (outLeft.data());
    }
    // One iteration is one second of song, so an iteration of 20 ms reads 50, which is 2% of a
    // core.
    state.counters["audio_s_per_s"] = benchmark::Counter (1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (GuitarCanceler)->Arg (1)->Arg (2)->Arg (3)->Unit (benchmark::kMillisecond);

void FftFloor (benchmark::State& state)
{
    CDspFft fft (CGuitarCanceler::kFftOrder);
    std::vector<std::complex<float>> a (CGuitarCanceler::kFftSize), b (CGuitarCanceler::kFftSize);
    const auto x = noise (CGuitarCanceler::kFftSize, 3);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = { x[i], -x[i] };
    // The division rounds down, so a partial hop at the end of the second is not counted.
    const int framesPerSecond = kSecond / CGuitarCanceler::kHop;

    for (auto _ : state)
    {
        for (int f = 0; f < framesPerSecond; ++f)
        {
            // The forward result goes to b and the inverse writes back over a, so each frame
            // starts from the previous round trip rather than from fresh input.
            fft.perform (a.data(), b.data(), false);
            fft.perform (b.data(), a.data(), true);
        }
        benchmark::DoNotOptimize (a.data());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter (1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (FftFloor)->Unit (benchmark::kMillisecond);

// Runs `unit` on blocks of 256 samples of noise, `channels` wide.
void PerSample (benchmark::State& state, CDWFXVst& unit, int channels)
{
    constexpr int block = 256;
    std::vector<float> a = noise (block, 4), b = noise (block, 5), c (block), d (block);
    float* in[2] = { a.data(), b.data() };
    float* out[2] = { c.data(), d.data() };
    for (auto _ : state)
    {
        unit.processReplacing (in, out, block);
        benchmark::DoNotOptimize (c.data());
    }
    state.SetItemsProcessed (state.iterations() * block);
    // The inverted rate divides the time of an iteration by 256: a block of 512 ns reads 2 ns.
    // Stereo units are charged per frame, so their figure covers both channels.
    state.counters["s_per_sample"] = benchmark::Counter (static_cast<double> (block),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["channels"] = channels;
}

void Metronome (benchmark::State& state)
{
    CDWFXMetronomeVst unit (nullptr);
    std::vector<short> click (2000, 1000);
    // Each voice gets the same 2000-sample click at a constant 1000, so the cost does not depend
    // on which voice sounds. The vector stays in scope until the measurement is over.
    for (int v = 0; v < CDWFXMetronomeVst::kNumVoices; ++v)
        unit.SetPCMData (v, click.data(), static_cast<int> (click.size()));
    set (unit, CDWFXMetronomeVst::kRhythm, 4.0f);
    // Started last, once the voices have their data and the rhythm is set.
    set (unit, CDWFXMetronomeVst::kStartSwitch, 1.0f);
    PerSample (state, unit, 1);
}
BENCHMARK (Metronome);

void CountIn (benchmark::State& state)
{
    CountingStart unit (nullptr);
    // The noise peaks at 0.3, about -10.5 dBFS, which leaves a clear margin below that level.
    set (unit, CountingStart::kSense, 0.0f); // listens for 0 dBFS: the noise never ends the count
    PerSample (state, unit, 1);
}
BENCHMARK (CountIn);

void InputHighPass (benchmark::State& state)
{
    // No parameter is set, so the filter is measured as its constructor leaves it.
    CDWFXHpfVst unit (nullptr);
    PerSample (state, unit, 1);
}
BENCHMARK (InputHighPass);

void Loudness (benchmark::State& state)
{
    CDWFXLoudnessVst unit (nullptr);
    // The mix is set explicitly, so this row does not measure the unit at its constructed
    // settings, unlike the high-pass and echo rows.
    set (unit, CDWFXLoudnessVst::kMix, 60.0f);
    PerSample (state, unit, 2);
}
BENCHMARK (Loudness);

void VocalEcho (benchmark::State& state)
{
    // Measured with the constructor's settings on two channels of unrelated noise.
    CDWFXEchoVst unit (nullptr);
    PerSample (state, unit, 2);
}
BENCHMARK (VocalEcho);
} // namespace
