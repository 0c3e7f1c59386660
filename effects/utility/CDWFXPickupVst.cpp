/*
 * Runs a mono signal through an input gain, four peaking sections in series, a short comb and a
 * soft clip. Choosing a TYPE loads a row of EQ settings and then sets the comb, whose delay D and
 * gains A and B are shared out between TYPE and TONE. Parameter calls turn values into words of
 * the work area, and the audio loop loads those words once per block. The work area and the comb's
 * ring both lie inside the DSP RAM block, so they live exactly as long as it does.
 */
#include "effects/utility/CDWFXPickupVst.h"
#include "effects/framework/DspUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

// The EQ defaults equal the first row of kTypeEq. Keep the two in step, or a freshly initialised
// unit will differ from one on which TYPE 0 is chosen again.
const tagParamDesc CDWFXPickupVst::sm_amPickupParamDesc[kNumParams] = {
    { kParamKindList, "TYPE", "", 4, 1.0f, 0.0f, 3.0f, 0.0f, 0u },
    { kParamKindNumber, "TONE", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, 0u },
    { kParamKindHertz, "Eq1Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 100.0f, 0u },
    { kParamKindTenthDecibel, "Eq1Gain", "dB", 370, 0.1f, -18.0f, 18.0f, 0.0f, 0u },
    { kParamKindNumber, "Eq1Q", "", 98, 0.1f, 0.3f, 10.0f, 0.3f, 0u },
    { kParamKindHertz, "Eq2Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 500.0f, 0u },
    { kParamKindTenthDecibel, "Eq2Gain", "dB", 370, 0.1f, -18.0f, 18.0f, -4.0f, 0u },
    { kParamKindNumber, "Eq2Q", "", 98, 0.1f, 0.3f, 10.0f, 1.0f, 0u },
    { kParamKindHertz, "Eq3Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 1003.0f, 0u },
    { kParamKindTenthDecibel, "Eq3Gain", "dB", 370, 0.1f, -18.0f, 18.0f, 2.9f, 0u },
    { kParamKindNumber, "Eq3Q", "", 98, 0.1f, 0.3f, 10.0f, 1.5f, 0u },
    { kParamKindHertz, "Eq4Fc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 4277.0f, 0u },
    { kParamKindTenthDecibel, "Eq4Gain", "dB", 370, 0.1f, -18.0f, 18.0f, 5.0f, 0u },
    { kParamKindNumber, "Eq4Q", "", 98, 0.1f, 0.3f, 10.0f, 1.7f, 0u },
};

const char CDWFXPickupVst::m_asTypeString[kNumTypes][20] = {
    "Humbacker > Single", "Single > Humbacker", "Half Tone", "Phase Out"
};

namespace
{
// The comb weight of TONE for the humbucker and single-coil conversions: points at
// TONE = round(10 k / 3), values within 2e-5 of k / 30.
constexpr int kToneCount = 31;
constexpr int kToneAt[kToneCount] = { 0,  3,  7,  10, 13, 17, 20, 23, 27, 30, 33, 37, 40, 43, 47, 50,
                                      53, 57, 60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97, 100 };
constexpr float kToneWeight[kToneCount] = {
    0.0f,        0.033326212f, 0.066652425f, 0.09997864f, 0.13330485f, 0.16666158f, 0.1999878f,  0.23331401f,
    0.26664022f, 0.29999694f,  0.33332315f,  0.36664936f, 0.3999756f,  0.43333232f, 0.46665853f, 0.49998474f,
    0.53331095f, 0.56663716f,  0.5999939f,   0.6333201f,  0.6666463f,  0.6999725f,  0.73332924f, 0.7666555f,
    0.7999817f,  0.8333079f,   0.86666465f,  0.89999086f, 0.93331707f, 0.9666433f,  1.0f
};

float ToneWeight (int tone)
{
    if (tone < 0 || tone > 100)
        return 0.0f;
    // Finds the segment that holds tone and interpolates in it. For tone 5, k stops at 1 (points 3
    // and 7), frac is 2/4 and the weight is 0.04999. The bound of kToneCount - 2 keeps k + 1
    // inside the tables at tone 100.
    int k = 0;
    while (k < kToneCount - 2 && tone > kToneAt[k + 1])
        ++k;
    const float span = static_cast<float> (kToneAt[k + 1] - kToneAt[k]);
    const float frac = static_cast<float> (tone - kToneAt[k]) / span;
    return kToneWeight[k] + (kToneWeight[k + 1] - kToneWeight[k]) * frac;
}

struct EqSetting
{
    float hz, gainDb, q;
};

// At 0 dB a peaking section leaves the signal unchanged, so the frequency and Q here have no
// audible effect; they are the lowest values the descriptors allow.
constexpr EqSetting kFlat = { 100.0f, 0.0f, 0.3f };

// EQ1 .. EQ4 of each TYPE.
constexpr EqSetting kTypeEq[CDWFXPickupVst::kNumTypes][4] = {
    { kFlat, { 500.0f, -4.0f, 1.0f }, { 1003.0f, 2.9f, 1.5f }, { 4277.0f, 5.0f, 1.7f } },
    { kFlat, { 500.0f, 4.0f, 1.0f }, { 2809.0f, 1.0f, 2.0f }, { 6986.0f, -28.0f, 3.2f } },
    { kFlat, kFlat, kFlat, kFlat },
    { kFlat, kFlat, kFlat, kFlat },
};

inline bool ValidIndex (int index) { return index >= 0 && index < CDWFXPickupVst::kNumParams; }

// The curve has slope 2 at zero and flattens to slope 0 at full scale: 0.5 gives 0.75 and 1 gives
// 1. The input must already lie within -1 to 1, because the curve folds back beyond that: 2 would
// give 0.
inline float SoftClip (float y) noexcept { return std::clamp (2.0f * y - y * std::fabs (y), -1.0f, 1.0f); }
} // namespace

CDWFXPickupVst::CDWFXPickupVst (audioMasterCallback audioMaster) : CDWFXVst (audioMaster)
{
    setNumInputs (1);
    setNumOutputs (1);
    m_pDspRam = new float[kDspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    // The ring follows the work area directly, as kDspRamBytes counts on. Both pointers must be
    // set before ApplyDefaults, which writes through them.
    auto* bytes = reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte;
    m_pWorkArea = new (bytes) PickupWorkArea();
    m_pRing = reinterpret_cast<float*> (bytes + sizeof (PickupWorkArea));
    setUniqueID (AEffectFourCC ("PICK"));
    SetParamDescTable (sm_amPickupParamDesc, kNumParams);
    ApplyDefaults();
}

CDWFXPickupVst::~CDWFXPickupVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

// Rebuilds the whole work area, then sends each default through SetParameter. The fixed words and
// the cleared signal state come first because the assignment has just zeroed the mask. TYPE has
// index 0 and so runs before the EQ parameters, which it would otherwise overwrite.
void CDWFXPickupVst::ApplyDefaults()
{
    *m_pWorkArea = PickupWorkArea();
    m_pWorkArea->mask = kRingFrames - 1;
    // Multiplied by 4 in the audio loop, this halves the input; the soft clip's slope of 2
    // restores unity gain for small signals.
    m_pWorkArea->inputGain = 0.125f;
    m_pWorkArea->D = 3;
    ResetSignalState();
    for (int i = 0; i < kNumParams; ++i)
    {
        const tagParamDesc& d = sm_amPickupParamDesc[i];
        SetParameter (i, CParameter::Regulate (d.fDefault, d.fMin, d.fMax), 0);
    }
}

void CDWFXPickupVst::ResetSignalState() noexcept
{
    PickupWorkArea& w = *m_pWorkArea;
    w.x1 = w.x2 = 0.0f;
    for (auto& section : w.y)
        section[0] = section[1] = 0.0f;
    w.counter = 0;
    std::fill (m_pRing, m_pRing + kRingFrames, 0.0f);
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPickupVst::SetParameter (int index, float x, int delay)
{
    if (index == kType)
    {
        m_iType = CParameter::QuantizeToInt (x, kNumTypes, 0);
        UpdateType (delay);
    }
    else if (index == kTone)
    {
        m_iTone = CParameter::QuantizeToInt (x, 101, 0);
        UpdateTone (delay);
    }
    else if (ValidIndex (index))
    {
        const tagParamDesc& d = sm_amPickupParamDesc[index];
        // Rows of m_afEq run in threes per section. Index 9 (Eq3Gain) gives row 7 and section 2,
        // whose frequency, gain and Q are entries 6 to 8.
        const int row = index - kFirstEq;
        m_afEq[row] = CParameter::Convert (x, d.fMin, d.fMax);
        const int section = row / 3;
        SEQCoefficients c;
        // Each change designs the section afresh from all three stored values, and all five words
        // are sent. The audio loop adds the a1 and a2 terms, so these carry the sign for that
        // form.
        CalculatePEqCoeffs (m_afEq[section * 3], m_afEq[section * 3 + 1], m_afEq[section * 3 + 2], &c);
        float* words = m_pWorkArea->eq[section];
        AddEventFloat (delay, words + 0, c.b0);
        AddEventFloat (delay, words + 1, c.b1);
        AddEventFloat (delay, words + 2, c.b2);
        AddEventFloat (delay, words + 3, c.a1);
        AddEventFloat (delay, words + 4, c.a2);
    }
}

void CDWFXPickupVst::SetEq (int section, float hz, float gainDb, float q, int delay)
{
    const int first = kFirstEq + section * 3;
    const float values[3] = { hz, gainDb, q };
    // The first two calls design with a mix of new and earlier values; only the third sees all
    // three new ones.
    for (int j = 0; j < 3; ++j)
    {
        const tagParamDesc& d = sm_amPickupParamDesc[first + j];
        SetParameter (first + j, CParameter::Regulate (values[j], d.fMin, d.fMax), delay);
    }
}

// Overwrites all four EQ sections, so EQ values set by hand are lost when a TYPE is chosen.
// UpdateTone and the switch then complete the comb between them: for types 0 and 1 the tone sets A
// and B and the switch sets D, while for types 2 and 3 it is the other way round. A later TONE
// change can therefore call UpdateTone alone.
void CDWFXPickupVst::UpdateType (int delay)
{
    if (m_iType < 0 || m_iType >= kNumTypes)
        return;
    for (int s = 0; s < 4; ++s)
    {
        const EqSetting& e = kTypeEq[m_iType][s];
        SetEq (s, e.hz, e.gainDb, e.q, delay);
    }
    UpdateTone (delay);
    switch (m_iType)
    {
        case 0: AddEventInt (delay, &m_pWorkArea->D, 3); break;
        case 1: AddEventInt (delay, &m_pWorkArea->D, 6); break;
        case 2:
            AddEventFloat (delay, &m_pWorkArea->A, 0.25f);
            AddEventFloat (delay, &m_pWorkArea->B, 0.0f);
            break;
        default:
            AddEventFloat (delay, &m_pWorkArea->A, -0.25f);
            AddEventFloat (delay, &m_pWorkArea->B, 0.0f);
            break;
    }
}

void CDWFXPickupVst::UpdateTone (int delay)
{
    if (m_iType == 2 || m_iType == 3)
    {
        // Integer halving gives delays from 1 to 51 samples: TONE 0 and 1 both give 1, and 50
        // gives 26. The delay must stay below the ring's 64 frames.
        AddEventInt (delay, &m_pWorkArea->D, std::clamp (m_iTone, 0, 100) / 2 + 1);
    }
    else if (m_iType == 0 || m_iType == 1)
    {
        // A and B cancel, so a constant signal passes at unity gain whatever the tone. At TONE 0
        // both are zero and the comb drops out.
        const float a = ToneWeight (m_iTone);
        AddEventFloat (delay, &m_pWorkArea->A, a);
        AddEventFloat (delay, &m_pWorkArea->B, -a);
    }
}

void CDWFXPickupVst::SetParameterFromGui (int index, float value)
{
    if (ValidIndex (index))
    {
        const tagParamDesc& d = sm_amPickupParamDesc[index];
        SetParameter (index, CParameter::Regulate (value, d.fMin, d.fMax), 0);
    }
}

float CDWFXPickupVst::GetParameter (int index)
{
    if (index == kType)
        return CParameter::RegulateFromInt (m_iType, kNumTypes, 0);
    if (index == kTone)
        return CParameter::RegulateFromInt (m_iTone, 101, 0);
    if (ValidIndex (index))
    {
        const tagParamDesc& d = sm_amPickupParamDesc[index];
        return CParameter::Regulate (m_afEq[index - kFirstEq], d.fMin, d.fMax);
    }
    return 0.0f;
}

void CDWFXPickupVst::GetParameterFromGui (int index, float* out)
{
    if (ValidIndex (index) && out != nullptr)
    {
        const tagParamDesc& d = sm_amPickupParamDesc[index];
        *out = CParameter::Convert (GetParameter (index), d.fMin, d.fMax);
    }
}

void CDWFXPickupVst::GetNumParameters (int which, int* out)
{
    if (out == nullptr)
        return;
    // Selector 0 counts just TYPE and TONE, and selector 1 the EQ parameters as well. Another
    // selector leaves the output untouched.
    if (which == 0)
        *out = 2;
    else if (which == 1)
        *out = kNumParams;
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPickupVst::GetParameterDisplay (int index, char* text)
{
    if (text == nullptr)
        return;
    if (index == kType)
        Strcpy (text, kTextSize, m_asTypeString[std::clamp (m_iType, 0, kNumTypes - 1)]);
    else if (index == kTone)
        std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (m_iTone) * 0.1f));
    else if (ValidIndex (index))
        std::snprintf (text, kTextSize, "%f", static_cast<double> (m_afEq[index - kFirstEq]));
    else
        *text = '\0';
}

void CDWFXPickupVst::GetParameterString (int index, char* text)
{
    if (text == nullptr)
        return;
    GetParameterDisplay (index, text);
    if (ValidIndex (index))
    {
        // The unit goes after the display text, within what is left of the buffer, so 100 Hz reads
        // 100.000000Hz.
        const std::size_t length = std::strlen (text);
        std::snprintf (text + length, static_cast<std::size_t> (kTextSize) - length, "%.8s",
                       sm_amPickupParamDesc[index].szUnit);
    }
}

void CDWFXPickupVst::GetParameterName (int index, char* text)
{
    if (text != nullptr)
        DspPadCopy (text, ValidIndex (index) ? sm_amPickupParamDesc[index].szName : "");
}

void CDWFXPickupVst::GetParameterLabel (int index, char* text)
{
    if (text != nullptr)
        DspPadCopy (text, ValidIndex (index) ? sm_amPickupParamDesc[index].szUnit : "");
}

bool CDWFXPickupVst::GetEffectName (char* name)
{
    Strcpy (name, AudioEffectX::kEffectNameSize, "PICKUP");
    return true;
}

bool CDWFXPickupVst::GetProductString (char* text)
{
    Strcpy (text, AudioEffectX::kEffectNameSize, "PICKUP");
    return true;
}

// ---- State --------------------------------------------------------------------------------

void CDWFXPickupVst::InitializeDspRam()
{
    // Returns every parameter to its default, so settings made earlier do not survive; ClearDspRam
    // resets only the histories, the counter and the ring.
    InitializeCommonRam();
    ApplyDefaults();
    SetStateOfInitialize (true);
}

void CDWFXPickupVst::ClearDspRam()
{
    ResetSignalState();
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPickupVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;

    PickupWorkArea& w = *m_pWorkArea;
    float c[4][5];
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < 5; ++j)
            c[s][j] = DspLoadFloat (&w.eq[s][j]);
    const float gain = 4.0f * w.inputGain;
    // Limiting the mask to kRingFrames - 1 keeps each ring index inside the 64 frames whatever the
    // stored word holds.
    const std::uint32_t mask = static_cast<std::uint32_t> (w.mask) & (kRingFrames - 1);
    const std::uint32_t D = static_cast<std::uint32_t> (DspLoadInt (&w.D));
    const float A = DspLoadFloat (&w.A), B = DspLoadFloat (&w.B);

    float x1 = w.x1, x2 = w.x2;
    float y[4][2];
    for (int s = 0; s < 4; ++s)
    {
        y[s][0] = w.y[s][0];
        y[s][1] = w.y[s][1];
    }
    std::uint32_t counter = w.counter;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (in[0][i]);
        in[0][i] = x;
        float u = std::clamp (gain * x, -1.0f, 1.0f);

        // Shared-history sections: each section's output history is the next one's input history.
        float h1 = x1, h2 = x2;
        // Section 1 keeps its input history after the gain and clamp. The old values are already
        // in h1 and h2, so they can be replaced here.
        x2 = x1;
        x1 = u;
        for (int s = 0; s < 4; ++s)
        {
            const float v = DspQuantize (c[s][0] * u + c[s][1] * h1 + c[s][2] * h2 + c[s][3] * y[s][0] + c[s][4] * y[s][1]);
            // The next section needs this section's two previous outputs as its input history, so
            // they are taken before the shift below overwrites them.
            h1 = y[s][0];
            h2 = y[s][1];
            y[s][1] = y[s][0];
            y[s][0] = v;
            u = v;
        }
        const float b = u;

        m_pRing[counter & mask] = b;
        // The ring is written before it is read, so a delay of D reads the sample from D steps
        // back. The unsigned subtraction may wrap, which is harmless because 64 divides the
        // counter's range: counter 0 with D = 3 reads frame 61. The factor 4 turns a stored gain
        // of 0.25 into 1, so types 2 and 3 add or subtract one full delayed copy. The clamp keeps
        // the result in the range SoftClip needs.
        const float yc = std::clamp (b + 4.0f * (A * m_pRing[(counter - D) & mask] + B * b), -1.0f, 1.0f);
        out[0][i] = SoftClip (yc);
        ++counter;
    }

    w.x1 = x1;
    w.x2 = x2;
    for (int s = 0; s < 4; ++s)
    {
        w.y[s][0] = y[s][0];
        w.y[s][1] = y[s][1];
    }
    w.counter = counter;
}
