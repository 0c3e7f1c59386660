#pragma once

#include "effects/framework/CDWFXIntParamVst.h"
#include "effects/framework/DspUnitHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// Small helpers shared by the pedal units.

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
