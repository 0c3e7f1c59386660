#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The arithmetic conventions of the DSP RAM units, as inline helpers for their sample loops.
// All of it is 32-bit float; nothing here may be evaluated in a wider type.

// Quantisation constant (the 0.01 of the constants block).
constexpr float kDspQuantum = 0.01f;

// Rounds a stored result to the float grid of magnitude 0.01 (about 2^-30); results below
// about 2^-31 become 0. Keeps the sign: (v + q) - q for v >= 0, (v - q) + q otherwise.
// The sign is taken with copysign rather than a branch: a decaying tail hovers around zero
// with an unpredictable sign, and a mispredicted branch per state costs more than the
// arithmetic. -0 gives +0 either way, NaN stays NaN.
inline float DspQuantize (float v) noexcept
{
    const float q = std::copysign (kDspQuantum, v);
    return (v + q) - q;
}

// Limits to [-1, +1]; NaN passes through (std::max/min keep their first argument then).
inline float DspLimit (float v) noexcept
{
    return std::min (std::max (v, -1.0f), 1.0f);
}

// Quantise, then limit: the usual form of a stored state.
inline float DspQuantizeLimit (float v) noexcept
{
    return DspLimit (DspQuantize (v));
}

// An input sample below 2^-31 in magnitude (biased exponent below 96) becomes 0.
inline float DspFlushInput (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return (bits & 0x70000000u) < 0x30000000u ? 0.0f : x;
}

// Flushes a whole input block in place (the units flush the host's buffer too).
inline void DspFlushInputBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = DspFlushInput (samples[i]);
}

// One step of the per-sample parameter smoothing s = s k + t (1 - k), quantised;
// k is common word 0 of the DSP RAM.
inline float DspSmooth (float smoothed, float target, float k) noexcept
{
    return DspQuantize (smoothed * k + target * (1.0f - k));
}

// Whole-word access to DSP RAM words shared between the control and the audio thread: a
// parameter target or coefficient is written and read as one 32-bit store/load.
inline void DspStoreFloat (void* word, float value) noexcept
{
    __atomic_store (static_cast<float*> (word), &value, __ATOMIC_RELAXED);
}

inline void DspStoreInt (void* word, std::int32_t value) noexcept
{
    __atomic_store_n (static_cast<std::int32_t*> (word), value, __ATOMIC_RELAXED);
}

inline float DspLoadFloat (const void* word) noexcept
{
    float value;
    __atomic_load (static_cast<const float*> (word), &value, __ATOMIC_RELAXED);
    return value;
}

inline std::int32_t DspLoadInt (const void* word) noexcept
{
    return __atomic_load_n (static_cast<const std::int32_t*> (word), __ATOMIC_RELAXED);
}
