/*
 * Runs the shared high shelf on one channel, with its own descriptor table whose gain default is
 * +4.5 dB. Parameters, texts and the DSP RAM are handled by the base class.
 */
#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr float kFcMin = 100.0f, kFcMax = 16000.0f;
constexpr float kGainMin = -64.0f, kGainMax = 24.0f;
constexpr const char* kName = "EMPHASIS MONO";
} // namespace

const tagParamDesc CDWFXShelvingHighEqEmphasisMonoVst::sm_amShelvingHighEqEmphasisMonoParamDesc[kNumParams] = {
    { kParamKindHertz, "SHEQFc", "Hz", 15901, 1.0f, kFcMin, kFcMax, 3581.0f, 0u },
    { kParamKindTenthDecibel, "SHEQGain", "dB", 890, 0.1f, kGainMin, kGainMax, 4.5f, 0u },
};

CDWFXShelvingHighEqEmphasisMonoVst::CDWFXShelvingHighEqEmphasisMonoVst (audioMasterCallback audioMaster)
    : CDWFXShelvingHighEqVst (audioMaster, 1, kDspRamBytes, sm_amShelvingHighEqEmphasisMonoParamDesc,
                              AEffectFourCC ("SHEM"))
{
    // Must follow the base constructor, which creates the work area and copies the table that this
    // call reads.
    ApplyTableDefaults();
}

CDWFXShelvingHighEqEmphasisMonoVst::~CDWFXShelvingHighEqEmphasisMonoVst() = default;

void CDWFXShelvingHighEqEmphasisMonoVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    juce::ScopedNoDenormals noDenormals;
    // The mono signal uses the left channel's history words. A block of zero or negative length
    // returns with the history unchanged.
    if (numSamples > 0)
        ProcessShelvingHighEqChannel (*m_pWorkArea, m_pWorkArea->x1L, m_pWorkArea->y1L, in[0], out[0], numSamples);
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
