#include "effects/pedals/CDWFXPdlWahVst.h"
#include "effects/pedals/PdlUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr std::uint32_t kDecayBits = 0x3F7FF002u; // 0.99975598, about 93 ms

float FromBits (std::uint32_t bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

struct WahType
{
    float g1Toe, g1Heel, g2Toe, g2Heel, level;
    int eqFc, eqGain, eqQ;
};

constexpr WahType kWahTypes[2] = {
    { 0.9572673f, 0.9983715f, 0.86777186f, 0.9936954f, 0.2348328f, 100, 30, 5 },  // "Q215"
    { 0.95282006f, 0.9984298f, 0.9299284f, 0.99515843f, 0.2727051f, 100, 50, 5 }, // "Q216"
};

#define RF_WAH_COMMON_ROWS(eqGainDefault)                                                           \
    { kParamKindSwitch, "TYPE", "", 2, 1.0f, 0.0f, 1.0f, 1.0f, 0u },                                \
    { kParamKindHertz, "HPF", "", 500, 1.0f, 1.0f, 500.0f, 200.0f, 0u },                           \
    { kParamKindHertz, "LowEqFc", "Hz", 14901, 1.0f, 100.0f, 15000.0f, 100.0f, 0u },               \
    { kParamKindTenthDecibel, "LowEqGain", "dB", 361, 1.0f, -180.0f, 180.0f, eqGainDefault, 0u },  \
    { kParamKindNumber, "LowEqQ", "", 98, 1.0f, 3.0f, 100.0f, 5.0f, 0u }
} // namespace

const tagParamDesc CDWFXPdlWahAutoWahVst::sm_amPdlWahAutoWahParamDesc[kNumParams] = {
    { kParamKindNumber, "SENS", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, kParamFlagExpPedal },
    { kParamKindSwitch, "POLARITY", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, 0u },
    { kParamKindNumber, "ATTACK", "", 91, 1.0f, 0.0f, 90.0f, 38.0f, kParamFlagExpPedal },
    RF_WAH_COMMON_ROWS (30.0f),
};

const tagParamDesc CDWFXPdlWahPexaWahVst::sm_amPdlWahPexaWahParamDesc[kNumParams] = {
    { kParamKindNumber, "CLOSE", "", 91, 1.0f, 0.0f, 90.0f, 32.0f, 0u },
    { kParamKindSwitch, "OPEN", "", 91, 1.0f, 0.0f, 90.0f, 36.0f, 0u },
    { kParamKindNumber, "MANUAL", "", 91, 1.0f, 0.0f, 90.0f, 75.0f, kParamFlagExpPedal },
    RF_WAH_COMMON_ROWS (50.0f),
};

#undef RF_WAH_COMMON_ROWS

// ---- Family -------------------------------------------------------------------------------

CDWFXPdlWahVst::CDWFXPdlWahVst (audioMasterCallback audioMaster, const tagParamDesc* table, const char* name,
                                bool isAuto)
    : CDWFXIntParamVst (audioMaster, name), m_bAuto (isAuto)
{
    setNumInputs (2);
    setNumOutputs (1);
    m_pDspRam = new float[kDspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pWorkArea = new (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte) WahWorkArea();
    InitializeWahCommonRam();
    m_pWorkArea->decay = FromBits (kDecayBits);
    if (isAuto)
        m_pWorkArea->level = 0.2727051f;
    SetParamTable (table, kNumParams, 4);
}

CDWFXPdlWahVst::~CDWFXPdlWahVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXPdlWahVst::InitializeWahCommonRam()
{
    if (m_pWorkArea == nullptr)
        m_pWorkArea = reinterpret_cast<WahWorkArea*> (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte);
}

void CDWFXPdlWahVst::ApplyModelDefaults()
{
    ApplyDefaults();
    SetParameterFromGui (3, GetParamDesc (3)->fDefault);
}

void CDWFXPdlWahVst::ApplyParameter (int index, int v)
{
    if (index == kHpf)
    {
        SEQCoefficients c;
        CalculateHpfCoeffs (static_cast<float> (DspClampToRow (v, GetParamDesc (kHpf))), &c);
        AddEventFloat (0, &m_pWorkArea->detB0, c.b0);
        AddEventFloat (0, &m_pWorkArea->detB1, c.b1);
        AddEventFloat (0, &m_pWorkArea->detA1, c.a1);
    }
    else if (index >= kLowEqFc)
    {
        // Used inside the rows' ranges so that a stored value cannot design an unstable section.
        m_iEqFc = DspClampToRow (m_aiParamValue[kLowEqFc], GetParamDesc (kLowEqFc));
        m_fEqGainDb = static_cast<float> (DspClampToRow (m_aiParamValue[kLowEqGain], GetParamDesc (kLowEqGain))) * 0.1f;
        m_fEqQ = static_cast<float> (DspClampToRow (m_aiParamValue[kLowEqQ], GetParamDesc (kLowEqQ))) * 0.1f;
        SEQCoefficients c;
        CalculatePEqCoeffs (static_cast<float> (m_iEqFc), m_fEqGainDb, m_fEqQ, &c);
        WahWorkArea& w = *m_pWorkArea;
        AddEventFloat (0, &w.eqB0, c.b0);
        AddEventFloat (0, &w.eqB1, c.b1);
        AddEventFloat (0, &w.eqB2, c.b2);
        AddEventFloat (0, &w.eqA1, c.a1);
        AddEventFloat (0, &w.eqA2, c.a2);
    }
    else
    {
        MapUserParameter (index, v);
    }
}

void CDWFXPdlWahVst::ApplyTypeSettings (bool withG1, int delay)
{
    if (m_iType != 0 && m_iType != 1)
        return;
    const WahType& t = kWahTypes[m_iType];
    WahWorkArea& w = *m_pWorkArea;
    if (withG1)
    {
        AddEventFloat (delay, &w.g1Toe, t.g1Toe);
        AddEventFloat (delay, &w.g1Heel, t.g1Heel);
    }
    AddEventFloat (delay, &w.g2Toe, t.g2Toe);
    AddEventFloat (delay, &w.g2Heel, t.g2Heel);
    AddEventFloat (delay, &w.level, t.level);
    SetParameterFromGui (kLowEqFc, static_cast<float> (t.eqFc));
    SetParameterFromGui (kLowEqGain, static_cast<float> (t.eqGain));
    SetParameterFromGui (kLowEqQ, static_cast<float> (t.eqQ));
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlWahVst::FormatValue (int index, int v, const char* unit, char* text) const
{
    if (text == nullptr)
        return;
    if (index <= 2)
        FormatUserValue (index, v, text);
    else if (index == 3)
        CDWFXVst::Strcpy (text, kTextSize, v == 0 ? "Q215" : "Q216");
    else if (index <= kLowEqFc)
        std::snprintf (text, kTextSize, "%d", v);
    else
        std::snprintf (text, kTextSize, unit != nullptr ? "%f" : "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f));
    if (unit != nullptr)
    {
        const int length = static_cast<int> (std::strlen (text));
        CDWFXVst::Strcpy (text + length, kTextSize - length, unit);
    }
}

// ---- State --------------------------------------------------------------------------------

void CDWFXPdlWahVst::InitializeDspRam()
{
    InitializeCommonRam();
    InitializeWahCommonRam();
    WahWorkArea& w = *m_pWorkArea;
    w.decay = FromBits (kDecayBits);
    w.detB0 = w.detA1 = 0.0f;
    ClearDspRam();
    w.offset = w.sensitivity = w.attack = 0.0f;
    if (m_bAuto)
        w.offsetTarget = 0.0f;
    else
        w.sensitivityTarget = w.attackTarget = w.polarity = 0.0f;
    SetParameterFromGui (kHpf, 200.0f);
    SetStateOfInitialize (true);
}

void CDWFXPdlWahVst::ClearDspRam()
{
    WahWorkArea& w = *m_pWorkArea;
    w.keyPrev = w.detPrev = 0.0f;
    w.uPrev = w.vPrev = 0.0f;
    w.eqX1 = w.eqX2 = w.eqY1 = w.eqY2 = 0.0f;
    w.env = w.env2 = 0.0f;
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlWahVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;

    WahWorkArea& w = *m_pWorkArea;
    const float k = m_pDspRam[DspRam::kCommonSmoothingCoeff];
    const float k1 = 1.0f - k;
    const float detB0 = DspLoadFloat (&w.detB0), detB1 = DspLoadFloat (&w.detB1), detA1 = DspLoadFloat (&w.detA1);
    const float sensT = DspLoadFloat (&w.sensitivityTarget), attackT = DspLoadFloat (&w.attackTarget);
    const float offsetT = DspLoadFloat (&w.offsetTarget), decay = w.decay;
    const bool inverted = DspLoadFloat (&w.polarity) == 1.0f;
    const float g1Toe = DspLoadFloat (&w.g1Toe), g1Heel = DspLoadFloat (&w.g1Heel);
    const float g2Toe = DspLoadFloat (&w.g2Toe), g2Heel = DspLoadFloat (&w.g2Heel);
    const float b0 = DspLoadFloat (&w.eqB0), b1 = DspLoadFloat (&w.eqB1), b2 = DspLoadFloat (&w.eqB2);
    const float a1 = DspLoadFloat (&w.eqA1), a2 = DspLoadFloat (&w.eqA2);
    const float drive = 16.0f * DspLoadFloat (&w.level);

    float offset = w.offset, sens = w.sensitivity, attack = w.attack;
    float keyPrev = w.keyPrev, detPrev = w.detPrev, uPrev = w.uPrev, vPrev = w.vPrev;
    float x1 = w.eqX1, x2 = w.eqX2, y1 = w.eqY1, y2 = w.eqY2, env = w.env, env2 = w.env2;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (in[0][i]);
        const float key = DspFlushInput (in[1][i]);
        in[0][i] = x;
        in[1][i] = key;

        offset = DspSmooth (offset, offsetT, k);
        sens = DspSmooth (sens, sensT, k);
        attack = DspQuantize (attack * k + attackT * k1);

        const float h = DspQuantize (detB0 * key + detB1 * keyPrev + detA1 * detPrev);
        keyPrev = key;
        detPrev = h;

        const float e = std::min (1.0f, std::fabs (32.0f * sens * h));
        env = decay * env;
        if (! (env > e))
            env = e;
        env2 = DspQuantize ((1.0f - attack) * env2 + attack * env);

        const float p = (inverted ? 1.0f - env2 : env2) + offset;
        const float ap = std::fabs (p);
        const float c = ap * ap * ap;
        const float cc = 1.0f - c;
        const float g1 = g1Toe * c + g1Heel * cc;
        const float g2 = g2Toe * c + g2Heel * cc;

        const float u = (1.0f - g2) * x - g2 * vPrev;
        const float v = DspQuantize (uPrev - g1 * u + g1 * vPrev);
        uPrev = u;
        vPrev = v;

        const float y = DspQuantize (b0 * v + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2);
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;

        const float o = v + cc * (y - v);
        const float z = DspLimit (drive * o);
        out[0][i] = DspLimit (2.0f * z - z * std::fabs (z));
    }

    w.offset = offset;
    w.sensitivity = sens;
    w.attack = attack;
    w.keyPrev = keyPrev;
    w.detPrev = detPrev;
    w.uPrev = uPrev;
    w.vPrev = vPrev;
    w.eqX1 = x1;
    w.eqX2 = x2;
    w.eqY1 = y1;
    w.eqY2 = y2;
    w.env = env;
    w.env2 = env2;
}

// ---- Auto wah -----------------------------------------------------------------------------

CDWFXPdlWahAutoWahVst::CDWFXPdlWahAutoWahVst (audioMasterCallback audioMaster)
    : CDWFXPdlWahVst (audioMaster, sm_amPdlWahAutoWahParamDesc, "AUTO WAH", true)
{
    setUniqueID (AEffectFourCC ("PWAW"));
    ApplyModelDefaults();
}

CDWFXPdlWahAutoWahVst::~CDWFXPdlWahAutoWahVst() = default;

void CDWFXPdlWahAutoWahVst::MapUserParameter (int index, int v)
{
    WahWorkArea& w = *m_pWorkArea;
    switch (index)
    {
        case 0:
            m_afNormalised[0] = CParameter::RegulateFromInt (v, 101, 0);
            AddEventFloat (0, &w.sensitivityTarget, m_afNormalised[0]);
            break;
        case 1:
            m_afNormalised[1] = static_cast<float> (v);
            AddEventFloat (0, &w.polarity, static_cast<float> (v));
            break;
        case 2:
        {
            const float a = CParameter::RegulateFromInt (v, 91, 0);
            m_afNormalised[2] = a;
            AddEventFloat (0, &w.attackTarget, CParameter::Convert ((1.0f - a) * (1.0f - a), 3.9100651e-05f, 0.0015650990f));
            break;
        }
        case 3:
            m_iType = v;
            UpdateType (0);
            break;
        default: break;
    }
}

void CDWFXPdlWahAutoWahVst::UpdateType (int delay) { ApplyTypeSettings (true, delay); }

void CDWFXPdlWahAutoWahVst::FormatUserValue (int index, int v, char* text) const
{
    if (index == 0)
        std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f));
    else if (index == 1)
        CDWFXVst::Strcpy (text, kTextSize, v == 0 ? "UP" : "DOWN");
    else
        std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f + 1.0f));
}

// ---- Pedal wah ----------------------------------------------------------------------------

CDWFXPdlWahPexaWahVst::CDWFXPdlWahPexaWahVst (audioMasterCallback audioMaster)
    : CDWFXPdlWahVst (audioMaster, sm_amPdlWahPexaWahParamDesc, "PEXA WAH", false)
{
    setUniqueID (AEffectFourCC ("PWPW"));
    ApplyModelDefaults();
}

CDWFXPdlWahPexaWahVst::~CDWFXPdlWahPexaWahVst() = default;

void CDWFXPdlWahPexaWahVst::MapUserParameter (int index, int v)
{
    WahWorkArea& w = *m_pWorkArea;
    const float r = CParameter::RegulateFromInt (v, 91, 0);
    switch (index)
    {
        case 0:
            m_afNormalised[0] = r;
            AddEventFloat (0, &w.g1Heel, CParameter::Convert (1.0f - r, 0.99746072f, 0.99908370f));
            break;
        case 1:
            m_afNormalised[1] = r;
            AddEventFloat (0, &w.g1Toe, CParameter::Convert (1.0f - r, 0.90943509f, 0.98921484f));
            break;
        case 2:
            m_afNormalised[2] = r;
            AddEventFloat (0, &w.offsetTarget, r);
            break;
        case 3:
            m_iType = v;
            UpdateType (0);
            break;
        default: break;
    }
}

void CDWFXPdlWahPexaWahVst::UpdateType (int delay) { ApplyTypeSettings (false, delay); }

void CDWFXPdlWahPexaWahVst::FormatUserValue (int, int v, char* text) const
{
    std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.1f + 1.0f));
}
