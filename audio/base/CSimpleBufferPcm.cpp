/*
 * Owns the sample memory in m_apStorage and mirrors it as raw pointers in m_apfChannels, so
 * callers get a plain float** while the arrays are freed with the object.
 */
#include "audio/base/CSimpleBufferPcm.h"

#include <algorithm>

CSimpleBufferPcm::CSimpleBufferPcm (unsigned int frames, unsigned short channels)
    : m_usNumChannels (std::min (channels, kMaxChannels)), m_uiLength (frames)
{
    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
    {
        m_apStorage[channel] = std::make_unique<float[]> (frames); // value-initialised: zeroed
        m_apfChannels[channel] = m_apStorage[channel].get();
    }
}

void CSimpleBufferPcm::Reset() noexcept
{
    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
        Reset (channel);
}

void CSimpleBufferPcm::Reset (unsigned short channel) noexcept
{
    // With two channels, Reset (5) stops here and never reaches the null pointer at index 5.
    if (channel < m_usNumChannels)
        std::fill_n (m_apfChannels[channel], m_uiLength, 0.0f);
}
