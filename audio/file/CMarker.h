#pragma once

#include <vector>

// Marker times in seconds, in ascending order.
class CMarker
{
public:
    int GetNumMarkers() const { return (int) m_adTimes.size(); }
    double GetMarkerTimeSecond (int index) const;
    // Index of the last marker not later than seconds; -1 before the first.
    int TimeToMarkerIndex (double seconds) const;

    void SetMarkers (std::vector<double> times) { m_adTimes = std::move (times); }
    void Clear() { m_adTimes.clear(); }

private:
    std::vector<double> m_adTimes;
};
