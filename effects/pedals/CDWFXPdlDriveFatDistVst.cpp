#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveFatDistVst::sm_amPdlDriveFatDistParamDesc = MakeParamTable ({
    { 43, 42, 72,
      240, 15000, -110, 6, 130, -20, 10,
      8002, 0, 34, 15000, -80, 25, 13110, -360 } });

const SPdlDriveArea CDWFXPdlDriveFatDistVst::sm_mInitRamFxPdlDriveFatDist = MakeInitImage (5, 0.1060486f, 0.0f);

CDWFXPdlDriveFatDistVst::CDWFXPdlDriveFatDistVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster)
{
    InitializeModel (PdlFourCC ("PDFD"), &sm_mInitRamFxPdlDriveFatDist, &sm_amPdlDriveFatDistParamDesc);
}

void CDWFXPdlDriveFatDistVst::SetParameterFromGui (int index, float value)
{
    CDWFXPdlDriveVst::SetParameterFromGui (index, value);
    if (index == kDrive)
    {
        const float x = GetDrivePosition();
        SetDriveTarget (CParameter::Convert (x * x, 0.01f, 1.0f)); // square law from 0.01
    }
}

bool CDWFXPdlDriveFatDistVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "FAT DIST");
    return true;
}

bool CDWFXPdlDriveFatDistVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "FAT DIST");
    return true;
}
