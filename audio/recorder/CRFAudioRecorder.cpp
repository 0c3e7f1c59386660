/*
 * Carries audio from a time-critical producer to a file: Push copies frames into a ring, and run
 * takes them out in blocks for the derived class's Write. The ring's fill count is the hand-over
 * between the two threads, while the write position belongs to Push and the read index to
 * TakeBlock. Start launches the writer thread, and CloseOutput lets it empty the ring and then
 * completes the file. CloseOutput must come from a derived destructor, because Write and Close are
 * virtual and need the derived part alive.
 */
#include "audio/recorder/CRFAudioRecorder.h"

#include <algorithm>
#include <cstring>

namespace
{
std::atomic<CRFRecorderCommandSink*> g_commandSink { nullptr };

int MaxFramesFor (double maxMinutes, double sampleRate)
{
    const double frames = maxMinutes * 60.0 * sampleRate;
    // Push takes 0 as no limit. The negated test brings NaN here as well as zero and negative
    // lengths; one minute at 44100 gives 2,646,000 frames.
    if (! (frames > 0.0))
        return 0;
    return static_cast<int> (std::min (frames, 2147483647.0));
}
} // namespace

void CRFAudioRecorder::SetCommandSink (CRFRecorderCommandSink* sink) noexcept
{
    g_commandSink.store (sink, std::memory_order_release);
}

CRFAudioRecorder::CRFAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes)
    : juce::Thread ("CRFAudioRecorder"),
      m_sPath (path),
      m_dSampleRate (sampleRate),
      m_iNumChannels (std::max (1, numChannels)),
      m_pRing (std::make_unique<CHVLRingBuffer<float>> (m_iNumChannels, kRingCapacity)),
      m_aBlockStorage (static_cast<size_t> (m_iNumChannels), std::vector<float> (kBlockSize, 0.0f)),
      m_iMaxFrames (MaxFramesFor (maxMinutes, sampleRate))
{
    for (auto& channel : m_aBlockStorage)
        m_ppBlockBuffers.push_back (channel.data());
}

CRFAudioRecorder::~CRFAudioRecorder()
{
    // Derived classes close first; this only guards against one that forgot.
    jassert (m_bClosed);
    stopThread (-1);
}

void CRFAudioRecorder::Start()
{
    if (! isThreadRunning())
        startThread();
}

int CRFAudioRecorder::Push (const float* const* channels, int frames) noexcept
{
    if (m_iMaxFrames != 0)
        frames = std::min (frames, m_iMaxFrames - m_iPushedFrames);

    if (frames <= 0)
        return 0;

    const int capacity = m_pRing->GetCapacity();
    // A block may be accepted in part, or refused when the ring is full. The acquire pairs with
    // the release in TakeBlock: space counts as free only after its samples were copied out.
    const int count = std::min (frames, capacity - m_pRing->m_iFillCount.load (std::memory_order_acquire));

    if (count > 0)
    {
        const int writeIndex = m_pRing->m_iWritePos;
        // With a capacity of 65536, a write position of 65000 and 1000 frames, 536 go to the end
        // and 464 to the start.
        const int first = std::min (count, capacity - writeIndex);

        for (int channel = 0; channel < m_iNumChannels; ++channel)
        {
            float* ring = m_pRing->m_ppChannels[channel];
            std::memcpy (ring + writeIndex, channels[channel], sizeof (float) * static_cast<size_t> (first));
            std::memcpy (ring, channels[channel] + first, sizeof (float) * static_cast<size_t> (count - first));
        }

        m_pRing->m_iWritePos = (writeIndex + count) % capacity;
        // Published last, so that the writer thread never sees frames whose samples are not yet in
        // place.
        m_pRing->m_iFillCount.fetch_add (count, std::memory_order_release);
    }

    m_iPushedFrames += std::max (0, count);

    if (m_iMaxFrames != 0 && m_iPushedFrames >= m_iMaxFrames)
        m_bLimitReached.store (true, std::memory_order_release);

    return std::max (0, count);
}

void CRFAudioRecorder::Stop()
{
    if (! isThreadRunning())
        return;

    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

int CRFAudioRecorder::TakeBlock (int frames) noexcept
{
    const int capacity = m_pRing->GetCapacity();
    const int first = std::min (frames, capacity - m_iReadIndex);

    for (int channel = 0; channel < m_iNumChannels; ++channel)
    {
        const float* ring = m_pRing->m_ppChannels[channel];
        std::memcpy (m_ppBlockBuffers[static_cast<size_t> (channel)], ring + m_iReadIndex, sizeof (float) * static_cast<size_t> (first));
        std::memcpy (m_ppBlockBuffers[static_cast<size_t> (channel)] + first, ring, sizeof (float) * static_cast<size_t> (frames - first));
    }

    m_iReadIndex = (m_iReadIndex + frames) % capacity;
    m_pRing->m_iFillCount.fetch_sub (frames, std::memory_order_release);
    return frames;
}

void CRFAudioRecorder::WriteBlock (int frames)
{
    TakeBlock (frames);

    // After a failure the ring is still emptied so the producer never stalls, but nothing more
    // goes to a file that is already broken.
    if (! HasWriteError() && ! Write (m_ppBlockBuffers.data(), frames))
        MarkWriteError();
}

void CRFAudioRecorder::run()
{
    while (! threadShouldExit())
    {
        if (m_bLimitReached.load (std::memory_order_acquire))
        {
            if (auto* sink = g_commandSink.load (std::memory_order_acquire))
                sink->PostRecorderCommand (kLimitReachedCommand);
            break;
        }

        // Exactly one block is not enough: 1024 frames wait and 1025 start a write. The notify in
        // Stop cuts the wait short.
        if (m_pRing->m_iFillCount.load (std::memory_order_acquire) <= m_iBlockSize)
        {
            wait (10);
            continue;
        }

        WriteBlock (m_iBlockSize);
    }

    // Reached after Stop and after the limit. The count is read again each round, and the final
    // block may be shorter than 1024.
    for (int fill = m_pRing->m_iFillCount.load (std::memory_order_acquire); fill > 0;
         fill = m_pRing->m_iFillCount.load (std::memory_order_acquire))
        WriteBlock (std::min (fill, m_iBlockSize));
}

void CRFAudioRecorder::CloseOutput()
{
    if (m_bClosed)
        return;

    // Set first, so that further calls from destructors up the class chain return without closing
    // twice.
    m_bClosed = true;
    Stop();

    // A thread that ended by itself after the limit has already drained; one that never ran
    // leaves its frames unwritten.
    stopThread (-1);

    if (! Close())
        MarkWriteError();
}
