#pragma once

#include "effects/framework/DspArithmetic.h"

// One lattice all-pass step of the reverbs: u = x - g r and y = g u + r, each quantised and
// limited, where r is the ring read of the previous sample. u goes to the ring (`write`); the
// result is y.
inline float RvbAllPass (float x, float read, float g, float& write) noexcept
{
    const float u = DspQuantizeLimit (x - read * g);
    write = u;
    return DspQuantizeLimit (g * u + read);
}
