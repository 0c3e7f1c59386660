/*
 * Looks up marker times by index or by time, relying on their ascending order for a binary search.
 */
#include "audio/file/CMarker.h"

#include <algorithm>

double CMarker::GetMarkerTimeSecond (int index) const
{
    return index < 0 || index >= GetNumMarkers() ? 0.0 : m_adTimes[(size_t) index];
}

int CMarker::TimeToMarkerIndex (double seconds) const
{
    // With markers at 1, 2 and 2 seconds, a time of 2 gives index 2.
    const auto later = std::upper_bound (m_adTimes.begin(), m_adTimes.end(), seconds);
    return (int) (later - m_adTimes.begin()) - 1;
}
