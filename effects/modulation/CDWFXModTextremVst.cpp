/*
 * Multiplies each side by a gain that one LFO swings, with the right side reading the LFO at an
 * offset phase. ApplyValue sets smoothed targets for rate, depth, offset and level, so knob moves
 * glide, and the running phase is the one other piece of state.
 */
#include "effects/modulation/CDWFXModTextremVst.h"
#include "effects/modulation/ModParamRows.h"

using namespace TimeFx;

namespace
{
// SPEED takes the rows from 1 Hz up (imported programs bring it 50 lower).
constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_SPEED ("SPEED", 51, 50, 20.0f, 0u), RF_MOD_KNOB ("DEPTH", 60.0f), RF_MOD_KNOB ("SPREAD", 0.0f),
    RF_MOD_KNOB ("LEVEL", 50.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("TEXTREM", "MTRM", sm_amParams);
} // namespace

CDWFXModTextremVst::CDWFXModTextremVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), 0, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    ApplyDefaults();
}

void CDWFXModTextremVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        // The parameter's value counts from its own first row, so it is shifted to a table row
        // before the rate is looked up.
        case 0: SetTarget (kInc, SpeedIncrement (SpeedRow (0, value))); break;
        case 1: SetTarget (kDepth, t); break;
        // In cycles: SPREAD 100 is half a cycle, which puts one side at its peak as the other is
        // at its lowest.
        case 2: SetTarget (kSpread, 0.5f * t); break;
        case 3: SetTarget (kLevel, 2.0f * t); break; // unity in the middle
        default: break;
    }
}

void CDWFXModTextremVst::ClearState()
{
    SnapAll();
    m_pArea->phase = 0.0f;
}

void CDWFXModTextremVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        a.phase = AdvancePhase (a.phase, V (kInc));
        float pr = a.phase + V (kSpread);
        // Phase plus at most 0.5 stays below 2, so one subtraction is enough: 0.8 + 0.5 becomes
        // 0.3.
        pr = pr >= 1.0f ? pr - 1.0f : pr;
        // Full level at the top of the swing, 1 - DEPTH at the bottom.
        const float gl = 1.0f - V (kDepth) * 0.5f * (1.0f - Sine (a.phase));
        const float gr = 1.0f - V (kDepth) * 0.5f * (1.0f - Sine (pr));
        out[0][i] = DspLimit (in[0][i] * gl * V (kLevel));
        out[1][i] = DspLimit (in[1][i] * gr * V (kLevel));
    }
}
