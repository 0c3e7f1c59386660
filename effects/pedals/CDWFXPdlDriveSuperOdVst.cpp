#include "effects/pedals/CDWFXPdlDriveSuperOdVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveSuperOdVst::sm_amPdlDriveSuperOdParamDesc = MakeParamTable ({
    { 8, 91, 73,
      320, 1300, 100, 5, 750, 0, 7,
      1300, 0, 5, 5242, 5, 9, 4195, -170 } });

const SPdlDriveArea CDWFXPdlDriveSuperOdVst::sm_mInitRamFxPdlDriveSuperOd = MakeInitImage (2, 0.08334351f, 0.13635255f);

CDWFXPdlDriveSuperOdVst::CDWFXPdlDriveSuperOdVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "SUPER OD")
{
    InitializeModel (AEffectFourCC ("PDSO"), &sm_mInitRamFxPdlDriveSuperOd, &sm_amPdlDriveSuperOdParamDesc,
                     { false, 0.073f }); // DRIVE: linear from 0.073
}
