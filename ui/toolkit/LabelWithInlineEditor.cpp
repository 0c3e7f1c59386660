/*
 * Supplies a NativeTextEditor as the inline editor, styled like the framework one but without the
 * setupInputType call.
 */
#include "ui/toolkit/LabelWithInlineEditor.h"

#include "ui/toolkit/NativeTextEditor.h"

juce::TextEditor* LabelWithInlineEditor::createEditorComponent()
{
    if (m_iInputType == kInputFrameworkEditor)
        return LabelWithInlineEditorBase::createEditorComponent();

    auto* editor = new NativeTextEditor();
    StyleEditor (*editor);
    return editor;
}
