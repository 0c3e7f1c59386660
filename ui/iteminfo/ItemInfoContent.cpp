/*
 * Implements the dialog's body: a view chosen by the item's kind and a free-form description view,
 * stacked in the same area with one visible at a time. ItemInfoContent passes setItem and apply to
 * both, and its toggle button and the view manager's stored page decide which one shows. The
 * free-form view loads the description into its editor and on apply writes it back, then informs
 * the library or effect manager according to the owner and kind. initialize must run after
 * construction, since it creates the toggle and sets the size.
 */
#include "ui/iteminfo/ItemInfoContent.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/GuiManager.h"
#include "ui/iteminfo/ItemInfo.h"
#include "ui/iteminfo/ItemInfoLayout.h"
#include "ui/iteminfo/ItemInfoKindViews.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFTextEditor.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// A null item or one without XML is not a song, so callers need no check of their own.
bool isSongItem (const CRFItemData* item)
{
    const auto* xml = item != nullptr ? item->GetXml() : nullptr;
    return xml != nullptr && xml->getStringAttribute ("Type") == CRFLibUtilities::kTypeMusic;
}
} // namespace

// --- ItemInfoFreeformView -------------------------------------------------------------------------

ItemInfoFreeformView::ItemInfoFreeformView (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId)
    : juce::Component ("ItemInfoFreeformView"), ItemInfoBase (item, owner, action, instanceId)
{
    m_imgBackground = Riffolo::Picture::Load ("BackgroundItemInfoFreeform");

    m_pEditor = std::make_unique<CRFTextEditor> (juce::String(), (juce::juce_wchar) 0);
    auto& editor = *m_pEditor;
    addAndMakeVisible (editor);
    editor.setMultiLine (true, true);
    editor.setReturnKeyStartsNewLine (true);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (true);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (false);
    editor.setText ({}, false);
    // The editor only refers to this shared look-and-feel and does not own it; the destructor has
    // to detach it again.
    editor.setLookAndFeel (&m_lookAndFeel.get());
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Riffolo::SelectedColour));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (Riffolo::FieldColour));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (Riffolo::TextColour));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (Riffolo::TextColour));
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (Riffolo::SelectedColour));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (Riffolo::SelectedColour).withAlpha (0.5f));
    editor.setFont (FontManager::getInfoLabelDesc());
    editor.addListener (this);

    // The view is as large as its background picture, but at least 1 by 1 if the picture has no
    // size. resized runs from here, so the editor must already exist.
    setSize (juce::jmax (1, Riffolo::Picture::Width (m_imgBackground)), juce::jmax (1, Riffolo::Picture::Height (m_imgBackground)));
    // The item is already stored by the base class; setting it again runs onSetItem, which fills
    // the editor.
    setItem (getItem());
}

ItemInfoFreeformView::~ItemInfoFreeformView()
{
    // Detached before the members are destroyed, so that the editor does not refer to a
    // look-and-feel that may go with its last user.
    m_pEditor->setLookAndFeel (nullptr);
}

void ItemInfoFreeformView::paint (juce::Graphics& g)
{
    Riffolo::Picture::Draw (g, m_imgBackground, 0, 0);
}

void ItemInfoFreeformView::resized()
{
    m_pEditor->setBounds (ItemInfoLayout::kDescriptionField.toRectangle());
}

void ItemInfoFreeformView::onSetItem()
{
    // Only a save-as or an upload may borrow the playing song's description; plain editing shows
    // the item's own text, even when empty.
    refreshEditor (*m_pEditor, "Description", getAction() != kActionInfo);
    resized();
}

void ItemInfoFreeformView::refreshEditor (juce::TextEditor& editor, const juce::String& attribute, bool fromSong)
{
    const auto* xml = getItem() != nullptr ? getItem()->GetXml() : nullptr;
    auto text = xml != nullptr ? xml->getStringAttribute (attribute) : juce::String();
    // The borrowed text goes into the editor only. If any step of the lookup fails, the field
    // stays empty.
    if (xml != nullptr && fromSong && text.isEmpty())
        if (auto* player = CRFAudioPlayerManager::GetInstance())
            if (const auto songId = player->GetSongID(); ! songId.isNull() && m_pLibraryManager != nullptr)
                if (auto* song = m_pLibraryManager->GetItem (songId, CRFLibUtilities::kTypeMusic, nullptr, true))
                    if (const auto* songXml = song->GetXml())
                        text = songXml->getStringAttribute (attribute);
    editor.setText (text, juce::dontSendNotification);
}

bool ItemInfoFreeformView::writeAttribute (juce::TextEditor& editor, const juce::String& attribute)
{
    auto* xml = getItem() != nullptr ? getItem()->GetXml() : nullptr;
    // The comparison is with the item's own stored text, not with what was first shown. A
    // description borrowed from the song therefore differs from the empty attribute and is written
    // on apply, even if the user typed nothing.
    if (xml == nullptr || editor.getText() == xml->getStringAttribute (attribute))
        return false;
    xml->setAttribute (attribute, editor.getText());
    return true;
}

void ItemInfoFreeformView::apply()
{
    // An unchanged description ends here, so no manager is told and no author is stamped.
    auto* item = getItem();
    if (item == nullptr || ! writeAttribute (*m_pEditor, "Description"))
        return;

    // A library item goes to the library manager whatever its kind. The split by kind further down
    // applies only to the program or song in use.
    if (getOwner() == 0)
    {
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->UpdateItem (item, true);
        return;
    }
    if (getOwner() != 1)
        return;

    if (isSongItem (item))
    {
        // The author is stamped before the update, so the library receives the item with its name
        // already set.
        stampAuthor (item->GetXml());
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->UpdateItem (item, true);
    }
    else if (item->IsEffect())
    {
        // For an effect in use, the changed XML goes to the effect manager instead of the library.
        if (m_pEffectManager != nullptr)
            m_pEffectManager->UpdateGuitarInfo (item->GetXml());
    }
    else if (item->IsPSR())
    {
        if (m_pEffectManager != nullptr)
            m_pEffectManager->UpdatePSRInfo (item->GetXml());
    }
}

void ItemInfoFreeformView::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Inside the dialog, Escape takes the same way out as Cancel. Elsewhere it ends the modal
    // state of the top-level window, if there is one. exit may delete this view, so nothing may
    // follow it here.
    if (auto* dialog = findParentComponentOfClass<ItemInfo>())
        dialog->exit();
    else if (auto* top = getTopLevelComponent(); top != nullptr && top->isCurrentlyModal())
        top->exitModalState (0);
}

// --- ItemInfoContent ------------------------------------------------------------------------------

ItemInfoContent::ItemInfoContent (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId)
    : juce::Component (juce::String()), ItemInfoBase (item, owner, action, instanceId)
{
    // An item of none of these kinds, or a null one, gets no typed view. That is why the other
    // methods test m_pInfoView before using it, while m_pFreeformView always exists.
    if (isSongItem (item))
        m_pInfoView = std::make_unique<ItemInfoSongView> (item, owner, action, nullptr, instanceId);
    else if (item != nullptr && item->IsEffect())
        m_pInfoView = std::make_unique<ItemInfoEffectView> (item, owner, action, nullptr, instanceId);
    else if (item != nullptr && item->IsPSR())
        m_pInfoView = std::make_unique<ItemInfoPSRView> (item, owner, action, nullptr, instanceId);

    m_pFreeformView = std::make_unique<ItemInfoFreeformView> (item, owner, action, instanceId);
    addAndMakeVisible (*m_pFreeformView);
}

ItemInfoContent::~ItemInfoContent()
{
    // Stores the page showing at the end for the next dialog. The toggle is null if initialize
    // never ran, and then the stored page stays as it was.
    if (auto* views = GuiManager::GetInstance(); views != nullptr && m_pToggle != nullptr)
        views->SetItemInfoPage (m_pToggle->GetState());
    m_pToggle.reset();
    m_pInfoView.reset();
    m_pFreeformView.reset();
}

void ItemInfoContent::initialize()
{
    if (m_pInfoView != nullptr)
        addAndMakeVisible (*m_pInfoView);
    addAndMakeVisible (*m_pFreeformView);

    m_pToggle = std::make_unique<CRFTextButton> (juce::String(), juce::String());
    addAndMakeVisible (*m_pToggle);
    m_pToggle->setNumState (2);
    m_pToggle->setButtonText ("Free Form");
    m_pToggle->addListener (this);
    m_pToggle->setTriggeredOnMouseDown (false);
    m_pToggle->setColour (juce::TextButton::buttonColourId, juce::Colours::red);

    // The typed view sets the size and the free-form view stands in when there is none; the dialog
    // then copies this size. The toggle is created first because setSize leads to resized, which
    // places it.
    const auto size = m_pInfoView != nullptr ? m_pInfoView->getBounds() : m_pFreeformView->getBounds();
    setSize (size.getWidth(), size.getHeight());
}

void ItemInfoContent::resized()
{
    // Both views fill the whole area, hidden or not, so switching pages moves nothing.
    if (m_pInfoView != nullptr)
        m_pInfoView->setBounds (getLocalBounds());
    m_pFreeformView->setBounds (getLocalBounds());
    if (m_pToggle != nullptr)
        // On the row of the dialog's buttons, clear of the comment field.
        m_pToggle->setBounds (97, getHeight() - 37, 100, 25);
}

// Page 0 is the typed view and page 1 the free-form view. The toggle's state follows the page, so
// buttonClicked and the destructor can read the current page from the button.
void ItemInfoContent::show (int choice)
{
    if (m_pInfoView != nullptr)
        m_pInfoView->setVisible (choice == 0);
    m_pFreeformView->setVisible (choice == 1);
    if (m_pToggle != nullptr)
        m_pToggle->SetState (choice == 1 ? 1 : 0);
    resized();
    // Runs after the layout, so the typed view updates itself with its final bounds.
    if (m_pInfoView != nullptr)
        m_pInfoView->update();
}

void ItemInfoContent::buttonClicked (juce::Button* button)
{
    if (button != m_pToggle.get())
        return;
    // The state names the page now showing, so a click asks for the other one: state 0 gives page
    // 1, show then sets the state to 1, and the next click gives page 0.
    const int choice = m_pToggle->GetState() == 0 ? 1 : 0;
    if (auto* views = GuiManager::GetInstance())
        views->SetItemInfoPage (choice);
    show (choice);
}

void ItemInfoContent::apply()
{
    // Both views are applied, including the hidden one, so text typed before switching pages is
    // kept.
    m_pFreeformView->apply();
    if (m_pInfoView != nullptr)
        m_pInfoView->apply();
}

void ItemInfoContent::onSetItem()
{
    // Each view keeps its own item pointer, so a new item must be handed to both before show
    // updates the page.
    if (m_pInfoView != nullptr)
        m_pInfoView->setItem (getItem());
    m_pFreeformView->setItem (getItem());
    auto* views = GuiManager::GetInstance();
    // Without a view manager, or with any stored page other than 1, the typed page is chosen.
    show (views != nullptr && views->GetItemInfoPage() == 1 ? 1 : 0);
}
