#include "ui/toolkit/NativeTextEditor.h"

// The field's delegate: copies the field's text into the owner at the moments that matter and turns
// Return, Escape, Tab and Back-tab into the owner's own events.
class NativeTextEditor::NSTextFieldComponent::TZTextFieldDelegate : public juce::KeyListener, public juce::TextEditor::Listener
{
public:
    TZTextFieldDelegate (NativeTextEditor& owner, juce::TextEditor& field) : m_owner (owner), m_field (field) {}

    void setupEditMenu()
    {
        if (m_editMenu == nullptr)
            m_editMenu = std::make_unique<ScopedGenericEditMenu>();
    }

    void copyTextToOwner() { m_owner.setText (m_field.getText(), true); }

    // The end of editing: the text goes to the owner and the Edit menu goes back.
    void endEditing()
    {
        copyTextToOwner();
        m_editMenu.reset();
    }

    bool holdsEditMenu() const noexcept { return m_editMenu != nullptr; }

    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        if (key == juce::KeyPress::returnKey)
        {
            if (m_owner.getReturnKeyStartsNewLine())
                return false;
            copyTextToOwner();
            m_owner.PressReturn();
            return true;
        }
        if (key == juce::KeyPress::escapeKey)
        {
            m_owner.PressEscape();
            return true;
        }
        if (key.getKeyCode() == juce::KeyPress::tabKey)
        {
            if (m_owner.isTabKeyUsedAsCharacter())
                return false;
            copyTextToOwner();
            m_owner.moveKeyboardFocusToSibling (! key.getModifiers().isShiftDown());
            return true;
        }
        return false;
    }

private:
    NativeTextEditor& m_owner;
    juce::TextEditor& m_field;
    std::unique_ptr<ScopedGenericEditMenu> m_editMenu;
};

NativeTextEditor::NativeTextEditor (const juce::String& name, juce::juce_wchar passwordCharacter)
    : juce::TextEditor (name, passwordCharacter)
{
    setWantsKeyboardFocus (false);
    m_pField = std::make_unique<NSTextFieldComponent> (*this);
    addAndMakeVisible (*m_pField);
}

NativeTextEditor::~NativeTextEditor()
{
    m_pField.reset();
}

void NativeTextEditor::resized()
{
    juce::TextEditor::resized();
    if (m_pField != nullptr)
        m_pField->setBounds (getLocalBounds());
}

juce::TextEditor& NativeTextEditor::GetField() noexcept
{
    return m_pField->GetField();
}

NativeTextEditor::NSTextFieldComponent::NSTextFieldComponent (NativeTextEditor& owner)
    : m_owner (owner)
{
    setWantsKeyboardFocus (true);
    m_pDelegate = std::make_unique<TZTextFieldDelegate> (owner, m_field);
    m_field.addKeyListener (m_pDelegate.get());
    m_field.setEscapeAndReturnKeysConsumed (false);
    addAndMakeVisible (m_field);
}

NativeTextEditor::NSTextFieldComponent::~NSTextFieldComponent()
{
    // The field loses the focus as it goes; that is no end of editing to report any more.
    m_field.onFocusLost = nullptr;
    m_field.removeKeyListener (m_pDelegate.get());
    m_pDelegate.reset(); // releases a held Edit menu
}

bool NativeTextEditor::NSTextFieldComponent::HoldsEditMenu() const noexcept
{
    return m_pDelegate->holdsEditMenu();
}

void NativeTextEditor::NSTextFieldComponent::resized()
{
    m_field.setBounds (getLocalBounds());
}

void NativeTextEditor::NSTextFieldComponent::enablementChanged()
{
    m_field.setEnabled (isEnabled());
}

void NativeTextEditor::NSTextFieldComponent::focusGained (FocusChangeType)
{
    m_pDelegate->setupEditMenu();

    m_field.setMultiLine (m_owner.isMultiLine(), true);
    m_field.setReturnKeyStartsNewLine (m_owner.getReturnKeyStartsNewLine());
    m_field.setTabKeyUsedAsCharacter (m_owner.isTabKeyUsedAsCharacter());
    m_field.setFont (m_owner.getFont());
    for (int id = juce::TextEditor::backgroundColourId; id <= juce::TextEditor::backgroundColourId + 7; ++id)
        m_field.setColour (id, m_owner.findColour (id));
    m_field.setText (m_owner.getText(), false);
    m_field.selectAll();
    m_field.onFocusLost = [this] {
        // The field lost the focus to something other than this component: editing has ended.
        if (! hasKeyboardFocus (true))
            m_pDelegate->endEditing();
    };
    m_field.grabKeyboardFocus();
}

void NativeTextEditor::NSTextFieldComponent::focusLost (FocusChangeType)
{
    if (! hasKeyboardFocus (true))
        m_pDelegate->endEditing();
}
