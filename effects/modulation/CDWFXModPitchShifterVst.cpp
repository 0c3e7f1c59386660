/*
 * Shifts pitch by reading a stereo delay ring with a tap whose delay changes by the pitch ratio
 * minus one per sample. When the tap nears either end of its range, Render asks FindSplice for a
 * jump of half a window to a full window that lines up with the waveform, then crossfades from the
 * old position to the new one. UpdateRatio derives both the slide and the window from three
 * parameters. The window has to be stored before ClearState, which places the tap by it.
 */
#include "effects/modulation/CDWFXModPitchShifterVst.h"
#include "effects/modulation/ModParamRows.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
// PITCH 0..48 is -24 .. +24 semitones, FINE 0..100 is -50 .. +50 cents.
constexpr STimeFxParam sm_amParams[] = {
    { { kParamKindNumber, "PITCH", "", 49, 1.0f, 0.0f, 48.0f, 36.0f, kParamFlagExpPedal }, ETimeFxText::kSigned, 24, nullptr, 0 },
    { { kParamKindNumber, "FINE", "cent", 101, 1.0f, 0.0f, 100.0f, 50.0f, kParamFlagExpPedal }, ETimeFxText::kSigned, 50, nullptr, 0 },
    { { kParamKindNumber, "TRACKING", "", 6, 1.0f, 0.0f, 5.0f, 2.0f, kParamFlagExpPedal }, ETimeFxText::kInt, 0, nullptr, 0 },
    RF_MOD_KNOB ("DIRECT", 70.0f), RF_MOD_KNOB ("EFFECT", 70.0f),
};
const STimeFxModel sm_mModel = MakeModModel ("PITCH SHIFTER", "MPSH", sm_amParams);

constexpr int kFramesLog2 = 14;
constexpr std::uint32_t kMask = (1u << kFramesLog2) - 1u;
constexpr float kLowest = 4.0f;   // nearest the tap reads
constexpr int kFade = 256;        // crossfade at a splice
constexpr int kMatch = 256;       // stretch compared when choosing a splice
constexpr int kCoarseStep = 4;
} // namespace

CDWFXModPitchShifterVst::CDWFXModPitchShifterVst (audioMasterCallback audioMaster)
    : CDWFXModVst (audioMaster, sm_mModel, sizeof (SArea), std::size_t { 2 } << kFramesLog2, kNumSlots),
      m_pArea (PlaceModArea<SArea>())
{
    ApplyDefaults();
}

// A shorter window follows a played note sooner, a longer one is smoother on chords.
void CDWFXModPitchShifterVst::UpdateRatio()
{
    // PITCH 36 and FINE 50 give +12 semitones, a ratio of 2 and a delta of 1: the delay shrinks by
    // one sample per sample, so the tap reads at double speed. A delta of 0 leaves the tap where
    // it is, a plain delay.
    const float semitones = static_cast<float> (GetValue (0) - 24) + static_cast<float> (GetValue (1) - 50) * 0.01f;
    SetTarget (kDelta, std::exp2 (semitones / 12.0f) - 1.0f);
    // TRACKING 2 gives 40 ms, which is 1764 samples at 44.1 kHz.
    DspStoreInt (&m_pArea->window, static_cast<int> (MsToSamples (20.0f + 10.0f * static_cast<float> (GetValue (2)))));
}

void CDWFXModPitchShifterVst::ApplyValue (int index, int value)
{
    switch (index)
    {
        // These three are derived together from the stored values, so the argument itself is not
        // used.
        case 0:
        case 1:
        case 2: UpdateRatio(); break;
        case 3: SetTarget (kDirect, static_cast<float> (value) * 0.01f); break;
        case 4: SetTarget (kEffect, static_cast<float> (value) * 0.01f); break;
        default: break;
    }
}

void CDWFXModPitchShifterVst::ClearState()
{
    SArea& a = *m_pArea;
    SnapAll();
    // Starts a window beyond the nearest read, which leaves room to slide either way.
    a.delay = a.oldDelay = kLowest + static_cast<float> (DspLoadInt (&a.window));
    a.fade = 0;
    a.w = 0;
}

int CDWFXModPitchShifterVst::FindSplice (float delay, int window, bool back) const noexcept
{
    const float* l = Memory();
    const float* r = Memory() + kMask + 1u;
    // Position in the ring of the sample the tap is playing. The unsigned subtraction may wrap;
    // the mask in sample() still finds the right slot because the ring length is a power of two.
    const std::uint32_t at = m_pArea->w - static_cast<std::uint32_t> (delay);
    auto sample = [&] (std::uint32_t i) { return l[i & kMask] + r[i & kMask]; };

    auto score = [&] (int j) {
        // Going back looks at older samples, going forward at newer ones. The forward search stays
        // behind the write position because Render starts it near the far end of the range, more
        // than a window away.
        const std::uint32_t other = back ? at - static_cast<std::uint32_t> (j) : at + static_cast<std::uint32_t> (j);
        // The small starting energy avoids a division by zero on silence. Every score is then 0,
        // and the strict comparison below keeps the first candidate, window / 2.
        float corr = 0.0f, energy = 1.0e-9f;
        for (int m = 0; m < kMatch; ++m)
        {
            const float b = sample (other - static_cast<std::uint32_t> (m));
            corr += sample (at - static_cast<std::uint32_t> (m)) * b;
            energy += b * b;
        }
        // Dividing by the candidate's energy keeps a loud stretch from winning by level alone. The
        // energy of the stretch being played is the same for each candidate, so it can be left out
        // without changing the ranking.
        return corr / std::sqrt (energy);
    };

    // Coarse steps first, then every sample around the best of them.
    int best = window;
    float bestScore = -1.0e30f;
    // For a window of 1764 this tries 221 jumps of 256 products each, where single steps would
    // take about four times as many.
    for (int j = window / 2; j <= window; j += kCoarseStep)
        if (const float s = score (j); s > bestScore)
            bestScore = s, best = j;
    const int centre = best;
    // Covers the three samples on either side that the coarse steps passed over, held inside the
    // allowed jump range.
    for (int j = std::max (window / 2, centre - kCoarseStep + 1); j <= std::min (window, centre + kCoarseStep - 1); ++j)
        if (const float s = score (j); s > bestScore)
            bestScore = s, best = j;
    return best;
}

void CDWFXModPitchShifterVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    // Left fills the first half of the memory and right the second; FindSplice relies on the same
    // layout.
    float* const ring[2] = { Memory(), Memory() + kMask + 1u };
    // Read once per block, so the limits and the splice search agree. At 4096 the largest delay
    // allowed below is 8708 samples, well inside the 16384-sample ring.
    const int window = std::clamp (static_cast<int> (DspLoadInt (&a.window)), 64, 4096);
    const float highest = kLowest + static_cast<float> (window + kFade + kMatch);

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        ring[0][a.w & kMask] = in[0][i];
        ring[1][a.w & kMask] = in[1][i];

        const float delta = V (kDelta);
        a.delay = std::clamp (a.delay - delta, kLowest, highest + static_cast<float> (window));
        a.oldDelay = std::clamp (a.oldDelay - delta, kLowest, highest + static_cast<float> (window));
        // No new splice starts during a fade, since there is room for one old tap.
        if (a.fade == 0)
        {
            // The distance the tap travels during a fade, plus a margin. At an octave up it is
            // 258, so the splice starts below a delay of 262 and the old tap finishes its fade
            // before reaching kLowest.
            const float reach = static_cast<float> (kFade) * std::fabs (delta) + 2.0f;
            if (delta > 0.0f && a.delay < kLowest + reach)
            {
                a.oldDelay = a.delay;
                a.delay += static_cast<float> (FindSplice (a.delay, window, true));
                a.fade = kFade;
            }
            else if (delta < 0.0f && a.delay > highest - reach)
            {
                a.oldDelay = a.delay;
                a.delay -= static_cast<float> (FindSplice (a.delay, window, false));
                a.fade = kFade;
            }
        }

        // Starts at 1, wholly the old tap, so the output is continuous at the jump, and falls
        // linearly to 1/256 before the new tap plays alone.
        const float t = static_cast<float> (a.fade) / static_cast<float> (kFade);
        for (int c = 0; c < 2; ++c)
        {
            float shifted = ReadHermite (ring[c], kMask, a.w, a.delay);
            if (a.fade > 0)
                shifted += t * (ReadHermite (ring[c], kMask, a.w, a.oldDelay) - shifted);
            out[c][i] = DspLimit (V (kDirect) * in[c][i] + V (kEffect) * shifted);
        }
        if (a.fade > 0)
            --a.fade;
        ++a.w;
    }
}
