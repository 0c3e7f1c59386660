#pragma once

// Value helpers of the mixers: range mapping, switch threshold, display texts and 0.1 dB rounding.
class CParameterEx
{
public:
    static float Regulate (float value, float min, float max) noexcept { return (value - min) / (max - min); }
    static float Convert (float value, float min, float max) noexcept { return value * (max - min) + min; }
    static bool SwitchOn (float value) noexcept { return ! (value < 0.5f); }

    // "LEFT", "L62".."L01", "CENTER", "R01".."R62", "RIGHT" for positions 0..126; text holds 8 bytes.
    static void PanValueToString (int position, char* text);

    // v × ref rounded to the nearest 0.1 dB, as a linear gain; 0 stays 0.
    static float value2dB2value (float value, float reference);
};
