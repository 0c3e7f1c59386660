/*
 * Runs an all-pass phaser swept by an LFO and sets it up as two pedals. ApplyParameter turns knob
 * positions into words of a work area inside the DSP RAM; ProcessReplacing reads those words once
 * per block, glides to four of them and keeps the LFO and filter state there between blocks.
 * Construction has a fixed order: the base class allocates the RAM and builds the work area, the
 * pedal then writes its fixed words, and the defaults are applied over them. InitializeDspRam
 * later restarts the running state and leaves the knob targets alone.
 */
#include "effects/pedals/CDWFXPdlPhaserVst.h"
#include "effects/pedals/PdlUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
// Each segment ends where the next begins, so the speed never jumps: 0.1 + 0.005 * 10 = 0.15 is
// the start of the segment at row 10. The speed texts choose their decimals by row, so moving a
// segment start affects them too.
std::array<float, CDWFXPdlPhaserVst::kSpeedRows> MakeSpeedTable()
{
    // Piecewise linear in the index: (first index, speed there, step per index).
    struct Segment { int from; double hz, step; };
    constexpr Segment kSegments[] = { { 0, 0.1, 0.005 }, { 10, 0.15, 0.01 }, { 25, 0.3, 0.02 }, { 40, 0.6, 0.04 },
                                      { 50, 1.0, 0.05 }, { 60, 1.5, 0.1 },   { 75, 3.0, 0.2 },  { 90, 6.0, 0.4 } };
    std::array<float, CDWFXPdlPhaserVst::kSpeedRows> table {};
    int s = 0;
    for (int i = 0; i < CDWFXPdlPhaserVst::kSpeedRows; ++i)
    {
        // The rows rise, so s only moves forward. The size test comes first and keeps kSegments[s
        // + 1] inside the array in the last segment, where row 100 gives 6.0 + 0.4 * 10 = 10 Hz.
        while (s + 1 < static_cast<int> (std::size (kSegments)) && i >= kSegments[s + 1].from)
            ++s;
        table[static_cast<std::size_t> (i)] = static_cast<float> (kSegments[s].hz + kSegments[s].step * (i - kSegments[s].from));
    }
    return table;
}

// Serves as both dry and wet level, so two equal signals in phase add up to about 1.416 times one
// of them before the limiter.
constexpr float kBlackOrangeLevel = 0.70791632f;

// The settings that TYPE switches together.
struct PhaserType
{
    // In hundredths of a hertz, the unit of the LfoLpfFc parameter: 428 is 4.28 Hz.
    int lfoLpf;
    // The all-pass coefficient goes from base at LFO 0 to base - width at LFO 1. For "BLK" that is
    // 0.978 to 0.613, which at 48 kHz moves the 90 degree point of a stage from about 172 Hz to
    // 3.6 kHz.
    float base, width;
    std::int32_t mode;
};

// Indexed by the TYPE value, so the order must match sm_sTypeName.
constexpr PhaserType kPhaserTypes[3] = {
    { 428, 0.9777833f, 0.36465457f, 1 },  // "BLK"
    { 428, 0.9657289f, 0.274231f, 1 },    // "ORG1"
    { 395, 0.9140016f, 0.15228273f, -1 }, // "ORG2"
};
} // namespace

// Filled during static initialisation, so units have to be constructed after that.
const std::array<float, CDWFXPdlPhaserVst::kSpeedRows> CDWFXPdlPhaserVst::m_afSpeedTable = MakeSpeedTable();

// Rows are indexed by Param. The low-pass row must stay last, because the base constructor leaves
// the last row out of the visible count.
const tagParamDesc CDWFXPdlPhaserBlackOrangePhaseVst::sm_amPdlPhaserBlackOrangePhaseParamDesc[kNumParams] = {
    { kParamKindList, "SPEED", "Hz", 101, 1.0f, 0.0f, 100.0f, 50.0f, kParamFlagExpPedal },
    { kParamKindList, "DEPTH", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kParamFlagExpPedal },
    { kParamKindList, "RESONANCE", "", 101, 1.0f, 0.0f, 100.0f, 26.0f, kParamFlagExpPedal },
    { kParamKindList, "MANUAL", "", 91, 1.0f, 0.0f, 90.0f, 40.0f, kParamFlagExpPedal },
    { kParamKindList, "TYPE", "", 3, 1.0f, 0.0f, 2.0f, 0.0f, 0u },
    { kParamKindList, "LfoLpfFc", "Hz", 2001, 1.0f, 0.0f, 2000.0f, 428.0f, 0u },
};

const char CDWFXPdlPhaserBlackOrangePhaseVst::sm_sTypeName[3][32] = { "BLK", "ORG1", "ORG2" };

// SPEED has 51 positions because the vibe uses only rows 50 to 100 of the speed table. The 1000 of
// the low-pass row is repeated in InitializeDspRam.
const tagParamDesc CDWFXPdlPhaserUVibeVst::sm_amPdlPhaserUVibeParamDesc[kNumParams] = {
    { kParamKindList, "SPEED", "Hz", 51, 1.0f, 0.0f, 50.0f, 22.0f, kParamFlagExpPedal },
    { kParamKindList, "DEPTH", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, kParamFlagExpPedal },
    { kParamKindList, "MIX", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, 0u },
    { kParamKindList, "LfoLpfFc", "Hz", 2001, 1.0f, 0.0f, 2000.0f, 1000.0f, 0u },
};

// ---- Family -------------------------------------------------------------------------------

CDWFXPdlPhaserVst::CDWFXPdlPhaserVst (audioMasterCallback audioMaster, const tagParamDesc* table, int numRows,
                                      const char* name)
    : CDWFXIntParamVst (audioMaster, name)
{
    setNumInputs (1);
    setNumOutputs (1);
    m_pDspRam = new float[kDspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    // The work area is built inside the float block, not in an allocation of its own. The empty
    // parentheses zero its words, so phase, mode and history start at 0.
    m_pWorkArea = new (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte) PhaserWorkArea();
    InitializePhaserCommonRam();
    // The last row, the LFO low-pass, is internal.
    SetParamTable (table, numRows, numRows - 1);
}

CDWFXPdlPhaserVst::~CDWFXPdlPhaserVst()
{
    // This frees the work area too, which is part of the block and has no destructor work, so
    // m_pWorkArea must never be deleted by itself.
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXPdlPhaserVst::InitializePhaserCommonRam()
{
    // The constructor has already set the pointer, so later calls from InitializeDspRam leave the
    // area and its contents as they are.
    if (m_pWorkArea == nullptr)
        m_pWorkArea = reinterpret_cast<PhaserWorkArea*> (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte);
}

// firstRow and numRows choose the part of the table a pedal uses, and their sum must not exceed
// kSpeedRows. The vibe passes 50 and 51, so its index 22 reads row 72: 1.5 + 0.1 * 12 = 2.7 Hz.
void CDWFXPdlPhaserVst::SetSpeedIndex (int v, int firstRow, int numRows)
{
    // Indices beyond the table read its nearest row.
    m_fSpeedHz = m_afSpeedTable[static_cast<std::size_t> (firstRow + std::clamp (v, 0, numRows - 1))];
    UpdateSpeed (0);
}

void CDWFXPdlPhaserVst::SetLfoLpf (int v)
{
    // One step is a hundredth of a hertz, so the 2001 positions cover 0 to 20 Hz.
    m_fLfoLpfHz = static_cast<float> (v) * 0.01f;
    UpdateLfoLpfCoeffs (0);
}

// One LFO cycle is one wrap of a 32-bit phase. At 48 kHz, 1 Hz gives 512 / 48000 = 0.010667, which
// ProcessReplacing turns into 89478 phase steps per sample, and 2^32 / 89478 is 48000 samples. The
// sample rate word must be valid before the call, and a new rate needs a new call.
void CDWFXPdlPhaserVst::UpdateSpeed (int delay)
{
    AddEventFloat (delay, &m_pWorkArea->incrementTarget, m_fSpeedHz * 512.0f / m_pDspRam[DspRam::kCommonDspSampleRate]);
}

void CDWFXPdlPhaserVst::UpdateLfoLpfCoeffs (int delay)
{
    SEQCoefficients c;
    CalculateLpfCoeffs (m_fLfoLpfHz, &c);
    // ProcessReplacing uses k as the weight of the old LFO value: near 1 the sweep follows slowly,
    // at 0 it follows at once.
    AddEventFloat (delay, &m_pWorkArea->k, c.a1);
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlPhaserVst::FormatValue (int index, int v, const char* unit, char* text) const
{
    if (text == nullptr)
        return;
    // The value is written first and the unit goes behind it, limited to the space left of
    // kTextSize. A null unit leaves the bare number.
    FormatModelValue (index, v, text);
    if (unit != nullptr)
    {
        const int length = static_cast<int> (std::strlen (text));
        Strcpy (text + length, kTextSize - length, unit);
    }
}

// ---- State and processing -----------------------------------------------------------------

void CDWFXPdlPhaserVst::ResetSignalState() noexcept
{
    // The smoothed controls are not touched, so a clear does not make the knobs glide in again.
    PhaserWorkArea& w = *m_pWorkArea;
    w.phase = 0;
    w.m = 0.0f;
    std::fill (std::begin (w.history), std::end (w.history), 0.0f);
}

void CDWFXPdlPhaserVst::ClearDspRam()
{
    ResetSignalState();
}

void CDWFXPdlPhaserVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    // The recursive states decay towards zero in silence, and denormal numbers there would slow
    // the loop down badly.
    juce::ScopedNoDenormals noDenormals;

    PhaserWorkArea& w = *m_pWorkArea;
    // Each target is read once, so a change from a control thread takes effect at the next block.
    // Speed, depth, feedback and manual then glide, while dry, wet, k, base, width and mode switch
    // at the block boundary.
    const float ks = m_pDspRam[DspRam::kCommonSmoothingCoeff];
    const float incT = DspLoadFloat (&w.incrementTarget), depthT = DspLoadFloat (&w.depthComplementTarget);
    const float fbT = DspLoadFloat (&w.feedbackTarget), manualT = DspLoadFloat (&w.manualTarget);
    const float dry = DspLoadFloat (&w.dry), wet = DspLoadFloat (&w.wet), k = DspLoadFloat (&w.k);
    const float base = DspLoadFloat (&w.base), width = DspLoadFloat (&w.width);
    const std::int32_t mode = DspLoadInt (&w.mode);

    float inc = w.increment, depthC = w.depthComplement, fb = w.feedback, manual = w.manual;
    float m = w.m, g = w.g;
    // Unsigned because the phase is meant to wrap, and signed overflow is undefined in C++.
    std::uint32_t phase = static_cast<std::uint32_t> (w.phase);
    float h[11];
    std::copy (std::begin (w.history), std::end (w.history), h);

    for (int i = 0; i < numSamples; ++i)
    {
        inc = DspSmooth (inc, incT, ks);
        depthC = DspSmooth (depthC, depthT, ks);
        fb = DspSmooth (fb, fbT, ks);
        manual = DspSmooth (manual, manualT, ks);

        // x is read before out is written, so input and output may be the same buffer. The flushed
        // sample also goes back into the input buffer.
        const float x = DspFlushInput (in[0][i]);
        in[0][i] = x;

        phase += static_cast<std::uint32_t> (static_cast<std::int32_t> (inc * 2147483648.0f / 256.0f));
        // Read as a signed number, the phase gives a triangle: 0 at the start, 1 at half a cycle,
        // then back. Below about 0.707 it is bent to 2 * t^3, above that it stays t: 0.5 becomes
        // 0.25, 0.8 stays 0.8.
        const float t = std::fabs (static_cast<float> (static_cast<std::int32_t> (phase)) * 4.656612873e-10f);
        const float shaped = t * std::min (1.0f, 2.0f * t * t);
        // With full depth the complement is 0 and the LFO passes unchanged. With depth 0 the sweep
        // rests at the square of manual, for example 0.16 for 0.4.
        const float lfo = shaped + depthC * (manual * manual - shaped);
        m = DspQuantize (k * m + (1.0f - k) * lfo);
        // A rising LFO lowers g, which moves the phase shift of the stages up in frequency.
        g = base - width * m;

        // Must be saved before the stage loop, which overwrites h[4]. The four-stage output is
        // therefore one sample late.
        const float previousStage4 = h[4];
        // h[2] still holds the previous sample's output of stage 2, which gives the feedback loop
        // its needed delay.
        const float a = DspLimit (x + fb * h[2]);
        float u = a;
        for (int j = 1; j <= 10; ++j)
        {
            // All-pass step: previous input - g * input + g * previous output. h[j - 1] is both
            // the last output of stage j - 1 and the last input of stage j, so it may be replaced
            // only after y is known.
            const float y = DspLimit (DspQuantize (h[j - 1] - g * u + g * h[j]));
            h[j - 1] = u;
            u = y;
            // The two-stage output is tapped here, but the later stages still run, so their
            // history is current when the mode changes.
            if (j == 2 && mode == 0)
                out[0][i] = DspLimit (dry * a + wet * y);
        }
        // The loop has stored the input of every stage in h[0] to h[9]; the last output feeds no
        // further stage and is kept here.
        h[10] = u;

        // The four-stage mix takes its dry part from a, which contains the feedback; the ten-stage
        // mix takes the plain input x.
        if (mode > 0)
            out[0][i] = DspLimit (dry * a + wet * previousStage4);
        else if (mode < 0)
            out[0][i] = DspLimit (dry * x + wet * u);
    }

    w.increment = inc;
    w.depthComplement = depthC;
    w.feedback = fb;
    w.manual = manual;
    w.m = m;
    w.g = g;
    w.phase = static_cast<std::int32_t> (phase);
    std::copy (h, h + 11, w.history);
}

// ---- Black/orange phaser ------------------------------------------------------------------

CDWFXPdlPhaserBlackOrangePhaseVst::CDWFXPdlPhaserBlackOrangePhaseVst (audioMasterCallback audioMaster)
    : CDWFXPdlPhaserVst (audioMaster, sm_amPdlPhaserBlackOrangePhaseParamDesc, kNumParams, "BLK ORG PHASE")
{
    setUniqueID (AEffectFourCC ("PBOP"));
    // Must come before ApplyDefaults, because it resets the whole work area and would wipe the
    // targets.
    WriteInitialImage();
    ApplyDefaults();
    // Once more, so that the type's LFO low-pass wins.
    SetParameterFromGui (kType, sm_amPdlPhaserBlackOrangePhaseParamDesc[kType].fDefault);
}

CDWFXPdlPhaserBlackOrangePhaseVst::~CDWFXPdlPhaserBlackOrangePhaseVst() = default;

void CDWFXPdlPhaserBlackOrangePhaseVst::WriteInitialImage() noexcept
{
    *m_pWorkArea = PhaserWorkArea();
    // Base, width and mode stay 0 here until UpdateType fills them from the type table.
    m_pWorkArea->dry = m_pWorkArea->wet = kBlackOrangeLevel;
}

void CDWFXPdlPhaserBlackOrangePhaseVst::ApplyParameter (int index, int v)
{
    PhaserWorkArea& w = *m_pWorkArea;
    switch (index)
    {
        case kSpeed: SetSpeedIndex (v, 0, 101); break;
        case kDepth:
            m_fDepth = CParameter::RegulateFromInt (v, 101, 0);
            AddEventFloat (0, &w.depthComplementTarget, 1.0f - m_fDepth);
            break;
        case kResonance:
        {
            // The square of 1 - r falls from 1 to 0 as the knob rises, fastest at its lower end,
            // and is converted to a feedback between -0.8 and 0: r = 0.5 gives 0.25 before the
            // conversion.
            const float r = CParameter::RegulateFromInt (v, 101, 0);
            m_afNormalised[kResonance] = r;
            AddEventFloat (0, &w.feedbackTarget, CParameter::Convert ((1.0f - r) * (1.0f - r), -0.8f, 0.0f));
            break;
        }
        case kManual:
            m_afNormalised[kManual] = CParameter::RegulateFromInt (v, 91, 0);
            AddEventFloat (0, &w.manualTarget, m_afNormalised[kManual]);
            break;
        case kType: UpdateType (0); break;
        case kLfoLpfFc: SetLfoLpf (v); break;
        default: break;
    }
}

// Takes the type from m_aiParamValue, which must already hold the new index. An index outside 0 to
// 2 keeps the current type. The low-pass is set as a parameter, so each call replaces an LfoLpfFc
// chosen before.
void CDWFXPdlPhaserBlackOrangePhaseVst::UpdateType (int delay)
{
    const int type = m_aiParamValue[kType];
    if (type < 0 || type > 2)
        return;
    const PhaserType& t = kPhaserTypes[type];
    SetParameterFromGui (kLfoLpfFc, static_cast<float> (t.lfoLpf));
    AddEventFloat (delay, &m_pWorkArea->base, t.base);
    AddEventFloat (delay, &m_pWorkArea->width, t.width);
    AddEventInt (delay, &m_pWorkArea->mode, t.mode);
}

void CDWFXPdlPhaserBlackOrangePhaseVst::FormatModelValue (int index, int v, char* text) const
{
    switch (index)
    {
        case kSpeed:
        {
            // Rows 10 and 60 are 0.15 Hz and 1.5 Hz, where the speed gains a decimal less.
            const int row = std::clamp (v, 0, 100);
            const char* format = row < 10 ? "%.3f" : row < 60 ? "%.2f" : "%.1f";
            std::snprintf (text, kTextSize, format, static_cast<double> (m_afSpeedTable[static_cast<std::size_t> (row)]));
            break;
        }
        case kManual:
            // The 91 positions read 1.0 to 10.0; 40 shows as 5.0.
            std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f + 1.0f));
            break;
        case kType: Strcpy (text, kTextSize, sm_sTypeName[std::clamp (v, 0, 2)]); break;
        case kLfoLpfFc: std::snprintf (text, kTextSize, "%f", static_cast<double> (static_cast<float> (v) * 0.01f)); break;
        default: // DEPTH, RESONANCE
            std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f));
            break;
    }
}

void CDWFXPdlPhaserBlackOrangePhaseVst::InitializeDspRam()
{
    InitializeCommonRam();
    InitializePhaserCommonRam();
    PhaserWorkArea& w = *m_pWorkArea;
    w.dry = w.wet = kBlackOrangeLevel;
    // The smoothed controls restart at 0 and glide up to their targets, which are not written
    // here.
    w.increment = w.depthComplement = w.feedback = w.manual = 0.0f;
    ResetSignalState();
    SetStateOfInitialize (true);
}

// ---- Vibe ---------------------------------------------------------------------------------

CDWFXPdlPhaserUVibeVst::CDWFXPdlPhaserUVibeVst (audioMasterCallback audioMaster)
    : CDWFXPdlPhaserVst (audioMaster, sm_amPdlPhaserUVibeParamDesc, kNumParams, "U-VIBE")
{
    setUniqueID (AEffectFourCC ("PPUV"));
    WriteInitialImage();
    ApplyDefaults();
}

CDWFXPdlPhaserUVibeVst::~CDWFXPdlPhaserUVibeVst() = default;

void CDWFXPdlPhaserUVibeVst::WriteInitialImage() noexcept
{
    *m_pWorkArea = PhaserWorkArea();
    // Words without a knob. The coefficient spans 0.99997 down to 0.13773, and at depth 0 the
    // sweep rests at 0.28 * 0.28 = 0.0784.
    m_pWorkArea->base = 0.99996960f;
    m_pWorkArea->width = 0.86224377f;
    m_pWorkArea->mode = 0;
    m_pWorkArea->feedbackTarget = 0.0f;
    m_pWorkArea->manualTarget = 0.27999988f;
}

void CDWFXPdlPhaserUVibeVst::ApplyParameter (int index, int v)
{
    PhaserWorkArea& w = *m_pWorkArea;
    switch (index)
    {
        case kSpeed: SetSpeedIndex (v, 50, 51); break;
        case kDepth:
            m_fDepth = CParameter::RegulateFromInt (v, 101, 0);
            AddEventFloat (0, &w.depthComplementTarget, 1.0f - m_fDepth);
            break;
        case kMix:
        {
            // One position sets both levels through a pair of curves. Neither level is smoothed in
            // ProcessReplacing.
            const float mix = CParameter::RegulateFromInt (v, 101, 0);
            m_afNormalised[kMix] = mix;
            AddEventFloat (0, &w.wet, CalculateCCurve (mix));
            AddEventFloat (0, &w.dry, CalculateRevCCurve (mix));
            break;
        }
        case kLfoLpfFc: SetLfoLpf (v); break;
        default: break;
    }
}

void CDWFXPdlPhaserUVibeVst::FormatModelValue (int index, int v, char* text) const
{
    switch (index)
    {
        case kSpeed:
        {
            // Row 10 is 1.5 Hz, where the speed gains a decimal less.
            const int row = std::clamp (v, 0, 50);
            const char* format = row < 10 ? "%.2f" : "%.1f";
            // The offset of 50 must match the first row passed to SetSpeedIndex, or the text would
            // show another speed than the one running.
            std::snprintf (text, kTextSize, format, static_cast<double> (m_afSpeedTable[static_cast<std::size_t> (50 + row)]));
            break;
        }
        case kLfoLpfFc: std::snprintf (text, kTextSize, "%f", static_cast<double> (static_cast<float> (v) * 0.01f)); break;
        default: // DEPTH, MIX
            std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f));
            break;
    }
}

void CDWFXPdlPhaserUVibeVst::InitializeDspRam()
{
    InitializeCommonRam();
    InitializePhaserCommonRam();
    PhaserWorkArea& w = *m_pWorkArea;
    w.k = 0.0f;
    w.base = 0.99996960f;
    w.width = 0.86224377f;
    w.mode = 0;
    w.feedbackTarget = 0.0f;
    w.manualTarget = 0.27999988f;
    ResetSignalState();
    // Must follow the line that sets k to 0, which would otherwise undo it. The low-pass returns
    // to 10 Hz whatever it was before.
    SetParameterFromGui (kLfoLpfFc, 1000.0f);
    SetStateOfInitialize (true);
}
