/*
 * Shows the start screen and carries out the choice made on it. Each choice first looks for an
 * action installed with SetActions, which all views of this class share, and otherwise takes the
 * built-in way through the command manager, the action host, the action file or the player. The
 * import buttons follow the enabled state of their commands, read once in the constructor. Blank,
 * the demo song and a confirmed clearing of the song close the view through the GUI manager.
 */
#include "ui/main/WelcomeView.h"

#include "app/ActionFile.h"
#include "app/ActionHost.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CommandManager.h"
#include "app/StoredSettings.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/main/LocalizedText.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
WelcomeView::Actions g_actions;

// The command behind a button, or null.
const char* commandOf (int button)
{
    // Opening a recent file has no command of its own here and borrows the one for opening audio
    // files, which only decides whether its button is enabled.
    switch (button)
    {
        case WelcomeView::kFolder:
        case WelcomeView::kOpenRecent: return "Open Audio File";
        case WelcomeView::kITunes: return "Import iTunes";
        case WelcomeView::kAudioCD: return "Import Audio CD";
        default: return nullptr;
    }
}

// By the command's enabled rules: the menu bar is off while the view is open.
bool isCommandEnabled (const char* name)
{
    auto* commands = CommandManager::GetInstance();
    // Without a command manager each command counts as disabled, and so do the buttons that depend
    // on one.
    return commands != nullptr && commands->isCommandEnabled (commands->getCommandID (name));
}

void perform (const char* name)
{
    if (auto* commands = CommandManager::GetInstance())
        commands->performAction (commands->getCommandID (name));
}

void stopAndClearSong()
{
    // An installed action replaces both steps below, so it has to stop the player as well as clear
    // the song.
    if (g_actions.stopAndClearSong)
        return g_actions.stopAndClearSong();
    auto& host = ActionHost::Get();
    host.Stop();
    host.ClearSong();
}

// The position of a name here becomes the button's index in m_apButtons, which the rest of the
// code reaches through the button constants.
const char* const kButtonImages[WelcomeView::kNumButtons] {
    "WelcomeButtonDragAndDrop", "WelcomeButtonFolder", "WelcomeButtonOpenRecent", "WelcomeButtoniTunes",
    "WelcomeButtonAudioCD",     "WelcomeButtonBlank",  "WelcomeButtonDemoSong",
};
} // namespace

void WelcomeView::SetActions (Actions actions)
{
    // Replaces the whole set at once; an action left empty goes back to the built-in way.
    g_actions = std::move (actions);
}

const WelcomeView::Actions& WelcomeView::GetActions() noexcept { return g_actions; }

juce::String WelcomeView::getDemoSongPath()
{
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
        button->SetImage (Picture::Load (name), 1);
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (button);
        button->addListener (this);
    }
    m_closeButton.SetImage (Picture::Load ("CommonButtonClose"), 1);
    m_closeButton.setWantsKeyboardFocus (false);
    addAndMakeVisible (m_closeButton);
    m_closeButton.addListener (this);

    m_imgBackground = Picture::Load ("BackgroundWelcome");
    // The size comes from the picture, and setting it runs resized(), so the buttons must already
    // be in the array.
    setSize (Picture::Width (m_imgBackground), Picture::Height (m_imgBackground));

    // Needs the buttons and the demo song's description, so it comes after both are loaded.
    updateButtons();

}

WelcomeView::~WelcomeView()
{
}

void WelcomeView::updateButtons()
{
    // The command alone decides here, even when an installed action would do the work of the
    // click.
    for (int button : { kFolder, kITunes, kAudioCD })
        m_apButtons[button]->setEnabled (isCommandEnabled (commandOf (button)));
    m_apButtons[kOpenRecent]->setEnabled (StoredSettings::getInstance()->recentFiles.getNumFiles() > 0
                                          && isCommandEnabled (commandOf (kOpenRecent)));
    // There is nothing to clear while the song is empty.
    m_apButtons[kBlank]->setEnabled (! IsSongEmpty());
    m_apButtons[kDemoSong]->setEnabled (m_pDemoSongXml != nullptr);
}

bool WelcomeView::IsSongEmpty (bool countLoading)
{
    // The action takes no countLoading, so that argument matters only when the player is asked. No
    // player means an empty song.
    if (g_actions.isSongEmpty)
        return g_actions.isSongEmpty();
    auto* player = CRFAudioPlayerManager::GetInstance();
    return player == nullptr || player->isSongEmpty (countLoading);
}

void WelcomeView::paint (juce::Graphics& g)
{
    Picture::Draw (g, m_imgBackground, 0, 0);
    g.setColour (juce::Colours::white);
    g.setFont (FontManager::preferredFont1 (26.0f));
    // The text starts at 97 like the button rows, and 194 takes off the same margin on both sides.
    g.drawText (LocalizedText ("Welcome_Title"), 97, 70, getWidth() - 194, 40, juce::Justification::centredLeft);
    g.setColour (juce::Colour (Riffolo::SubtitleColour));
    g.setFont (FontManager::preferredFont1 (14.0f));
    g.drawText (LocalizedText ("Welcome_Subtitle"), 97, 112, getWidth() - 194, 30, juce::Justification::centredLeft);
}

void WelcomeView::resized()
{
    // The next button starts 29 after the right edge of the one before, so the pictures' widths
    // set the spacing.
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
    // The seventh button belongs to neither row of three and has a fixed place.
    m_apButtons[kDemoSong]->setTopLeftPosition (315, 395);
    m_closeButton.setTopLeftPosition (13, 4);
}

void WelcomeView::close()
{
    if (auto* views = GuiManager::GetInstance())
        views->setWelcomeToRiffoloShown (false, true);
}

void WelcomeView::buttonClicked (juce::Button* button)
{
    if (button == &m_closeButton)
        return close();

    // An unknown button has index -1 and falls to the default case.
    switch (m_apButtons.indexOf (static_cast<CRFTextButton*> (button)))
    {
        case kDragAndDrop:
            // With no song loaded there is nothing to lose, so the view closes without asking.
            if (IsSongEmpty())
                return close();
            if (DialogManager::alertClearSong())
            {
                stopAndClearSong();
                close();
            }
            return;
        case kFolder: return g_actions.importAudioFile ? g_actions.importAudioFile() : perform (commandOf (kFolder));
        case kITunes: return g_actions.importiTunes ? g_actions.importiTunes() : perform (commandOf (kITunes));
        case kAudioCD: return g_actions.importAudioCD ? g_actions.importAudioCD() : perform (commandOf (kAudioCD));
        case kBlank:
            stopAndClearSong();
            return close();
        case kDemoSong: OpenDemoSong(); return;
        case kOpenRecent:
        {
            auto& recent = StoredSettings::getInstance()->recentFiles;
            juce::PopupMenu menu;
            // Ids run from kRecentMenuBase by list index, and files that no longer exist are left
            // out without shifting the ids of the others.
            recent.createPopupMenuItems (menu, kRecentMenuBase, false, true);
            // The menu is asynchronous, so the view can be deleted before the answer comes; this
            // pointer then turns null.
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
    // Dismissing the menu gives 0, which is below the base.
    if (menuResult < kRecentMenuBase)
        return;
    const auto file = StoredSettings::getInstance()->recentFiles.getFile (menuResult - kRecentMenuBase);
    // The extension alone sorts jams from audio files, and its letter case does not matter.
    if (file.hasFileExtension (".riveza"))
    {
        if (g_actions.openRecentJam)
            g_actions.openRecentJam (file);
        else
            ActionFile().openRecentJam (file);
    }
    else if (g_actions.openRecentAudioFile)
    {
        g_actions.openRecentAudioFile (file);
    }
    else
    {
        ActionFile().openRecentAudioFile (file);
    }
}

bool WelcomeView::OpenDemoSong()
{
    auto* library = CRFLibraryManager::GetInstance();
    if (m_pDemoSongXml == nullptr || library == nullptr)
        return false;

    auto* list = library->GetMasterSourceList ("Music", nullptr);
    const juce::Uuid id (m_pDemoSongXml->getStringAttribute ("ID"));
    // Looks for the song by its id first, so a second click finds the item that the first one
    // added.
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
        else if (auto* player = CRFAudioPlayerManager::GetInstance())
            if (auto song = CRFPlayerSongLibrary::FindSong (item->GetID(), item->GetOriginalID()))
                player->SetSong (std::move (song), false);
        close();
    }
    // The library update and the repeat mode below also run when no item could be found or added.
    if (list != nullptr)
        library->UpdateLibrary (list);
    if (g_actions.setRepeatMode)
        g_actions.setRepeatMode (2);
    else if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->SetRepeatMode (2);
    // Tells whether the library holds the item; it says nothing about the player having taken the
    // song.
    return item != nullptr;
}
} // namespace Riffolo
