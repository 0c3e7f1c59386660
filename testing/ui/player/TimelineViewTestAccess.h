#pragma once

#include "ui/player/TimelineView.h"

namespace Riffolo
{
// Reads the timeline's follow and import state, its drop hint and its ruler.
struct TimelineViewTestAccess
{
    static juce::Label& hintLabel (TimelineView& v) { return v.m_hint; }
    static juce::ImageComponent& dragIcon (TimelineView& v) { return v.m_dragIcon; }
    static bool isFollowing (const TimelineView& v) { return v.m_bFollowing; }
    static bool isImporting (const TimelineView& v) { return v.m_bImporting; }
    static TimeScaleView* timeScale (const TimelineView& v) { return v.m_pTimeScale.get(); }
};
} // namespace Riffolo
