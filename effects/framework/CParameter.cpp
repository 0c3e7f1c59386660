/*
 * Maps host values in 0..1 to a parameter's range or integer steps and back; for steps of at least
 * 1, a shared clamp keeps step results between offset and offset + steps - 1.
 */
#include "effects/framework/CParameter.h"

#include <cmath>

namespace
{
// clamp(trunc(t), 0, steps - 1) in float, so NaN and huge values cannot reach the int cast.
int ClampedStep (float t, int steps) noexcept
{
    t = std::trunc (t);
    const float top = static_cast<float> (steps - 1);
    // Written as a negation so that NaN, which fails the comparison, also lands on 0.
    if (! (t > 0.0f))
        t = 0.0f;
    if (t > top)
        t = top;
    return static_cast<int> (t);
}
} // namespace

float CParameter::Regulate (float v, float min, float max) noexcept
{
    const float range = max - min;
    return range != 0.0f ? (v - min) / range : 0.0f;
}

float CParameter::Convert (float x, float min, float max) noexcept
{
    return x * (max - min) + min;
}

int CParameter::Quantize (float x, int steps, int offset) noexcept
{
    return offset + ClampedStep (static_cast<float> (steps) * x, steps);
}

float CParameter::RegulateFromInt (int value, int steps, int offset) noexcept
{
    if (steps < 2)
        return 0.0f;
    // Widened first, so the subtraction cannot overflow int.
    long long v = static_cast<long long> (value) - offset;
    if (v < 0)
        v = 0;
    if (v > steps - 1)
        v = steps - 1;
    return static_cast<float> (v) / static_cast<float> (steps - 1);
}

int CParameter::QuantizeToInt (float x, int steps, int offset) noexcept
{
    const float s = static_cast<float> (steps);
    // Undoes RegulateFromInt: with steps 101 and offset 0, value 50 gives 0.5, then 50.5 - 0.005
    // truncates back to 50.
    return offset + ClampedStep (s * x - 1.0f / (2.0f * s), steps);
}
