#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"
#include "effects/utility/UtilUnitHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr float kFcMin = 100.0f, kFcMax = 16000.0f;
constexpr float kGainMin = -64.0f, kGainMax = 24.0f;
constexpr const char* kName = "EMPHASIS MONO";

inline bool ValidIndex (int index) { return index == 0 || index == 1; }
} // namespace

const tagParamDesc CDWFXShelvingHighEqEmphasisMonoVst::sm_amShelvingHighEqEmphasisMonoParamDesc[kNumParams] = {
    { kParamKindHertz, "SHEQFc", "Hz", 15901, 1.0f, kFcMin, kFcMax, 3581.0f, 0u },
    { kParamKindTenthDecibel, "SHEQGain", "dB", 890, 0.1f, kGainMin, kGainMax, 4.5f, 0u },
};

CDWFXShelvingHighEqEmphasisMonoVst::CDWFXShelvingHighEqEmphasisMonoVst (audioMasterCallback audioMaster)
    : CDWFXVst (audioMaster)
{
    setNumInputs (1);
    setNumOutputs (1);
    m_pDspRam = new float[kDspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pWorkArea = new (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte) ShelvingHighEqWorkArea();
    setUniqueID (AEffectFourCC ("SHEM"));
    SetParamDescTable (sm_amShelvingHighEqEmphasisMonoParamDesc, kNumParams);
    SetSampleRate (GetSampleRate());
    SetParameter (kFc, CParameter::Regulate (3581.0f, kFcMin, kFcMax), 0);
    SetParameter (kGain, CParameter::Regulate (4.5f, kGainMin, kGainMax), 0);
}

CDWFXShelvingHighEqEmphasisMonoVst::~CDWFXShelvingHighEqEmphasisMonoVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXShelvingHighEqEmphasisMonoVst::Process (float**, float**, int) {}

void CDWFXShelvingHighEqEmphasisMonoVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    juce::ScopedNoDenormals noDenormals;
    if (numSamples > 0)
        ProcessShelvingHighEqChannel (*m_pWorkArea, m_pWorkArea->x1L, m_pWorkArea->y1L, in[0], out[0], numSamples);
}

void CDWFXShelvingHighEqEmphasisMonoVst::SetParameter (int index, float normalised, int delay)
{
    // Kept inside the descriptor's range: beyond it the shelf's design has no stable solution.
    const float x = std::clamp (normalised, 0.0f, 1.0f);
    if (index == kFc)
        m_fFcHz = CParameter::Convert (x, kFcMin, kFcMax);
    else if (index == kGain)
        m_fGainDb = CParameter::Convert (x, kGainMin, kGainMax);
    else
        return;

    SEQCoefficients c;
    CalculateHighSEq2Coeffs (m_fFcHz, m_fGainDb, &c);
    AddEventFloat (delay, &m_pWorkArea->b0, c.b0);
    AddEventFloat (delay, &m_pWorkArea->b1, c.b1);
    AddEventFloat (delay, &m_pWorkArea->a1, c.a1);
}

void CDWFXShelvingHighEqEmphasisMonoVst::SetParameterFromGui (int index, float value)
{
    if (index == kFc)
        SetParameter (kFc, CParameter::Regulate (value, kFcMin, kFcMax), 0);
    else if (index == kGain)
        SetParameter (kGain, CParameter::Regulate (value, kGainMin, kGainMax), 0);
}

float CDWFXShelvingHighEqEmphasisMonoVst::GetParameter (int index)
{
    if (index == kFc)
        return CParameter::Regulate (m_fFcHz, kFcMin, kFcMax);
    if (index == kGain)
        return CParameter::Regulate (m_fGainDb, kGainMin, kGainMax);
    return 0.0f;
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterFromGui (int index, float* out)
{
    if (out == nullptr)
        return;
    if (index == kFc)
        *out = CParameter::Convert (GetParameter (kFc), kFcMin, kFcMax);
    else if (index == kGain)
        *out = CParameter::Convert (GetParameter (kGain), kGainMin, kGainMax);
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterDescription (int index, int field, void* out)
{
    if (ValidIndex (index) && field >= 0 && field <= kParamDescFieldDefault)
        WriteParamDescField (sm_amShelvingHighEqEmphasisMonoParamDesc[index], field, out);
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetNumParameters (int which, int* out)
{
    if (out == nullptr)
        return;
    if (which == 0)
        *out = 0;
    else if (which == 1)
        *out = kNumParams;
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterString (int index, char* text)
{
    if (text == nullptr)
        return;
    if (ValidIndex (index))
        std::snprintf (text, kTextSize, "%f%.8s", static_cast<double> (index == kFc ? m_fFcHz : m_fGainDb),
                       sm_amShelvingHighEqEmphasisMonoParamDesc[index].szUnit);
    else
        *text = '\0';
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterDisplay (int index, char* text)
{
    if (text == nullptr)
        return;
    if (index == kFc)
        std::snprintf (text, kTextSize, "%.0f", static_cast<double> (m_fFcHz));
    else if (index == kGain)
        std::snprintf (text, kTextSize, "%.1f", static_cast<double> (m_fGainDb));
    else
        *text = '\0';
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterName (int index, char* text)
{
    if (text != nullptr)
        UtilPadCopy (text, ValidIndex (index) ? sm_amShelvingHighEqEmphasisMonoParamDesc[index].szName : "");
}

void CDWFXShelvingHighEqEmphasisMonoVst::GetParameterLabel (int index, char* text)
{
    if (text != nullptr)
        UtilPadCopy (text, ValidIndex (index) ? sm_amShelvingHighEqEmphasisMonoParamDesc[index].szUnit : "");
}

bool CDWFXShelvingHighEqEmphasisMonoVst::GetEffectName (char* name)
{
    Strcpy (name, AudioEffectX::kEffectNameSize, kName);
    return true;
}

bool CDWFXShelvingHighEqEmphasisMonoVst::GetProductString (char* text)
{
    Strcpy (text, AudioEffectX::kEffectNameSize, kName);
    return true;
}
