#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cmath>
#include <cstring>

// Small helpers shared by units that answer the parameter texts themselves.

// Copies a name or unit zero-padded into a 32-byte text; a null text is left alone and a null
// source reads as empty.
inline void DspPadCopy (char* text, const char* src) noexcept
{
    if (text == nullptr)
        return;
    std::memset (text, 0, CDWFXVst::kTextSize);
    if (src != nullptr)
        std::memcpy (text, src, strnlen (src, CDWFXVst::kTextSize - 1));
}

// A stored value as the DSP uses it: limited to its row's range, so that a corrupt program
// cannot design an unstable or non-finite section. The stored value itself stays as given;
// with no row the value is used as it is.
inline int DspClampToRow (int value, const tagParamDesc* row) noexcept
{
    if (row == nullptr)
        return value;
    const int lo = static_cast<int> (row->fMin);
    const int hi = static_cast<int> (row->fMax);
    return value < lo ? lo : (value > hi ? hi : value);
}

// A value from a view or a program file limited to its row's range; NaN reads as the default,
// so a damaged file cannot put a unit into a state it has no answer for.
inline float DspClampToRow (float value, const tagParamDesc* row) noexcept
{
    if (row == nullptr)
        return value;
    if (std::isnan (value))
        return row->fDefault;
    if (value < row->fMin)
        return row->fMin;
    if (value > row->fMax)
        return row->fMax;
    return value;
}
