/*
 * Runs a stereo reverb tank whose two sides feed each other, with tunings supplied by a model. The
 * input is summed to mono, pre-delayed, low-passed and diffused by two all-passes, then enters
 * both sides; each side's delayed output returns into the other, scaled by the TIME gain.
 * Parameter calls only store targets in the work area, and ProcessReplacing glides towards them.
 * Setup must place the work area first, then build its image, then apply defaults and taps, since
 * each step writes into the one before.
 */
#include "effects/reverb/CDWFXRvbReverbVst.h"
#include "base/CHVLMath.h"
#include "effects/reverb/RvbAllPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr std::uint32_t kFlagPanel = kParamFlagExpPedal;

// The zero defaults are placeholders; the constructor copies the rows and fills in the model's
// own. Row order must match the parameter indices and the order of the model's defaults.
constexpr tagParamDesc kReverbParamRows[CDWFXRvbReverbVst::kNumParams] = {
    { kParamKindNumber, "TIME", "", 91, 1.0f, 0.0f, 90.0f, 0.0f, kFlagPanel },
    { kParamKindNumber, "LO DAMP", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kFlagPanel },
    { kParamKindNumber, "HI DAMP", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kFlagPanel },
    { kParamKindMilliseconds, "PRE DELAY", "ms", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "MIX", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kFlagPanel },
    { kParamKindNumber, "INPUT", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kFlagPanel },
};

// Both outputs are heard, but only the second goes on to the other side of the tank.
struct TankBranchOutput
{
    float first, second;
};

// One side of the tank: the damping low-pass and high-pass, then two all-passes (g3, g4); the
// first all-pass takes the high-pass output of the previous sample, e is the register between
// them. Writes both all-pass states and returns both all-pass outputs.
inline TankBranchOutput RunTankBranch (float s, float a, float c, float g3, float g4, float readFirst, float readSecond,
                                       float& lp, float& hp, float& e, float& writeFirst, float& writeSecond) noexcept
{
    // Here c weighs the new input, so c = 1 leaves the signal open and a small c darkens it. The
    // gate reverb uses c the other way round.
    const float lpNew = DspQuantizeLimit ((1.0f - c) * lp + s * c);
    const float hpNew = DspQuantizeLimit (hp * a + (lpNew - lp));
    lp = lpNew;
    // Runs before hp is replaced, so the all-pass sees the previous sample's value; e likewise
    // delays the second stage by one sample. Reordering these lines would change the loop length.
    const float y1 = RvbAllPass (hp, readFirst, g3, writeFirst);
    hp = hpNew;
    const float y2 = RvbAllPass (e, readSecond, g4, writeSecond);
    e = y1;
    return { y1, y2 };
}
} // namespace

CDWFXRvbReverbVst::CDWFXRvbReverbVst (audioMasterCallback audioMaster, const ReverbModelConstants& model)
    : CDWFXRvbVst (audioMaster, model.name, kDspRamBytes), m_rModel (model)
{
    InitializeReverbCommonRam();

    setUniqueID (model.uniqueId);
    BuildInitialImage (*m_pWorkArea);

    for (int i = 0; i < kNumParams; ++i)
    {
        m_amParamDesc[i] = kReverbParamRows[i];
        m_amParamDesc[i].fDefault = model.defaults[i];
    }
    // Every row but PRE DELAY is on the panel; the count of five is all the host reads of it.
    SetParamTable (m_amParamDesc, kNumParams, kNumParams - 1);
    ApplyDefaults();
    SetSampleRate (GetSampleRate());
}

void CDWFXRvbReverbVst::InitializeReverbCommonRam()
{
    unsigned char* bytes = DspRamBytes();
    // Placed once only. InitializeDspRam calls this again and relies on the targets in the
    // existing area surviving, while the delay memory is cleared each time.
    if (m_pWorkArea == nullptr)
        m_pWorkArea = new (bytes + kWorkAreaByte) ReverbWorkArea();
    m_pDelayMemory = reinterpret_cast<float*> (bytes + kDelayMemoryByte);
    std::fill (m_pDelayMemory, m_pDelayMemory + kDelayMemoryFloats, 0.0f);
}

void CDWFXRvbReverbVst::BuildInitialImage (ReverbWorkArea& w) const noexcept
{
    // Replaces the whole area, targets and taps included, so callers must restore or reapply them.
    w = ReverbWorkArea();
    // Line lengths minus one: 32768 frames for the cross-feed lines, 8192 for the rest.
    std::fill (std::begin (w.mask4), std::end (w.mask4), 0x7FFFu);
    std::fill (std::begin (w.mask1), std::end (w.mask1), 0x1FFFu);
    std::fill (std::begin (w.mask23), std::end (w.mask23), 0x1FFFu);
    // About -3 dB of gain into the input filter; q is its damping.
    w.g = 0.70794576f;
    w.q = 1.0f;
    w.f = m_rModel.inputFilterF;
    w.g1 = m_rModel.g1;
    w.g2 = m_rModel.g2;
    w.g3 = m_rModel.g3;
    w.g4 = m_rModel.g4;
    // Bytes from each section to the next: 8192 single floats, 8192 pairs, then 8192 groups of
    // four. With the last 32768 pairs the delay memory must hold 122880 floats.
    w.sectionOffset[0] = 0x8000u;
    w.sectionOffset[1] = 0x10000u;
    w.sectionOffset[2] = 0x20000u;
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXRvbReverbVst::ApplyParameter (int index, int v)
{
    switch (index)
    {
        case kTime:
            m_fTime = CParameter::RegulateFromInt (v, 91, 0);
            UpdateReverbTime (0);
            break;
        case kLoDamp:
            m_fLoDamp = CParameter::RegulateFromInt (v, 101, 0);
            UpdateLoDamp (m_rModel.loDampLowHz, 1000.0f, 0);
            break;
        case kHiDamp:
            m_fHiDamp = CParameter::RegulateFromInt (v, 101, 0);
            UpdateHiDamp (0);
            break;
        case kPreDelay:
            m_iPreDelayMs = v;
            UpdatePreDelay (0);
            break;
        case kMix:
            m_fMix = CParameter::RegulateFromInt (v, 101, 0);
            UpdateMix (0);
            break;
        case kInput:
            m_fInputLevel = CParameter::RegulateFromInt (v, 101, 0);
            UpdateInputLevel (0);
            break;
        default: break;
    }
}

void CDWFXRvbReverbVst::UpdateReverbTime (int delay)
{
    // The result is the feedback gain from one side of the tank to the other, not a time in
    // seconds.
    const float target = CParameter::Convert (CalculateCCurve (m_fTime), m_rModel.timeMin, m_rModel.timeMax);
    AddEventFloat (delay, &m_pWorkArea->TT, target);
}

void CDWFXRvbReverbVst::UpdateLoDamp (float lowHz, float highHz, int delay)
{
    const double fs = DspSampleRate();
    // Poles for the two corner frequencies. At 44100 Hz, 160 Hz gives about 0.977 and 1000 Hz
    // about 0.867.
    const float a = static_cast<float> (std::exp (-kHVLTwoPi<double> * lowHz / fs));
    const float b = static_cast<float> (std::exp (-kHVLTwoPi<double> * highHz / fs));
    // With those poles, a setting of 0.5 keeps three quarters of the distance and gives about
    // 0.950. Raising LO DAMP lowers the pole and thins the bass in the loop.
    AddEventFloat (delay, &m_pWorkArea->aT, b + (a - b) * (1.0f - m_fLoDamp * m_fLoDamp));
}

void CDWFXRvbReverbVst::UpdateHiDamp (int delay)
{
    // Pole for a 500 Hz corner, about 0.931 at 44100 Hz.
    const float e = static_cast<float> (std::exp (-kHVLPi<double> * 1000.0 / DspSampleRate()));
    const float open = 1.0f - m_fHiDamp;
    // Fully damped leaves 1 - e, about 0.069, as the input share of the low-pass; undamped gives
    // 1, which bypasses it.
    AddEventFloat (delay, &m_pWorkArea->cT, CParameter::Convert (open * open, 1.0f - e, 1.0f));
}

void CDWFXRvbReverbVst::UpdatePreDelay (int delay)
{
    // Out-of-range values are kept for display but mapped inside the parameter's range.
    const int ms = std::clamp (m_iPreDelayMs, 0, 100);
    AddEventInt (delay, &m_pWorkArea->P, static_cast<int> ((static_cast<float> (ms) / 1000.0f) * DspSampleRate()));
}

void CDWFXRvbReverbVst::UpdateMix (int delay)
{
    // Only the wet part is scaled; the dry signal always passes at full level. A setting of 0.5
    // gives a wet gain of 0.25.
    AddEventFloat (delay, &m_pWorkArea->MT, m_fMix * m_fMix);
}

void CDWFXRvbReverbVst::UpdateInputLevel (int delay)
{
    AddEventFloat (delay, &m_pWorkArea->InT, m_fInputLevel * m_fInputLevel);
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXRvbReverbVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    if (text == nullptr)
        return;
    if (unit == nullptr)
        unit = "";
    // TIME is shown on a scale of 1.0 to 10.0, so 53 reads 6.3; the other numbers read 0.0 to
    // 10.0.
    if (index == kPreDelay)
        std::snprintf (text, kTextSize, "%d%.8s", value, unit);
    else if (index == kTime)
        std::snprintf (text, kTextSize, "%.1f%.8s", static_cast<double> (value * 0.1f + 1.0f), unit);
    else
        std::snprintf (text, kTextSize, "%.1f%.8s", static_cast<double> (value * 0.1f), unit);
}

// ---- State --------------------------------------------------------------------------------

void CDWFXRvbReverbVst::SetSampleRate (float)
{
    // The taps are fixed sample counts of the model; the DSP runs at 44100 Hz whatever the host.
    for (int i = 0; i < 8; ++i)
        DspStoreInt (&m_pWorkArea->t[i], m_rModel.taps[i]);
}

void CDWFXRvbReverbVst::InitializeDspRam()
{
    InitializeCommonRam();
    InitializeReverbCommonRam();

    ReverbWorkArea& w = *m_pWorkArea;
    // Building the image wipes these targets, so they are carried across to keep the user's
    // settings. InT is not saved because INPUT is set to 100 below, and SetSampleRate writes the
    // taps again.
    const float aT = w.aT, cT = w.cT, MT = w.MT, TT = w.TT;
    const std::int32_t P = w.P;
    BuildInitialImage (w);
    w.aT = aT;
    w.cT = cT;
    w.MT = MT;
    w.TT = TT;
    w.P = P;

    for (int i = 0; i < kNumParams; ++i)
    {
        m_amParamDesc[i] = kReverbParamRows[i];
        m_amParamDesc[i].fDefault = m_rModel.defaults[i];
    }
    SetParameterFromGui (kInput, 100.0f);
    SetSampleRate (GetSampleRate());
    SetStateOfInitialize (true);
}

void CDWFXRvbReverbVst::ClearDspRam()
{
    // Drops the sounding tail only: targets, smoothed values, taps and coefficients stay as they
    // are.
    ReverbWorkArea& w = *m_pWorkArea;
    w.band = w.low = 0.0f;
    w.hpL = w.hpR = w.lpL = w.lpR = 0.0f;
    w.n = 0;
    w.e1 = w.e2 = w.e3 = w.e4 = 0.0f;
    w.r1 = w.r2a = w.r2b = w.r3a = w.r3b = w.r4a = w.r3c = w.r3d = w.r4b = 0.0f;
    w.w1 = w.w2a = w.w2b = w.w3a = w.w3b = w.w4a = w.w3c = w.w3d = w.w4b = 0.0f;
    std::fill (m_pDelayMemory, m_pDelayMemory + kDelayMemoryFloats, 0.0f);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXRvbReverbVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    // A fading tail shrinks towards denormal numbers, which can slow the arithmetic badly on many
    // processors.
    juce::ScopedNoDenormals noDenormals;

    ReverbWorkArea& w = *m_pWorkArea;
    const float k = SmoothingCoeff();
    const float k1 = 1.0f - k;

    // Targets and coefficients written by the control threads, taken once per block.
    const float InT = DspLoadFloat (&w.InT), TT = DspLoadFloat (&w.TT);
    const float aT = DspLoadFloat (&w.aT), cT = DspLoadFloat (&w.cT), MT = DspLoadFloat (&w.MT);
    const std::uint32_t P = static_cast<std::uint32_t> (DspLoadInt (&w.P));
    std::uint32_t t[8];
    for (int i = 0; i < 8; ++i)
        t[i] = static_cast<std::uint32_t> (DspLoadInt (&w.t[i]));
    const float g = w.g, q = w.q, f = w.f;
    const float g1 = w.g1, g2 = w.g2, g3 = w.g3, g4 = w.g4;
    const std::uint32_t m4w = w.mask4[0], m4r = w.mask4[1], m1 = w.mask1[0];
    const std::uint32_t m23 = w.mask23[0], m3b = w.mask23[1], m3c = w.mask23[2], m3d = w.mask23[3];

    float* const sec1 = m_pDelayMemory;
    // Each section starts where the previous one ends, so the offsets add up in this order and are
    // turned from bytes into floats.
    float* const sec2 = sec1 + w.sectionOffset[0] / 4;
    float* const sec3 = sec2 + w.sectionOffset[1] / 4;
    float* const sec4 = sec3 + w.sectionOffset[2] / 4;

    float In = w.In, T = w.T, a = w.a, c = w.c, M = w.M;
    float band = w.band, low = w.low, hpL = w.hpL, hpR = w.hpR, lpL = w.lpL, lpR = w.lpR;
    float r1 = w.r1, r2a = w.r2a, r2b = w.r2b, r3a = w.r3a, r3b = w.r3b, r4a = w.r4a;
    float r3c = w.r3c, r3d = w.r3d, r4b = w.r4b;
    float w1 = w.w1, w2a = w.w2a, w2b = w.w2b, w3a = w.w3a, w3b = w.w3b, w4a = w.w4a;
    float w3c = w.w3c, w3d = w.w3d, w4b = w.w4b;
    float e1 = w.e1, e2 = w.e2, e3 = w.e3, e4 = w.e4;
    std::uint32_t n = w.n;

    float* outL = out[0];
    float* outR = out[1];

    for (int i = 0; i < numSamples; ++i)
    {
        // These five values glide per sample, so a control change does not jump at a block edge.
        // The pre-delay and the taps are not smoothed.
        In = DspQuantize (In * k + InT * k1);
        T = DspQuantize (T * k + TT * k1);
        a = DspQuantize (a * k + aT * k1);
        c = DspQuantize (c * k + cT * k1);
        M = DspQuantize (M * k + MT * k1);

        float xL, xR;
        TakeInput (in, i, xL, xR);

        // Writes the previous pass's results before this pass reads at its end, so a delay of 0
        // finds the new value and not the oldest one. A delay of t therefore spans t + 2 passes
        // from computing to use.
        sec1[n & m1] = w1;
        // Channels that share a line are interleaved, so the frame number is masked first and then
        // multiplied by the channel count.
        const std::uint32_t f2 = (n & m23) * 2;
        sec2[f2] = w2a;
        sec2[f2 + 1] = w2b;
        const std::uint32_t f3 = (n & m23) * 4;
        sec3[f3] = w3a;
        sec3[f3 + 1] = w3b;
        sec3[f3 + 2] = w3c;
        sec3[f3 + 3] = w3d;
        const std::uint32_t f4 = (n & m4w) * 2;
        sec4[f4] = w4a;
        sec4[f4 + 1] = w4b;

        w1 = DspQuantizeLimit ((xL + xR) * In * 0.5f);

        // A state-variable low-pass: band uses the old low, then low uses the new band. Swapping
        // the two lines would alter the filter. A larger f raises the corner.
        band = DspQuantizeLimit (((r1 * g - q * band) - low) * f + band);
        low = DspQuantizeLimit (f * band + low);

        const float y1 = RvbAllPass (low, r2a, g1, w2a);
        // Takes e1, the first diffuser's output from the pass before; e2 holds this stage's output
        // for the tank in the same way.
        const float y2 = RvbAllPass (e1, r2b, g2, w2b);
        e1 = y1;

        // The sides are crossed: left receives r4b, written by the right side, and right receives
        // r4a from the left. A full lap passes both sides, so with T = 0.5 it is scaled by 0.25
        // before damping.
        const float sL = DspLimit (r4b * T + e2);
        const float sR = DspLimit (T * r4a + e2);
        e2 = y2;

        const TankBranchOutput left = RunTankBranch (sL, a, c, g3, g4, r3a, r3b, lpL, hpL, e3, w3a, w3b);
        w4a = left.second;
        const TankBranchOutput right = RunTankBranch (sR, a, c, g3, g4, r3c, r3d, lpR, hpR, e4, w3c, w3d);
        w4b = right.second;

        // Each side mixes both all-pass outputs of its own branch with the untouched dry input.
        // Their different delays make the wet signal denser than the second output alone.
        outL[i] = DspQuantize (DspLimit ((M * left.first + xL) + M * left.second));
        outR[i] = DspQuantize (DspLimit ((M * right.first + xR) + M * right.second));

        // Reads for the next pass. The unsigned difference wraps cleanly under the mask: n = 0 and
        // P = 441 give index 7751.
        r1 = sec1[(n - P) & m1];
        r2a = sec2[((n - t[0]) & m23) * 2];
        r2b = sec2[((n - t[1]) & m23) * 2 + 1];
        r3a = sec3[((n - t[2]) & m23) * 4];
        r3b = sec3[((n - t[3]) & m3b) * 4 + 1];
        r3c = sec3[((n - t[4]) & m3c) * 4 + 2];
        r3d = sec3[((n - t[5]) & m3d) * 4 + 3];
        r4a = sec4[((n - t[6]) & m4w) * 2];
        r4b = sec4[((n - t[7]) & m4r) * 2 + 1];
        ++n;
    }

    // The next block resumes from here, so the result does not depend on where blocks are split. A
    // new state variable needs a load, a store and a reset in ClearDspRam.
    w.In = In;
    w.T = T;
    w.a = a;
    w.c = c;
    w.M = M;
    w.band = band;
    w.low = low;
    w.hpL = hpL;
    w.hpR = hpR;
    w.lpL = lpL;
    w.lpR = lpR;
    w.r1 = r1;
    w.r2a = r2a;
    w.r2b = r2b;
    w.r3a = r3a;
    w.r3b = r3b;
    w.r4a = r4a;
    w.r3c = r3c;
    w.r3d = r3d;
    w.r4b = r4b;
    w.w1 = w1;
    w.w2a = w2a;
    w.w2b = w2b;
    w.w3a = w3a;
    w.w3b = w3b;
    w.w4a = w4a;
    w.w3c = w3c;
    w.w3d = w3d;
    w.w4b = w4b;
    w.e1 = e1;
    w.e2 = e2;
    w.e3 = e3;
    w.e4 = e4;
    w.n = n;
}
