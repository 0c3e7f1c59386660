#pragma once

#include "base/CHVLMath.h"
#include "testing/SeparationMixes.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// What a part extractor did to every source of a mix, measured as source-separation work does: the
// output (band-limited like the sources) is projected onto every source's stereo image, which gives
// the gain the unit applied to that source, inside the unit's band. Also the best any shared per-bin gain of the same
// short-time transform can do, given the sources: the bound of a bin-mask design.
namespace riffolo::test
{
namespace sepmeasure
{
// Keeps [loHz, hiHz] of x exactly: one transform of the whole signal, zero-padded, with every bin
// outside the band cleared (the wrap-around reaches only the first and last frames).
inline void bandLimit (std::vector<double>& x, double loHz, double hiHz, double fs)
{
    int order = 1;
    while ((size_t) 1 << order < x.size())
        ++order;
    const size_t size = (size_t) 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<std::complex<float>> time (size), spectrum (size);
    for (size_t n = 0; n < x.size(); ++n)
        time[n] = { (float) x[n], 0.0f };
    fft.perform (time.data(), spectrum.data(), false);
    for (size_t k = 0; k < size; ++k)
    {
        const double f = (double) std::min (k, size - k) * fs / (double) size;
        if (f < loHz || f > hiHz)
            spectrum[k] = 0.0f;
    }
    fft.perform (spectrum.data(), time.data(), true);
    for (size_t n = 0; n < x.size(); ++n)
        x[n] = time[n].real();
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
        : mix (&m), loHz (lo), hiHz (hi), m_from (from)
    {
        const size_t count = m.sources.size(), length = m.left.size();
        for (const auto& s : m.sources)
        {
            std::vector<double> x (s.mono.begin(), s.mono.end());
            sepmeasure::bandLimit (x, lo, hi, sep::kRate);
            mono.push_back (std::move (x));
        }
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
        for (int c = 0; c < 2; ++c)
        {
            const auto& out = c == 0 ? outLeft : outRight;
            std::vector<double> y (length, 0.0);
            for (size_t n = 0; n < length && n + latency < out.size(); ++n)
                y[n] = out[n + latency];
            sepmeasure::bandLimit (y, loHz, hiHz, sep::kRate);
            for (size_t i = 0; i < count; ++i)
            {
                double dot = 0.0;
                for (size_t n = m_from; n < length; ++n)
                    dot += mono[i][n] * y[n];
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
};

// The best shared real gain per bin (least squares against the wanted sources' images) of a
// square-root Hann transform of `order` with a hop of a quarter frame, without latency; bins
// outside [loHz, hiHz] pass when reducing and go when extracting.
inline void oracleBinMask (const SeparationMix& mix, bool extract, double loHz, double hiHz, int order,
                           std::vector<float>& outLeft, std::vector<float>& outRight)
{
    const int size = 1 << order, hop = size / 4, bins = size / 2 + 1;
    const size_t length = mix.left.size();
    juce::dsp::FFT fft (order);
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
                const float power = std::norm (xl) + std::norm (xr);
                g = power > 1e-20f ? std::clamp ((std::conj (xl) * yl + std::conj (xr) * yr).real() / power, 0.0f, 1.0f) : 0.0f;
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
} // namespace riffolo::test
