/*
 * Splits the mono sum at a crossover and sends the highs through a swept delay with a level swing,
 * the horn, and the lows through a level swing alone, the drum. UpdateSpeeds turns the selected
 * speed and ACCEL into target rates and approach coefficients, which Render picks up once per
 * block. The actual rates then creep towards the targets sample by sample, so a flip of SPEED SW
 * is heard as a gradual change. A tap sets the selected speed parameter, and ClearState starts
 * both rotors at full target speed.
 */
#include "effects/modulation/CDWFXModRotaryVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
constexpr const char* kSpeedNames[2] = { "SLOW", "FAST" };

// The speeds take the rows from 0.8 Hz up (imported programs bring them 45 lower).
constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_SPEED ("SPEED1", 56, 45, 2.0f, kParamFlagTapTempo), RF_MOD_KNOB ("DEPTH", 70.0f),
    RF_MOD_SPEED ("SPEED2", 56, 45, 47.0f, kParamFlagTapTempo), RF_MOD_KNOB ("ACCEL", 50.0f),
    RF_MOD_SWITCH ("SPEED SW", 0.0f, kSpeedNames), RF_MOD_FACTOR,
};
const STimeFxModel sm_mModel = MakeModModel ("ROTARY", "MROT", sm_amParams);

constexpr int kFramesLog2 = 9;
constexpr float kCrossoverHz = 800.0f;
constexpr float kDrumRatio = 0.88f;   // the drum turns a little slower ...
constexpr float kDrumInertia = 1.6f;  // ... and takes longer to get there
constexpr float kHornDelayMs = 1.2f;
constexpr float kHornSwingMs = 0.5f;
} // namespace

CDWFXModRotaryVst::CDWFXModRotaryVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), std::size_t { 1 } << kFramesLog2, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    ApplyDefaults();
}

// ACCEL 0 takes 4 s to change speed (time constant), 100 takes 0.1 s.
void CDWFXModRotaryVst::UpdateSpeeds()
{
    const int rowIndex = GetValue (kSpeedSw) != 0 ? kSpeed2 : kSpeed1;
    const float hz = SpeedHz (SpeedRow (rowIndex, GetValue (rowIndex)));
    const float fs = Fs();
    // Moves geometrically between the two ends: ACCEL 50 gives 4 * 0.025^0.5, about 0.63 s for the
    // horn and 1.01 s for the drum.
    const float tau = 4.0f * std::pow (0.025f, static_cast<float> (GetValue (kAccel)) * 0.01f);
    DspStoreFloat (&m_pArea->hornTarget, hz / fs);
    DspStoreFloat (&m_pArea->drumTarget, kDrumRatio * hz / fs);
    // One-pole coefficient: after tau seconds the rate has covered about 63% of the way to its
    // target.
    DspStoreFloat (&m_pArea->hornRate, 1.0f - std::exp (-1.0f / (tau * fs)));
    DspStoreFloat (&m_pArea->drumRate, 1.0f - std::exp (-1.0f / (kDrumInertia * tau * fs)));
    // Samples per horn turn at the target speed, so the lamp shows the new speed at once while the
    // rotor is still ramping.
    SetLampPeriod (fs / hz);
}

void CDWFXModRotaryVst::ApplyValue (int index, int value)
{
    if (index == kDepth)
        SetTarget (kDepthSlot, static_cast<float> (value) * 0.01f);
    else if (index != kFactor)
        UpdateSpeeds();
}

// The tap sets the speed that SPEED SW has selected.
void CDWFXModRotaryVst::OnTapTempo (double periodMs)
{
    // Written as a negation so that NaN is rejected along with zero and negative periods.
    if (! (periodMs > 0.0))
        return;
    const int index = GetValue (kSpeedSw) != 0 ? kSpeed2 : kSpeed1;
    const STimeFxParam& p = Model().params[index];
    // A period of 500 ms asks for 2 Hz. The search is limited to this parameter's own rows, which
    // start at p.arg.
    SetParameterFromGui (index, static_cast<float> (NearestSpeedRow (1000.0 / periodMs, p.arg, p.desc.nSteps)));
}

float CDWFXModRotaryVst::GetHornSpeedHz() const noexcept
{
    return m_pArea->horn * Fs();
}

void CDWFXModRotaryVst::ClearState()
{
    SArea& a = *m_pArea;
    SnapAll();
    // Needs the targets from UpdateSpeeds; without this the rotors would spin up from a
    // standstill.
    a.horn = DspLoadFloat (&a.hornTarget);
    a.drum = DspLoadFloat (&a.drumTarget);
    a.hornPhase = 0.0f;
    a.drumPhase = 0.3f;
    a.split = 0.0f;
    a.w = 0;
}

void CDWFXModRotaryVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    constexpr std::uint32_t mask = (1u << kFramesLog2) - 1u;
    float* const ring = Memory();
    const float hornTarget = DspLoadFloat (&a.hornTarget), drumTarget = DspLoadFloat (&a.drumTarget);
    const float hornRate = DspLoadFloat (&a.hornRate), drumRate = DspLoadFloat (&a.drumRate);
    const float splitPole = OnePolePole (kCrossoverHz, Fs());
    // The horn's delay runs from 0.7 to 1.7 ms, at most about 326 samples at 192 kHz. The reads
    // below have no clamp, so larger constants need a larger ring.
    const float delay = MsToSamples (kHornDelayMs), swing = MsToSamples (kHornSwingMs);

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        const float depth = V (kDepthSlot);
        a.horn += (hornTarget - a.horn) * hornRate;
        a.drum += (drumTarget - a.drum) * drumRate;
        a.hornPhase = AdvancePhase (a.hornPhase, a.horn);
        a.drumPhase = AdvancePhase (a.drumPhase, a.drum);

        const float x = 0.5f * (in[0][i] + in[1][i]);
        const float low = LowPass (a.split, x, splitPole);
        // Taking the lows away from the input makes the two bands add up to it again. The ring
        // holds the highs alone.
        ring[a.w & mask] = x - low;

        // The horn moves to and from each side: pitch and level follow its position.
        const float s = Sine (a.hornPhase);
        // A quarter turn ahead, so level peaks fall where the delay passes its middle. At full
        // DEPTH and phase 0 both sides sit at 1.2 ms with gains of 1.6 and 0.4; at phase 0.25 both
        // gains are 1 and the delays are 1.7 and 0.7 ms.
        float c = a.hornPhase + 0.25f;
        c = Sine (c >= 1.0f ? c - 1.0f : c);
        const float hornL = ReadHermite (ring, mask, a.w, delay + depth * swing * s) * (1.0f + 0.6f * depth * c);
        const float hornR = ReadHermite (ring, mask, a.w, delay - depth * swing * s) * (1.0f - 0.6f * depth * c);
        ++a.w;
        const float d = Sine (a.drumPhase);
        const float drumL = low * (1.0f + 0.35f * depth * d);
        const float drumR = low * (1.0f - 0.35f * depth * d);
        out[0][i] = DspLimit (0.8f * (hornL + drumL));
        out[1][i] = DspLimit (0.8f * (hornR + drumR));
    }
}
