#pragma once

#include "effects/reverb/CDWFXRvbAuroraVst.h"
#include "effects/reverb/CDWFXRvbGateVst.h"
#include "effects/reverb/CDWFXRvbReverbModels.h"

// The reverb units by model index, in the engine's order for the Reverb module: 0 slap, 1 gate,
// 2-11 the spring, plate, chamber, room and hall models, 12-14 the Aurora room, chamber and hall.
// A new unit owned by the caller, or null for a kind that names no unit. For tests and benchmarks.
inline CDWFXVst* CreateReverbUnit (audioMasterCallback audioMaster, int kind)
{
    switch (kind)
    {
        case 0: return new CDWFXRvbReverbSlapVst (audioMaster);
        case 1: return new CDWFXRvbGateVst (audioMaster);
        case 2: return new CDWFXRvbReverbSpring1Vst (audioMaster);
        case 3: return new CDWFXRvbReverbSpring2Vst (audioMaster);
        case 4: return new CDWFXRvbReverbPlate1Vst (audioMaster);
        case 5: return new CDWFXRvbReverbPlate2Vst (audioMaster);
        case 6: return new CDWFXRvbReverbChamber1Vst (audioMaster);
        case 7: return new CDWFXRvbReverbChamber2Vst (audioMaster);
        case 8: return new CDWFXRvbReverbRoom1Vst (audioMaster);
        case 9: return new CDWFXRvbReverbRoom2Vst (audioMaster);
        case 10: return new CDWFXRvbReverbHall1Vst (audioMaster);
        case 11: return new CDWFXRvbReverbHall2Vst (audioMaster);
        case 12: return new CDWFXRvbAuroraRoomVst (audioMaster);
        case 13: return new CDWFXRvbAuroraChamberVst (audioMaster);
        case 14: return new CDWFXRvbAuroraHallVst (audioMaster);
        default: return nullptr;
    }
}

constexpr int kNumReverbKinds = 15;
