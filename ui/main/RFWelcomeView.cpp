/*
 * Offers the ways to get a song in: import, recent files, a blank start or the demo song. The work
 * is done by a set of actions shared by all views of this class, which SetActions installs. The
 * constructor enables most buttons by looking at those actions once, so they must be installed
 * before a view is made. Clicks then run an action, and the choices that finish here close the
 * view through the GUI manager.
 */
#include "ui/main/RFWelcomeView.h"

#include "app/StoredSettings.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/main/RFLocalizedText.h"
#include "ui/toolkit/FontManager.h"

namespace Riffolo
{
namespace
{
WelcomeView::Actions g_actions;

// Buttons are created in this order and later looked up by the class's button constants, so both
// orders must agree.
const char* const kButtonImages[WelcomeView::kNumButtons] {
    "WelcomeButtonDragAndDrop", "WelcomeButtonFolder", "WelcomeButtonOpenRecent", "WelcomeButtoniTunes",
    "WelcomeButtonAudioCD",     "WelcomeButtonBlank",  "WelcomeButtonDemoSong",
};
} // namespace

void WelcomeView::SetActions (Actions actions)
{
    g_actions = std::move (actions);
}

const WelcomeView::Actions& WelcomeView::GetActions() noexcept { return g_actions; }

juce::String WelcomeView::getDemoSongPath()
{
    // Without the resources the path is an empty string.
    auto* resources = CHVLResource::GetInstance();
    return resources != nullptr ? resources->GetFullPath ("Riffolo Blues", "mp3") : juce::String();
}

WelcomeView::WelcomeView() : juce::Component (juce::String())
{
    if (auto* resources = CHVLResource::GetInstance())
        m_pDemoSongXml = resources->LoadXml ("DemoSong", "xml");

    for (const char* name : kButtonImages)
    {
        auto* button = m_apButtons.add (new CRFTextButton());
        button->SetImage (LoadPicture (name), 1);
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (button);
        button->addListener (this);
    }
    m_closeButton.SetImage (LoadPicture ("CommonButtonClose"), 1);
    m_closeButton.setWantsKeyboardFocus (false);
    addAndMakeVisible (m_closeButton);
    m_closeButton.addListener (this);

    m_imgBackground = LoadPicture ("BackgroundWelcome");
    // The view is as large as its picture; a missing picture gives a size of 0 by 0.
    setSize (m_imgBackground.getWidth(), m_imgBackground.getHeight());

    auto* recent = StoredSettings::getInstance();
    m_apButtons[kOpenRecent]->setEnabled (recent->recentFiles.getNumFiles() > 0
                                          && g_actions.openRecentJam && g_actions.openRecentAudioFile);
    m_apButtons[kBlank]->setEnabled (! IsSongEmpty() && g_actions.stopAndClearSong);
    // buttonClicked calls the import actions without testing them, and a disabled button is what
    // keeps an empty one from being called.
    m_apButtons[kFolder]->setEnabled ((bool) g_actions.importAudioFile);
    m_apButtons[kITunes]->setEnabled ((bool) g_actions.importiTunes);
    m_apButtons[kAudioCD]->setEnabled ((bool) g_actions.importAudioCD);
    m_apButtons[kDemoSong]->setEnabled (m_pDemoSongXml != nullptr && g_actions.setSong);

}

WelcomeView::~WelcomeView()
{
}

bool WelcomeView::IsSongEmpty (bool countLoading)
{
    // An installed action answers alone and does not get countLoading. Without a player the song
    // counts as empty.
    if (g_actions.isSongEmpty)
        return g_actions.isSongEmpty();
    auto* player = CRFAudioPlayerManager::GetInstance();
    return player == nullptr || player->isSongEmpty (countLoading);
}

void WelcomeView::paint (juce::Graphics& g)
{
    g.drawImageAt (m_imgBackground, 0, 0);
    g.setColour (juce::Colours::white);
    g.setFont (FontManager::preferredFont1 (26.0f));
    // The 194 is twice the left margin of 97, so the text keeps equal margins and lines up with
    // the button rows.
    g.drawText (LocalizedText ("Welcome_Title"), 97, 70, getWidth() - 194, 40, juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.setFont (FontManager::preferredFont1 (14.0f));
    g.drawText (LocalizedText ("Welcome_Subtitle"), 97, 112, getWidth() - 194, 30, juce::Justification::centredLeft);
}

void WelcomeView::resized()
{
    // Places three buttons in a row, each 29 after the last one's right edge. Buttons 100 wide
    // would start at 97, 226 and 355.
    auto row = [this] (int first, int y) {
        int x = 97;
        for (int i = first; i < first + 3; ++i)
        {
            auto* button = m_apButtons[i];
            button->setTopLeftPosition (x, y);
            x += button->getWidth() + 29;
        }
    };
    row (kDragAndDrop, 172);
    row (kITunes, 281);
    m_apButtons[kDemoSong]->setTopLeftPosition (315, 395);
    m_closeButton.setTopLeftPosition (13, 4);
}

void WelcomeView::close()
{
    // The view does not hide itself; without a GUI manager this does nothing.
    if (auto* views = GuiManager::GetInstance())
        views->setWelcomeToRiffoloShown (false, true);
}

void WelcomeView::buttonClicked (juce::Button* button)
{
    if (button == &m_closeButton)
        return close();

    // The index in the array is the button's constant; a button that is not in it gives -1 and
    // ends in the default case.
    switch (m_apButtons.indexOf (static_cast<CRFTextButton*> (button)))
    {
        case kDragAndDrop:
            if (IsSongEmpty())
                return close();
            // A loaded song is cleared only after the user agrees; otherwise the view stays open.
            if (DialogManager::alertClearSong())
            {
                g_actions.stopAndClearSong();
                close();
            }
            return;
        case kFolder: return g_actions.importAudioFile();
        case kITunes: return g_actions.importiTunes();
        case kAudioCD: return g_actions.importAudioCD();
        case kBlank:
            g_actions.stopAndClearSong();
            return close();
        case kDemoSong: OpenDemoSong(); return;
        case kOpenRecent:
        {
            auto& recent = StoredSettings::getInstance()->recentFiles;
            juce::PopupMenu menu;
            // Item ids are the base plus the index in the recent list. The menu shows names
            // without full paths and leaves out files that no longer exist.
            recent.createPopupMenuItems (menu, kRecentMenuBase, false, true);
            // The menu answers later, when the view may be gone; the safe pointer is null by then
            // and the answer is dropped.
            juce::Component::SafePointer<WelcomeView> self (this);
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (button), [self] (int result) {
                if (self != nullptr)
                    self->OpenRecent (result);
            });
            return;
        }
        default: return;
    }
}

void WelcomeView::OpenRecent (int menuResult)
{
    // A menu closed without a choice returns 0. Otherwise base + 2 stands for index 2, the third
    // recent file.
    if (menuResult < kRecentMenuBase)
        return;
    const auto file = StoredSettings::getInstance()->recentFiles.getFile (menuResult - kRecentMenuBase);
    if (file.hasFileExtension (".riveza"))
    {
        if (g_actions.openRecentJam)
            g_actions.openRecentJam (file);
    }
    else if (g_actions.openRecentAudioFile)
    {
        g_actions.openRecentAudioFile (file);
    }
}

bool WelcomeView::OpenDemoSong()
{
    auto* library = CRFLibraryManager::GetInstance();
    if (m_pDemoSongXml == nullptr || library == nullptr)
        return false;

    auto* list = library->GetMasterSourceList ("Music", nullptr);
    const juce::Uuid id (m_pDemoSongXml->getStringAttribute ("ID"));
    // An item already in the library is used again, so opening the demo twice does not add it
    // twice. A null id or list skips the search.
    CRFItemData* item = list != nullptr && ! id.isNull() ? library->GetItem (id, "Music", list, true) : nullptr;
    if (item == nullptr && list != nullptr)
    {
        // The library's item takes its own copy of the description, with the bundle's path.
        juce::XmlElement description (*m_pDemoSongXml);
        description.setAttribute ("Path", getDemoSongPath());
        item = library->AddItem (&description, list, true, true);
    }
    if (item != nullptr)
    {
        if (g_actions.setSong)
            g_actions.setSong (item);
        // What follows uses only locals and the shared actions, so it does not depend on the view
        // outliving this call.
        close();
    }
    if (list != nullptr)
        library->UpdateLibrary (list);
    if (g_actions.setRepeatMode)
        g_actions.setRepeatMode (2);
    // True means the library has the item, not that the song was handed on.
    return item != nullptr;
}
} // namespace Riffolo
