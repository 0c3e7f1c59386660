#pragma once

#include "effects/framework/CDWFXFloatParamVst.h"

#include <atomic>
#include <cstdint>

// The metronome click. A bar has BEAT beats (0: no bar, so no accent); RHYTHM splits each beat
// into up to four clicks. The first click of a bar plays the accent voice at the accent level,
// the n-th click of any other beat the n-th rhythm voice at its level. Voices are 16-bit PCM
// handed in by SetPCMData and played by pointer.
//
// Clicks are placed to the sample: click k of a run lands on the first sample at or after
// k beats (plus the click's fraction of a beat) of 60 * rate / TEMPO samples from the start,
// computed from the start rather than summed, so a long run does not drift. A tempo change
// (taken at the start of a block) keeps the click already due and counts on from it at the new
// tempo. START SWITCH at 1 starts a run with the accent on the next block's first sample; at 0
// no new click starts and a sounding one plays out.
//
// Threads: ProcessReplacing on the audio thread; parameters from control threads, one float
// store each. SetPCMData runs on the message thread while the engine starts, before audio runs.
class CDWFXMetronomeVst : public CDWFXFloatParamVst
{
public:
    enum Param
    {
        kTempo,
        kBeat,
        kRhythm,
        kOutputLevel,
        kStartSwitch,
        kAccentInst,
        kRhythm1stInst,
        kRhythm4thInst = kRhythm1stInst + 3,
        kAccentLevel,
        kRhythm1stLevel,
        kRhythm4thLevel = kRhythm1stLevel + 3,
        kNumParams
    };

    static constexpr int kNumVoices = 8;
    static constexpr int kNumRhythms = 6;
    static constexpr int kMaxClicksPerBeat = 4;

    static const tagParamDesc sm_amParamDesc[kNumParams];
    static const char* const sm_asRhythmString[kNumRhythms];
    static const char* const sm_asVoiceString[kNumVoices];

    // Fractions of a beat at which each RHYTHM clicks.
    struct RhythmPattern
    {
        int numClicks;
        double fraction[kMaxClicksPerBeat];
    };
    static const RhythmPattern sm_aRhythmPattern[kNumRhythms];

    explicit CDWFXMetronomeVst (audioMasterCallback audioMaster);
    ~CDWFXMetronomeVst() override;

    // Makes `count` samples the sound of `voice` (0..7). The caller keeps the samples alive as
    // long as the unit; a voice outside 0..7 is ignored, a null pointer or no samples silence it.
    void SetPCMData (int voice, short* samples, int count);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    // The metronome answers no version.
    int GetVendorVersion() override { return 0; }

private:
    struct Voice
    {
        std::atomic<const short*> samples { nullptr };
        std::atomic<int> count { 0 };
    };

    void FormatValue (int index, float value, bool withUnit, char* text) const override;
    void ScheduleNextClick() noexcept;
    void StartClick() noexcept;

    Voice m_aVoice[kNumVoices];

    // Audio-thread state; positions in samples since the run started.
    bool m_bRunning = false;
    std::int64_t m_iNow = 0;
    double m_dOrigin = 0.0;        // where beat 0 of the current count lies
    double m_dSamplesPerBeat = 0.0;
    std::int64_t m_iBeat = 0;      // beats since the origin
    int m_iClickInBeat = 0;        // the next click of the beat
    int m_iBeatInBar = 0;
    std::int64_t m_iNextClick = 0;

    const short* m_pPlaying = nullptr;
    int m_iPlayCount = 0;
    int m_iPlayPos = 0;
    float m_fPlayGain = 0.0f;
};
