/*
 * Negates the samples of the first m_uiNumChannels buffers in place, skipping null channel
 * pointers, and returns the frame count unchanged whether or not it processed anything.
 */
#include "engine/CInvertControl.h"

unsigned int CInvertControl::Process (float** channels, unsigned int numSamples) const noexcept
{
    if (! m_bEnabled || m_uiNumChannels == 0 || numSamples == 0 || channels == nullptr)
        return numSamples;

    for (std::uint32_t c = 0; c < m_uiNumChannels; ++c)
    {
        float* samples = channels[c];
        if (samples == nullptr)
            continue;

        for (unsigned int i = 0; i < numSamples; ++i)
            samples[i] = -samples[i];
    }

    return numSamples;
}
