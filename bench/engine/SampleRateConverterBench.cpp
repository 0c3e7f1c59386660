// The device-rate converter beside libsamplerate: throughput as a real-time factor, and quality as
// the residual of a converted 1 kHz sine and the alias of a 30 kHz tone at 96 kHz.
#include "engine/CFsCwInterpolation.h"

#include <benchmark/benchmark.h>
#include <samplerate.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kBlock = 256;

// The amplitude of 0.5 is the reference that measure() divides by, so a tone passed at unity gain
// reads 0 dB.
std::vector<float> tone (double hz, double rate, size_t n)
{
    std::vector<float> x (n);
    for (size_t i = 0; i < n; ++i)
        x[i] = 0.5f * (float) std::sin (2.0 * M_PI * hz * (double) i / rate);
    return x;
}

// Level at `hz` relative to 0.5 (dB), and the residual after removing the best sine there (dB).
void measure (const std::vector<float>& y, double hz, double rate, double& level, double& residual)
{
    // The first 4096 output samples are dropped to keep the converter's start-up out of the fit.
    // The signal must be longer than that, because the subtraction is unsigned.
    const size_t skip = 4096, n = y.size() - skip;
    // Least squares over a window that need not hold whole periods.
    double ss = 0.0, cc = 0.0, sc = 0.0, ys = 0.0, yc = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / rate;
        const double si = std::sin (w), co = std::cos (w);
        ss += si * si;
        cc += co * co;
        sc += si * co;
        ys += y[skip + i] * si;
        yc += y[skip + i] * co;
    }
    // Solves the two normal equations for the sine and cosine weights by Cramer's rule. The
    // determinant is zero when the sine vanishes at each sample, as at 0 Hz or half the rate, so
    // `hz` must lie between them.
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det;
    const double b = (yc * ss - ys * sc) / det;
    double err = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / rate;
        const double d = y[skip + i] - a * std::sin (w) - b * std::cos (w);
        err += d * d;
    }
    // Combining both weights makes the amplitude independent of phase, so a converter's delay does
    // not affect the level.
    const double amplitude = std::hypot (a, b);
    level = 20.0 * std::log10 (amplitude / 0.5 + 1e-12);
    // The error's RMS is set against the sine's RMS, amplitude / sqrt (2). The added 1e-12 holds a
    // perfect result at -240 dB instead of minus infinity.
    residual = 20.0 * std::log10 (std::sqrt (err / (double) n) / (amplitude / std::sqrt (2.0)) + 1e-12);
}

struct Ours
{
    Ours (int in, int out) : fsc (1)
    {
        fsc.SetSideLobeAttenuation (85.0);
        // The fifth argument falls as the input rate rises: 16 up to 48 kHz, 8 up to 96 kHz and 4
        // above.
        fsc.SetFilterCoeffs (384, in, (float) out, 22000, in <= 48000 ? 16 : (in <= 96000 ? 8 : 4), 0.0);
        // The buffer is sized for kBlock input frames, so process() must not be given more at
        // once.
        buffer.resize ((size_t) fsc.GetMaxOutputFrames (kBlock));
    }
    int process (const float* x, int n, std::vector<float>& y)
    {
        float* in[1] { const_cast<float*> (x) };
        float* out[1] { buffer.data() };
        const int m = fsc.Process (in, out, n);
        y.insert (y.end(), buffer.begin(), buffer.begin() + m);
        return m;
    }
    CFsCwInterpolation fsc;
    std::vector<float> buffer;
};

// Owns a raw SRC_STATE, so a copy would free it twice. The factory lambdas return a temporary that
// is built directly in the caller's variable, and no copy is made.
struct Libsamplerate
{
    Libsamplerate (int in, int out, int type) : ratio ((double) out / in)
    {
        int error = 0;
        state = src_new (type, 1, &error);
        // The 16 extra frames leave room for a block that yields more than the average: 44100 to
        // 48000 gives 278 + 16 = 294.
        buffer.resize ((size_t) (kBlock * ratio) + 16);
    }
    ~Libsamplerate() { src_delete (state); }
    int process (const float* x, int n, std::vector<float>& y)
    {
        // Zeroing leaves end_of_input at 0, so the library treats the blocks as one stream and
        // keeps its filter history between calls.
        SRC_DATA data {};
        data.data_in = x;
        data.input_frames = n;
        data.data_out = buffer.data();
        data.output_frames = (long) buffer.size();
        data.src_ratio = ratio;
        src_process (state, &data);
        y.insert (y.end(), buffer.begin(), buffer.begin() + data.output_frames_gen);
        return (int) data.output_frames_gen;
    }
    SRC_STATE* state = nullptr;
    double ratio;
    std::vector<float> buffer;
};

// Each of the three stages makes its own converter, so no filter history passes from one
// measurement into the next.
template <typename Make>
void run (benchmark::State& state, int in, int out, Make make)
{
    const auto x = tone (1000.0, in, (size_t) in);
    {
        auto conv = make (in, out);
        std::vector<float> y;
        // Whole blocks only: at 44100 Hz the last 68 samples of the second are not used.
        for (size_t pos = 0; pos + kBlock <= x.size(); pos += kBlock)
            conv.process (x.data() + pos, kBlock, y);
        double level = 0.0, residual = 0.0;
        measure (y, 1000.0, out, level, residual);
        state.counters["residual_dB"] = residual;
    }
    if (in == 96000)
    {
        auto conv = make (in, out);
        const auto high = tone (30000.0, in, (size_t) in);
        std::vector<float> y;
        for (size_t pos = 0; pos + kBlock <= high.size(); pos += kBlock)
            conv.process (high.data() + pos, kBlock, y);
        double alias = 0.0, unused = 0.0;
        // 30 kHz lies above the output's half rate, so what leaks through folds down: 44100 -
        // 30000 = 14100 Hz, where the level is read.
        measure (y, (double) out - 30000.0, out, alias, unused);
        state.counters["alias_dB"] = alias;
    }

    auto conv = make (in, out);
    std::vector<float> y;
    y.reserve (1 << 20);
    size_t pos = 0;
    for (auto _ : state)
    {
        if (pos + kBlock > x.size())
            pos = 0;
        // Clearing above 2^19 samples, with 2^20 reserved, means the inserts never reallocate
        // inside the timed loop.
        if (y.size() > (1u << 19))
            y.clear();
        benchmark::DoNotOptimize (conv.process (x.data() + pos, kBlock, y));
        pos += kBlock;
    }
    state.counters["realtime_x"] = benchmark::Counter ((double) kBlock / in, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Ours (benchmark::State& s) { run (s, (int) s.range (0), (int) s.range (1), [] (int i, int o) { return Ours (i, o); }); }
void BM_SrcBest (benchmark::State& s) { run (s, (int) s.range (0), (int) s.range (1), [] (int i, int o) { return Libsamplerate (i, o, SRC_SINC_BEST_QUALITY); }); }
void BM_SrcMedium (benchmark::State& s) { run (s, (int) s.range (0), (int) s.range (1), [] (int i, int o) { return Libsamplerate (i, o, SRC_SINC_MEDIUM_QUALITY); }); }
void BM_SrcFastest (benchmark::State& s) { run (s, (int) s.range (0), (int) s.range (1), [] (int i, int o) { return Libsamplerate (i, o, SRC_SINC_FASTEST); }); }
} // namespace

// Expands to chained calls on the registered benchmark, so it has to stand between BENCHMARK (...)
// and the semicolon. Each pair is the input rate, then the output rate.
#define RATES ->Args ({ 48000, 44100 })->Args ({ 96000, 44100 })->Args ({ 44100, 48000 })
BENCHMARK (BM_Ours) RATES;
BENCHMARK (BM_SrcBest) RATES;
BENCHMARK (BM_SrcMedium) RATES;
BENCHMARK (BM_SrcFastest) RATES;
