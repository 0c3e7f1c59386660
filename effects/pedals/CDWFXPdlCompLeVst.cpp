#include "effects/pedals/CDWFXPdlCompLeVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;
} // namespace

const tagParamDesc CDWFXPdlCompLeVst::sm_amPdlCompLeParamDesc[kNumParams] = {
    { kParamKindNumber, "SENS", "", 91, 1.0f, 0.0f, 90.0f, 19.0f, kPanel },
    { kParamKindNumber, "LEVEL", "", 101, 1.0f, 0.0f, 100.0f, 54.0f, kPanel },
};

const SPdlCompLeArea CDWFXPdlCompLeVst::sm_mInitRamFxPdlCompLe = {
    0.0f,          // level target
    0.0f,          // gain target
    0.0082871923f, // c1: about 121 samples
    16,            // min window
    451,           // max window
    0.0014648439f, // threshold
    0.11111118f,   // attack factor
    0.9999851f,    // release factor: about 67,000 samples
    0.75f,         // make-up / 128
    0.98828137f,   // output high-pass pole: about 82 Hz
    0.015625f,     // floor
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f
};

CDWFXPdlCompLeVst::CDWFXPdlCompLeVst (audioMasterCallback audioMaster)
    : CDWFXVst (audioMaster),
      m_pBlock (std::make_unique<Block>())
{
    setNumInputs (1);
    setNumOutputs (1);
    m_pDspRam = m_pBlock->afCommon;
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pArea = &m_pBlock->area;
    setUniqueID (PdlFourCC ("PCML"));
    m_pInitImage = &sm_mInitRamFxPdlCompLe;
    *m_pArea = *m_pInitImage;
    // From the held peak on, the words start at 0.
    std::memset (&m_pArea->fHeldPeak, 0, sizeof (SPdlCompLeArea) - offsetof (SPdlCompLeArea, fHeldPeak));
    SetParamDescTable (sm_amPdlCompLeParamDesc, kNumParams);
    SetParameterFromGui (kSens, sm_amPdlCompLeParamDesc[kSens].fDefault);
    SetParameterFromGui (kLevel, sm_amPdlCompLeParamDesc[kLevel].fDefault);
}

CDWFXPdlCompLeVst::~CDWFXPdlCompLeVst()
{
    m_pDspRam = nullptr;
    m_pArea = nullptr;
    m_pBlock.reset();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlCompLeVst::SetParameterFromGui (int index, float value)
{
    const int v = PdlTruncToInt (value);
    switch (index)
    {
        case kSens:
        {
            m_aiParamValue[index] = v;
            const float a = CParameter::RegulateFromInt (v, 91, 0);
            m_afPosition[index] = a;
            // The signal path multiplies by 4 x gain: -29.1 dB at 0 up to 0 dB at 90.
            AddEventFloat (0, &m_pArea->fTargetGain, CParameter::Convert (a * a, 0.0087890634f, 0.25f));
            break;
        }
        case kLevel:
        {
            m_aiParamValue[index] = v;
            const float b = CParameter::RegulateFromInt (v, 101, 0);
            m_afPosition[index] = b;
            AddEventFloat (0, &m_pArea->fTargetLevel, CParameter::Convert (CalculateCCurve (b), 0.0f, 0.5f));
            break;
        }
        default: break;
    }
}

void CDWFXPdlCompLeVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && index >= 0 && index < kNumParams)
        *out = static_cast<float> (m_aiParamValue[index]);
}

void CDWFXPdlCompLeVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = kNumParams;
}

void CDWFXPdlCompLeVst::SetParameter (int index, float normalised, int)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        SetParameterFromGui (index, static_cast<float> (CParameter::QuantizeToInt (normalised, row->nSteps, 0)));
}

float CDWFXPdlCompLeVst::GetParameter (int index)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        return CParameter::RegulateFromInt (m_aiParamValue[index], row->nSteps, static_cast<int> (row->fMin));
    return 0.0f;
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlCompLeVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    PdlFormatTenths (text, value, index == kSens ? 1.0f : 0.0f, unit);
}

void CDWFXPdlCompLeVst::GetParameterString (int index, char* text)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        FormatValue (index, m_aiParamValue[index], row->szUnit, text);
    else
        PdlClearText (text);
}

void CDWFXPdlCompLeVst::GetParameterValueString (int index, float value, char* text)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        FormatValue (index, PdlTruncToInt (value), row->szUnit, text);
    else
        PdlClearText (text);
}

void CDWFXPdlCompLeVst::GetParameterDisplay (int index, char* text)
{
    if (GetParamDesc (index) != nullptr)
        FormatValue (index, m_aiParamValue[index], nullptr, text);
    else
        PdlClearText (text);
}

void CDWFXPdlCompLeVst::GetParameterName (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    Strcpy (text, tagParamDesc::kNameSize, row != nullptr ? row->szName : "");
}

void CDWFXPdlCompLeVst::GetParameterLabel (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    Strcpy (text, tagParamDesc::kUnitSize, row != nullptr ? row->szUnit : "");
}

bool CDWFXPdlCompLeVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "COMP LE");
    return true;
}

bool CDWFXPdlCompLeVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "COMP LE");
    return true;
}

int CDWFXPdlCompLeVst::GetVendorVersion() { return kVendorVersion; }
int CDWFXPdlCompLeVst::GetUniqueId() { return 0; }

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlCompLeVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea->fEnvelopeCoeff = m_pInitImage->fEnvelopeCoeff;
    m_pArea->iMinWindow = m_pInitImage->iMinWindow;
    m_pArea->iMaxWindow = m_pInitImage->iMaxWindow;
    SetStateOfInitialize (true);
}

void CDWFXPdlCompLeVst::ClearDspRam()
{
    m_bClearPending.store (true, std::memory_order_release);
}

void CDWFXPdlCompLeVst::ClearHistories() noexcept
{
    // The held peak through the high-pass state; targets and smoothed values stay.
    std::memset (&m_pArea->fHeldPeak, 0,
                 offsetof (SPdlCompLeArea, fSmoothGain) - offsetof (SPdlCompLeArea, fHeldPeak));
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlCompLeVst::Process (float**, float**, int) {}

void CDWFXPdlCompLeVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (m_bClearPending.load (std::memory_order_relaxed) && m_bClearPending.exchange (false, std::memory_order_acquire))
        ClearHistories();

    SPdlCompLeArea& a = *m_pArea;
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float gainTarget = DspLoadFloat (&a.fTargetGain);
    const float levelTarget = DspLoadFloat (&a.fTargetLevel);
    const float c1 = a.fEnvelopeCoeff;
    const std::int32_t minWindow = a.iMinWindow;
    const std::int32_t maxWindow = a.iMaxWindow;
    const float threshold = a.fThreshold;
    const float attack = a.fAttackFactor;
    const float release = a.fReleaseFactor;
    const float makeup = 128.0f * a.fMakeup;
    const float pole = a.fHighPassPole;
    const float floor = a.fFloor;

    float gain = a.fSmoothGain;
    float level = a.fSmoothLevel;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        gain = DspSmooth (gain, gainTarget, k);
        level = DspSmooth (level, levelTarget, k);

        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // Reduction that brings the held peak of the previous sample down to the threshold.
        const float excess = a.fHeldPeak - threshold;
        const float h = excess >= 0.0f ? excess / a.fHeldPeak : 0.0f;

        const float s = DspLimit (4.0f * gain * x);
        a.fGainedInput = s;
        const float signTest = a.fPrevInput * x;
        a.fPrevInput = x;

        a.fEnvelope = DspQuantize (DspLimit (a.fEnvelope + c1 * (std::fabs (s) - a.fEnvelope)));
        a.fWindowMax = DspLimit (a.fEnvelope > a.fWindowMax ? a.fEnvelope : a.fWindowMax);

        // A window lasts at least minWindow samples and ends at a sign change of the raw input
        // or after maxWindow samples.
        const std::int32_t count = a.iCounter - 1;
        a.iCounter = count;
        const bool reset = count + minWindow <= 0 && (count + maxWindow < 0 || signTest < 0.0f);
        if (reset)
        {
            a.iCounter = 0;
            a.fPrevWindowMax = a.fWindowMax;
            a.fWindowMax = 0.0f;
            a.fHeldPeak = 0.0f;
        }
        else
        {
            a.fHeldPeak = a.fWindowMax > a.fPrevWindowMax ? a.fWindowMax : a.fPrevWindowMax;
        }

        float g1;
        float extra = 0.0f;
        if (a.fReduction <= h)
        {
            const float d = DspLimit (attack * (h - a.fPrevReductionTarget));
            g1 = a.fReduction + d < h ? a.fReduction + d : h;
            extra = d > 0.0f ? d : 0.0f;
        }
        else
        {
            g1 = a.fReduction * release;
        }
        a.fPrevReductionTarget = h;
        a.fReduction = DspQuantize (DspLimit (g1));

        const float y = DspLimit (s * (1.0f - a.fReduction));
        if (std::fabs (y) >= floor)
            a.fReduction = DspLimit (a.fReduction + extra);

        const float z = DspLimit (makeup * y);
        a.fHighPassState = DspLimit (DspQuantize (level * (z - a.fPrevHighPassIn) + pole * a.fHighPassState));
        a.fPrevHighPassIn = z;
        output[i] = a.fHighPassState;
    }

    a.fSmoothGain = gain;
    a.fSmoothLevel = level;
}
