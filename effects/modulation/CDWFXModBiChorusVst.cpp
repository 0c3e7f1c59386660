/*
 * Runs a mono sum of the input through two modulated delay lines, each with its own LFO and
 * feedback, and mixes the voices with the dry stereo signal. ApplyValue turns knob values into
 * targets, which Render smooths sample by sample. MODE is the exception: it is a plain integer in
 * the shared area, read at the start of a block.
 */
#include "effects/modulation/CDWFXModBiChorusVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>

using namespace TimeFx;

namespace
{
constexpr const char* kModeNames[2] = { "MONO", "STEREO" };

constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_SPEED ("SPEED1", 101, 0, 30.0f, 0u), RF_MOD_KNOB ("DEPTH", 50.0f), RF_MOD_KNOB ("RESONANCE", 0.0f),
    RF_MOD_SPEED ("SPEED2", 101, 0, 55.0f, 0u), RF_MOD_LIST ("MODE", 2, 1.0f, kModeNames), RF_MOD_KNOB ("MIX", 50.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("BI CHORUS", "MBCH", sm_amParams);

// Each ring holds 4096 samples. The longest delay, 11 + 5 = 16 ms, needs 3072 even at 192 kHz, so
// Render does not clamp it.
constexpr int kFramesLog2 = 12;
constexpr float kBaseMs[2] = { 7.0f, 11.0f };
} // namespace

CDWFXModBiChorusVst::CDWFXModBiChorusVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), std::size_t { 2 } << kFramesLog2, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    ApplyDefaults();
}

void CDWFXModBiChorusVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        case 0: SetTarget (kInc1, SpeedIncrement (value)); break;
        case 1: SetTarget (kSwing, MsToSamples (5.0f * t)); break;
        // The loop gain stays at or below 0.7, so repeats die away.
        case 2: SetTarget (kFeedback, 0.7f * t); break;
        case 3: SetTarget (kInc2, SpeedIncrement (value)); break;
        case 4: DspStoreInt (&m_pArea->stereo, value); break;
        case 5: SetMixTargets (kDry, kWet, t); break;
        default: break;
    }
}

void CDWFXModBiChorusVst::ClearState()
{
    SnapAll();
    m_pArea->phase1 = 0.0f;
    // The second voice starts a quarter cycle ahead, so the two do not sweep together even at
    // equal speeds.
    m_pArea->phase2 = 0.25f;
    m_pArea->w = 0;
}

void CDWFXModBiChorusVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    constexpr std::uint32_t mask = (1u << kFramesLog2) - 1u;
    float* const ring[2] = { Memory(), Memory() + mask + 1u };
    const bool stereo = DspLoadInt (&a.stereo) != 0;
    const float base[2] = { MsToSamples (kBaseMs[0]), MsToSamples (kBaseMs[1]) };

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        a.phase1 = AdvancePhase (a.phase1, V (kInc1));
        a.phase2 = AdvancePhase (a.phase2, V (kInc2));
        const float x = 0.5f * (in[0][i] + in[1][i]);
        const float lfo[2] = { Sine (a.phase1), Sine (a.phase2) };
        float voice[2];
        for (int v = 0; v < 2; ++v)
        {
            // With the LFO between -1 and 1, the delay runs from base to base + swing: at DEPTH 50
            // the first voice covers 7 to 9.5 ms.
            const float d = base[v] + V (kSwing) * (0.5f + 0.5f * lfo[v]);
            voice[v] = ReadHermite (ring[v], mask, a.w, d);
            ring[v][a.w & mask] = FlushTail (DspQuantizeLimit (x + V (kFeedback) * voice[v]));
        }
        // The counter runs freely and is masked on use; its wrap at 2^32 is a multiple of the ring
        // length, so the position stays continuous.
        ++a.w;
        const float blend = 0.5f * (voice[0] + voice[1]);
        out[0][i] = DspLimit (V (kDry) * in[0][i] + V (kWet) * (stereo ? voice[0] : blend));
        out[1][i] = DspLimit (V (kDry) * in[1][i] + V (kWet) * (stereo ? voice[1] : blend));
    }
}
