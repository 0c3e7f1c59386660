#pragma once

#include <cstdint>

// Polarity inverter of a playback output chain; flips the sign of every sample in place.
class CInvertControl
{
public:
    virtual ~CInvertControl() = default;

    // Returns numSamples; does nothing unless enabled with at least one channel.
    unsigned int Process (float** channels, unsigned int numSamples) const noexcept;

    bool m_bEnabled = false;
    std::uint32_t m_uiNumChannels = 0;
};
