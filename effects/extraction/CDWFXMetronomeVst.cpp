/*
 * Generates a mono click track by playing PCM voices at computed sample positions.
 * ProcessReplacing compares the switch and tempo with the running state once per block, then
 * starts a click whenever m_iNow reaches m_iNextClick. StartClick picks voice and gain, advances
 * the click index and calls ScheduleNextClick, which moves on to the next beat when needed and
 * computes the next position. The beat, bar and click counters therefore describe the click that
 * is due next, not the one sounding.
 */
#include "effects/extraction/CDWFXMetronomeVst.h"

#include "effects/extraction/ExtractionUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Rows follow the order of Param, and the four rhythm voices and four levels must stay consecutive
// because StartClick adds the click number to the first of each. The fourth number counts the
// steps: TEMPO has (400 - 20) / 0.1 + 1 = 3801.
const tagParamDesc CDWFXMetronomeVst::sm_amParamDesc[kNumParams] = {
    { kParamKindNumber, "TEMPO", "", 3801, 0.1f, 20.0f, 400.0f, 120.0f, 0 },
    { kParamKindNumber, "BEAT", "", 10, 1.0f, 0.0f, 9.0f, 4.0f, 0 },
    { kParamKindList, "RHYTHM", "", 6, 1.0f, 0.0f, 5.0f, 0.0f, 0 },
    { kParamKindNumber, "OUTPUT LEVEL", "", 101, 0.1f, 0.0f, 10.0f, 10.0f, 0 },
    { kParamKindSwitch, "START SWITCH", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, kParamFlagSwitch },
    { kParamKindList, "Accent Inst.", "", 8, 1.0f, 0.0f, 7.0f, 0.0f, 0 },
    { kParamKindList, "Rhythm 1st Inst.", "", 8, 1.0f, 0.0f, 7.0f, 1.0f, 0 },
    { kParamKindList, "Rhythm 2nd Inst.", "", 8, 1.0f, 0.0f, 7.0f, 1.0f, 0 },
    { kParamKindList, "Rhythm 3rd Inst.", "", 8, 1.0f, 0.0f, 7.0f, 1.0f, 0 },
    { kParamKindList, "Rhythm 4th Inst.", "", 8, 1.0f, 0.0f, 7.0f, 1.0f, 0 },
    { kParamKindNumber, "Accent Level", "", 101, 0.1f, 0.0f, 10.0f, 10.0f, 0 },
    { kParamKindNumber, "Rhythm 1st Level", "", 101, 0.1f, 0.0f, 10.0f, 10.0f, 0 },
    { kParamKindNumber, "Rhythm 2nd Level", "", 101, 0.1f, 0.0f, 10.0f, 7.0f, 0 },
    { kParamKindNumber, "Rhythm 3rd Level", "", 101, 0.1f, 0.0f, 10.0f, 7.0f, 0 },
    { kParamKindNumber, "Rhythm 4th Level", "", 101, 0.1f, 0.0f, 10.0f, 7.0f, 0 },
};

const char* const CDWFXMetronomeVst::sm_asRhythmString[kNumRhythms] = {
    "1/4", "1/8", "1/8 Triplet", "Shuffle", "1/16", "Gallop"
};

const char* const CDWFXMetronomeVst::sm_asVoiceString[kNumVoices] = {
    "Click Accent", "Click", "Side Stick Accent", "Side Stick",
    "Cowbell Accent", "Cowbell", "Hi-Hat Accent", "Hi-Hat"
};

// Indexed by the RHYTHM value like sm_asRhythmString, so both tables need the same order.
// Fractions must rise within a row, and entries past numClicks are not used.
const CDWFXMetronomeVst::RhythmPattern CDWFXMetronomeVst::sm_aRhythmPattern[kNumRhythms] = {
    { 1, { 0.0 } },
    { 2, { 0.0, 0.5 } },
    { 3, { 0.0, 1.0 / 3.0, 2.0 / 3.0 } },
    { 2, { 0.0, 2.0 / 3.0 } },
    { 4, { 0.0, 0.25, 0.5, 0.75 } },
    { 3, { 0.0, 0.5, 0.75 } },
};

CDWFXMetronomeVst::CDWFXMetronomeVst (audioMasterCallback audioMaster)
    : CDWFXFloatParamVst (audioMaster, "Metronome", sm_amParamDesc, kNumParams, kNumParams)
{
    setNumInputs (0);
    setNumOutputs (1);
    setUniqueID (AEffectFourCC ("METR"));
}

CDWFXMetronomeVst::~CDWFXMetronomeVst() = default;

void CDWFXMetronomeVst::SetPCMData (int voice, short* samples, int count)
{
    if (voice < 0 || voice >= kNumVoices)
        return;
    Voice& v = m_aVoice[voice];
    // The count drops to 0 before the pointer changes and gets its new value last. StartClick
    // loads the count first, so it cannot pair a new count with the old pointer.
    v.count.store (0);
    v.samples.store (samples);
    v.count.store (samples != nullptr && count > 0 ? count : 0);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXMetronomeVst::ProcessReplacing (float**, float** out, int numSamples)
{
    if (numSamples <= 0 || out == nullptr || out[0] == nullptr)
        return;
    float* y = out[0];

    if (TakeClearRequest())
    {
        // With the switch still on, the start branch below begins a new run in this same block.
        m_bRunning = false;
        m_pPlaying = nullptr;
    }

    const bool run = ParamValue (kStartSwitch) >= 0.5f;
    const float rate = GetSampleRate() > 0.0f ? GetSampleRate() : 44100.0f;
    // At 44100 Hz and 120 BPM a beat lasts 60 * 44100 / 120 = 22050 samples.
    const double samplesPerBeat = 60.0 * rate / std::clamp (ParamValue (kTempo), 20.0f, 400.0f);

    if (run && ! m_bRunning)
    {
        m_bRunning = true;
        m_iNow = 0;
        m_dOrigin = 0.0;
        m_dSamplesPerBeat = samplesPerBeat;
        m_iBeat = 0;
        m_iClickInBeat = 0;
        m_iBeatInBar = 0;
        // With all counters at 0 the next click falls on position 0, the first sample of this
        // block.
        ScheduleNextClick();
    }
    else if (! run)
    {
        m_bRunning = false;
    }
    else if (samplesPerBeat != m_dSamplesPerBeat)
    {
        // The beat count already points at the beat of the next click: it keeps its place
        // and the beats after it follow the new tempo.
        m_dOrigin += static_cast<double> (m_iBeat) * m_dSamplesPerBeat;
        // The beats counted so far have moved into the origin. After 4 beats of 22050 samples the
        // origin goes from 0 to 88200, so a beat due there stays there at the new tempo.
        m_iBeat = 0;
        m_dSamplesPerBeat = samplesPerBeat;
        ScheduleNextClick();
    }

    for (int i = 0; i < numSamples; ++i, ++m_iNow)
    {
        // The test is >= because a change of RHYTHM can put the next click in the past. Going from
        // Shuffle to 1/16 after the click at 2/3 of a beat makes the one at 0.5 due, and it starts
        // on the next sample.
        if (m_bRunning && m_iNow >= m_iNextClick)
            StartClick();

        if (m_pPlaying != nullptr)
        {
            y[i] = static_cast<float> (m_pPlaying[m_iPlayPos]) * m_fPlayGain;
            if (++m_iPlayPos >= m_iPlayCount)
                m_pPlaying = nullptr;
        }
        else
        {
            y[i] = 0.0f;
        }
    }
}

void CDWFXMetronomeVst::ScheduleNextClick() noexcept
{
    const int rhythm = std::clamp (static_cast<int> (ParamValue (kRhythm)), 0, kNumRhythms - 1);
    const RhythmPattern& pattern = sm_aRhythmPattern[rhythm];
    if (m_iClickInBeat >= pattern.numClicks)
    {
        // Also where a change of RHYTHM left the beat with fewer clicks.
        m_iClickInBeat = 0;
        ++m_iBeat;
        const int beats = static_cast<int> (ParamValue (kBeat));
        m_iBeatInBar = beats > 0 ? (m_iBeatInBar + 1) % beats : 0;
    }
    const double at = m_dOrigin + (static_cast<double> (m_iBeat) + pattern.fraction[m_iClickInBeat]) * m_dSamplesPerBeat;
    // Rounds up to the first whole sample not before the exact time. At 130 BPM and 44100 Hz the
    // second 1/8 click lies at 10176.92 and lands on 10177.
    m_iNextClick = static_cast<std::int64_t> (std::ceil (at));
}

void CDWFXMetronomeVst::StartClick() noexcept
{
    // BEAT may have been lowered since this click was scheduled: place 6 in the bar becomes 2 when
    // BEAT is now 4.
    const int beats = static_cast<int> (ParamValue (kBeat));
    if (beats > 0)
        m_iBeatInBar %= beats;
    const bool accent = beats > 0 && m_iBeatInBar == 0 && m_iClickInBeat == 0;
    const int click = std::min (m_iClickInBeat, kMaxClicksPerBeat - 1);

    const int voiceIndex = std::clamp (static_cast<int> (ParamValue (accent ? kAccentInst : kRhythm1stInst + click)), 0, kNumVoices - 1);
    const float level = ParamValue (accent ? kAccentLevel : kRhythm1stLevel + click);

    const Voice& voice = m_aVoice[voiceIndex];
    const int count = voice.count.load (std::memory_order_acquire);
    const short* samples = voice.samples.load (std::memory_order_acquire);
    // A new click cuts the one still sounding.
    m_pPlaying = count > 0 ? samples : nullptr;
    m_iPlayCount = count;
    m_iPlayPos = 0;
    // Both levels run from 0 to 10, and 32768 scales 16-bit samples to +-1. Level 7 at output
    // level 10 gives a peak of 0.7. The gain is fixed here, so a level change is heard from the
    // next click on.
    m_fPlayGain = (level * 0.1f) * (ParamValue (kOutputLevel) * 0.1f) / 32768.0f;

    // The index must advance first, since ScheduleNextClick places the click it points at.
    ++m_iClickInBeat;
    ScheduleNextClick();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXMetronomeVst::FormatValue (int index, float value, bool, char* text) const
{
    switch (index)
    {
        case kTempo:
            // Five characters: one decimal from 100 up, two below.
            ExtFormat (text, value >= 100.0f ? "%.1f" : "%.2f", static_cast<double> (value));
            break;
        case kBeat:        ExtFormat (text, "%d", static_cast<int> (value)); break;
        case kRhythm:      DspPadCopy (text, sm_asRhythmString[std::clamp (static_cast<int> (value), 0, kNumRhythms - 1)]); break;
        case kStartSwitch: DspPadCopy (text, value >= 0.5f ? "ON" : "OFF"); break;
        default:
            if (index >= kAccentInst && index <= kRhythm4thInst)
                DspPadCopy (text, sm_asVoiceString[std::clamp (static_cast<int> (value), 0, kNumVoices - 1)]);
            else
                ExtFormat (text, "%.1f", static_cast<double> (value)); // the levels
            break;
    }
}
