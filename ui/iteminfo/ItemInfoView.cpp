/*
 * Builds and runs the item information form: text editors over a background picture, filled from
 * an item's XML and written back on confirmation. doEditorRefresh loads the texts and then clears
 * the edited flags, which typing raises again field by field. apply writes the fields into the
 * item first and only then calls editInfo, saveAs or upload, which derived views supply.
 * Initialize creates the editors, and resized and onSetItem return early while there are none.
 */
#include "ui/iteminfo/ItemInfoView.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "ui/iteminfo/ItemInfo.h"
#include "ui/iteminfo/ItemInfoLayout.h"
#include "ui/toolkit/CRFTextEditor.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// Indexed by Field, so the order must match the enum: kArtist is 2 and picks "Artist". A new or
// moved field has to change in both places.
const char* const kAttributes[ItemInfoView::kNumFields] { "Name", "SongName", "Artist", "Guitarist", "Album", "Part", "BPM", "Comment" };
} // namespace

ItemInfoView::ItemInfoView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
    : juce::Component ("RFGetInfoEffectInfoPane"), ItemInfoDisplayBase (item, owner, action, instanceId), m_pParent (parent)
{
    // Loaded before Initialize, which takes the view's size from the picture.
    m_imgBackground = Riffolo::Picture::Load ("BackgroundItemInfo");
    Initialize (item);
}

ItemInfoView::~ItemInfoView()
{
    // Detaches the shared look-and-feel while it still exists, so no editor refers to it when the
    // members are destroyed.
    for (auto& editor : m_apEditors)
        if (editor != nullptr)
            editor->setLookAndFeel (nullptr);
}

bool ItemInfoView::isSong() const
{
    // A missing item or missing XML counts as not a song, which leaves the song name row enabled
    // and uncovered.
    const auto* item = getItem();
    const auto* xml = item != nullptr ? item->GetXml() : nullptr;
    return xml != nullptr && xml->getStringAttribute ("Type") == CRFLibUtilities::kTypeMusic;
}

void ItemInfoView::Initialize (CRFItemData* item)
{
    for (int i = 0; i < kNumFields; ++i)
    {
        auto editor = std::make_unique<CRFTextEditor> (juce::String(), (juce::juce_wchar) 0);
        addAndMakeVisible (*editor);
        editor->addListener (this);
        editor->setFont (FontManager::defaultFont (12.0f));
        editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Riffolo::SelectedColour));
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (Riffolo::FieldColour));
        editor->setColour (juce::TextEditor::textColourId, juce::Colour (Riffolo::TextColour));
        editor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (Riffolo::TextColour));
        editor->setColour (juce::CaretComponent::caretColourId, juce::Colour (Riffolo::SelectedColour));
        editor->setColour (juce::TextEditor::highlightColourId, juce::Colour (Riffolo::SelectedColour).withAlpha (0.5f));
        editor->setLookAndFeel (&m_lookAndFeel.get());
        editor->setSelectAllWhenFocused (i == kName || i == kSongName || i == kArtist || i == kGuitarist || i == kComment);
        // Moving the pointer does not move the editor, so the child and listener links made above
        // stay valid, and its address can be compared later to find the field.
        m_apEditors[(size_t) i] = std::move (editor);
    }
    getEditor (kSongName).setText ({}, false);
    getEditor (kComment).setText ({}, false);
    // Part and BPM keep their slots so that indexing by Field works for every value, but they stay
    // hidden.
    getEditor (kPart).setVisible (false);
    getEditor (kBPM).setVisible (false);

    auto& comment = getEditor (kComment);
    comment.setMultiLine (true, true);
    comment.setReturnKeyStartsNewLine (true);
    comment.setReadOnly (false);
    comment.setScrollbarsShown (true);
    comment.setCaretVisible (true);
    comment.setPopupMenuEnabled (false);
    comment.setFont (FontManager::getInfoLabelDesc());

    for (auto field : { kName, kSongName, kArtist, kGuitarist, kComment })
        getEditor (field).setFont (FontManager::preferences());
    // One line, centred in its 24-pixel row.
    for (int i = 0; i < kNumFields; ++i)
        if (i != kComment)
        {
            getEditor ((Field) i).setIndents (5, 1);
            getEditor ((Field) i).setJustification (juce::Justification::centredLeft);
        }

    // At least 1 pixel each way, whatever the picture reports. The editors exist by now, so the
    // resized call that a size change brings can place them.
    setSize (juce::jmax (1, Riffolo::Picture::Width (m_imgBackground)), juce::jmax (1, Riffolo::Picture::Height (m_imgBackground)));
    setItem (item);
    // isSong asks getItem, so this follows setItem.
    getEditor (kSongName).setEnabled (! isSong());
}

void ItemInfoView::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    Riffolo::Picture::Draw (g, m_imgBackground, 0, 0);
}

void ItemInfoView::paintOverChildren (juce::Graphics& g)
{
    // A song has no song name of its own: the row is covered.
    if (isSong())
    {
        // The band covers y 113 to 148 and so the whole song name row, 118 to 142. It is painted
        // over the children because the disabled editor must be hidden too.
        g.setColour (juce::Colour (Riffolo::SongBandColour));
        g.fillRect (10, 113, 465, 35);
    }
}

void ItemInfoView::resized()
{
    // getEditor dereferences the pointer unchecked, so a call before the editors exist has to stop
    // here.
    if (m_apEditors[0] == nullptr)
        return;
    using namespace ItemInfoLayout;
    const int w = getWidth();
    struct Place
    {
        Field field;
        int x, y, width, height;
    };
    // Widths follow the view. At a width of 500 the long fields get 500 - 128 = 372 and run from x
    // 98 to 470; Part gets 79 and BPM 119.
    const Place places[] {
        { kName, 98, kNameRow, w - 128, kRowHeight },
        { kSongName, 98, kSongRow, w - 128, kRowHeight },
        { kArtist, 98, kArtistRow, w - 128, kRowHeight },
        { kGuitarist, 98, kGuitaristRow, w - 128, kRowHeight },
        { kAlbum, 98, kAlbumRow, w - 128, kRowHeight },
        { kPart, 354, kSongRow, w - 421, kRowHeight },
        { kBPM, 354, kArtistRow, w - 381, kRowHeight },
        { kComment, 98, kCommentRow, w - 128, 105 },
    };
    for (const auto& p : places)
        getEditor (p.field).setBounds (p.x, p.y, p.width, p.height);
    update();
}

void ItemInfoView::onSetItem()
{
    if (m_apEditors[0] == nullptr)
        return;
    refreshLabels();
    refreshEditors();
    refreshButtons();
    // Saving as and uploading need a name, so an item without one starts with the button disabled.
    // For other actions the state is left alone here.
    if (getAction() == kActionSaveAs || getAction() == kActionUpload)
        setApplyEnabled (getEditor (kName).getText().isNotEmpty());
    resized();
}

void ItemInfoView::doEditorRefresh (CRFItemData* target)
{
    auto* own = getItem();
    const auto* ownXml = own != nullptr ? own->GetXml() : nullptr;
    // Another target (the playing song) only fills what the item leaves empty.
    const auto fill = [&] (Field field, const juce::String& attribute, const juce::String& targetAttribute) {
        if (target != own && ownXml != nullptr && ownXml->getStringAttribute (attribute).isNotEmpty())
            refreshEditor (getEditor (field), attribute, own);
        else
            refreshEditor (getEditor (field), targetAttribute, target);
    };
    // The name comes from the view's own item even when another target supplies the rest.
    refreshEditor (getEditor (kName), "Name", own);
    // Another target holds its title in Name: an item with an empty SongName and a target named
    // "Blues" shows "Blues".
    fill (kSongName, "SongName", target == own ? "SongName" : "Name");
    fill (kArtist, "Artist", "Artist");
    fill (kGuitarist, "Guitarist", "Guitarist");
    fill (kAlbum, "Album", "Album");
    fill (kComment, "Comment", "Comment");
    // Cleared after the fills, because loading a text may itself raise a flag; from here on a flag
    // stands for typing.
    for (auto& edited : m_abEdited)
        edited = false;
    resized();
}

void ItemInfoView::apply()
{
    bool changed = false;
    // An empty name is never written; Part and BPM are not edited here and keep what they hold.
    if (getEditor (kName).getText().isNotEmpty())
        changed = writeAttribute (getEditor (kName), kAttributes[kName]);
    const auto* xml = getItem() != nullptr ? getItem()->GetXml() : nullptr;
    // Take an Artist attribute of "X" and an empty editor. With the flag down the field is skipped
    // and "X" stays; with the flag up the empty text is written.
    for (auto field : { kSongName, kArtist, kGuitarist, kComment, kAlbum })
    {
        // An empty field empties the attribute only when the user cleared it.
        if (getEditor (field).getText().isEmpty() && ! m_abEdited[field] && xml != nullptr
            && xml->getStringAttribute (kAttributes[field]).isNotEmpty())
            continue;
        // The write stands left of the || so that it runs even when an earlier field has changed;
        // the other way round it would be skipped.
        changed = writeAttribute (getEditor (field), kAttributes[field]) || changed;
    }

    // The attributes are already in the item, where the derived views read them. Information with
    // no changed value does nothing, while saving as and uploading go ahead regardless.
    switch (getAction())
    {
        case kActionInfo:
            if (changed)
                editInfo();
            break;
        case kActionSaveAs: saveAs(); break;
        case kActionUpload: upload(); break;
        default: break;
    }
}

void ItemInfoView::textEditorTextChanged (juce::TextEditor& editor)
{
    // Finds the field by the editor's address; its flag later allows apply to empty the attribute.
    for (int i = 0; i < kNumFields; ++i)
        if (&editor == m_apEditors[(size_t) i].get())
            m_abEdited[i] = true;
    if (&editor == &getEditor (kName))
    {
        // The enclosing dialog follows the name as it is typed; a view outside such a dialog skips
        // this.
        if (auto* dialog = findParentComponentOfClass<ItemInfo>())
            dialog->setItemName (editor.getText());
        resized();
    }
    // Unlike in onSetItem, the information action counts here too, so clearing the name disables
    // its button as well.
    if (getAction() >= kActionInfo && getAction() <= kActionUpload)
        setApplyEnabled (getEditor (kName).getText().isNotEmpty());
}

void ItemInfoView::OnHvtComponentEditorTextChanged (CHvtComponent*)
{
    if (getAction() == kActionSaveAs || getAction() == kActionUpload)
        setApplyEnabled (getEditor (kName).getText().isNotEmpty());
}

void ItemInfoView::OnHvtComponentEditorReturnKeyPressed (CHvtComponent*)
{
    repaint();
    resized();
    getEditor (kName).repaint();
}
