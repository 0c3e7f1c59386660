#pragma once

#include "effects/framework/CDWFXVst.h"

// The units of the Reverb module by model index (factory type 10): 0 slap, 1 gate, 2-11 the
// spring, plate, chamber, room and hall models, 12-14 the Aurora room, chamber and hall.
// Returns a new unit owned by the caller, or null for a kind that names no unit.
CDWFXVst* CreateReverbUnit (audioMasterCallback audioMaster, int kind);

constexpr int kNumReverbKinds = 15;
