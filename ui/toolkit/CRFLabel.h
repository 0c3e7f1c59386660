#pragma once

#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The label of every view: "##" in its text is a line break, its hint is shown above its tooltip,
// an optional hover highlight, a numeric inline editor for value labels and a text painter that
// subclasses reuse.
//
// Threads: message thread only.
class CRFLabel : public juce::Label, public TooltipCustomizer
{
public:
    CRFLabel (const juce::String& name = {}, const juce::String& text = {});
    ~CRFLabel() override;

    virtual void setText (const juce::String& text, bool notify);
    virtual void setEnabled (bool enabled);
    // The hint, a line break and the text; the text alone while there is no hint.
    void setTooltip (const juce::String& text) override;
    juce::Component* GetComponentForTooltip() override { return this; }

    void SetHint (const juce::String& hint);
    const juce::String& GetHint() const noexcept { return m_sHint; }
    void ChangeColourWhileMouseOver (bool on, juce::Colour colour);

    // Paints the text as the label's own look does; for subclasses' paint.
    void PaintText (juce::Graphics&);

    // The text as it fits the lines of the label's look at its size: the text itself, or its start
    // and its end with an ellipsis between, so that neither runs out of view.
    juce::String FitKeepingEnds (const juce::String& text);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::TextEditor* createEditorComponent() override;

    juce::Colour m_cMouseOverColour { juce::Colours::white };
    bool m_bChangeColourWhileMouseOver = false;
    bool m_bEmbossedText = false;
    // The inline editor takes at most 9 characters of "0123456789.:".
    bool m_bNumericEditor = false;

private:
    juce::String m_sHint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLabel)
};
