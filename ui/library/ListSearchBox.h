#pragma once

#include "library/CRFLibraryListener.h"
#include "library/CRFSearchListener.h"
#include "ui/toolkit/CHvtComponentListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFLibraryManager;
class CRFSearchManager;
class CRFTextButton;
class LabelWithInlineEditor;

namespace Riffolo
{
// The search field of the library panel: it edits the search manager's words. Over a local list or
// a folder every keystroke searches; elsewhere (the online list) Return does. Message thread only;
// manager events are answered through a posted command message.
class ListSearchBox : public juce::Component,
                      public juce::Button::Listener,
                      public CHvtComponentListener,
                      public CRFSearchListener,
                      public CRFLibraryListener,
                      private juce::Label::Listener,
                      private juce::TextEditor::Listener
{
public:
    ListSearchBox();
    ~ListSearchBox() override;

    void initialize();
    void update();
    void refresh();

    LabelWithInlineEditor& GetLabel() const noexcept { return *m_pLabel; }
    CRFTextButton& GetCancelButton() const noexcept { return *m_pCancel; }

    void handleCommandMessage (int) override { refresh(); }
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void OnHvtComponentEditorTextChanged (CHvtComponent*) override;
    void OnHvtComponentEditorReturnKeyPressed (CHvtComponent*) override;
    void OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*) override;
    void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& words) override;

private:
    juce::String words() const;
    // What the user's field holds now: the label's editor takes it only at Return, Tab or the end.
    juce::String typedText() const;
    // Over a local list or a folder the words follow the field as it is typed in.
    void searchAsTyped (const juce::String& text);

    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    CRFSearchManager* m_pSearchManager;
    CRFLibraryManager* m_pLibraryManager;
    std::unique_ptr<LabelWithInlineEditor> m_pLabel;
    std::unique_ptr<CRFTextButton> m_pCancel;
    juce::Image m_imgBackground;

    // Last, so that the sources forget this view before any other member goes.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListSearchBox)
};
} // namespace Riffolo
