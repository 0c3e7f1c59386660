#pragma once

#include "app/TaskFirer.h"
#include "ui/core/MainViewHost.h"
#include "ui/core/MenuBarBlocker.h"
#include "ui/toolkit/CRFTextButton.h"

namespace Riffolo
{
// The count-in of a recording over the darkened main pane: "Are You Ready?" through the lead-in,
// one blank beat, then 4, 3, 2, 1 on the beat, then the workflow's start and exit events, fired
// from posted messages. Its close button cancels the count-in. The menu bar is off while it is
// open. Message thread only.
class RecordingCountView : public juce::Component,
                           public TaskFirer,
                           public MenuBarBlocker,
                           public CountInBeat,
                           private juce::Button::Listener,
                           private juce::Timer
{
public:
    enum { kRecStartMessage = 0, kExitMessage = 1 };

    RecordingCountView();
    ~RecordingCountView() override;

    void setLeadInCount (int beats) noexcept override { m_iLeadIn = beats; }
    int getLeadInCount() const noexcept { return m_iLeadIn; }
    void startBeat (int periodMs) override;
    void stopBeat() override { stopTimer(); }
    int getBeatPeriod() const noexcept { return m_iPeriodMs; }
    juce::Button& getCloseButton() noexcept { return m_closeButton; }
    bool isCounting() const noexcept { return m_bCounting; }
    int getCount() const noexcept { return m_iCount; }
    // What the view shows now: the count, "Are You Ready?" or nothing.
    juce::String getShownText() const;

    // One beat; the timer calls it, tests may too.
    void beat();

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int number) override;
    // The veil lets the pointer through to the transport bar beneath it: Stop ends the count-in.
    bool hitTest (int x, int y) override;

private:
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override { beat(); }

    CRFTextButton m_closeButton;
    bool m_bCounting = false;
    bool m_bBeating = false;
    int m_iCount = 4;
    int m_iLeadIn = 0;
    int m_iPeriodMs = 0;
};
} // namespace Riffolo
