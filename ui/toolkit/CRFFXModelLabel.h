#pragma once

#include "ui/toolkit/CRFLabel.h"

// The routing view's model name under a module, with a small triangle after the text that hints
// at the model menu. The text and the triangle are centred together in the label. Message thread only.
class CRFFXModelLabel : public CRFLabel
{
public:
    CRFFXModelLabel (const juce::String& name = {}, const juce::String& text = {}) : CRFLabel (name, text) {}

    void paint (juce::Graphics&) override;
    void resized() override;
    void textWasChanged() override { resized(); }

    // The width that a text and, when shown, the triangle after it take in a font.
    float GetContentWidth (const juce::Font&, const juce::String& text) const;

    float m_fArrowSize = 9.0f;
    bool m_bShowArrow = true;
    juce::Colour m_cArrowColour { juce::Colours::white };

private:
    friend struct CRFFXModelLabelTestAccess;

    // The room the triangle takes after the text, its lead-in included.
    float arrowRoom (const juce::String& text) const;

    juce::Path m_arrow;
};
