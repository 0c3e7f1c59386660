#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <tuple>

// The application's one tooltip window. Every 15 ms it looks at the component under the mouse and,
// when that component carries TooltipCustomizer, shows its tooltip below its bottom-right corner
// after a delay of 60 ticks; the countdown continues across components while no tip is visible. A
// widget may force its tip for a number of ticks while the mouse is elsewhere. Tips show only while
// the main or the preferences window is the active window and the tooltip switch is on.
//
// It reads the main and preferences windows from the toolkit host at construction: create it after
// the main window.
//
// The poll sleeps while nothing is shown and a few ticks found nothing new, and wakes at the next
// mouse event anywhere in the application or a forced display. Without a parent the window is on
// the desktop only while a tip shows.
//
// Threads: message thread only.
class Tooltip : public juce::Component, private juce::Timer, public GuiManagerListener
{
public:
    static constexpr int kTimerInterval = 15;
    static constexpr int kDelayTicks = 60;
    static constexpr int kQuietTicksBeforeSleep = 2;

    // With a parent, an invisible child of it; without, a temporary desktop window with a shadow.
    // The second argument is not used.
    explicit Tooltip (juce::Component* parent = nullptr, int unused = 0);
    ~Tooltip() override;

    void setPreferencesWindows (juce::TopLevelWindow* window) { m_pPreferencesWindow = window; }
    virtual void tooltipOnOffChanged() override;

    void paint (juce::Graphics&) override;

    void show (juce::Component*);
    void hide (juce::Component*);
    // Shows the tip of the component under the mouse at once when the window is visible; the text
    // argument is not used (the component's own tooltip is read).
    void UpdateTextWithoutTimer (const juce::String&);

    // The component whose tip a forced display shows (TooltipCustomizer sets it).
    void SetForcedComponent (juce::Component* component)
    {
        m_pForcedComponent = component;
        wake();
    }
    // Whether the 15-ms poll runs.
    bool IsPolling() const noexcept { return isTimerRunning(); }

    const juce::String& GetText() const noexcept { return m_sText; }

    // One poll; the window's timer calls it every 15 ms.
    void Tick();

protected:
    // Where the tick looks; tests replace them.
    virtual juce::Component* FindComponentUnderMouse();
    virtual bool IsApplicationActive();
    // The whole area of the display that holds the point.
    virtual juce::Rectangle<int> GetDisplayArea (juce::Point<int> point);
    // The window the user works in: the one whose components' tips may show.
    virtual juce::Component* GetActiveWindow();

    void visibilityChanged() override;

private:
    friend struct TooltipTestAccess;

    // Any mouse event of the application wakes the sleeping poll.
    struct MouseWaker : juce::MouseListener
    {
        explicit MouseWaker (Tooltip& owner) : m_owner (owner) {}
        void mouseMove (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseEnter (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseExit (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseDown (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseDrag (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseUp (const juce::MouseEvent&) override { m_owner.wake(); }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { m_owner.wake(); }
        Tooltip& m_owner;
    };

    void timerCallback() override;
    void wake();
    // What a tick may change while no tip shows; equal before and after means nothing happened.
    std::tuple<juce::Component*, juce::Component*, bool, int, juce::String> pollState() const;
    void reset();
    void hideWindow();
    // False for a component in the main or the preferences window while the other one is in front.
    bool isInFrontWindow (juce::Component* component);

    juce::TopLevelWindow* m_pMainWindow = nullptr;
    juce::TopLevelWindow* m_pPreferencesWindow = nullptr;
    juce::Component::SafePointer<juce::Component> m_pForcedComponent;
    juce::Component::SafePointer<juce::Component> m_pLastComponent;
    // The component whose tip is on screen; its tip goes with it.
    juce::Component::SafePointer<juce::Component> m_pShownComponent;
    juce::String m_sText;
    juce::String m_sLastShownText;
    int m_iX = 0;
    int m_iY = 0;
    int m_iLastOffsetX = -1;
    int m_iLastOffsetY = -1;
    int m_iDelayCounter = 0;
    bool m_bDelayStarted = false;
    bool m_bTooltipsEnabled = true;
    // Without a parent: a desktop window of its own, put on the desktop when shown.
    bool m_bOwnWindow = false;
    int m_iQuietTicks = 0;
    MouseWaker m_mouseWaker { *this };
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tooltip)
};
