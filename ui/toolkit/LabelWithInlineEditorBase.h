#pragma once

#include "ui/toolkit/CHvtCtrlLabel.h"

// A label edited in place: builds and styles the inline editor from the label's own font and
// colours, opens it when the Tab key brings the focus, and reports every text change to its owner.
// Message thread only.
class LabelWithInlineEditorBase : public CHvtCtrlLabel
{
public:
    enum eInputType
    {
        kInputFrameworkEditor = 0,
        kInputText = 2
    };

    LabelWithInlineEditorBase (const juce::String& name = {}, const juce::String& text = {});

    // The label's text, or the open editor's contents.
    virtual juce::String getEditorText();
    // Called with the input type after a framework editor has been built; does nothing here.
    virtual void setupInputType (eInputType) {}

    juce::TextEditor* createEditorComponent() override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void focusGained (FocusChangeType) override;
    std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override;

    int m_iMaximumLength = 0;
    juce::String m_sAllowedCharacters;
    int m_iInputType = kInputText;

protected:
    // Font, the eight editor colours (from the label itself, not its parents) and the restrictions.
    void StyleEditor (juce::TextEditor&);
};
