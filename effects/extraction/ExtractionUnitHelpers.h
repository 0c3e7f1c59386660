#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Small helpers shared by the units of this folder.

// A value from a view or a program file limited to its descriptor's range; NaN reads as the
// default, so a damaged file cannot put a unit into a state it has no answer for.
inline float ExtClampToDesc (const tagParamDesc& desc, float value) noexcept
{
    if (std::isnan (value))
        return desc.fDefault;
    if (value < desc.fMin)
        return desc.fMin;
    if (value > desc.fMax)
        return desc.fMax;
    return value;
}

// Copies a text zero-padded into a 32-byte buffer.
inline void ExtPadCopy (char* text, const char* src) noexcept
{
    if (text == nullptr)
        return;
    std::memset (text, 0, CDWFXVst::kTextSize);
    std::strncpy (text, src != nullptr ? src : "", CDWFXVst::kTextSize - 1);
}

// printf into a 32-byte buffer.
template <typename... Args>
inline void ExtFormat (char* text, const char* format, Args... args) noexcept
{
    if (text != nullptr)
        std::snprintf (text, CDWFXVst::kTextSize, format, args...);
}

// A parameter's host value (0..1) from its own value, and back.
inline float ExtNormalise (const tagParamDesc& desc, float value) noexcept
{
    return CParameter::Regulate (value, desc.fMin, desc.fMax);
}

inline float ExtDenormalise (const tagParamDesc& desc, float normalised) noexcept
{
    return CParameter::Convert (normalised, desc.fMin, desc.fMax);
}

inline int ExtRoundToInt (float value) noexcept
{
    return static_cast<int> (std::lround (value));
}
