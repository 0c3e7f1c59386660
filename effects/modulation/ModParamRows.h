#pragma once

#include "effects/modulation/TimeFxParamRows.h"

// Row builders of the modulation parameter tables; the models map rows by index, not by role.
// clang-format off
#define RF_MOD_SPEED(name, rows, arg, def, flags) RF_TIMEFX_SPEED (name, rows, arg, def, flags, 0)
#define RF_MOD_KNOB(name, def)                    RF_TIMEFX_KNOB (name, def, 0)
#define RF_MOD_LIST(name, n, def, names)          RF_TIMEFX_LIST (name, n, def, names, 0)
#define RF_MOD_SWITCH(name, def, names)           RF_TIMEFX_SWITCH (name, def, names, 0)
#define RF_MOD_FACTOR                             RF_TIMEFX_FACTOR (0)
// clang-format on

// Every parameter of a modulation model is a user parameter.
template <std::size_t N>
constexpr STimeFxModel MakeModModel (const char* name, const char (&id)[5], const STimeFxParam (&params)[N])
{
    return MakeTimeFxModel (name, id, params);
}
