#include "effects/pedals/CDWFXPdlDriveTubeOdVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveTubeOdVst::sm_amPdlDriveTubeOdParamDesc = MakeParamTable ({
    { 21, 79, 71,
      470, 1680, 80, 7, 1000, 0, 3,
      3706, 0, 9, 6621, 0, 3, 3111, -190 } });

const SPdlDriveArea CDWFXPdlDriveTubeOdVst::sm_mInitRamFxPdlDriveTubeOd = MakeInitImage (2, 0.08334351f, 0.18750001f);

CDWFXPdlDriveTubeOdVst::CDWFXPdlDriveTubeOdVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "TUBE OD")
{
    InitializeModel (AEffectFourCC ("PDTO"), &sm_mInitRamFxPdlDriveTubeOd, &sm_amPdlDriveTubeOdParamDesc,
                     { true, 0.2f }); // DRIVE: square law from 0.2
}
