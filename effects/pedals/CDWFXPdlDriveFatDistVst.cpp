#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveFatDistVst::sm_amPdlDriveFatDistParamDesc = MakeParamTable ({
    { 43, 42, 72,
      240, 15000, -110, 6, 130, -20, 10,
      8002, 0, 34, 15000, -80, 25, 13110, -360 } });

const SPdlDriveArea CDWFXPdlDriveFatDistVst::sm_mInitRamFxPdlDriveFatDist = MakeInitImage (5, 0.1060486f, 0.0f);

CDWFXPdlDriveFatDistVst::CDWFXPdlDriveFatDistVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "FAT DIST")
{
    InitializeModel (AEffectFourCC ("PDFD"), &sm_mInitRamFxPdlDriveFatDist, &sm_amPdlDriveFatDistParamDesc,
                     { true, 0.01f }); // DRIVE: square law from 0.01
}
