/*
 * Sums the input to mono, writes it into a delay ring and reads it back through three taps whose
 * delays one shared LFO sweeps, then mixes the taps with the dry sides. ApplyValue leaves targets
 * in the work area, and Render moves the smoothed values towards them once per sample. ClearState
 * snaps to those targets, so they have to be set before it runs.
 */
#include "effects/modulation/CDWFXModMultiTapChorusVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>

using namespace TimeFx;

namespace
{
constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_SPEED ("SPEED", 101, 0, 30.0f, 0u), RF_MOD_KNOB ("DEPTH", 50.0f), RF_MOD_KNOB ("TIME", 40.0f),
    RF_MOD_KNOB ("MIX", 50.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("MULTI TAP CHORUS", "MMTC", sm_amParams);

constexpr int kFramesLog2 = 12;
constexpr float kTapSpacing[3] = { 1.0f, 1.27f, 1.61f };
} // namespace

CDWFXModMultiTapChorusVst::CDWFXModMultiTapChorusVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), std::size_t { 1 } << kFramesLog2, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    // Called here and not in a base constructor because it reaches ClearState, which needs this
    // class's override and a placed m_pArea.
    ApplyDefaults();
}

void CDWFXModMultiTapChorusVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        case 0: SetTarget (kInc, SpeedIncrement (value)); break;
        case 1: SetTarget (kSwing, MsToSamples (4.0f * t)); break;
        case 2: SetTarget (kBase, MsToSamples (5.0f + 20.0f * t)); break;
        case 3: SetMixTargets (kDry, kWet, t); break;
        default: break;
    }
}

void CDWFXModMultiTapChorusVst::ClearState()
{
    SnapAll();
    m_pArea->phase = 0.0f;
    m_pArea->w = 0;
}

void CDWFXModMultiTapChorusVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    constexpr std::uint32_t mask = (1u << kFramesLog2) - 1u;
    float* const ring = Memory();

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        a.phase = AdvancePhase (a.phase, V (kInc));
        ring[a.w & mask] = 0.5f * (in[0][i] + in[1][i]);
        float tap[3];
        for (int t = 0; t < 3; ++t)
        {
            float p = a.phase + static_cast<float> (t) / 3.0f;
            // The sum stays below 2, so one subtraction wraps it: phase 0.5 plus 2/3 gives 1.167,
            // which becomes 0.167.
            p = p >= 1.0f ? p - 1.0f : p;
            // Longest setting: 25 ms * 1.61 + 4 ms = 44.25 ms, about 1951 samples at 44.1 kHz. The
            // clamp keeps higher sample rates inside the 4096-sample ring and leaves newer samples
            // for the interpolation.
            const float d = std::clamp (V (kBase) * kTapSpacing[t] + V (kSwing) * (0.5f + 0.5f * Sine (p)), 2.0f, 4000.0f);
            tap[t] = ReadHermite (ring, mask, a.w, d);
        }
        ++a.w;
        // The first voice sits in the middle, the other two to the sides.
        const float wetL = 0.6f * (tap[0] + tap[1]);
        const float wetR = 0.6f * (tap[0] + tap[2]);
        out[0][i] = DspLimit (V (kDry) * in[0][i] + V (kWet) * wetL);
        out[1][i] = DspLimit (V (kDry) * in[1][i] + V (kWet) * wetR);
    }
}
