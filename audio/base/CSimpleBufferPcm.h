#pragma once

#include <memory>

// A fixed set of up to eight per-channel float arrays, allocated and zeroed at construction. No
// operation allocates; the owner decides which thread touches the samples.
class CSimpleBufferPcm
{
public:
    static constexpr unsigned short kMaxChannels = 8;

    // Uses min(channels, 8) channels of frames samples each.
    CSimpleBufferPcm (unsigned int frames, unsigned short channels);
    virtual ~CSimpleBufferPcm() = default;

    // Zeroes every sample of every channel.
    virtual void Reset() noexcept;
    // Zeroes one channel; a channel at or above the count does nothing.
    void Reset (unsigned short channel) noexcept;

    unsigned short GetNumChannels() const noexcept { return m_usNumChannels; }
    // The eight channel pointers; those beyond the channel count are null.
    float** GetBufferPointer() noexcept { return m_apfChannels; }
    const float* const* GetBufferPointer() const noexcept { return m_apfChannels; }

protected:
    float* m_apfChannels[kMaxChannels] {};
    unsigned short m_usNumChannels;
    unsigned int m_uiLength;

private:
    std::unique_ptr<float[]> m_apStorage[kMaxChannels];

    CSimpleBufferPcm (const CSimpleBufferPcm&) = delete;
    CSimpleBufferPcm& operator= (const CSimpleBufferPcm&) = delete;
};
