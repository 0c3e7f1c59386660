#pragma once

#include "ui/toolkit/CRFLabel.h"

// The routing view's model name under a module, with a small triangle after the text that hints
// at the model menu. Message thread only.
class CRFFXModelLabel : public CRFLabel
{
public:
    CRFFXModelLabel (const juce::String& name = {}, const juce::String& text = {}) : CRFLabel (name, text) {}

    void paint (juce::Graphics&) override;
    void resized() override;

    const juce::Path& GetArrow() const noexcept { return m_arrow; }

    float m_fArrowSize = 9.0f;
    bool m_bShowArrow = true;
    juce::Colour m_cArrowColour { 0xffffffff };

private:
    juce::Path m_arrow;
};
