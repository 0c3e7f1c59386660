/*
 * Hides the selection of an unfocused editor by swapping its highlight colour for transparent
 * black, and puts the remembered colour back on focus. The framework answers a changed setColour
 * with colourChanged, which keeps that memory current.
 */
#include "ui/toolkit/CRFTextEditor.h"

CRFTextEditor::CRFTextEditor (const juce::String& name, juce::juce_wchar passwordCharacter)
    : juce::TextEditor (name, passwordCharacter),
      m_cHighlight (findColour (juce::TextEditor::highlightColourId))
{
}

void CRFTextEditor::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    setColour (juce::TextEditor::highlightColourId, m_cHighlight);
    repaint();
}

void CRFTextEditor::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    setColour (juce::TextEditor::highlightColourId, juce::Colours::transparentBlack);
    repaint();
}

void CRFTextEditor::colourChanged()
{
    // The framework's own reaction is not wanted: it would repaint every colour change.
    const auto current = findColour (juce::TextEditor::highlightColourId);
    // The transparent black set by focusLost arrives here too; storing it would leave no colour to
    // restore.
    if (current != m_cHighlight && ! current.isTransparent())
        m_cHighlight = current;
}
