/*
 * Compresses one channel sample by sample against a peak held over short windows. ApplyParameter
 * turns the two knobs into target words in the unit area of the DSP RAM, and ProcessReplacing
 * glides toward them while it tracks an envelope, derives the wanted reduction from the held peak
 * and applies gain, make-up and a high-pass. Detector and filter state lives in that same area, so
 * it carries over from block to block. The constructor has to load the start image before it
 * applies the defaults, because those write into the area.
 */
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

// The values are positional and must follow the field order of SPdlCompLeArea, which puts the
// level target before the gain target although SENS is the first parameter.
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
    : TPdlUnitVst (audioMaster, 1, "COMP LE")
{
    StartModel (AEffectFourCC ("PCML"), sm_mInitRamFxPdlCompLe, sm_amPdlCompLeParamDesc, kNumParams, kNumParams);
    // From the held peak on, the words start at 0.
    std::memset (&m_pArea->fHeldPeak, 0, sizeof (SPdlCompLeArea) - offsetof (SPdlCompLeArea, fHeldPeak));
    // The smoothed gain and level are still 0 here, so the first blocks fade up toward these
    // targets.
    ApplyDefaults();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlCompLeVst::ApplyParameter (int index, int v)
{
    switch (index)
    {
        case kSens:
        {
            const float a = CParameter::RegulateFromInt (v, 91, 0);
            m_afPosition[index] = a;
            // The signal path multiplies by 4 x gain: -29.1 dB at 0 up to 0 dB at 90.
            AddEventFloat (0, &m_pArea->fTargetGain, CParameter::Convert (a * a, 0.0087890634f, 0.25f));
            break;
        }
        case kLevel:
        {
            const float b = CParameter::RegulateFromInt (v, 101, 0);
            m_afPosition[index] = b;
            AddEventFloat (0, &m_pArea->fTargetLevel, CParameter::Convert (CalculateCCurve (b), 0.0f, 0.5f));
            break;
        }
        default: break;
    }
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlCompLeVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    PdlFormatTenths (text, value, index == kSens ? 1.0f : 0.0f, unit);
}

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlCompLeVst::InitializeDspRam()
{
    InitializeCommonRam();
    // Of the unit area, only these three detector words are put back from the image here.
    m_pArea->fEnvelopeCoeff = m_pInitImage->fEnvelopeCoeff;
    m_pArea->iMinWindow = m_pInitImage->iMinWindow;
    m_pArea->iMaxWindow = m_pInitImage->iMaxWindow;
    SetStateOfInitialize (true);
}

// The range is cut by field offsets, so a field added between fHeldPeak and fSmoothGain would be
// zeroed too.
void CDWFXPdlCompLeVst::ClearHistories() noexcept
{
    // The held peak through the high-pass state; targets and smoothed values stay.
    std::memset (&m_pArea->fHeldPeak, 0,
                 offsetof (SPdlCompLeArea, fSmoothGain) - offsetof (SPdlCompLeArea, fHeldPeak));
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlCompLeVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (TakeClearRequest())
        ClearHistories();

    SPdlCompLeArea& a = *m_pArea;
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    // Targets are read once per block, so a knob moved during a block takes effect from the next
    // one.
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

        // The input is read before output[i] is written, so both pointers may name the same
        // buffer.
        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // Reduction that brings the held peak of the previous sample down to the threshold.
        const float excess = a.fHeldPeak - threshold;
        // The division happens only at or above the positive threshold, so never by zero. A held
        // peak of 0.0146 gives about 0.9, and 1 - 0.9 scales that peak back to about 0.00146.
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
        // The count runs downward: with 16 and 451 a window can close from -16 on at a sign
        // change, and closes at -452 without one. A sample of exactly 0 makes the product 0, so
        // 0.5, 0, -0.5 does not register as a change.
        const bool reset = count + minWindow <= 0 && (count + maxWindow < 0 || signTest < 0.0f);
        if (reset)
        {
            a.iCounter = 0;
            a.fPrevWindowMax = a.fWindowMax;
            a.fWindowMax = 0.0f;
            // Forces h to 0 on the next sample, which rearms the attack, since that reacts only to
            // a rise in h.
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
            // A steady h adds nothing. After a window ends h may run 0.9, 0, 0.9, and the last
            // rise gives d = 0.111 * 0.9 = 0.1, capped so that the reduction does not pass h.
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
        // This second step comes after y is computed, so it acts from the next sample on, and it
        // is not capped by h.
        if (std::fabs (y) >= floor)
            a.fReduction = DspLimit (a.fReduction + extra);

        const float z = DspLimit (makeup * y);
        // LEVEL weights the input difference, not the output, so a level change reaches the output
        // through the filter.
        a.fHighPassState = DspLimit (DspQuantize (level * (z - a.fPrevHighPassIn) + pole * a.fHighPassState));
        a.fPrevHighPassIn = z;
        output[i] = a.fHighPassState;
    }

    a.fSmoothGain = gain;
    a.fSmoothLevel = level;
}
