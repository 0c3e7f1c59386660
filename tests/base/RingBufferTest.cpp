/*
 * Checks that the ring buffer keeps frames in order, accepts and returns only what fits, and works
 * with one writing and one reading thread without a lock. Block supplies counted samples with a
 * negated right channel, so a lost, repeated or swapped sample shows up in the comparison. Most
 * tests step through a ring of 8 frames, small enough to follow its positions by hand.
 */
#include "base/CHVLRingBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
// A two-channel block whose right channel is the left one negated.
struct Block
{
    // The right channel takes its size from the left, so left must stay declared first: members
    // are initialised in that order.
    explicit Block (int frames, float start = 0.0f) : left (static_cast<size_t> (frames)), right (left.size())
    {
        std::iota (left.begin(), left.end(), start);
        for (size_t i = 0; i < left.size(); ++i)
            right[i] = -left[i];
    }

    const float* const* source() { sources[0] = left.data(); sources[1] = right.data(); return sources; }
    float* const* dest() { dests[0] = left.data(); dests[1] = right.data(); return dests; }

    std::vector<float> left, right;
    const float* sources[2] {};
    float* dests[2] {};
};
} // namespace

TEST (RingBuffer, WriteAcceptsOnlyTheFreeFrames)
{
    CHVLRingBuffer<float> ring (2, 8);
    Block six (6), five (5);
    EXPECT_EQ (ring.Write (six.source(), 6), 6);
    // Six of eight frames are in use, so only two of the five are taken; the caller has to offer
    // the rest again.
    EXPECT_EQ (ring.Write (five.source(), 5), 2);
    EXPECT_EQ (ring.GetFillCount(), 8);
    EXPECT_EQ (ring.GetFreeCount(), 0);
    EXPECT_EQ (ring.Write (five.source(), 5), 0);
}

TEST (RingBuffer, FramesComeOutInOrderAcrossTheWrap)
{
    CHVLRingBuffer<float> ring (2, 8);
    Block first (6, 0.0f), second (5, 6.0f), out (7, 99.0f);

    ring.Write (first.source(), 6);
    Block drained (4);
    EXPECT_EQ (ring.Read (drained.dest(), 4), 4);
    EXPECT_EQ (drained.left, (std::vector<float> { 0, 1, 2, 3 }));

    // Writing starts at position 6 and fills 6, 7, 0, 1 and 2, which leaves the write position at
    // 3.
    EXPECT_EQ (ring.Write (second.source(), 5), 5); // wraps past the end
    EXPECT_EQ (ring.m_iWritePos, 3);
    EXPECT_EQ (ring.GetReadPosition(), 4);

    // Nine frames are requested but the block holds seven, exactly the 2 + 5 that are stored.
    EXPECT_EQ (ring.Read (out.dest(), 9), 7) << "only what is stored";
    EXPECT_EQ (out.left, (std::vector<float> { 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ (out.right, (std::vector<float> { -4, -5, -6, -7, -8, -9, -10 }));
    EXPECT_EQ (ring.GetFillCount(), 0);
}

TEST (RingBuffer, SkipDropsTheOldestFramesAndResetEmpties)
{
    CHVLRingBuffer<float> ring (2, 8);
    Block in (5);
    ring.Write (in.source(), 5);

    EXPECT_EQ (ring.Skip (2), 2);
    Block out (1, 99.0f);
    float* leftOnly[] = { out.left.data(), nullptr };
    EXPECT_EQ (ring.Read (leftOnly, 1), 1);
    EXPECT_EQ (out.left[0], 2.0f);
    EXPECT_EQ (out.right[0], -99.0f) << "a null destination channel is skipped";

    // Of five frames, two were skipped and one read, so two remain to be dropped.
    EXPECT_EQ (ring.Skip (10), 2);
    EXPECT_EQ (ring.Skip (1), 0);

    ring.Write (in.source(), 3);
    ring.Reset();
    EXPECT_EQ (ring.GetFillCount(), 0);
    EXPECT_EQ (ring.m_iWritePos, 0);
    EXPECT_EQ (ring.Read (out.dest(), 1), 0);
}

TEST (RingBuffer, OneWriterAndOneReaderWithoutALockKeepEveryFrameInOrder)
{
    CHVLRingBuffer<float> ring (2, 1000);
    constexpr int total = 2000000;

    std::thread writer ([&ring] {
        std::vector<float> left (97), right (97);
        int next = 0;
        while (next < total)
        {
            // Block lengths vary from 1 to 97 here and from 1 to 61 in the reader, so the wrap
            // falls at changing places within a block.
            const int n = std::min (1 + next % 97, total - next);
            // Values stay below 65536, which a float holds exactly, so the reader can compare for
            // equality.
            for (int i = 0; i < n; ++i)
                left[(size_t) i] = right[(size_t) i] = (float) ((next + i) % 65536);
            const float* source[] { left.data(), right.data() };
            // Advances only by the frames accepted; when the ring is full the rest is built and
            // offered again.
            next += ring.Write (source, n);
        }
    });

    std::vector<float> left (61), right (61);
    float* dest[] { left.data(), right.data() };
    int expected = 0, mismatches = 0;
    while (expected < total)
    {
        // May return 0 while the ring is empty; the loop then simply tries again.
        const int got = ring.Read (dest, 1 + expected % 61);
        for (int i = 0; i < got; ++i, ++expected)
            if (left[(size_t) i] != (float) (expected % 65536) || right[(size_t) i] != left[(size_t) i])
                ++mismatches;
    }
    writer.join();
    EXPECT_EQ (mismatches, 0);
    EXPECT_EQ (ring.GetFillCount(), 0);
}
