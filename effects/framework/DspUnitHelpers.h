#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cstring>

// Small text helpers shared by units that answer the parameter texts themselves.

// Copies a name or unit zero-padded into a 32-byte text.
inline void DspPadCopy (char* text, const char* src) noexcept
{
    std::memset (text, 0, CDWFXVst::kTextSize);
    std::strncpy (text, src, CDWFXVst::kTextSize - 1);
}
