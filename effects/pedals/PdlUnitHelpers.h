#pragma once

#include "effects/framework/CDWFXIntParamVst.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// Small helpers shared by the pedal units.

// A four-character code packed big-endian ('PDTB' = 0x50445442).
constexpr std::int32_t PdlFourCC (const char (&code)[5]) noexcept
{
    return static_cast<std::int32_t> ((static_cast<std::uint32_t> (static_cast<unsigned char> (code[0])) << 24)
                                      | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[1])) << 16)
                                      | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[2])) << 8)
                                      | static_cast<std::uint32_t> (static_cast<unsigned char> (code[3])));
}

// trunc(value) as an int; NaN reads as 0 and values beyond the int range saturate.
inline int PdlTruncToInt (float value) noexcept { return CDWFXIntParamVst::TruncToInt (value); }

// Stores the five words b0, b1, b2, a1, a2 of a section, each whole.
inline void PdlStoreSection (float* words, const SEQCoefficients& c) noexcept
{
    DspStoreFloat (words + 0, c.b0);
    DspStoreFloat (words + 1, c.b1);
    DspStoreFloat (words + 2, c.b2);
    DspStoreFloat (words + 3, c.a1);
    DspStoreFloat (words + 4, c.a2);
}

// A section's coefficients as the audio thread reads them at the start of a block.
struct SPdlSection
{
    float b0, b1, b2, a1, a2;

    static SPdlSection Load (const float* words) noexcept
    {
        return { DspLoadFloat (words + 0), DspLoadFloat (words + 1), DspLoadFloat (words + 2),
                 DspLoadFloat (words + 3), DspLoadFloat (words + 4) };
    }
};

// "%.1f" of value * 0.1 + offset, then the unit (null for none), into a 32-byte text.
inline void PdlFormatTenths (char* text, int value, float offset, const char* unit) noexcept
{
    CDWFXVst::FormatValueText (text, "%.1f", static_cast<float> (value) * 0.1f + offset, unit);
}

// "%d" of value, then the unit (null for none), into a 32-byte text.
inline void PdlFormatInt (char* text, int value, const char* unit) noexcept
{
    if (text == nullptr)
        return;
    std::snprintf (text, CDWFXVst::kTextSize, "%d%s", value, unit != nullptr ? unit : "");
}

inline void PdlClearText (char* text) noexcept
{
    if (text != nullptr)
        *text = '\0';
}

// A stored value as the DSP uses it: limited to its row's range, so that a corrupt program
// cannot design an unstable or non-finite section. The stored value itself stays as given.
inline int PdlClampToRow (int value, const tagParamDesc* row) noexcept
{
    if (row == nullptr)
        return value;
    const int lo = static_cast<int> (row->fMin);
    const int hi = static_cast<int> (row->fMax);
    return value < lo ? lo : (value > hi ? hi : value);
}
