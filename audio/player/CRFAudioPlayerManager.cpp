#include "audio/player/CRFAudioPlayerManager.h"

#include "audio/file/CRFAudioFile.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "base/CHVLMessage.h"
#include "base/CPcmUtil.h"
#include "effects/framework/AudioEffectX.h"
#include "engine/CRFEffectManager.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>
#include <sched.h>

namespace
{
void Assign (std::vector<float>& storage, float** channels, int frames)
{
    storage.assign ((size_t) frames * CRFAudioPlayerManager::kChannels, 0.0f);

    for (int c = 0; c < CRFAudioPlayerManager::kChannels; ++c)
        channels[c] = storage.data() + (size_t) c * (size_t) frames;
}
} // namespace

CRFAudioPlayerManager::CRFAudioPlayerManager() : juce::Thread ("CRFAudioPlayerManager")
{
    m_pEffectManager = CRFEffectManager::GetInstance();

    if (m_pEffectManager != nullptr)
        m_pPartExtraction = m_pEffectManager->GetVstInstance (4, -1, -1);

    m_iLatency = m_pPartExtraction != nullptr ? m_pPartExtraction->getInitialDelay() : 8192;

    Assign (m_afRead, m_apRead, kReadBlock);
    Assign (m_afWet, m_apWet, kReadBlock);
    Assign (m_afMade, m_apMade, kChunk);
    Assign (m_afFade, m_apFade, kCrossfade);
    for (int i = 0; i < kCrossfade; ++i)
        m_afFadeIn[i] = (float) std::sin (juce::MathConstants<double>::halfPi * (i + 1) / (kCrossfade + 1));
    m_aiMadePos.assign ((size_t) kChunk, 0);

    m_pEngine = std::make_unique<CAudioFilePlayerPcmOutput> (kChannels);
    m_pEngine->SetOutputSampleRate ((float) kSampleRate);
    m_pEngine->SetContinuousPlayback (true);

    const int capacity = std::max (2 * m_iLatency, m_iLatency + 2 * kReadBlock) + m_iLatency;
    m_pDryRing = std::make_unique<CHVLRingBuffer<float>> (kChannels, capacity);
    m_pWetRing = std::make_unique<CHVLRingBuffer<float>> (kChannels, capacity);
    for (int side = 0; side < 2; ++side)
    {
        m_apOutRing[side] = std::make_unique<CHVLRingBuffer<float>> (kChannels, kOutCapacity);
        m_apPosRing[side] = std::make_unique<CHVLRingBuffer<long long>> (1, kOutCapacity);
    }
    // As full as a whole read block still fits: at tempo 2 one 8192-frame device block takes twice that.
    m_iFillTarget = std::max ((int) kFillLimit, capacity - kReadBlock);
    CElastiqueMCIf::CreateInstance (m_pKit, kChunk, kChannels, (float) kSampleRate, 0);
    jassert (m_pKit->GetMaxFramesNeeded() <= kKitBlock);

    ClearPlayerBuffer();
    LoadPlayerSettingsFromPrefs();
    startThread (juce::Thread::Priority::high);
}

void CRFAudioPlayerManager::LoadPlayerSettingsFromPrefs()
{
    if (sm_pSettings == nullptr)
        return;

    const bool shuffle = sm_pSettings->GetIntAttribute ("Player", "Settings", "Shuffle", 0) != 0;
    const bool loop = sm_pSettings->GetIntAttribute ("Player", "Settings", "Loop", 0) != 0;
    const bool autoChange = sm_pSettings->GetIntAttribute ("Player", "Settings", "AutoChange", 1) != 0;
    const int repeat = sm_pSettings->GetIntAttribute ("Player", "Settings", "Repeat", 0);

    // In this order: a stored loop sets repeat mode 2, a stored repeat mode then overrides it.
    EnableShuffle (shuffle);
    EnableAB (loop);
    EnableAutoChange (autoChange);
    SetRepeatMode (repeat);
}

void CRFAudioPlayerManager::SavePlayerSettingsToPrefs()
{
    if (sm_pSettings == nullptr)
        return;

    sm_pSettings->SetAttribute ("Player", "Settings", "Shuffle", m_bShuffle ? 1 : 0);
    sm_pSettings->SetAttribute ("Player", "Settings", "Loop", m_bAB ? 1 : 0);
    sm_pSettings->SetAttribute ("Player", "Settings", "AutoChange", m_bAutoChange ? 1 : 0);
    sm_pSettings->SetAttribute ("Player", "Settings", "Repeat", m_iRepeatMode);
}

bool CRFAudioPlayerManager::isAutoChangeAssigned() const
{
    std::shared_ptr<CRFAudioPlayerSong> song;
    bool assigned = false;
    {
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_pSong == nullptr || m_pSeq == nullptr)
            return false;

        song = m_pSong;

        for (int i = 0; i < m_pSeq->GetNumData (false) && ! assigned; ++i)
            if (const auto* marker = m_pSeq->GetDataByIndex (i); ! marker->EffectID.isNull() || ! marker->VuskID.isNull())
                assigned = true;
    }

    // The song's item is read outside the manager lock (see SongState).
    return assigned && ! (song->GetAttribute ("Name").toString() == "Riffolo Blues" && song->GetAttribute ("Author").toString() == "Pexa");
}

bool CRFAudioPlayerManager::StopPlayerThread (int timeoutMs)
{
    signalThreadShouldExit();
    m_wake.Signal();
    return stopThread (timeoutMs);
}

CRFAudioPlayerManager::~CRFAudioPlayerManager()
{
    StopPlayerThread (-1);
    StoreSongState (CaptureSongState());
    SavePlayerSettingsToPrefs();
    m_pSeq.reset();
    m_pEngine->EjectInputFile();
    m_pEngine.reset();
    CElastiqueMCIf::DestroyInstance (m_pKit);
}

long long CRFAudioPlayerManager::ToFrames (double seconds) noexcept
{
    return (long long) std::llround (seconds * kSampleRate);
}

bool CRFAudioPlayerManager::IsPartExtractionBypassed() const noexcept
{
    return m_pEffectManager == nullptr || m_pPartExtraction == nullptr || m_pEffectManager->IsPSRBypassed();
}

//==============================================================================
// Loading

bool CRFAudioPlayerManager::SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool playWhenLoaded)
{
    if (song == nullptr)
    {
        ClearSong();
        return true;
    }

    m_bLoading = true;
    CallListeners ([] (CRFAudioPlayerManagerListener& l) { l.aboutToSetSong(); });
    EnableAB (false);
    StoreSongAttributes();

    // Everything the player thread needs of the song's item is read here, before the manager lock.
    NextInput next;
    next.reader.reset (RFCreateAudioPlayerInput (song->GetPath().toWideCharPointer()));
    const bool opened = next.reader != nullptr && next.reader->GetSampleRate() > 0;

    if (opened)
    {
        const long long endOffset = (long long) song->GetAttribute ("EndOffset");
        const double seconds = endOffset != 0 ? (double) endOffset / next.reader->GetSampleRate() : next.reader->GetTotalTimeSecond();
        next.frames = std::max (0LL, ToFrames (seconds));
        next.id = song->GetID();
        next.originalId = song->GetOriginalID();
        next.pitch = song->GetAttribute ("PitchChange");
        next.tempo = song->GetAttribute ("TempoChange");
        next.seq = song->GetSeq();
        next.song = std::move (song);
        next.play = playWhenLoaded;
    }

    {
        const juce::ScopedLock lock (m_mManagerLock);
        std::swap (m_next, next); // a pending song not yet taken goes, after the lock

        if (! opened)
            m_next = {};

        m_bLoading = opened;
    }

    if (opened)
        m_wake.Signal();

    return opened;
}

void CRFAudioPlayerManager::ClearSong()
{
    Stop();
    SongState state;
    {
        const juce::ScopedLock lock (m_mManagerLock);
        state = CaptureSongState();
        m_pSeq.reset();
        m_pSong.reset();
        m_uuidSong = juce::Uuid::null();
        m_uuidOriginal = juce::Uuid::null();
        m_bLoading = false;
    }
    StoreSongState (std::move (state));
    CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerManagerSongChanged (this); });
}

bool CRFAudioPlayerManager::isSongEmpty (bool countLoading) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_uuidSong.isNull() && m_uuidOriginal.isNull() && ! (countLoading && m_bLoading);
}

bool CRFAudioPlayerManager::IsBusy() const
{
    const juce::ScopedLock lock (m_mManagerLock);
    const int state = m_iSwitchState;
    // A change the player thread has not made yet counts, until it is handed over.
    const bool changing = state == kSwitchBuilding
                       || (state == kSwitchIdle && m_iPlayingStatus == kStatusPlaying && m_pReader != nullptr && ! m_bMadeEnd && RenderDiffers());
    return m_bBusy || m_iPendingSeek >= 0 || m_next.reader != nullptr || changing;
}

juce::Uuid CRFAudioPlayerManager::GetSongID() const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_uuidSong;
}

std::shared_ptr<CRFAudioPlayerSong> CRFAudioPlayerManager::GetSong() const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSong;
}

void CRFAudioPlayerManager::StoreSongAttributes()
{
    SongState state;
    {
        const juce::ScopedLock lock (m_mManagerLock);
        state = CaptureSongState();
    }
    StoreSongState (std::move (state));
}

CRFAudioPlayerManager::SongState CRFAudioPlayerManager::CaptureSongState() const
{
    SongState state;

    if (m_pSong == nullptr)
        return state;

    state.song = m_pSong;
    state.pitch = m_dPitchRatio;
    state.tempo = m_dTempoRatio;
    state.start = GetABStartPositionAsSecond();
    state.end = GetABEndPositionAsSecond();

    if (m_pSeq != nullptr)
        state.seq = m_pSeq->createXml();

    return state;
}

void CRFAudioPlayerManager::StoreSongState (SongState state)
{
    if (state.song == nullptr)
        return;

    state.song->SetAttribute ("PitchChange", state.pitch);
    state.song->SetAttribute ("TempoChange", state.tempo);
    state.song->SetAttribute ("StartTime", state.start);
    state.song->SetAttribute ("EndTime", state.end);

    if (state.seq != nullptr)
        state.song->ReplaceSeq (std::move (state.seq));
}

//==============================================================================
// Transport

void CRFAudioPlayerManager::Play()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_iPlayingStatus.exchange (kStatusPlaying) != kStatusPlaying)
            CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerPlayingStatusChanged (this, kStatusPlaying); });
        m_bCueStarted.store (false);
    }
    // Outside the manager lock: the recording asks the player back under its own.
    CallRecording ([] (CRFAudioPlayerRecording& recording) { recording.OnPlay(); });
}

void CRFAudioPlayerManager::Pause()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_iPlayingStatus.exchange (kStatusPaused) != kStatusPaused)
            CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerPlayingStatusChanged (this, kStatusPaused); });
        m_bCueStarted.store (false);
    }
    // Outside the manager lock: the recording asks the player back under its own.
    CallRecording ([] (CRFAudioPlayerRecording& recording) { recording.OnPauseOrStop(); });
}

void CRFAudioPlayerManager::Stop()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_iPlayingStatus.exchange (kStatusStopped) != kStatusStopped)
            CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerPlayingStatusChanged (this, kStatusStopped); });
        m_bCueStarted.store (false);

        RequestSeekFrames (StartFrame());
        CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.songStopped (this); });
    }
    CallRecording ([] (CRFAudioPlayerRecording& recording) { recording.OnPauseOrStop(); });
}

void CRFAudioPlayerManager::SetRecording (CRFAudioPlayerRecording* recording) noexcept
{
    m_pRecording = recording;

    // A call that read the old pointer (the player thread stops at a song's end) finishes first.
    while (m_iRecordingCalls.load() != 0)
        std::this_thread::yield();
}

double CRFAudioPlayerManager::GetStartPositionAsSecond() const
{
    const long long pending = m_iPendingSeek;
    return pending >= 0 ? pending / (double) kSampleRate : GetCurPositionAsSecond();
}

void CRFAudioPlayerManager::masterOutputRecording (const float** buffers, int numChannels, int numSamples)
{
    if (auto* recording = m_pRecording.load (std::memory_order_acquire))
        recording->masterOutputRecording (buffers, numChannels, numSamples);
}

//==============================================================================
// Position and loop

void CRFAudioPlayerManager::RequestSeekFrames (long long frame)
{
    m_bReaderEnd = false;
    m_iPendingSeek = std::clamp (frame, 0LL, m_iSongFrames.load());
    m_wake.Signal();
}

void CRFAudioPlayerManager::RequestLoopSeekFrames (long long frame)
{
    m_iLoopCut = m_iABEnd.load();
    RequestSeekFrames (frame);
}

double CRFAudioPlayerManager::SetCurPositionBySecond (double seconds)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (! std::isfinite (seconds))
        return GetCurPositionAsSecond();

    long long p = std::clamp (ToFrames (seconds), 0LL, m_iSongFrames.load());

    if (m_bAB && p >= m_iABEnd && m_iRepeatMode == 2)
        p = m_iABStart;

    RequestSeekFrames (p);
    return p / (double) kSampleRate;
}

double CRFAudioPlayerManager::GetCurPositionAsSecond() const
{
    const long long pending = m_iPendingSeek;
    return (pending >= 0 ? pending : m_iCurFrame.load()) / (double) kSampleRate;
}

double CRFAudioPlayerManager::GetCurPositionAsPercent() const
{
    const double length = GetTotalTimeAsSecond();
    return length > 0.0 ? GetCurPositionAsSecond() / length * 100.0 : 0.0;
}

double CRFAudioPlayerManager::SetABStartPositionBySecond (double seconds)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (! std::isfinite (seconds))
        return GetABStartPositionAsSecond();

    const long long length = m_iSongFrames.load();
    long long s = std::clamp (ToFrames (seconds), 0LL, length);

    // A start at the song's very end leaves no loop: it goes a second before the end.
    if (s >= length)
        s = std::max (0LL, length - kSampleRate);

    // The latest start wins: an older end at or before it gives way to the song's end.
    if (s >= m_iABEnd)
    {
        m_iABEnd = length;
        MoveLoopMarker (tagRFSeqData::kFlagLoopEnd, GetABEndPositionAsSecond());
    }

    m_iABStart = s;

    if (m_bAB)
        SetCurPositionBySecond (GetCurPositionAsSecond());

    MoveLoopMarker (tagRFSeqData::kFlagLoopStart, GetABStartPositionAsSecond());
    return GetABStartPositionAsSecond();
}

double CRFAudioPlayerManager::SetABEndPositionBySecond (double seconds, bool reseek)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (! std::isfinite (seconds))
        return GetABEndPositionAsSecond();

    const long long length = m_iSongFrames.load();
    long long e = std::clamp (ToFrames (seconds), 0LL, length);

    // An end at the song's start leaves no loop: it goes a second after the start.
    if (e <= 0)
        e = std::min (length, (long long) kSampleRate);

    // The latest end wins: an older start at or after it gives way to the song's start.
    if (e <= m_iABStart)
    {
        m_iABStart = 0;
        MoveLoopMarker (tagRFSeqData::kFlagLoopStart, 0.0);
    }

    m_iABEnd = e;

    if (m_bAB && reseek)
    {
        const long long p = ToFrames (GetCurPositionAsSecond());
        RequestLoopSeekFrames (e > p ? p : m_iABStart.load());
    }

    MoveLoopMarker (tagRFSeqData::kFlagLoopEnd, GetABEndPositionAsSecond());
    return GetABEndPositionAsSecond();
}

void CRFAudioPlayerManager::ClearABRange()
{
    const juce::ScopedLock lock (m_mManagerLock);
    m_iABStart = 0;
    m_iABEnd = m_iSongFrames.load();
    MoveLoopMarker (tagRFSeqData::kFlagLoopStart, 0.0);
    MoveLoopMarker (tagRFSeqData::kFlagLoopEnd, GetABEndPositionAsSecond());

    if (m_bAB)
        SetCurPositionBySecond (GetCurPositionAsSecond());
}

void CRFAudioPlayerManager::EnableAB (bool on)
{
    const juce::ScopedLock lock (m_mManagerLock);
    SetRepeatMode (on ? 2 : 0);

    if (m_bAB == on)
        return;

    m_bAB = on;

    if (m_pReader != nullptr)
    {
        const long long p = ToFrames (GetCurPositionAsSecond());
        const long long q = on && p >= m_iABEnd && m_iRepeatMode == 2 ? m_iABStart.load() : p;
        const long long threshold = m_iSongFrames > ToFrames (0.3) ? m_iABEnd - ToFrames (0.3) : m_iABEnd.load();

        // Off: the rings may already hold the jump back to the loop start; play on from here.
        if (! on)
            RequestSeekFrames (q);
        else if (q >= threshold || q != p)
            RequestLoopSeekFrames (q);
    }

    CallListeners ([this, on] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerABChanged (this, on); });
}

void CRFAudioPlayerManager::SetRepeatMode (int mode)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (mode < 0 || mode > 2 || mode == m_iRepeatMode)
        return;

    m_iRepeatMode = mode;
    CallListeners ([this, mode] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerRepeatModeChanged (this, mode); });
}

void CRFAudioPlayerManager::EnableShuffle (bool on)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_bShuffle.exchange (on) != on)
        CallListeners ([this, on] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerShuffleModeChanged (this, on); });
}

void CRFAudioPlayerManager::EnableAutoChange (bool on)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_bAutoChange.exchange (on) != on)
        CallListeners ([this, on] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerAutoChangeModeChanged (this, on); });
}

void CRFAudioPlayerManager::SetPitchRatio (double ratio)
{
    if (! std::isfinite (ratio))
        return;

    m_dPitchRatio = std::clamp (ratio, 0.5, 2.0);
    RebuildRunAhead();
}

void CRFAudioPlayerManager::SetTempoRatio (double ratio)
{
    if (! std::isfinite (ratio) || ratio <= 0.0)
        return;

    m_dTempoRatio = std::clamp (ratio, 0.5, 2.0);
    m_dStretch = std::clamp (1.0 / m_dTempoRatio, 0.5, 2.0);
    RebuildRunAhead();
}

void CRFAudioPlayerManager::setPitchChangeEnabled (bool on) noexcept
{
    if (m_bPitchChange.exchange (on) != on)
        RebuildRunAhead();
}

void CRFAudioPlayerManager::setTempoChangeEnabled (bool on) noexcept
{
    if (m_bTempoChange.exchange (on) != on)
        RebuildRunAhead();
}

void CRFAudioPlayerManager::CurrentRatios (float& stretch, float& pitch) const noexcept
{
    pitch = m_bPitchChange ? (float) m_dPitchRatio : 1.0f;
    stretch = m_bTempoChange ? (float) m_dStretch.load() : 1.0f;
}

bool CRFAudioPlayerManager::RenderDiffers() const noexcept
{
    float stretch = 1.0f, pitch = 1.0f;
    CurrentRatios (stretch, pitch);
    return stretch != m_fKitStretch.load() || pitch != m_fKitPitch.load() || IsPartExtractionBypassed() != m_bLastBypass.load();
}

void CRFAudioPlayerManager::RebuildRunAhead() noexcept
{
    // While nothing of the run-ahead can have been heard at the old ratios, it is made again from
    // the heard position (a seek there, which nobody hears); else the player thread makes it
    // again into the other ring and hands it over.
    if (m_iPlayingStatus != kStatusPlaying || m_bKitFresh)
    {
        long long none = -1;
        m_iPendingSeek.compare_exchange_strong (none, m_iCurFrame.load());
    }

    m_wake.Signal();
}

//==============================================================================
// Markers

void CRFAudioPlayerManager::BuildMarkers (const juce::XmlElement* seq)
{
    m_pSeq.reset();
    m_pSeq = std::make_unique<CRFSeqPlayer> (seq, m_pResolver, GetTotalTimeAsSecond());

    // The loop markers carry the AB range; a list that cannot take one more leaves its bound at
    // the song's edge.
    const juce::Uuid none = juce::Uuid::null();

    if (m_pSeq->GetLoopStartIndex() < 0)
        m_pSeq->AddData (0.0, none, none, 0, tagRFSeqData::kFlagLoopStart, false);

    if (m_pSeq->GetLoopEndIndex() < 0)
        m_pSeq->AddData (GetTotalTimeAsSecond(), none, none, 0, tagRFSeqData::kFlagLoopEnd, false);

    if (const auto* start = m_pSeq->GetDataByIndex (m_pSeq->GetLoopStartIndex()))
        SetABStartPositionBySecond (start->Time);

    if (const auto* end = m_pSeq->GetDataByIndex (m_pSeq->GetLoopEndIndex()))
        SetABEndPositionBySecond (end->Time, true);

    m_pSeq->SetCurTime (0.0, true);
    m_pSeq->SetListener (this);
}

void CRFAudioPlayerManager::MoveLoopMarker (int flag, double seconds)
{
    if (m_pSeq == nullptr)
        return;

    const int index = flag == tagRFSeqData::kFlagLoopStart ? m_pSeq->GetLoopStartIndex() : m_pSeq->GetLoopEndIndex();

    // The AB bound is already set: the marker follows it and its change event must not move the
    // bound again (the list keeps its loop markers 0.01 s apart, the bounds may meet).
    const juce::ScopedValueSetter<bool> moving (m_bMovingLoopMarker, true);

    if (index < 0)
        m_pSeq->AddData (seconds, juce::Uuid::null(), juce::Uuid::null(), 0, flag, false);
    else if (m_pSeq->GetDataByIndex (index)->Time != seconds)
        m_pSeq->ChangeDataTime (index, seconds);
}

int CRFAudioPlayerManager::AddSeqData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff,
                                       int flags, bool selected, bool enableAutoChange)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq == nullptr)
        return -1;

    if (enableAutoChange && ! m_bAutoChange)
        EnableAutoChange (true);

    return m_pSeq->AddData (std::clamp (time, 0.0, GetTotalTimeAsSecond()), effectId, vuskId, vuskOnOff, flags, selected);
}

bool CRFAudioPlayerManager::RemoveSeqData (int index)
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr && m_pSeq->RemoveData (index, true);
}

void CRFAudioPlayerManager::ChangeSeqDataTime (int index, double time)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->ChangeDataTime (index, std::clamp (time, 0.0, GetTotalTimeAsSecond()));
}

void CRFAudioPlayerManager::SetSeqEffectID (int index, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SetEffectID (index, id);
}

void CRFAudioPlayerManager::SetSeqVuskID (int index, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SetVuskID (index, id);
}

void CRFAudioPlayerManager::SelectSeqData (int index, bool exclusive)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SelectData (index, exclusive);
}

int CRFAudioPlayerManager::GetNumSeqData (bool excludeLoopMarkers) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr ? m_pSeq->GetNumData (excludeLoopMarkers) : 0;
}

int CRFAudioPlayerManager::GetSeqDataIndex (const juce::Uuid& id) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr ? m_pSeq->GetDataIndex (id) : -1;
}

bool CRFAudioPlayerManager::GetSeqDataByIndex (int index, tagRFSeqData& marker) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    const auto* found = m_pSeq != nullptr ? m_pSeq->GetDataByIndex (index) : nullptr;

    if (found != nullptr)
        marker = *found;

    return found != nullptr;
}

bool CRFAudioPlayerManager::GetSeqDataByID (const juce::Uuid& id, tagRFSeqData& marker) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr && GetSeqDataByIndex (m_pSeq->GetDataIndex (id), marker);
}

void CRFAudioPlayerManager::OnRFSeqPlayerCurDataIndexChanged (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqCurDataIndexChanged (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataAdded (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataAdded (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataRemoved (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataRemoved (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataChanged (CRFSeqPlayer* seq, int index, juce::Uuid id)
{
    // A loop marker the user moved moves the AB range with it.
    if (const auto* marker = m_bMovingLoopMarker ? nullptr : seq->GetDataByID (id))
    {
        const double time = marker->Time;

        if ((marker->Flags & tagRFSeqData::kFlagLoopStart) != 0 && time != GetABStartPositionAsSecond())
        {
            SetABStartPositionBySecond (time);
        }
        else if ((marker->Flags & tagRFSeqData::kFlagLoopEnd) != 0 && time != GetABEndPositionAsSecond())
        {
            if (GetCurPositionAsSecond() > time)
                SetCurPositionBySecond (GetABStartPositionAsSecond());

            SetABEndPositionBySecond (time, true);
        }
    }

    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataChanged (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerSelectedDataChanged (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSelectedSeqDataChanged (this, index, id); });
}

void CRFAudioPlayerManager::AlertItemNotCompatible()
{
    if (m_pWorkflow != nullptr)
        m_pWorkflow->alertItemNotCompatible();
}

//==============================================================================
// Player thread

void CRFAudioPlayerManager::run()
{
    // The audio thread wakes this one and must not be preempted by it: a batch thread does not
    // preempt on waking, it runs on a free core or once the audio thread's block is done.
    sched_param batch {};
    pthread_setschedparam (pthread_self(), SCHED_BATCH, &batch);

    while (! threadShouldExit())
    {
        CheckSongChange();
        CheckTimeChange();
        FillPlayerBuffer (kFillAll);

        {
            const juce::ScopedLock lock (m_mManagerLock);

            if (m_pSeq != nullptr && m_bAutoChange)
            {
                const double now = m_iCurFrame / (double) kSampleRate;
                m_pSeq->SetCurTime (now, m_pSeq->GetLastTime() > now);
            }
        }

        // While the rings are low (the engine refilling after a seek), look again soon rather than
        // only when the audio thread next wakes the thread.
        const bool low = m_pReader != nullptr && ! m_bReaderEnd && m_pDryRing->GetFillCount() < m_iFillTarget;
        m_wake.Wait (low ? 2 : 5000);
    }
}

void CRFAudioPlayerManager::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const CHVLMessage*> (&message);

    if (m == nullptr || m->m_pParam != this)
        return;

    if (m->m_iID == kMessageEndOfSong && m_pWorkflow != nullptr)
        m_pWorkflow->pushNotifyStateUpdated ("PlayerReachEOF");
}

void CRFAudioPlayerManager::CheckSongChange()
{
    if (m_bEnd)
    {
        Stop();
        HoldAudioThread(); // no block still in flight sets it again
        m_bEnd = false;
        m_iEndAt = -1;
        ReleaseAudioThread();
        postMessage (new CHVLMessage (kMessageEndOfSong, 0, 0, this));
    }

    NextInput next; // the items let go here are released after the manager lock
    std::shared_ptr<CRFAudioPlayerSong> previous;
    {
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_next.reader == nullptr)
            return;

        std::swap (next, m_next);

        HoldAudioThread();
        m_pEngine->EjectInputFile();
        m_pReader.reset();
        Stop();
        m_pReader = std::move (next.reader);
        m_pEngine->SetPlayerInput (m_pReader.get());
        m_pEngine->Play();

        previous = std::move (m_pSong);
        m_pSong = next.song;
        m_iSongFrames = next.frames;
        m_uuidSong = next.id;
        m_uuidOriginal = next.originalId;
        m_bReaderEnd = false;
        m_iABStart = 0;
        m_iABEnd = m_iSongFrames.load();

        BuildMarkers (next.seq.get());

        const juce::var& pitch = next.pitch;
        const juce::var& tempo = next.tempo;
        m_dPitchRatio = 1.0;
        m_dTempoRatio = 1.0;
        m_dStretch = 1.0;
        SetPitchRatio (pitch.isVoid() ? 1.0 : (double) pitch);
        SetTempoRatio (tempo.isVoid() ? 1.0 : (double) tempo);

        CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerManagerSongChanged (this); });
        CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqPlayerChanged (this); });
        RequestSeekFrames (StartFrame());
        m_bEnd = false;
        ReleaseAudioThread();
    }

    // Outside the manager lock: the recording asks the player back under its own.
    if (next.play)
        Play();

    m_bLoading = false;
}

void CRFAudioPlayerManager::HoldAudioThread() noexcept
{
    // With the busy flag seen, Process touches neither the rings nor the stretcher; a block that
    // started before it is waited out.
    m_bBusy.store (true);

    while (m_bInProcess.load())
        std::this_thread::yield();
}

void CRFAudioPlayerManager::ReleaseAudioThread() noexcept
{
    m_bBusy.store (false);
}

void CRFAudioPlayerManager::CheckTimeChange()
{
    const juce::ScopedLock lock (m_mManagerLock);
    // The request stays visible (it is the position the getters report) until the rings are reset.
    const long long x = m_iPendingSeek.load();

    if (x < 0)
        return;

    // Half a frame in, so the reader's truncation to whole frames lands exactly on x. The audio
    // thread goes on with what the rings hold meanwhile.
    m_pEngine->SetCurTimeSecond ((x + 0.5) / kSampleRate);
    HoldAudioThread();
    m_iCurFrame = x;
    m_iOutRead = 0;
    m_bRefill = true;
    m_iLoopCut = -1;

    for (int side = 0; side < 2; ++side)
    {
        m_apOutRing[side]->Reset();
        m_apPosRing[side]->Reset();
    }

    m_iReadSide = 0;
    m_iWriteSide = 0;
    m_iSwitchState = kSwitchIdle;
    m_iSwitchAt = -1;
    m_iFadeLeft = 0;
    m_iRetryMargin = kSwitchMargin;
    m_bSwitchAgain = false;
    ResetRender (x, 0);
    m_bKitFresh = true;
    long long expected = x;
    m_iPendingSeek.compare_exchange_strong (expected, -1); // a newer request stays for the next pass
    ReleaseAudioThread();
    FillPlayerBuffer (kFillAll);

    if (m_pSeq != nullptr)
        m_pSeq->SetCurTime (x / (double) kSampleRate, true);
}

void CRFAudioPlayerManager::ResetRender (long long frame, long long total)
{
    // The engine is already at frame: everything made from it on starts again, at the settings of now.
    ClearPlayerBuffer();
    m_iMadeFrame = frame;
    m_iMadeTotal = total;
    m_iEndAt = -1;
    m_bMadeEnd = false;
    m_iHeard = 0;
    m_iEmptyBlocks = 0;
    m_pKit->Reset();
    ApplyKitRatios();
    m_iFedToKit = 0;
    m_bLastBypass = IsPartExtractionBypassed();
    m_bReaderEnd = false;
    m_bPrimeKit = ! m_pKit->IsBypassed();
    m_iPreRoll = 0;
    m_aiChunkCount[m_iWriteSide] = 0;
    AddChunkEnd (m_iWriteSide, total, frame);
}

void CRFAudioPlayerManager::AddChunkEnd (int side, long long total, long long frame) noexcept
{
    m_aChunkEnds[side][m_aiChunkCount[side] % kChunkHistory] = { total, frame };
    ++m_aiChunkCount[side];
}

void CRFAudioPlayerManager::ClearPlayerBuffer()
{
    m_pDryRing->Reset();
    m_pWetRing->Reset();
    m_bUnitRunning = false; // restarted on the next frames when part extraction is on
}

void CRFAudioPlayerManager::WriteRings (float** dry, int frames)
{
    // Frame k of one ring and frame k of the other belong to the same instant. While the unit
    // runs, the part-extracted ring lags by the frames the unit still holds (m_iUnitOwed); its
    // first L outputs after a restart belong to no frame of the song and are dropped.
    m_pDryRing->Write (dry, frames);
    const bool extract = m_pPartExtraction != nullptr && ! m_bLastBypass;

    if (! m_bUnitRunning && ! extract)
    {
        m_pWetRing->Write (dry, frames); // nothing of the unit runs: the other ring is the dry signal
        return;
    }

    if (! m_bUnitRunning)
    {
        m_pPartExtraction->suspend();
        m_pPartExtraction->resume();
        m_bUnitRunning = true;
        m_iUnitDrop = m_iLatency;
        m_iUnitOwed = 0;
    }

    m_pPartExtraction->processReplacing (dry, m_apWet, frames);
    const int dropped = std::min (m_iUnitDrop, frames);
    m_iUnitDrop -= dropped;
    m_iUnitOwed += dropped;
    float* wet[kChannels] { m_apWet[0] + dropped, m_apWet[1] + dropped };
    m_pWetRing->Write (wet, frames - dropped);

    // Switched off: once the unit's output reaches these frames, the rest is the dry signal and
    // the unit stops.
    if (! extract && m_iUnitOwed <= frames)
    {
        float* tail[kChannels] { dry[0] + frames - m_iUnitOwed, dry[1] + frames - m_iUnitOwed };
        m_pWetRing->Write (tail, m_iUnitOwed);
        m_iUnitOwed = 0;
        m_bUnitRunning = false;
    }
}

void CRFAudioPlayerManager::FlushPartExtraction()
{
    // The unit still holds the song's last frames: push silence through it so the part-extracted
    // ring carries the whole song.
    while (m_bUnitRunning && m_iUnitOwed > 0)
    {
        const int n = std::min (kReadBlock, m_iUnitOwed + m_iUnitDrop);
        CPcmUtil::FillSilence (m_apRead, (unsigned int) n, kChannels, 0);
        m_pPartExtraction->processReplacing (m_apRead, m_apWet, n);
        const int dropped = std::min (m_iUnitDrop, n);
        m_iUnitDrop -= dropped;
        const int useful = std::min (n - dropped, m_iUnitOwed);
        float* wet[kChannels] { m_apWet[0] + dropped, m_apWet[1] + dropped };
        m_pWetRing->Write (wet, useful);
        m_iUnitOwed -= useful;
    }

    m_bUnitRunning = false;
}

void CRFAudioPlayerManager::FillPlayerBuffer (int count)
{
    FillRings (count);
    RunAhead();
}

void CRFAudioPlayerManager::FillRings (int count)
{
    if (m_pReader == nullptr)
        return;

    {
        // Part-extraction programs follow the reader: the unit processes the song here, ahead of playback.
        const juce::ScopedLock lock (m_mManagerLock);

        if (m_pSeq != nullptr)
            m_pSeq->SetCurTimeForPSR (m_pEngine->GetCurTimeSecond());
    }

    if (! m_pEngine->IsPlaying())
        m_pEngine->Play();

    for (int repetition = 0; repetition < count; ++repetition)
    {
        // The output first: after a seek it starts as soon as the first block is read.
        RunAhead();

        if (m_pDryRing->GetFillCount() >= m_iFillTarget || m_bReaderEnd)
            return;

        const long long position = ToFrames (m_pEngine->GetCurTimeSecond());
        const long long left = EndFrame() - position;
        const bool fileEnded = m_pEngine->WantsNextSong() && m_pEngine->GetBufferFilledSamples() == 0;

        if (left <= 0 || fileEnded)
        {
            if (m_iRepeatMode == 2 && EndFrame() > StartFrame())
            {
                m_pEngine->SetCurTimeSecond ((StartFrame() + 0.5) / kSampleRate);
                continue;
            }

            if (m_iRepeatMode != 2)
                FlushPartExtraction();

            if (m_bPrimeKit)
                PrimeKit(); // on what the rings hold

            m_bReaderEnd = true;
            return;
        }

        const int produced = m_pEngine->Process (nullptr, m_apRead, (unsigned int) std::min<long long> (left, kReadBlock));

        if (produced <= 0)
            return; // the engine is still buffering

        WriteRings (m_apRead, produced);

        if (m_bPrimeKit)
            PrimeKit();
    }
}

void CRFAudioPlayerManager::ApplyKitRatios() noexcept
{
    // The ratios the output is made at until the next reset.
    const bool tempoChange = m_bTempoChange;
    float pitch = m_bPitchChange ? (float) m_dPitchRatio : 1.0f;
    const float stretch = tempoChange ? (float) m_dStretch.load() : 1.0f;
    m_dKitAdvance = tempoChange ? m_dTempoRatio.load() : 1.0;
    m_fKitStretch = stretch;
    m_fKitPitch = pitch;
    m_pKit->SetStretchPitchQFactor (stretch, pitch, false);
}

void CRFAudioPlayerManager::PrimeKit()
{
    ApplyKitRatios();
    m_bPullBypassed = m_bLastBypass;
    m_bPullFlush = false;
    m_iFedToKit += m_pKit->Prime (&CRFAudioPlayerManager::PullKitInput, this);
    m_bPrimeKit = false;
}

//==============================================================================
// Audio thread

void CRFAudioPlayerManager::StartAt (int offset) noexcept
{
    m_iStartCue.store (offset, std::memory_order_relaxed);
}

void CRFAudioPlayerManager::Process (float** buffers, int numSamples)
{
    // The device's block, so the run-ahead covers it before the song plays.
    m_iDeviceBlock.store (numSamples, std::memory_order_relaxed);

    const int cue = m_iStartCue.load (std::memory_order_relaxed) >= 0 ? m_iStartCue.exchange (-1) : -1;
    if (cue >= 0 && cue < numSamples && m_iPlayingStatus != kStatusPlaying)
    {
        m_bCueStarted.store (true);
        if (cue > 0)
        {
            CPcmUtil::FillSilence (buffers, (unsigned int) cue, kChannels, 0);
            float* rest[kChannels] { buffers[0] + cue, buffers[1] + cue };
            ProcessFrom (rest, numSamples - cue);
            return;
        }
    }
    ProcessFrom (buffers, numSamples);
}

void CRFAudioPlayerManager::ProcessFrom (float** buffers, int numSamples)
{
    // No lock: the player thread raises the busy flag and waits for the block in flight instead.
    m_bInProcess.store (true);

    if (m_bBusy.load() || (m_iPlayingStatus != kStatusPlaying && ! m_bCueStarted.load()))
    {
        m_bInProcess.store (false);
        CPcmUtil::FillSilence (buffers, (unsigned int) numSamples, kChannels, 0);
        return;
    }

    const int got = ReadOut (buffers, numSamples);
    CPcmUtil::FillSilence (buffers, (unsigned int) (numSamples - got), kChannels, (unsigned int) got);

    const long long endAt = m_iEndAt.load();
    const bool ended = endAt >= 0 && m_iOutRead >= endAt;

    if (got < numSamples && ! ended && ! m_bRefill)
        m_iUnderrun.fetch_add (numSamples - got, std::memory_order_relaxed);

    const int fill = m_apOutRing[m_iReadSide.load()]->GetFillCount();
    // Part extraction switched: the player thread makes the output again.
    const bool switched = IsPartExtractionBypassed() != m_bLastBypass.load();
    m_bInProcess.store (false);

    if (ended && ! m_bEnd)
    {
        m_bEnd = true;
        m_wake.Signal();
        return;
    }

    // Wake the player thread every kWakeFrames while it has room to fill (it works in bursts, which
    // keeps the stretcher's state in the cache), at once when the output runs low.
    m_iFramesSinceWake += numSamples;

    if ((m_iFramesSinceWake >= kWakeFrames && fill < RunAheadTarget()) || fill < RunAheadTarget() / 2 || switched)
    {
        m_iFramesSinceWake = 0;
        m_wake.Signal();
    }
}

int CRFAudioPlayerManager::ReadOut (float** buffers, int numSamples) noexcept
{
    // The output of a change is heard from its switch frame on, crossfaded from the old output
    // over kCrossfade frames; the old output's rest is dropped.
    int done = 0;

    while (done < numSamples)
    {
        float* dest[kChannels] { buffers[0] + done, buffers[1] + done };
        int n = numSamples - done;
        const int side = m_iReadSide.load (std::memory_order_relaxed);

        if (m_iFadeLeft == 0 && m_iSwitchState.load() == kSwitchPublished)
        {
            const long long until = m_iSwitchAt.load() - m_iOutRead.load (std::memory_order_relaxed);

            if (until < 0)
            {
                m_iSwitchState = kSwitchRejected;
                m_wake.Signal();
            }
            else if (until == 0)
            {
                m_iFadeLeft = kCrossfade;
                m_iReadSide.store (1 - side);
                continue;
            }
            else
            {
                n = (int) std::min<long long> (n, until);
            }
        }

        if (m_iFadeLeft > 0)
        {
            const int old = 1 - side;
            n = std::min ({ n, m_iFadeLeft, m_apOutRing[side]->GetFillCount() });

            if (n <= 0)
                break;

            const int got = TakeOut (side, dest, n);
            const int gotOld = m_apOutRing[old]->Read (m_apFade, n);
            m_apPosRing[old]->Skip (gotOld);
            CPcmUtil::FillSilence (m_apFade, (unsigned int) (n - gotOld), kChannels, (unsigned int) gotOld);

            // Equal power: the two outputs differ (other ratios, or the part extracted).
            const float* fadeIn = m_afFadeIn + (kCrossfade - m_iFadeLeft);
            const float* fadeOut = m_afFadeIn + m_iFadeLeft - 1;

            for (int i = 0; i < got; ++i)
                for (int c = 0; c < kChannels; ++c)
                    dest[c][i] = dest[c][i] * fadeIn[i] + m_apFade[c][i] * fadeOut[-i];

            m_iFadeLeft -= got;

            if (m_iFadeLeft == 0)
            {
                m_apOutRing[old]->Skip (m_apOutRing[old]->GetFillCount());
                m_apPosRing[old]->Skip (m_apPosRing[old]->GetFillCount());
                m_iSwitchState = kSwitchDone;
                m_wake.Signal();
            }

            done += got;

            if (got < n)
                break;

            continue;
        }

        const int got = TakeOut (side, dest, n);
        done += got;

        if (got < n)
            break;
    }

    return done;
}

int CRFAudioPlayerManager::TakeOut (int side, float** dest, int n) noexcept
{
    auto& out = *m_apOutRing[side];
    auto& positions = *m_apPosRing[side];
    const int got = out.Read (dest, n);

    if (got <= 0)
        return 0;

    const long long cut = m_iLoopCut.load();
    long long position = 0;
    long long* at[1] { &position };

    if (cut >= 0)
    {
        // The jump back to the loop start is on its way: what was made past the loop end stays
        // unheard, so every pass wraps at the same frame.
        int heard = 0;
        long long last = m_iCurFrame.load();
        for (; heard < got; ++heard)
        {
            positions.Read (at, 1);
            if (position > cut)
                break;
            last = position;
        }
        if (heard < got)
            positions.Skip (got - heard - 1);
        m_iCurFrame = last;
        CPcmUtil::FillSilence (dest, (unsigned int) (got - heard), kChannels, (unsigned int) heard);
    }
    else
    {
        positions.Skip (got - 1);
        positions.Read (at, 1);
        m_iCurFrame = position;
    }

    m_iOutRead.store (m_iOutRead.load (std::memory_order_relaxed) + got);
    m_bRefill = false;
    m_bKitFresh = false;
    return got;
}

int CRFAudioPlayerManager::GetBufferedFrames() const noexcept
{
    // As full as the player thread keeps it between two wakes: at least a device block (the
    // target holds two).
    const int out = m_apOutRing[m_iWriteSide.load()]->GetFillCount();

    if (m_bMadeEnd || out >= RunAheadTarget() - kWakeFrames - kChunk)
        return out + std::min (m_pDryRing->GetFillCount(), m_pWetRing->GetFillCount());

    return out;
}


int CRFAudioPlayerManager::RunAheadTarget() const noexcept
{
    return std::min (std::max (kRunAhead, 2 * m_iDeviceBlock.load (std::memory_order_relaxed)) + kChunk, kOutCapacity);
}

void CRFAudioPlayerManager::RunAhead()
{
    if (m_pReader == nullptr)
        return;

    TakeSwitchResult();

    for (;;)
    {
        if (m_iPendingSeek >= 0)
            return;

        if (m_iSwitchState == kSwitchBuilding && (m_apOutRing[m_iWriteSide]->GetFillCount() >= kPublishFrames || m_bMadeEnd))
            PublishSwitch();

        if (m_bSwitchAgain && ! StartSwitch())
        {
            // The heard output runs out before a change could be handed over: a seek.
            long long none = -1;
            m_iPendingSeek.compare_exchange_strong (none, m_iCurFrame.load());
            return;
        }

        if (m_bMadeEnd)
            return;

        if (RenderDiffers())
        {
            // Nothing of what was made at the old settings heard yet: made again from the heard
            // position, a seek there that nobody hears.
            if (m_bKitFresh || m_iPlayingStatus != kStatusPlaying)
            {
                long long none = -1;
                m_iPendingSeek.compare_exchange_strong (none, m_iCurFrame.load());
                return;
            }

            // Else into the other ring, once a handover in flight is done. Without a boundary far
            // enough ahead yet, the old output goes on a little.
            const int state = m_iSwitchState;
            if (state == kSwitchIdle || state == kSwitchBuilding)
                StartSwitch();
        }

        const int side = m_iWriteSide;
        const int room = std::min (RunAheadTarget() - m_apOutRing[side]->GetFillCount(), m_apOutRing[side]->GetFreeCount());

        if (room <= 0 || ! MakeChunk (std::min (room, (int) kChunk)))
            return;
    }
}

bool CRFAudioPlayerManager::StartSwitch()
{
    // The first chunk boundary of the heard output at least the margin ahead of the heard frame,
    // with the crossfade's frames made behind it.
    const int read = m_iReadSide;
    const int count = m_aiChunkCount[read];

    if (count == 0)
        return false;

    const ChunkEnd* ends = m_aChunkEnds[read];
    const long long made = ends[(count - 1) % kChunkHistory].total;
    const long long target = m_iOutRead.load() + m_iRetryMargin;
    const ChunkEnd* from = nullptr;

    for (int i = count - 1; i >= std::max (0, count - kChunkHistory); --i)
    {
        const ChunkEnd& end = ends[i % kChunkHistory];

        if (end.total < target)
            break;

        if (end.total + kCrossfade <= made)
            from = &end;
    }

    if (from == nullptr)
        return false;

    const ChunkEnd at = *from;
    const int side = 1 - read;
    m_apOutRing[side]->Reset();
    m_apPosRing[side]->Reset();
    m_iWriteSide = side;
    ResetRender (at.frame, at.total);
    // A stretcher started on the change's first frame fades in: it starts a little before, unheard.
    m_iPreRoll = m_pKit->IsBypassed() ? 0 : (int) std::min<long long> (kPreRoll, at.frame);
    m_pEngine->SetCurTimeSecond ((at.frame - m_iPreRoll + 0.5) / kSampleRate);
    m_iSwitchAt = at.total;
    m_iSwitchState = kSwitchBuilding;
    m_bSwitchAgain = false;
    return true;
}

void CRFAudioPlayerManager::PublishSwitch() noexcept
{
    m_iSwitchState = kSwitchPublished;
}

void CRFAudioPlayerManager::TakeSwitchResult()
{
    const int state = m_iSwitchState;

    if (state == kSwitchDone)
    {
        // The audio thread hears the new output: the old ring is free for the next change.
        const int old = 1 - m_iWriteSide;
        m_apOutRing[old]->Reset();
        m_apPosRing[old]->Reset();
        m_aiChunkCount[old] = 0;
        m_iRetryMargin = kSwitchMargin;
        m_iSwitchState = kSwitchIdle;
    }
    else if (state == kSwitchRejected)
    {
        // Handed over too late: the old output plays on and the change is made again, further
        // ahead of it.
        const int side = m_iWriteSide;
        m_apOutRing[side]->Reset();
        m_apPosRing[side]->Reset();
        m_aiChunkCount[side] = 0;
        m_iWriteSide = m_iReadSide.load();
        m_iEndAt = -1;
        m_bMadeEnd = false;
        m_iRetryMargin = std::min (2 * m_iRetryMargin, kRunAhead / 2);
        m_bSwitchAgain = true;
        m_iSwitchState = kSwitchIdle;
    }
}


bool CRFAudioPlayerManager::MakeChunk (int n) noexcept
{
    if (m_iPreRoll > 0 && ! RunPreRoll())
        return false;

    // At the settings of the last reset; a change starts the output again (RunAhead).
    const bool bypassed = m_bLastBypass;
    const double advance = m_dKitAdvance;
    // Right after a reset the bypass fills its delay line at once: the latency's worth more.
    const int needed = m_pKit->GetFramesNeeded (n) + (m_pKit->IsBypassed() && m_iFedToKit == 0 ? m_pKit->GetLatency() : 0);

    const long long end = EndFrame();
    const long long start = StartFrame();
    const bool loop = m_iRepeatMode == 2;
    const long long remaining = end - m_iMadeFrame;
    const int available = std::min (m_pDryRing->GetFillCount(), m_pWetRing->GetFillCount());
    // With room to spare: the stretcher may ask for more than its estimate before a hop.
    bool underrun = needed + kInputMargin > available || m_bPrimeKit;

    // Once the song's end is read the stretcher is run on whatever is left, to flush it. (A loop
    // never ends: its start follows its end in the rings.)
    if (underrun && ! m_bPrimeKit && m_bReaderEnd && m_iFedToKit - m_pKit->GetTimePos() > 0)
        underrun = false;

    // Nothing is made without its input: the output waits for the decoder.
    if (underrun && ! (m_bReaderEnd && ! m_bPrimeKit))
        return false;

    int g = 0;

    if (! underrun)
    {
        m_bPullBypassed = bypassed;
        m_bPullFlush = m_bReaderEnd;
        m_iFedToKit += m_pKit->ProcessPull (&CRFAudioPlayerManager::PullKitInput, this, n, m_apMade);
        g = loop ? n : (int) std::clamp<long long> ((long long) std::ceil (remaining / advance), 0, n);
    }

    CPcmUtil::FillSilence (m_apMade, (unsigned int) (n - g), kChannels, (unsigned int) g);

    // The heard position of every frame: input frames the stretcher gave out, spread over the piece.
    const long long heard = m_pKit->GetTimePos();
    const long long delta = heard - m_iHeard;
    const long long base = m_iMadeFrame;
    const long long songFrames = m_iSongFrames.load();
    const long long span = end - start;
    bool reachedEnd = false;
    long long current = base;

    for (int i = 0; i < n; ++i)
    {
        current = base + delta * (i + 1) / n;

        if (loop)
        {
            if (span <= 0)
                current = start;
            else if (current >= end)
                current = start + (current - end) % span;
        }
        else if (current >= end)
        {
            current = end;
            reachedEnd = true;
        }

        m_aiMadePos[(size_t) i] = std::clamp (current, 0LL, songFrames);
    }

    m_iHeard = heard;
    m_iMadeFrame = m_aiMadePos[(size_t) n - 1];

    // Stall: nothing comes within the last second.
    if (g == 0 && m_iMadeFrame >= end - kSampleRate)
    {
        if (++m_iEmptyBlocks >= 11)
        {
            m_iEmptyBlocks = 0;

            if (loop)
                m_iPendingSeek = std::max (0LL, m_iMadeFrame - std::max (0LL, end - start));
            else
                reachedEnd = true;
        }
    }
    else
    {
        m_iEmptyBlocks = 0;
    }

    long long* positions[1] { m_aiMadePos.data() };
    const int side = m_iWriteSide;
    m_apPosRing[side]->Write (positions, n);
    m_apOutRing[side]->Write (m_apMade, n);
    m_iMadeTotal += n;
    AddChunkEnd (side, m_iMadeTotal, m_iMadeFrame);

    if (reachedEnd)
    {
        m_iEndAt = m_iMadeTotal;
        m_bMadeEnd = true;
    }

    return true;
}

bool CRFAudioPlayerManager::RunPreRoll() noexcept
{
    if (m_bPrimeKit)
        return false;

    while (m_pKit->GetTimePos() < m_iPreRoll)
    {
        const int n = std::clamp ((int) std::ceil ((m_iPreRoll - m_pKit->GetTimePos()) * (double) m_fKitStretch.load()), 1, (int) kChunk);
        const int available = std::min (m_pDryRing->GetFillCount(), m_pWetRing->GetFillCount());

        if (m_pKit->GetFramesNeeded (n) + kInputMargin > available && ! m_bReaderEnd)
            return false;

        m_bPullBypassed = m_bLastBypass;
        m_bPullFlush = m_bReaderEnd;
        m_iFedToKit += m_pKit->ProcessPull (&CRFAudioPlayerManager::PullKitInput, this, n, m_apMade);
    }

    // The output from here on is the change's first frame and after.
    m_iHeard = m_iPreRoll;
    m_iPreRoll = 0;
    return true;
}

int CRFAudioPlayerManager::PullKitInput (void* context, float** dest, int frames)
{
    auto& self = *static_cast<CRFAudioPlayerManager*> (context);
    const int read = self.ReadKitInput (dest, frames, self.m_bPullBypassed);

    if (read >= frames || ! self.m_bPullFlush)
        return read;

    // What the rings cannot give at the song's end goes in as silence, to flush the stretcher.
    CPcmUtil::FillSilence (dest, (unsigned int) (frames - read), kChannels, (unsigned int) read);
    return frames;
}

int CRFAudioPlayerManager::ReadKitInput (float** dest, int frames, bool bypassed) noexcept
{
    CHVLRingBuffer<float>* selected = bypassed ? m_pDryRing.get() : m_pWetRing.get();
    CHVLRingBuffer<float>* other = bypassed ? m_pWetRing.get() : m_pDryRing.get();

    const int read = selected->Read (dest, frames);
    other->Skip (read);
    return read;
}

void CRFAudioPlayerManager::NotifySongAttributesUpdated()
{
    CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.currentSongAttributesUpdated (this); });
}
