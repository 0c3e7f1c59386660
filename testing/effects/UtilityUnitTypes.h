#pragma once

#include "effects/utility/CDWFXNoiseReductionVst.h"
#include "effects/utility/CDWFXPickupVst.h"
#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"

// The chain utilities by the engine's factory type: 1 pickup simulator, 7 noise reduction,
// 16 emphasis, 17 de-emphasis. A new unit owned by the caller, or null for another type.
// For tests and benchmarks.
inline CDWFXVst* CreateUtilityUnit (audioMasterCallback audioMaster, int type)
{
    switch (type)
    {
        case 1: return new CDWFXPickupVst (audioMaster);
        case 7: return new CDWFXNoiseReductionVst (audioMaster);
        case 16: return new CDWFXShelvingHighEqEmphasisMonoVst (audioMaster);
        case 17: return new CDWFXShelvingHighEqDeEmphasisVst (audioMaster);
        default: return nullptr;
    }
}
