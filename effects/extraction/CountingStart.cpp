/*
 * Turns a mono input into one timed host event. Each sample is passed on scaled while its
 * magnitude drives a threshold with hysteresis, and accepted hits are stored as sample times. The
 * fourth hit fixes the end time from the mean gap; later samples just wait for it, then
 * SendEndOfCount notifies the host and the output stays silent until Rearm. All times are read off
 * m_iNow, which runs on from block to block.
 */
#include "effects/extraction/CountingStart.h"

#include "effects/extraction/ExtractionUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double kSampleRate = 44100.0;

// At 44100 Hz, 50 ms give 2205 samples, 150 ms 6615 and 2000 ms 88200.
std::int64_t MsToSamples (double ms) noexcept
{
    return static_cast<std::int64_t> (std::llround (ms * kSampleRate / 1000.0));
}

// Sense 0..1 maps to a threshold from 0 dBFS down to -60 dBFS.
float Threshold (float sense) noexcept
{
    // The default Sense of 0.53 gives 10^-1.59, about 0.026 or -31.8 dBFS; a higher Sense accepts
    // quieter hits.
    return std::pow (10.0f, -3.0f * sense);
}
} // namespace

// Rows are looked up by Param value, so their order must follow the enum.
const tagParamDesc CountingStart::sm_amParamDesc[kNumParams] = {
    { kParamKindNumber, "Sense", "", 101, 0.01f, 0.0f, 1.0f, 0.53f, 0 },
    { kParamKindNumber, "Count Volume", "", 101, 1.0f, 0.0f, 100.0f, 90.0f, 0 },
    { kParamKindMilliseconds, "Timing Adjustment", "ms", 501, 1.0f, -500.0f, 0.0f, 0.0f, 0 },
};

CountingStart::CountingStart (audioMasterCallback audioMaster)
    : CDWFXFloatParamVst (audioMaster, "Count-In", sm_amParamDesc, kNumParams, kNumParams)
{
    setNumInputs (1);
    setNumOutputs (1);
    setUniqueID (AEffectFourCC ("CNTS"));

    m_cEvent.midiData[0] = kEndNote[0];
    m_cEvent.midiData[1] = kEndNote[1];
    m_cEvent.midiData[2] = kEndNote[2];
    m_cEvents.numEvents = 1;
    // Points into this object, so a copied unit would still refer to the first one's event.
    m_cEvents.events[0] = &m_cEvent;
    Rearm();
}

CountingStart::~CountingStart() = default;

// ---- Processing ---------------------------------------------------------------------------

void CountingStart::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || out == nullptr || out[0] == nullptr)
        return;

    if (TakeClearRequest())
        Rearm();

    const float* x = in != nullptr ? in[0] : nullptr;
    float* y = out[0];
    if (x == nullptr || m_bFinished.load (std::memory_order_relaxed))
    {
        std::fill (y, y + numSamples, 0.0f);
        return;
    }

    const float threshold = Threshold (ParamValue (kSense));
    const float volume = ParamValue (kCountVolume) * 0.01f;
    const double timingMs = ParamValue (kTimingAdjustment);
    const std::int64_t rearm = MsToSamples (kRearmMs);
    const std::int64_t minBeat = MsToSamples (kMinBeatMs);
    const std::int64_t maxBeat = MsToSamples (kMaxBeatMs);

    int hits = m_iHitCount.load (std::memory_order_relaxed);
    for (int i = 0; i < numSamples; ++i, ++m_iNow)
    {
        // Read before y[i] is written, so input and output may share a buffer.
        const float sample = x[i];
        const float level = std::isfinite (sample) ? std::abs (sample) : 0.0f;
        y[i] = sample * volume;

        if (m_iEndAt >= 0)
        {
            if (m_iNow >= m_iEndAt)
            {
                SendEndOfCount (i);
                std::fill (y + i + 1, y + numSamples, 0.0f);
                ++m_iNow;
                return;
            }
            continue;
        }

        if (! m_bAboveThreshold && level >= threshold)
        {
            // Set even if the quiet time was too short; otherwise a later sample of the same burst
            // could pass as a new hit.
            m_bAboveThreshold = true;
            if (m_iNow - m_iBelowSince < rearm)
                continue;

            // Measured from the last counted hit, since ignored ones are not stored.
            const std::int64_t gap = hits > 0 ? m_iNow - m_aiHit[hits - 1] : 0;
            if (hits > 0 && gap < minBeat)
                continue; // the same hit still ringing
            if (hits > 0 && gap > maxBeat)
                hits = 0; // too slow for a count: this hit starts a new one

            // hits is below kCountHits here: the fourth hit sets m_iEndAt, and from then on the
            // loop never gets this far.
            m_aiHit[hits++] = m_iNow;
            if (hits == kCountHits)
            {
                // Hits at 0, 22050, 44100 and 66150 give a beat of 22050, so the end falls at
                // 88200 without adjustment.
                const double beat = static_cast<double> (m_aiHit[kCountHits - 1] - m_aiHit[0]) / (kCountHits - 1);
                const std::int64_t end = m_iNow + std::llround (beat + timingMs * kSampleRate / 1000.0);
                // A beat of 13230 samples with -500 ms (-22050) would end 8820 samples in the
                // past; the event then goes out on the hit itself.
                m_iEndAt = std::max (end, m_iNow);
                if (m_iEndAt == m_iNow)
                {
                    m_iHitCount.store (hits, std::memory_order_relaxed);
                    SendEndOfCount (i);
                    std::fill (y + i + 1, y + numSamples, 0.0f);
                    // The return skips the loop's increment, so the clock is advanced by hand.
                    ++m_iNow;
                    return;
                }
            }
        }
        else if (! m_bAboveThreshold && level >= 0.5f * threshold)
        {
            // A level between half the threshold and the threshold restarts the quiet time, so a
            // slow swell is not taken for a hit.
            m_iBelowSince = m_iNow; // not quiet yet
        }
        else if (m_bAboveThreshold && level < 0.5f * threshold)
        {
            m_bAboveThreshold = false;
            m_iBelowSince = m_iNow;
        }
    }
    m_iHitCount.store (hits, std::memory_order_relaxed);
}

void CountingStart::SendEndOfCount (int offsetInBlock) noexcept
{
    m_bFinished.store (true, std::memory_order_relaxed);
    m_iEndAt = -1;
    m_cEvent.deltaFrames = offsetInBlock;
    sendEventsToHost (&m_cEvents);
}

void CountingStart::Rearm() noexcept
{
    m_iNow = 0;
    m_iEndAt = -1;
    // Pretends the quiet time has already passed, so a hit on sample 0 counts.
    m_iBelowSince = -MsToSamples (kRearmMs);
    m_bAboveThreshold = false;
    std::fill (m_aiHit, m_aiHit + kCountHits, std::int64_t { 0 });
    m_iHitCount.store (0, std::memory_order_relaxed);
    m_bFinished.store (false, std::memory_order_relaxed);
}

void CountingStart::Suspend() { RequestClear(); }
void CountingStart::Resume() { RequestClear(); }

// ---- Parameters ---------------------------------------------------------------------------

void CountingStart::FormatValue (int index, float value, bool withUnit, char* text) const
{
    switch (index)
    {
        case kSense:            ExtFormat (text, "%.2f", static_cast<double> (value)); break;
        case kCountVolume:      ExtFormat (text, "%d", ExtRoundToInt (value)); break;
        case kTimingAdjustment: ExtFormat (text, withUnit ? "%dms" : "%d", ExtRoundToInt (value)); break;
        default: break;
    }
}
