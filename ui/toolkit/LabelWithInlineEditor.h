#pragma once

#include "ui/toolkit/LabelWithInlineEditorBase.h"

// A label whose inline editor is always the field-backed NativeTextEditor (input type 0 builds the
// framework editor instead; nothing in the system uses it).
class LabelWithInlineEditor : public LabelWithInlineEditorBase
{
public:
    LabelWithInlineEditor (const juce::String& name = {}, const juce::String& text = {}) : LabelWithInlineEditorBase (name, text) {}

    juce::TextEditor* createEditorComponent() override;
};
