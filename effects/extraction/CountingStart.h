#pragma once

#include "effects/framework/CDWFXFloatParamVst.h"

#include <atomic>
#include <cstdint>

// The count-in detector: listens to the guitar input for a count-in of kCountHits hits
// (sticks, a muted strum) above "Sense" and, one beat after the last hit, tells its host with
// one MIDI note-on (0x90, 90, 127) that the song may start. "Timing Adjustment" (-500..0 ms)
// moves that moment earlier to make up for the output latency. While counting, the hits are
// passed to the output at "Count Volume".
//
// A hit is the input's magnitude crossing the threshold after it had fallen below half of it
// for the re-arm time. Hits closer than kMinBeatMs are taken for one; a gap longer than
// kMaxBeatMs starts the count again from that hit. The beat is the mean of the three gaps.
//
// Threads: ProcessReplacing on the audio thread (it calls the host callback from there);
// parameters from control threads, each one float store. ClearDspRam, Suspend and Resume
// re-arm the count through a flag that the next block takes over.
class CountingStart : public CDWFXFloatParamVst
{
public:
    enum Param { kSense, kCountVolume, kTimingAdjustment, kNumParams };

    static constexpr int kCountHits = 4;
    static constexpr double kMinBeatMs = 150.0; // 400 BPM
    static constexpr double kMaxBeatMs = 2000.0; // 30 BPM
    static constexpr double kRearmMs = 50.0;
    static constexpr unsigned char kEndNote[3] = { 0x90, 90, 127 };

    static const tagParamDesc sm_amParamDesc[kNumParams];

    explicit CountingStart (audioMasterCallback audioMaster);
    ~CountingStart() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void Suspend() override;
    void Resume() override;

    // State for views and tests (audio thread values, read without a lock).
    int GetHitCount() const noexcept { return m_iHitCount.load (std::memory_order_relaxed); }
    bool IsFinished() const noexcept { return m_bFinished.load (std::memory_order_relaxed); }

private:
    void Rearm() noexcept;
    void SendEndOfCount (int offsetInBlock) noexcept;
    void FormatValue (int index, float value, bool withUnit, char* text) const override;

    std::atomic<int> m_iHitCount { 0 };
    std::atomic<bool> m_bFinished { false };

    // Audio-thread state, in samples since the count was armed.
    std::int64_t m_iNow = 0;
    std::int64_t m_aiHit[kCountHits] {};
    std::int64_t m_iEndAt = -1;
    std::int64_t m_iBelowSince = 0;
    bool m_bAboveThreshold = false;

    AEffectMidiEvent m_cEvent {};
    AEffectEvents m_cEvents {};
};
