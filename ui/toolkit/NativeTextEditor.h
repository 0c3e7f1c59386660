#pragma once

#include "ui/toolkit/ScopedGenericEditMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The inline editor of the labels: a text editor that the label owns and listens to, covered by a
// field of its own in which the user types. The owner's text is the committed copy: the field's text
// reaches it only on Return, Tab, Back-tab and at the end of editing (each copy raises the owner's
// text-changed event); Escape copies nothing. The owner's return-starts-new-line and tab-key-used
// settings leave those keys to the field. While the field is being edited one generic Edit menu is
// held. The owner's events reach its listeners asynchronously, in the order raised.
//
// Threads: message thread only.
class NativeTextEditor : public juce::TextEditor
{
public:
    class NSTextFieldComponent;

    NativeTextEditor (const juce::String& name = {}, juce::juce_wchar passwordCharacter = 0);
    ~NativeTextEditor() override;

    void resized() override;

    // The field the user types in.
    juce::TextEditor& GetField() noexcept;

    // The owner's Return and Escape handling, as the field's delegate raises it.
    void PressReturn() { returnPressed(); }
    void PressEscape() { escapePressed(); }

private:
    friend struct NativeTextEditorTestAccess;

    std::unique_ptr<NSTextFieldComponent> m_pField;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeTextEditor)
};

// The component that hosts the field over the owner, and the field's delegate.
class NativeTextEditor::NSTextFieldComponent : public juce::Component
{
public:
    explicit NSTextFieldComponent (NativeTextEditor& owner);
    ~NSTextFieldComponent() override;

    void resized() override;
    void enablementChanged() override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    juce::TextEditor& GetField() noexcept { return m_field; }
    bool HoldsEditMenu() const noexcept;

private:
    class TZTextFieldDelegate;

    NativeTextEditor& m_owner;
    juce::TextEditor m_field;
    std::unique_ptr<TZTextFieldDelegate> m_pDelegate;
};
