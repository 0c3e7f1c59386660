/*
 * Runs a mono distortion in which the input is narrowed by three filters, clipped with
 * over-sampling, voiced by three equalisers and then shaped by middle, bass and treble bands.
 * Control and audio code meet in the DSP RAM area: ApplyParameter turns row values into targets
 * and coefficients there, and ProcessReplacing loads them once at the start of a block, gliding
 * the five panel values sample by sample. Filter histories and smoothed values live in the same
 * area and carry over between blocks. The model must be started before defaults are applied,
 * because applying a row writes through the area pointer.
 */
#include "effects/pedals/CDWFXPdlMetalDistVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>

namespace
{
// The five panel rows carry this flag and the filter rows carry 0; the flagged rows come first,
// and their number equals kNumPanelParams.
constexpr std::uint32_t kPanel = kParamFlagExpPedal;
} // namespace

// Row order must match the Param enum, since the index of a row is also the switch value in
// ApplyParameter. The count column is maximum minus minimum plus 1, for example 4000 - 10 + 1 =
// 3991 for HpfFc, so a changed range needs a changed count. Q rows hold tenths: a default of 15
// becomes 1.5 when applied.
const tagParamDesc CDWFXPdlMetalDistVst::sm_amPdlMetalDistParamDesc[kNumParams] = {
    { kParamKindNumber, "DRIVE", "", 91, 1.0f, 0.0f, 90.0f, 90.0f, kPanel },
    { kParamKindNumber, "LEVEL", "", 101, 1.0f, 0.0f, 100.0f, 57.0f, kPanel },
    { kParamKindNumber, "TREBLE", "", 101, 1.0f, 0.0f, 100.0f, 46.0f, kPanel },
    { kParamKindNumber, "MIDDLE", "", 101, 1.0f, 0.0f, 100.0f, 60.0f, kPanel },
    { kParamKindNumber, "BASS", "", 101, 1.0f, 0.0f, 100.0f, 74.0f, kPanel },
    { kParamKindHertz, "HpfFc", "Hz", 3991, 1.0f, 10.0f, 4000.0f, 132.0f, 0 },
    { kParamKindHertz, "LpfFc", "Hz", 20001, 1.0f, 0.0f, 20000.0f, 677.0f, 0 },
    { kParamKindHertz, "BpfFc", "Hz", 981, 1.0f, 20.0f, 1000.0f, 952.0f, 0 },
    { kParamKindNumber, "BpfQ", "", 98, 1.0f, 3.0f, 100.0f, 15.0f, 0 },
    { kParamKindHertz, "PstEq1Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 105.0f, 0 },
    { kParamKindTenthDecibel, "PstEq1Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 120.0f, 0 },
    { kParamKindNumber, "PstEq1Q", "", 98, 1.0f, 3.0f, 100.0f, 13.0f, 0 },
    { kParamKindHertz, "PstEq2Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 4894.0f, 0 },
    { kParamKindTenthDecibel, "PstEq2Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 100.0f, 0 },
    { kParamKindNumber, "PstEq2Q", "", 98, 1.0f, 3.0f, 100.0f, 19.0f, 0 },
    { kParamKindHertz, "PstEq3Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 9924.0f, 0 },
    { kParamKindTenthDecibel, "PstEq3Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 25.0f, 0 },
    { kParamKindNumber, "PstEq3Q", "", 98, 1.0f, 3.0f, 100.0f, 8.0f, 0 },
    { kParamKindHertz, "BassBpfFc", "Hz", 981, 1.0f, 20.0f, 1000.0f, 100.0f, 0 },
    { kParamKindNumber, "BassBpfQ", "", 98, 1.0f, 3.0f, 100.0f, 13.0f, 0 },
    { kParamKindHertz, "MidBpfFc", "Hz", 3981, 1.0f, 20.0f, 4000.0f, 985.0f, 0 },
    { kParamKindNumber, "MidBpfQ", "", 98, 1.0f, 3.0f, 100.0f, 14.0f, 0 },
    { kParamKindHertz, "TrebHpfFc", "Hz", 19001, 1.0f, 1000.0f, 20000.0f, 2727.0f, 0 },
};

// Builds the reset state: filter coefficients, histories, targets and smoothed values are 0, and
// the clipper constants are then filled in. Zero coefficients pass no signal, so the filter rows
// have to be applied after this image is copied.
SPdlMetalDistArea CDWFXPdlMetalDistVst::MakeInitImage()
{
    SPdlMetalDistArea image;
    // Must come before the clipper setup, which it would otherwise wipe out; it also gives the
    // reserved words a defined value.
    std::memset (&image, 0, sizeof image);
    CPdlOversampledClipper::InitializeRam (image.clip, 8, 0.16665651f);
    return image;
}

// Filled by a function call during static initialisation, so a unit must not be constructed before
// this file's statics have been set up.
const SPdlMetalDistArea CDWFXPdlMetalDistVst::sm_mInitRamFxPdlMetalDist = CDWFXPdlMetalDistVst::MakeInitImage();

CDWFXPdlMetalDistVst::CDWFXPdlMetalDistVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 1, "METAL DIST")
{
    // Comes before ApplyDefaults because ApplyParameter needs the area pointer and the parameter
    // table. Making the ApplyDefaults call from this constructor rather than from the base one
    // lets the virtual ApplyParameter resolve to this class.
    StartModel (AEffectFourCC ("PMDT"), sm_mInitRamFxPdlMetalDist, sm_amPdlMetalDistParamDesc, kNumParams, kNumPanelParams);
    ApplyDefaults();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlMetalDistVst::StoreBandPass (float* words, int centre, float q)
{
    // The loop adds the a1 and a2 terms, so these words must hold feedback factors with that sign.
    // Word 1 is b2, the exact negative of b0; the b1 term of this band-pass is zero and has no
    // word of its own.
    SEQCoefficients c;
    CalculateBpfCoeffs (static_cast<float> (centre), q, &c);
    AddEventFloat (0, words + 0, c.b0);
    AddEventFloat (0, words + 1, -c.b0);
    AddEventFloat (0, words + 2, c.a1);
    AddEventFloat (0, words + 3, c.a2);
}

void CDWFXPdlMetalDistVst::ApplyParameter (int index, int given)
{
    // Panel positions clamp themselves; the filter rows are limited to their table range.
    const int v = index >= kHpfFc ? DspClampToRow (given, GetParamDesc (index)) : given;
    // Writes go straight to the area that the audio thread reads. Each word is stored whole, and a
    // block already running keeps the values it loaded at its start.
    SPdlMetalDistArea& a = *m_pArea;
    SEQCoefficients c;

    switch (index)
    {
        case kDrive:
        {
            // Squaring gives finer control at the low end: position 0.5 becomes 0.25 before
            // Convert. The lower bound of about 0.026 keeps the drive target above zero at the
            // bottom of the knob.
            const float x = CParameter::RegulateFromInt (v, 91, 0);
            m_afPosition[0] = x;
            AddEventFloat (0, &a.fTargetDrive, CParameter::Convert (x * x, 0.025999907f, 1.0f));
            break;
        }
        case kLevel:
        {
            const float x = CParameter::RegulateFromInt (v, 101, 0);
            m_afPosition[1] = x;
            // Cubic taper: position 0.5 gives a target of 0.125, and position 0 gives silence.
            AddEventFloat (0, &a.fTargetLevel, x * x * x);
            break;
        }
        case kTreble:
        case kMiddle:
        case kBass:
        {
            const float x = CParameter::RegulateFromInt (v, 101, 0);
            // The row index serves directly as the array index, which holds while TREBLE, MIDDLE
            // and BASS stay at 2, 3 and 4 in the enum.
            m_afPosition[index] = x;
            float* target = index == kTreble ? &a.fTargetTreble : (index == kMiddle ? &a.fTargetMiddle : &a.fTargetBass);
            // The square is half of the tone law; the sample loop finishes it with 4 * target - 1.
            // Position 0.5 stores 0.25, which comes out there as 0, a flat band.
            AddEventFloat (0, target, x * x);
            break;
        }
        case kHpfFc:
            m_iHpfFc = v;
            CalculateHpfCoeffs (static_cast<float> (v), &c);
            AddEventFloat (0, &a.afInHpf[0], c.b0);
            AddEventFloat (0, &a.afInHpf[1], c.b1);
            AddEventFloat (0, &a.afInHpf[2], c.a1);
            break;
        case kLpfFc:
            m_iLpfFc = v;
            CalculateLpfCoeffs (static_cast<float> (v), &c);
            // A one-pole low-pass needs just b0 and a1, so words 1, 2 and 4 keep the zeros of the
            // initial image.
            AddEventFloat (0, &a.afInLpf[0], c.b0);
            AddEventFloat (0, &a.afInLpf[3], c.a1);
            break;
        case kBpfFc:
        case kBpfQ:
            // Centre and Q feed the same coefficients, so the new value is cached and the set is
            // recalculated with the other one as last stored. When defaults are applied in row
            // order, the Q row completes the pair.
            if (index == kBpfFc)
                m_iBpfFc = v;
            else
                m_fBpfQ = static_cast<float> (v) * 0.1f;
            StoreBandPass (a.afInBpf, m_iBpfFc, m_fBpfQ);
            break;
        case kPstEq1Fc: case kPstEq1Gain: case kPstEq1Q:
        case kPstEq2Fc: case kPstEq2Gain: case kPstEq2Q:
        case kPstEq3Fc: case kPstEq3Gain: case kPstEq3Q:
            // The nine equaliser rows must stay contiguous, as the offset from the first
            // identifies section and field: kPstEq2Q is 14, and 14 - 9 = 5, the last field of the
            // second section.
            StorePostEqSection (a.pstEq, m_mPstEq, m_mPstEq.Set (index - kPstEq1Fc, v));
            break;
        case kBassBpfFc:
        case kBassBpfQ:
            if (index == kBassBpfFc)
                m_iBassFc = v;
            else
                m_fBassQ = static_cast<float> (v) * 0.1f;
            StoreBandPass (a.afBassBpf, m_iBassFc, m_fBassQ);
            break;
        case kMidBpfFc:
        case kMidBpfQ:
            if (index == kMidBpfFc)
                m_iMidFc = v;
            else
                m_fMidQ = static_cast<float> (v) * 0.1f;
            StoreBandPass (a.afMidBpf, m_iMidFc, m_fMidQ);
            break;
        case kTrebHpfFc:
            m_iTrebFc = v;
            CalculateHpfCoeffs (static_cast<float> (v), &c);
            AddEventFloat (0, &a.afTrebHpf[0], c.b0);
            AddEventFloat (0, &a.afTrebHpf[1], c.b1);
            AddEventFloat (0, &a.afTrebHpf[2], c.a1);
            break;
        default: break;
    }
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlMetalDistVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    // Frequencies are whole hertz, while knobs, gains and Q values are stored as tenths, so a gain
    // of 120 stands for 12 dB. A new frequency row must be added to the integer cases or it falls
    // into the tenths default.
    switch (index)
    {
        case kDrive:
            PdlFormatTenths (text, value, 1.0f, unit);
            break;
        case kHpfFc: case kLpfFc: case kBpfFc: case kPstEq1Fc: case kPstEq2Fc:
        case kPstEq3Fc: case kBassBpfFc: case kMidBpfFc: case kTrebHpfFc:
            PdlFormatInt (text, value, unit);
            break;
        default:
            PdlFormatTenths (text, value, 0.0f, unit);
            break;
    }
}

void CDWFXPdlMetalDistVst::SetSampleRate (float) {}
int CDWFXPdlMetalDistVst::GetUniqueId() { return 48; }

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlMetalDistVst::InitializeDspRam()
{
    // The area pointer is taken again from the block after the common setup, because the image
    // copy below writes through it.
    InitializeCommonRam();
    m_pArea = &m_pBlock->area;
    // Everything but N, h1, h2 and K back to 0, the five panel targets included: the unit stays
    // silent until its panel parameters are set again.
    *m_pArea = *m_pInitImage;
    // Rebuilds the filter coefficients that the image copy has just zeroed. Starting at kHpfFc
    // leaves the panel targets at 0.
    ApplyDefaults (kHpfFc);
    SetStateOfInitialize (true);
}

// Silences the filter memories while keeping coefficients, targets and smoothed panel values, so
// the sound resumes at the same settings. ProcessReplacing calls it ahead of its loop, where no
// sample is half processed.
void CDWFXPdlMetalDistVst::ClearHistories() noexcept
{
    SPdlMetalDistArea& a = *m_pArea;
    a.fInHpfX1 = 0.0f;
    CPdlOversampledClipper::ClearHistory (a.clip);
    CPdlPostEqualisers::ClearHistory (a.pstEq);
    a.fInHpfY1 = a.fInLpfX2 = a.fInLpfY1 = a.fInLpfY2 = a.fInBpfY1 = a.fInBpfY2 = 0.0f;
    a.fMidX1 = a.fMidX2 = a.fMidY1 = a.fMidY2 = 0.0f;
    a.fTrebX1 = a.fTrebY1 = 0.0f;
    a.fBassX1 = a.fBassX2 = a.fBassY1 = a.fBassY2 = 0.0f;
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlMetalDistVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    // Returning here leaves a pending clear request untaken, so the next valid block still carries
    // it out.
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (TakeClearRequest())
        ClearHistories();

    SPdlMetalDistArea& a = *m_pArea;
    // Loading these words once keeps each coefficient constant for the whole block and spares the
    // loop repeated shared reads.
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float hpB0 = DspLoadFloat (&a.afInHpf[0]);
    const float hpB1 = DspLoadFloat (&a.afInHpf[1]);
    const float hpA1 = DspLoadFloat (&a.afInHpf[2]);
    const float lpB0 = DspLoadFloat (&a.afInLpf[0]);
    const float lpA1 = DspLoadFloat (&a.afInLpf[3]);
    const float bpB0 = DspLoadFloat (&a.afInBpf[0]);
    const float bpA1 = DspLoadFloat (&a.afInBpf[2]);
    const float bpA2 = DspLoadFloat (&a.afInBpf[3]);
    const CPdlPostEqualisers::SCoeffs post = CPdlPostEqualisers::Load (a.pstEq);
    const float midB0 = DspLoadFloat (&a.afMidBpf[0]);
    const float midA1 = DspLoadFloat (&a.afMidBpf[2]);
    const float midA2 = DspLoadFloat (&a.afMidBpf[3]);
    const float trebB0 = DspLoadFloat (&a.afTrebHpf[0]);
    const float trebB1 = DspLoadFloat (&a.afTrebHpf[1]);
    const float trebA1 = DspLoadFloat (&a.afTrebHpf[2]);
    const float bassB0 = DspLoadFloat (&a.afBassBpf[0]);
    const float bassA1 = DspLoadFloat (&a.afBassBpf[2]);
    const float bassA2 = DspLoadFloat (&a.afBassBpf[3]);
    const float driveTarget = DspLoadFloat (&a.fTargetDrive);
    const float levelTarget = DspLoadFloat (&a.fTargetLevel);
    const float trebleTarget = DspLoadFloat (&a.fTargetTreble);
    const float middleTarget = DspLoadFloat (&a.fTargetMiddle);
    const float bassTarget = DspLoadFloat (&a.fTargetBass);
    // Derived from the clipper's own constants, which do not depend on the panel, so one
    // calculation serves the block.
    const float gain = CPdlOversampledClipper::PreShaperGain (a.clip);
    const float outputScale = a.clip.fOutputScale;

    float drive = a.fSmoothDrive;
    float level = a.fSmoothLevel;
    float treble = a.fSmoothTreble;
    float middle = a.fSmoothMiddle;
    float bass = a.fSmoothBass;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        drive = DspSmooth (drive, driveTarget, k);
        level = DspSmooth (level, levelTarget, k);
        treble = DspSmooth (treble, trebleTarget, k);
        middle = DspSmooth (middle, middleTarget, k);
        bass = DspSmooth (bass, bassTarget, k);

        // The flushed sample is also written back, so the caller's input buffer is modified.
        // Reading it before output[i] is written lets both pointers refer to the same buffer.
        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // High-pass, one-pole low-pass and band-pass focus the input.
        const float y = DspQuantizeLimit (hpB0 * x + hpB1 * a.fInHpfX1 + hpA1 * a.fInHpfY1);
        a.fInHpfX1 = x;
        const float lp = DspQuantizeLimit (lpB0 * y + lpA1 * a.fInLpfY1);
        // fInHpfY1 still holds the previous high-pass output here, so it has to be copied before
        // the next line overwrites it.
        a.fInLpfX2 = a.fInHpfY1;
        a.fInHpfY1 = y;
        // Computes b0 * (lp[n] - lp[n-2]) plus feedback, which cancels a constant input. The
        // low-pass history doubles as this filter's input history, so it may be shifted only after
        // this line.
        const float bp = DspQuantizeLimit (bpB0 * lp - bpB0 * a.fInLpfY2 + bpA1 * a.fInBpfY1 + bpA2 * a.fInBpfY2);
        a.fInLpfY2 = a.fInLpfY1;
        a.fInLpfY1 = lp;
        a.fInBpfY2 = a.fInBpfY1;
        a.fInBpfY1 = bp;

        // Level is applied between the clipper and the equalisers, so it does not alter the amount
        // of clipping but does set how hard the later limited stages are driven.
        const float r = CPdlOversampledClipper::Process (a.clip, bp, drive, gain);
        const float e3 = CPdlPostEqualisers::Process (a.pstEq, post, r * outputScale * level);

        // Tone stack: each band adds (4 position^2 - 1) times its filtered signal.
        const float mid = DspQuantizeLimit (midB0 * e3 - midB0 * a.fMidX2 + midA1 * a.fMidY1 + midA2 * a.fMidY2);
        a.fMidX2 = a.fMidX1;
        a.fMidX1 = e3;
        a.fMidY2 = a.fMidY1;
        a.fMidY1 = mid;
        // With the smoothed target at 0 the band is subtracted once, at 0.25 it drops out, and at
        // 1 it is added three times.
        const float m2 = DspLimit (e3 + (4.0f * middle - 1.0f) * mid);

        // Bass and treble both filter m2, so they work side by side on the signal that already
        // contains the middle correction.
        const float lo = DspQuantizeLimit (bassB0 * m2 - bassB0 * a.fBassX2 + bassA1 * a.fBassY1 + bassA2 * a.fBassY2);
        a.fBassX2 = a.fBassX1;
        a.fBassX1 = m2;
        a.fBassY2 = a.fBassY1;
        a.fBassY1 = lo;
        const float hi = DspQuantizeLimit (trebB0 * m2 + trebB1 * a.fTrebX1 + trebA1 * a.fTrebY1);
        a.fTrebX1 = m2;
        a.fTrebY1 = hi;

        output[i] = DspLimit (m2 + (4.0f * bass - 1.0f) * lo + (4.0f * treble - 1.0f) * hi);
    }

    // The glides ran in locals; storing them lets the next block continue from the same point
    // without a jump.
    a.fSmoothDrive = drive;
    a.fSmoothLevel = level;
    a.fSmoothTreble = treble;
    a.fSmoothMiddle = middle;
    a.fSmoothBass = bass;
}
