/*
 * Runs each block through a fixed chain of stages in place and then meters the result, so the
 * peaks include gain, pan and fades. Parameters go straight to the stage that owns them, and the
 * sample rate to the stages that depend on it. Process raises the held peaks on the pull thread
 * while GetPeakLeveldB takes them from another, with atomic operations instead of a lock.
 */
#include "audio/player/CDynamicControl.h"

#include "base/CPcmUtil.h"

#include <algorithm>

CDynamicControl::CDynamicControl (unsigned short channels)
    : m_usNumChannels (std::min (channels, kMaxChannels)),
      m_dcCut (m_usNumChannels), m_gain (m_usNumChannels), m_pan (m_usNumChannels),
      m_fade (m_usNumChannels), m_phono (m_usNumChannels)
{
    m_invert.m_uiNumChannels = m_usNumChannels;
    ResetPeakLeveldB();
}

void CDynamicControl::SetFadeParams (int fadeInType, float fadeInSeconds, int fadeOutType, float fadeOutSeconds)
{
    m_fade.SetFadeInType (fadeInType);
    m_fade.SetFadeInTime (fadeInSeconds);
    m_fade.SetFadeOutType (fadeOutType);
    m_fade.SetFadeOutTime (fadeOutSeconds);
}

void CDynamicControl::GetFadeParams (int* fadeInType, float* fadeInSeconds, int* fadeOutType, float* fadeOutSeconds) const
{
    *fadeInType = m_fade.GetFadeInType();
    *fadeInSeconds = (float) m_fade.GetFadeInTime();
    *fadeOutType = m_fade.GetFadeOutType();
    *fadeOutSeconds = (float) m_fade.GetFadeOutTime();
}

void CDynamicControl::SetSampleRate (unsigned int rate)
{
    m_dcCut.SetSampleRate (rate);
    m_phono.SetSampleRate (rate);
    m_fade.SetSampleRate (rate);
}

int CDynamicControl::GetCurrentSignalStatus() const
{
    // A fade status other than 2 decides at once; the remaining settings count only when the fade
    // leaves the signal unaltered.
    if (const int fade = m_fade.GetStatus(); fade != 2)
        return fade;

    if (m_gain.GetGaindB() != 0.0f)
        return 1;

    return m_pan.GetPan() == 0.0f && m_dcCut.GetDcCutMode() == 0 && m_phono.GetPhonoEQType() == 0 ? 2 : 1;
}

float CDynamicControl::GetPeakLeveldB (int channel) noexcept
{
    if (channel < 0 || channel >= m_usNumChannels)
        return kNoPeak;

    // Reading and resetting in one exchange means a peak stored in between is not lost.
    return m_afPeak[channel].exchange (kNoPeak);
}

void CDynamicControl::ResetPeakLeveldB() noexcept
{
    for (auto& peak : m_afPeak)
        peak = kNoPeak;
}

unsigned int CDynamicControl::Process (float** channels, unsigned int frames) noexcept
{
    m_invert.Process (channels, frames);
    m_dcCut.Process (channels, frames);
    m_gain.Process (channels, frames);
    m_phono.Process (channels, frames);
    m_pan.Process (channels, frames);
    m_fade.Process (channels, frames);

    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
    {
        const float block = CPcmUtil::GetPeakLeveldB (channels[channel], frames);
        float held = m_afPeak[channel];

        // A failed exchange reloads held and compares again: if a reader resets -6 dB to -200 just
        // before -3 is stored, the retry still stores -3.
        while (block > held && ! m_afPeak[channel].compare_exchange_weak (held, block))
        {
        }
    }

    return frames;
}
