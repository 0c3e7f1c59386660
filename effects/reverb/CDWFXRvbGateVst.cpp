/*
 * Turns the summed stereo input into a burst of weighted echoes and mixes it under the dry signal.
 * Control calls reach ApplyParameter, which converts integer settings into targets in a work area
 * placed inside the unit's DSP RAM; ProcessReplacing picks them up at the start of a block. The
 * signal then runs through input level, low-pass, high-pass, pre-delay, two all-passes, the
 * eight-tap line and one all-pass per output side. The work area must exist before parameters or
 * the sample rate are applied, because both write through m_pWorkArea. Filter and delay states
 * stay there between blocks.
 */
#include "effects/reverb/CDWFXRvbGateVst.h"
#include "effects/reverb/RvbAllPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

// Row order must match the Param enum, since ApplyParameter and FormatValue switch on the same
// index. TIME counts steps of 5 ms, so its default of 13 means 65 ms.
const tagParamDesc CDWFXRvbGateVst::sm_amRvbGateParamDesc[kNumParams] = {
    { kParamKindNumber, "TIME", "ms", 100, 1.0f, 1.0f, 100.0f, 13.0f, 0u },
    { kParamKindNumber, "LO DAMP", "", 101, 1.0f, 0.0f, 100.0f, 31.0f, kParamFlagExpPedal },
    { kParamKindNumber, "HI DAMP", "", 101, 1.0f, 0.0f, 100.0f, 26.0f, kParamFlagExpPedal },
    { kParamKindMilliseconds, "PRE DELAY", "ms", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
    { kParamKindList, "SHAPE", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, 0u },
    { kParamKindNumber, "MIX", "", 101, 1.0f, 0.0f, 100.0f, 28.0f, 0u },
    { kParamKindNumber, "INPUT", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kParamFlagExpPedal },
};

namespace
{
// In samples. Each must stay below 8192, the frames held per all-pass channel, or the mask wraps
// it to a shorter delay.
constexpr std::int32_t kAllPassLength[4] = { 497, 1230, 745, 993 };
// These are the base 9 logarithms of 2 to 9, so the taps crowd together towards the end of TIME:
// the first gap is about 0.18, the last about 0.05.
constexpr float kTapFraction[8] = { 0.315465f, 0.5f, 0.63093f, 0.732487f, 0.815465f, 0.885622f, 0.946395f, 1.0f };
constexpr float kFlatGain = 0.125892535f; // -18 dB
// Rises by 4 dB per tap, from -38 dB to -10 dB, so the latest echo is the loudest.
constexpr float kRisingGain[8] = { 0.0125892181f, 0.0199525375f, 0.0316227712f, 0.0501186922f,
                                   0.0794327334f, 0.125892535f, 0.199526221f, 0.316227704f };
} // namespace

CDWFXRvbGateVst::CDWFXRvbGateVst (audioMasterCallback audioMaster)
    : CDWFXRvbVst (audioMaster, "GATE", kDspRamBytes)
{
    setUniqueID (AEffectFourCC ("RGAT"));

    unsigned char* bytes = DspRamBytes();
    // The parentheses zero the fields that ResetImage leaves alone. The object lives in the DSP
    // RAM block, so it has no allocation of its own to free.
    m_pWorkArea = new (bytes + kWorkAreaByte) GateWorkArea();
    ResetImage (*m_pWorkArea);
    m_pDelayMemory = reinterpret_cast<float*> (bytes + kDelayMemoryByte);
    std::fill (m_pDelayMemory, m_pDelayMemory + kDelayMemoryFloats, 0.0f);
    SetParamTable (sm_amRvbGateParamDesc, kNumParams, kNumParams - 1);
    ApplyDefaults();
    SetSampleRate (GetSampleRate());
}

void CDWFXRvbGateVst::ResetImage (GateWorkArea& w) const noexcept
{
    // A mask is a line length minus one, and the length must be a power of two: 65536 entries for
    // the tap line, 8192 for the others.
    std::fill (std::begin (w.mask3), std::end (w.mask3), 0xFFFFu);
    std::fill (std::begin (w.mask1), std::end (w.mask1), 0x1FFFu);
    std::fill (std::begin (w.mask2), std::end (w.mask2), 0x1FFFu);
    w.k1 = 0.401489258f;
    w.k2 = 0.416656494f;
    w.k3 = 0.333312988f;
    w.k4 = 0.31060791f;
    // Byte distances from one section to the next: 0x8000 is 8192 floats of pre-delay, 0x20000 is
    // 8192 frames of four all-pass channels.
    w.sectionOffset[0] = 0x8000u;
    w.sectionOffset[1] = 0x20000u;
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXRvbGateVst::ApplyParameter (int index, int v)
{
    const float reg = CParameter::RegulateFromInt (v, 101, 0);
    const float fs = DspSampleRate();
    GateWorkArea& w = *m_pWorkArea;

    switch (index)
    {
        case kTime:
            // Mapped inside the descriptor's range so that no tap computation can overflow.
            m_iTimeMs = 5 * std::clamp (v, 1, 100);
            UpdateReverbTime (0);
            break;
        case kLoDamp:
        {
            m_fLoDamp = reg;
            // Pole positions for corners at 1 Hz (a) and 1000 Hz (b), the two ends of the
            // high-pass range.
            const float a = static_cast<float> (std::exp (static_cast<double> (-6.2831855f / fs)));
            const float b = static_cast<float> (std::exp (static_cast<double> (-6283.1855f / fs)));
            // Squaring makes the control gentle at the low end: at 0.5 the pole has moved only a
            // quarter of the way from a to b.
            AddEventFloat (0, &w.aT, b + (a - b) * (1.0f - m_fLoDamp * m_fLoDamp));
            break;
        }
        case kHiDamp:
        {
            m_fHiDamp = reg;
            // Pole for a 500 Hz low-pass corner, the darkest setting.
            const float e = static_cast<float> (std::exp (static_cast<double> (-3141.5928f / fs)));
            const float open = 1.0f - m_fHiDamp;
            // At 0 the target is 0 and the low-pass passes its input unchanged; at 0.5 it is 0.75
            // e, at 1 it is e.
            AddEventFloat (0, &w.cT, e * (1.0f - open * open));
            break;
        }
        case kPreDelay:
            m_iPreDelayMs = std::clamp (v, 0, 100);
            // At 44100 Hz the longest setting, 100 ms, is 4410 samples and fits the 8192 of the
            // pre-delay line.
            AddEventInt (0, &w.P, static_cast<int> ((static_cast<float> (m_iPreDelayMs) / 1000.0f) * fs));
            break;
        case kShape:
            m_iShapeIndex = (v == 0 || v == 1) ? v + 1 : 0; // anything else keeps the gains
            UpdateShape (0);
            break;
        case kMix:
            m_fMix = reg;
            // The two curves overlap instead of summing to one: at 0.5 both levels are 0.75, at 0
            // only dry remains, at 1 only wet.
            AddEventFloat (0, &w.dryLevel, 1.0f - m_fMix * m_fMix);
            AddEventFloat (0, &w.wetLevel, 1.0f - (1.0f - m_fMix) * (1.0f - m_fMix));
            break;
        case kInput:
            m_fInputLevel = reg;
            AddEventFloat (0, &w.InT, m_fInputLevel * m_fInputLevel);
            break;
        default: break;
    }
}

void CDWFXRvbGateVst::UpdateReverbTime (int delay)
{
    // At 44100 Hz a time of 65 ms gives 2866.5 samples, so tap 1 sits at 1433 and tap 7 at 2866.
    // The maximum of 500 ms needs 22050, well inside the 65536 of the line.
    const float x = static_cast<float> (m_iTimeMs) * 0.001f * DspSampleRate();
    for (int i = 0; i < 8; ++i)
        AddEventInt (delay, &m_pWorkArea->T[i], static_cast<int> (kTapFraction[i] * x));
}

void CDWFXRvbGateVst::UpdateShape (int delay)
{
    if (m_iShapeIndex != 1 && m_iShapeIndex != 2)
        return;
    for (int i = 0; i < 8; ++i)
        AddEventFloat (delay, &m_pWorkArea->g[i], m_iShapeIndex == 1 ? kFlatGain : kRisingGain[i]);
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXRvbGateVst::FormatValue (int index, int v, const char* unit, char* text) const
{
    if (text == nullptr)
        return;
    if (unit == nullptr)
        unit = "";
    // Widened before the arithmetic so that an extreme integer cannot overflow. The text uses the
    // value as given, not the clamped one.
    if (index == kTime)
        std::snprintf (text, kTextSize, "%lld%.8s", static_cast<long long> (v) * 5, unit);
    else if (index == kPreDelay)
        std::snprintf (text, kTextSize, "%d%.8s", v, unit);
    else if (index == kShape)
        std::snprintf (text, kTextSize, "%lld%.8s", static_cast<long long> (v) + 1, unit);
    else
        std::snprintf (text, kTextSize, "%.1f%.8s", static_cast<double> (static_cast<float> (v) * 0.1f), unit);
}

// ---- State --------------------------------------------------------------------------------

void CDWFXRvbGateVst::SetSampleRate (float)
{
    // The lengths are fixed sample counts, so the rate argument is not used.
    for (int i = 0; i < 4; ++i)
        DspStoreInt (&m_pWorkArea->t[i], kAllPassLength[i]);
}

void CDWFXRvbGateVst::ClearDspRam()
{
    // Clears signal history only. Targets, smoothed values and coefficients survive, so the sound
    // resumes with the same settings.
    GateWorkArea& w = *m_pWorkArea;
    w.hp = w.lp = 0.0f;
    w.rA = 0.0f;
    std::fill (std::begin (w.rB), std::end (w.rB), 0.0f);
    std::fill (std::begin (w.rC), std::end (w.rC), 0.0f);
    w.wA = w.wC = 0.0f;
    std::fill (std::begin (w.wB), std::end (w.wB), 0.0f);
    w.s = 0.0f;
    w.n = 0;
    std::fill (m_pDelayMemory, m_pDelayMemory + kDelayMemoryFloats, 0.0f);
}

void CDWFXRvbGateVst::InitializeDspRam()
{
    InitializeCommonRam();
    GateWorkArea& w = *m_pWorkArea;
    ResetImage (w);
    ClearDspRam();
    w.gHp = 0.0f;
    // Smoothed values restart at zero and glide to their targets. The tap, damping, mix and
    // pre-delay targets are kept; INPUT is set anew below.
    w.a = w.c = w.In = 0.0f;
    w.InT = 0.0f;
    SetParameterFromGui (kInput, 100.0f);
    SetSampleRate (GetSampleRate());
    SetStateOfInitialize (true);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXRvbGateVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;

    GateWorkArea& w = *m_pWorkArea;
    const float k = SmoothingCoeff();
    const float k1 = 1.0f - k;

    // Targets are read once per block. InT, aT and cT are smoothed per sample below; the mix
    // levels, tap gains and positions apply directly from the block's first sample.
    const float InT = DspLoadFloat (&w.InT), aT = DspLoadFloat (&w.aT), cT = DspLoadFloat (&w.cT);
    const float wet = DspLoadFloat (&w.wetLevel), dry = DspLoadFloat (&w.dryLevel);
    float g[8];
    std::uint32_t T[8];
    for (int i = 0; i < 8; ++i)
    {
        g[i] = DspLoadFloat (&w.g[i]);
        T[i] = static_cast<std::uint32_t> (DspLoadInt (&w.T[i]));
    }
    std::uint32_t t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = static_cast<std::uint32_t> (DspLoadInt (&w.t[i]));
    const std::uint32_t P = static_cast<std::uint32_t> (DspLoadInt (&w.P));
    const float ka = w.k1, kb = w.k2, kc = w.k3, kd = w.k4;
    const std::uint32_t m1 = w.mask1[0];
    const std::uint32_t* m2 = w.mask2;
    const std::uint32_t* m3 = w.mask3;

    float* const sec1 = m_pDelayMemory;
    // Section offsets are in bytes, hence the division by the size of a float.
    float* const sec2 = sec1 + w.sectionOffset[0] / 4;
    float* const sec3 = sec2 + w.sectionOffset[1] / 4;

    float In = w.In, a = w.a, c = w.c, gHp = w.gHp, hp = w.hp, lp = w.lp, s = w.s;
    float rA = w.rA, rB[4], rC[8];
    float wA = w.wA, wB[4], wC = w.wC;
    std::copy (std::begin (w.rB), std::end (w.rB), rB);
    std::copy (std::begin (w.rC), std::end (w.rC), rC);
    std::copy (std::begin (w.wB), std::end (w.wB), wB);
    std::uint32_t n = w.n;

    for (int i = 0; i < numSamples; ++i)
    {
        // One-pole glide: k is the share of the old value that is kept, k1 the share taken from
        // the target.
        In = DspQuantize (k * In + k1 * InT);
        a = DspQuantize (a * k + aT * k1);
        c = DspQuantize (k * c + k1 * cT);

        float xL, xR;
        TakeInput (in, i, xL, xR);

        // Stores what the previous pass computed, before the reads at the end of this pass. With P
        // at 0 the read then finds this fresh value instead of one 8192 samples old. A value is
        // used P + 2 passes after it was computed.
        sec1[n & m1] = wA;
        const std::uint32_t f2 = (n & m2[0]) * 4;
        sec2[f2] = wB[0];
        sec2[f2 + 1] = wB[1];
        sec2[f2 + 2] = wB[2];
        sec2[f2 + 3] = wB[3];
        sec3[n & m3[0]] = wC;

        const float m = DspLimit ((xL + xR) * In);
        const float lpNew = DspQuantizeLimit (c * lp + (m - c * m));
        // Needs the previous lp, so lp is replaced only afterwards. gHp is (1 + a) / 2 from the
        // pass before, which holds the treble gain at one wherever the corner lies.
        const float hpNew = DspQuantizeLimit (hp * a + (gHp * lpNew - lp * gHp));
        lp = lpNew;
        hp = hpNew;
        wA = hpNew;
        gHp = (a + 1.0f) * 0.5f;

        // The pre-delayed signal passes two all-passes in series; the result enters the tap line
        // on the next pass.
        wC = RvbAllPass (RvbAllPass (rA, rB[0], ka, wB[0]), rB[1], kb, wB[1]);
        // Both sides start from the same tap sum, taken from the pass before, and differ only in
        // all-pass length and coefficient. That difference makes the wet signal stereo.
        const float yL = RvbAllPass (s, rB[2], kc, wB[2]);
        const float yR = RvbAllPass (s, rB[3], kd, wB[3]);

        float sum = 0.0f;
        for (int j = 0; j < 8; ++j)
            sum += g[j] * rC[j];
        s = DspLimit (sum);

        out[0][i] = DspLimit (yL * wet + xL * dry);
        out[1][i] = DspLimit (yR * wet + xR * dry);

        // Unsigned subtraction and the mask handle wrapping: with n = 0 and P = 441 the index is
        // 7751. The counter itself may overflow, since 2^32 is a multiple of every line length.
        rA = sec1[(n - P) & m1];
        for (int j = 0; j < 4; ++j)
            rB[j] = sec2[((n - t[j]) & m2[j]) * 4 + static_cast<std::uint32_t> (j)];
        for (int j = 0; j < 8; ++j)
            rC[j] = sec3[(n - T[j]) & m3[j & 3]];
        ++n;
    }

    // The next block continues from these values, so a state added to the loop must be both loaded
    // above and stored here.
    w.In = In;
    w.a = a;
    w.c = c;
    w.gHp = gHp;
    w.hp = hp;
    w.lp = lp;
    w.s = s;
    w.rA = rA;
    w.wA = wA;
    w.wC = wC;
    std::copy (rB, rB + 4, w.rB);
    std::copy (rC, rC + 8, w.rC);
    std::copy (wB, wB + 4, w.wB);
    w.n = n;
}
