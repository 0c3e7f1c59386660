/*
 * Adds one- and two-octave-down voices to a mono input. A low-passed copy of the input drives
 * positive and negative peak detectors, whose flip-flop clocks two sign dividers; the smoothed
 * divider squares multiply the input, and a second low-pass rounds off the result before the
 * direct signal joins it. ApplyParameter writes voice targets and the square smoother's pole into
 * the DSP RAM area, which ProcessReplacing loads once per block. Detector, divider and filter
 * states stay in that area between blocks.
 */
#include "effects/pedals/CDWFXPdlOctaveVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;
// Upper bound of the three voice targets. The output stage doubles the sum, so a target at this
// bound yields a gain of 2 * 0.7062687 = 1.4125, about +3 dB.
constexpr float kVoiceScale = 0.7062687f;
} // namespace

const tagParamDesc CDWFXPdlOctaveVst::sm_amPdlOctaveParamDesc[kNumParams] = {
    { kParamKindNumber, "DIRECT", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, kPanel },
    { kParamKindNumber, "1 OCTAVE", "", 101, 1.0f, 0.0f, 100.0f, 35.0f, kPanel },
    { kParamKindNumber, "2 OCTAVE", "", 101, 1.0f, 0.0f, 100.0f, 17.0f, kPanel },
    { kParamKindHertz, "LPF", "", 30001, 1.0f, 0.0f, 30000.0f, 10000.0f, 0 }, // tenths of a hertz
};

// Builds the reset state. Smoothed levels start at 0, so the voices glide in from silence after a
// reset.
SPdlOctaveArea CDWFXPdlOctaveVst::MakeInitImage()
{
    SPdlOctaveArea image;
    std::memset (&image, 0, sizeof image);
    image.fInputGain = 1.0f;
    image.fDetectorDamp = 1.0f;
    image.fOutputDamp = 1.0f;
    image.fDetectorCoeff = 0.17422487f; // corner near 1.2 kHz
    image.fOutputCoeff = 0.071472175f;  // corner near 500 Hz
    image.fPeakDecay = 0.99414074f;     // about 170 samples
    image.fFlipFlop = 1.0f;
    // The dividers work by changing sign, so they must start at a non-zero value; from 0 they
    // would stay at 0 and mute both octave voices.
    image.fDivide2 = 1.0f;
    image.fDivide4 = 1.0f;
    return image;
}

const SPdlOctaveArea CDWFXPdlOctaveVst::sm_mInitRamFxPdlOctave = CDWFXPdlOctaveVst::MakeInitImage();

CDWFXPdlOctaveVst::CDWFXPdlOctaveVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 1, "OCTAVE")
{
    // Sets up the area and table that ApplyParameter uses, so it has to precede ApplyDefaults.
    StartModel (AEffectFourCC ("POCT"), sm_mInitRamFxPdlOctave, sm_amPdlOctaveParamDesc, kNumParams, kNumPanelParams);
    SetSampleRate (GetSampleRate());
    ApplyDefaults();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlOctaveVst::ApplyParameter (int index, int v)
{
    SPdlOctaveArea& a = *m_pArea;

    switch (index)
    {
        case kDirect:
        case kOctave1:
        case kOctave2:
        {
            const float p = CParameter::RegulateFromInt (v, 101, 0);
            m_afPosition[index] = p;
            float* target = index == kDirect ? &a.fTargetDirect : (index == kOctave1 ? &a.fTargetOctave1 : &a.fTargetOctave2);
            // The position passes through the curve first and is then scaled, so the three voices
            // share one taper and one ceiling.
            AddEventFloat (0, target, CParameter::Convert (CalculateCCurve (p), 0.0f, kVoiceScale));
            break;
        }
        case kLpf:
        {
            // A negative corner would make the square smoothers diverge: the table range holds.
            m_fLpfHz = static_cast<float> (DspClampToRow (v, GetParamDesc (kLpf))) * 0.1f;
            SEQCoefficients c;
            CalculateLpfCoeffs (m_fLpfHz, &c);
            // The pole alone is stored, because the loop derives the input weight as 1 - pole. The
            // default row value of 10000 means a 1000 Hz corner.
            AddEventFloat (0, &a.fSquarePole, c.a1);
            break;
        }
        default: break;
    }
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlOctaveVst::FormatValue (int, int value, const char* unit, char* text) const
{
    PdlFormatTenths (text, value, 0.0f, unit);
}

// ---- Sample rate --------------------------------------------------------------------------

void CDWFXPdlOctaveVst::SetSampleRate (float) {}

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlOctaveVst::InitializeDspRam()
{
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    // The image copy would zero the voice targets, so they are saved before it and restored after
    // it; the panel settings thus outlive the copy.
    const float direct = m_pArea->fTargetDirect;
    const float octave1 = m_pArea->fTargetOctave1;
    const float octave2 = m_pArea->fTargetOctave2;
    *m_pArea = *m_pInitImage;
    m_pArea->fTargetDirect = direct;
    m_pArea->fTargetOctave1 = octave1;
    m_pArea->fTargetOctave2 = octave2;
    SetSampleRate (GetSampleRate());
    // The copied image holds a pole of 0, so the LPF row is applied again from its table default;
    // an earlier LPF setting is not kept.
    SetParameterFromGui (kLpf, sm_amPdlOctaveParamDesc[kLpf].fDefault);
    SetStateOfInitialize (true);
}

// Leaves the flip-flop and both dividers as they are: the dividers must stay at +1 or -1, since a
// zero could never toggle. Targets and smoothed levels are kept too.
void CDWFXPdlOctaveVst::ClearHistories() noexcept
{
    SPdlOctaveArea& a = *m_pArea;
    a.fPositivePeakFlag = a.fNegativePeakFlag = 0.0f;
    a.fBand1 = a.fLow1 = a.fBand2 = a.fLow2 = 0.0f;
    a.fPositivePeak = a.fNegativePeak = 0.0f;
    a.fSquare1 = a.fSquare2 = 0.0f;
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlOctaveVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    // An early return leaves a clear request pending for the next valid block.
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (TakeClearRequest())
        ClearHistories();

    SPdlOctaveArea& a = *m_pArea;
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float directTarget = DspLoadFloat (&a.fTargetDirect);
    const float octave1Target = DspLoadFloat (&a.fTargetOctave1);
    const float octave2Target = DspLoadFloat (&a.fTargetOctave2);
    const float pole = DspLoadFloat (&a.fSquarePole);
    const float gin = a.fInputGain;
    const float d1 = a.fDetectorDamp;
    const float d2 = a.fOutputDamp;
    const float f1 = a.fDetectorCoeff;
    const float f2 = a.fOutputCoeff;
    const float decay = a.fPeakDecay;

    float direct = a.fSmoothDirect;
    float octave1 = a.fSmoothOctave1;
    float octave2 = a.fSmoothOctave2;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        direct = DspSmooth (direct, directTarget, k);
        octave1 = DspSmooth (octave1, octave1Target, k);
        octave2 = DspSmooth (octave2, octave2Target, k);

        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // State-variable low-pass that feeds the peak detectors.
        a.fBand1 = DspQuantize ((gin * x - d1 * a.fBand1 - a.fLow1) * f1 + a.fBand1);
        // Uses the band value updated just above, not the previous one; this order is part of the
        // filter's recursion.
        a.fLow1 = DspQuantize (a.fBand1 * f1 + a.fLow1);
        const float hp = a.fLow1 > 0.0f ? a.fLow1 : 0.0f;
        // Turns the negative half into a positive height: fLow1 = -0.3 gives hn = 0.3 and hp = 0.
        float hn = -a.fLow1;
        hn = hn < 0.0f ? 0.0f : (hn > 1.0f ? 1.0f : hn);

        // The held peak sinks a little each sample, so a later, slightly lower crest can still
        // register: 0.5 falls to about 0.497 after one sample. Smaller ripples between crests stay
        // below it and raise no flag.
        a.fPositivePeak *= decay;
        a.fPositivePeakFlag = 0.0f;
        if (a.fPositivePeak <= hp)
        {
            a.fPositivePeak = hp;
            a.fPositivePeakFlag = 1.0f;
        }
        a.fNegativePeak *= decay;
        a.fNegativePeakFlag = 0.0f;
        if (a.fNegativePeak <= hn)
        {
            a.fNegativePeak = hn;
            a.fNegativePeakFlag = 1.0f;
        }

        // A new positive peak sets the flip-flop, a new negative one (winning ties) clears it.
        const float oldFlipFlop = a.fFlipFlop;
        if (a.fPositivePeakFlag == 1.0f)
            a.fFlipFlop = 1.0f;
        // In silence both peaks and both halves are 0, so both flags are set; clearing last leaves
        // the flip-flop at 0, and no false edge reaches the dividers.
        if (a.fNegativePeakFlag == 1.0f)
            a.fFlipFlop = 0.0f;

        // Each rising edge toggles D2; each rise of D2 toggles D4.
        if (a.fFlipFlop - oldFlipFlop > 0.0f)
        {
            // From +1, successive edges give D2 = -1, +1, -1, +1, while D4 flips on the second and
            // fourth. With one edge per input cycle, D2 repeats every two cycles and D4 every
            // four.
            a.fDivide2 = -a.fDivide2;
            if (a.fDivide2 > 0.0f)
                a.fDivide4 = -a.fDivide4;
        }

        // The weights pole and 1 - pole add up to 1, so the smoothed square settles towards +1 or
        // -1 whatever the corner; smoothing softens the switching steps.
        a.fSquare1 = DspQuantize (pole * a.fSquare1 + (1.0f - pole) * a.fDivide2);
        a.fSquare2 = DspQuantize (pole * a.fSquare2 + (1.0f - pole) * a.fDivide4);

        // Multiplying by the input makes the voices follow its loudness. A 220 Hz tone times its
        // 110 Hz square contains 110 Hz and 330 Hz, and the low-pass below weakens the higher
        // parts.
        const float m = octave2 * a.fSquare2 * x + octave1 * a.fSquare1 * x;
        a.fBand2 = DspQuantize ((m - d2 * a.fBand2 - a.fLow2) * f2 + a.fBand2);
        a.fLow2 = DspQuantize (a.fBand2 * f2 + a.fLow2);

        // The direct signal bypasses the octave low-pass and keeps its treble; the doubling
        // applies to both paths.
        output[i] = 2.0f * (x * direct + a.fLow2);
    }

    // Keeps the glide positions so that the next block carries on without a step in level.
    a.fSmoothDirect = direct;
    a.fSmoothOctave1 = octave1;
    a.fSmoothOctave2 = octave2;
}
