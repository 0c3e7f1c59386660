/*
 * Runs each channel through its own modulated delay line with feedback. A model's knobs set
 * targets, and Render smooths them, advances one shared phase, derives both channels' delays from
 * it, then reads and writes the rings. LFO restarts cross from the control side to Render as a
 * counter.
 */
#include "effects/modulation/CDWFXModChorusVst.h"

#include <algorithm>

using namespace TimeFx;

CDWFXModChorusVst::CDWFXModChorusVst (audioMasterCallback audioMaster, const STimeFxModel& model, int framesLog2, bool triangle)
    : CDWFXModVst (audioMaster, model, sizeof (SArea), std::size_t { 2 } << framesLog2, kNumSlots),
      m_pArea (PlaceModArea<SArea>()),
      m_uMask ((1u << framesLog2) - 1u),
      m_bTriangle (triangle)
{
    SetTarget (kBase, 2.0f);
    SetTarget (kDry, 1.0f);
}

CDWFXModChorusVst::~CDWFXModChorusVst() = default;

void CDWFXModChorusVst::SetSpeedRow (int row)
{
    SetTarget (kInc, SpeedIncrement (row));
    SetLampPeriod (Fs() / SpeedHz (row));
}

void CDWFXModChorusVst::TriggerLfo() noexcept
{
    // Render compares this count with the last one it saw, so several calls between two blocks
    // cause one restart. The load and store are separate steps, so calls must not overlap.
    DspStoreInt (&m_pArea->trigger, DspLoadInt (&m_pArea->trigger) + 1);
}

float CDWFXModChorusVst::GetCurrentDelay (int channel) const noexcept
{
    return m_pArea->delay[channel == 0 ? 0 : 1];
}

void CDWFXModChorusVst::ClearState()
{
    SnapAll();
    m_pArea->phase = 0.0f;
    m_pArea->delay[0] = m_pArea->delay[1] = 0.0f;
    m_pArea->w = 0;
    // Marks earlier triggers as handled, so the next block does not restart the LFO for them.
    m_pArea->seenTrigger = DspLoadInt (&m_pArea->trigger);
}

void CDWFXModChorusVst::Render (float** in, float** out, int numSamples)
{
    SArea& a = *m_pArea;
    const float k = SmoothingK();
    const std::uint32_t mask = m_uMask;
    float* const ring[2] = { Memory(), Memory() + mask + 1u };
    // Stops short of the ring's length to leave room for the neighbouring samples the
    // interpolation reads.
    const float maxDelay = static_cast<float> (mask - 4u);

    const std::int32_t trigger = DspLoadInt (&a.trigger);
    if (trigger != a.seenTrigger)
    {
        a.seenTrigger = trigger;
        a.phase = 0.0f;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothAll (k);
        a.phase = AdvancePhase (a.phase, V (kInc));
        for (int c = 0; c < 2; ++c)
        {
            float p = c == 0 ? a.phase : a.phase + V (kOffset);
            // One subtraction is enough while the phase is below 1 and the offset at most 0.5.
            p = p >= 1.0f ? p - 1.0f : p;
            const float lfo = m_bTriangle ? Triangle (p) : Sine (p);
            const float d = std::clamp (V (kBase) + V (kSwing) * (0.5f + 0.5f * lfo), 2.0f, maxDelay);
            a.delay[c] = d;
            const float x = in[c][i];
            // Must come before the write below, since the feedback is made from this output.
            const float y = ReadHermite (ring[c], mask, a.w, d);
            ring[c][a.w & mask] = FlushTail (DspQuantizeLimit (x + V (kFeedback) * y));
            out[c][i] = DspLimit (V (kDry) * x + V (kWet) * y);
        }
        ++a.w;
    }
}
