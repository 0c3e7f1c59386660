/*
 * Shows the current program of one kind and lets the user step through, pick or search for
 * programs. Manager events arrive as posted messages that end in refresh, which reads the name and
 * colour again through the subclass's virtual methods; a program change also flashes the box. For
 * the menu, BuildMenu fills a lookup of IDs beside the menu items, MenuRunner returns the chosen
 * id, and ApplyMenuResult turns it back into an item. The item ids and the lookup must stay in
 * step throughout. The two subclasses supply the type checks and the effect manager calls.
 */
#include "ui/effects/ProgramSelector.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"
#include "library/CRFSearchManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/MenuRunner.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// A button from its strip, or a small text button of the given size when the strip is missing.
std::unique_ptr<CRFTextButton> makeButton (const char* image, int rows, const char* text, int width, int height)
{
    auto button = std::make_unique<CRFTextButton>();
    if (auto strip = Picture::Load (image); strip.isValid())
        button->SetImage (strip, rows);
    else
    {
        button->setButtonText (text);
        button->setSize (width, height);
    }
    button->setWantsKeyboardFocus (false);
    button->setMouseClickGrabsKeyboardFocus (false);
    return button;
}

// The XML tag alone tells a folder from a list, and the callers cast to CRFListData on the
// strength of it; a node without XML is neither.
bool isFolder (CRFLibData* node)
{
    return node != nullptr && node->GetXml() != nullptr && node->GetXml()->hasTagName ("Folder");
}

bool isList (CRFLibData* node)
{
    return node != nullptr && node->GetXml() != nullptr && node->GetXml()->hasTagName ("Library");
}
} // namespace

ProgramSelector::ProgramSelector()
    : juce::Component (juce::String()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pLibraryManager (CRFLibraryManager::GetInstance())
{
    // Creates the weak pointer that postMessage needs before any event can post, since JUCE makes
    // it on first use without a lock.
    juce::WeakReference<juce::MessageListener> prime (this);
}

ProgramSelector::~ProgramSelector()
{
    // The label goes first because refresh and resized take a null label to mean that there are no
    // children to touch.
    m_pNameLabel.reset();
    m_pDownButton.reset();
    m_pUpButton.reset();
    // The button only points to m_FlashLook, which this object owns, so it lets go of it before
    // either is destroyed.
    if (m_pFlash != nullptr)
        m_pFlash->setLookAndFeel (nullptr);
    m_pFlash.reset();
    m_pSearchButton.reset();
    m_pListButton.reset();
}

juce::String ProgramSelector::nameOf (CRFItemData* item)
{
    return item != nullptr ? item->GetName (true) : juce::String();
}

void ProgramSelector::post (int message)
{
    // The message carries only its ID, which is all handleMessage looks at; postMessage takes
    // ownership of it.
    postMessage (new CHVLMessage (message, 0, 0, nullptr));
}

void ProgramSelector::initialize()
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_Background = Picture::Load ("BackgroundProgram");

    m_pFlash = std::make_unique<CRFTextButton>();
    m_pFlash->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop
                                 | juce::Button::ConnectedOnBottom);
    m_pFlash->setColour (juce::TextButton::buttonColourId, juce::Colour (FlashColour));
    m_pFlash->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    m_pFlash->setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    m_pFlash->setLookAndFeel (&m_FlashLook);
    m_pFlash->setWantsKeyboardFocus (false);
    m_pFlash->setInterceptsMouseClicks (false, false);
    addChildComponent (*m_pFlash);

    m_pNameLabel = std::make_unique<CRFLabel>();
    m_pNameLabel->setFont (FontManager::programNameLabel().withHorizontalScale (0.9f));
    m_pNameLabel->setJustificationType (juce::Justification::centredLeft);
    m_pNameLabel->setEditable (false);
    m_pNameLabel->setColour (juce::Label::textColourId, juce::Colour (SelectedColour));
    m_pNameLabel->setWantsKeyboardFocus (false);
    // Brings clicks on the label to this class's mouseDown, where the label is the event
    // component.
    m_pNameLabel->addMouseListener (this, false);
    addAndMakeVisible (*m_pNameLabel);

    m_pListButton = makeButton ("ToolbarButtonList", 2, "List", 18, 16);
    m_pSearchButton = makeButton ("SearchIcon", 1, "?", 16, 16);
    m_pUpButton = makeButton ("CommonButtonUp", 1, "", 14, 9);
    m_pDownButton = makeButton ("CommonButtonDown", 1, "", 14, 9);
    // Held down, previous and next start repeating after 500 ms and then step every 150 ms.
    for (auto* button : { m_pUpButton.get(), m_pDownButton.get() })
        button->setRepeatSpeed (500, 150);
    for (auto* button : { m_pListButton.get(), m_pSearchButton.get(), m_pUpButton.get(), m_pDownButton.get() })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // Setting the size runs resized and with it the first refresh, so the children must all exist
    // by now. Without a background picture the box is 260 by 21.
    setSize (m_Background.isValid() ? Picture::Width (m_Background) : 260, m_Background.isValid() ? Picture::Height (m_Background) : 21);
    m_listening.add (m_pEffectManager, this);
    m_listening.add (m_pGuiManager, this);
    m_listening.add (CRFAudioPlayerManager::GetInstance(), this);
}

void ProgramSelector::paint (juce::Graphics& g)
{
    if (m_Background.isValid())
        Picture::Draw (g, m_Background, 0, 0);
    else
    {
        g.setColour (juce::Colour (FieldColour));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
        g.setColour (juce::Colour (FieldEdgeColour));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 3.0f, 1.0f);
    }
}

void ProgramSelector::resized()
{
    if (m_pNameLabel == nullptr)
        return;
    const int W = getWidth(), H = getHeight();
    // The positions are counted from the right edge. With W 260 and an up button 14 wide, the
    // label ends at 204, exactly where the list button starts; search starts at 223 and up and
    // down at 241.
    const int u = m_pUpButton->getWidth();
    m_pFlash->setBounds (0, 0, W, H);
    const int adjust = m_pGuiManager != nullptr ? m_pGuiManager->PlatformAdjustPosY (-2) : 0;
    m_pNameLabel->setBounds (2, 2 + adjust, W - 58, H - 1);
    m_pListButton->setTopLeftPosition (W - u - 42, (H - m_pListButton->getHeight()) / 2 + 1);
    m_pSearchButton->setTopLeftPosition (W - u - 23, (H - m_pSearchButton->getHeight()) / 2);
    m_pUpButton->setTopLeftPosition (W - u - 5, (H - m_pUpButton->getHeight()) / 2 - 4);
    // Placed by the up button's height, not its own, so the two arrows stay 8 pixels apart from
    // top to top: with H 21 and height 9 they are at y 2 and 10.
    m_pDownButton->setBounds (W - u - 5, (H - m_pUpButton->getHeight()) / 2 + 4, u, m_pDownButton->getHeight());
    refresh();
}

void ProgramSelector::refresh()
{
    if (m_pNameLabel == nullptr)
        return;
    m_pNameLabel->setColour (juce::Label::textColourId, getNameColour());
    m_pNameLabel->setText (getProgramName(), false);
    m_pListButton->SetState (m_pGuiManager != nullptr && m_pGuiManager->isProgramListShown() ? 1 : 0);
    m_pSearchButton->setEnabled (true);
}

void ProgramSelector::setChildrenEnabled (bool enabled)
{
    for (auto* button : { m_pListButton.get(), m_pSearchButton.get(), m_pUpButton.get(), m_pDownButton.get(), m_pFlash.get() })
        button->setEnabled (enabled);
    m_pNameLabel->setEnabled (enabled);
}

void ProgramSelector::flash()
{
    // Counts every call, also those that return below without a new animation.
    ++m_iFlashes;
    if (m_pFlash->isVisible())
        return;
    m_pFlash->setAlpha (1.0f);
    m_pFlash->setVisible (true);
    // JUCE fades a snapshot of the button and hides the button itself at once, which is why alpha
    // and visibility are set anew above for each flash.
    juce::Desktop::getInstance().getAnimator().fadeOut (m_pFlash.get(), 250);
}

void ProgramSelector::handleMessage (const juce::Message& message)
{
    auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted == nullptr)
        return;
    if (posted->m_iID == kMessageRefresh)
        refresh();
    else if (posted->m_iID == kMessageProgramChanged)
    {
        refresh();
        flash();
    }
}

void ProgramSelector::mouseDown (const juce::MouseEvent& e)
{
    // setChildrenEnabled can switch off the label while this component stays enabled, so both are
    // checked.
    if (! isEnabled() || (e.eventComponent == m_pNameLabel.get() && ! m_pNameLabel->isEnabled()))
        return;
    if (e.eventComponent != this && e.eventComponent != m_pNameLabel.get())
        return;
    if (e.getPosition().x < m_pListButton->getX())
        showMenu();
}

void ProgramSelector::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;
    if (button == m_pUpButton.get())
        prevProgram();
    else if (button == m_pDownButton.get())
        nextProgram();
    else if (button == m_pListButton.get())
    {
        if (m_pGuiManager != nullptr)
            m_pGuiManager->setProgramListShown (! m_pGuiManager->isProgramListShown(), true);
        refresh();
    }
    else if (button == m_pSearchButton.get())
    {
        // Search opens the program list, hands over the search words and only then selects the
        // online list. The words are the loaded song's name and artist, so Name "Blue" and Artist
        // "Trio" give "Blue Trio"; without a song they are empty.
        if (m_pGuiManager != nullptr)
            m_pGuiManager->setProgramListShown (true, true);
        juce::String words;
        auto* player = CRFAudioPlayerManager::GetInstance();
        if (player != nullptr && ! player->isSongEmpty (false) && m_pLibraryManager != nullptr)
            if (auto* song = m_pLibraryManager->GetItem (player->GetSongID(), "LibDataAttrTypeMusic", nullptr, true);
                song != nullptr && song->GetXml() != nullptr)
                words = song->GetXml()->getStringAttribute ("Name") + " " + song->GetXml()->getStringAttribute ("Artist");
        if (auto* search = CRFSearchManager::GetInstance())
            search->SetSearchWords (words, true);
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->SetSelectedLibraryByID (juce::Uuid (kOnlineListID), false);
    }
}

// Each item added takes one id and one lookup entry, so that ids and entries run in step. Skipped
// children use up no id, and the returned value is the next free one.
int ProgramSelector::addItems (juce::PopupMenu& menu, CRFListData* list, std::vector<juce::Uuid>& lookup,
                               const juce::Uuid& current, int nextId, bool skipAutoChange)
{
    for (int i = 0; i < list->GetNumChildren(); ++i)
    {
        auto* item = dynamic_cast<CRFItemData*> (list->GetChild (i));
        if (item == nullptr || ! isValidType (item))
            continue;
        if (skipAutoChange && item->GetXml() != nullptr && item->GetXml()->getBoolAttribute ("AutoChange", false))
            continue;
        // The original's ID: aliases in plain lists resolve to it when chosen.
        menu.addItem (nextId, item->GetName (true), true, item->GetID() == current);
        lookup.push_back (item->GetID());
        ++nextId;
    }
    return nextId;
}

// Works through a folder recursively, passing nextId through every level so that ids are unique
// across the whole tree. Each submenu is added to its parent only after it is filled, because JUCE
// copies a menu when it is added, and empty ones are left out.
int ProgramSelector::createSubMenu (juce::PopupMenu* parent, CRFListData* folder, std::vector<juce::Uuid>& lookup,
                                    const juce::Uuid& current, int nextId)
{
    juce::PopupMenu folderMenu;
    for (int i = 0; i < folder->GetNumChildren(); ++i)
    {
        auto* child = folder->GetChild (i);
        if (isFolder (child))
            nextId = createSubMenu (&folderMenu, static_cast<CRFListData*> (child), lookup, current, nextId);
        else if (isList (child))
        {
            juce::PopupMenu listMenu;
            // Nested lists keep their AutoChange items; BuildMenu leaves those out of the lists
            // directly under the master folder.
            nextId = addItems (listMenu, static_cast<CRFListData*> (child), lookup, current, nextId, false);
            if (listMenu.getNumItems() > 0)
                folderMenu.addSubMenu (child->GetName (true), listMenu);
        }
    }
    if (folderMenu.getNumItems() > 0)
        parent->addSubMenu (folder->GetName (true), folderMenu);
    return nextId;
}

juce::PopupMenu ProgramSelector::BuildMenu (std::vector<juce::Uuid>& lookup)
{
    lookup.clear();
    juce::PopupMenu menu;
    auto* data = getData();
    const auto current = data != nullptr ? data->GetID() : juce::Uuid::null();
    auto* master = m_pLibraryManager != nullptr ? m_pLibraryManager->GetFolderByID (juce::Uuid (kMasterFolderID), nullptr, true)
                                                : nullptr;
    if (master == nullptr)
        return menu;

    int nextId = kFirstMenuId;
    for (int i = 0; i < master->GetNumChildren(); ++i)
    {
        auto* child = master->GetChild (i);
        if (isFolder (child))
            nextId = createSubMenu (&menu, static_cast<CRFListData*> (child), lookup, current, nextId);
        else if (isList (child))
        {
            juce::PopupMenu items;
            const auto before = lookup.size();
            // Collected apart, so that a list without usable programs leaves both the menu and the
            // lookup as they were.
            std::vector<juce::Uuid> collected;
            const int after = addItems (items, static_cast<CRFListData*> (child), collected, current, nextId, true);
            if (! collected.empty())
            {
                // A list with programs replaces what the menu held so far.
                menu = items;
                // The entries of replaced items stay in the lookup, since the new ids were counted
                // on from them. After a folder with 3 programs, a list with 2 has the ids 100004
                // and 100005, which stand for entries 3 and 4.
                lookup.resize (before);
                lookup.insert (lookup.end(), collected.begin(), collected.end());
                nextId = after;
            }
        }
    }
    return menu;
}

void ProgramSelector::ApplyMenuResult (int result, const std::vector<juce::Uuid>& lookup)
{
    // The id 100001 gives index 0 and 100003 index 2; a dismissed menu gives 0 and is turned away,
    // as are ids past the end of the lookup.
    const int index = result - kFirstMenuId;
    if (result <= 0 || index < 0 || index >= (int) lookup.size() || m_pLibraryManager == nullptr)
        return;
    // The item is looked up again: the library may have changed while the menu was open.
    auto* item = m_pLibraryManager->GetItem (lookup[(size_t) index], "", nullptr, true);
    if (item == nullptr || item->GetXml() == nullptr)
        return;
    // The menu was filtered by isValidType; this check goes by the Type attribute of the item as
    // it is now, and a mismatch tells the user instead of changing the program.
    if (acceptsType (item->GetXml()->getStringAttribute ("Type")))
        setProgram (item);
    else
        DialogManager::alertItemNotCompatible();
}

void ProgramSelector::showMenu()
{
    // The menu runs modally, so the lookup can live on the stack until the choice has been
    // applied.
    std::vector<juce::Uuid> lookup;
    const auto menu = BuildMenu (lookup);
    ApplyMenuResult (MenuRunner::Show (menu, this), lookup);
}

// --- effect programs ---

void EffectProgramSelector::prevProgram() { m_pEffectManager->PrevGuitarProgram(); }
void EffectProgramSelector::nextProgram() { m_pEffectManager->NextGuitarProgram(); }

CRFItemData* EffectProgramSelector::getData()
{
    return m_pEffectManager != nullptr ? dynamic_cast<CRFFXData*> (m_pEffectManager->GetCurrentGuitarProgramItem()) : nullptr;
}

juce::String EffectProgramSelector::getProgramName() { return nameOf (getData()); }

juce::Colour EffectProgramSelector::getNameColour()
{
    // The selected colour means that effect processing is running; without a manager the name has
    // the plain text colour.
    return juce::Colour (m_pEffectManager != nullptr && m_pEffectManager->isEffectProcessRunning() ? SelectedColour : TextColour);
}

bool EffectProgramSelector::isValidType (CRFItemData* item) { return item != nullptr && item->IsEffect(); }

bool EffectProgramSelector::acceptsType (const juce::String& type) const
{
    return type == "Effect" || type == "EffectEx" || type == "Effect_300";
}

void EffectProgramSelector::setProgram (CRFItemData* item) { m_pEffectManager->SetGuitarProgram (item, true); }

// --- part-extraction programs ---

void PSRProgramSelector::refresh()
{
    // The base comes first because it enables the search button; with no song loaded the call
    // below must have the last word and disable all the children.
    ProgramSelector::refresh();
    auto* player = CRFAudioPlayerManager::GetInstance();
    if (GetNameLabel() != nullptr)
        setChildrenEnabled (player != nullptr && ! player->isSongEmpty (false));
}

void PSRProgramSelector::prevProgram() { m_pEffectManager->PrevPSRProgram(); }
void PSRProgramSelector::nextProgram() { m_pEffectManager->NextPSRProgram(); }

CRFItemData* PSRProgramSelector::getData()
{
    return m_pEffectManager != nullptr ? dynamic_cast<CRFPSRData*> (m_pEffectManager->GetCurrentPSRProgramItem()) : nullptr;
}

juce::String PSRProgramSelector::getProgramName() { return nameOf (getData()); }

juce::Colour PSRProgramSelector::getNameColour()
{
    // The test is for bypass, so without a manager this kind shows the selected colour, unlike the
    // effect kind.
    return juce::Colour (m_pEffectManager != nullptr && m_pEffectManager->IsPSRBypassed() ? TextColour : SelectedColour);
}

bool PSRProgramSelector::isValidType (CRFItemData* item) { return item != nullptr && item->IsPSR(); }

bool PSRProgramSelector::acceptsType (const juce::String& type) const
{
    return type == "PSR" || type == "PSR_200" || type == "PSR_300" || type == "Vusk";
}

void PSRProgramSelector::setProgram (CRFItemData* item) { m_pEffectManager->SetPSRProgram (item, true); }
} // namespace Riffolo
