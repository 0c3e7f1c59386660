#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveFuzzVst::sm_amPdlDriveFuzzParamDesc = MakeParamTable ({
    { 40, 69, 72,
      10, 2885, -240, 24, 110, -80, 19,
      190, 40, 12, 6515, 50, 3, 3232, -120 } });

const SPdlDriveArea CDWFXPdlDriveFuzzVst::sm_mInitRamFxPdlDriveFuzz = MakeInitImage (4, 0.047027595f, 0.0f);

CDWFXPdlDriveFuzzVst::CDWFXPdlDriveFuzzVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "FUZZ")
{
    InitializeModel (AEffectFourCC ("PDFZ"), &sm_mInitRamFxPdlDriveFuzz, &sm_amPdlDriveFuzzParamDesc,
                     { true, 0.1f }); // DRIVE: square law from 0.1
}
