/*
 * Passes a toggle button's enabled state on to its tooltip and reuses the tooltip text as the
 * button's name for screen readers.
 */
#pragma once

#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A framework toggle button with the tooltip mix-in; the look-and-feel draws it from
// "CommonButtonToggle".
class CRFToggleButton : public juce::ToggleButton, public TooltipCustomizer
{
public:
    explicit CRFToggleButton (const juce::String& name = {}) : juce::ToggleButton (name) {}

    // Call this through the button's own type: the framework's setEnabled is not virtual, so a
    // call through a juce::Component pointer would not reach the tooltip.
    virtual void setEnabled (bool enabled)
    {
        juce::ToggleButton::setEnabled (enabled);
        SetTooltipVisible (enabled);
    }
    juce::Component* GetComponentForTooltip() override { return this; }
    void setTooltip (const juce::String& text) override
    {
        juce::ToggleButton::setTooltip (text);
        NameForScreenReader (*this, getTooltip());
    }
    virtual juce::Font getFont() const { return m_Font; }

    juce::Font m_Font { 14.0f, juce::Font::plain };
};
