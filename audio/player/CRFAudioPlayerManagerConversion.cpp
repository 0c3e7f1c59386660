// The stretcher's run-ahead into the two output rings, and the audio thread's block out of them.
#include "audio/player/CRFAudioPlayerManager.h"

#include "base/CPcmUtil.h"

#include <algorithm>
#include <cmath>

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
