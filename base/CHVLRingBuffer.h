#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// A planar multichannel ring of fixed capacity, allocated once at construction; Write, Read, Skip and
// Reset never allocate. One thread may write (Write) while another reads (Read, Skip) without a lock:
// each side owns its own position and the frames pass through the atomic fill count. Reset is for
// when neither side is inside the ring. A user that keeps its own read index instead (the recorder)
// may read the channel arrays directly and hand frames over through the fill count alone.
template <typename T>
class CHVLRingBuffer
{
    static_assert (std::is_trivially_copyable_v<T>, "the ring copies samples with memcpy");

public:
    CHVLRingBuffer (int iNumChannels, int iCapacity)
        : m_iNumChannels (std::max (0, iNumChannels)),
          m_iCapacity (std::max (0, iCapacity)),
          m_storage (static_cast<size_t> (m_iNumChannels) * static_cast<size_t> (m_iCapacity), T {}),
          m_apChannels (static_cast<size_t> (m_iNumChannels), nullptr)
    {
        for (int channel = 0; channel < m_iNumChannels; ++channel)
            m_apChannels[static_cast<size_t> (channel)] = m_storage.data() + static_cast<size_t> (channel) * static_cast<size_t> (m_iCapacity);

        m_ppChannels = m_apChannels.data();
    }

    virtual ~CHVLRingBuffer() = default;

    // Copies up to n frames of every channel in; returns the number accepted, the rest is dropped.
    int Write (const T* const* ppSource, int n) noexcept
    {
        const int fill = m_iFillCount.load (std::memory_order_acquire);
        const int count = std::min (n, m_iCapacity - fill);

        if (count <= 0)
            return 0;

        const int first = std::min (count, m_iCapacity - m_iWritePos);

        for (int channel = 0; channel < m_iNumChannels; ++channel)
        {
            const T* source = ppSource[channel];
            T* ring = m_ppChannels[channel];
            std::memcpy (ring + m_iWritePos, source, sizeof (T) * static_cast<size_t> (first));
            std::memcpy (ring, source + first, sizeof (T) * static_cast<size_t> (count - first));
        }

        m_iWritePos = (m_iWritePos + count) % m_iCapacity;
        m_iFillCount.fetch_add (count, std::memory_order_release);
        return count;
    }

    // Copies up to n frames of every non-null destination channel out; returns the number read.
    int Read (T* const* ppDest, int n) noexcept
    {
        const int fill = m_iFillCount.load (std::memory_order_acquire);
        const int count = std::min (n, fill);

        if (count <= 0)
            return 0;

        const int readPos = m_iReadPos;
        const int first = std::min (count, m_iCapacity - readPos);

        for (int channel = 0; channel < m_iNumChannels; ++channel)
        {
            T* dest = ppDest[channel];

            if (dest == nullptr)
                continue;

            const T* ring = m_ppChannels[channel];
            std::memcpy (dest, ring + readPos, sizeof (T) * static_cast<size_t> (first));
            std::memcpy (dest + first, ring, sizeof (T) * static_cast<size_t> (count - first));
        }

        m_iReadPos = (readPos + count) % m_iCapacity;
        m_iFillCount.fetch_sub (count, std::memory_order_release);
        return count;
    }

    // Drops up to n of the oldest frames without copying; returns the number dropped.
    int Skip (int n) noexcept
    {
        const int count = std::min (n, m_iFillCount.load (std::memory_order_acquire));

        if (count <= 0)
            return 0;

        m_iReadPos = (m_iReadPos + count) % m_iCapacity;
        m_iFillCount.fetch_sub (count, std::memory_order_release);
        return count;
    }

    void Reset() noexcept
    {
        m_iWritePos = 0;
        m_iReadPos = 0;
        m_iFillCount.store (0, std::memory_order_release);
    }

    // Where the oldest unread frame lies; the reading side's own position.
    int GetReadPosition() const noexcept { return m_iReadPos; }

    int GetFillCount() const noexcept { return m_iFillCount.load (std::memory_order_acquire); }
    int GetFreeCount() const noexcept { return m_iCapacity - GetFillCount(); }
    int GetNumChannels() const noexcept { return m_iNumChannels; }
    int GetCapacity() const noexcept { return m_iCapacity; }

private:
    const int m_iNumChannels;
    const int m_iCapacity;
    std::vector<T> m_storage;
    std::vector<T*> m_apChannels;
    int m_iReadPos = 0; // next frame to read, owned by the consumer

public:
    // The fields users that drive the ring themselves work with.
    T** m_ppChannels = nullptr;      // one array of m_iCapacity samples per channel
    int m_iWritePos = 0;             // next frame to write, owned by the producer
    std::atomic<int> m_iFillCount { 0 }; // frames written and not yet read

    CHVLRingBuffer (const CHVLRingBuffer&) = delete;
    CHVLRingBuffer& operator= (const CHVLRingBuffer&) = delete;
};
