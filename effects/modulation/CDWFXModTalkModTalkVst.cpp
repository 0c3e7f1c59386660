/*
 * Feeds the mono sum through three parallel band-passes tuned to vowel formants and sends their
 * weighted sum to both sides. An envelope follower on the same mono signal sets a position between
 * the two vowels of the chosen pair. Render turns that position into filter coefficients every 16
 * samples and keeps them in the work area, while the filters themselves run on each sample.
 * ClearState prepares the filters for the position MANUAL gives at rest.
 */
#include "effects/modulation/CDWFXModTalkModTalkVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
constexpr const char* kPolarityNames[2] = { "UP", "DOWN" };
constexpr const char* kTypeNames[4] = { "U-A", "O-E", "A-I", "U-I" };

constexpr STimeFxParam sm_amParams[] = {
    RF_MOD_KNOB ("ATTACK", 20.0f), RF_MOD_KNOB ("DEPTH", 80.0f), RF_MOD_LIST ("TYPE", 4, 0.0f, kTypeNames),
    RF_MOD_KNOB ("MANUAL", 10.0f), RF_MOD_LIST ("POLARITY", 2, 0.0f, kPolarityNames),
    RF_MOD_KNOB ("SENSITIVITY", 60.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("TALK MOD", "MTLK", sm_amParams);

// Formants F1-F3 of the vowels, in Hz.
constexpr float kU[3] = { 325.0f, 700.0f, 2530.0f };
constexpr float kO[3] = { 450.0f, 800.0f, 2830.0f };
constexpr float kA[3] = { 800.0f, 1150.0f, 2900.0f };
constexpr float kE[3] = { 400.0f, 1600.0f, 2700.0f };
constexpr float kI[3] = { 350.0f, 2000.0f, 2800.0f };
// Start and end vowel of each TYPE, in the order of kTypeNames; the two tables have to change
// together.
constexpr const float* kVowels[4][2] = { { kU, kA }, { kO, kE }, { kA, kI }, { kU, kI } };
// 1/Q for each formant, so the filters get narrower from F1 to F3. The same value scales the band
// output in Render to give unit gain at the centre.
constexpr float kFormantK[3] = { 1.0f / 8.0f, 1.0f / 10.0f, 1.0f / 12.0f };
constexpr float kFormantGain[3] = { 1.0f, 0.7f, 0.4f };

constexpr int kControlInterval = 16;
constexpr float kMakeUp = 3.0f; // narrow formants pass little of a broad signal
constexpr float kReleaseMs = 120.0f;
} // namespace

CDWFXModTalkModTalkVst::CDWFXModTalkModTalkVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), 0, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    DspStoreFloat (&m_pArea->release, FollowerPole (kReleaseMs, Fs()));
    ApplyDefaults();
}

void CDWFXModTalkModTalkVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * 0.01f;
    switch (index)
    {
        // ATTACK covers 1 to 50 ms.
        case 0: DspStoreFloat (&m_pArea->attack, FollowerPole (1.0f + 49.0f * t, Fs())); break;
        case 1: SetTarget (kDepth, t); break;
        case 2: DspStoreInt (&m_pArea->type, value); break;
        case 3: SetTarget (kManual, t); break;
        case 4: DspStoreInt (&m_pArea->down, value); break;
        // Squared for finer control at the low end: 60 gives 7.2 and 100 gives 20.
        case 5: SetTarget (kSens, 20.0f * t * t); break;
        default: break;
    }
}


void CDWFXModTalkModTalkVst::ClearState()
{
    SArea& a = *m_pArea;
    SnapAll();
    a.env = 0.0f;
    for (auto& s : a.svf)
        s = SSvf();
    a.count = 0;
    // The clamp protects the table index, since the stored type is used as a subscript.
    const auto& vowel = kVowels[std::clamp (DspLoadInt (&a.type), 0, 3)];
    for (int j = 0; j < kFormants; ++j)
    {
        // V (kManual) is already the target here because SnapAll has run.
        a.f[j] = vowel[0][j] * std::pow (vowel[1][j] / vowel[0][j], V (kManual));
        a.g[j] = SvfG (a.f[j], Fs());
    }
}

void CDWFXModTalkModTalkVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    const float attack = DspLoadFloat (&a.attack), release = DspLoadFloat (&a.release);
    const float sign = DspLoadInt (&a.down) != 0 ? -1.0f : 1.0f;
    // Read once per block, so the vowel pair cannot change halfway through a set of formants. A
    // new TYPE is not smoothed; the formants move to it at the next control step.
    const auto& vowel = kVowels[std::clamp (DspLoadInt (&a.type), 0, 3)];
    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        const float x = 0.5f * (in[0][i] + in[1][i]);
        Follow (a.env, x, attack, release);
        if (a.count++ % kControlInterval == 0)
        {
            // Position between the two vowels: MANUAL at rest, moved by the playing level.
            const float e = std::min (1.0f, a.env * V (kSens));
            // With the defaults a full envelope goes from 0.1 to 0.9. With DOWN the same settings
            // would give -0.7 and stop at 0, so DOWN needs a higher MANUAL to have room to move.
            const float pos = std::clamp (V (kManual) + sign * V (kDepth) * e, 0.0f, 1.0f);
            for (int j = 0; j < kFormants; ++j)
            {
                // Interpolates by ratio, so equal steps in position are equal musical intervals:
                // halfway from U to A, F1 is about 510 Hz and not the 562.5 Hz of a straight line.
                a.f[j] = vowel[0][j] * std::pow (vowel[1][j] / vowel[0][j], pos);
                a.g[j] = SvfG (a.f[j], Fs());
            }
        }
        float y = 0.0f;
        for (int j = 0; j < kFormants; ++j)
            y += kFormantGain[j] * kFormantK[j] * ProcessSvf (a.svf[j], x, a.g[j], kFormantK[j]).band;
        // The mono input was read into x before this, so writing both sides cannot disturb it.
        out[0][i] = out[1][i] = DspLimit (kMakeUp * y);
    }
}
