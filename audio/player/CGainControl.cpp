/*
 * Turns a decibel setting into a linear factor and scales the channel buffers in place by it,
 * skipping exact unity.
 */
#include "audio/player/CGainControl.h"

#include "base/CDataUtil.h"
#include "base/CPcmUtil.h"

void CGainControl::SetGaindB (float dB) noexcept
{
    m_fGaindB = dB;
    m_fGain = CDataUtil::DBToAmplitude (dB);
}

void CGainControl::Process (float** channels, unsigned int frames) const noexcept
{
    const float gain = m_fGain;

    if (gain != 1.0f)
        CPcmUtil::ChangeAmplitude (channels, channels, frames, m_usNumChannels, gain);
}
