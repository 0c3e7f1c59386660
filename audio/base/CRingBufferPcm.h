#pragma once

#include "audio/base/CSimpleBufferPcm.h"

#include <atomic>

// A lock-free ring of per-channel float frames for exactly one writer thread and one reader
// thread. The capacity is a power of two (a request that is not is rounded up); the ring holds at
// most capacity - 2 frames: the read index names the slot last read, the write index the next slot
// to write. The writer alone moves the write index, the reader alone the read index, each only
// after its copy is complete (release), reading the other index before it copies (acquire).
// Reset and QuickReset must not run while either side is active: the owner holds its locks
// around them. No operation allocates.
class CRingBufferPcm : public CSimpleBufferPcm
{
public:
    CRingBufferPcm (unsigned int capacity, unsigned short channels);

    // Zeroes the storage and empties the ring (read 0, write 1).
    void Reset() noexcept override;
    // Empties the ring without touching the samples; returns the new read index.
    unsigned int QuickReset() noexcept;

    unsigned int GetBufferWriteReadySamples() const noexcept;
    // True when strictly more than n frames are free.
    bool BufferWriteReady (unsigned int n) const noexcept { return GetBufferWriteReadySamples() > n; }
    unsigned int GetBufferFilledSamples() const noexcept;
    // filled / capacity x 100, at most 100.
    double GetBufferFilledPercent() const noexcept;

    // Writer: copies min(n, free) frames of every channel of src; returns the count written.
    unsigned int WriteToBuffer (const float* const* src, unsigned int n) noexcept;
    // Reader: copies up to n frames into every non-null channel of dst and zero-fills the rest of
    // the n frames when the ring runs empty; returns the count copied.
    unsigned int ReadFromBuffer (float* const* dst, unsigned int n) noexcept;
    // Reader: drops up to n of the oldest frames without copying; returns the count dropped.
    unsigned int DropFromBuffer (unsigned int n) noexcept;

private:
    static unsigned int RoundUpToPowerOfTwo (unsigned int n) noexcept;

    std::atomic<unsigned int> m_uiReadIndex { 0 };
    std::atomic<unsigned int> m_uiWriteIndex { 1 };
    unsigned int m_uiMask;
};
