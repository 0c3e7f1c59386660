#pragma once

#include "base/CHVLMath.h"
#include "effects/framework/DspArithmetic.h"

#include <cmath>
#include <cstdint>

// Sample-level building blocks of the modulation and delay units. Everything is plain float
// arithmetic on state the caller owns (words of its DSP RAM work area); nothing allocates.
namespace TimeFx
{
// LFO rate of a speed knob row 0..100: 0.1 Hz to 10 Hz, piecewise linear (finer at the slow end).
float SpeedHz (int row) noexcept;
// The row of rows [first, first + count) whose rate is nearest to hz.
int NearestSpeedRow (double hz, int first, int count) noexcept;

// sin(2 pi p) for a phase p in [0, 1); parabolic approximation, error below 0.1 %.
inline float Sine (float p) noexcept
{
    const float u = 2.0f * p - 1.0f; // sin(2 pi p) = -sin(pi u)
    float y = 4.0f * u * (1.0f - std::fabs (u));
    y += 0.225f * (y * std::fabs (y) - y);
    return -y;
}

// Triangle -1..1: -1 at p = 0, +1 at p = 0.5.
inline float Triangle (float p) noexcept
{
    return p < 0.5f ? p * 4.0f - 1.0f : 3.0f - p * 4.0f;
}

// Advances a phase in [0, 1) by inc (0 <= inc < 1).
inline float AdvancePhase (float p, float inc) noexcept
{
    p += inc;
    return p >= 1.0f ? p - 1.0f : p;
}

// A state below 1e-8 (-160 dB) becomes 0: quantised feedback can hold its last step forever.
inline float FlushTail (float x) noexcept
{
    return std::fabs (x) < 1.0e-8f ? 0.0f : x;
}

// exp(-2 pi hz / fs): the pole of a one-pole section at hz (1 at 0 Hz).
inline float OnePolePole (float hz, float fs) noexcept
{
    return std::exp (-kHVLTwoPi<float> * hz / fs);
}

// The pole of an envelope follower that falls to 1/e in `ms` milliseconds.
inline float FollowerPole (float ms, float fs) noexcept
{
    return std::exp (-1.0f / (ms * 0.001f * fs));
}

// One-pole low-pass with pole a (a = 0 passes the input unchanged).
inline float LowPass (float& state, float x, float a) noexcept
{
    state = FlushTail (DspQuantize (x + a * (state - x)));
    return state;
}

// One-pole high-pass y = (a + 1)/2 (x - x1) + a y1; a = 1 passes the input unchanged.
inline float HighPass (float& x1, float& y1, float x, float a) noexcept
{
    const float y = FlushTail (DspQuantize (0.5f * (a + 1.0f) * (x - x1) + a * y1));
    x1 = x;
    y1 = y;
    return y;
}

// Peak follower: fast coefficient while rising, slow while falling.
inline float Follow (float& env, float x, float attack, float release) noexcept
{
    const float level = std::fabs (x);
    const float a = level > env ? attack : release;
    env = DspQuantize (level + a * (env - level));
    return env;
}

// Smooth saturation that is exactly linear below `knee` and approaches knee + (1 - knee) above.
inline float SoftClip (float x, float knee) noexcept
{
    const float m = std::fabs (x);
    if (m <= knee)
        return x;
    const float room = 1.0f - knee;
    const float over = (m - knee) / room;
    const float y = knee + room * over / (1.0f + over);
    return x < 0.0f ? -y : y;
}

// Reads a power-of-two ring `delay` samples behind the write index w (delay >= 1),
// linearly interpolated.
inline float ReadLinear (const float* ring, std::uint32_t mask, std::uint32_t w, float delay) noexcept
{
    const auto whole = static_cast<std::uint32_t> (delay);
    const float frac = delay - static_cast<float> (whole);
    const float a = ring[(w - whole) & mask];
    const float b = ring[(w - whole - 1u) & mask];
    return a + frac * (b - a);
}

// The same with 4-point Hermite interpolation (delay >= 2), for swept taps.
inline float ReadHermite (const float* ring, std::uint32_t mask, std::uint32_t w, float delay) noexcept
{
    const auto whole = static_cast<std::uint32_t> (delay);
    const float t = delay - static_cast<float> (whole);
    const float xm1 = ring[(w - whole + 1u) & mask];
    const float x0 = ring[(w - whole) & mask];
    const float x1 = ring[(w - whole - 1u) & mask];
    const float x2 = ring[(w - whole - 2u) & mask];
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

// Topology-preserving state-variable filter: g = tan(pi fc / fs), k = 1 / Q.
struct SSvf
{
    float ic1 = 0.0f, ic2 = 0.0f;
};

struct SSvfOut
{
    float low, band, high;
};

inline SSvfOut ProcessSvf (SSvf& s, float x, float g, float k) noexcept
{
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float v3 = x - s.ic2;
    const float v1 = a1 * s.ic1 + g * a1 * v3;
    const float v2 = s.ic2 + g * v1;
    s.ic1 = DspQuantizeLimit (2.0f * v1 - s.ic1);
    s.ic2 = DspQuantizeLimit (2.0f * v2 - s.ic2);
    // Quantised integrators can hold a last step forever: end them below -160 dB.
    if (std::fabs (s.ic1) < 1.0e-8f && std::fabs (s.ic2) < 1.0e-8f)
        s.ic1 = s.ic2 = 0.0f;
    return { v2, v1, x - k * v1 - v2 };
}

// tan(pi fc / fs) with fc limited below Nyquist, so that any cutoff designs a stable section.
inline float SvfG (float fc, float fs) noexcept
{
    const float limited = fc < 10.0f ? 10.0f : (fc > 0.45f * fs ? 0.45f * fs : fc);
    return std::tan (kHVLPi<float> * limited / fs);
}

// Mix law of the MIX knobs: both at full level in the middle, one of them alone at the ends.
inline float MixDry (float m) noexcept { return m < 0.5f ? 1.0f : 2.0f - 2.0f * m; }
inline float MixWet (float m) noexcept { return m > 0.5f ? 1.0f : 2.0f * m; }
} // namespace TimeFx
