/*
 * Filters one or two channels with a first-order high shelf. A parameter change stores the corner
 * or gain in physical units, designs the shelf from both and sends three coefficients to the work
 * area. The per-channel routine loads them once per call and carries that channel's last input and
 * output from block to block. Derived units pass a channel count, RAM size, descriptor table and
 * id to the protected constructor, then apply their table's defaults.
 */
#include "effects/utility/CDWFXShelvingHighEqVst.h"
#include "effects/framework/DspUnitHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr float kFcMin = 100.0f, kFcMax = 16000.0f;
constexpr float kGainMin = -64.0f, kGainMax = 24.0f;

const tagParamDesc kStereoRows[CDWFXShelvingHighEqVst::kNumParams] = {
    { kParamKindHertz, "SHEQFc", "Hz", 15901, 1.0f, kFcMin, kFcMax, 3581.0f, 0u },
    { kParamKindTenthDecibel, "SHEQGain", "dB", 890, 0.1f, kGainMin, kGainMax, 0.0f, 0u },
};
} // namespace

void ProcessShelvingHighEqChannel (const ShelvingHighEqWorkArea& c, float& x1, float& y1, float* in,
                                   float* out, int numSamples) noexcept
{
    // The coefficients stay fixed for the whole call. The history is worked on in locals and
    // written back at the end, so the next block continues without a jump.
    const float b0 = DspLoadFloat (&c.b0), b1 = DspLoadFloat (&c.b1), a1 = DspLoadFloat (&c.a1);
    float px = x1, py = y1;
    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (in[i]);
        in[i] = x;
        // The a1 term is added, so a1 must carry the sign for that form. The limited value is also
        // what feeds back, which keeps the recursion bounded.
        const float y = DspQuantizeLimit (a1 * py + (b1 * px + b0 * x));
        px = x;
        py = y;
        out[i] = y;
    }
    x1 = px;
    y1 = py;
}

CDWFXShelvingHighEqVst::CDWFXShelvingHighEqVst (audioMasterCallback audioMaster)
    : CDWFXShelvingHighEqVst (audioMaster, 2, kDspRamBytes, kStereoRows, AEffectFourCC ("HPFT"))
{
}

// The table must hold kNumParams rows and is copied, so the registered descriptors live inside the
// unit. dspRamBytes must cover the common area plus a ShelvingHighEqWorkArea, because the work
// area is built in place at kUnitAreaByte.
CDWFXShelvingHighEqVst::CDWFXShelvingHighEqVst (audioMasterCallback audioMaster, int numChannels, int dspRamBytes,
                                                const tagParamDesc* table, std::int32_t uniqueId)
    : CDWFXVst (audioMaster)
{
    setNumInputs (numChannels);
    setNumOutputs (numChannels);
    m_pDspRam = new float[dspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pWorkArea = new (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte) ShelvingHighEqWorkArea();
    setUniqueID (uniqueId);
    std::copy (table, table + kNumParams, m_amParamDesc);
    SetParamDescTable (m_amParamDesc, kNumParams);
    SetSampleRate (GetSampleRate());
}

CDWFXShelvingHighEqVst::~CDWFXShelvingHighEqVst()
{
    // The work area lies inside this block, so it has no separate delete.
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXShelvingHighEqVst::ApplyTableDefaults()
{
    // Each call designs the shelf from both stored values, so the coefficients match the table
    // only after the second one.
    for (int i : { kFc, kGain })
        SetParameter (i, CParameter::Regulate (m_amParamDesc[i].fDefault, m_amParamDesc[i].fMin, m_amParamDesc[i].fMax), 0);
}

void CDWFXShelvingHighEqVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;
    ShelvingHighEqWorkArea& w = *m_pWorkArea;
    ProcessShelvingHighEqChannel (w, w.x1L, w.y1L, in[0], out[0], numSamples);
    ProcessShelvingHighEqChannel (w, w.x1R, w.y1R, in[1], out[1], numSamples);
}

void CDWFXShelvingHighEqVst::SetParameter (int index, float normalised, int delay)
{
    // Kept inside the descriptor's range: beyond it the shelf's design has no stable solution.
    const float x = std::clamp (normalised, 0.0f, 1.0f);
    if (index == kFc)
        m_fFcHz = CParameter::Convert (x, m_amParamDesc[kFc].fMin, m_amParamDesc[kFc].fMax);
    else if (index == kGain)
        m_fGainDb = CParameter::Convert (x, m_amParamDesc[kGain].fMin, m_amParamDesc[kGain].fMax);
    else
        return;

    // Corner and gain both shape every coefficient, so a change to either recomputes all three. An
    // unknown index has already returned and sends nothing.
    SEQCoefficients c;
    CalculateHighSEq2Coeffs (m_fFcHz, m_fGainDb, &c);
    AddEventFloat (delay, &m_pWorkArea->b0, c.b0);
    AddEventFloat (delay, &m_pWorkArea->b1, c.b1);
    AddEventFloat (delay, &m_pWorkArea->a1, c.a1);
}

void CDWFXShelvingHighEqVst::SetParameterFromGui (int index, float value)
{
    // SetParameter clamps the normalised value, so a request for 20000 Hz ends at the 16000 Hz
    // maximum.
    if (index == kFc || index == kGain)
        SetParameter (index, CParameter::Regulate (value, m_amParamDesc[index].fMin, m_amParamDesc[index].fMax), 0);
}

float CDWFXShelvingHighEqVst::GetParameter (int index)
{
    if (index == kFc)
        return CParameter::Regulate (m_fFcHz, m_amParamDesc[kFc].fMin, m_amParamDesc[kFc].fMax);
    if (index == kGain)
        return CParameter::Regulate (m_fGainDb, m_amParamDesc[kGain].fMin, m_amParamDesc[kGain].fMax);
    return 0.0f;
}

void CDWFXShelvingHighEqVst::GetParameterFromGui (int index, float* out)
{
    // A null pointer or unknown index leaves the caller's value untouched, whereas GetParameter
    // answers an unknown index with 0.
    if ((index == kFc || index == kGain) && out != nullptr)
        *out = CParameter::Convert (GetParameter (index), m_amParamDesc[index].fMin, m_amParamDesc[index].fMax);
}

void CDWFXShelvingHighEqVst::GetParameterDescription (int index, int field, void* out)
{
    // Both index and field are checked before the write, so a request outside the table leaves the
    // output as it was.
    if (index >= 0 && index < kNumParams && field >= 0 && field <= kParamDescFieldDefault)
        WriteParamDescField (m_amParamDesc[index], field, out);
}

void CDWFXShelvingHighEqVst::GetNumParameters (int which, int* out)
{
    if (out == nullptr)
        return;
    // Selector 0 reports no parameters and selector 1 reports both; another selector writes
    // nothing.
    if (which == 0)
        *out = 0;
    else if (which == 1)
        *out = kNumParams;
}

void CDWFXShelvingHighEqVst::GetParameterString (int index, char* text)
{
    if (text == nullptr)
        return;
    // This text carries six decimals and the unit, so 3581 Hz reads 3581.000000Hz, while
    // GetParameterDisplay gives just 3581.
    if (index == kFc)
        std::snprintf (text, kTextSize, "%f%.8s", static_cast<double> (m_fFcHz), m_amParamDesc[kFc].szUnit);
    else if (index == kGain)
        std::snprintf (text, kTextSize, "%f%.8s", static_cast<double> (m_fGainDb), m_amParamDesc[kGain].szUnit);
    else
        *text = '\0';
}

void CDWFXShelvingHighEqVst::GetParameterDisplay (int index, char* text)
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

void CDWFXShelvingHighEqVst::GetParameterName (int index, char* text)
{
    // An unknown index still fills the text, from an empty name, so the caller does not keep stale
    // characters.
    if (text != nullptr)
        DspPadCopy (text, index == kFc || index == kGain ? m_amParamDesc[index].szName : "");
}

void CDWFXShelvingHighEqVst::GetParameterLabel (int index, char* text)
{
    if (text != nullptr)
        DspPadCopy (text, index == kFc || index == kGain ? m_amParamDesc[index].szUnit : "");
}

// ---- De-emphasis --------------------------------------------------------------------------

const tagParamDesc CDWFXShelvingHighEqDeEmphasisVst::sm_amShelvingHighEqDeEmphasisParamDesc[kNumParams] = {
    { kParamKindHertz, "SHEQFc", "Hz", 15901, 1.0f, kFcMin, kFcMax, 3581.0f, 0u },
    { kParamKindTenthDecibel, "SHEQGain", "dB", 890, 0.1f, kGainMin, kGainMax, -4.5f, 0u },
};

CDWFXShelvingHighEqDeEmphasisVst::CDWFXShelvingHighEqDeEmphasisVst (audioMasterCallback audioMaster)
    : CDWFXShelvingHighEqVst (audioMaster, 2, kDspRamBytes, sm_amShelvingHighEqDeEmphasisParamDesc, AEffectFourCC ("SEDE"))
{
    // The table's -4.5 dB at 3581 Hz is the opposite of the mono emphasis unit's default at the
    // same corner, so a change to one table calls for a matching change in the other.
    ApplyTableDefaults();
}

CDWFXShelvingHighEqDeEmphasisVst::~CDWFXShelvingHighEqDeEmphasisVst() = default;

bool CDWFXShelvingHighEqDeEmphasisVst::GetEffectName (char* name)
{
    Strcpy (name, AudioEffectX::kEffectNameSize, "DE EMPHASIS");
    return true;
}

bool CDWFXShelvingHighEqDeEmphasisVst::GetProductString (char* text)
{
    Strcpy (text, AudioEffectX::kEffectNameSize, "DE EMPHASIS");
    return true;
}
