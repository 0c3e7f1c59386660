/*
 * Runs the toolbar of a program editor: it builds and lays out the controls, and turns clicks into
 * library, song and audition actions. initialize() has to come before use, since it creates the
 * controls that the other methods work on. Clicks arrive in buttonClicked(), and the actions reach
 * the edited program through the subclass's virtual methods. Save falls back to Save As, which
 * shares a single dialog slot with Upload. Refreshes and the closing of that dialog are posted as
 * commands and end in handleCommandMessage().
 */
#include "ui/effects/ToolbarView.h"

#include "app/CRFKeyEventHandler.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/tagRFSeqData.h"
#include "base/CHVLResource.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "online/RiffoloOnlineAPI.h"
#include "online/RiffoloOnlineUser.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/ItemInfoOpener.h"
#include "ui/effects/MenuRunner.h"
#include "ui/effects/TiledBackground.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// What makeButton() needs for one button. The width counts just for the text fallback; otherwise
// the strip is handed to SetImage() with its rows.
struct ButtonLook
{
    const char* image;
    int rows;
    const char* text; // shown while the strip is missing
    int width;
};
// The order has to match the Buttons enum, because the buttons are added in this order and later
// fetched by enum index.
const ButtonLook kButtonLooks[ToolbarView::kNumButtons] {
    { "ToolbarButtonAudition", 2, "Audition", 64 },   { "ToolbarButtonAuditionRiff", 1, "v", 22 },
    { "ToolbarButtonSave", 2, "Save", 44 },           { "ToolbarButtonSaveAs", 2, "Save As", 58 },
    { "ToolbarButtonSetToSong", 2, "Set to Song", 78 }, { "ToolbarButtonUpload", 2, "Upload", 54 },
};
constexpr int kFallbackHeight = 25;

std::unique_ptr<CRFTextButton> makeButton (const char* image, int rows, const char* text, int width)
{
    auto button = std::make_unique<CRFTextButton>();
    if (auto strip = Picture::Load (image); strip.isValid())
        button->SetImage (strip, rows);
    else
    {
        button->setButtonText (text);
        button->setSize (width, 19);
    }
    // A click on the toolbar leaves the keyboard focus where it was.
    button->setWantsKeyboardFocus (false);
    button->setMouseClickGrabsKeyboardFocus (false);
    return button;
}

// Gives an empty string without an API or a user, which save() takes as the sign to leave the
// author alone.
juce::String currentUserName()
{
    auto* api = RiffoloOnlineAPI::get();
    auto* user = api != nullptr ? api->getUser() : nullptr;
    return user != nullptr ? user->getUsername() : juce::String();
}
} // namespace

ToolbarView::ToolbarView()
    : juce::Component ("RFFXHeaderPane"),
      m_pLibraryManager (CRFLibraryManager::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pPlayerManager (CRFAudioPlayerManager::GetInstance())
{
}

ToolbarView::~ToolbarView()
{
    m_listening.removeAll();
    delete m_pModalPane;
    m_apButtons.clear();
    m_pPowerButton.reset();
    m_pProgramSelector.reset();
}

// Safe to call from inside a listener event, because the controls change later, when the message
// loop delivers the command.
void ToolbarView::postRefresh()
{
    m_Poster.Post (kCommandRefresh);
}

// Kept out of the constructor because createProgramSelector() is pure virtual and cannot reach the
// subclass while the base is being built.
void ToolbarView::initialize()
{
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_Background = Picture::Load ("BackgroundToolbar");
    m_Separator = Picture::Load ("SeparatorToolbar");

    m_pProgramSelector.reset (createProgramSelector());
    addAndMakeVisible (*m_pProgramSelector);
    m_pProgramSelector->initialize();

    for (const auto& look : kButtonLooks)
    {
        // The array takes ownership from release(), so its order is also the lookup order.
        auto* button = m_apButtons.add (makeButton (look.image, look.rows, look.text, look.width).release());
        button->addListener (this);
        addAndMakeVisible (button);
    }
    m_pPowerButton = makeButton ("ToolbarButtonPower", 2, "On", 30);
    m_pPowerButton->addListener (this);
    addAndMakeVisible (*m_pPowerButton);

    m_listening.add (CRFKeyEventHandler::GetInstance(), this);
    m_listening.add (m_pEffectManager, this);
    m_listening.add (m_pPlayerManager, this);
    m_listening.add (GuiManager::GetInstance(), this);

    // Setting the size calls resized(), which places the power button, the selector and the
    // buttons, so they have to exist by now.
    setSize (m_Background.isValid() ? Picture::Width (m_Background) : 770,
             m_Background.isValid() ? Picture::Height (m_Background) : kFallbackHeight);
    update();
}

void ToolbarView::update()
{
    // No buttons means that initialize() has not built them yet.
    if (m_apButtons.isEmpty())
        return;
    auto* audition = CRFAuditionManager::GetInstance();
    // State 1 stands for playing; auditionToggle() and auditionRiff() read it back.
    m_apButtons[kAudition]->SetState (audition != nullptr && audition->IsPlaying() ? 1 : 0);
    m_apButtons[kSetToSong]->setEnabled (m_pPlayerManager != nullptr && ! m_pPlayerManager->isSongEmpty (false));
    updatePower();
    m_apButtons[kSave]->setEnabled (isEdited());
    // Without the information dialog save as and upload would open nothing.
    m_apButtons[kSaveAs]->setEnabled (IsItemInfoAvailable());
    m_apButtons[kUpload]->setEnabled (IsItemInfoAvailable());
    m_pProgramSelector->refresh();
}

void ToolbarView::resized()
{
    if (m_apButtons.isEmpty())
        return;
    const int H = getHeight();
    m_pPowerButton->setTopLeftPosition (7, (H - m_pPowerButton->getHeight()) / 2);
    m_pProgramSelector->setTopLeftPosition (m_pPowerButton->getWidth() + 13, (H - m_pProgramSelector->getHeight()) / 2 - 1);
    // With a power button of 30 and a selector of 200, the selector sits at x 43 and the first
    // button at 249.
    int x = m_pPowerButton->getWidth() + m_pProgramSelector->getWidth() + 19;
    const int gap = (m_Separator.isValid() ? Picture::Width (m_Separator) : 2) + 8;
    for (int i = 0; i < kNumButtons; ++i)
    {
        auto* button = m_apButtons[i];
        // The offset is added to the position but not to x, so it shifts the buttons without
        // adding up. From x 249 with the fallback widths, Save lands at 249 + 64 + 22 + 10 = 345,
        // and Save As at 389, right against its edge.
        const int offset = i == kAudition ? 0 : (i == kAuditionRiff ? -11 : gap);
        button->setTopLeftPosition (x + offset, (H - button->getHeight()) / 2);
        x += button->getWidth();
    }
}

void ToolbarView::paint (juce::Graphics& g)
{
    TileHorizontally (g, m_Background, getWidth(), getHeight());
    if (m_apButtons.isEmpty())
        return;
    // Measured from the Audition button, so the line is right only after resized() has placed that
    // button.
    const int x = m_apButtons[kAudition]->getRight() + 9;
    if (m_Separator.isValid())
        Picture::Draw (g, m_Separator, x, (getHeight() - Picture::Height (m_Separator)) / 2);
    else
    {
        // One dark and one light column, together the 2 pixels that resized() assumes when the
        // picture is missing.
        g.setColour (juce::Colour (Riffolo::SeparatorDarkColour));
        g.fillRect (x, 4, 1, getHeight() - 8);
        g.setColour (juce::Colour (Riffolo::SeparatorLightColour));
        g.fillRect (x + 1, 4, 1, getHeight() - 8);
    }
}

void ToolbarView::buttonClicked (juce::Button* button)
{
    if (button == m_apButtons[kSave])
        save();
    else if (button == m_apButtons[kSaveAs])
        saveAs (true);
    else if (button == m_apButtons[kUpload])
        upload();
    else if (button == m_apButtons[kAudition])
        auditionToggle();
    else if (button == m_apButtons[kSetToSong])
        setToSong();
    else if (button == m_apButtons[kAuditionRiff])
        auditionRiff();
    else if (button == m_pPowerButton.get())
        programPower();
}

void ToolbarView::auditionToggle()
{
    if (auto* devices = CRFAudioDeviceManager::GetInstance())
        devices->checkAudioDeviceSelected (false);
    if (auto* audition = CRFAuditionManager::GetInstance())
    {
        // Stops only if the manager is playing and the button shows it. When the two disagree, the
        // click counts as a wish to play.
        if (audition->IsPlaying() && m_apButtons[kAudition]->GetState() != 0)
            audition->Stop();
        else
            audition->Play();
    }
    update();
}

void ToolbarView::auditionRiff()
{
    auto* audition = CRFAuditionManager::GetInstance();
    if (audition == nullptr)
        return;
    const int result = MenuRunner::Show (audition->GetMenu(), m_apButtons[kAuditionRiff]);
    // A result of 0 or less is no choice and keeps the current riff.
    if (result > 0)
        audition->SetRiffByMenuId (result, audition->IsPlaying(), true);
    if (m_apButtons[kAudition]->GetState() == 0)
    {
        audition->Play();
        update();
    }
}

// Overwrites the program's library item after a question, or hands over to saveAs() when there is
// no item that may be overwritten.
void ToolbarView::save()
{
    // Lit until the last line of the method; a return in between would leave the button lit.
    m_apButtons[kSave]->SetState (1);
    const auto id = getProgramOriginalID();
    const auto type = getType();
    auto* item = m_pLibraryManager != nullptr
                     ? m_pLibraryManager->GetItem (id, type, m_pLibraryManager->GetMasterSourceList (type, nullptr), true)
                     : nullptr;
    // Two cases go to Save As: the library has no such item, or the item carries the AutoChange
    // mark that setToSong() sets. False keeps the Save As button from lighting up as well.
    if (item == nullptr || (item->GetXml() != nullptr && item->GetXml()->getBoolAttribute ("AutoChange", false)))
        saveAs (false);
    else if (DialogManager::alertItemOverwrite (type) == 1)
    {
        if (auto* data = getData(); data != nullptr && data->GetXml() != nullptr)
        {
            // Nobody logged in: the program keeps the author it has.
            if (const auto user = currentUserName(); user.isNotEmpty())
                data->GetXml()->setAttribute ("Author", user);
            // Takes off the mark, so that the program no longer counts as one made by setToSong().
            data->GetXml()->setAttribute ("AutoChange", 0);
        }
        if (auto* copy = getProgramWithoutNewID())
        {
            // The manager needs no null check here, since item could only come from it.
            m_pLibraryManager->ReplaceItemXml (id, copy->GetXml());
            m_pLibraryManager->UpdateItem (item, true);
            // The editor continues with the library's own item. The lookup needs the copy's ID, so
            // it comes before the release.
            if (auto* saved = m_pLibraryManager->GetItem (copy->GetID(), "", nullptr, true))
                setProgram (saved);
            copy->Release();
        }
        postRefresh();
    }
    m_apButtons[kSave]->SetState (0);
}

// Opens the information dialog for Save As (action 1) or Upload (action 2). A second request while
// one is open does nothing, as m_pItemInfo stays set until the close command has run.
void ToolbarView::openItemInfo (CRFItemData* item, int action)
{
    if (item == nullptr || m_pItemInfo != nullptr)
        return;
    auto dialog = CreateItemInfo (item, 1, action, juce::Uuid::null(), [this] { exitItemInfo(); });
    if (dialog == nullptr)
        return;
    // Noted before release() empties the pointer; the pane takes the dialog over on the next line.
    m_pItemInfo = dialog.get();
    m_pModalPane = CRFModalBasePane::Create (dialog.release(), this);
    // Without a main pane the content was deleted with the refusal.
    if (m_pModalPane == nullptr)
        m_pItemInfo = nullptr;
}

void ToolbarView::saveAs (bool highlightButton)
{
    if (highlightButton)
        m_apButtons[kSaveAs]->SetState (1);
    openItemInfo (getData(), 1);
    if (highlightButton)
        m_apButtons[kSaveAs]->SetState (0);
    postRefresh();
}

void ToolbarView::upload()
{
    m_apButtons[kUpload]->SetState (1);
    // The checks run in order and each can end the upload: login first, then an item to send, then
    // the item's own check.
    if (DialogManager::checkLogin (true))
        if (auto* item = getData(); item != nullptr && DialogManager::checkUpload (item, true, true))
            openItemInfo (item, 2);
    m_apButtons[kUpload]->SetState (0);
}

// Puts the program into the song at the current position. The song is left alone until the user
// has agreed to a replacement and the library has taken the item.
void ToolbarView::setToSong()
{
    // The item comes with a reference: each path that gives up before addSeqData() has to release
    // it.
    auto* item = getProgram();
    if (item == nullptr || m_pPlayerManager == nullptr)
    {
        if (item != nullptr)
            item->Release();
        return;
    }
    // Makes a later save() of this item go to Save As instead of overwriting it.
    if (item->GetXml() != nullptr)
        item->GetXml()->setAttribute ("AutoChange", 1);

    int replaced = -1;
    for (int i = 0; i < m_pPlayerManager->GetNumSeqData (false); ++i)
    {
        tagRFSeqData marker;
        if (! m_pPlayerManager->GetSeqDataByIndex (i, marker))
            continue;
        // Times are compared with a tolerance of one millisecond: at position 12.3400 a marker at
        // 12.3404 counts as the same place, one at 12.3420 does not.
        if (compareType (item) && std::abs (marker.Time - m_pPlayerManager->GetCurPositionAsSecond()) < 0.001
            && isInterested (&marker))
        {
            if (! DialogManager::alertAutoChangeReplacement())
            {
                item->Release();
                return;
            }
            // Just the index is noted; the marker itself stays until the library has accepted the
            // new program.
            replaced = i;
            break;
        }
    }

    auto* master = m_pLibraryManager != nullptr ? m_pLibraryManager->GetMasterSourceList (getType(), nullptr) : nullptr;
    auto* added = m_pLibraryManager != nullptr ? m_pLibraryManager->AddItem (item, master, true, true) : nullptr;
    if (added == nullptr)
    {
        // A marker must not point at a program the library refused; the one it would replace stays.
        item->Release();
        DialogManager::alertItemNotCompatible();
        return;
    }
    // The old marker goes first, because adding one could shift the index found above.
    if (replaced >= 0)
        m_pPlayerManager->RemoveSeqData (replaced);
    addSeqData (item);
}

void ToolbarView::exitItemInfo()
{
    // The dialog calls this from its own handler: it is deleted later, from the message loop.
    m_Poster.Post (kCommandCloseItemInfo);
}

void ToolbarView::handleCommandMessage (int command)
{
    if (command == kCommandCloseItemInfo)
    {
        // The dialog is taken out of the pane before it is deleted, so the pane does not keep a
        // child that is gone.
        if (m_pModalPane != nullptr && m_pItemInfo != nullptr)
            m_pModalPane->removeChildComponent (m_pItemInfo);
        delete m_pItemInfo;
        m_pItemInfo = nullptr;
        delete m_pModalPane;
        m_pModalPane = nullptr;
        return;
    }
    // Any other command is a refresh. The layout comes after update(), since the positions depend
    // on the widths of the selector and the buttons.
    update();
    repaint();
    resized();
}
} // namespace Riffolo
