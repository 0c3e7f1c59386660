/*
 * Maps a factory type number to a newly allocated utility effect; an unlisted type allocates
 * nothing and gives null, so callers must test the result before use.
 */
#include "effects/utility/UtilFactory.h"

#include "effects/utility/CDWFXNoiseReductionVst.h"
#include "effects/utility/CDWFXPickupVst.h"
#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"

CDWFXVst* CreateUtilityUnit (audioMasterCallback audioMaster, int type)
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
