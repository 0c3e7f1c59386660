#pragma once

#include "app/TaskFirer.h"
#include "ui/core/MainViewHost.h"
#include "ui/core/MenuBarBlocker.h"
#include "ui/core/PlaceholderView.h"
#include "ui/toolkit/CRFTextButton.h"

namespace Riffolo
{
// Stands for the count-in view of the recording workflow until the player views land: it covers the
// main pane, counts its lead-in beats on its timer and tells the workflow when the count has run out;
// its close button cancels the count-in. The menu bar is off while it counts. Message thread only.
class RecordingCountView : public PlaceholderView,
                           public TaskFirer,
                           public MenuBarBlocker,
                           public CountInBeat,
                           private juce::Button::Listener,
                           private juce::Timer
{
public:
    RecordingCountView();
    ~RecordingCountView() override;

    void setLeadInCount (int beats) noexcept override { m_iLeadIn = beats; }
    int getLeadInCount() const noexcept { return m_iLeadIn; }
    void startBeat (int periodMs) override;
    void stopBeat() override { stopTimer(); }
    int getBeatPeriod() const noexcept { return m_iPeriodMs; }
    juce::Button& getCloseButton() noexcept { return m_closeButton; }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    CRFTextButton m_closeButton;
    int m_iLeadIn = 0;
    int m_iPeriodMs = 0;
};
} // namespace Riffolo
