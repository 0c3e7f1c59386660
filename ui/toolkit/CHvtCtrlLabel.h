#pragma once

#include "ui/toolkit/CHvtComponentListener.h"

// A framework label that offers its mouse events to its owner first and reports the inline
// editor's Return, Escape and edited-text events. Message thread only.
class CHvtCtrlLabel : public juce::Label, public CHvtComponent
{
public:
    CHvtCtrlLabel (const juce::String& name = {}, const juce::String& text = {}) : juce::Label (name, text) {}

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    void textWasEdited() override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

private:
    using MouseHandler = bool (CHvtComponentListener::*) (CHvtComponent*, const juce::MouseEvent&);
    // Whether the owner handled the event itself.
    bool listenerTakes (MouseHandler event, const juce::MouseEvent& e);
};
