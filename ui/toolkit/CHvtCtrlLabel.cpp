#include "ui/toolkit/CHvtCtrlLabel.h"

void CHvtCtrlLabel::mouseMove (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseMove (this, e))
        return;
    if (isEnabled())
        juce::Component::mouseMove (e);
}

void CHvtCtrlLabel::mouseExit (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseExit (this, e))
        return;
    if (isEnabled())
        juce::Component::mouseExit (e);
}

void CHvtCtrlLabel::mouseDown (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseDown (this, e))
        return;
    if (isEnabled())
        juce::Component::mouseDown (e);
}

void CHvtCtrlLabel::mouseDrag (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseDrag (this, e))
        return;
    if (isEnabled())
        juce::Component::mouseDrag (e);
}

void CHvtCtrlLabel::mouseUp (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseUp (this, e))
        return;
    if (isEnabled())
        juce::Label::mouseUp (e);
}

void CHvtCtrlLabel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (m_pListener != nullptr && m_pListener->OnHvtComponentMouseDoubleClick (this, e))
        return;
    if (isEnabled())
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
    juce::Label::textEditorReturnKeyPressed (editor);
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorReturnKeyPressed (this);
}

void CHvtCtrlLabel::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    juce::Label::textEditorEscapeKeyPressed (editor);
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentEditorEscapeKeyPressed (this);
}
