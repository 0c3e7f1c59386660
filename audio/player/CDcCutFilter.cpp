/*
 * Removes a constant offset from each channel in place with a one-pole recursion. A setter that
 * really changes its value goes through SelectFeedback, which picks the feedback and clears the
 * history. Process carries that history from block to block.
 */
#include "audio/player/CDcCutFilter.h"

void CDcCutFilter::SetDcCutMode (int mode) noexcept
{
    if (mode == m_iMode)
        return;

    m_iMode = mode;
    SelectFeedback();
}

void CDcCutFilter::SetSampleRate (unsigned int rate) noexcept
{
    if (rate == m_uSampleRate)
        return;

    m_uSampleRate = rate;
    SelectFeedback();
}

void CDcCutFilter::SelectFeedback() noexcept
{
    // The corner is about (1 - R) * rate / (2 * pi): 0.9 Hz for 0.99987 at 44,100 Hz, 1 Hz for
    // 0.9999978 at 2,822,400 Hz.
    m_fR = m_iMode == 0 ? 1.0f : (m_uSampleRate <= 192000 ? 0.99987f : 0.9999978f);

    for (int channel = 0; channel < 4; ++channel)
        m_afPrevIn[channel] = m_afPrevOut[channel] = 0.0f;
}

void CDcCutFilter::Process (float** channels, unsigned int frames) noexcept
{
    if (m_iMode == 0)
        return;

    constexpr float kAntiDenormal = 1.0e-18f;

    for (unsigned short channel = 0; channel < m_usNumChannels; ++channel)
    {
        float* samples = channels[channel];
        float x1 = m_afPrevIn[channel], y1 = m_afPrevOut[channel];

        for (unsigned int i = 0; i < frames; ++i)
        {
            const float x = samples[i];
            float y = m_fR * y1 + (x - x1);
            const float d = y >= 0.0f ? kAntiDenormal : -kAntiDenormal;
            // Rounds a tail that has decayed far below 1e-18 to zero, so denormals do not
            // circulate in the feedback.
            y = y + d - d;
            x1 = x;
            y1 = y;
            samples[i] = y;
        }

        m_afPrevIn[channel] = x1;
        m_afPrevOut[channel] = y1;
    }
}
