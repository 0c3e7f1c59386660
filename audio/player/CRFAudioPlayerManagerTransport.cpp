// Play, pause and stop, the play position, the AB loop, repeat and shuffle, and the tempo and pitch ratios.
#include "audio/player/CRFAudioPlayerManager.h"

#include "audio/recording/CRFAudioPlayerRecording.h"

#include <algorithm>

void CRFAudioPlayerManager::EnterPlayingStatus (int status)
{
    if (m_iPlayingStatus.exchange (status) != status)
        CallListeners ([this, status] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerPlayingStatusChanged (this, status); });
    m_bCueStarted.store (false);
}

void CRFAudioPlayerManager::Play()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);
        EnterPlayingStatus (kStatusPlaying);
    }
    // Outside the manager lock: the recording asks the player back under its own.
    CallRecording ([] (CRFAudioPlayerRecording& recording) { recording.OnPlay(); });
}

void CRFAudioPlayerManager::Pause()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);
        EnterPlayingStatus (kStatusPaused);
    }
    // Outside the manager lock: the recording asks the player back under its own.
    CallRecording ([] (CRFAudioPlayerRecording& recording) { recording.OnPauseOrStop(); });
}

void CRFAudioPlayerManager::Stop()
{
    {
        const juce::ScopedLock lock (m_mManagerLock);
        EnterPlayingStatus (kStatusStopped);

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
