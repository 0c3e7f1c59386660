#include "effects/pedals/CDWFXProgramLevelVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

const tagParamDesc CDWFXProgramLevelVst::sm_amProgramLevelParamDesc[1] = {
    { kParamKindNumber, "PROGRAM LEVEL", "", 201, 1.0f, 0.0f, 200.0f, 50.0f, 0 },
};

CDWFXProgramLevelVst::CDWFXProgramLevelVst (audioMasterCallback audioMaster)
    : CDWFXVst (audioMaster),
      m_pBlock (std::make_unique<Block>())
{
    setNumInputs (2);
    setNumOutputs (2);
    m_pDspRam = m_pBlock->afCommon;
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pArea = &m_pBlock->area;
    setUniqueID (PdlFourCC ("PGLV"));
    m_pArea->fLevel = 0.0f;
    m_pArea->fBoost = 0.0f;
    SetParamDescTable (sm_amProgramLevelParamDesc, 1);
    SetParameterFromGui (0, sm_amProgramLevelParamDesc[0].fDefault);
}

CDWFXProgramLevelVst::~CDWFXProgramLevelVst()
{
    m_pDspRam = nullptr;
    m_pArea = nullptr;
    m_pBlock.reset();
}

void CDWFXProgramLevelVst::SetParameterFromGui (int index, float value)
{
    if (index != 0)
        return;
    m_iValue = PdlTruncToInt (value);

    // The stored value reads back as given; the gain follows the table's 0..200 range, so a
    // damaged program cannot ask for an unbounded boost.
    const int v = m_iValue < 0 ? 0 : (m_iValue > kMaxValue ? kMaxValue : m_iValue);
    float e = 1.0f;
    float boost = 1.0f;
    if (v <= 100)
        e = static_cast<float> (v) / 100.0f;
    else
        boost = 1.0f + 3.0f * static_cast<float> (v - 100) / 100.0f;
    const float level = 2.0f * CParameter::Convert (CalculateCCurve (e), 0.0f, 0.70626879f);
    AddEventFloat (0, &m_pArea->fLevel, level);
    AddEventFloat (0, &m_pArea->fBoost, boost);
}

void CDWFXProgramLevelVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && index == 0)
        *out = static_cast<float> (m_iValue);
}

void CDWFXProgramLevelVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = 1;
}

void CDWFXProgramLevelVst::SetParameter (int index, float normalised, int)
{
    if (index == 0)
        SetParameterFromGui (0, static_cast<float> (CParameter::QuantizeToInt (normalised, 201, 0)));
}

float CDWFXProgramLevelVst::GetParameter (int index)
{
    return index == 0 ? CParameter::RegulateFromInt (m_iValue, 201, 0) : 0.0f;
}

void CDWFXProgramLevelVst::GetParameterString (int index, char* text)
{
    if (index == 0)
        PdlFormatTenths (text, m_iValue, 0.0f, sm_amProgramLevelParamDesc[0].szUnit);
    else
        PdlClearText (text);
}

void CDWFXProgramLevelVst::GetParameterDisplay (int index, char* text)
{
    if (index == 0)
        PdlFormatTenths (text, m_iValue, 0.0f, nullptr);
    else
        PdlClearText (text);
}

void CDWFXProgramLevelVst::GetParameterName (int index, char* text)
{
    Strcpy (text, tagParamDesc::kNameSize, index == 0 ? sm_amProgramLevelParamDesc[0].szName : "");
}

void CDWFXProgramLevelVst::GetParameterLabel (int index, char* text)
{
    Strcpy (text, tagParamDesc::kUnitSize, index == 0 ? sm_amProgramLevelParamDesc[0].szUnit : "");
}

bool CDWFXProgramLevelVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "PROGRAM LEVEL");
    return true;
}

bool CDWFXProgramLevelVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "PROGRAM LEVEL");
    return true;
}

int CDWFXProgramLevelVst::GetVendorVersion() { return kVendorVersion; }
int CDWFXProgramLevelVst::GetUniqueId() { return 0; }

void CDWFXProgramLevelVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    m_pArea->fLevel = 0.0f;
    m_pArea->fBoost = 0.0f;
    SetParameterFromGui (0, sm_amProgramLevelParamDesc[0].fDefault);
}

void CDWFXProgramLevelVst::Process (float**, float**, int) {}

void CDWFXProgramLevelVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;

    const float level = DspLoadFloat (&m_pArea->fLevel);
    const float boost = DspLoadFloat (&m_pArea->fBoost);
    for (int c = 0; c < 2; ++c)
    {
        float* const input = in[c];
        float* const output = out[c];
        if (input == nullptr || output == nullptr)
            continue;
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = DspFlushInput (input[i]);
            input[i] = x;
            output[i] = x * level * boost;
        }
    }
}
