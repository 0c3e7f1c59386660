#pragma once

// Conversions between host values in 0..1, a parameter's own range and integer steps.
class CParameter
{
public:
    // (v - min) / (max - min); 0 for an empty range.
    static float Regulate (float v, float min, float max) noexcept;
    // x * (max - min) + min.
    static float Convert (float x, float min, float max) noexcept;
    // offset + clamp(trunc(steps * x), 0, steps - 1).
    static int Quantize (float x, int steps, int offset) noexcept;
    // clamp(value - offset, 0, steps - 1) / (steps - 1); 0 when steps < 2.
    static float RegulateFromInt (int value, int steps, int offset) noexcept;
    // offset + clamp(trunc(steps * x - 1 / (2 * steps)), 0, steps - 1): a host value to a step index.
    static int QuantizeToInt (float x, int steps, int offset) noexcept;
};
