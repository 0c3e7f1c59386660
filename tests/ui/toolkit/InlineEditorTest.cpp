/*
 * Drives an inline label editor inside a real desktop window and checks three results: the label's
 * text, the messages its owner receives and the number of Edit menus held. The fixture shows two
 * editable labels, one above the other, with a recording owner on the first. Tests that type open
 * the editor, write into its inner field, send keys through the window's peer and wait for the
 * label to react. Those tests need real keyboard focus and skip themselves without it; the others
 * call the label or the editor directly.
 */
#include "ui/toolkit/LabelWithInlineEditor.h"
#include "ui/toolkit/NativeTextEditor.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "testing/ui/toolkit/NativeTextEditorTestAccess.h"

#include <gtest/gtest.h>
#include <iostream>

namespace
{
// The label's owner, recording what it is told.
struct Owner : CHvtComponentListener
{
    void OnHvtComponentEditorTextChanged (CHvtComponent*) override { log.add ("changed"); }
    void OnHvtComponentEditorReturnKeyPressed (CHvtComponent*) override { log.add ("return"); }
    void OnHvtComponentEditorEscapeKeyPressed (CHvtComponent*) override { log.add ("escape"); }
    void OnHvtComponentEditorTextWasEdited (CHvtComponent*) override { log.add ("edited"); }
    // The answer tells the label whether the owner has used up the click; the click test switches
    // it to true to keep the editor shut.
    bool OnHvtComponentMouseUp (CHvtComponent*, const juce::MouseEvent&) override { return consumeMouseUp; }
    juce::StringArray log;
    bool consumeMouseUp = false;
};

class InlineEditorTest : public riffolo::test::LookAndFeelFixture
{
protected:
    void SetUp() override
    {
        LookAndFeelFixture::SetUp();
        window.setBounds (100, 100, 400, 200);
        window.addAndMakeVisible (label);
        window.addAndMakeVisible (next);
        label.setBounds (10, 10, 200, 24);
        next.setBounds (10, 50, 200, 24);
        // In the argument order of juce::Label, one click edits, a double click adds nothing, and
        // losing the focus keeps the typed text. The Tab test depends on that last flag.
        label.setEditable (true, false, false);
        next.setEditable (true, false, false);
        label.m_pListener = &owner;
        label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::yellow);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        // The window system grants focus some time after the request, so this polls for up to
        // three seconds. The outcome is stored and not asserted, which lets a display without
        // focus skip tests instead of failing them.
        focused = riffolo::test::WaitUntil ([this] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 3000);
    }

    // Opens the label's editor and waits for its field to take the focus.
    juce::TextEditor* open (LabelWithInlineEditor& l)
    {
        // The field returned below belongs to the editor opened here, so the pointer is good only
        // while that editor stays open.
        l.showEditor();
        auto* editor = dynamic_cast<NativeTextEditor*> (l.getCurrentTextEditor());
        if (editor == nullptr)
            return nullptr;
        riffolo::test::WaitUntil ([editor] { return editor->GetField().hasKeyboardFocus (false); }, 2000);
        return &editor->GetField();
    }

    // Going through the peer sends the key to whichever component has the focus, as a native key
    // event would. The window must be on the desktop, or there is no peer to call.
    void press (const juce::KeyPress& key) { window.getPeer()->handleKeyPress (key); }

    // Declared first, the host is built before the window and the labels and destroyed after them,
    // so it is there for the whole life of any editor they open.
    riffolo::test::ToolkitTestHost host;
    juce::Component window;
    LabelWithInlineEditor label { "name", "Old" };
    LabelWithInlineEditor next { "next", "Other" };
    Owner owner;
    bool focused = false;
};
} // namespace

TEST_F (InlineEditorTest, TheEditorIsTheFieldBackedOneInTheLabelsStyle)
{
    label.setFont (juce::Font (17.0f));
    label.showEditor();
    auto* editor = dynamic_cast<NativeTextEditor*> (label.getCurrentTextEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_FLOAT_EQ (editor->getFont().getHeight(), 17.0f);
    // Yellow was set on the label in SetUp, not on the editor, so finding it here shows that the
    // label's colours are passed on.
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::yellow);
    editor->setEnabled (false);
    EXPECT_FALSE (editor->GetField().isEnabled());
    label.hideEditor (true);
}

TEST_F (InlineEditorTest, EscapeKeepsTheOldText)
{
    if (! focused)
        GTEST_SKIP() << "the display grants no focus";
    auto* field = open (label);
    ASSERT_NE (field, nullptr);
    field->setText ("Typed");
    EXPECT_EQ (label.getCurrentTextEditor()->getText(), "Old"); // the owner sees nothing while typing
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    // The editor may close after the key call has returned, hence a wait before the text and the
    // log are read.
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return ! label.isBeingEdited(); }));
    EXPECT_EQ (label.getText(), "Old");
    EXPECT_TRUE (owner.log.contains ("escape"));
    EXPECT_FALSE (owner.log.contains ("edited"));
}

TEST_F (InlineEditorTest, ReturnCommitsThenReportsReturn)
{
    if (! focused)
        GTEST_SKIP() << "the display grants no focus";
    auto* field = open (label);
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (ScopedGenericEditMenu::GetNumInstances(), 1);
    field->setText ("New name");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return ! label.isBeingEdited(); }));
    EXPECT_EQ (label.getText(), "New name");
    // The text arrives first, then the Return.
    EXPECT_LT (owner.log.indexOf ("changed"), owner.log.indexOf ("return"));
    EXPECT_LT (owner.log.indexOf ("edited"), owner.log.indexOf ("return"));

    // The Edit menu was held exactly while editing, once.
    EXPECT_EQ (ScopedGenericEditMenu::GetNumInstances(), 0);
    // One true when the editing began and one false when it ended; a second pair would mean the
    // menu was dropped and taken again in between.
    EXPECT_EQ (host.m_editMenuCalls, (std::vector<bool> { true, false }));

    // Return on unchanged text reports the Return but no edit.
    owner.log.clear();
    open (label);
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // The log was cleared after the first Return, so only a new entry can end this wait.
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return owner.log.contains ("return"); }));
    EXPECT_FALSE (owner.log.contains ("edited"));
}

TEST_F (InlineEditorTest, TabCopiesTheTextAndMovesOn)
{
    if (! focused)
        GTEST_SKIP() << "the display grants no focus";
    auto* field = open (label);
    ASSERT_NE (field, nullptr);
    field->setText ("Tabbed");
    press (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return label.getText() == "Tabbed"; }));
    // The focus went on to the next label, which opens its own editor on a Tab.
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return ! label.isBeingEdited() && next.isBeingEdited(); }));
    // The count is one because the first label gave up its Edit menu when the second took its own.
    EXPECT_EQ (ScopedGenericEditMenu::GetNumInstances(), 1);
}

TEST_F (InlineEditorTest, KeysTheOwnerLeavesToTheField)
{
    if (! focused)
        GTEST_SKIP() << "the display grants no focus";
    // A bare editor without a label, so the Return callback below stands in for the owner.
    NativeTextEditor editor;
    window.addAndMakeVisible (editor);
    editor.setBounds (10, 100, 200, 60);
    editor.setMultiLine (true);
    editor.setReturnKeyStartsNewLine (true);
    editor.setTabKeyUsedAsCharacter (true);
    editor.setText ("one", false);
    int returns = 0;
    editor.onReturnKey = [&returns] { ++returns; };

    NativeTextEditorTestAccess::fieldComponent (editor).grabKeyboardFocus();
    ASSERT_TRUE (riffolo::test::WaitUntil ([&editor] { return editor.GetField().hasKeyboardFocus (false); }));
    editor.GetField().moveCaretToEnd();
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // The tab character is passed along with the key code because a JUCE field inserts the key's
    // text character, not its code.
    press (juce::KeyPress (juce::KeyPress::tabKey, {}, '\t'));
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (returns, 0);
    // Text typed into the field has not been handed over yet: the editor still answers "one" while
    // the field holds the new line and the tab.
    EXPECT_EQ (editor.getText(), "one");
    EXPECT_EQ (editor.GetField().getText(), "one\n\t") << editor.GetField().getText().replace ("\n", "<nl>");

    // Focusing the same field again holds still one Edit menu.
    NativeTextEditorTestAccess::fieldComponent (editor).grabKeyboardFocus();
    EXPECT_EQ (ScopedGenericEditMenu::GetNumInstances(), 1);
    EXPECT_TRUE (NativeTextEditorTestAccess::fieldComponent (editor).HoldsEditMenu());
}

TEST_F (InlineEditorTest, AnOwnerThatConsumesTheClickKeepsTheEditorClosed)
{
    owner.consumeMouseUp = true;
    riffolo::test::MouseGesture mouse (label);
    mouse.Down ({ 5, 5 });
    mouse.Up ({ 5, 5 });
    EXPECT_FALSE (label.isBeingEdited());

    owner.consumeMouseUp = false;
    label.setEnabled (false);
    mouse.Down ({ 5, 5 });
    mouse.Up ({ 5, 5 });
    EXPECT_FALSE (label.isBeingEdited());

    label.setEnabled (true);
    next.setEditable (false, false, false);
    // Calling focusGained directly imitates a Tab arriving, so this test needs no real focus and
    // has no skip.
    next.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_FALSE (next.isBeingEdited());
    label.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (label.isBeingEdited());
    label.hideEditor (true);
}
