#pragma once

#include "ui/player/RecordingCountView.h"

namespace Riffolo
{
// Reads whether the count's beats come from the engine's count-in clock, what it shows and where, its lead-in and beat.
struct RecordingCountViewTestAccess
{
    static bool onClock (const RecordingCountView& v) { return v.m_bOnClock; }
    static juce::Rectangle<int> textBounds (const RecordingCountView& v) { return v.getTextBounds(); }
    static juce::String shownText (const RecordingCountView& v) { return v.getShownText(); }
    static int leadInCount (const RecordingCountView& v) { return v.m_iLeadIn; }
    static int beatPeriod (const RecordingCountView& v) { return v.m_iPeriodMs; }
};
} // namespace Riffolo
