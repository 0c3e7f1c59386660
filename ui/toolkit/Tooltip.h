#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The application's one tooltip window. Every 15 ms it looks at the component under the mouse and,
// when that component carries TooltipCustomizer, shows its tooltip below its bottom-right corner
// after a delay of 60 ticks; the countdown continues across components while no tip is visible. A
// widget may force its tip for a number of ticks while the mouse is elsewhere. Tips show only while
// the main or the preferences window is the active window and the tooltip switch is on.
//
// It reads the main and preferences windows from the toolkit host at construction: create it after
// the main window.
//
// Threads: message thread only.
class Tooltip : public juce::Component, private juce::Timer, public GuiManagerListener
{
public:
    static constexpr int kTimerInterval = 15;
    static constexpr int kDelayTicks = 60;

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
    void SetForcedComponent (juce::Component* component) { m_pForcedComponent = component; }
    juce::Component* GetForcedComponent() const noexcept { return m_pForcedComponent; }

    const juce::String& GetText() const noexcept { return m_sText; }
    int GetDelayCounter() const noexcept { return m_iDelayCounter; }
    bool IsDelayStarted() const noexcept { return m_bDelayStarted; }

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

private:
    void timerCallback() override;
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
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tooltip)
};
