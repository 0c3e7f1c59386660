/*
 * Creates a label's inline editor, dresses it in the label's look, and passes text changes first
 * to the framework label and then to the listener.
 */
#include "ui/toolkit/LabelWithInlineEditorBase.h"

LabelWithInlineEditorBase::LabelWithInlineEditorBase (const juce::String& name, const juce::String& text)
    : CHvtCtrlLabel (name, text)
{
}

juce::String LabelWithInlineEditorBase::getEditorText()
{
    return getText (true);
}

void LabelWithInlineEditorBase::StyleEditor (juce::TextEditor& editor)
{
    editor.setFont (getFont());
    // Relies on the editor's colour ids lying within eight consecutive numbers from the background
    // id.
    for (int id = juce::TextEditor::backgroundColourId; id <= juce::TextEditor::backgroundColourId + 7; ++id)
        editor.setColour (id, findColour (id, false));
    // A maximum length of 0 means no limit to the framework.
    editor.setInputRestrictions (m_iMaximumLength, m_sAllowedCharacters);
}

juce::TextEditor* LabelWithInlineEditorBase::createEditorComponent()
{
    // The framework label takes ownership of the returned editor.
    auto* editor = new juce::TextEditor (getName());
    StyleEditor (*editor);
    setupInputType ((eInputType) m_iInputType);
    return editor;
}

void LabelWithInlineEditorBase::textEditorTextChanged (juce::TextEditor& editor)
{
    // Stepping the caret back and forth brings it into view again.
    if ((hasKeyboardFocus (true) || isCurrentlyBlockedByAnotherModalComponent()) && editor.getCaretPosition() > 0
        && editor.getHighlightedRegion().isEmpty())
    {
        // The conditions above matter: at position 0 the left step would do nothing and the right
        // step would shift the caret, and with a selection the moves would drop it.
        editor.moveCaretLeft (false, false);
        editor.moveCaretRight (false, false);
    }

    juce::Label::textEditorTextChanged (editor);

    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorTextChanged (this);
}

void LabelWithInlineEditorBase::focusGained (FocusChangeType cause)
{
    if (cause == focusChangedByTabKey && (isEditableOnSingleClick() || isEditableOnDoubleClick()))
        showEditor();
}

std::unique_ptr<juce::ComponentTraverser> LabelWithInlineEditorBase::createFocusTraverser()
{
    // Tab order follows the parent's traverser instead of the framework label's own.
    if (auto* parent = getParentComponent())
        return parent->createFocusTraverser();
    return juce::Component::createFocusTraverser();
}
