#pragma once

#include <cstdint>

// Fade-in at the file's start and fade-out at its end, positioned on the file's timeline (shifted
// by the converter's delay). Type 0 no fade, 1 linear, 2 or more square law. Set-up calls come
// while no block runs, or under the engine's ring lock.
class CFadeControl
{
public:
    explicit CFadeControl (unsigned short channels) noexcept : m_usNumChannels (channels) {}

    void SetSampleRate (unsigned int rate) noexcept;
    void SetTotalTimeSecond (double seconds) noexcept;
    void SetCurTimeSecond (double seconds) noexcept;
    void SetDelayOffsetSeconds (double seconds) noexcept;
    void SetFadeInType (int type) noexcept;
    void SetFadeInTime (double seconds) noexcept;
    void SetFadeOutType (int type) noexcept;
    void SetFadeOutTime (double seconds) noexcept;

    int GetFadeInType() const noexcept { return m_iFadeInType; }
    int GetFadeOutType() const noexcept { return m_iFadeOutType; }
    double GetFadeInTime() const noexcept { return m_dFadeInTime; }
    double GetFadeOutTime() const noexcept { return m_dFadeOutTime; }
    // 0 silent, 1 fading, 2 full level.
    int GetStatus() const noexcept;

    void Process (float** channels, unsigned int frames) noexcept;

private:
    void RecalculateLengths() noexcept;

    unsigned short m_usNumChannels;
    unsigned int m_uSampleRate = 44100;
    std::int64_t m_iPosition = 0;
    double m_dTotalTime = 0.0;
    double m_dFadeInTime = 0.0, m_dFadeOutTime = 0.0;
    double m_dRequestedFadeIn = 0.0, m_dRequestedFadeOut = 0.0;
    unsigned int m_uDelayOffset = 0;
    std::int64_t m_iTotalLength = 0;
    int m_iFadeInLength = 0, m_iFadeOutLength = 0;
    int m_iFadeInType = 0, m_iFadeOutType = 0;
};
