/*
 * Runs the signal path shared by the drive pedals: pre-filter, pre-equaliser, oversampled clipper,
 * three post equalisers and a tone shelf. A model's constructor passes its defaults, start image
 * and DRIVE taper to InitializeModel, which starts the model and applies the defaults.
 * ApplyParameter then turns a row into a target or into filter coefficients in the DSP RAM area,
 * and ProcessReplacing reads them at the start of a block, gliding only drive, level and tone.
 * Filter histories live in the same area and are cleared at the start of a block when a clear was
 * requested.
 */
#include "effects/pedals/CDWFXPdlDriveVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;
} // namespace

CDWFXPdlDriveVst::CDWFXPdlDriveVst (audioMasterCallback audioMaster, const char* effectName, const char* productString)
    : TPdlUnitVst (audioMaster, 1, effectName, productString)
{
    InitializeDriveCommonRam();
}

// Names and ranges are common to the family; a model supplies only the defaults, in row order. The
// count of each row is its maximum minus its minimum plus one, such as 4000 - 10 + 1 = 3991 for
// HpfFc.
CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveVst::MakeParamTable (const Defaults& defaults)
{
    ParamTable table = { {
        { kParamKindNumber, "DRIVE", "", 91, 1.0f, 0.0f, 90.0f, 0.0f, kPanel },
        { kParamKindNumber, "LEVEL", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
        { kParamKindNumber, "TONE", "", 91, 1.0f, 0.0f, 90.0f, 0.0f, kPanel },
        { kParamKindHertz, "HpfFc", "Hz", 3991, 1.0f, 10.0f, 4000.0f, 0.0f, 0 },
        { kParamKindHertz, "PreEqFc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 0.0f, 0 },
        { kParamKindTenthDecibel, "PreEqGain", "dB", 661, 1.0f, -480.0f, 180.0f, 0.0f, 0 },
        { kParamKindNumber, "PreEqQ", "", 98, 1.0f, 3.0f, 100.0f, 0.0f, 0 },
        { kParamKindHertz, "PstEq1Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 0.0f, 0 },
        { kParamKindTenthDecibel, "PstEq1Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 0.0f, 0 },
        { kParamKindNumber, "PstEq1Q", "", 98, 1.0f, 3.0f, 100.0f, 0.0f, 0 },
        { kParamKindHertz, "PstEq2Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 0.0f, 0 },
        { kParamKindTenthDecibel, "PstEq2Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 0.0f, 0 },
        { kParamKindNumber, "PstEq2Q", "", 98, 1.0f, 3.0f, 100.0f, 0.0f, 0 },
        { kParamKindHertz, "PstEq3Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 0.0f, 0 },
        { kParamKindTenthDecibel, "PstEq3Gain", "dB", 361, 1.0f, -180.0f, 180.0f, 0.0f, 0 },
        { kParamKindNumber, "PstEq3Q", "", 98, 1.0f, 3.0f, 100.0f, 0.0f, 0 },
        { kParamKindHertz, "ToneFc", "Hz", 15901, 1.0f, 100.0f, 16000.0f, 0.0f, 0 },
        { kParamKindTenthDecibel, "ToneGain", "dB", 881, 1.0f, -640.0f, 240.0f, 0.0f, 0 },
    } };
    for (int i = 0; i < kNumParams; ++i)
        table[static_cast<std::size_t> (i)].fDefault = defaults[static_cast<std::size_t> (i)];
    return table;
}

SPdlDriveArea CDWFXPdlDriveVst::MakeInitImage (int gainExponent, float outputScale, float blend)
{
    // The filter sections stay zero in this image and would pass no signal; their coefficients
    // arrive when the parameter rows are applied.
    SPdlDriveArea image;
    std::memset (&image, 0, sizeof image);
    CPdlOversampledClipper::InitializeRam (image.clip, gainExponent, outputScale);
    image.fBlend = blend;
    return image;
}

// Belongs in the body of the model's constructor: virtual calls made from there already reach that
// model's overrides, which they would not from this class's constructor. The table is also kept by
// pointer for later resets, so it must outlive the effect.
void CDWFXPdlDriveVst::InitializeModel (int uniqueId, const SPdlDriveArea* initImage, const ParamTable* table,
                                        SDriveTaper taper)
{
    m_pModelTable = table;
    m_amParamDesc = *table;
    // The taper must be in place before the defaults are applied, since the DRIVE row uses it at
    // once.
    m_mDriveTaper = taper;
    StartModel (uniqueId, *initImage, m_amParamDesc.data(), kNumParams, kNumPanelParams);
    ApplyDefaults();
}

// Only points m_pArea at the unit area of the block, so it has to run before anything goes through
// that pointer.
void CDWFXPdlDriveVst::InitializeDriveCommonRam()
{
    m_pArea = &m_pBlock->area;
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlDriveVst::ApplyParameter (int index, int given)
{
    // Panel positions clamp themselves; the voicing rows are limited to their table range.
    const int v = index >= kHpfFc ? DspClampToRow (given, GetParamDesc (index)) : given;

    switch (index)
    {
        case kDrive:
        {
            // At half travel the square law yields 0.25 where the linear law yields 0.5, which
            // spreads out the low end of the knob. The taper's floor is the drive left at position
            // 0.
            const float x = CParameter::RegulateFromInt (v, 91, 0);
            m_fDrivePosition = x;
            const float shaped = m_mDriveTaper.bSquareLaw ? x * x : x;
            AddEventFloat (0, &m_pArea->fTargetDrive, CParameter::Convert (shaped, m_mDriveTaper.fFloor, 1.0f));
            break;
        }
        case kLevel:
            m_fLevelPosition = CParameter::RegulateFromInt (v, 101, 0);
            AddEventFloat (0, &m_pArea->fTargetLevel, m_fLevelPosition);
            break;
        case kTone:
            m_fTonePosition = CParameter::RegulateFromInt (v, 91, 0);
            UpdateTone (0);
            break;
        case kHpfFc:
            m_iHpfFc = v;
            UpdatePreHpfCoeffs (0);
            break;
        // Gain and Q rows come in tenths: -170 means -17.0 dB and 18 means a Q of 1.8. A change to
        // one of the three rows recomputes the whole section from the current values of all three.
        case kPreEqFc:   m_iPreEqFc = v; UpdatePreEqCoeffs (0); break;
        case kPreEqGain: m_fPreEqGain = static_cast<float> (v) * 0.1f; UpdatePreEqCoeffs (0); break;
        case kPreEqQ:    m_fPreEqQ = static_cast<float> (v) * 0.1f; UpdatePreEqCoeffs (0); break;
        // Set receives the row's offset from the first of these nine, 0 to 8, and its result
        // selects the one section to recompute.
        case kPstEq1Fc: case kPstEq1Gain: case kPstEq1Q:
        case kPstEq2Fc: case kPstEq2Gain: case kPstEq2Q:
        case kPstEq3Fc: case kPstEq3Gain: case kPstEq3Q:
            UpdatePstEqCoeffs (m_mPstEq.Set (index - kPstEq1Fc, v), 0);
            break;
        case kToneFc:   m_iToneFc = v; UpdateHighEqCoeffs (0); break;
        case kToneGain: m_fToneGain = static_cast<float> (v) * 0.1f; UpdateHighEqCoeffs (0); break;
        default: break;
    }
}

void CDWFXPdlDriveVst::UpdateTone (int delay)
{
    AddEventFloat (delay, &m_pArea->fTargetTone, CalculateRevCCurve (m_fTonePosition));
}

// A first-order filter needs just b0, b1 and a1. ProcessReplacing adds the a1 term instead of
// subtracting it, so the sign of a1 must follow that convention.
void CDWFXPdlDriveVst::UpdatePreHpfCoeffs (int delay)
{
    SEQCoefficients c;
    CalculateHpfCoeffs (static_cast<float> (m_iHpfFc), &c);
    AddEventFloat (delay, &m_pArea->afPreHpf[0], c.b0);
    AddEventFloat (delay, &m_pArea->afPreHpf[1], c.b1);
    AddEventFloat (delay, &m_pArea->afPreHpf[2], c.a1);
}

// Unlike the pre-filter, this section is not sent through AddEventFloat: it is stored at once, and
// a positive delay leaves the old coefficients in place.
void CDWFXPdlDriveVst::UpdatePreEqCoeffs (int delay)
{
    if (delay > 0)
        return;
    SEQCoefficients c;
    CalculatePEqCoeffs (static_cast<float> (m_iPreEqFc), m_fPreEqGain, m_fPreEqQ, &c);
    PdlStoreSection (m_pArea->afPreEq, c);
}

// Takes a section number from 0 to 2 and, like the pre-equaliser, acts only for a delay of zero or
// less.
void CDWFXPdlDriveVst::UpdatePstEqCoeffs (int section, int delay)
{
    if (delay <= 0)
        StorePostEqSection (m_pArea->pstEq, m_mPstEq, section);
}

void CDWFXPdlDriveVst::UpdatePstEq1Coeffs (int delay) { UpdatePstEqCoeffs (0, delay); }
void CDWFXPdlDriveVst::UpdatePstEq2Coeffs (int delay) { UpdatePstEqCoeffs (1, delay); }
void CDWFXPdlDriveVst::UpdatePstEq3Coeffs (int delay) { UpdatePstEqCoeffs (2, delay); }

// The word order b0, b1, a1 is the one LoadToneCoeffs relies on when it fills its result by
// position.
void CDWFXPdlDriveVst::UpdateHighEqCoeffs (int delay)
{
    SEQCoefficients c;
    CalculateHighSEq1Coeffs (static_cast<float> (m_iToneFc), m_fToneGain, &c);
    AddEventFloat (delay, &m_pArea->afTone[0], c.b0);
    AddEventFloat (delay, &m_pArea->afTone[1], c.b1);
    AddEventFloat (delay, &m_pArea->afTone[2], c.a1);
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlDriveVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    switch (index)
    {
        case kDrive:
        case kTone:
            PdlFormatTenths (text, value, 1.0f, unit);
            break;
        case kHpfFc:
        case kPreEqFc:
        case kPstEq1Fc:
        case kPstEq2Fc:
        case kPstEq3Fc:
        case kToneFc:
            PdlFormatInt (text, value, unit);
            break;
        default:
            PdlFormatTenths (text, value, 0.0f, unit);
            break;
    }
}

// Ignores the rate, so coefficients, targets and histories stay as they are.
void CDWFXPdlDriveVst::SetSampleRate (float) {}
// Returns one fixed code for the family, not the per-model id handed to StartModel.
int CDWFXPdlDriveVst::GetUniqueId() { return AEffectFourCC ("ehpl"); }

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlDriveVst::InitializeDspRam()
{
    InitializeCommonRam();
    InitializeDriveCommonRam();

    // The image restores N, h1, h2, K, blend (and any fixed section); everything else is 0
    // except the three targets, which keep their values.
    const float tone = m_pArea->fTargetTone;
    const float level = m_pArea->fTargetLevel;
    const float drive = m_pArea->fTargetDrive;
    *m_pArea = *m_pInitImage;
    // The copy also zeroed the smoothed values, so drive, level and tone glide up from 0 to the
    // targets put back here.
    m_pArea->fTargetTone = tone;
    m_pArea->fTargetLevel = level;
    m_pArea->fTargetDrive = drive;

    // Drops whatever was changed in the working copy of the table, so the defaults applied next
    // are the model's own.
    m_amParamDesc = *m_pModelTable;
    // The image holds no computed voicing coefficients, so those rows must be applied again.
    // Starting at kHpfFc leaves the DRIVE, LEVEL and TONE settings alone.
    ApplyDefaults (kHpfFc);
    SetStateOfInitialize (true);
}

// Has to run before the block's loop reads a history, so that a clear cannot fall between two
// samples.
void CDWFXPdlDriveVst::ApplyPendingClear() noexcept
{
    if (TakeClearRequest())
        ClearHistories();
}

// Resets filter memories only; coefficients, targets and smoothed values remain, so the sound
// resumes with the same settings and without a new glide.
void CDWFXPdlDriveVst::ClearHistories() noexcept
{
    SPdlDriveArea& a = *m_pArea;
    a.fPreHpfX1 = 0.0f;
    a.fOctaHpfY1 = 0.0f;
    a.fPreEqX1 = a.fPreEqX2 = a.fPreEqY1 = a.fPreEqY2 = 0.0f;
    CPdlOversampledClipper::ClearHistory (a.clip);
    CPdlPostEqualisers::ClearHistory (a.pstEq);
    a.fToneX1 = a.fToneY1 = 0.0f;
}

// ---- Processing ---------------------------------------------------------------------------

CDWFXPdlDriveVst::SToneCoeffs CDWFXPdlDriveVst::LoadToneCoeffs() const noexcept
{
    const SPdlDriveArea& a = *m_pArea;
    return { DspLoadFloat (&a.afTone[0]), DspLoadFloat (&a.afTone[1]), DspLoadFloat (&a.afTone[2]) };
}

void CDWFXPdlDriveVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    ApplyPendingClear();

    SPdlDriveArea& a = *m_pArea;
    // The smoothing coefficient comes from the common words in front of the unit area, not from
    // the model's image.
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float hpB0 = DspLoadFloat (&a.afPreHpf[0]);
    const float hpB1 = DspLoadFloat (&a.afPreHpf[1]);
    const float hpA1 = DspLoadFloat (&a.afPreHpf[2]);
    const SPdlSection pre = SPdlSection::Load (a.afPreEq);
    const CPdlPostEqualisers::SCoeffs post = CPdlPostEqualisers::Load (a.pstEq);
    const SToneCoeffs toneShelf = LoadToneCoeffs();
    const float driveTarget = DspLoadFloat (&a.fTargetDrive);
    const float levelTarget = DspLoadFloat (&a.fTargetLevel);
    const float toneTarget = DspLoadFloat (&a.fTargetTone);
    const float gain = CPdlOversampledClipper::PreShaperGain (a.clip);
    const float outputScale = a.clip.fOutputScale;
    const float blend4 = a.fBlend * 4.0f;

    float drive = a.fSmoothDrive;
    float level = a.fSmoothLevel;
    float tone = a.fSmoothTone;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        drive = DspSmooth (drive, driveTarget, k);
        level = DspSmooth (level, levelTarget, k);
        tone = DspSmooth (tone, toneTarget, k);

        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // Pre-filter, then the pre-equaliser on its output.
        const float y = DspQuantizeLimit (hpB0 * x + hpB1 * a.fPreHpfX1 + hpA1 * a.fPreEqX1);
        a.fPreHpfX1 = x;
        const float z = DspQuantizeLimit (pre.b0 * y + pre.b1 * a.fPreEqX1 + pre.b2 * a.fPreEqX2
                                          + pre.a1 * a.fPreEqY1 + pre.a2 * a.fPreEqY2);
        // fPreEqX1 does double duty as the pre-filter's last output and the equaliser's last
        // input, so it may be overwritten only after both filters have read it.
        a.fPreEqX2 = a.fPreEqX1;
        a.fPreEqX1 = y;
        a.fPreEqY2 = a.fPreEqY1;
        a.fPreEqY1 = z;

        // The more drive, the more of the pre-equaliser.
        const float u = DspQuantizeLimit (y + (z - y) * drive);
        // Drive acts twice: it has already faded u from y at 0 to z at 1, and it is passed to the
        // clipper as well.
        const float r = CPdlOversampledClipper::Process (a.clip, u, drive, gain);

        const float e3 = CPdlPostEqualisers::Process (a.pstEq, post, r * outputScale * level);
        // The clean blend takes y, from before the pre-equaliser and the clipper. It gets the same
        // level as the clipped path, so LEVEL does not shift the balance between them.
        const float h = DspQuantizeLimit (e3 + y * blend4 * level);
        const float s = RunToneShelf (a, toneShelf, h);
        // With tone at 0 the output is 2h, and at 1 it is 2s. For h = 0.2, s = 0.1 and tone 0.5, f
        // is -0.05 and the output 0.3.
        const float f = (s - h) * tone;
        output[i] = DspQuantizeLimit (h + h + f + f);
    }

    // Written back so that the next block continues the glides from here without a jump.
    a.fSmoothDrive = drive;
    a.fSmoothLevel = level;
    a.fSmoothTone = tone;
}
