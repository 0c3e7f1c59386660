/*
 * Hands start and stop requests to the audio thread through one atomic word, then counts frames
 * block by block. Start fills in its values and posts the word; Advance takes it, works out the
 * song's start frame and reports that frame in the block where it falls. The running frame is
 * published for GetBeat, which turns it back into a beat.
 */
#include "engine/CRFCountInClock.h"

#include <cmath>

int CRFCountInClock::Start (double framesPerBeat, int startBeat) noexcept
{
    if (! (std::isfinite (framesPerBeat) && framesPerBeat >= 1.0) || startBeat < 0)
        return 0;
    // Both values go in before the request word's release store, so the block whose acquire
    // exchange takes the request also sees them.
    m_dRequestedFramesPerBeat.store (framesPerBeat, std::memory_order_relaxed);
    m_iRequestedStartBeat.store (startBeat, std::memory_order_relaxed);
    m_iFrame.store (-1, std::memory_order_release);
    m_iRequest.store (kStart, std::memory_order_release);
    if (++m_iCount <= 0)
        m_iCount = 1;
    return m_iCount;
}

void CRFCountInClock::Stop (int count) noexcept
{
    if (count != 0 && count == m_iCount)
        Stop();
}

void CRFCountInClock::Stop() noexcept
{
    m_iFrame.store (-1, std::memory_order_release);
    m_iRequest.store (kStop, std::memory_order_release);
}

CRFCountInClock::Block CRFCountInClock::Advance (int numFrames) noexcept
{
    Block block;
    if (m_iRequest.load (std::memory_order_relaxed) != kNone)
    {
        const int request = m_iRequest.exchange (kNone, std::memory_order_acquire);
        if (request == kStart)
        {
            m_bRunning = true;
            m_iNow = 0;
            m_iStartFrame = BeatFrame (m_dRequestedFramesPerBeat.load (std::memory_order_relaxed),
                                       m_iRequestedStartBeat.load (std::memory_order_relaxed));
            block.begins = true;
        }
        else if (request == kStop)
        {
            m_bRunning = false;
        }
    }
    if (! m_bRunning || numFrames <= 0)
        return block;

    // The window is half-open, so a single block reports the start: frame 96000 with 512-frame
    // blocks lies 256 frames into the block that begins at 95744.
    if (m_iStartFrame >= m_iNow && m_iStartFrame < m_iNow + numFrames)
        block.startAt = (int) (m_iStartFrame - m_iNow);
    m_iNow += numFrames;
    m_iFrame.store (m_iNow, std::memory_order_release);
    return block;
}

int CRFCountInClock::GetBeat() const noexcept
{
    const long long frame = GetFrame();
    const double perBeat = GetFramesPerBeat();
    if (frame < 0 || perBeat <= 0.0)
        return -1;
    // The beat whose first frame has been reached.
    int beat = (int) std::floor ((double) frame / perBeat);
    // The division may round across a beat's edge, so both loops settle on BeatFrame's rule.
    while (beat > 0 && BeatFrame (perBeat, beat) > frame)
        --beat;
    while (BeatFrame (perBeat, beat + 1) <= frame)
        ++beat;
    return beat;
}

long long CRFCountInClock::BeatFrame (double framesPerBeat, int beat) noexcept
{
    return (long long) std::ceil ((double) beat * framesPerBeat);
}
