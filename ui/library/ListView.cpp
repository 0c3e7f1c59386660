/*
 * Builds the library panel: a picture frame around tabs, an order box, a search box and one table
 * for the selected library. The library manager's selection is the state everything follows: a tab
 * click only changes that selection, and the manager's event then leads to update, which makes a
 * new table and sets the controls to match. Until initialize has created the controls, update and
 * resized do nothing. The GUI manager holds a plain pointer to the current table, so it has to be
 * told before a table is deleted.
 */
#include "ui/library/ListView.h"

#include "app/Preferences.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/core/GuiManager.h"
#include "ui/library/ListFactory.h"
#include "ui/library/ListSearchBox.h"
#include "ui/library/ListTemplate.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// paint uses these positions as indices: 0 to 2 are the top pieces, 3 to 5 the bottom ones, 6 and
// 7 the left and right edges. The grey variant adds "Gray" to the same names.
const char* const kFrameNames[8] { "BackgroundModalTopLeft",    "BackgroundModalTopMiddle",    "BackgroundModalTopRight",
                                   "BackgroundModalBottomLeft", "BackgroundModalBottomMiddle", "BackgroundModalBottomRight",
                                   "BackgroundModalMiddleLeft", "BackgroundModalMiddleRight" };
const char* const kTabImages[ListView::kNumTabs] { "ListTabButtonLocal", "ListTabButtonOnline", "ListTabButtoniTunes" };

// The preference holds the order box's item id less one, since JUCE keeps id 0 for "nothing
// selected". A stored 2 means id 3, Top100; with nothing stored, 0 means id 1, RecentlyPopular.
int storedOrder()
{
    auto* prefs = Preferences::GetInstance();
    return prefs != nullptr ? prefs->GetIntAttribute ("Search", {}, "OrderOnline", 0) : 0;
}
} // namespace

ListView::ListView() : m_pLibraryManager (CRFLibraryManager::GetInstance()), m_pGuiManager (GuiManager::GetInstance())
{
    setName ("ListView");
}

// The order matters: the layout is saved while the table still exists, and the GUI manager forgets
// the table before it is deleted, unless it already points to another one. The search words are
// cleared only after that, so this table no longer reacts to the change.
ListView::~ListView()
{
    if (m_pList != nullptr)
        m_pList->SaveTableHeaderLayout();
    if (m_pGuiManager != nullptr && m_pGuiManager->GetMainListView() == m_pList.get())
        m_pGuiManager->SetMainListView (nullptr);
    m_pList.reset();
    if (auto* search = CRFSearchManager::GetInstance())
        search->SetSearchWords ({}, false);
    // Without a call to initialize no listener was added, so there is none to remove.
    if (m_bRegistered)
    {
        if (m_pGuiManager != nullptr)
            m_pGuiManager->RemoveListener (this);
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->RemoveListener (this);
    }
    m_pOrder.reset();
    m_pClose.reset();
    for (auto& tab : m_apTabs)
        tab.reset();
    m_pSearchBox.reset();
}

void ListView::initialize() { initialize (kDefaultColour); }

void ListView::initialize (GrayColour colour)
{
    for (size_t i = 0; i < m_aFrame.size(); ++i)
        m_aFrame[i] = Picture::Load (juce::String (kFrameNames[i]) + (colour == kGrayColour ? "Gray" : ""));

    m_pClose = std::make_unique<CRFTextButton>();
    m_pClose->SetImage (Picture::Load ("CommonButtonClose"), 1);
    addAndMakeVisible (*m_pClose);
    m_pClose->addListener (this);

    for (size_t i = 0; i < m_apTabs.size(); ++i)
    {
        auto tab = std::make_unique<CRFTextButton>();
        tab->SetImage (Picture::Load (kTabImages[i]), 2);
        tab->setNumState (2);
        tab->addListener (this);
        addAndMakeVisible (*tab);
        m_apTabs[i] = std::move (tab);
    }
    updateTabVisibility();

    m_pOrder = std::make_unique<CRFComboBox>();
    addAndMakeVisible (*m_pOrder);
    m_pOrder->m_Font = FontManager::preferences();
    m_pOrder->setEditableText (false);
    m_pOrder->setJustificationType (juce::Justification::centredLeft);
    // The ids don't follow the order shown, because they are what the preference stores.
    // Renumbering them would change the meaning of a saved choice.
    m_pOrder->addItem (CHVLResource::Text ("Top100"), 3);
    m_pOrder->addItem (CHVLResource::Text ("RecentlyPopular"), 1);
    m_pOrder->addItem (CHVLResource::Text ("RecentlyUploaded"), 2);
    m_pOrder->setColour (juce::ComboBox::textColourId, juce::Colour (TextColour));
    m_pOrder->addListener (this);

    // Created after the other controls, because update and resized take an existing search box as
    // the sign that the tabs, the close button and the order box exist too.
    m_pSearchBox = std::make_unique<ListSearchBox>();
    addAndMakeVisible (*m_pSearchBox);
    m_pSearchBox->initialize();

    // The view listens only once its controls are complete, so an event can't find it half built.
    if (m_pLibraryManager != nullptr)
        m_pLibraryManager->AddListener (this);
    if (m_pGuiManager != nullptr)
        m_pGuiManager->AddListener (this);
    m_bRegistered = true;
    update();
    setSize (1, 1);
}

bool ListView::isiTunes() const
{
    return m_pLibraryManager != nullptr && m_pLibraryManager->GetSelectedLibraryID() == CRFLibraryManager::kListITunes;
}

bool ListView::isRivEza() const
{
    return m_pLibraryManager != nullptr && m_pLibraryManager->GetSelectedLibraryID() == CRFLibraryManager::kListOnline
        && m_pGuiManager != nullptr && m_pGuiManager->isRivEzaListShown();
}

// With iTunes selected only its own tab shows. Otherwise the online tab shows, with the local tab
// beside it unless isRivEza is true.
void ListView::updateTabVisibility()
{
    if (m_apTabs[0] == nullptr)
        return;
    const bool iTunes = isiTunes();
    m_apTabs[kTabLocal]->setVisible (! iTunes && ! isRivEza());
    m_apTabs[kTabOnline]->setVisible (! iTunes);
    m_apTabs[kTabITunes]->setVisible (iTunes);
}

// Leaves 40 at each side, 51 above and 43 below: an 800 by 600 view gives the table 720 by 506 at
// 40, 51.
juce::Rectangle<int> ListView::listBounds() const { return { 40, 51, getWidth() - 80, getHeight() - 94 }; }

// Makes a new table on each call, even if the selected library is the same. The factory may return
// null, and the panel then has no table.
void ListView::update()
{
    if (m_pSearchBox == nullptr)
        return;
    auto* search = CRFSearchManager::GetInstance();
    auto* selected = m_pLibraryManager != nullptr ? m_pLibraryManager->GetSelectedSourceList (false) : nullptr;
    std::unique_ptr<ListTemplate> list (ListFactory::create (selected, search != nullptr ? search->GetSearchWords() : juce::String()));
    if (list != nullptr)
        list->Initialize();

    // The old table is kept in this variable until the GUI manager has the new pointer, so the
    // manager isn't left with a deleted table. Its layout is saved just before it goes.
    auto old = std::move (m_pList);
    if (old != nullptr)
        removeChildComponent (old.get());
    m_pList = std::move (list);
    if (m_pList != nullptr)
    {
        addAndMakeVisible (*m_pList);
        m_pList->setBounds (listBounds());
    }
    if (m_pGuiManager != nullptr)
        m_pGuiManager->SetMainListView (m_pList.get());
    if (old != nullptr)
    {
        old->SaveTableHeaderLayout();
        old.reset();
    }

    m_pSearchBox->update();

    const auto id = m_pLibraryManager != nullptr ? m_pLibraryManager->GetSelectedLibraryID() : juce::Uuid::null();
    for (auto& tab : m_apTabs)
        tab->SetState (0);
    // Any library other than iTunes and the online list counts as local, including the null id
    // used when there is no manager.
    const auto current = id == CRFLibraryManager::kListITunes ? kTabITunes : id == CRFLibraryManager::kListOnline ? kTabOnline : kTabLocal;
    m_apTabs[(size_t) current]->SetState (1);
    updateTabVisibility();

    m_pOrder->setVisible (id == CRFLibraryManager::kListOnline);
    selectStoredOrder();
}

void ListView::selectStoredOrder()
{
    // No notification is sent, because comboBoxChanged would store the value, restart the search
    // and call this method again.
    m_pOrder->setSelectedId (storedOrder() + 1, juce::dontSendNotification);
}

void ListView::selectLocalList()
{
    if (m_pLibraryManager == nullptr)
        return;
    // A nonzero editor selects the list of all PSRs; zero, or no GUI manager, selects all effects.
    const bool psr = m_pGuiManager != nullptr && m_pGuiManager->getEditor() != 0;
    m_pLibraryManager->SetSelectedLibraryByID (psr ? CRFLibraryManager::kListAllPSRs : CRFLibraryManager::kListAllEffects, false);
}

void ListView::buttonClicked (juce::Button* button)
{
    if (button == m_apTabs[kTabLocal].get())
        selectLocalList();
    else if (button == m_apTabs[kTabOnline].get())
    {
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->SetSelectedLibraryByID (CRFLibraryManager::kListOnline, false);
    }
    else if (button == m_pClose.get())
    {
        // The view manager deletes the closed panel on a later tick.
        if (m_pGuiManager != nullptr)
            m_pGuiManager->hideAllTemporaryViews (false);
    }
}

void ListView::comboBoxChanged (juce::ComboBox* box)
{
    if (box != m_pOrder.get())
        return;
    // Stored before the search restarts, so that a search reading the preference finds the new
    // order.
    if (auto* prefs = Preferences::GetInstance())
        prefs->SetAttribute ("Search", {}, "OrderOnline", m_pOrder->getSelectedId() - 1);
    if (m_pList != nullptr && m_pLibraryManager != nullptr
        && m_pLibraryManager->GetSelectedLibraryID() == CRFLibraryManager::kListOnline)
        m_pList->RestartSearch();
    // Sets the box from the preference again, so it shows what is really stored.
    selectStoredOrder();
}

// The direct update rebuilds the table even if selecting the list sends no event.
void ListView::editorChanged()
{
    selectLocalList();
    update();
}

// Components may only be touched on the message thread, so an event from another thread is posted
// and handled in handleMessage. The queue owns the message, and JUCE drops it if this view is gone
// by then.
void ListView::OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        update();
    else
        postMessage (new CHVLMessage (kUpdateMessage, 0, 0, nullptr));
}

void ListView::handleMessage (const juce::Message& message)
{
    if (auto* m = dynamic_cast<const CHVLMessage*> (&message); m != nullptr && m->m_iID == kUpdateMessage)
        update();
}

void ListView::mouseDown (const juce::MouseEvent& e)
{
    if (e.y > kTimelineTravelY && m_pGuiManager != nullptr)
        m_pGuiManager->mouseEventTraveler (e);
}

// Tab visibility is settled first because only visible tabs take up room: with a first tab 90
// wide, the second starts at 130, and a hidden one leaves no gap. The search box keeps its own
// size and is placed 39 from the right edge, so at width 200 in an 800 wide view it starts at 561.
void ListView::resized()
{
    if (m_pSearchBox == nullptr)
        return;
    updateTabVisibility();
    m_pClose->setTopLeftPosition (6, 0);
    m_pOrder->setBounds (350, 28, 180, 20);
    m_pSearchBox->setTopLeftPosition (getWidth() - m_pSearchBox->getWidth() - 39, 19);
    int x = 40;
    for (auto& tab : m_apTabs)
        if (tab->isVisible())
        {
            tab->setTopLeftPosition (x, 28);
            x += tab->getWidth();
        }
    if (m_pList != nullptr)
        m_pList->setBounds (listBounds());
}

void ListView::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const auto w = [this] (int i) { return Picture::Width (m_aFrame[(size_t) i]); };
    const auto h = [this] (int i) { return Picture::Height (m_aFrame[(size_t) i]); };

    g.setColour (juce::Colour (ListFrameColour));
    // The fill covers the area between the corner pieces. With corners 40 wide and 50 high, an 800
    // by 600 view is filled from 40, 50 with 720 by 500.
    g.fillRect (w (0), h (0), W - w (2) - w (0), H - h (3) - h (0));

    // The edges repeat the first column (or row) of their piece, as a copy at every pixel would.
    // They reach one point under the corners, so no seam shows where a scaled piece ends mid-pixel.
    Picture::DrawPart (g, m_aFrame[1], { 0, 0, 1, h (1) }, { w (0) - 1, 0, W - w (2) - w (0) + 2, h (1) });
    Picture::DrawPart (g, m_aFrame[4], { 0, 0, 1, h (4) }, { w (3) - 1, H - h (3), W - w (2) - w (3) + 2, h (4) });
    Picture::DrawPart (g, m_aFrame[6], { 0, 0, w (6), 1 }, { 0, h (0) - 1, w (6), H - h (3) - h (0) + 2 });
    Picture::DrawPart (g, m_aFrame[7], { 0, 0, w (7), 1 }, { W - w (2), h (2) - 1, w (7), H - h (5) - h (2) + 2 });

    // The corners come last, so that they cover the ends of the edges that reach under them.
    Picture::Draw (g, m_aFrame[0], 0, 0);
    Picture::Draw (g, m_aFrame[2], W - w (2), 0);
    Picture::Draw (g, m_aFrame[3], 0, H - h (3));
    Picture::Draw (g, m_aFrame[5], W - w (5), H - h (5));
}
} // namespace Riffolo
