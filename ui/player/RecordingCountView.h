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
//
// While audio runs, the beats come from the engine's count-in clock, which the view starts and
// polls every kPollMs: the numbers follow the frames the metronome clicks on and the song starts
// on. Without running audio (no block within the first beat) a timer of one beat's period counts
// instead.
class RecordingCountView : public juce::Component,
                           public TaskFirer,
                           public MenuBarBlocker,
                           public CountInBeat,
                           private juce::Button::Listener,
                           private juce::Timer
{
public:
    enum { kRecStartMessage = 0, kExitMessage = 1 };
    static constexpr int kPollMs = 20;
    // Beats from the lead-in's start to the song's start: the lead-in, the blank beat and the count.
    static constexpr int kBeatsAfterLeadIn = 6;

    RecordingCountView();
    ~RecordingCountView() override;

    void setLeadInCount (int beats) noexcept override { m_iLeadIn = beats; }
    void setBeatTempo (double bpm) override { m_dTempo = bpm; }
    void startBeat (int periodMs) override;
    void stopBeat() override;
    juce::Button& getCloseButton() noexcept { return m_closeButton; }

    // One beat; the timer calls it, tests may too.
    void beat();

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int number) override;
    // The veil lets the pointer through to the transport bar beneath it: Stop ends the count-in.
    bool hitTest (int x, int y) override;

private:
    // What the view shows now: the count, "Are You Ready?" or nothing.
    juce::String getShownText() const;

    struct TextLayout
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<int> bounds;
    };
    TextLayout layText() const;
    // The part of the view "Are You Ready?" is centred in.
    juce::Rectangle<int> getReadyRoom() const;

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    CRFTextButton m_closeButton;
    bool m_bCounting = false;
    bool m_bBeating = false;
    int m_iCount = 4;
    int m_iLeadIn = 0;
    int m_iPeriodMs = 0;
    double m_dTempo = 0.0;
    bool m_bOnClock = false;
    int m_iBeatsTaken = 0; // clock beats already counted
    juce::uint32 m_uClockStartMs = 0;
    int m_iClockCount = 0; // the clock's number for this view's count

    // Where the shown text is drawn, in the view; empty when nothing is shown.
    juce::Rectangle<int> getTextBounds() const;

    friend struct RecordingCountViewTestAccess;
};
} // namespace Riffolo
