/*
 * Keeps a text field with a cancel button in step with the search manager's words. Typed text
 * reaches searchAsTyped from either kind of editor and goes on to the manager, while Return
 * submits the label's text and the button clears the words. In the other direction, update copies
 * the manager's words back into the label and enables the button only when there are some. The
 * constructor only fetches the managers; initialize creates both children and must run before text
 * or button events are handled.
 */
#include "ui/library/ListSearchBox.h"

#include "app/CommandManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/LabelWithInlineEditor.h"
#include "ui/toolkit/NativeTextEditor.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
ListSearchBox::ListSearchBox()
    : m_pSearchManager (CRFSearchManager::GetInstance()), m_pLibraryManager (CRFLibraryManager::GetInstance())
{
}

ListSearchBox::~ListSearchBox()
{
    // Listening ends first, so no manager event can reach the box while its children are being
    // destroyed.
    m_listening.removeAll();
    // Null when initialize never ran.
    if (m_pCancel != nullptr)
        m_pCancel->removeListener (this);
    m_pCancel.reset();
    m_pLabel.reset();
}

juce::String ListSearchBox::words() const
{
    return m_pSearchManager != nullptr ? m_pSearchManager->GetSearchWords() : juce::String();
}

void ListSearchBox::initialize()
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_imgBackground = Picture::Load ("BackgroundSearch");

    m_pLabel = std::make_unique<LabelWithInlineEditor>();
    addAndMakeVisible (*m_pLabel);
    m_pLabel->setFont (FontManager::defaultFont (12.0f));
    m_pLabel->setJustificationType (juce::Justification::centredLeft);
    // One click opens the editor, a double click has no role of its own, and losing focus keeps
    // the edit instead of discarding it.
    m_pLabel->setEditable (true, false, false);
    m_pLabel->setColour (juce::Label::textColourId, juce::Colour (TextColour));
    // The field is the background picture's sunken well: the label and its editor draw no ground,
    // frame or shadow of their own over it.
    m_pLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::TextEditor::textColourId, juce::Colour (TextColour));
    m_pLabel->setColour (juce::TextEditor::highlightColourId, juce::Colour (SelectedColour).withAlpha (0.5f));
    m_pLabel->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    m_pLabel->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::CaretComponent::caretColourId, juce::Colour (TextColour));
    m_pLabel->setText (words(), juce::dontSendNotification);
    m_pLabel->addMouseListener (this, false);
    m_pLabel->m_pListener = this;
    m_pLabel->addListener (this);

    m_pCancel = std::make_unique<CRFTextButton>();
    m_pCancel->SetImage (Picture::Load ("SearchButtonCancel"), 1);
    addAndMakeVisible (*m_pCancel);
    m_pCancel->addListener (this);
    m_pCancel->setEnabled (words().isNotEmpty());

    // A picture of zero width or height still gives a box of at least 1 by 1. Both children exist
    // by now, so the resized call this triggers can place them.
    setSize (juce::jmax (1, Picture::Width (m_imgBackground)), juce::jmax (1, Picture::Height (m_imgBackground)));

    // Registered last, so that manager events find the label and button in place.
    m_listening.add (m_pSearchManager, this);
    m_listening.add (m_pLibraryManager, this);
}

void ListSearchBox::update()
{
    if (m_pLabel == nullptr)
        return;
    const auto current = words();
    m_pCancel->setEnabled (current.isNotEmpty());
    m_pLabel->setText (current, juce::dontSendNotification);
}

// Calls resized directly because the box's own size has not changed, so JUCE would not lay out the
// children again by itself.
void ListSearchBox::refresh()
{
    update();
    repaint();
    resized();
}

void ListSearchBox::paint (juce::Graphics& g) { Picture::Draw (g, m_imgBackground, 0, 0); }

void ListSearchBox::resized()
{
    if (m_pLabel == nullptr)
        return;
    // Leaves 20 pixels free on each side. In a box 200 wide and 22 high the label spans x 20 to
    // 180, and a 14 by 14 button sits at x 181, y 4.
    m_pLabel->setBounds (20, 0, getWidth() - 40, getHeight());
    m_pCancel->setTopLeftPosition (getWidth() - 5 - m_pCancel->getWidth(), (getHeight() - m_pCancel->getHeight()) / 2);
}

void ListSearchBox::buttonClicked (juce::Button* button)
{
    if (button != m_pCancel.get())
        return;
    if (m_pSearchManager != nullptr)
        m_pSearchManager->SetSearchWords ({}, true);
    update();
}

// A native editor keeps its text in its own field, so that is read first. With no editor open the
// cast yields null and the label answers instead. Needs the label to exist.
juce::String ListSearchBox::typedText() const
{
    if (auto* native = dynamic_cast<NativeTextEditor*> (m_pLabel->getCurrentTextEditor()))
        return native->GetField().getText();
    return m_pLabel->getEditorText();
}

void ListSearchBox::editorShown (juce::Label*, juce::TextEditor& editor)
{
    // The field goes with the editor, and this box's listening with it.
    if (auto* native = dynamic_cast<NativeTextEditor*> (&editor))
        native->GetField().addListener (this);
}

void ListSearchBox::textEditorTextChanged (juce::TextEditor& field) { searchAsTyped (field.getText()); }

void ListSearchBox::OnHvtComponentEditorTextChanged (CHvtComponent*) { searchAsTyped (m_pLabel->getEditorText()); }

// Searches on each edit only when the selection is local: a selected list decides by its Place
// attribute, in any letter case, and without one the selected library ID must resolve to a folder.
// With Place "Online", typing changes nothing here and the words wait for Return.
void ListSearchBox::searchAsTyped (const juce::String& text)
{
    if (m_pLibraryManager == nullptr || m_pSearchManager == nullptr)
        return;
    bool live = false;
    if (auto* list = m_pLibraryManager->GetSelectedSourceList (false))
        live = list->GetXml() != nullptr && list->GetXml()->getStringAttribute ("Place").equalsIgnoreCase ("Local");
    else
        live = m_pLibraryManager->GetFolderByID (m_pLibraryManager->GetSelectedLibraryID(), nullptr, true) != nullptr;
    if (! live)
        return;
    m_pSearchManager->SetSearchWords (text, true);
    // These words cause no refresh: the field shows them already.
    m_pCancel->setEnabled (words().isNotEmpty());
}

// Unlike typing, Return submits for any selected library, local or not. With a null library ID
// nothing is submitted, and update puts the manager's current words back in the label.
void ListSearchBox::OnHvtComponentEditorReturnKeyPressed (CHvtComponent*)
{
    if (m_pLibraryManager == nullptr || m_pSearchManager == nullptr)
        return;
    if (! m_pLibraryManager->GetSelectedLibraryID().isNull())
        m_pSearchManager->SetSearchWords (m_pLabel->getText(), true);
    update();
}

void ListSearchBox::OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*)
{
    if (auto* commands = CommandManager::GetInstance())
        commands->update();
    // Posted, so the work happens later on the message thread; JUCE drops the message if the box
    // has been deleted by then.
    postCommandMessage (0);
}

// Posts only for words the field does not show yet, because setting a juce::Label's text closes
// its open editor and would interrupt typing. With "blues" typed, an incoming "blues" is ignored,
// while "jazz" set elsewhere is posted.
void ListSearchBox::OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& newWords)
{
    // Words typed here are in the label already; others (a cell's search button) are shown.
    if (m_pLabel != nullptr && newWords != typedText() && newWords != m_pLabel->getEditorText())
        postCommandMessage (0);
}
} // namespace Riffolo
