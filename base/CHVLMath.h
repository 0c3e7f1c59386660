#pragma once

#include <cmath>

// The constants and level conversions the DSP code shares; header-only, any thread.
// The float forms compute in float, the double forms in double, so a unit keeps its precision.
template <typename T>
constexpr T kHVLPi = static_cast<T> (3.14159265358979323846264338327950288L);

template <typename T>
constexpr T kHVLTwoPi = static_cast<T> (2) * kHVLPi<T>;

// 10^(dB/20).
template <typename T>
inline T HVLDbToGain (T dB) noexcept
{
    return std::pow (static_cast<T> (10), dB / static_cast<T> (20));
}

// 20 log10(gain); a gain of 0 gives minus infinity.
template <typename T>
inline T HVLGainToDb (T gain) noexcept
{
    return static_cast<T> (20) * std::log10 (gain);
}
