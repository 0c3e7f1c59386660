// The player thread: song and time changes, decoding into the rings and the part-extraction unit.
#include "audio/player/CRFAudioPlayerManager.h"

#include "base/CHVLMessage.h"
#include "base/CPcmUtil.h"
#include "effects/framework/AudioEffectX.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>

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
