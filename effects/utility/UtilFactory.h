#pragma once

#include "effects/framework/CDWFXVst.h"

// The chain utilities of this folder by factory type: 1 pickup simulator, 7 noise reduction,
// 16 emphasis, 17 de-emphasis. Returns a new unit owned by the caller, or null for another type.
CDWFXVst* CreateUtilityUnit (audioMasterCallback audioMaster, int type);
