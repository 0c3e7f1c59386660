#pragma once

#include "base/CHVLMath.h"
#include "effects/framework/CDspFft.h"
#include "testing/SeparationMixes.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// What a part extractor did to every source of a mix, measured as source-separation work does: the
// output (band-limited like the sources) is projected onto every source's stereo image, which gives
// the gain the unit applied to that source, inside the unit's band. Also the best any shared per-bin gain of the same
// short-time transform can do, given the sources: the bound of a bin-mask design; and other designs
// to hold against it.
namespace riffolo::test
{
namespace sepmeasure
{
// The transform bandLimit needs for signals of `length` samples.
inline int bandLimitOrder (size_t length)
{
    int order = 1;
    while ((size_t) 1 << order < length)
        ++order;
    return order;
}

// Keeps [loHz, hiHz] of x (and of y, when given, in the same transform) exactly: one transform of
// the whole signal, zero-padded, with every bin outside the band cleared (the wrap-around reaches
// only the first and last frames).
inline void bandLimit (const CDspFft& fft, std::vector<double>& x, std::vector<double>* y, double loHz, double hiHz, double fs)
{
    const auto size = (size_t) fft.getSize();
    std::vector<std::complex<float>> time (size), spectrum (size);
    for (size_t n = 0; n < x.size(); ++n)
        time[n] = { (float) x[n], y != nullptr ? (float) (*y)[n] : 0.0f };
    fft.perform (time.data(), spectrum.data(), false);
    for (size_t k = 0; k < size; ++k)
    {
        const double f = (double) std::min (k, size - k) * fs / (double) size;
        if (f < loHz || f > hiHz)
            spectrum[k] = 0.0f;
    }
    fft.perform (spectrum.data(), time.data(), true);
    for (size_t n = 0; n < x.size(); ++n)
    {
        x[n] = time[n].real();
        if (y != nullptr)
            (*y)[n] = time[n].imag();
    }
}

// The least-squares real gain in [0, 1] that takes x towards y.
inline float bestGain (float cross, float power)
{
    return power > 1e-20f ? std::clamp (cross / power, 0.0f, 1.0f) : 0.0f;
}

// One such gain for both channels of a bin: x is the mix, y the wanted images.
inline float sharedBestGain (std::complex<float> xl, std::complex<float> xr, std::complex<float> yl, std::complex<float> yr)
{
    return bestGain ((std::conj (xl) * yl + std::conj (xr) * yr).real(), std::norm (xl) + std::norm (xr));
}

inline std::vector<double> solve (std::vector<std::vector<double>> a, std::vector<double> b)
{
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i)
    {
        size_t pivot = i;
        for (size_t r = i + 1; r < n; ++r)
            if (std::fabs (a[r][i]) > std::fabs (a[pivot][i]))
                pivot = r;
        std::swap (a[i], a[pivot]);
        std::swap (b[i], b[pivot]);
        for (size_t r = i + 1; r < n; ++r)
        {
            const double f = a[r][i] / a[i][i];
            for (size_t c = i; c < n; ++c)
                a[r][c] -= f * a[i][c];
            b[r] -= f * b[i];
        }
    }
    std::vector<double> x (n);
    for (size_t i = n; i-- > 0;)
    {
        double s = b[i];
        for (size_t c = i + 1; c < n; ++c)
            s -= a[i][c] * x[c];
        x[i] = s / a[i][i];
    }
    return x;
}
} // namespace sepmeasure

// The sources of a mix inside one band, ready to measure outputs against.
struct SeparationReference
{
    const SeparationMix* mix = nullptr;
    double loHz = 0.0, hiHz = 0.0;
    std::vector<std::vector<double>> mono;     // each source, band-limited
    std::vector<std::vector<double>> gram;     // of the sources' stereo images

    SeparationReference (const SeparationMix& m, double lo, double hi, size_t from)
        : mix (&m), loHz (lo), hiHz (hi), m_from (from), m_fft (sepmeasure::bandLimitOrder (m.left.size()))
    {
        const size_t count = m.sources.size(), length = m.left.size();
        for (const auto& s : m.sources)
            mono.emplace_back (s.mono.begin(), s.mono.end());
        for (size_t i = 0; i < count; i += 2)
            sepmeasure::bandLimit (m_fft, mono[i], i + 1 < count ? &mono[i + 1] : nullptr, lo, hi, sep::kRate);
        gram.assign (count, std::vector<double> (count, 0.0));
        for (size_t i = 0; i < count; ++i)
            for (size_t j = i; j < count; ++j)
            {
                double dot = 0.0;
                for (size_t n = from; n < length; ++n)
                    dot += mono[i][n] * mono[j][n];
                const auto& a = m.sources[i];
                const auto& b = m.sources[j];
                gram[i][j] = gram[j][i] = dot * ((double) a.gainLeft() * b.gainLeft() + (double) a.gainRight() * b.gainRight());
            }
    }

    // The level change in dB that the output (`latency` frames late) gave each source.
    std::vector<double> gainsDb (const std::vector<float>& outLeft, const std::vector<float>& outRight, size_t latency) const
    {
        const size_t length = mix->left.size(), count = mono.size();
        std::vector<double> projection (count, 0.0);
        std::vector<double> y[2] = { std::vector<double> (length, 0.0), std::vector<double> (length, 0.0) };
        for (int c = 0; c < 2; ++c)
        {
            const auto& out = c == 0 ? outLeft : outRight;
            for (size_t n = 0; n < length && n + latency < out.size(); ++n)
                y[c][n] = out[n + latency];
        }
        sepmeasure::bandLimit (m_fft, y[0], &y[1], loHz, hiHz, sep::kRate);
        for (int c = 0; c < 2; ++c)
        {
            for (size_t i = 0; i < count; ++i)
            {
                double dot = 0.0;
                for (size_t n = m_from; n < length; ++n)
                    dot += mono[i][n] * y[c][n];
                const auto& s = mix->sources[i];
                projection[i] += dot * (c == 0 ? s.gainLeft() : s.gainRight());
            }
        }
        const auto gains = sepmeasure::solve (gram, projection);
        std::vector<double> db;
        for (double g : gains)
            db.push_back (HVLGainToDb (std::max (std::fabs (g), 1.0e-6)));
        return db;
    }

private:
    size_t m_from = 0;
    CDspFft m_fft;
};

// The best shared real gain per bin (least squares against the wanted sources' images) of a
// square-root Hann transform of `order` with a hop of a quarter frame, without latency; bins
// outside [loHz, hiHz] pass when reducing and go when extracting.
inline void oracleBinMask (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                           std::vector<float>& outLeft, std::vector<float>& outRight)
{
    const int size = 1 << order, hop = size / 4, bins = size / 2 + 1;
    const size_t length = mix.left.size();
    const CDspFft fft (order);
    std::vector<float> window ((size_t) size);
    for (int i = 0; i < size; ++i)
        window[(size_t) i] = std::sqrt (0.5f - 0.5f * std::cos (kHVLTwoPi<float> * (float) i / (float) size));

    std::vector<float> wantedLeft (length, 0.0f), wantedRight (length, 0.0f);
    for (const auto& s : mix.sources)
        if (s.target == extract)
            for (size_t n = 0; n < length; ++n)
            {
                wantedLeft[n] += s.gainLeft() * s.mono[n];
                wantedRight[n] += s.gainRight() * s.mono[n];
            }

    outLeft.assign (length, 0.0f);
    outRight.assign (length, 0.0f);
    std::vector<std::complex<float>> time ((size_t) size), mixSpectrum ((size_t) size), wantSpectrum ((size_t) size);
    const auto sample = [length] (const std::vector<float>& x, long n) { return n >= 0 && (size_t) n < length ? x[(size_t) n] : 0.0f; };
    for (long start = -size; start < (long) length; start += hop)
    {
        for (int i = 0; i < size; ++i)
            time[(size_t) i] = { sample (mix.left, start + i) * window[(size_t) i], sample (mix.right, start + i) * window[(size_t) i] };
        fft.perform (time.data(), mixSpectrum.data(), false);
        for (int i = 0; i < size; ++i)
            time[(size_t) i] = { sample (wantedLeft, start + i) * window[(size_t) i], sample (wantedRight, start + i) * window[(size_t) i] };
        fft.perform (time.data(), wantSpectrum.data(), false);

        const auto split = [size] (const std::vector<std::complex<float>>& x, int k, std::complex<float>& l, std::complex<float>& r) {
            const auto a = x[(size_t) k], b = std::conj (x[(size_t) ((size - k) & (size - 1))]);
            l = 0.5f * (a + b);
            const auto d = 0.5f * (a - b);
            r = { d.imag(), -d.real() };
        };
        for (int k = 0; k < bins; ++k)
        {
            const double f = k * sep::kRate / size;
            float g;
            if (f < loHz || f > hiHz)
                g = extract ? 0.0f : 1.0f;
            else
            {
                std::complex<float> xl, xr, yl, yr;
                split (mixSpectrum, k, xl, xr);
                split (wantSpectrum, k, yl, yr);
                g = sepmeasure::sharedBestGain (xl, xr, yl, yr);
            }
            mixSpectrum[(size_t) k] *= g;
            if (k > 0 && k < size / 2)
                mixSpectrum[(size_t) (size - k)] *= g;
        }
        fft.perform (mixSpectrum.data(), time.data(), true);
        for (int i = 0; i < size; ++i)
        {
            const long n = start + i;
            if (n >= 0 && (size_t) n < length)
            {
                outLeft[(size_t) n] += 0.5f * time[(size_t) i].real() * window[(size_t) i];
                outRight[(size_t) n] += 0.5f * time[(size_t) i].imag() * window[(size_t) i];
            }
        }
    }
}

// Other designs than a shared gain per bin, run with what a measurement may know (the sources) or
// with the mix alone. Each takes the mix and writes left and right without latency; bins outside
// [loHz, hiHz] pass when reducing and go when extracting, as in oracleBinMask.
namespace sepdesign
{
using Bin = std::complex<float>;

// The spectra of one frame: the mix's channels and, when asked for, every source's mono signal.
struct Frame
{
    std::vector<Bin> left, right;
    std::vector<std::vector<Bin>> sources;
};

// The two real signals packed into one complex transform, taken apart at bin k.
inline void unpack (const std::vector<Bin>& x, int size, int k, Bin& a, Bin& b)
{
    const Bin p = x[(size_t) k], q = std::conj (x[(size_t) ((size - k) & (size - 1))]);
    a = 0.5f * (p + q);
    const Bin d = 0.5f * (p - q);
    b = { d.imag(), -d.real() };
}

// A square-root Hann transform of `order` at a hop of a quarter frame over the mix; `bin (k, frame,
// left, right)` turns each in-band bin of a frame (left and right start as the mix) into the
// output's, which is overlap-added without latency.
template <typename PerBin>
void run (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order, bool withSources, PerBin&& bin,
          std::vector<float>& outLeft, std::vector<float>& outRight)
{
    const int size = 1 << order, hop = size / 4, bins = size / 2 + 1;
    const size_t length = mix.left.size(), count = mix.sources.size();
    const CDspFft fft (order);
    std::vector<float> window ((size_t) size);
    for (int i = 0; i < size; ++i)
        window[(size_t) i] = std::sqrt (0.5f - 0.5f * std::cos (kHVLTwoPi<float> * (float) i / (float) size));

    Frame frame;
    frame.left.resize ((size_t) bins);
    frame.right.resize ((size_t) bins);
    frame.sources.assign (withSources ? count : 0, std::vector<Bin> ((size_t) bins));
    outLeft.assign (length, 0.0f);
    outRight.assign (length, 0.0f);
    std::vector<Bin> time ((size_t) size), spectrum ((size_t) size);
    const auto sample = [length] (const std::vector<float>& x, long n) { return n >= 0 && (size_t) n < length ? x[(size_t) n] : 0.0f; };
    const auto analyse = [&] (const std::vector<float>& a, const std::vector<float>* b, long start, std::vector<Bin>& first,
                              std::vector<Bin>* second) {
        for (int i = 0; i < size; ++i)
            time[(size_t) i] = { sample (a, start + i) * window[(size_t) i], b != nullptr ? sample (*b, start + i) * window[(size_t) i] : 0.0f };
        fft.perform (time.data(), spectrum.data(), false);
        Bin unused;
        for (int k = 0; k < bins; ++k)
            unpack (spectrum, size, k, first[(size_t) k], second != nullptr ? (*second)[(size_t) k] : unused);
    };

    for (long start = -size; start < (long) length; start += hop)
    {
        analyse (mix.left, &mix.right, start, frame.left, &frame.right);
        for (size_t j = 0; j < frame.sources.size(); j += 2)
        {
            const bool pair = j + 1 < count;
            analyse (mix.sources[j].mono, pair ? &mix.sources[j + 1].mono : nullptr, start, frame.sources[j],
                     pair ? &frame.sources[j + 1] : nullptr);
        }

        for (int k = 0; k < bins; ++k)
        {
            const double f = k * sep::kRate / size;
            Bin l = frame.left[(size_t) k], r = frame.right[(size_t) k];
            if (f < loHz || f > hiHz)
            {
                if (extract)
                    l = r = 0.0f;
            }
            else
                bin (k, frame, l, r);
            spectrum[(size_t) k] = l + Bin (0.0f, 1.0f) * r;
            if (k > 0 && k < size / 2)
                spectrum[(size_t) (size - k)] = std::conj (l) + Bin (0.0f, 1.0f) * std::conj (r);
        }
        fft.perform (spectrum.data(), time.data(), true);
        for (int i = 0; i < size; ++i)
        {
            const long n = start + i;
            if (n >= 0 && (size_t) n < length)
            {
                outLeft[(size_t) n] += 0.5f * time[(size_t) i].real() * window[(size_t) i];
                outRight[(size_t) n] += 0.5f * time[(size_t) i].imag() * window[(size_t) i];
            }
        }
    }
}

// Splits a bin into a centred image c (1, 1) and a side image s (gl, gr) exactly; a reduction keeps
// the side image, an extraction the centred one.
inline void splitCentre (float gl, float gr, bool extract, Bin& l, Bin& r)
{
    const Bin s = (l - r) / (gl - gr), c = l - gl * s;
    if (extract)
        l = r = c;
    else
    {
        l = gl * s;
        r = gr * s;
    }
}

// The pan (-1 left .. +1 right, constant-power law) of a bin taken as one source.
inline float panOf (Bin l, Bin r)
{
    return 4.0f * std::atan2 (std::abs (r), std::abs (l)) / kHVLPi<float> - 1.0f;
}

inline float panGainLeft (float pan) { return std::cos ((pan + 1.0f) * kHVLPi<float> / 4.0f); }
inline float panGainRight (float pan) { return std::sin ((pan + 1.0f) * kHVLPi<float> / 4.0f); }
} // namespace sepdesign

namespace sepdesign
{
// Centre subtraction with the side direction of the panned source with the most energy in bin k;
// a bin of centred sources alone goes when reducing and stays when extracting.
inline void subtractCentre (const SeparationMix& mix, bool extract, int k, const Frame& frame, Bin& l, Bin& r)
{
    int side = -1;
    float most = 0.0f;
    for (size_t j = 0; j < mix.sources.size(); ++j)
        if (mix.sources[j].pan != 0.0 && std::norm (frame.sources[j][(size_t) k]) > most)
        {
            most = std::norm (frame.sources[j][(size_t) k]);
            side = (int) j;
        }
    if (side < 0)
    {
        if (!extract)
            l = r = 0.0f;
        return;
    }
    splitCentre (mix.sources[(size_t) side].gainLeft(), mix.sources[(size_t) side].gainRight(), extract, l, r);
}

// The wanted sources' images in bin k.
inline void wanted (const SeparationMix& mix, bool extract, int k, const Frame& frame, Bin& l, Bin& r)
{
    l = r = 0.0f;
    for (size_t j = 0; j < mix.sources.size(); ++j)
        if (mix.sources[j].target == extract)
        {
            l += mix.sources[j].gainLeft() * frame.sources[j][(size_t) k];
            r += mix.sources[j].gainRight() * frame.sources[j][(size_t) k];
        }
}

} // namespace sepdesign

// Centre subtraction with the side direction known: in every bin, the direction of the panned source
// with the most energy there, the rest of the bin taken as centred.
inline void oracleCentreSubtraction (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                                     std::vector<float>& outLeft, std::vector<float>& outRight)
{
    sepdesign::run (
        mix, extract, loHz, hiHz, order, true,
        [&mix, extract] (int k, const sepdesign::Frame& frame, sepdesign::Bin& l, sepdesign::Bin& r) {
            sepdesign::subtractCentre (mix, extract, k, frame, l, r);
        },
        outLeft, outRight);
}

// Each bin either through the centre subtraction above or through the best shared gain, whichever
// comes nearer the wanted images there: the bound of a design that tells bins of one side source
// and the centre from bins where side sources overlap.
inline void oracleSwitched (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                            std::vector<float>& outLeft, std::vector<float>& outRight)
{
    sepdesign::run (
        mix, extract, loHz, hiHz, order, true,
        [&mix, extract] (int k, const sepdesign::Frame& frame, sepdesign::Bin& l, sepdesign::Bin& r) {
            sepdesign::Bin wl, wr, sl = l, sr = r;
            sepdesign::wanted (mix, extract, k, frame, wl, wr);
            sepdesign::subtractCentre (mix, extract, k, frame, sl, sr);
            const float g = sepmeasure::sharedBestGain (l, r, wl, wr);
            if (std::norm (sl - wl) + std::norm (sr - wr) < std::norm (g * l - wl) + std::norm (g * r - wr))
            {
                l = sl;
                r = sr;
            }
            else
            {
                l *= g;
                r *= g;
            }
        },
        outLeft, outRight);
}

// The side directions a mix holds, from the mix alone: the peaks of the histogram of the in-band
// bins' pans over the whole song, weighted by energy and by how well the bin's channels agree in
// phase, away from the centre.
inline std::vector<float> panPeaks (const SeparationMix& mix, double loHz, double hiHz, int order)
{
    constexpr int cells = 201; // 1 % of pan each
    std::vector<double> histogram (cells, 0.0);
    std::vector<float> unusedLeft, unusedRight;
    sepdesign::run (
        mix, false, loHz, hiHz, order, false,
        [&histogram] (int, const sepdesign::Frame&, sepdesign::Bin& l, sepdesign::Bin& r) {
            // A bin of one source has its channels in phase; one of several mostly has not.
            const float magnitudes = std::abs (l) * std::abs (r);
            if (magnitudes <= 0.0f)
                return;
            const float inPhase = std::max ((std::conj (l) * r).real() / magnitudes, 0.0f);
            const int cell = std::clamp ((int) std::lround ((sepdesign::panOf (l, r) + 1.0f) * 100.0f), 0, cells - 1);
            histogram[(size_t) cell] += (std::norm (l) + std::norm (r)) * std::pow (inPhase, 32.0f);
        },
        unusedLeft, unusedRight);

    // Smoothed over +-3 %, then the local maxima 25 % or more off centre that reach a tenth of
    // the highest on their side.
    std::vector<double> smooth (cells, 0.0);
    for (int i = 0; i < cells; ++i)
        for (int d = -3; d <= 3; ++d)
            if (i + d >= 0 && i + d < cells)
                smooth[(size_t) i] += histogram[(size_t) (i + d)] * (4 - std::abs (d));
    std::vector<int> maxima;
    double highest[2] = { 0.0, 0.0 };
    for (int i = 1; i + 1 < cells; ++i)
        if (std::abs (i - 100) >= 25 && smooth[(size_t) i] > smooth[(size_t) i - 1] && smooth[(size_t) i] >= smooth[(size_t) i + 1])
        {
            maxima.push_back (i);
            highest[i > 100] = std::max (highest[i > 100], smooth[(size_t) i]);
        }
    std::vector<float> peaks;
    for (int i : maxima)
        if (smooth[(size_t) i] >= 0.1 * highest[i > 100])
            peaks.push_back ((float) (i - 100) / 100.0f);
    return peaks;
}

// Centre subtraction from the mix alone: each bin takes, among the peaks on the side it leans to,
// the nearest one at or beyond its own pan (a centred part added to a side source draws the bin's
// pan in towards the centre), else the outermost.
inline void blindCentreSubtraction (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                                    std::vector<float>& outLeft, std::vector<float>& outRight)
{
    const std::vector<float> peaks = panPeaks (mix, loHz, hiHz, order);
    sepdesign::run (
        mix, extract, loHz, hiHz, order, false,
        [&peaks, extract] (int, const sepdesign::Frame&, sepdesign::Bin& l, sepdesign::Bin& r) {
            const float pan = sepdesign::panOf (l, r);
            const bool right = std::abs (r) > std::abs (l);
            float chosen = 0.0f, outermost = 0.0f;
            for (float p : peaks)
            {
                if ((p > 0.0f) != right)
                    continue;
                if (std::abs (p) > std::abs (outermost))
                    outermost = p;
                if (std::abs (p) >= std::abs (pan) && (chosen == 0.0f || std::abs (p) < std::abs (chosen)))
                    chosen = p;
            }
            if (chosen == 0.0f)
                chosen = outermost;
            if (chosen == 0.0f)
            {
                if (!extract)
                    l = r = 0.0f;
                return;
            }
            sepdesign::splitCentre (sepdesign::panGainLeft (chosen), sepdesign::panGainRight (chosen), extract, l, r);
        },
        outLeft, outRight);
}

// The centre subtraction above in bins where one panned source holds 80 % or more of the panned
// sources' energy, the best shared gain elsewhere: what a detector of overlapping side sources, with
// a mask for the bins it flags, could reach.
inline void oracleOverlapSwitched (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                                   std::vector<float>& outLeft, std::vector<float>& outRight)
{
    sepdesign::run (
        mix, extract, loHz, hiHz, order, true,
        [&mix, extract] (int k, const sepdesign::Frame& frame, sepdesign::Bin& l, sepdesign::Bin& r) {
            float most = 0.0f, sides = 0.0f;
            for (size_t j = 0; j < mix.sources.size(); ++j)
                if (mix.sources[j].pan != 0.0)
                {
                    const float e = std::norm (frame.sources[j][(size_t) k]);
                    most = std::max (most, e);
                    sides += e;
                }
            if (most >= 0.8f * sides)
            {
                sepdesign::subtractCentre (mix, extract, k, frame, l, r);
                return;
            }
            sepdesign::Bin wl, wr;
            sepdesign::wanted (mix, extract, k, frame, wl, wr);
            const float g = sepmeasure::sharedBestGain (l, r, wl, wr);
            l *= g;
            r *= g;
        },
        outLeft, outRight);
}

// The best real gain per bin for each channel on its own (least squares against the wanted
// sources' images in that channel), with the sources known.
inline void oracleChannelMask (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                               std::vector<float>& outLeft, std::vector<float>& outRight)
{
    sepdesign::run (
        mix, extract, loHz, hiHz, order, true,
        [&mix, extract] (int k, const sepdesign::Frame& frame, sepdesign::Bin& l, sepdesign::Bin& r) {
            sepdesign::Bin wl, wr;
            sepdesign::wanted (mix, extract, k, frame, wl, wr);
            l *= sepmeasure::bestGain ((std::conj (l) * wl).real(), std::norm (l));
            r *= sepmeasure::bestGain ((std::conj (r) * wr).real(), std::norm (r));
        },
        outLeft, outRight);
}
} // namespace riffolo::test
