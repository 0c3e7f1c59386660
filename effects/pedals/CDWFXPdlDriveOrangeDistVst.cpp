#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveOrangeDistVst::sm_amPdlDriveOrangeDistParamDesc = MakeParamTable ({
    { 45, 69, 66,
      170, 10259, 30, 6, 100, 40, 8,
      8679, 110, 7, 2167, 30, 10, 7568, -240 } });

const SPdlDriveArea CDWFXPdlDriveOrangeDistVst::sm_mInitRamFxPdlDriveOrangeDist = MakeInitImage (5, 0.03125f, 0.0f);

CDWFXPdlDriveOrangeDistVst::CDWFXPdlDriveOrangeDistVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "ORANGE DIST")
{
    InitializeModel (AEffectFourCC ("PDOD"), &sm_mInitRamFxPdlDriveOrangeDist, &sm_amPdlDriveOrangeDistParamDesc,
                     { true, 0.1f }); // DRIVE: square law from 0.1
}
