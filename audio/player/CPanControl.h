#pragma once

#include <atomic>

// Equal-power pan of a stereo pair, unity for both sides at the centre; other channel counts bypass.
class CPanControl
{
public:
    explicit CPanControl (unsigned short channels) noexcept : m_usNumChannels (channels < 2 ? channels : 2) {}

    void SetPan (float pan) noexcept;
    float GetPan() const noexcept { return m_fPan; }
    float GetLeftFactor() const noexcept { return m_fLeft; }
    float GetRightFactor() const noexcept { return m_fRight; }
    bool IsBypassed() const noexcept { return m_bBypass; }
    void Process (float** channels, unsigned int frames) const noexcept;

private:
    unsigned short m_usNumChannels;
    std::atomic<float> m_fPan { 0.0f };
    std::atomic<float> m_fLeft { 1.0f };
    std::atomic<float> m_fRight { 1.0f };
    std::atomic<bool> m_bBypass { true };
};
