/*
 * Applies a fade-in and a fade-out to a stream of PCM blocks, in place, from a running frame
 * position. Setters that affect the fades recompute both lengths from the requested times, so a
 * fade shortened for a brief file grows back when the total time does. Position and delay offset
 * are stored as frames at the rate then in force and are not rescaled, so set the sample rate
 * before them.
 */
#include "audio/player/CFadeControl.h"

#include "base/CPcmUtil.h"

#include <algorithm>

void CFadeControl::SetSampleRate (unsigned int rate) noexcept { m_uSampleRate = rate; RecalculateLengths(); }
void CFadeControl::SetTotalTimeSecond (double seconds) noexcept { m_dTotalTime = seconds; RecalculateLengths(); }
void CFadeControl::SetCurTimeSecond (double seconds) noexcept { m_iPosition = (std::int64_t) (m_uSampleRate * seconds); }
void CFadeControl::SetDelayOffsetSeconds (double seconds) noexcept { m_uDelayOffset = (unsigned int) (int) (m_uSampleRate * seconds); }
void CFadeControl::SetFadeInType (int type) noexcept { m_iFadeInType = type; RecalculateLengths(); }
void CFadeControl::SetFadeInTime (double seconds) noexcept { m_dRequestedFadeIn = seconds; RecalculateLengths(); }
void CFadeControl::SetFadeOutType (int type) noexcept { m_iFadeOutType = type; RecalculateLengths(); }
void CFadeControl::SetFadeOutTime (double seconds) noexcept { m_dRequestedFadeOut = seconds; RecalculateLengths(); }

void CFadeControl::RecalculateLengths() noexcept
{
    const double rate = m_uSampleRate;
    m_iTotalLength = (std::int64_t) (m_dTotalTime * rate);
    m_iFadeInLength = m_iFadeInType > 0 ? std::max (0, (int) (m_dRequestedFadeIn * rate)) : 0;
    m_iFadeOutLength = m_iFadeOutType > 0 ? std::max (0, (int) (m_dRequestedFadeOut * rate)) : 0;

    // Both fades must fit in the file less one second: shorten both by the same amount.
    const std::int64_t room = std::max<std::int64_t> (0, m_iTotalLength - (std::int64_t) m_uSampleRate);
    const std::int64_t excess = (std::int64_t) m_iFadeInLength + m_iFadeOutLength - room;

    if (excess > 0)
    {
        // Rounded up so that an odd excess still fits: 3 frames over takes 2 from each fade.
        std::int64_t cut = (excess + 1) / 2;
        const std::int64_t shorter = std::min (m_iFadeInLength, m_iFadeOutLength);

        if (cut > shorter) // the shorter one ends at 0, the longer takes the rest
            cut = shorter;

        m_iFadeInLength -= (int) cut;
        m_iFadeOutLength -= (int) cut;
        const std::int64_t left = (std::int64_t) m_iFadeInLength + m_iFadeOutLength - room;

        if (left > 0)
        {
            // Reached only when the cut was capped, so one fade is already 0. With 4 s of room and
            // fades of 1 s and 6 s, the cut of 1.5 s is capped to 1 s, leaving 0 and 5 s; the last
            // second comes off here.
            int& longer = m_iFadeInLength > 0 ? m_iFadeInLength : m_iFadeOutLength;
            longer = (int) std::max<std::int64_t> (0, longer - left);
        }
    }

    m_dFadeInTime = rate > 0 ? m_iFadeInLength / rate : 0.0;
    m_dFadeOutTime = rate > 0 ? m_iFadeOutLength / rate : 0.0;
}

int CFadeControl::GetStatus() const noexcept
{
    // Returns 1 inside a fade, 0 before the fade-in starts or once the fade-out has ended, and 2
    // otherwise; without a fade-out it stays 2 past the end.
    const std::int64_t rel = m_iPosition - (std::int64_t) m_uDelayOffset;

    if (m_iFadeInLength > 0 && rel < m_iFadeInLength)
        return rel >= 0 ? 1 : 0;

    const std::int64_t o = rel + m_iFadeOutLength - m_iTotalLength;

    if (m_iFadeOutLength <= 0 || o <= 0)
        return 2;

    return o < m_iFadeOutLength ? 1 : 0;
}

void CFadeControl::Process (float** channels, unsigned int frames) noexcept
{
    const std::int64_t rel = m_iPosition - (std::int64_t) m_uDelayOffset;

    if (m_iFadeInLength > 0 && rel < m_iFadeInLength)
    {
        // Type 0 means no fade, so curve numbers passed on start at 0 for type 1.
        CPcmUtil::FadeIn (channels, channels, frames, m_usNumChannels, (unsigned int) m_iFadeInLength, rel, m_iFadeInType - 1);
    }
    else if (m_iFadeOutLength > 0)
    {
        const std::int64_t o = rel + m_iFadeOutLength - m_iTotalLength;

        // o is negative while the fade-out is still ahead: at -100, a 512-frame block reaches it
        // 100 frames in and must be processed already.
        if (o + (std::int64_t) frames > 0)
            CPcmUtil::FadeOut (channels, channels, frames, m_usNumChannels, (unsigned int) m_iFadeOutLength, o, m_iFadeOutType - 1);
    }

    // Advances even when no fade applied, since both fades are located from this count.
    m_iPosition += frames;
}
