#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"

// DRIVE LEVEL TONE, HpfFc PreEq(Fc Gain Q) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveFuzzVst::sm_amPdlDriveFuzzParamDesc = MakeParamTable ({
    { 40, 69, 72,
      10, 2885, -240, 24, 110, -80, 19,
      190, 40, 12, 6515, 50, 3, 3232, -120 } });

const SPdlDriveArea CDWFXPdlDriveFuzzVst::sm_mInitRamFxPdlDriveFuzz = MakeInitImage (4, 0.047027595f, 0.0f);

CDWFXPdlDriveFuzzVst::CDWFXPdlDriveFuzzVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster)
{
    InitializeModel (PdlFourCC ("PDFZ"), &sm_mInitRamFxPdlDriveFuzz, &sm_amPdlDriveFuzzParamDesc);
}

void CDWFXPdlDriveFuzzVst::SetParameterFromGui (int index, float value)
{
    CDWFXPdlDriveVst::SetParameterFromGui (index, value);
    if (index == kDrive)
    {
        const float x = GetDrivePosition();
        SetDriveTarget (CParameter::Convert (x * x, 0.1f, 1.0f)); // square law from 0.1
    }
}

bool CDWFXPdlDriveFuzzVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "FUZZ");
    return true;
}

bool CDWFXPdlDriveFuzzVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "FUZZ");
    return true;
}
