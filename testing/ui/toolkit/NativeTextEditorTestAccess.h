#pragma once

#include "ui/toolkit/NativeTextEditor.h"

// Reaches the native text editor's field.
struct NativeTextEditorTestAccess
{
    static NativeTextEditor::NSTextFieldComponent& fieldComponent (NativeTextEditor& v) { return *v.m_pField; }
};
