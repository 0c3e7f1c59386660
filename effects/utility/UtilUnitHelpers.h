#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cstring>

// Small helpers shared by the units of this folder.

// trunc(value) as an int. Values come from program files, so NaN reads as 0 and values beyond
// the int range saturate instead of reaching an undefined conversion.
inline int UtilTruncToInt (float value) noexcept
{
    if (! (value == value))
        return 0;
    if (value >= 2147483520.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int> (value);
}

// Copies a name or unit zero-padded into a 32-byte text.
inline void UtilPadCopy (char* text, const char* src) noexcept
{
    std::memset (text, 0, CDWFXVst::kTextSize);
    std::strncpy (text, src, CDWFXVst::kTextSize - 1);
}
