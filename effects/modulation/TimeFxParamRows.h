#pragma once

#include "effects/modulation/CDWFXTimeFxVst.h"

#include <cstddef>

// Row builders of the modulation and delay parameter tables (STimeFxParam aggregates); `role`
// is the family's own (0 where the family has none).
// clang-format off
#define RF_TIMEFX_SPEED(name, rows, arg, def, flags, role) { { kParamKindNumber, name, "Hz", rows, 1.0f, 0.0f, static_cast<float> (rows - 1), def, kParamFlagExpPedal | (flags) }, ETimeFxText::kSpeed, arg, nullptr, role }
#define RF_TIMEFX_KNOB(name, def, role)                   { { kParamKindNumber, name, "", 101, 1.0f, 0.0f, 100.0f, def, kParamFlagExpPedal }, ETimeFxText::kTenths, 0, nullptr, role }
#define RF_TIMEFX_LIST(name, n, def, names, role)         { { kParamKindList, name, "", n, 1.0f, 0.0f, static_cast<float> (n - 1), def, kParamFlagExpPedal }, ETimeFxText::kList, 0, names, role }
#define RF_TIMEFX_SWITCH(name, def, names, role)          { { kParamKindSwitch, name, "", 2, 1.0f, 0.0f, 1.0f, def, kParamFlagExpPedal | kParamFlagSwitch }, ETimeFxText::kList, 0, names, role }
#define RF_TIMEFX_FACTOR(role)                            { { kParamKindList, "FACTOR", "", CDWFXVst::kNumFactorValues, 1.0f, 0.0f, 11.0f, 6.0f, 0u }, ETimeFxText::kFactor, 0, nullptr, role }
// clang-format on

// A model whose last numHidden parameters are not user parameters.
template <std::size_t N>
constexpr STimeFxModel MakeTimeFxModel (const char* name, const char (&id)[5], const STimeFxParam (&params)[N],
                                        int numHidden = 0)
{
    return { name, AEffectFourCC (id), params, static_cast<int> (N), static_cast<int> (N) - numHidden };
}
