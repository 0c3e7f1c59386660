#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveOrangeDistVst::sm_amPdlDriveOrangeDistParamDesc = MakeParamTable ({
    { 45, 69, 66,
      170, 10259, 30, 6, 100, 40, 8,
      8679, 110, 7, 2167, 30, 10, 7568, -240 } });

const SPdlDriveArea CDWFXPdlDriveOrangeDistVst::sm_mInitRamFxPdlDriveOrangeDist = MakeInitImage (5, 0.03125f, 0.0f);

CDWFXPdlDriveOrangeDistVst::CDWFXPdlDriveOrangeDistVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster)
{
    InitializeModel (PdlFourCC ("PDOD"), &sm_mInitRamFxPdlDriveOrangeDist, &sm_amPdlDriveOrangeDistParamDesc);
}

void CDWFXPdlDriveOrangeDistVst::SetParameterFromGui (int index, float value)
{
    CDWFXPdlDriveVst::SetParameterFromGui (index, value);
    if (index == kDrive)
    {
        const float x = GetDrivePosition();
        SetDriveTarget (CParameter::Convert (x * x, 0.1f, 1.0f)); // square law from 0.1
    }
}

bool CDWFXPdlDriveOrangeDistVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "ORANGE DIST");
    return true;
}

bool CDWFXPdlDriveOrangeDistVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "ORANGE DIST");
    return true;
}
