/*
 * Shows the loaded song's name, artist and album with four buttons for choosing, searching,
 * editing and uploading. update() is the central step: it looks the player's song up in the
 * library, fills the labels and decides which buttons work. Opening or closing the information
 * sheet, most button actions and a change of the recording state lead back to it. The sheet sits
 * in a modal pane held by this view, and exitItemInfo() takes both down. customize() must run
 * first, since it creates the labels and buttons that update() uses.
 */
#include "ui/player/SongInfoView.h"

#include "app/ActionFile.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSearchManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// Shows a song's information, read only, until the item information dialog takes its place.
class SongInfoSheet : public juce::Component
{
public:
    // The item is read only here, so the sheet does not follow later changes. Without XML every
    // row but the name is empty. The page affects the title alone.
    SongInfoSheet (SongInfoView& owner, CRFItemData& item, int page) : m_owner (owner)
    {
        const auto* xml = item.GetXml();
        const auto attribute = [xml] (const char* name) { return xml != nullptr ? xml->getStringAttribute (name) : juce::String(); };
        m_title.setText (page == 2 ? "Upload Song Information" : "Song Information", juce::dontSendNotification);
        m_title.setFont (FontManager::preferredFont1 (16.0f));
        const juce::String rows[][2] { { "Name", item.GetName (true) }, { "Artist", attribute ("Artist") }, { "Album", attribute ("Album") },
                                       { "File", attribute ("Path") } };
        for (const auto& row : rows)
        {
            auto* caption = m_captions.add (new juce::Label ({}, row[0]));
            auto* value = m_values.add (new juce::Label ({}, row[1]));
            caption->setColour (juce::Label::textColourId, juce::Colour (TextColour).withAlpha (0.6f));
            value->setColour (juce::Label::textColourId, juce::Colour (TextColour));
            value->setMinimumHorizontalScale (1.0f);
            addAndMakeVisible (caption);
            addAndMakeVisible (value);
        }
        m_title.setColour (juce::Label::textColourId, juce::Colour (TextColour));
        addAndMakeVisible (m_title);
        m_close.setButtonText ("Close");
        m_close.onClick = [this] {
            // The owner deletes this sheet; not from inside its own click.
            juce::Component::SafePointer<SongInfoView> owner (&m_owner);
            // The safe pointer is copied into the message and turns null if the view is deleted
            // before the message runs.
            juce::MessageManager::callAsync ([owner] {
                if (owner != nullptr)
                    owner->exitItemInfo();
            });
        };
        addAndMakeVisible (m_close);
        setSize (460, 200);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (CardColour));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
        g.setColour (juce::Colour (CardEdgeColour));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 6.0f, 1.0f);
    }

    void resized() override
    {
        m_title.setBounds (16, 10, getWidth() - 32, 24);
        for (int i = 0; i < m_values.size(); ++i)
        {
            // Rows are 26 apart: the third starts at 42 + 2 * 26 = 94. The fourth ends at 142,
            // above the button at 164.
            m_captions[i]->setBounds (16, 42 + i * 26, 70, 22);
            m_values[i]->setBounds (90, 42 + i * 26, getWidth() - 106, 22);
        }
        m_close.setBounds (getWidth() - 96, getHeight() - 36, 80, 26);
    }

private:
    SongInfoView& m_owner;
    juce::Label m_title;
    juce::OwnedArray<juce::Label> m_captions, m_values;
    juce::TextButton m_close;
};
} // namespace

SongInfoView::SongInfoView()
    : m_pPlayer (CRFAudioPlayerManager::GetInstance()), m_pLibrary (CRFLibraryManager::GetInstance())
{
}

SongInfoView::~SongInfoView()
{
    // Listening ends first, so that no event reaches the view while its pane is being taken down.
    m_listening.removeAll();
    exitItemInfo();
}

// " Blues" by "Trio " becomes "Blues Trio". An empty artist adds nothing, not even the space.
juce::String SongInfoView::SearchWords (const juce::String& name, const juce::String& artist)
{
    auto words = ActionFile::removeAudioFileExtension (name).trimStart();
    if (artist.isNotEmpty())
        words << " " << artist.trimEnd();
    return words;
}

void SongInfoView::customize()
{
    // The order of creation gives each button its meaning: setLayoutType() picks the icon and
    // buttonClicked() the action by index.
    for (int i = 0; i < 4; ++i)
    {
        auto* button = m_apButtons.add (new CRFTextButton());
        button->setRepeatSpeed (0, 0, -1);
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    // Here too the index counts: resized() takes 0 as the name, 1 as the album and 2 as the
    // artist, though it places the artist above the album.
    for (const char* name : { "LabelScrollName", "LabelScrollAlbum", "LabelScrollArtist" })
    {
        auto* label = m_apLabels.add (new CRFLabel (name, {}));
        label->setFont (FontManager::displayLabelSong());
        label->setEditable (false);
        label->setColour (juce::Label::textColourId, juce::Colour (TextColour));
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        label->setMinimumHorizontalScale (1.0f);
        addAndMakeVisible (label);
    }
    // Needs the buttons and labels to exist. It comes before the registrations, so the icons are
    // in place when the first event arrives.
    setLayoutType (m_iLayoutType, false);
    m_listening.add (m_pPlayer, this);
    m_listening.add (m_pLibrary, this);
    m_listening.add (GuiManager::GetInstance(), this);
}

// Type 1 centres the texts and uses the large icons; any other type aligns them left with the
// small ones.
void SongInfoView::setLayoutType (int type, bool refreshNow)
{
    m_iLayoutType = type;
    const auto justification = type == 1 ? juce::Justification::centred : juce::Justification::centredLeft;
    for (auto* label : m_apLabels)
        label->setJustificationType (justification);
    const char* large[] { "SongSelectIcon", "RivEzaSearchIcon", "EditIcon", "UploadIcon" };
    const char* compact[] { "SongSelectIconMini", "SearchIconMini", "EditIconMini", "UploadIconMini" };
    for (int i = 0; i < m_apButtons.size(); ++i)
        m_apButtons[i]->SetImage (Picture::Load (type == 1 ? large[i] : compact[i]), 1);
    if (refreshNow)
        refresh (false);
}

void SongInfoView::resized()
{
    // A resize may come before customize() has made the buttons and labels.
    if (m_apButtons.size() < 4)
        return;
    const int w = getWidth(), h = getHeight();
    const float height = m_apLabels[0]->getFont().getHeight();
    const int fh = m_iLayoutType == 0 ? juce::roundToInt (height) : (int) height;
    auto& name = *m_apLabels[0];
    auto& album = *m_apLabels[1];
    auto& artist = *m_apLabels[2];
    // Each label has room for two lines. With a line height of 20 the name spans 5 to 48, the
    // artist 48 to 91 and the album 93 to 136.
    name.setBounds (3, 5, w - 6, 2 * fh + 3);
    artist.setBounds (3, 2 * fh + 8, w - 6, 2 * fh + 3);
    album.setBounds (3, 4 * fh + 13, w - 6, 2 * fh + 3);
    // The album is the first to give way: it shows only above a height of 120 in layout 0 and of
    // 130 otherwise.
    album.setVisible (h > (m_iLayoutType == 0 ? 120 : 130));
    // The shortened name depends on the label's width, so it is fitted again after the bounds
    // change.
    showName();

    const int b0 = m_apButtons[0]->getWidth(), b1 = m_apButtons[1]->getWidth(), b2 = m_apButtons[2]->getWidth();
    const int top = h - m_apButtons[0]->getHeight() - (m_iLayoutType == 0 ? 10 : 2);
    // The offsets include the left margin of 6, so neighbouring buttons stand 13 apart, or 8 in
    // layout 1. Three buttons 30 wide put the fourth at 90 + 45 = 135 in layout 0.
    const int gaps[2][3] { { 19, 32, 45 }, { 14, 22, 30 } };
    const auto& gap = gaps[m_iLayoutType == 1 ? 1 : 0];
    m_apButtons[0]->setTopLeftPosition (6, top);
    m_apButtons[1]->setTopLeftPosition (b0 + gap[0], top);
    m_apButtons[2]->setTopLeftPosition (b0 + b1 + gap[1], top);
    m_apButtons[3]->setTopLeftPosition (b0 + b1 + b2 + gap[2], top);
}

// Fits from the full name in m_sName, not from the label's text, so a wider label regains what a
// narrow one left out. The tooltip carries the full name only while the label shows less.
void SongInfoView::showName()
{
    auto& label = getNameLabel();
    // A take's name ends in its date and time: that end stays in sight.
    const auto shown = label.FitKeepingEnds (m_sName);
    label.setText (shown, false);
    label.setTooltip (shown != m_sName ? m_sName : juce::String());
}

// Null without a player, a library or a loaded song, and callers must also expect it when the
// library does not find the song's ID.
CRFItemData* SongInfoView::findSongItem() const
{
    if (m_pPlayer == nullptr || m_pLibrary == nullptr || m_pPlayer->isSongEmpty (false))
        return nullptr;
    // This type names no item type: the whole tree is searched.
    return m_pLibrary->GetItem (m_pPlayer->GetSongID(), "LibDataAttrTypeMusic", nullptr, true);
}

void SongInfoView::update()
{
    auto* item = findSongItem();
    // These texts stand until a library item is found. Whether the labels are enabled depends on
    // the player alone.
    juce::String name ("No Song"), artist (" No Artist"), album ("No Album");
    if (item != nullptr)
    {
        name = item->GetName (true);
        const auto* xml = item->GetXml();
        artist = xml != nullptr ? xml->getStringAttribute ("Artist") : juce::String();
        album = xml != nullptr ? xml->getStringAttribute ("Album") : juce::String();
    }
    const bool loaded = m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false);
    for (auto* label : m_apLabels)
        label->setEnabled (loaded);

    auto* views = GuiManager::GetInstance();
    // Kept for guiIdle200(), which calls update() again only when the state differs from this one.
    m_bRecording = isStateGroup ("AnyRecording");
    const bool blocked = isItemInfoShown() || (views != nullptr && views->isWebBrowserShown()) || m_bRecording;
    // With a song loaded, all four buttons work unless the sheet, the web browser or a recording
    // blocks them. Without one, only the song selection does.
    for (int i = 0; i < m_apButtons.size(); ++i)
        m_apButtons[i]->setEnabled (loaded ? ! blocked : i == kSongSelect);

    m_sName = name;
    showName();
    getArtistLabel().setText (artist, false);
    getAlbumLabel().setText (album, false);
}

void SongInfoView::guiIdle200()
{
    // Recording shows through the workflow's state groups, which raise no view event.
    if (isStateGroup ("AnyRecording") != m_bRecording)
        update();
}

// Does nothing visible when no sheet is open. The refresh comes after both pointers are cleared,
// so the buttons are judged without the sheet, and it is left out while the view is off screen.
void SongInfoView::exitItemInfo()
{
    const bool wasOpen = m_pModalPane != nullptr;
    m_pModalPane.reset();
    m_pItemInfo = nullptr;
    if (wasOpen && isShowing())
        update();
}

// The item must not be null. The sheet belongs to the pane once that exists; if none could be
// made, it is deleted here and no pointer to it is kept.
void SongInfoView::openItemInfo (CRFItemData* item, int page)
{
    if (auto* views = GuiManager::GetInstance())
        views->hideAllTemporaryViews (false);
    auto* sheet = new SongInfoSheet (*this, *item, page);
    m_pModalPane.reset (CRFModalBasePane::Create (sheet, this));
    if (m_pModalPane == nullptr)
        delete sheet;
    else
        m_pItemInfo = sheet;
    update();
}

void SongInfoView::buttonClicked (juce::Button* button)
{
    // Comes before the action, so a sheet still open is gone before another view or a new sheet
    // appears.
    exitItemInfo();
    auto* views = GuiManager::GetInstance();
    // A button that is not in the list gives -1 and ends in the default case.
    switch (m_apButtons.indexOf (static_cast<CRFTextButton*> (button)))
    {
        case kSongSelect:
            if (views != nullptr)
                views->setWelcomeToRiffoloShown (! views->isWelcomeToRiffoloShown(), true);
            update();
            break;
        case kSearch:
        {
            const bool shown = views != nullptr && views->isRivEzaListShown();
            if (! shown)
            {
                // The words are set before the list opens, so it starts with the current song.
                // With no library item they stay empty. Closing the list leaves the search words
                // alone.
                juce::String words;
                if (auto* item = findSongItem())
                {
                    const auto* xml = item->GetXml();
                    words = SearchWords (item->GetName (true), xml != nullptr ? xml->getStringAttribute ("Artist") : juce::String());
                }
                if (auto* search = CRFSearchManager::GetInstance())
                    search->SetSearchWords (words, false);
            }
            if (views != nullptr)
                views->setRivEzaListShown (! shown, true);
            update();
            break;
        }
        case kEdit:
            if (auto* item = findSongItem())
                openItemInfo (item, 0);
            break;
        case kUpload:
        {
            // The login is checked first, then the item; a refusal at either step ends the click
            // without opening the sheet.
            if (! DialogManager::checkLogin (true))
                return;
            auto* item = findSongItem();
            if (item == nullptr || ! DialogManager::checkUpload (item, true, true))
                return;
            openItemInfo (item, 2);
            break;
        }
        default:
            break;
    }
}
} // namespace Riffolo
