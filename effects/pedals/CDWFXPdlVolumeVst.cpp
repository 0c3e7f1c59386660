#include "effects/pedals/CDWFXPdlVolumeVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

const tagParamDesc CDWFXPdlVolumeVst::sm_amPdlVolumeParamDesc[1] = {
    { kParamKindNumber, "VOLUME", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kParamFlagExpPedal },
};

CDWFXPdlVolumeVst::CDWFXPdlVolumeVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 1, "VOLUME")
{
    setUniqueID (AEffectFourCC ("PVOL"));
    m_pArea->fTargetGain = 0.0f;
    m_pArea->fSmoothGain = 0.0f;
    SetParamTable (sm_amPdlVolumeParamDesc, 1, 1);
    ApplyDefaults();
}

void CDWFXPdlVolumeVst::ApplyParameter (int, int value)
{
    m_fPosition = CParameter::RegulateFromInt (value, 101, 0);
    AddEventFloat (0, &m_pArea->fTargetGain, m_fPosition * m_fPosition);
}

void CDWFXPdlVolumeVst::FormatValue (int, int value, const char* unit, char* text) const
{
    PdlFormatTenths (text, value, 0.0f, unit);
}

void CDWFXPdlVolumeVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    m_pArea->fSmoothGain = 0.0f;
    SetStateOfInitialize (true);
}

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
