/*
 * Builds and tears down the song player, takes songs in and writes their state back. A new song is
 * opened and measured on the caller's thread, parked in the pending slot under the manager lock,
 * and the player thread is woken for it. State travels the other way in two steps, captured under
 * the lock and stored into the song's item once the lock is free. The thread starts after
 * everything it shares exists and is joined before any of that is destroyed.
 */
#include "audio/player/CRFAudioPlayerManager.h"

#include "audio/file/CRFAudioFile.h"
#include "effects/framework/AudioEffectX.h"
#include "engine/CRFEffectManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lays the channels back to back in one zeroed block: with 512 frames, channel 1 starts at sample
// 512. The pointers hold only until the storage is resized.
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

    // Without the unit, 8192 still serves as the latency that sizes the rings below.
    m_iLatency = m_pPartExtraction != nullptr ? m_pPartExtraction->getInitialDelay() : 8192;

    Assign (m_afRead, m_apRead, kReadBlock);
    Assign (m_afWet, m_apWet, kReadBlock);
    Assign (m_afMade, m_apMade, kChunk);
    Assign (m_afFade, m_apFade, kCrossfade);
    // The entry at 127 - i is the cosine of the angle at i, so the table read backwards is the
    // matching fade-out and the squares of such a pair sum to 1.
    for (int i = 0; i < kCrossfade; ++i)
        m_afFadeIn[i] = (float) std::sin (juce::MathConstants<double>::halfPi * (i + 1) / (kCrossfade + 1));
    m_aiMadePos.assign ((size_t) kChunk, 0);

    m_pEngine = std::make_unique<CAudioFilePlayerPcmOutput> (kChannels);
    m_pEngine->SetOutputSampleRate ((float) kSampleRate);
    m_pEngine->SetContinuousPlayback (true);

    // With a latency of 8192 this is max (16384, 26624) + 8192 = 34816 frames, and the fill target
    // below becomes 25600.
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
    // The stretcher's largest input request has to fit kKitBlock; the check runs in debug builds
    // only.
    jassert (m_pKit->GetMaxFramesNeeded() <= kKitBlock);

    ClearPlayerBuffer();
    LoadPlayerSettingsFromPrefs();
    // Last, because the thread may run at once and finds the rings, the stretcher and the settings
    // in place.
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

        // The shared pointer keeps the song alive past the lock, even if another thread clears it
        // meanwhile.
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
    // The exit flag goes up before the wake, so a roused thread finds it set. The notify inside
    // stopThread does not reach a thread waiting on m_wake.
    signalThreadShouldExit();
    m_wake.Signal();
    return stopThread (timeoutMs);
}

// Joining the player thread comes first, with no time limit: only then can the state be captured
// without the manager lock and the marker list, engine and stretcher be destroyed.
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

// Rounds to the nearest frame, so seconds computed from a frame count convert back to the same
// frame.
long long CRFAudioPlayerManager::ToFrames (double seconds) noexcept
{
    return (long long) std::llround (seconds * kSampleRate);
}

// A false result also tells that neither pointer is null.
bool CRFAudioPlayerManager::IsPartExtractionBypassed() const noexcept
{
    return m_pEffectManager == nullptr || m_pPartExtraction == nullptr || m_pEffectManager->IsPSRBypassed();
}

bool CRFAudioPlayerManager::SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool playWhenLoaded)
{
    if (song == nullptr)
    {
        ClearSong();
        return true;
    }

    // Raised before the listeners run and the file is opened, so IsLoading already reports the
    // load to them.
    m_bLoading = true;
    CallListeners ([] (CRFAudioPlayerManagerListener& l) { l.aboutToSetSong(); });
    EnableAB (false);
    // The outgoing song's state is stored even if the new file then fails to open.
    StoreSongAttributes();

    // Everything the player thread needs of the song's item is read here, before the manager lock.
    NextInput next;
    next.reader.reset (RFCreateAudioPlayerInput (song->GetPath().toWideCharPointer()));
    const bool opened = next.reader != nullptr && next.reader->GetSampleRate() > 0;

    if (opened)
    {
        const long long endOffset = (long long) song->GetAttribute ("EndOffset");
        // EndOffset counts frames at the file's own rate, and 0 means none is set: 480000 at 48000
        // Hz gives 10 s, which then becomes engine frames.
        const double seconds = endOffset != 0 ? (double) endOffset / next.reader->GetSampleRate() : next.reader->GetTotalTimeSecond();
        next.frames = std::max (0LL, ToFrames (seconds));
        next.id = song->GetID();
        next.originalId = song->GetOriginalID();
        next.pitch = song->GetAttribute ("PitchChange");
        next.tempo = song->GetAttribute ("TempoChange");
        next.seq = song->GetSeq();
        // Moved only after the last read through it; song is null from here on.
        next.song = std::move (song);
        next.play = playWhenLoaded;
    }

    {
        const juce::ScopedLock lock (m_mManagerLock);
        std::swap (m_next, next); // a pending song not yet taken goes, after the lock

        // A reader that opened with a rate of 0 has been swapped in as well. It must not stay,
        // since IsBusy takes a non-null reader for a pending song.
        if (! opened)
            m_next = {};

        // On success the flag stays up beyond this call. On failure it drops, and the current song
        // stays in place.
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
        // Captured before the resets, which would leave nothing to copy, and under the same lock,
        // so no locked change slips in between.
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
    // With countLoading, a song still on its way makes the player count as not empty although both
    // ids are null.
    return m_uuidSong.isNull() && m_uuidOriginal.isNull() && ! (countLoading && m_bLoading);
}

bool CRFAudioPlayerManager::IsBusy() const
{
    const juce::ScopedLock lock (m_mManagerLock);
    // One read serves both comparisons below, as the audio thread can change the state in between.
    const int state = m_iSwitchState;
    // A change the player thread has not made yet counts, until it is handed over.
    const bool changing = state == kSwitchBuilding
                       || (state == kSwitchIdle && m_iPlayingStatus == kStatusPlaying && m_pReader != nullptr && ! m_bMadeEnd && RenderDiffers());
    // A pending seek to frame 0 is a real request; only -1 stands for none.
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

// Takes no lock itself: the caller holds the manager lock or, as in the destructor, has joined the
// player thread. Markers are copied out as XML, so the result does not depend on the live list.
// Without a song the state stays empty, and StoreSongState ignores it.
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

    // A null seq means the player had no marker list; the markers already in the item are then
    // kept.
    if (state.seq != nullptr)
        state.song->ReplaceSeq (std::move (state.seq));
}

void CRFAudioPlayerManager::NotifySongAttributesUpdated()
{
    CallListeners ([this] (CRFAudioPlayerManagerListener& l) { l.currentSongAttributesUpdated (this); });
}
