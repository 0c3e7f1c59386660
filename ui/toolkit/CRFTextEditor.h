#pragma once

#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A framework text editor whose selection shows only while it has the focus, in the highlight
// colour it had before it lost it.
class CRFTextEditor : public juce::TextEditor, public TooltipCustomizer
{
public:
    explicit CRFTextEditor (const juce::String& name = {}, juce::juce_wchar passwordCharacter = 0);

    juce::Component* GetComponentForTooltip() override { return this; }

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void colourChanged() override;

private:
    friend struct CRFTextEditorTestAccess;

    juce::Colour m_cHighlight;
};
