/*
 * Holds one gain twice, as decibels to read back and as the factor for processing; each is atomic
 * alone, not the pair.
 */
#pragma once

#include <atomic>

// Gain stage of the playback output chain.
class CGainControl
{
public:
    explicit CGainControl (unsigned short channels) noexcept : m_usNumChannels (channels) {}

    void SetGaindB (float dB) noexcept;
    float GetGaindB() const noexcept { return m_fGaindB; }
    void Process (float** channels, unsigned int frames) const noexcept;

private:
    std::atomic<float> m_fGaindB { 0.0f };
    std::atomic<float> m_fGain { 1.0f };
    unsigned short m_usNumChannels;
};
