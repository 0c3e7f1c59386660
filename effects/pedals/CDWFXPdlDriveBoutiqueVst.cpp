#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveBoutiqueVst::sm_amPdlDriveBoutiqueParamDesc = MakeParamTable ({
    { 35, 38, 69,
      430, 750, 150, 7, 100, 70, 10,
      9295, -170, 18, 3652, 100, 3, 10000, -300 } });

const SPdlDriveArea CDWFXPdlDriveBoutiqueVst::sm_mInitRamFxPdlDriveBoutique = MakeInitImage (1, 0.16665651f, 0.0f);

CDWFXPdlDriveBoutiqueVst::CDWFXPdlDriveBoutiqueVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, "BOUTIQUE")
{
    InitializeModel (AEffectFourCC ("PDBT"), &sm_mInitRamFxPdlDriveBoutique, &sm_amPdlDriveBoutiqueParamDesc,
                     { true, 0.09f }); // DRIVE: square law from 0.09
}
