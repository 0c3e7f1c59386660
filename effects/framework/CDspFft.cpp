#include "effects/framework/CDspFft.h"

#include "base/CHVLMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// exp(-2 pi i k / n) in double, so the tables are exact to float rounding.
std::pair<float, float> Root (std::int64_t k, std::int64_t n)
{
    const double phase = -kHVLTwoPi<double> * static_cast<double> (k) / static_cast<double> (n);
    return { static_cast<float> (std::cos (phase)), static_cast<float> (std::sin (phase)) };
}

// Four sub-transforms of size m (p0 .. p3) into one of size 4m; w holds the stage's
// twiddles w1 re, w1 im, w2 re, w2 im, w3 re, w3 im, m each. Kept apart, with restrict
// pointers, so that the compiler vectorises the loop.
template <bool Inverse>
void Radix4 (float* __restrict p0, float* __restrict p1, float* __restrict p2, float* __restrict p3,
             const float* __restrict w, int m) noexcept
{
    constexpr float sign = Inverse ? -1.0f : 1.0f;
    for (int k = 0; k < m; ++k)
    {
        const float ar = p0[2 * k], ai = p0[2 * k + 1];
        const float br0 = p1[2 * k], bi0 = p1[2 * k + 1];
        const float cr0 = p2[2 * k], ci0 = p2[2 * k + 1];
        const float dr0 = p3[2 * k], di0 = p3[2 * k + 1];
        const float w1r = w[k], w1i = sign * w[m + k];
        const float w2r = w[2 * m + k], w2i = sign * w[3 * m + k];
        const float w3r = w[4 * m + k], w3i = sign * w[5 * m + k];

        const float br = br0 * w2r - bi0 * w2i, bi = br0 * w2i + bi0 * w2r;
        const float cr = cr0 * w1r - ci0 * w1i, ci = cr0 * w1i + ci0 * w1r;
        const float dr = dr0 * w3r - di0 * w3i, di = dr0 * w3i + di0 * w3r;

        const float t0r = ar + br, t0i = ai + bi;
        const float t1r = ar - br, t1i = ai - bi;
        const float t2r = cr + dr, t2i = ci + di;
        const float t3r = cr - dr, t3i = ci - di;

        p0[2 * k] = t0r + t2r;
        p0[2 * k + 1] = t0i + t2i;
        p2[2 * k] = t0r - t2r;
        p2[2 * k + 1] = t0i - t2i;
        // Forward: x1 = t1 - i t3, x3 = t1 + i t3; the inverse swaps them.
        p1[2 * k] = t1r + sign * t3i;
        p1[2 * k + 1] = t1i - sign * t3r;
        p3[2 * k] = t1r - sign * t3i;
        p3[2 * k + 1] = t1i + sign * t3r;
    }
}
} // namespace

CDspFft::CDspFft (int order)
{
    jassert (order >= 0 && order <= kMaxOrder);
    order = std::clamp (order, 0, kMaxOrder);
    m_iSize = 1 << order;
    m_full.Build (order);
    m_half.Build (std::max (order - 1, 0));

    const int quarter = m_iSize / 4;
    m_afRealTwiddles.resize (static_cast<std::size_t> (2 * (quarter + 1)));
    for (int k = 0; k <= quarter; ++k)
    {
        const auto w = Root (k, m_iSize);
        m_afRealTwiddles[static_cast<std::size_t> (2 * k)] = w.first;
        m_afRealTwiddles[static_cast<std::size_t> (2 * k + 1)] = w.second;
    }
}

void CDspFft::Plan::Build (int planOrder)
{
    order = planOrder;
    const int n = 1 << order;
    reverse.resize (static_cast<std::size_t> (n));
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t r = 0;
        for (int b = 0; b < order; ++b)
            r |= ((static_cast<std::uint32_t> (i) >> b) & 1u) << (order - 1 - b);
        reverse[static_cast<std::size_t> (i)] = r;
    }

    // Stages after the first: sub-transforms of size m combined four at a time.
    twiddles.clear();
    for (int m = (order & 1) ? 2 : 4; m < n; m *= 4)
    {
        const std::size_t at = twiddles.size();
        twiddles.resize (at + static_cast<std::size_t> (6 * m));
        float* t = twiddles.data() + at;
        for (int k = 0; k < m; ++k)
            for (int p = 1; p <= 3; ++p)
            {
                const auto w = Root (static_cast<std::int64_t> (p) * k, 4 * m);
                t[(2 * (p - 1)) * m + k] = w.first;
                t[(2 * (p - 1) + 1) * m + k] = w.second;
            }
    }
}

void CDspFft::Plan::Permute (const float* in, float* out, float scale) const noexcept
{
    const int n = 1 << order;
    const std::uint32_t* rev = reverse.data();
    if (in != out)
    {
        for (int i = 0; i < n; ++i)
        {
            const std::uint32_t r = rev[i];
            out[2 * i] = in[2 * r] * scale;
            out[2 * i + 1] = in[2 * r + 1] * scale;
        }
        return;
    }

    for (int i = 0; i < n; ++i)
    {
        const int r = static_cast<int> (rev[i]);
        if (i < r)
        {
            std::swap (out[2 * i], out[2 * r]);
            std::swap (out[2 * i + 1], out[2 * r + 1]);
        }
    }
    if (scale != 1.0f)
        for (int i = 0; i < 2 * n; ++i)
            out[i] *= scale;
}

// Decimation in time on bit-reversed input: one radix-2 stage when the order is odd, then
// radix-4 stages (two radix-2 stages each, three complex multiplies per four points).
template <bool Inverse>
void CDspFft::Plan::Run (float* x) const noexcept
{
    const int n = 1 << order;
    if (n < 2)
        return;

    int m = 0;
    if (order & 1)
    {
        for (int i = 0; i < 2 * n; i += 4)
        {
            const float ar = x[i], ai = x[i + 1], br = x[i + 2], bi = x[i + 3];
            x[i] = ar + br;
            x[i + 1] = ai + bi;
            x[i + 2] = ar - br;
            x[i + 3] = ai - bi;
        }
        m = 2;
    }
    else
    {
        for (int i = 0; i < 2 * n; i += 8)
        {
            const float t0r = x[i] + x[i + 2], t0i = x[i + 1] + x[i + 3];
            const float t1r = x[i] - x[i + 2], t1i = x[i + 1] - x[i + 3];
            const float t2r = x[i + 4] + x[i + 6], t2i = x[i + 5] + x[i + 7];
            const float t3r = x[i + 4] - x[i + 6], t3i = x[i + 5] - x[i + 7];
            x[i] = t0r + t2r;
            x[i + 1] = t0i + t2i;
            x[i + 4] = t0r - t2r;
            x[i + 5] = t0i - t2i;
            if (Inverse)
            {
                x[i + 2] = t1r - t3i;
                x[i + 3] = t1i + t3r;
                x[i + 6] = t1r + t3i;
                x[i + 7] = t1i - t3r;
            }
            else
            {
                x[i + 2] = t1r + t3i;
                x[i + 3] = t1i - t3r;
                x[i + 6] = t1r - t3i;
                x[i + 7] = t1i + t3r;
            }
        }
        m = 4;
    }

    const float* w = twiddles.data();
    for (; m < n; m *= 4)
    {
        for (int base = 0; base < n; base += 4 * m)
        {
            float* p0 = x + 2 * base;
            Radix4<Inverse> (p0, p0 + 2 * m, p0 + 4 * m, p0 + 6 * m, w, m);
        }
        w += 6 * m;
    }
}

void CDspFft::perform (const std::complex<float>* input, std::complex<float>* output, bool inverse) const noexcept
{
    if (m_iSize == 1)
    {
        *output = *input;
        return;
    }

    const float* in = reinterpret_cast<const float*> (input);
    float* out = reinterpret_cast<float*> (output);
    m_full.Permute (in, out, inverse ? 1.0f / static_cast<float> (m_iSize) : 1.0f);
    if (inverse)
        m_full.Run<true> (out);
    else
        m_full.Run<false> (out);
}

// The N reals as N/2 complex points z = x[2n] + i x[2n+1]; with Z their transform,
// X[k] = (Z[k] + conj Z[h-k]) / 2 - i W^k (Z[k] - conj Z[h-k]) / 2, and X[h-k] from the same pair.
void CDspFft::performRealOnlyForwardTransform (float* d, bool) const noexcept
{
    const int n = m_iSize;
    if (n == 1)
        return;
    const int h = n / 2;

    m_half.Permute (d, d, 1.0f);
    m_half.Run<false> (d);

    const float z0r = d[0], z0i = d[1];
    d[0] = z0r + z0i;
    d[1] = 0.0f;
    d[2 * h] = z0r - z0i;
    d[2 * h + 1] = 0.0f;

    const float* w = m_afRealTwiddles.data();
    for (int k = 1; k <= h / 2; ++k)
    {
        const int j = h - k;
        const float zkr = d[2 * k], zki = d[2 * k + 1];
        const float zjr = d[2 * j], zji = d[2 * j + 1];
        const float er = 0.5f * (zkr + zjr), ei = 0.5f * (zki - zji);
        const float orr = 0.5f * (zki + zji), oi = -0.5f * (zkr - zjr);
        const float wr = w[2 * k], wi = w[2 * k + 1];
        const float pr = wr * orr - wi * oi, pi = wr * oi + wi * orr;
        d[2 * j] = er - pr;
        d[2 * j + 1] = pi - ei;
        d[2 * k] = er + pr;
        d[2 * k + 1] = ei + pi;
    }

    for (int k = 1; k < h; ++k)
    {
        d[2 * (n - k)] = d[2 * k];
        d[2 * (n - k) + 1] = -d[2 * k + 1];
    }
}

// The inverse of the above: Z[k] = E + i O with E = X[k] + conj X[h-k] and
// O = (X[k] - conj X[h-k]) conj W^k, all scaled by 1/N. Only the real parts of bins 0 and
// N/2 enter the signal; their imaginary parts come out in the second half, as the
// full-size complex inverse of the mirrored spectrum would give.
void CDspFft::performRealOnlyInverseTransform (float* d) const noexcept
{
    const int n = m_iSize;
    if (n == 1)
        return;
    const int h = n / 2;
    const float s = 1.0f / static_cast<float> (n);
    const float imagDc = d[1], imagNyquist = d[2 * h + 1];

    const float x0 = d[0], xh = d[2 * h];
    d[0] = (x0 + xh) * s;
    d[1] = (x0 - xh) * s;

    const float* w = m_afRealTwiddles.data();
    for (int k = 1; k <= h / 2; ++k)
    {
        const int j = h - k;
        const float xkr = d[2 * k], xki = d[2 * k + 1];
        const float xjr = d[2 * j], xji = d[2 * j + 1];
        const float er = xkr + xjr, ei = xki - xji;
        const float qr = xkr - xjr, qi = xki + xji;
        const float wr = w[2 * k], wi = w[2 * k + 1];
        const float orr = qr * wr + qi * wi, oi = qi * wr - qr * wi;
        d[2 * k] = (er - oi) * s;
        d[2 * k + 1] = (ei + orr) * s;
        d[2 * j] = (er + oi) * s;
        d[2 * j + 1] = (orr - ei) * s;
    }

    m_half.Permute (d, d, 1.0f);
    m_half.Run<true> (d);

    const float even = (imagDc - imagNyquist) * s, odd = (imagDc + imagNyquist) * s;
    for (int i = 0; i < n; i += 2)
    {
        d[n + i] = even;
        d[n + i + 1] = odd;
    }
}

void CDspFft::performFrequencyOnlyForwardTransform (float* d, bool onlyCalculateNonNegativeFrequencies) const noexcept
{
    if (m_iSize == 1)
        return;

    performRealOnlyForwardTransform (d, onlyCalculateNonNegativeFrequencies);
    const int limit = onlyCalculateNonNegativeFrequencies ? m_iSize / 2 + 1 : m_iSize;
    for (int i = 0; i < limit; ++i)
        d[i] = std::hypot (d[2 * i], d[2 * i + 1]);
    std::fill (d + limit, d + 2 * m_iSize, 0.0f);
}
