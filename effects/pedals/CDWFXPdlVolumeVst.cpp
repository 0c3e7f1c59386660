#include "effects/pedals/CDWFXPdlVolumeVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

const tagParamDesc CDWFXPdlVolumeVst::sm_amPdlVolumeParamDesc[1] = {
    { kParamKindNumber, "VOLUME", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kParamFlagExpPedal },
};

CDWFXPdlVolumeVst::CDWFXPdlVolumeVst (audioMasterCallback audioMaster)
    : CDWFXVst (audioMaster),
      m_pBlock (std::make_unique<Block>())
{
    setNumInputs (1);
    setNumOutputs (1);
    m_pDspRam = m_pBlock->afCommon;
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pArea = &m_pBlock->area;
    setUniqueID (PdlFourCC ("PVOL"));
    m_pArea->fTargetGain = 0.0f;
    m_pArea->fSmoothGain = 0.0f;
    SetParamDescTable (sm_amPdlVolumeParamDesc, 1);
    SetParameterFromGui (0, sm_amPdlVolumeParamDesc[0].fDefault);
}

CDWFXPdlVolumeVst::~CDWFXPdlVolumeVst()
{
    m_pDspRam = nullptr;
    m_pArea = nullptr;
    m_pBlock.reset();
}

void CDWFXPdlVolumeVst::SetParameterFromGui (int index, float value)
{
    if (index != 0)
        return;
    m_iValue = PdlTruncToInt (value);
    m_fPosition = CParameter::RegulateFromInt (m_iValue, 101, 0);
    AddEventFloat (0, &m_pArea->fTargetGain, m_fPosition * m_fPosition);
}

void CDWFXPdlVolumeVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && index == 0)
        *out = static_cast<float> (m_iValue);
}

void CDWFXPdlVolumeVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = 1;
}

void CDWFXPdlVolumeVst::SetParameter (int index, float normalised, int)
{
    if (index == 0)
        SetParameterFromGui (0, static_cast<float> (CParameter::QuantizeToInt (normalised, 101, 0)));
}

float CDWFXPdlVolumeVst::GetParameter (int index)
{
    return index == 0 ? CParameter::RegulateFromInt (m_iValue, 101, 0) : 0.0f;
}

void CDWFXPdlVolumeVst::GetParameterString (int index, char* text)
{
    if (index == 0)
        PdlFormatTenths (text, m_iValue, 0.0f, sm_amPdlVolumeParamDesc[0].szUnit);
    else
        PdlClearText (text);
}

void CDWFXPdlVolumeVst::GetParameterValueString (int index, float value, char* text)
{
    if (index == 0)
        PdlFormatTenths (text, PdlTruncToInt (value), 0.0f, sm_amPdlVolumeParamDesc[0].szUnit);
    else
        PdlClearText (text);
}

void CDWFXPdlVolumeVst::GetParameterDisplay (int index, char* text)
{
    if (index == 0)
        PdlFormatTenths (text, m_iValue, 0.0f, nullptr);
    else
        PdlClearText (text);
}

void CDWFXPdlVolumeVst::GetParameterName (int index, char* text)
{
    Strcpy (text, tagParamDesc::kNameSize, index == 0 ? sm_amPdlVolumeParamDesc[0].szName : "");
}

void CDWFXPdlVolumeVst::GetParameterLabel (int index, char* text)
{
    Strcpy (text, tagParamDesc::kUnitSize, index == 0 ? sm_amPdlVolumeParamDesc[0].szUnit : "");
}

bool CDWFXPdlVolumeVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "VOLUME");
    return true;
}

bool CDWFXPdlVolumeVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "VOLUME");
    return true;
}

int CDWFXPdlVolumeVst::GetVendorVersion() { return kVendorVersion; }
int CDWFXPdlVolumeVst::GetUniqueId() { return 0; }

void CDWFXPdlVolumeVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    m_pArea->fSmoothGain = 0.0f;
    SetStateOfInitialize (true);
}

void CDWFXPdlVolumeVst::Process (float**, float**, int) {}

void CDWFXPdlVolumeVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;

    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float target = DspLoadFloat (&m_pArea->fTargetGain);
    float gain = m_pArea->fSmoothGain;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (input[i]);
        input[i] = x;
        gain = DspSmooth (gain, target, k);
        output[i] = gain * x;
    }
    m_pArea->fSmoothGain = gain;
}
