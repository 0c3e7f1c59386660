/*
 * Derives a left and a right gain once, when the pan position is set, so that the per-block loop
 * only multiplies.
 */
#include "audio/player/CPanControl.h"

#include "base/CHVLMath.h"

#include <cmath>

void CPanControl::SetPan (float pan) noexcept
{
    constexpr float kSqrt2 = 1.41421356f;
    constexpr double kQuarterPi = kHVLPi<double> / 4;

    // NaN would fail both range tests below and reach the trigonometry, so it is taken as centre.
    if (pan == 0.0f || m_usNumChannels != 2 || std::isnan (pan))
    {
        m_bBypass = true;
        m_fPan = 0.0f;
        m_fLeft = 1.0f;
        m_fRight = 1.0f;
        return;
    }

    m_bBypass = false;

    if (pan <= -1.0f)
    {
        m_fPan = -1.0f;
        m_fLeft = kSqrt2;
        m_fRight = 0.0f;
    }
    else if (pan >= 1.0f)
    {
        m_fPan = 1.0f;
        m_fLeft = 0.0f;
        m_fRight = kSqrt2;
    }
    else
    {
        // Maps -1..1 to 0..pi/2, which keeps the squared gains summing to 2: pan 0.5 gives about
        // 0.54 left and 1.31 right.
        const double theta = (1.0 + pan) * kQuarterPi;
        m_fPan = pan;
        m_fLeft = (float) (std::cos (theta) * kSqrt2);
        m_fRight = (float) (std::sin (theta) * kSqrt2);
    }
}

void CPanControl::Process (float** channels, unsigned int frames) const noexcept
{
    if (m_bBypass)
        return;

    const float left = m_fLeft, right = m_fRight;

    for (unsigned int i = 0; i < frames; ++i)
    {
        channels[0][i] *= left;
        channels[1][i] *= right;
    }
}
