/*
 * Passes audio frames from one writing thread to one reading thread through a ring per channel.
 * Each side copies in up to two pieces around the end of the storage and then publishes its own
 * index, so the other side never counts frames still being copied. Fill levels are unsigned index
 * differences cut down by the mask, which stay correct after an index wraps.
 */
#include "audio/base/CRingBufferPcm.h"

#include "base/CPcmUtil.h"

#include <algorithm>
#include <cstring>

// The mask is taken from the rounded length, and works as a modulo only because that is a power of
// two.
CRingBufferPcm::CRingBufferPcm (unsigned int capacity, unsigned short channels)
    : CSimpleBufferPcm (RoundUpToPowerOfTwo (capacity), channels), m_uiMask (m_uiLength - 1)
{
    Reset();
}

unsigned int CRingBufferPcm::RoundUpToPowerOfTwo (unsigned int n) noexcept
{
    // The smallest ring has 4 slots; a request for 5 gives 8.
    unsigned int power = 4;

    while (power < n)
        power <<= 1;

    return power;
}

void CRingBufferPcm::Reset() noexcept
{
    CSimpleBufferPcm::Reset();
    m_uiReadIndex.store (0, std::memory_order_relaxed);
    m_uiWriteIndex.store (1, std::memory_order_release);
}

unsigned int CRingBufferPcm::QuickReset() noexcept
{
    // Placing read one slot behind write is what empty means: with write at 5, read becomes 4 and
    // the filled count is 5 - 4 - 1 = 0.
    const unsigned int read = (m_uiWriteIndex.load (std::memory_order_acquire) - 1) & m_uiMask;
    m_uiReadIndex.store (read, std::memory_order_release);
    return read;
}

unsigned int CRingBufferPcm::GetBufferWriteReadySamples() const noexcept
{
    // With 8 slots just after Reset(), (0 - 1 - 1) & 7 gives 6 free frames. Once write reaches 7
    // the result is 0, so a full ring differs from an empty one.
    return (m_uiReadIndex.load (std::memory_order_acquire) - m_uiWriteIndex.load (std::memory_order_acquire) - 1) & m_uiMask;
}

unsigned int CRingBufferPcm::GetBufferFilledSamples() const noexcept
{
    return (m_uiWriteIndex.load (std::memory_order_acquire) - m_uiReadIndex.load (std::memory_order_acquire) - 1) & m_uiMask;
}

double CRingBufferPcm::GetBufferFilledPercent() const noexcept
{
    return std::min (100.0, GetBufferFilledSamples() * 100.0 / m_uiLength);
}

unsigned int CRingBufferPcm::WriteToBuffer (const float* const* src, unsigned int n) noexcept
{
    const unsigned int write = m_uiWriteIndex.load (std::memory_order_relaxed);
    const unsigned int read = m_uiReadIndex.load (std::memory_order_acquire);
    const unsigned int count = std::min (n, (read - write - 1) & m_uiMask);

    if (count == 0)
        return 0;

    // With 8 slots, write at 6 and 4 frames to store, 2 go to slots 6 and 7, 2 to slots 0 and 1,
    // and write becomes 2.
    const unsigned int first = std::min (count, m_uiLength - write);

    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
    {
        std::memcpy (m_apfChannels[channel] + write, src[channel], first * sizeof (float));
        std::memcpy (m_apfChannels[channel], src[channel] + first, (count - first) * sizeof (float));
    }

    m_uiWriteIndex.store ((write + count) & m_uiMask, std::memory_order_release);
    return count;
}

unsigned int CRingBufferPcm::ReadFromBuffer (float* const* dst, unsigned int n) noexcept
{
    if (n == 0)
        return 0;

    const unsigned int read = m_uiReadIndex.load (std::memory_order_relaxed);
    const unsigned int write = m_uiWriteIndex.load (std::memory_order_acquire);
    const unsigned int count = std::min (n, (write - read - 1) & m_uiMask);
    // The read index names a slot already consumed, so the oldest unread frame is one further on.
    const unsigned int start = (read + 1) & m_uiMask;
    const unsigned int first = std::min (count, m_uiLength - start);

    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
    {
        // A skipped channel still loses these frames, because the read index is shared by all
        // channels.
        if (dst[channel] == nullptr)
            continue;

        std::memcpy (dst[channel], m_apfChannels[channel] + start, first * sizeof (float));
        std::memcpy (dst[channel] + first, m_apfChannels[channel], (count - first) * sizeof (float));
    }

    if (count < n)
        CPcmUtil::FillSilence (dst, n - count, m_usNumChannels, count);

    m_uiReadIndex.store ((read + count) & m_uiMask, std::memory_order_release);
    return count;
}

unsigned int CRingBufferPcm::DropFromBuffer (unsigned int n) noexcept
{
    const unsigned int read = m_uiReadIndex.load (std::memory_order_relaxed);
    const unsigned int write = m_uiWriteIndex.load (std::memory_order_acquire);
    const unsigned int count = std::min (n, (write - read - 1) & m_uiMask);
    m_uiReadIndex.store ((read + count) & m_uiMask, std::memory_order_release);
    return count;
}
