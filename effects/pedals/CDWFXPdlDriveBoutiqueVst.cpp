#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveBoutiqueVst::sm_amPdlDriveBoutiqueParamDesc = MakeParamTable ({
    { 35, 38, 69,
      430, 750, 150, 7, 100, 70, 10,
      9295, -170, 18, 3652, 100, 3, 10000, -300 } });

const SPdlDriveArea CDWFXPdlDriveBoutiqueVst::sm_mInitRamFxPdlDriveBoutique = MakeInitImage (1, 0.16665651f, 0.0f);

CDWFXPdlDriveBoutiqueVst::CDWFXPdlDriveBoutiqueVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster)
{
    InitializeModel (PdlFourCC ("PDBT"), &sm_mInitRamFxPdlDriveBoutique, &sm_amPdlDriveBoutiqueParamDesc);
}

void CDWFXPdlDriveBoutiqueVst::SetParameterFromGui (int index, float value)
{
    CDWFXPdlDriveVst::SetParameterFromGui (index, value);
    if (index == kDrive)
    {
        const float x = GetDrivePosition();
        SetDriveTarget (CParameter::Convert (x * x, 0.09f, 1.0f)); // square law from 0.09
    }
}

bool CDWFXPdlDriveBoutiqueVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "BOUTIQUE");
    return true;
}

bool CDWFXPdlDriveBoutiqueVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "BOUTIQUE");
    return true;
}
