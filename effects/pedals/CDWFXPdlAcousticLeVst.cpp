/*
 * Renders a mono acoustic-body effect. The input splits into a low-passed bass path and a
 * high-passed, levelled string path; their mix feeds a two-tap feedback delay and four filter
 * sections in series, and BODY blends that result with the plain mix. Parameter changes are posted
 * as events to words of the work area, which ProcessReplacing loads at the start of a block. Knob
 * targets are smoothed per sample, while the delays and filter coefficients of a TYPE take effect
 * unsmoothed.
 */
#include "effects/pedals/CDWFXPdlAcousticLeVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;

// One TYPE's body: for each tap a delay in samples, a one-pole coefficient and a feedback gain,
// then the four filter sections. A negative gain inverts the tap. A negative coefficient lifts the
// highs instead of damping them: -0.28 gives 1.28 / 0.72, about 1.78, at Nyquist and 1 at DC.
struct SBodyModel
{
    std::int32_t iDelay1;
    float fCoeff1;
    float fGain1;
    std::int32_t iDelay2;
    float fCoeff2;
    float fGain2;
    float afEq[4][3];       // fc, dB, q
    bool bEq4Direct;        // EQ4 given as coefficients
    float afEq4Coeffs[5];
};

// Indexed by the stored TYPE, so the rows must stay in the order of sm_asTypeName. In the last row
// bEq4Direct is set, so the zero fc, dB and q of its fourth section are never used for a design.
// Each delay must stay below the ring size, or the mask would fold it to a shorter one.
const SBodyModel kBodyModels[CDWFXPdlAcousticLeVst::kNumTypes] = {
    { 138, 0.62948614f, 0.37997437f, 128, -0.28002933f, -0.42001343f,
      { { 90.0f, -4.0f, 1.0f }, { 767.0f, -8.3f, 3.9f }, { 337.0f, 8.1f, 2.5f }, { 10690.0f, 0.3f, 1.3f } }, false, {} },
    { 146, 0.91098034f, 0.3199768f, 101, -0.30502322f, -0.36001587f,
      { { 190.0f, -2.2f, 2.3f }, { 937.0f, -9.9f, 2.0f }, { 250.0f, 5.0f, 3.0f }, { 13299.0f, 5.0f, 1.3f } }, false, {} },
    { 193, 0.62948614f, 0.4199829f, 203, -0.20501712f, -0.41000366f,
      { { 140.0f, 5.0f, 1.3f }, { 674.0f, -5.3f, 3.9f }, { 502.0f, 0.0f, 1.4f }, { 484.0f, -6.4f, 5.2f } }, false, {} },
    { 591, 0.6380921f, -0.41000366f, 246, -0.19500735f, 0.40997314f,
      { { 80.0f, -15.9f, 3.3f }, { 597.0f, 13.0f, 5.5f }, { 400.0f, 4.0f, 1.0f }, { 0.0f, 0.0f, 0.0f } }, true,
      { 0.98282206f, -0.048995502f, 0.5734735f, 0.048995025f, -0.5562964f } },
};

// y = b0 x + b1 x1 + b2 x2 + a1 y1 + a2 y2 over a shared history h = { x1, x2, y1, y2 }.
inline float Section (const float* c, const float* h, float x) noexcept
{
    return c[0] * x + c[1] * h[0] + c[2] * h[1] + c[3] * h[2] + c[4] * h[3];
}
} // namespace

const tagParamDesc CDWFXPdlAcousticLeVst::sm_amPdlAcousticLeParamDesc[kNumParams] = {
    { kParamKindNumber, "BODY", "", 101, 1.0f, 0.0f, 100.0f, 67.0f, kPanel },
    { kParamKindNumber, "BASS", "", 91, 1.0f, 0.0f, 90.0f, 50.0f, kPanel },
    { kParamKindNumber, "TREBLE", "", 91, 1.0f, 0.0f, 90.0f, 50.0f, kPanel },
    { kParamKindNumber, "TYPE", "", 4, 1.0f, 0.0f, 3.0f, 2.0f, 0 },
};

const char* const CDWFXPdlAcousticLeVst::sm_asTypeName[kNumTypes] = { "M-S", "G-S", "T-L", "RESO" };

// Words not assigned below stay zero from the memset, among them the ring pointer, which differs
// per instance and is filled in by SetRingPointer.
const SPdlAcousticLeArea CDWFXPdlAcousticLeVst::sm_mInitRamFxPdlAcousticLe = [] {
    SPdlAcousticLeArea image;
    std::memset (&image, 0, sizeof image);
    image.iMask = kRingSize - 1;
    image.fBassInputGain = 0.25f;
    // The bass and high-pass coefficients are stored at a quarter of their working size;
    // ProcessReplacing multiplies each section's sum by 4. Here the pole is 4 x 0.24297658 =
    // 0.9719 and the input weight 4 x 0.0070232 = 0.0281, which add up to 1 and so give unity at
    // DC.
    const float bass[5] = { 0.0070232162f, 0.0f, 0.0f, 0.24297658f, 0.0f }; // near 197 Hz, unity at DC
    const float hp1[5] = { 0.12630714f, -0.25261441f, 0.12630714f, 0.20591667f, -0.049312003f };
    const float hp2[5] = { 0.16513337f, -0.33026686f, 0.16513337f, 0.26921454f, -0.14131917f };
    std::memcpy (image.afBass, bass, sizeof bass);
    std::memcpy (image.afHp1, hp1, sizeof hp1);
    std::memcpy (image.afHp2, hp2, sizeof hp2);
    image.fStringInputGain = 0.17677654f;
    // Per-sample factor: the peak envelope falls to 1/e in about 262 samples.
    image.fDetectorDecay = 0.99618542f;
    image.fLevellerRate = 0.0021278861f;
    image.fLevellerTarget = 0.0078125009f;
    image.fStringFactor = 0.5f;
    image.fBodyFactor = 0.25f;
    return image;
}();

// StartModel comes first because the following steps work through m_pArea and m_pBlock. The ring
// pointer and an empty ring must be in place before any audio is rendered.
CDWFXPdlAcousticLeVst::CDWFXPdlAcousticLeVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 1, "ACOUSTIC LE")
{
    StartModel (AEffectFourCC ("PACL"), sm_mInitRamFxPdlAcousticLe, sm_amPdlAcousticLeParamDesc, kNumParams, kNumParams);
    SetRingPointer();
    std::memset (m_pBlock->afRing, 0, sizeof m_pBlock->afRing);
    ApplyDefaults();
}

// The work area keeps the pointer as raw bytes, so it is copied in with memcpy here and copied out
// the same way in ProcessReplacing. It refers to this instance's own block and must be set again
// whenever the area is overwritten from the image.
void CDWFXPdlAcousticLeVst::SetRingPointer() noexcept
{
    const float* ring = m_pBlock->afRing;
    std::memcpy (m_pArea->acRingPointer, &ring, sizeof ring);
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlAcousticLeVst::ApplyParameter (int index, int v)
{
    switch (index)
    {
        case kBody:
            m_fBody = CParameter::RegulateFromInt (v, 101, 0);
            // Squaring gives finer control at the low end: a position of 0.5 blends in 0.25 of the
            // body signal.
            AddEventFloat (0, &m_pArea->fTargetBody, m_fBody * m_fBody);
            break;
        case kBass:
            m_fBass = CParameter::RegulateFromInt (v, 91, 0);
            AddEventFloat (0, &m_pArea->fTargetBass, CParameter::Convert (m_fBass, 0.03125f, 1.0f));
            break;
        case kTreble:
            m_fTreble = CParameter::RegulateFromInt (v, 91, 0);
            AddEventFloat (0, &m_pArea->fTargetTreble, m_fTreble);
            break;
        case kType:
            // UpdateType reads the stored TYPE rather than v, so m_aiParamValue must already hold
            // the new value at this point.
            UpdateType (0);
            break;
        default: break;
    }
}

// Posts the three knob targets again from the positions ApplyParameter last kept, using the same
// mappings; a change to a mapping has to be made in both places.
void CDWFXPdlAcousticLeVst::UpdateKnobTargets (int delay)
{
    AddEventFloat (delay, &m_pArea->fTargetBody, m_fBody * m_fBody);
    AddEventFloat (delay, &m_pArea->fTargetBass, CParameter::Convert (m_fBass, 0.03125f, 1.0f));
    AddEventFloat (delay, &m_pArea->fTargetTreble, m_fTreble);
}

// Posts the whole body model of the stored TYPE. The value one past the table selects no model and
// only refreshes the knob targets; other values outside the table leave the current model in
// force.
void CDWFXPdlAcousticLeVst::UpdateType (int delay)
{
    const int type = m_aiParamValue[kType];
    if (type == kNumTypes)
    {
        UpdateKnobTargets (delay);
        return;
    }
    if (type < 0 || type > kNumTypes)
        return;

    const SBodyModel& model = kBodyModels[type];
    SPdlAcousticLeArea& a = *m_pArea;
    for (int s = 0; s < 4; ++s)
    {
        SEQCoefficients c;
        if (s == 3 && model.bEq4Direct)
            c = { model.afEq4Coeffs[0], model.afEq4Coeffs[1], model.afEq4Coeffs[2], model.afEq4Coeffs[3], model.afEq4Coeffs[4] };
        else
            CalculatePEqCoeffs (model.afEq[s][0], model.afEq[s][1], model.afEq[s][2], &c);
        // The order b0, b1, b2, a1, a2 is the one Section expects, with the feedback terms added
        // rather than subtracted.
        AddEventFloat (delay, a.afEq[s] + 0, c.b0);
        AddEventFloat (delay, a.afEq[s] + 1, c.b1);
        AddEventFloat (delay, a.afEq[s] + 2, c.b2);
        AddEventFloat (delay, a.afEq[s] + 3, c.a1);
        AddEventFloat (delay, a.afEq[s] + 4, c.a2);
    }
    AddEventInt (delay, &a.iTapDelay1, model.iDelay1);
    AddEventInt (delay, &a.iTapDelay2, model.iDelay2);
    AddEventFloat (delay, &a.fTapCoeff1, model.fCoeff1);
    AddEventFloat (delay, &a.fTapCoeff2, model.fCoeff2);
    AddEventFloat (delay, &a.fTapGain1, model.fGain1);
    AddEventFloat (delay, &a.fTapGain2, model.fGain2);
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlAcousticLeVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    if (index == kType)
    {
        // The TYPE row has no unit. A stored TYPE outside the table (from a damaged program)
        // reads as the nearest type.
        const int type = value < 0 ? 0 : (value >= kNumTypes ? kNumTypes - 1 : value);
        Strcpy (text, kTextSize, sm_asTypeName[type]);
    }
    else
    {
        PdlFormatTenths (text, value, index == kBody ? 0.0f : 1.0f, unit);
    }
}

// TYPE reads here as a number counted from 1, unlike FormatValue, which gives its name: a value of
// 2 becomes 3 here and "T-L" there.
void CDWFXPdlAcousticLeVst::GetParameterValueString (int index, float value, char* text)
{
    if (index == kType)
        PdlFormatInt (text, PdlTruncToInt (value) + 1, sm_amPdlAcousticLeParamDesc[kType].szUnit);
    else
        CDWFXIntParamVst::GetParameterValueString (index, value, text);
}

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlAcousticLeVst::InitializeDspRam()
{
    // Rewrites only part of the constants from the image. The bass input gain, the detector and
    // leveller constants, the string factor and the knob and TYPE words are not rewritten by the
    // copies below.
    InitializeCommonRam();
    SPdlAcousticLeArea& a = *m_pArea;
    const SPdlAcousticLeArea& image = *m_pInitImage;
    a.iMask = image.iMask;
    a.fStringInputGain = image.fStringInputGain;
    std::memcpy (a.afHp1, image.afHp1, sizeof a.afHp1);
    std::memcpy (a.afHp2, image.afHp2, sizeof a.afHp2);
    // Copies b1 to a2 only; the word for b0 is skipped.
    std::memcpy (a.afBass + 1, image.afBass + 1, 4 * sizeof (float));
    a.fBodyFactor = image.fBodyFactor;
    SetRingPointer();
    ClearHistories();
    SetStateOfInitialize (true);
}

// Silences everything that carries sound from one sample to the next. Smoothed knob values,
// coefficients and the ring pointer are left alone, so the knobs do not ramp again after a clear.
// The leveller gain restarts at 0 and, in silence, climbs by 1/128 per sample, reaching 1 after
// about 128 samples.
void CDWFXPdlAcousticLeVst::ClearHistories() noexcept
{
    SPdlAcousticLeArea& a = *m_pArea;
    a.fEnvelope = 0.0f;
    std::memset (a.afBassHist, 0, sizeof a.afBassHist);
    std::memset (a.afStringHist, 0, sizeof a.afStringHist);
    std::memset (a.afEqHist, 0, sizeof a.afEqHist);
    a.fLevellerEnvelope = a.fLevellerGain = 0.0f;
    a.fTap1 = a.fTap2 = 0.0f;
    a.fNetworkOut = 0.0f;
    a.fTapLow1 = a.fTapLow2 = 0.0f;
    a.iWritePosition = 0;
    std::memset (m_pBlock->afRing, 0, sizeof m_pBlock->afRing);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlAcousticLeVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    // Only channel 0 is used. Returning here leaves a pending clear request untaken, so it still
    // applies to the next block that has samples.
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (TakeClearRequest())
        ClearHistories();

    SPdlAcousticLeArea& a = *m_pArea;
    float* ring;
    std::memcpy (&ring, a.acRingPointer, sizeof ring);
    const std::uint32_t mask = static_cast<std::uint32_t> (a.iMask);
    // Targets and coefficients are loaded once into locals, so the whole block uses one set and a
    // later change is heard from the next block.
    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float bodyTarget = DspLoadFloat (&a.fTargetBody);
    const float bassTarget = DspLoadFloat (&a.fTargetBass);
    const float trebleTarget = DspLoadFloat (&a.fTargetTreble);
    float eq[4][5];
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 5; ++c)
            eq[s][c] = DspLoadFloat (&a.afEq[s][c]);
    const std::uint32_t delay1 = static_cast<std::uint32_t> (DspLoadInt (&a.iTapDelay1));
    const std::uint32_t delay2 = static_cast<std::uint32_t> (DspLoadInt (&a.iTapDelay2));
    const float k1 = DspLoadFloat (&a.fTapCoeff1);
    const float k2 = DspLoadFloat (&a.fTapCoeff2);
    const float f1 = DspLoadFloat (&a.fTapGain1);
    const float f2 = DspLoadFloat (&a.fTapGain2);
    const float bassGain4 = 4.0f * a.fBassInputGain;
    const float stringGain4 = 4.0f * a.fStringInputGain;
    const float decay = a.fDetectorDecay;
    const float rate = a.fLevellerRate;
    const float levelTarget = a.fLevellerTarget;
    const float stringFactor = a.fStringFactor;
    const float bodyFactor = a.fBodyFactor;

    float body = a.fSmoothBody;
    float bass = a.fSmoothBass;
    float treble = a.fSmoothTreble;
    std::uint32_t position = static_cast<std::uint32_t> (a.iWritePosition);
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (input[i]);
        // The flushed sample is written back, so the caller's input buffer changes. Input and
        // output may be the same buffer, since output[i] is written only after input[i] has been
        // read.
        input[i] = x;
        body = DspSmooth (body, bodyTarget, k);
        bass = DspSmooth (bass, bassTarget, k);
        treble = DspSmooth (treble, trebleTarget, k);

        // Bass path: one-pole low-pass near 197 Hz.
        float* bh = a.afBassHist;
        const float u1 = DspLimit (bassGain4 * x);
        const float y1 = DspQuantize (4.0f * Section (a.afBass, bh, u1));
        bh[1] = bh[0];
        bh[0] = u1;
        bh[3] = bh[2];
        bh[2] = y1;

        // String path: two high-pass sections; the second's output history feeds the detector.
        float* sh = a.afStringHist;
        // Read before the shift below overwrites it: the detector works on the string output of
        // the previous sample.
        const float previousString = sh[4];
        const float u2 = DspLimit (stringGain4 * x);
        const float ya = DspQuantize (4.0f * Section (a.afHp1, sh, u2));
        // The sections share history: sh[0..1] holds inputs, sh[2..3] the first section's outputs,
        // which are the second's inputs, and sh[4..5] the second's outputs. Both must run before
        // anything is shifted, or they would see the current sample as the previous one.
        const float yb = DspQuantize (4.0f * Section (a.afHp2, sh + 2, ya));
        sh[1] = sh[0];
        sh[0] = u2;
        sh[5] = sh[4];
        sh[4] = yb;
        sh[3] = sh[2];
        sh[2] = ya;

        // Leveller: holds the string path at a constant level.
        a.fEnvelope *= decay;
        const float r = std::fabs (previousString) < 1.0f ? std::fabs (previousString) : 1.0f;
        if (a.fEnvelope <= r)
            a.fEnvelope = r;
        a.fLevellerEnvelope = DspQuantize ((1.0f - rate) * a.fLevellerEnvelope + rate * a.fEnvelope);
        const float levellerGain = a.fLevellerGain;
        // The gain settles where gain x envelope equals the target of 1/128. An envelope of 0.25
        // leads to a gain of 0.03125, and the factor 32 x 0.5 below then brings the peak to 0.125
        // at full treble. Envelopes under 1/128 meet the upper limit of 1, so very quiet input is
        // not raised further.
        float nextGain = (1.0f - a.fLevellerEnvelope) * a.fLevellerGain + levelTarget;
        nextGain = nextGain < 0.0f ? 0.0f : (nextGain > 1.0f ? 1.0f : nextGain);
        a.fLevellerGain = DspQuantize (nextGain);

        // Uses the gain from before this sample's update.
        const float w = DspLimit (32.0f * yb * levellerGain * stringFactor * treble);
        const float mix = DspLimit (4.0f * bass * y1 + w);

        // Two-tap feedback network.
        ring[position & mask] = a.fNetworkOut;
        a.fTapLow1 = DspQuantize (k1 * a.fTapLow1 + (1.0f - k1) * a.fTap1);
        a.fTapLow2 = DspQuantize (k2 * a.fTapLow2 + (1.0f - k2) * a.fTap2);
        a.fNetworkOut = DspLimit (mix + f1 * a.fTapLow1 + f2 * a.fTapLow2);

        // Body sections in series over a shared history.
        float* eh = a.afEqHist;
        float e = a.fNetworkOut * bodyFactor;
        for (int s = 0; s < 4; ++s)
        {
            // Each section's output history is the next section's input history, so section s
            // reads eh[2s] to eh[2s + 3]. Only its input pair is shifted here; the output pair
            // must stay old until the next section has used it.
            const float y = DspQuantize (Section (eq[s], eh + 2 * s, e));
            eh[2 * s + 1] = eh[2 * s];
            eh[2 * s] = e;
            e = y;
        }
        // No later section shifts the last output pair, so it is done here.
        eh[9] = eh[8];
        eh[8] = e;

        // The factor 4 undoes the body factor of 0.25 applied ahead of the sections. With body at
        // 0 only the plain mix is heard, at 1 only the body signal.
        output[i] = DspLimit (mix * (1.0f - body) + 4.0f * body * e);

        // Unsigned subtraction wraps, and the mask brings it back into the ring: position 0 with a
        // delay of 138 reads slot ring size - 138. This needs a power-of-two ring size.
        a.fTap1 = ring[(position - delay1) & mask];
        a.fTap2 = ring[(position - delay2) & mask];
        ++position;
    }

    // The counter is kept unmasked between blocks; its wrap-around is harmless because only the
    // masked bits select a slot.
    a.iWritePosition = static_cast<std::int32_t> (position);
    a.fSmoothBody = body;
    a.fSmoothBass = bass;
    a.fSmoothTreble = treble;
}
