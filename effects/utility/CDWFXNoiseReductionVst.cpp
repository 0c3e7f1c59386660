/*
 * Gates channel 0 by the level of channel 1. SENS becomes two gain words that the audio loop loads
 * once per block. Two peak envelopes follow the key: the fast one sets the gain to aim for, the
 * slow one how quickly the smoothed gain moves there. Envelopes and gain stay in the work area
 * between blocks.
 */
#include "effects/utility/CDWFXNoiseReductionVst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include <juce_audio_basics/juce_audio_basics.h>

const tagParamDesc CDWFXNoiseReductionVst::sm_amNoiseReductionParamDesc[1] = {
    { kParamKindNumber, "SENS", "", 51, 1.0f, 0.0f, 50.0f, 25.0f, 0u },
};

namespace
{
constexpr std::uint32_t kDecay1Bits = 0x3F7FD402u; // 0.99932873, about 34 ms
constexpr std::uint32_t kDecay2Bits = 0x3F7FF002u; // 0.99975598, about 93 ms

float FromBits (std::uint32_t bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}
} // namespace

CDWFXNoiseReductionVst::CDWFXNoiseReductionVst (audioMasterCallback audioMaster)
    : CDWFXIntParamVst (audioMaster, "NOISE REDUCTION")
{
    setNumInputs (2);
    setNumOutputs (1);
    m_pDspRam = new float[kDspRamBytes / 4];
    InitializeCommonRam();
    UpdateParamIntCoef();
    m_pWorkArea = new (reinterpret_cast<unsigned char*> (m_pDspRam) + DspRam::kUnitAreaByte) NoiseReductionWorkArea();
    setUniqueID (AEffectFourCC ("NSRD"));
    SetParamTable (sm_amNoiseReductionParamDesc, 1, 1);
    WriteFixedWords();
    ClearDspRam();
    ApplyDefaults();
}

CDWFXNoiseReductionVst::~CDWFXNoiseReductionVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXNoiseReductionVst::WriteFixedWords() noexcept
{
    NoiseReductionWorkArea& w = *m_pWorkArea;
    w.decay1 = FromBits (kDecay1Bits);
    w.decay2 = FromBits (kDecay2Bits);
    w.rateFactor = 1.0f;
    w.keyGain = 1.0f;
}

void CDWFXNoiseReductionVst::ApplyParameter (int, int v)
{
    m_fSens = CParameter::RegulateFromInt (v, 51, 0);
    // A sensitivity of 0.5 gives f = 0.25. A sensitivity of 0 gives f = 1 and a floor of
    // 0.9999696, so the signal passes almost unchanged, which the text shows as OFF.
    const float f = (1.0f - m_fSens) * (1.0f - m_fSens);
    AddEventFloat (0, &m_pWorkArea->openGain, CParameter::Convert (f, 0.024993900f, 0.99996960f));
    AddEventFloat (0, &m_pWorkArea->floor, CParameter::Convert (f, 0.0f, 0.99996960f));
}

void CDWFXNoiseReductionVst::FormatValue (int, int v, const char*, char* text) const
{
    // The unit of SENS is empty, so every text is the display text.
    if (text == nullptr)
        return;
    if (v == 0)
        CDWFXVst::Strcpy (text, kTextSize, "OFF");
    else
        std::snprintf (text, kTextSize, "%.1f", static_cast<double> (static_cast<float> (v) * 0.2f));
}

void CDWFXNoiseReductionVst::InitializeDspRam()
{
    InitializeCommonRam();
    WriteFixedWords();
    ClearDspRam();
    SetStateOfInitialize (true);
}

void CDWFXNoiseReductionVst::ClearDspRam()
{
    m_pWorkArea->env1 = m_pWorkArea->env2 = m_pWorkArea->gate = 0.0f;
}

void CDWFXNoiseReductionVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;

    NoiseReductionWorkArea& w = *m_pWorkArea;
    const float decay1 = w.decay1, decay2 = w.decay2, rate = 16.0f * w.rateFactor, keyGain = w.keyGain;
    const float openGain = 4096.0f * DspLoadFloat (&w.openGain), floor = DspLoadFloat (&w.floor);
    float env1 = w.env1, env2 = w.env2, gate = w.gate;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (in[0][i]);
        const float key = DspFlushInput (in[1][i]);
        in[0][i] = x;
        in[1][i] = key;

        const float a = std::min (1.0f, std::fabs (keyGain * key));
        // Instant attack, exponential release: each envelope decays, then is raised to the key if
        // that is higher. Since a is at most 1, so are both envelopes.
        env1 *= decay1;
        if (env1 <= a)
            env1 = a;
        // With the smallest openGain, 4096 * 0.0249939 is about 102, so the target reaches full
        // gain once env1 is about 0.0098.
        const float target = std::min (1.0f, openGain * env1);
        env2 *= decay2;
        if (env2 <= a)
            env2 = a;
        // With rateFactor 1, the gate jumps straight to its target while env2 is 1/16 or more, and
        // moves ever more slowly as the key fades below that.
        const float t = std::min (1.0f, rate * env2);
        gate = DspQuantize ((1.0f - t) * gate + t * target);
        out[0][i] = x * std::clamp (gate + floor, 0.0f, 1.0f);
    }

    w.env1 = env1;
    w.env2 = env2;
    w.gate = gate;
}
