#pragma once

#include "ui/sidebar/SegmentedLevelMeter.h"

namespace Riffolo
{
// Reads a meter's level, peak, hold counter and lit segments.
struct SegmentedLevelMeterTestAccess
{
    static double level (const SegmentedLevelMeter& m) { return m.m_dLevel; }
    static double peak (const SegmentedLevelMeter& m) { return m.m_dPeak; }
    static int holdCounter (const SegmentedLevelMeter& m) { return m.m_iHold; }
    static int litSegments (const SegmentedLevelMeter& m) { return m.litSegments(); }
};
} // namespace Riffolo
