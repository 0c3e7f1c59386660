/*
 * Measures the time between taps in a ring buffer and turns the mean interval into beats per
 * minute. The tempo is kept until a later tap or Reset replaces it.
 */
#include "ui/sidebar/TapTempo.h"

#include <algorithm>
#include <chrono>

TapTempo::TapTempo (Clock clock) : m_clock (clock ? std::move (clock) : Clock (&TapTempo::SteadySeconds)) {}

double TapTempo::SteadySeconds()
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch());
    return (double) ns.count() / 1000000000.0;
}

bool TapTempo::Tap()
{
    const double t = m_clock();
    const double d = t - m_dLastTapTime;
    // With a minimum tempo of 20 the limit is 60 / 20 + 1 = 4 seconds.
    if (d > 60.0 / m_fMinimumTempo + 1.0)
    {
        std::fill (std::begin (m_adIntervals), std::end (m_adIntervals), 0.0);
        m_iTapsInSeries = 0;
        m_dSum = 0.0;
    }

    const int n = m_iTapsInSeries;
    m_adIntervals[m_iRingPosition % kRingSize] = d;
    ++m_iRingPosition;
    m_iTapsInSeries = n + 1;
    m_dLastTapTime = t;
    if (n == 0)
        return false;

    // The first tap's interval is stored but never averaged, as n counts only the gaps within the
    // series. Gaps of 0.5 and 0.7 s give 60 / 0.6 = 100.
    const int m = std::min (n, kMaxAveraged);
    for (int k = 0; k < m; ++k)
        m_dSum += m_adIntervals[(m_iRingPosition - 1 - k) % kRingSize];
    m_fTempo = (float) (60.0 / (m_dSum / m));
    m_dSum = 0.0;
    return true;
}

void TapTempo::Reset (float tempo)
{
    m_dLastTapTime = 0.0;
    m_dSum = 0.0;
    std::fill (std::begin (m_adIntervals), std::end (m_adIntervals), 0.0);
    m_iTapsInSeries = 0;
    m_iRingPosition = 0;
    m_fTempo = tempo;
}
