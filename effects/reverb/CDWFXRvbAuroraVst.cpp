/*
 * A mono sum of the input runs through two peaking equaliser bands, a one-pole low-pass, a
 * pre-delay ring and four all-pass diffusers into two cross-coupled tank halves, whose rings are
 * tapped for the stereo output. ApplyParameter turns integer steps into coefficients and delay
 * lengths and posts them into the work area. ProcessReplacing loads those words once per block and
 * glides five of them per sample. Filter states, write index and LFO phase also live in the work
 * area, with the rings behind it. The constructor must place the work area and ring pointers
 * before anything writes a coefficient.
 */
#include "effects/reverb/CDWFXRvbAuroraVst.h"

#include "base/CHVLMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;

// Rows stand in the order of the Param enum, because the index selects both the row and the switch
// case. The step count equals maximum minus minimum plus one, for example -120 to 60 gives 181.
// The default column stays 0 here and is filled per model by the constructor.
constexpr tagParamDesc kAuroraParamRows[CDWFXRvbAuroraVst::kNumParams] = {
    { kParamKindNumber, "PRE LPF", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
    { kParamKindNumber, "PRE DELAY", "msec", 1361, 1.0f, 0.0f, 1360.0f, 0.0f, 0u },
    { kParamKindNumber, "TIME", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
    { kParamKindNumber, "HI DAMP", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
    { kParamKindNumber, "LO GAIN", "dB", 181, 1.0f, -120.0f, 60.0f, 0.0f, kPanel },
    { kParamKindNumber, "MIX", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
    { kParamKindNumber, "INPUT", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, kPanel },
    { kParamKindNumber, "BAND1", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND1 Fc", "Hz", 330, 1.0f, 1.0f, 330.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND1 Q", "", 96, 1.0f, 5.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND1 GAIN", "dB", 361, 1.0f, -180.0f, 180.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND2", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND2 Fc", "Hz", 330, 1.0f, 1.0f, 330.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND2 Q", "", 96, 1.0f, 5.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "BAND2 GAIN", "dB", 361, 1.0f, -180.0f, 180.0f, 0.0f, 0u },
    { kParamKindNumber, "DIFFUSION1", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "DIFFUSION2", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "SIZE", "", 96, 1.0f, 5.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "DIFFUSION", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
    { kParamKindNumber, "BASS CROSSOVER", "Hz", 330, 1.0f, 1.0f, 330.0f, 0.0f, 0u },
    { kParamKindNumber, "RATE", "Hz", 230, 1.0f, 1.0f, 230.0f, 0.0f, 0u },
    { kParamKindNumber, "DEPTH", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0u },
};

// Each length is a power of two, so length - 1 works as an index mask. Together they come to
// 135168 floats, exactly kDelayMemoryFloats; changing one means changing that constant and the
// masks too. At 48 kHz the longest pre-delay, 1360 ms, takes 65280 of the 65536 samples in ring 0.
constexpr int kRingLength[CDWFXRvbAuroraVst::kNumRings] = {
    65536, 1024, 1024, 1024, 1024, 8192, 8192, 8192, 8192, 8192, 8192, 8192, 8192
};

// Tank lengths and output taps at 48 kHz and SIZE 100.
constexpr float kL1 = 7199, kR1 = 6817, kL2 = 5999, kR2 = 5087, kML = 1084, kMR = 1464, kLA = 2904, kRA = 3999;
// The position in the array decides ring and sign in tankOutput: taps 0 to 2 are added and taps 3
// to 6 subtracted, so reordering the numbers changes the sound.
constexpr float kOutL[7] = { 429, 4797, 3219, 3210, 1719, 3085, 302 };
constexpr float kOutR[7] = { 569, 5850, 4311, 3405, 195, 1981, 540 };

// Just below pi/2 (about 1.5708), where the tangent is still finite and positive, about 12.7. Past
// pi/2 it would turn negative and push the band's poles outside the unit circle.
constexpr double kMaxBandTanArgument = 1.49225652217865;

// The first of the four tank rings of each side.
constexpr int kLeftRing = 5, kRightRing = 9;

// Parabolic sine of peak 0.25 for a phase in -1..1.
inline float LfoShape (float p) noexcept { return p * std::fabs (p) - p; }
} // namespace

// The order matters: work area, masks and rings first, then the diffuser lengths, then the
// parameter table, and the defaults last, since applying a parameter needs both the work area and
// the rows.
CDWFXRvbAuroraVst::CDWFXRvbAuroraVst (audioMasterCallback audioMaster, const AuroraModelConstants& model)
    : CDWFXRvbVst (audioMaster, model.name, kDspRamBytes)
{
    unsigned char* bytes = DspRamBytes();
    // Placement new with empty parentheses zeroes every word. The object lies inside the unit's
    // RAM block, so it must not be deleted on its own.
    m_pWorkArea = new (bytes + kWorkAreaByte) AuroraWorkArea();
    setUniqueID (AEffectFourCC ("RAUR"));

    AuroraWorkArea& w = *m_pWorkArea;
    w.mask[0] = 0xFFFFu;
    for (int r = 1; r <= 4; ++r)
        w.mask[r] = 0x3FFu;
    for (int r = 5; r < kNumRings; ++r)
        w.mask[r] = 0x1FFFu;
    // 1/64 sample, the offset that keeps the interpolation fraction in tankSide away from zero.
    // Without it a whole-sample delay would give eta = 1 and put the interpolator's pole on the
    // unit circle.
    w.phi = 0.015625f;

    float* ring = reinterpret_cast<float*> (bytes + kDelayMemoryByte);
    std::fill (ring, ring + kDelayMemoryFloats, 0.0f);
    // The rings lie back to back in index order, so m_apRing[0] is also the start of the whole
    // delay memory, which ClearDspRam relies on.
    for (int r = 0; r < kNumRings; ++r)
    {
        m_apRing[r] = ring;
        ring += kRingLength[r];
    }
    m_fBassTan = 0.0f;
    // Writes the diffuser lengths into the work area, so m_pWorkArea must be set by now.
    SetSampleRate (GetSampleRate());

    setUniqueID (model.uniqueId);
    // Each unit keeps its own copy of the rows because the defaults differ per model;
    // ApplyParameter also reads the step counts from this copy.
    for (int i = 0; i < kNumParams; ++i)
    {
        m_amParamDesc[i] = kAuroraParamRows[i];
        m_amParamDesc[i].fDefault = model.defaults[i];
    }
    SetParamTable (m_amParamDesc, kNumParams, 6);
    ApplyDefaults();
}

// Piecewise scale in Hz: 20 Hz steps below 1 kHz, 50 Hz steps up to 10 kHz, 100 Hz steps up to 20
// kHz. The pieces meet without a gap: step 49 is 980, 50 is 1000, 230 is 10000 and 330 is 20000.
float CDWFXRvbAuroraVst::FrequencyOfStep (int v) noexcept
{
    if (v < 50)
        return 20.0f * static_cast<float> (v);
    if (v < 230)
        return (static_cast<float> (v - 50) * 0.05f + 1.0f) * 1000.0f;
    if (v < 330)
        return (static_cast<float> (v - 230) * 0.1f + 10.0f) * 1000.0f;
    return (static_cast<float> (v - 330) * 0.5f + 20.0f) * 1000.0f;
}

// Piecewise scale in Hz, finer at the slow end: step 1 is 0.02, 100 is 2, 160 is 5, 210 is 10 and
// 230 is 20.
float CDWFXRvbAuroraVst::RateOfStep (int v) noexcept
{
    if (v < 100)
        return 0.02f * static_cast<float> (v);
    if (v < 160)
        return static_cast<float> (v - 100) * 0.05f + 2.0f;
    if (v < 210)
        return static_cast<float> (v - 160) * 0.1f + 5.0f;
    return static_cast<float> (v - 210) * 0.5f + 10.0f;
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXRvbAuroraVst::SetParameterFromGui (int index, float value)
{
    // An index without a row is ignored. Otherwise the value is cut to a whole step before it is
    // limited, so 3.7 for SIZE becomes 3 and then the row minimum 5.
    if (const tagParamDesc* row = GetParamDesc (index))
    {
        const int v = std::clamp (TruncToInt (value), static_cast<int> (row->fMin), static_cast<int> (row->fMax));
        CDWFXIntParamVst::SetParameterFromGui (index, static_cast<float> (v));
    }
}

// Keeps each setting in a member and posts the words derived from it. The members are needed
// because the bass shelf, the bands and the tank lengths are redesigned from several settings when
// just one of them changes.
void CDWFXRvbAuroraVst::ApplyParameter (int index, int v)
{
    const float reg = CParameter::RegulateFromInt (v, m_amParamDesc[index].nSteps, 0);
    const float fs = DspSampleRate();
    AuroraWorkArea& w = *m_pWorkArea;

    switch (index)
    {
        case kPreLpf:
        {
            m_fPreLpf = reg;
            SEQCoefficients lpf;
            // Only b0 of this 50 Hz design is used, as the lowest smoothing coefficient. The
            // squared setting moves it towards 0.99, so a setting of 0.5 covers a quarter of the
            // way.
            CalculateLpfCoeffs (50.0f, &lpf);
            AddEventFloat (0, &w.BwT, lpf.b0 + (0.99f - lpf.b0) * m_fPreLpf * m_fPreLpf);
            break;
        }
        case kPreDelay:
            m_iPreDelayMs = v;
            // Milliseconds to whole samples: 500 ms at 48 kHz gives 24000.
            AddEventInt (0, &w.P, static_cast<int> ((static_cast<float> (v) / 1000.0f) * fs));
            break;
        case kTime:
        {
            m_fTime = reg;
            // Maps 0..1 to 0.01..0.99, so the loop gain stays below one and the tail dies away.
            // The second all-pass gain follows it within 0.25 to 0.5: a setting of 0.2 gives d =
            // 0.206 and g6 = 0.356.
            const float d = m_fTime * 0.98f + 0.01f;
            AddEventFloat (0, &w.D, d);
            AddEventFloat (0, &w.g6, std::min (std::max (d + 0.15f, 0.25f), 0.5f));
            // The shelf coefficients contain the decay gain, so they are rebuilt after D has been
            // posted.
            UpdateBassCoeffs (0);
            break;
        }
        case kHiDamp:
            m_fHiDamp = reg;
            AddEventFloat (0, &w.DmpT, m_fHiDamp * 0.99f);
            break;
        case kLoGain:
            m_fLoGainDb = static_cast<float> (v) * 0.1f;
            UpdateBassCoeffs (0);
            break;
        case kMix:
        {
            m_fMix = reg;
            // The crossfade works on the squared setting. At 0 it is all dry, at 1 all wet, and
            // both branches meet at 0.75 dry and 0.75 wet where the square is 0.5. A setting of
            // 0.5 gives 0.375 wet and 0.875 dry.
            const float m2 = m_fMix * m_fMix;
            AddEventFloat (0, &w.WetT, m2 < 0.5f ? 1.5f * m2 : (1.0f + m2) * 0.5f);
            AddEventFloat (0, &w.DryT, m2 < 0.5f ? (2.0f - m2) * 0.5f : (1.0f - m2) * 1.5f);
            break;
        }
        case kInput:
            m_fInputLevel = reg;
            AddEventFloat (0, &w.InT, m_fInputLevel);
            break;
        case kBand1: m_iBand1On = v; UpdateBand1EQCoeffs (0); break;
        case kBand1Fc: m_fBand1Hz = FrequencyOfStep (v); UpdateBand1EQCoeffs (0); break;
        case kBand1Q: m_fBand1Q = static_cast<float> (v) * 0.1f; UpdateBand1EQCoeffs (0); break;
        case kBand1Gain: m_fBand1GainDb = static_cast<float> (v) * 0.1f; UpdateBand1EQCoeffs (0); break;
        case kBand2: m_iBand2On = v; UpdateBand2EQCoeffs (0); break;
        case kBand2Fc: m_fBand2Hz = FrequencyOfStep (v); UpdateBand2EQCoeffs (0); break;
        case kBand2Q: m_fBand2Q = static_cast<float> (v) * 0.1f; UpdateBand2EQCoeffs (0); break;
        case kBand2Gain: m_fBand2GainDb = static_cast<float> (v) * 0.1f; UpdateBand2EQCoeffs (0); break;
        case kDiffusion1:
            m_fDiffusion1 = reg;
            AddEventFloat (0, &w.c1, m_fDiffusion1 * 0.8f);
            break;
        case kDiffusion2:
            m_fDiffusion2 = reg;
            AddEventFloat (0, &w.c2, m_fDiffusion2 * 0.8f);
            break;
        case kSize:
            // Uses the step itself, 5 to 100, so the factor runs from 0.05 to 1 and the tank
            // lengths do not shrink to nothing.
            m_fSize = static_cast<float> (v) / 100.0f;
            UpdateTankDelayTime (0);
            break;
        case kDiffusion:
            m_fDiffusion = reg;
            // The gain is negative, so this all-pass has the opposite sign to the input diffusers
            // and the second tank all-pass.
            AddEventFloat (0, &w.g5, m_fDiffusion * -0.8f);
            break;
        case kBassCrossover:
            m_fBassHz = FrequencyOfStep (v);
            // Bilinear prewarping, tan(pi * f / fs). It is kept in a member so that TIME and LO
            // GAIN can rebuild the shelf without the crossover step.
            m_fBassTan = static_cast<float> (std::tan (0.5 * static_cast<double> (m_fBassHz * 6.2831855f / fs)));
            UpdateBassCoeffs (0);
            break;
        case kRate:
            m_fRateHz = RateOfStep (v);
            // The phase is a 32-bit word whose full range is one cycle, so the increment is rate /
            // fs * 2^32. At 1 Hz and 48 kHz that is 89478.
            AddEventInt (0, &w.lfoIncrement, static_cast<int> ((2.0f * m_fRateHz / fs) * 2147483648.0f));
            break;
        case kDepth:
            m_fDepth = reg;
            // The sweep is scaled with the rate to keep its length in time. A full depth of 1
            // gives 20 at 48 kHz; doubled in ProcessReplacing and times the LFO peak of 0.25, that
            // moves the delay 10 samples either way.
            AddEventFloat (0, &w.E0, m_fDepth * 20.0f * fs / 48000.0f);
            break;
        default: break;
    }
}

// Designs a first-order low shelf with gain g at DC and 1 at the top of the band, then multiplies
// its feedforward terms by the decay gain, so one filter in the tank does both jobs.
void CDWFXRvbAuroraVst::UpdateBassCoeffs (int delay)
{
    AuroraWorkArea& w = *m_pWorkArea;
    const float d = w.D;
    float g = static_cast<float> (HVLDbToGain<double> (m_fLoGainDb));
    // With d = 0.9 and +6 dB, g is about 2 and the product 1.8, so g is held at 1.1.
    if (d * g > 0.99f)
        g = 0.99f / d; // the bass never grows in the tank

    const float t = m_fBassTan;
    float b0, b1, a1;
    // Boost scales the zero and cut scales the pole, which makes a cut the exact inverse of the
    // boost by the same amount.
    if (g >= 1.0f)
    {
        const float k = 1.0f / (t + 1.0f);
        b0 = (g * t + 1.0f) * k;
        b1 = -(1.0f - g * t) * k;
        a1 = (1.0f - t) * k;
    }
    else
    {
        const float u = t / g;
        const float k = 1.0f / (u + 1.0f);
        b0 = (t + 1.0f) * k;
        b1 = -(1.0f - t) * k;
        a1 = (1.0f - u) * k;
    }
    AddEventFloat (delay, &w.b0sD, b0 * d);
    AddEventFloat (delay, &w.b1sD, b1 * d);
    AddEventFloat (delay, &w.a1s, a1);
}

// Designs a peaking band with gain a at the centre and 1 at both ends of the spectrum. The
// feedback terms are stored negated, because the audio loop adds them. A band that is off becomes
// b0 = 1 with the rest 0, a plain pass-through.
void CDWFXRvbAuroraVst::UpdateBandCoeffs (bool on, float hz, float q, float gainDb, float* c, int delay)
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    if (on)
    {
        const double a = HVLDbToGain<double> (gainDb);
        const double wc = kHVLTwoPi<double> * hz / DspSampleRate();
        // Half the bandwidth as an angle. At 20 kHz, Q 0.5 and 48 kHz it would be 2.62, beyond
        // pi/2, so the limit takes hold.
        const double x = std::min (wc / (2.0 * q), kMaxBandTanArgument);
        const float t = static_cast<float> (std::tan (x));
        const float cw = static_cast<float> (std::cos (wc));
        const float af = static_cast<float> (a);
        if (a >= 1.0)
        {
            const float k = 1.0f / (1.0f + t);
            b0 = (1.0f + af * t) * k;
            b1 = -2.0f * cw * k;
            b2 = (1.0f - af * t) * k;
            a1 = 2.0f * cw * k;
            a2 = -(1.0f - t) * k;
        }
        else
        {
            const float k = 1.0f / (1.0f + t / af);
            b0 = (1.0f + t) * k;
            b1 = -2.0f * cw * k;
            b2 = (1.0f - t) * k;
            a1 = 2.0f * cw * k;
            a2 = -(1.0f - t / af) * k;
        }
    }
    AddEventFloat (delay, &c[0], b0);
    AddEventFloat (delay, &c[1], b1);
    AddEventFloat (delay, &c[2], b2);
    // Word 3 is an unused slot of the layout; the feedback terms sit in words 4 and 5.
    AddEventFloat (delay, &c[4], a1);
    AddEventFloat (delay, &c[5], a2);
}

void CDWFXRvbAuroraVst::UpdateBand1EQCoeffs (int delay)
{
    UpdateBandCoeffs (m_iBand1On != 0, m_fBand1Hz, m_fBand1Q, m_fBand1GainDb, m_pWorkArea->eq1, delay);
}

void CDWFXRvbAuroraVst::UpdateBand2EQCoeffs (int delay)
{
    UpdateBandCoeffs (m_iBand2On != 0, m_fBand2Hz, m_fBand2Q, m_fBand2GainDb, m_pWorkArea->eq2, delay);
}

// Scales the 48 kHz lengths by SIZE and the sample rate. Whole-sample delays are truncated, so
// 7199 at SIZE 50 and 48 kHz becomes 3599.
void CDWFXRvbAuroraVst::UpdateTankDelayTime (int delay)
{
    AuroraWorkArea& w = *m_pWorkArea;
    const float scale = m_fSize * (DspSampleRate() / 48000.0f);
    auto length = [scale] (float k) { return static_cast<int> (k * scale); };
    AddEventInt (delay, &w.L1, length (kL1));
    AddEventInt (delay, &w.R1len, length (kR1));
    AddEventInt (delay, &w.L2, length (kL2));
    AddEventInt (delay, &w.R2len, length (kR2));
    // The two modulated centres stay fractional, because tankSide interpolates between samples
    // there.
    AddEventFloat (delay, &w.ML, kML * scale - w.phi);
    AddEventFloat (delay, &w.MR, kMR * scale - w.phi);
    AddEventInt (delay, &w.LA, length (kLA));
    AddEventInt (delay, &w.RA, length (kRA));
    for (int i = 0; i < 7; ++i)
    {
        AddEventInt (delay, &w.o[i], length (kOutL[i]));
        AddEventInt (delay, &w.p[i], length (kOutR[i]));
    }
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXRvbAuroraVst::FormatValue (int index, int v, const char* unit, char* text) const
{
    if (text == nullptr)
        return;
    if (unit == nullptr)
        unit = "";
    switch (index)
    {
        case kPreDelay:
        case kDiffusion1:
        case kDiffusion2:
        case kSize:
        case kDiffusion:
        case kDepth:
            // The precision limits the unit to eight characters, and snprintf limits the whole
            // text to kTextSize.
            std::snprintf (text, kTextSize, "%d%.8s", v, unit);
            break;
        case kBand1:
        case kBand2:
            std::snprintf (text, kTextSize, "%s%.8s", v != 0 ? "ON" : "OFF", unit);
            break;
        case kBand1Fc:
        case kBand2Fc:
        case kBassCrossover:
            std::snprintf (text, kTextSize, "%d%.8s", static_cast<int> (FrequencyOfStep (v)), unit);
            break;
        case kRate:
            std::snprintf (text, kTextSize, "%.2f%.8s", static_cast<double> (RateOfStep (v)), unit);
            break;
        default: // tenths: PRE LPF, TIME, HI DAMP, LO GAIN, MIX, INPUT, the Qs and gains
            std::snprintf (text, kTextSize, "%.1f%.8s", static_cast<double> (static_cast<float> (v) * 0.1f), unit);
            break;
    }
}

// ---- State --------------------------------------------------------------------------------

void CDWFXRvbAuroraVst::SetSampleRate (float)
{
    // The argument is ignored in favour of DspSampleRate(). At 48 kHz the four diffuser lengths
    // come out as 447, 611, 173 and 229 samples, well inside their 1024-sample rings.
    const float fs = DspSampleRate();
    AuroraWorkArea& w = *m_pWorkArea;
    DspStoreInt (&w.d[0], static_cast<int> (fs * 0.0093125f));
    DspStoreInt (&w.d[1], static_cast<int> (fs * 0.012729167f));
    DspStoreInt (&w.d[2], static_cast<int> (fs * 0.0036041667f));
    DspStoreInt (&w.d[3], static_cast<int> (fs * 0.0047708335f));
}

void CDWFXRvbAuroraVst::ClearDspRam()
{
    // Clears signal history, LFO phase and write index but leaves coefficients and the five
    // smoothed values alone, so the unit resumes with its current settings.
    AuroraWorkArea& w = *m_pWorkArea;
    w.x1 = w.x2 = w.y1 = w.y2 = w.z1 = w.z2 = 0.0f;
    w.lp = w.q1 = w.q2 = w.q3 = 0.0f;
    w.rL = w.rR = w.fbL = w.fbR = 0.0f;
    w.dL = w.hL = w.dR = w.hR = w.sL = w.sR = 0.0f;
    w.phase = 0;
    w.n = 0;
    std::fill (m_apRing[0], m_apRing[0] + kDelayMemoryFloats, 0.0f);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXRvbAuroraVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    // Decaying tails would otherwise sink into denormal numbers, which are slow to compute on many
    // processors.
    juce::ScopedNoDenormals noDenormals;

    AuroraWorkArea& w = *m_pWorkArea;
    const float k = SmoothingCoeff();
    const float k1 = 1.0f - k;

    const float BwT = DspLoadFloat (&w.BwT), DmpT = DspLoadFloat (&w.DmpT);
    const float DryT = DspLoadFloat (&w.DryT), WetT = DspLoadFloat (&w.WetT), InT = DspLoadFloat (&w.InT);
    float eq1[6], eq2[6];
    for (int i = 0; i < 6; ++i)
    {
        eq1[i] = DspLoadFloat (&w.eq1[i]);
        eq2[i] = DspLoadFloat (&w.eq2[i]);
    }
    const float c1 = DspLoadFloat (&w.c1), c2 = DspLoadFloat (&w.c2), phi = w.phi;
    const std::uint32_t P = static_cast<std::uint32_t> (DspLoadInt (&w.P));
    std::uint32_t d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<std::uint32_t> (DspLoadInt (&w.d[i]));
    // Lengths are held unsigned so that n minus a length wraps modulo 2^32, and the mask then
    // still yields the right ring position.
    const std::uint32_t L1 = DspLoadInt (&w.L1), R1 = DspLoadInt (&w.R1len);
    const std::uint32_t L2 = DspLoadInt (&w.L2), R2 = DspLoadInt (&w.R2len);
    const std::uint32_t LA = DspLoadInt (&w.LA), RA = DspLoadInt (&w.RA);
    const float ML = DspLoadFloat (&w.ML), MR = DspLoadFloat (&w.MR);
    std::uint32_t o[7], p[7];
    for (int i = 0; i < 7; ++i)
    {
        o[i] = static_cast<std::uint32_t> (DspLoadInt (&w.o[i]));
        p[i] = static_cast<std::uint32_t> (DspLoadInt (&w.p[i]));
    }
    const float D = DspLoadFloat (&w.D), g5 = DspLoadFloat (&w.g5), g6 = DspLoadFloat (&w.g6);
    const float b0sD = DspLoadFloat (&w.b0sD), b1sD = DspLoadFloat (&w.b1sD), a1s = DspLoadFloat (&w.a1s);
    const std::uint32_t increment = static_cast<std::uint32_t> (DspLoadInt (&w.lfoIncrement));
    const float E = 2.0f * DspLoadFloat (&w.E0);

    std::uint32_t mask[kNumRings];
    // The work area's mask is capped by the real ring length, so an index cannot leave its ring.
    for (int r = 0; r < kNumRings; ++r)
        mask[r] = std::min<std::uint32_t> (w.mask[r], static_cast<std::uint32_t> (kRingLength[r] - 1));
    float* const* R = m_apRing;
    auto at = [&] (int r, std::uint32_t index) -> float& { return R[r][index & mask[r]]; };

    float bw = w.bw, dmp = w.dmp, dry = w.dry, wet = w.wet, lvl = w.lvl;
    float x1 = w.x1, x2 = w.x2, y1 = w.y1, y2 = w.y2, z1 = w.z1, z2 = w.z2;
    float lp = w.lp, q1 = w.q1, q2 = w.q2, q3 = w.q3;
    float rL = w.rL, rR = w.rR, fbL = w.fbL, fbR = w.fbR;
    float dL = w.dL, hL = w.hL, dR = w.dR, hR = w.hR, sL = w.sL, sR = w.sR;
    std::uint32_t phase = static_cast<std::uint32_t> (w.phase);
    std::uint32_t n = w.n;

    // One side of the figure-eight tank, on its four rings from `ring`: the modulated all-pass, the
    // delay behind it (damping and bass shelf at its end), the second all-pass and the delay behind that.
    auto tankSide = [&] (int ring, float modulatedDelay, float x, std::uint32_t length, std::uint32_t allPass,
                         float& s, float& damped, float& shelf, float& r) noexcept
    {
        const int j = static_cast<int> (modulatedDelay);
        // Adding phi puts the fraction between 1/64 and just over 1, so eta runs from about 0.969
        // to slightly below 0 and the recursion on s stays stable.
        const float fr = (phi + modulatedDelay) - static_cast<float> (j);
        const float eta = (1.0f - fr) / (fr + 1.0f);
        const std::uint32_t uj = static_cast<std::uint32_t> (j);
        const float mv = at (ring, n - uj) * eta + at (ring, n - uj - 1) - eta * s;
        s = mv;
        const float ww = DspQuantize (g5 * mv + x);
        at (ring, n) = ww;
        at (ring + 1, n) = mv - ww * g5;

        const float a = at (ring + 1, n - length);
        const float dNew = DspQuantize (dmp * damped + (a - a * dmp));
        // Needs both the previous and the new damped value, so damped is overwritten only
        // afterwards.
        shelf = DspQuantize (shelf * a1s + damped * b1sD + dNew * b0sD);
        damped = dNew;
        // The second all-pass is fed with the shelf output of the previous sample, a one-sample
        // delay that belongs to the loop length.
        const float rPrev = r;
        r = shelf;

        const float d2 = at (ring + 2, n - allPass);
        const float w2 = DspQuantize (g6 * d2 + rPrev);
        at (ring + 2, n) = w2;
        at (ring + 3, n) = d2 - w2 * g6;
    };
    // The seven output taps of one side: four on the other side's rings, three on its own.
    auto tankOutput = [&] (int own, int other, const std::uint32_t* t) noexcept
    {
        return (((((at (other + 1, n - t[0]) + at (other + 1, n - t[1])) + at (other + 3, n - t[2]))
                  - at (own + 1, n - t[3])) - at (own + 3, n - t[4])) - at (other + 2, n - t[5]))
               - at (own + 2, n - t[6]);
    };

    for (int i = 0; i < numSamples; ++i)
    {
        // One-pole glide towards the block's targets, k being the weight of the old value. This
        // hides steps when a parameter moves; the other coefficients switch at block starts.
        bw = DspQuantize (bw * k + BwT * k1);
        dmp = DspQuantize (dmp * k + DmpT * k1);
        dry = DspQuantize (dry * k + DryT * k1);
        wet = DspQuantize (wet * k + WetT * k1);
        lvl = DspQuantize (k * lvl + k1 * InT);

        float xL, xR;
        TakeInput (in, i, xL, xR);

        const float m = lvl * xR * 0.5f + lvl * xL * 0.5f;

        const float e1 = DspQuantize (eq1[0] * m + eq1[1] * x1 + eq1[2] * x2 + eq1[4] * y1 + eq1[5] * y2);
        x2 = x1;
        x1 = m;
        // y1 and y2 serve as output history of the first band and input history of the second, so
        // they are shifted only after both bands have run.
        const float e2 = DspQuantize (eq2[0] * e1 + eq2[1] * y1 + eq2[2] * y2 + eq2[4] * z1 + eq2[5] * z2);
        y2 = y1;
        y1 = e1;
        z2 = z1;
        z1 = e2;

        lp = DspQuantize ((e2 * bw + lp) - bw * lp);
        // Written before the pre-delay is read, so a pre-delay of 0 returns the current sample.
        at (0, n) = lp;

        // Input diffusers.
        float dd = at (1, n - d[0]);
        float v = DspQuantize (c1 * dd + at (0, n - P));
        at (1, n) = v;
        const float q1n = dd - v * c1;
        dd = at (2, n - d[1]);
        // Each later diffuser takes the preceding one's output from the sample before; q1 to q3
        // are therefore replaced only after the fourth stage.
        v = DspQuantize (c1 * dd + q1);
        at (2, n) = v;
        const float q2n = dd - v * c1;
        dd = at (3, n - d[2]);
        v = DspQuantize (c2 * dd + q2);
        at (3, n) = v;
        const float q3n = dd - v * c2;
        dd = at (4, n - d[3]);
        v = DspQuantize (c2 * dd + q3);
        at (4, n) = v;
        const float diffused = dd - v * c2;
        q1 = q1n;
        q2 = q2n;
        q3 = q3n;

        phase += increment;
        const float P1 = static_cast<float> (static_cast<std::int32_t> (phase)) * 4.656612873e-10f;
        // Subtracting a quarter of the 32-bit range puts the right side's LFO a quarter cycle
        // behind the left. The factor is 2^-31, mapping the signed phase to -1..1.
        const float P2 = static_cast<float> (static_cast<std::int32_t> (phase - 0x40000000u)) * 4.656612873e-10f;
        const float DL = (LfoShape (P1) * E + ML) - phi;
        const float DR = (E * LfoShape (P2) + MR) - phi;

        // Each half is fed by the other's feedback from the previous sample. Both halves run
        // before fbL and fbR are renewed, so neither sees a newer value than the other.
        tankSide (kLeftRing, DL, fbR + diffused, L1, LA, sL, dL, hL, rL);
        tankSide (kRightRing, DR, diffused + fbL, R1, RA, sR, dR, hR, rR);

        // The decay gain acts here a second time, after the one built into the shelf coefficients.
        fbL = DspQuantize (at (kLeftRing + 3, n - L2) * D);
        fbR = DspQuantize (at (kRightRing + 3, n - R2) * D);

        const float tankL = tankOutput (kLeftRing, kRightRing, o);
        const float tankR = tankOutput (kRightRing, kLeftRing, p);
        out[0][i] = DspLimit (xL * dry + tankL * 0.6f * wet);
        out[1][i] = DspLimit (xR * dry + tankR * 0.6f * wet);
        // The counter may overflow freely, because every ring length divides 2^32.
        ++n;
    }

    // The loop worked on local copies; what is not written back here would restart from an old
    // value in the next block.
    w.bw = bw;
    w.dmp = dmp;
    w.dry = dry;
    w.wet = wet;
    w.lvl = lvl;
    w.x1 = x1;
    w.x2 = x2;
    w.y1 = y1;
    w.y2 = y2;
    w.z1 = z1;
    w.z2 = z2;
    w.lp = lp;
    w.q1 = q1;
    w.q2 = q2;
    w.q3 = q3;
    w.rL = rL;
    w.rR = rR;
    w.fbL = fbL;
    w.fbR = fbR;
    w.dL = dL;
    w.hL = hL;
    w.dR = dR;
    w.hR = hR;
    w.sL = sL;
    w.sR = sR;
    w.phase = static_cast<std::int32_t> (phase);
    w.n = n;
}

// ---- Models -------------------------------------------------------------------------------

namespace
{
// The defaults are raw steps in Param order, not physical units. Here BAND1 reads 1, 54, 20, 16:
// on, 1200 Hz, Q 2.0 and +1.6 dB.
const AuroraModelConstants sm_aAuroraRoom = {
    "HD-ROOM", AEffectFourCC ("RARM"),
    { 77, 60, 66, 65, -35, 41, 100, 1, 54, 20, 16, 1, 250, 19, 18, 26, 68, 64, 19, 106, 1, 0 } };
const AuroraModelConstants sm_aAuroraChamber = {
    "HD-CHAMBER", AEffectFourCC ("RACM"),
    { 79, 61, 82, 21, -21, 37, 100, 1, 258, 12, -69, 1, 176, 5, -72, 54, 54, 84, 70, 109, 1, 0 } };
// BAND2 is off here, so its other three values matter only once it is switched on.
const AuroraModelConstants sm_aAuroraHall = {
    "HD-HALL", AEffectFourCC ("RAHL"),
    { 44, 96, 77, 27, -33, 48, 100, 1, 258, 12, -67, 0, 176, 5, 0, 100, 100, 100, 100, 45, 1, 0 } };
} // namespace

// The models share all processing and differ only in the name, id and defaults handed to the base
// constructor.
CDWFXRvbAuroraRoomVst::CDWFXRvbAuroraRoomVst (audioMasterCallback audioMaster)
    : CDWFXRvbAuroraVst (audioMaster, sm_aAuroraRoom) {}
CDWFXRvbAuroraRoomVst::~CDWFXRvbAuroraRoomVst() = default;

CDWFXRvbAuroraChamberVst::CDWFXRvbAuroraChamberVst (audioMasterCallback audioMaster)
    : CDWFXRvbAuroraVst (audioMaster, sm_aAuroraChamber) {}
CDWFXRvbAuroraChamberVst::~CDWFXRvbAuroraChamberVst() = default;

CDWFXRvbAuroraHallVst::CDWFXRvbAuroraHallVst (audioMasterCallback audioMaster)
    : CDWFXRvbAuroraVst (audioMaster, sm_aAuroraHall) {}
CDWFXRvbAuroraHallVst::~CDWFXRvbAuroraHallVst() = default;
