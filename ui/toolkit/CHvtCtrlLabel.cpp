/*
 * Passes a label's mouse and inline-editor events between its owner and the framework. A mouse
 * event goes to the owner first and reaches the base class only when the owner declines it and the
 * label is enabled. Editor events run the other way round: the base class acts first, then the
 * owner is told.
 */
#include "ui/toolkit/CHvtCtrlLabel.h"

bool CHvtCtrlLabel::listenerTakes (MouseHandler event, const juce::MouseEvent& e)
{
    // The null test comes first, so a label without an owner falls through to the framework's
    // handling.
    return m_pListener != nullptr && (m_pListener->*event) (this, e);
}

void CHvtCtrlLabel::mouseMove (const juce::MouseEvent& e)
{
    // The owner is asked before isEnabled() is tested, so it hears of the mouse over a disabled
    // label too.
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseMove, e) && isEnabled())
        juce::Component::mouseMove (e);
}

void CHvtCtrlLabel::mouseExit (const juce::MouseEvent& e)
{
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseExit, e) && isEnabled())
        juce::Component::mouseExit (e);
}

void CHvtCtrlLabel::mouseDown (const juce::MouseEvent& e)
{
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseDown, e) && isEnabled())
        juce::Component::mouseDown (e);
}

void CHvtCtrlLabel::mouseDrag (const juce::MouseEvent& e)
{
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseDrag, e) && isEnabled())
        juce::Component::mouseDrag (e);
}

void CHvtCtrlLabel::mouseUp (const juce::MouseEvent& e)
{
    // The framework opens a click-editable label's editor from here, so an owner that returns true
    // keeps it closed.
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseUp, e) && isEnabled())
        juce::Label::mouseUp (e);
}

void CHvtCtrlLabel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! listenerTakes (&CHvtComponentListener::OnHvtComponentMouseDoubleClick, e) && isEnabled())
        juce::Label::mouseDoubleClick (e);
}

void CHvtCtrlLabel::textWasEdited()
{
    juce::Label::textWasEdited();
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorTextWasEdited (this);
}

void CHvtCtrlLabel::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // The base class commits the text and closes the editor first, so the owner already reads the
    // new text.
    juce::Label::textEditorReturnKeyPressed (editor);
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorReturnKeyPressed (this);
}

void CHvtCtrlLabel::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    // The base class drops the typed text first, so the owner reads the old one.
    juce::Label::textEditorEscapeKeyPressed (editor);
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorEscapeKeyPressed (this);
}
