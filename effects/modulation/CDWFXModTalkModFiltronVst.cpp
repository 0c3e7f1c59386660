/*
 * Follows the level of the mono sum and uses it to move the centre of a band-pass that runs
 * separately on each side. ApplyValue stores follower coefficients, polarity and smoothed targets;
 * Render recomputes the centre and its filter coefficient at a slower control rate and filters
 * every sample with the latest one. ClearState empties the follower and the filters and puts the
 * centre at MANUAL.
 */
#include "effects/modulation/CDWFXModTalkModFiltronVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
constexpr const char* kPolarityNames[2] = { "UP", "DOWN" };

constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_KNOB ("ATTACK", 30.0f), RF_MOD_KNOB ("DEPTH", 70.0f), RF_MOD_KNOB ("RESONANCE", 50.0f),
    RF_MOD_KNOB ("MANUAL", 20.0f), RF_MOD_LIST ("POLARITY", 2, 0.0f, kPolarityNames),
    RF_MOD_KNOB ("SENSITIVITY", 60.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("FILTRON", "MFIL", sm_amParams);

constexpr int kControlInterval = 16;
constexpr float kReleaseMs = 120.0f;
constexpr float kOctaves = 5.0f;
} // namespace

CDWFXModTalkModFiltronVst::CDWFXModTalkModFiltronVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), 0, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    // No parameter sets the release, so it is stored once here.
    DspStoreFloat (&m_pArea->release, FollowerPole (kReleaseMs, Fs()));
    ApplyDefaults();
}

void CDWFXModTalkModFiltronVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        case 0: DspStoreFloat (&m_pArea->attack, FollowerPole (1.0f + 49.0f * t, Fs())); break;
        case 1: SetTarget (kDepth, t); break;
        // This slot holds 1/Q: RESONANCE 0 gives a Q of 0.7, 50 about 3 and 100 gives 10.
        case 2: SetTarget (kK, 1.0f / (0.7f + 9.3f * t * t)); break;
        // Four octaves on an even musical scale, from 150 Hz to 2400 Hz; the default of 20 gives
        // about 261 Hz.
        case 3: SetTarget (kManual, 150.0f * std::exp2 (4.0f * t)); break;
        case 4: DspStoreInt (&m_pArea->down, value); break;
        case 5: SetTarget (kSens, 20.0f * t * t); break;
        default: break;
    }
}

float CDWFXModTalkModFiltronVst::GetCentreHz() const noexcept { return m_pArea->centre; }

void CDWFXModTalkModFiltronVst::ClearState()
{
    SArea& a = *m_pArea;
    SnapAll();
    a.env = 0.0f;
    a.svf[0] = a.svf[1] = SSvf();
    a.centre = V (kManual);
    a.g = SvfG (a.centre, Fs());
    a.count = 0;
}

void CDWFXModTalkModFiltronVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    const float attack = DspLoadFloat (&a.attack), release = DspLoadFloat (&a.release);
    const float sign = DspLoadInt (&a.down) != 0 ? -1.0f : 1.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        Follow (a.env, 0.5f * (in[0][i] + in[1][i]), attack, release);
        // The counter runs on across blocks, so updates stay 16 samples apart whatever the block
        // size, and a count of 0 after ClearState forces one on the first sample.
        if (a.count++ % kControlInterval == 0)
        {
            // Capped at 1, so loud playing cannot sweep beyond DEPTH. With SENSITIVITY 60 the
            // factor is 7.2, and an envelope of about 0.14 already reaches the cap.
            const float e = std::min (1.0f, a.env * V (kSens));
            // With the defaults a full envelope moves the centre up 3.5 octaves, from 261 Hz to
            // about 2955 Hz.
            a.centre = V (kManual) * std::exp2 (sign * V (kDepth) * kOctaves * e);
            a.g = SvfG (a.centre, Fs());
        }
        // The band-pass scaled by 1/Q has unit gain at its centre.
        for (int c = 0; c < 2; ++c)
            out[c][i] = DspLimit (V (kK) * ProcessSvf (a.svf[c], in[c][i], a.g, V (kK)).band);
    }
}
