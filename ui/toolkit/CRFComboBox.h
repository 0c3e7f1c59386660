#pragma once

#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A framework combo box with the tooltip mix-in; the look-and-feel draws its text in m_Font.
class CRFComboBox : public juce::ComboBox, public TooltipCustomizer
{
public:
    explicit CRFComboBox (const juce::String& name = {}) : juce::ComboBox (name) {}

    void setEnabled (bool enabled)
    {
        juce::ComboBox::setEnabled (enabled);
        SetTooltipVisible (enabled);
    }
    juce::Component* GetComponentForTooltip() override { return this; }
    juce::Font getFont() const { return m_Font; }

    juce::Font m_Font;
};
