/*
 * Checks the planar sample buffer, the ring buffer built for one writer and one reader, and the
 * thread class. Numbered frames go into the ring and must come out in sequence, which exposes a
 * lost, repeated or swapped frame at once, first on one thread and then between two. The thread
 * tests drive a small subclass whose atomic flags decide when its loop may end, so that a stop
 * request can be obeyed or held up on purpose.
 */
#include "audio/base/CRingBufferPcm.h"
#include "audio/base/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Two channels of n frames: channel c, frame i holds first + i + c * 0.5.
struct Frames
{
    Frames (unsigned int n, float first = 0.0f) : left (n), right (n)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            left[i] = first + static_cast<float> (i);
            right[i] = left[i] + 0.5f;
        }
    }

    float** get() { return channels; }

    std::vector<float> left, right;
    // Declared after the vectors because members are built in that order; data() needs them at
    // full size.
    float* channels[2] { left.data(), right.data() };
};
} // namespace

TEST (SimpleBufferPcm, ChannelCountIsCappedAndUnusedPointersAreNull)
{
    // Eleven channels are asked for and eight are kept; the pointer table has eight entries for a
    // smaller count too.
    CSimpleBufferPcm buffer (16, 11);
    EXPECT_EQ (buffer.GetNumChannels(), 8);

    CSimpleBufferPcm stereo (16, 2);
    float** channels = stereo.GetBufferPointer();
    ASSERT_NE (channels[0], nullptr);
    ASSERT_NE (channels[1], nullptr);
    for (int c = 2; c < 8; ++c)
        EXPECT_EQ (channels[c], nullptr);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (channels[0][i], 0.0f);

    channels[0][3] = 1.0f;
    channels[1][3] = 2.0f;
    stereo.Reset (7); // beyond the count: nothing
    stereo.Reset (1);
    EXPECT_EQ (channels[0][3], 1.0f);
    EXPECT_EQ (channels[1][3], 0.0f);
    stereo.Reset();
    EXPECT_EQ (channels[0][3], 0.0f);
}

TEST (RingBufferPcm, HoldsCapacityMinusTwoFrames)
{
    CRingBufferPcm ring (64, 2);
    EXPECT_EQ (ring.GetBufferFilledSamples(), 0u);
    EXPECT_EQ (ring.GetBufferWriteReadySamples(), 62u);
    // This test is strict: with 62 frames free it accepts 61 and refuses 62, although a write of
    // 62 does fit.
    EXPECT_TRUE (ring.BufferWriteReady (61));
    EXPECT_FALSE (ring.BufferWriteReady (62));

    Frames in (64);
    // A write that is too large is not refused but cut to what fits, so callers must use the
    // returned count.
    EXPECT_EQ (ring.WriteToBuffer (in.get(), 64), 62u);
    EXPECT_EQ (ring.GetBufferFilledSamples(), 62u);
    EXPECT_EQ (ring.GetBufferWriteReadySamples(), 0u);
    EXPECT_EQ (ring.WriteToBuffer (in.get(), 1), 0u);
    // The percentage is of the 64 slots, not the 62 usable ones, so a full ring shows 96.875.
    EXPECT_NEAR (ring.GetBufferFilledPercent(), 62.0 * 100.0 / 64.0, 1e-9);
    EXPECT_EQ (ring.WriteToBuffer (in.get(), 0), 0u);
}

TEST (RingBufferPcm, FramesComeOutInOrderAcrossTheWrap)
{
    CRingBufferPcm ring (16, 2);
    Frames out (16);
    unsigned int next = 0;

    // Write 5, read 3, many times over: the indices wrap several times.
    for (int pass = 0; pass < 40; ++pass)
    {
        Frames in (5, static_cast<float> (pass * 5));
        ASSERT_EQ (ring.WriteToBuffer (in.get(), 5), 5u);

        // An even pass leaves 5 - 3 = 2 frames and the odd one after it takes those and its own 5.
        // The fill never exceeds 7 of 14, so each write fits, and 200 frames pass through 16
        // slots.
        const unsigned int n = ring.ReadFromBuffer (out.get(), pass % 2 == 0 ? 3u : 7u);
        for (unsigned int i = 0; i < n; ++i, ++next)
        {
            ASSERT_EQ (out.left[i], static_cast<float> (next));
            ASSERT_EQ (out.right[i], static_cast<float> (next) + 0.5f);
        }
    }
}

TEST (RingBufferPcm, ReadingMoreThanFilledZeroFillsTheRestAndSkipsNullChannels)
{
    CRingBufferPcm ring (32, 2);
    Frames in (4, 1.0f);
    ring.WriteToBuffer (in.get(), 4);

    // Filled with 99 beforehand so that both zeros written and samples left alone can be seen.
    Frames out (10, 99.0f);
    float* leftOnly[2] { out.left.data(), nullptr };
    // The count is of real frames only, although ten were written to the left channel.
    EXPECT_EQ (ring.ReadFromBuffer (leftOnly, 10), 4u);

    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ (out.left[i], 1.0f + static_cast<float> (i));
    for (unsigned int i = 4; i < 10; ++i)
        EXPECT_EQ (out.left[i], 0.0f);
    EXPECT_EQ (out.right[0], 99.5f); // untouched
    EXPECT_EQ (ring.ReadFromBuffer (out.get(), 0), 0u);
}

TEST (RingBufferPcm, QuickResetEmptiesWithoutTouchingSamplesAndResetZeroes)
{
    CRingBufferPcm ring (16, 2);
    Frames in (6, 3.0f);
    ring.WriteToBuffer (in.get(), 6);

    ring.QuickReset();
    EXPECT_EQ (ring.GetBufferFilledSamples(), 0u);
    EXPECT_EQ (ring.GetBufferWriteReadySamples(), 14u);
    EXPECT_EQ (ring.GetBufferPointer()[0][1], 3.0f); // the first frame went to slot 1

    ring.Reset();
    EXPECT_EQ (ring.GetBufferPointer()[0][1], 0.0f);
    EXPECT_EQ (ring.GetBufferFilledSamples(), 0u);
}

TEST (RingBufferPcm, DropSkipsTheOldestFrames)
{
    CRingBufferPcm ring (16, 2);
    Frames in (8);
    ring.WriteToBuffer (in.get(), 8);
    EXPECT_EQ (ring.DropFromBuffer (3), 3u);

    Frames out (8);
    EXPECT_EQ (ring.ReadFromBuffer (out.get(), 2), 2u);
    // Frames 0 to 2 were dropped, so 3 is now the oldest.
    EXPECT_EQ (out.left[0], 3.0f);
    // 8 - 3 - 2 = 3 frames were left; a larger request drops just those.
    EXPECT_EQ (ring.DropFromBuffer (100), 3u);
    EXPECT_EQ (ring.GetBufferFilledSamples(), 0u);
}

TEST (RingBufferPcm, OneWriterAndOneReaderPassEveryFrameInOrder)
{
    CRingBufferPcm ring (1024, 2);
    // Well below 2^24, so a float holds each frame number exactly and == is a fair test.
    constexpr unsigned int kTotal = 500000;

    std::thread writer ([&ring]
    {
        Frames block (97);
        for (unsigned int sent = 0; sent < kTotal;)
        {
            for (unsigned int i = 0; i < 97; ++i)
            {
                block.left[i] = static_cast<float> (sent + i);
                // The opposite sign shows if the channels are ever swapped.
                block.right[i] = -static_cast<float> (sent + i);
            }
            // Moves on only by what the ring took; a frame that did not fit is numbered again and
            // sent in the next block. The min keeps the total at exactly kTotal.
            sent += ring.WriteToBuffer (block.get(), std::min (97u, kTotal - sent));
            std::this_thread::yield();
        }
    });

    Frames out (61);
    unsigned int received = 0;
    bool inOrder = true;
    while (received < kTotal && inOrder)
    {
        // An empty ring gives 0, and the loop just tries again.
        const unsigned int n = ring.ReadFromBuffer (out.get(), 61);
        for (unsigned int i = 0; i < n; ++i, ++received)
            inOrder = inOrder && out.left[i] == static_cast<float> (received) && out.right[i] == -static_cast<float> (received);
    }
    writer.join();
    EXPECT_TRUE (inOrder) << "at frame " << received;
}

namespace
{
class CountingThread : public CThread
{
public:
    // Must stop here and not in the base destructor: Run uses the atomics below, which are gone by
    // then. The wait has no limit, so a test that sets ignoreExit must let the loop end first.
    ~CountingThread() override { StopThread (-1); }

    std::atomic<int> runs { 0 };
    std::atomic<bool> ignoreExit { false };
    std::atomic<bool> release { false };

protected:
    int Run() override
    {
        ++runs;
        // Ends on release, or on a stop request unless ignoreExit holds it off.
        while (! (ThreadShouldExit() && ! ignoreExit) && ! release)
            Sleep (1);
        return 0;
    }
};
} // namespace

TEST (Thread, SchedulerPriorityMapping)
{
    // Ten times the request, kept within 1 to 99. For 1 << 30 the product would overflow an int,
    // so the limit has to act before it is formed.
    const struct { int requested, expected; } cases[] { { -5, 1 }, { 0, 1 }, { 1, 10 }, { 3, 30 }, { 9, 90 }, { 10, 99 }, { 12, 99 }, { 1 << 30, 99 } };
    for (const auto& c : cases)
        EXPECT_EQ (CThread::SchedulerPriority (c.requested), c.expected) << c.requested;
}

TEST (Thread, StopEndsTheThreadCooperatively)
{
    CountingThread thread;
    EXPECT_FALSE (thread.IsThreadRunning());
    thread.StartThread (0);
    // Already true when StartThread returns, whether or not Run has got going.
    EXPECT_TRUE (thread.IsThreadRunning());
    EXPECT_TRUE (thread.StopThread (5000));
    EXPECT_FALSE (thread.IsThreadRunning());
    // The stop request stays set after the thread has ended.
    EXPECT_TRUE (thread.ThreadShouldExit());
    EXPECT_TRUE (thread.StopThread (100)); // nothing runs: at once
}

TEST (Thread, NegativeTimeOutWaitsUntilRunReturns)
{
    CountingThread thread;
    thread.ignoreExit = true;
    thread.StartThread (3);

    // StopThread blocks this thread, so the release has to come from another one.
    std::thread releaser ([&thread]
    {
        CThread::Sleep (50);
        thread.release = true;
    });
    EXPECT_TRUE (thread.StopThread (-1));
    EXPECT_FALSE (thread.IsThreadRunning());
    // With the stop request ignored, only release could end Run; seeing it set shows that the call
    // really waited.
    EXPECT_TRUE (thread.release);
    releaser.join();
}

TEST (Thread, ABusyThreadIsNeverAbandoned)
{
    CountingThread thread;
    thread.ignoreExit = true;
    thread.StartThread (1);

    EXPECT_FALSE (thread.StopThread (30)); // still busy: reported, not cancelled
    EXPECT_TRUE (thread.IsThreadRunning());

    // Restarting waits for the old run to end before the second one starts.
    std::thread releaser ([&thread]
    {
        CThread::Sleep (50);
        thread.release = true;
    });
    thread.StartThread (1);
    releaser.join();
    while (thread.runs < 2) // the new thread counts its run when it gets going
        std::this_thread::yield();
    // The second run starts with release still set and may be over already. If it is still
    // looping, clearing ignoreExit lets the stop request end it.
    thread.ignoreExit = false;
    thread.release = false;
    EXPECT_TRUE (thread.StopThread (5000));
}
