/*
 * Sends a mono sum of the input through two phasers, each a chain of allpasses with its own LFO,
 * and mixes the result with the dry sum to create moving notches. Render picks the routing from
 * MODE once per block and decides when both phasers renew their coefficients. Phase does the
 * filtering for one phaser and keeps its state there.
 */
#include "effects/modulation/CDWFXModDuoPhaseVst.h"
#include "base/CHVLMath.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
constexpr const char* kModeNames[3] = { "SERIES", "PARALLEL", "STEREO" };

constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_SPEED ("SPEED1", 101, 0, 25.0f, 0u), RF_MOD_KNOB ("DEPTH", 70.0f), RF_MOD_KNOB ("RESONANCE", 40.0f),
    RF_MOD_SPEED ("SPEED2", 101, 0, 45.0f, 0u), RF_MOD_LIST ("MODE", 3, 1.0f, kModeNames),
};
const STimeFxModel sm_mModel = MakeModModel ("DUO PHASE", "MDPH", sm_amParams);

constexpr float kLowestHz = 180.0f;
constexpr float kOctaves = 4.0f;
// Must be a power of two, because Render uses it minus 1 as a bit mask.
constexpr std::uint32_t kControlInterval = 8; // samples per coefficient update
} // namespace

CDWFXModDuoPhaseVst::CDWFXModDuoPhaseVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), 0, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    ApplyDefaults();
}

void CDWFXModDuoPhaseVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        case 0: SetTarget (kInc1, SpeedIncrement (value)); break;
        case 1: SetTarget (kDepth, t); break;
        case 2: SetTarget (kFeedback, 0.7f * t); break;
        case 3: SetTarget (kInc2, SpeedIncrement (value)); break;
        case 4: DspStoreInt (&m_pArea->mode, value); break;
        default: break;
    }
}

void CDWFXModDuoPhaseVst::ClearState()
{
    SnapAll();
    // This zeroes the allpass coefficients too; count = 0 then makes the first sample renew them
    // before use.
    for (auto& p : m_pArea->phaser)
        p = SPhaser();
    m_pArea->count = 0;
}

// Six first-order allpasses whose break frequency sweeps kOctaves up from kLowestHz.
float CDWFXModDuoPhaseVst::Phase (SPhaser& p, float x, float inc, bool renew) noexcept
{
    // The LFO moves on every sample, even when the coefficient is not renewed, so its speed does
    // not depend on kControlInterval.
    p.phase = AdvancePhase (p.phase, inc);
    if (renew)
    {
        const float sweep = V (kDepth) * (0.5f + 0.5f * Sine (p.phase));
        // Full sweep reaches 180 x 2^4 = 2880 Hz. At 44100 Hz wc is then 0.205, tanW 0.208 and c
        // about 0.656; at 180 Hz c is about 0.975.
        const float wc = kHVLPi<float> * kLowestHz * std::exp2 (kOctaves * sweep) / Fs();
        const float tanW = wc * (1.0f + wc * wc * (1.0f / 3.0f)); // tan to a few per mille here
        p.c = (1.0f - tanW) / (1.0f + tanW);
    }
    const float c = p.c;
    // Feedback uses the previous sample's output, as this sample's is not known until the chain
    // has run.
    float u = DspLimit (x + V (kFeedback) * p.last);
    for (float& z : p.z)
    {
        // Each stage passes all frequencies at equal level and turns the phase from 0 to 180
        // degrees, so without resonance six stages against the dry signal give three notches. The
        // state update needs this stage's input, so u is replaced last.
        const float y = DspQuantizeLimit (z - c * u);
        z = FlushTail (DspQuantize (u + c * y));
        u = y;
    }
    p.last = u;
    return u;
}

void CDWFXModDuoPhaseVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    const int mode = DspLoadInt (&a.mode);
    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        // One shared counter renews both phasers on the same sample, every eighth one.
        const bool renew = (a.count++ & (kControlInterval - 1u)) == 0;
        const float x = 0.5f * (in[0][i] + in[1][i]);
        float l, r;
        if (mode == 0)
        {
            // The inner call finishes first and its output feeds the second phaser; the dry sum is
            // added once, after both.
            l = r = 0.5f * (x + Phase (a.phaser[1], Phase (a.phaser[0], x, V (kInc1), renew), V (kInc2), renew));
        }
        else
        {
            const float pa = Phase (a.phaser[0], x, V (kInc1), renew);
            const float pb = Phase (a.phaser[1], x, V (kInc2), renew);
            // The weights add up to 1, so signals in phase come through at their original level.
            if (mode == 1)
                l = r = 0.5f * x + 0.25f * (pa + pb);
            else
            {
                l = 0.5f * (x + pa);
                r = 0.5f * (x + pb);
            }
        }
        out[0][i] = DspLimit (l);
        out[1][i] = DspLimit (r);
    }
}
