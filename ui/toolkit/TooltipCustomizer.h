#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tooltip mix-in of every toolkit widget: the application's one Tooltip window shows a tip only
// for components that carry it. It gives each widget a tooltip offset, a switch that suppresses its
// tip, the delay and follow flags, and a forced display for a number of the window's 15-ms ticks,
// which the value widgets use to show their value while the user turns, drags or keys them.
//
// Threads: message thread only.
class TooltipCustomizer
{
public:
    TooltipCustomizer() = default;
    virtual ~TooltipCustomizer() = default;

    virtual void SetTooltipOffset (int x, int y);
    // Adds the stored offset to x and y.
    virtual void GetTooltipOffset (int& x, int& y);
    // Switching off also ends a forced display.
    virtual void SetTooltipVisible (bool visible);
    virtual bool IsTooltipVisible();
    // Shows the tip for the given number of ticks; callers call it only while the mouse is elsewhere.
    virtual void ShowTooltipForciblyIfNotUnuderMouseComp (int ticks);
    virtual void ShowTooltipForciblyIfInterval (bool shown);
    virtual bool IsTooltipShownForciblyIfInterval() const;
    // Counts one tick of a forced display down; false (and unchanged) once it has run out.
    virtual bool DecreaseCounter();
    virtual juce::Component* GetComponentForTooltip() = 0;

    // Refreshes a visible tip at once, without the window's delay logic.
    void UpdateTooltipWithoutTimer (const juce::String& text);

    // The delay applies to this component's tip.
    bool m_bDelayBeforeShowing = true;
    // The window moves to this component even when it is already visible.
    bool m_bRepositionOnEveryShow = false;
    // While set, the delay is skipped.
    bool m_bShownForciblyIfInterval = false;

    int GetForcedDisplayCounter() const noexcept { return m_iForcedCounter; }

    // "##" in a localised text stands for a line break.
    static juce::String TranslateLinefeed (const juce::String& text);
    // Hint and tooltip shown as one tip: the hint, a line break, the text; the text alone without a hint.
    static juce::String ComposeTip (const juce::String& hint, const juce::String& text);
    // The tip a control shows (its hint) is also its title and help text for a screen reader.
    static void NameForScreenReader (juce::Component& control, const juce::String& hint);

private:
    int m_iOffsetX = 0;
    int m_iOffsetY = 0;
    int m_iForcedCounter = -1;
    bool m_bVisible = true;
};
