#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/framework/DspUnitHelpers.h"

#include <cmath>
#include <cstdio>

// Small helpers shared by the units of this folder.

// printf into a 32-byte buffer.
template <typename... Args>
inline void ExtFormat (char* text, const char* format, Args... args) noexcept
{
    if (text != nullptr)
        std::snprintf (text, CDWFXVst::kTextSize, format, args...);
}

inline int ExtRoundToInt (float value) noexcept
{
    return static_cast<int> (std::lround (value));
}

// A sample from outside the unit, with NaN and infinities read as silence.
inline double ExtFiniteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0;
}

// The state of a biquad section in the feedback-added form
//   y = b0 x + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]
// in double, for poles close to 1. A result below 1e-30 is kept as 0, so a fading tail ends
// in exact zeros instead of denormals.
struct SExtBiquadState
{
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double Process (double x, double b0, double b1, double b2, double a1, double a2) noexcept
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = std::abs (y) < 1.0e-30 ? 0.0 : y;
        return y;
    }
};
