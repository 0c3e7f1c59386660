#include "effects/pedals/CDWFXPdlDriveTrebleBoostVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveTrebleBoostVst::sm_amPdlDriveTrebleBoostParamDesc = MakeParamTable ({
    { 60, 60, 50,
      3000, 15000, 0, 3, 302, 60, 3,
      1306, 30, 12, 9925, 0, 3, 10000, -200 } });

const SPdlDriveArea CDWFXPdlDriveTrebleBoostVst::sm_mInitRamFxPdlDriveTrebleBoost = MakeInitImage (0, 0.3939209f, 0.0f);

CDWFXPdlDriveTrebleBoostVst::CDWFXPdlDriveTrebleBoostVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "TREBLE BOOST")
{
    InitializeModel (AEffectFourCC ("PDTB"), &sm_mInitRamFxPdlDriveTrebleBoost, &sm_amPdlDriveTrebleBoostParamDesc,
                     { true, 0.1f }); // DRIVE: square law from 0.1
}
