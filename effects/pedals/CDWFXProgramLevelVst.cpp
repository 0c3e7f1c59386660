#include "effects/pedals/CDWFXProgramLevelVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

const tagParamDesc CDWFXProgramLevelVst::sm_amProgramLevelParamDesc[1] = {
    { kParamKindNumber, "PROGRAM LEVEL", "", 201, 1.0f, 0.0f, 200.0f, 50.0f, 0 },
};

CDWFXProgramLevelVst::CDWFXProgramLevelVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 2, "PROGRAM LEVEL")
{
    setUniqueID (AEffectFourCC ("PGLV"));
    m_pArea->fLevel = 0.0f;
    m_pArea->fBoost = 0.0f;
    SetParamTable (sm_amProgramLevelParamDesc, 1, 1);
    ApplyDefaults();
}

void CDWFXProgramLevelVst::ApplyParameter (int, int value)
{
    // The stored value reads back as given; the gain follows the table's 0..200 range, so a
    // damaged program cannot ask for an unbounded boost.
    const int v = value < 0 ? 0 : (value > kMaxValue ? kMaxValue : value);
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

void CDWFXProgramLevelVst::FormatValue (int, int value, const char* unit, char* text) const
{
    PdlFormatTenths (text, value, 0.0f, unit);
}

void CDWFXProgramLevelVst::GetParameterValueString (int index, float value, char* text)
{
    CDWFXVst::GetParameterValueString (index, value, text);
}

void CDWFXProgramLevelVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    m_pArea->fLevel = 0.0f;
    m_pArea->fBoost = 0.0f;
    SetParameterFromGui (0, sm_amProgramLevelParamDesc[0].fDefault);
}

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
