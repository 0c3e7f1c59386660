#pragma once

#include "app/TaskFirer.h"
#include "ui/main/RFMenuBarBlocker.h"
#include "ui/main/RFPlaceholderView.h"

namespace Riffolo
{
// Stands for the count-in view of the recording workflow until the player views land: it covers the
// main pane, counts its lead-in beats on its timer and tells the workflow when the count has run out.
// The menu bar is off while it counts. Message thread only.
class RecordingCountView : public PlaceholderView, public TaskFirer, public MenuBarBlocker, private juce::Timer
{
public:
    RecordingCountView();
    ~RecordingCountView() override;

    void setLeadInCount (int beats) noexcept { m_iLeadIn = beats; }
    int getLeadInCount() const noexcept { return m_iLeadIn; }
    void startBeat (int periodMs);
    void stopBeat() { stopTimer(); }
    int getBeatPeriod() const noexcept { return m_iPeriodMs; }

private:
    void timerCallback() override;

    int m_iLeadIn = 0;
    int m_iPeriodMs = 0;
};
} // namespace Riffolo
