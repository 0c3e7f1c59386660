#pragma once

#include "effects/modulation/CDWFXTimeFxVst.h"

// Row builders of the modulation parameter tables (STimeFxParam aggregates).
// clang-format off
#define RF_MOD_SPEED(name, rows, arg, def, flags) { { kParamKindNumber, name, "Hz", rows, 1.0f, 0.0f, static_cast<float> (rows - 1), def, kParamFlagExpPedal | (flags) }, ETimeFxText::kSpeed, arg, nullptr, 0 }
#define RF_MOD_KNOB(name, def)                    { { kParamKindNumber, name, "", 101, 1.0f, 0.0f, 100.0f, def, kParamFlagExpPedal }, ETimeFxText::kTenths, 0, nullptr, 0 }
#define RF_MOD_LIST(name, n, def, names)          { { kParamKindList, name, "", n, 1.0f, 0.0f, static_cast<float> (n - 1), def, kParamFlagExpPedal }, ETimeFxText::kList, 0, names, 0 }
#define RF_MOD_SWITCH(name, def, names)           { { kParamKindSwitch, name, "", 2, 1.0f, 0.0f, 1.0f, def, kParamFlagExpPedal | kParamFlagSwitch }, ETimeFxText::kList, 0, names, 0 }
#define RF_MOD_FACTOR                             { { kParamKindList, "FACTOR", "", CDWFXVst::kNumFactorValues, 1.0f, 0.0f, 11.0f, 6.0f, 0u }, ETimeFxText::kFactor, 0, nullptr, 0 }
// clang-format on

// Every parameter of a modulation model is a user parameter.
template <std::size_t N>
constexpr STimeFxModel MakeModModel (const char* name, const char (&id)[5], const STimeFxParam (&params)[N])
{
    return { name, AEffectFourCC (id), params, static_cast<int> (N), static_cast<int> (N) };
}
