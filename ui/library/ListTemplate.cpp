/*
 * Supplies what the library tables have in common: columns built from an XML resource, sorting by
 * the header, icon cells, and the text and picture drawn over a table without rows. A subclass
 * provides the table, the source list and the resource name through virtual methods.
 * LoadListResource has to run before AddColumns has any columns to add, and the same column
 * elements later tell sorting and painting which item attribute a column shows. The table's lock
 * guards the shown list while it is sorted, replaced, counted or painted. The icon cache and the
 * grey level of the spokes are shared between tables.
 */
#include "ui/library/ListTemplate.h"

#include "app/CRFUtilities.h"
#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/library/ListCellLabel.h"
#include "ui/library/ListCellNumber.h"
#include "ui/core/DialogManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
namespace
{
// Both values carry over from one paint to the next and from one table to another. They have no
// lock, so they belong to the message thread.
int g_iGreyLevel = 150;
bool g_bGreyRising = true;
} // namespace

ListTemplate::CIconImageCache* ListTemplate::CIconImageCache::sm_pInstance = nullptr;

ListTemplate::CIconImageCache::CIconImageCache()
{
    // The order has to match the Icon enumeration, because Get uses the enumerator as the index
    // into the images.
    static const char* const names[kNumIcons] { "ListIconSong", "ListIconEffect", "ListIconPSR", "ListIconLocal", "ListIconOnline" };
    for (int i = 0; i < kNumIcons; ++i)
        m_aImages[i] = Picture::Load (names[i]);
}

ListTemplate::CIconImageCache::~CIconImageCache()
{
    // The painters test this pointer, so once the cache has gone at shutdown they draw no icon
    // instead of reading freed images.
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

ListTemplate::ListTemplate()
    : m_pLibraryManager (CRFLibraryManager::GetInstance()),
      m_pSearchManager (CRFSearchManager::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance())
{
    // The first table makes the cache. JUCE deletes it at shutdown as a DeletedAtShutdown object,
    // so no table may delete it.
    if (CIconImageCache::sm_pInstance == nullptr)
        CIconImageCache::sm_pInstance = new CIconImageCache();
    setLookAndFeel (&m_pLookAndFeel.get());
    m_listening.add (m_pLibraryManager, this);
    m_listening.add (m_pSearchManager, this);
    m_listening.add (m_pEffectManager, this);
}

ListTemplate::~ListTemplate()
{
    // The look-and-feel member is destroyed before the Component base, so the component has to let
    // go of it first.
    setLookAndFeel (nullptr);
    stopTimer();
}

// Follows the rule of JUCE's refreshComponentForCell: the component passed in is either handed
// back for reuse or deleted here, and the result belongs to the table. A component of another type
// is replaced.
juce::Component* ListTemplate::RefreshNumberCell (juce::Component* existing, juce::Component& table, const CRFItemData* item,
                                                 int state, bool selected)
{
    auto* cell = dynamic_cast<ListCellNumber*> (existing);
    if (cell == nullptr)
    {
        delete existing;
        cell = new ListCellNumber (table);
    }
    // Orders count from 0, so order 0 gives number 1; a row without an item gets 0.
    cell->m_iNumber = item != nullptr ? item->GetOrder() + 1 : 0;
    cell->m_iState = state;
    cell->m_bSelected = selected;
    cell->repaint();
    return cell;
}

void ListTemplate::StopHearingSearches()
{
    // This has to run while the derived object is still whole, since search events call its
    // overrides. Don't hold the table's lock here: a handler on a search thread may be waiting for
    // that lock while this call waits for the handler.
    if (m_pSearchManager != nullptr)
        m_pSearchManager->RemoveListenerAndWait (this);
}

// A row number can be out of date if the list has shrunk since the table last counted it, so a row
// outside the list gives null. No lock is taken here; a caller that can meet a search thread holds
// the table's lock around both the call and the use of its result.
CRFLibData* ListTemplate::GetChild (int row) const
{
    auto* list = GetSourceList();
    if (list == nullptr || row < 0 || row >= list->GetNumChildren())
        return nullptr;
    return list->GetChild (row);
}

CRFItemData* ListTemplate::GetItem (int row) const
{
    // A child that isn't an item gives null just as a bad row does, so callers need only one test.
    auto* child = GetChild (row);
    return child != nullptr && child->IsItem() ? dynamic_cast<CRFItemData*> (child) : nullptr;
}

juce::XmlElement* ListTemplate::GetChildXml (int row) const
{
    auto* child = GetChild (row);
    return child != nullptr ? child->GetXml() : nullptr;
}

void ListTemplate::ShowCannotOpenGetInfoDialog()
{
    DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon, CHVLResource::Text ("AlertDialogWindowTitle_CannotOpenGetInfo"),
                                 CHVLResource::Text ("AlertDialogWindowMessage_CannotOpenGetInfo"));
}

bool ListTemplate::isSearching() const
{
    return m_pSearchManager != nullptr && m_pSearchManager->IsSearching() != 0;
}

juce::SparseSet<int> ListTemplate::GetSelectedRows() const
{
    if (auto* table = GetTable())
        return table->getSelectedRows();
    return {};
}

void ListTemplate::ClearRowSelection()
{
    if (auto* table = GetTable())
        table->deselectAllRows();
}

// Marks the selection on the original items, not on the shown children. All flags are cleared
// before any is set, so two rows with the same original can't undo each other's mark. With five
// rows of different originals and rows 1 and 3 selected, the flags end as 0, 1, 0, 1, 0.
void ListTemplate::SaveSelectedRows()
{
    const juce::ScopedLock lock (m_mLock);
    auto* list = GetSourceList();
    if (list == nullptr)
        return;
    for (int i = 0; i < list->GetNumChildren(); ++i)
        if (auto* child = list->GetChild (i))
            if (auto* original = child->GetOriginal (true))
                original->SetFlags (0);
    const auto rows = GetSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
        if (auto* child = GetChild (rows[i]))
            if (auto* original = child->GetOriginal (true))
                original->SetFlags (1);
}

void ListTemplate::RestoreSelectedRows()
{
    const juce::ScopedLock lock (m_mLock);
    if (auto* table = GetTable())
        table->setSelectedRows ({}, juce::dontSendNotification);
}

// The layout goes into the XML of the original list, because the shown list may be a duplicate
// that is released when another one replaces it. The vertical position is a proportion from 0 to
// 1, not a row.
void ListTemplate::SaveTableHeaderLayout()
{
    auto* list = GetOriginalSourceList();
    auto* table = GetTable();
    if (list == nullptr || table == nullptr || list->GetXml() == nullptr)
        return;
    list->GetXml()->setAttribute ("TableHeaderLayout", table->getHeader().toString());
    list->GetXml()->setAttribute ("VerticalPosition", table->getVerticalPosition());
}

// The columns must already be in the header, as JUCE's restoreFromString only rearranges columns
// it finds by id. Without a saved layout the header stays as it was built.
void ListTemplate::RestoreTableHeaderLayout()
{
    auto* list = GetOriginalSourceList();
    auto* table = GetTable();
    if (list == nullptr || table == nullptr || list->GetXml() == nullptr)
        return;
    auto& header = table->getHeader();
    const auto layout = list->GetXml()->getStringAttribute ("TableHeaderLayout");
    if (layout.isNotEmpty())
        header.restoreFromString (layout);
    // A fixed column never keeps a saved width.
    if (m_pColumns != nullptr)
        for (auto* column : m_pColumns->getChildWithTagNameIterator ("Column"))
        {
            // A column with Width 60 and no Resizable attribute goes back to 60 even if 90 was
            // saved. The index test counts hidden columns too, and skips those the table left out
            // of its header.
            const int id = column->getIntAttribute ("ID", -1);
            if (id > 0 && ! column->getBoolAttribute ("Resizable", false) && header.getIndexOfColumnId (id, false) >= 0)
                header.setColumnWidth (id, column->getIntAttribute ("Width", 100));
        }
    table->setVerticalPosition (CHVLNumber::ReadDoubleAttribute (*list->GetXml(), "VerticalPosition", 0.0, 1.0, 0.0));
}

void ListTemplate::PaintCellType (juce::Graphics& g, int row, int width, int height, bool)
{
    auto* item = GetItem (row);
    if (item == nullptr || CIconImageCache::sm_pInstance == nullptr)
        return;
    const auto* xml = item->GetXml();
    const bool song = xml != nullptr && xml->getStringAttribute ("Type") == "Music";
    // The first match wins, so an item of type Music gets the song icon whatever else it is.
    const auto icon = song ? CIconImageCache::kSong
                    : item->IsEffect() ? CIconImageCache::kEffect
                    : item->IsPSR() ? CIconImageCache::kPSR
                                    : CIconImageCache::kNumIcons;
    // kNumIcons means no icon here. It is one past the last image, so it must not reach Get.
    if (icon == CIconImageCache::kNumIcons)
        return;
    const auto& image = CIconImageCache::sm_pInstance->Get (icon);
    g.setOpacity (1.0f);
    Picture::Draw (g, image, (width - Picture::Width (image)) / 2, (height - Picture::Height (image)) / 2);
}

void ListTemplate::PaintCellPlace (juce::Graphics& g, int row, int width, int height, bool)
{
    auto* item = GetItem (row);
    if (item == nullptr || CIconImageCache::sm_pInstance == nullptr)
        return;
    const auto* xml = item->GetXml();
    // Any other place, or none, counts as local.
    const bool online = xml != nullptr && xml->getStringAttribute ("Place") == "Online";
    const auto& image = CIconImageCache::sm_pInstance->Get (online ? CIconImageCache::kOnline : CIconImageCache::kLocal);
    // The icon is scaled to a square that leaves one pixel on each side of the shorter dimension:
    // a 30 by 18 cell gives s = 16 at x = 7, y = 1. At two pixels or less nothing is left to draw.
    const int s = juce::jmin (width, height) - 2;
    if (s <= 0 || ! image.isValid())
        return;
    g.setOpacity (1.0f);
    Picture::DrawInto (g, image, { (width - s) / 2, (height - s) / 2, s, s });
}

// m_pColumns points into the resource tree, which m_pListResource keeps alive once it has loaded.
// True speaks only for the resource: the columns stay null if it has none for this table.
// GetTableName is pure virtual here, so the base constructor can't make this call.
bool ListTemplate::LoadListResource()
{
    m_pColumns = nullptr;
    if (m_pListResource == nullptr)
        if (auto* resource = CHVLResource::GetInstance())
            m_pListResource = std::shared_ptr<juce::XmlElement> (resource->LoadXml ("List", "xml").release());
    if (auto* table = GetTableElement())
        m_pColumns = table->getChildByName ("Columns");
    return m_pListResource != nullptr;
}

// The element belongs to m_pListResource and must not be deleted by the caller.
juce::XmlElement* ListTemplate::GetTableElement() const
{
    return m_pListResource != nullptr ? m_pListResource->getChildByName (GetTableName()) : nullptr;
}

juce::XmlElement* ListTemplate::GetItemPopupElement() const
{
    auto* table = GetTableElement();
    return table != nullptr ? table->getChildByName ("ItemPopup") : nullptr;
}

// An absent attribute counts as false, so a column with only Visible and Sortable set gets
// H::visible | H::sortable and can't be resized or dragged.
int ListTemplate::GetColumnFlags (const juce::XmlElement& column)
{
    using H = juce::TableHeaderComponent;
    static const std::pair<const char*, int> flags[] {
        { "Visible", H::visible },         { "Resizable", H::resizable },
        { "Draggable", H::draggable },     { "ColumnMenu", H::appearsOnColumnMenu },
        { "Sortable", H::sortable },       { "SortedForwards", H::sortedForwards },
        { "SortedBackwards", H::sortedBackwards },
    };
    int result = 0;
    for (const auto& [name, flag] : flags)
        if (column.getBoolAttribute (name, false))
            result |= flag;
    return result;
}

void ListTemplate::AddColumns (juce::TableHeaderComponent& header, const juce::Array<int>& leaveOut)
{
    if (m_pColumns == nullptr)
        return;
    for (auto* column : m_pColumns->getChildWithTagNameIterator ("Column"))
    {
        const int id = column->getIntAttribute ("ID", -1);
        // A missing ID reads as -1, and JUCE uses 0 for "no column", so only positive ids are
        // added.
        if (id <= 0 || leaveOut.contains (id))
            continue;
        const auto key = column->getStringAttribute ("LocalizedKey");
        auto title = key.isNotEmpty() ? CHVLResource::Text (key) : juce::String();
        // Name is the fallback both for a column without a key and for a key without text.
        if (title.isEmpty())
            title = column->getStringAttribute ("Name");
        header.addColumn (title, id, column->getIntAttribute ("Width", 100), column->getIntAttribute ("MinWidth", 16),
                          column->getIntAttribute ("MaxWidth", 500), GetColumnFlags (*column));
    }
}

juce::String ListTemplate::GetColumnString (int columnId, const juce::String& attribute) const
{
    if (m_pColumns != nullptr)
        for (auto* column : m_pColumns->getChildWithTagNameIterator ("Column"))
            if (column->getIntAttribute ("ID", -1) == columnId)
                return column->getStringAttribute (attribute);
    return {};
}

bool ListTemplate::GetColumnBoolValue (int columnId, const juce::String& attribute) const
{
    if (m_pColumns != nullptr)
        for (auto* column : m_pColumns->getChildWithTagNameIterator ("Column"))
            if (column->getIntAttribute ("ID", -1) == columnId)
                return column->getBoolAttribute (attribute, false);
    return false;
}

// Returns the current level, then moves it by 20 and turns round once it has passed a limit. From
// the start the calls give 150, 170, 190, 210, 230 and 250, then fall through 230 to 110 before
// rising again.
int ListTemplate::getNextColor()
{
    const int value = g_iGreyLevel;
    g_iGreyLevel += g_bGreyRising ? 20 : -20;
    if (g_bGreyRising && g_iGreyLevel > 234)
        g_bGreyRising = false;
    else if (! g_bGreyRising && g_iGreyLevel < 120)
        g_bGreyRising = true;
    return value;
}

void ListTemplate::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Riffolo::ListGroundColour));
}

// JUCE calls this after the children are painted, so the fill hides the whole table, header
// included. The first empty paint draws only the text and starts the timer; the repaints that
// follow every 100 ms add the spokes or the picture. The timer runs until a paint finds rows, so
// the start or end of a search shows without a further call.
void ListTemplate::paintOverChildren (juce::Graphics& g)
{
    auto* table = GetTable();
    if (table == nullptr)
        return;
    if (table->getNumRows() > 0)
    {
        stopTimer();
        return;
    }
    g.fillAll (juce::Colour (Riffolo::ListGroundColour));
    const auto text = CRFUtilities::TranslateLinefeed (GetStringForEmptyLibrary());
    g.setFont (FontManager::defaultFont (15.0f).boldened());
    g.setColour (juce::Colour (TextColour));
    g.drawFittedText (text, 0, 115, getWidth(), getHeight() - 115, juce::Justification::centred, 4);

    if (! isTimerRunning())
    {
        startTimer (100);
        return;
    }
    if (isSearching())
    {
        // The spokes reach from 20 to 40 units from the centre, about 30 degrees apart. A 400 by
        // 335 view has its centre at 200, 150. The grey level isn't reset between paints, so the
        // shades shift from spoke to spoke.
        const float cx = (float) getWidth() / 2.0f, cy = (float) (getHeight() - 35) / 2.0f;
        for (float a = 0.0f; a < 6.28f; a += 0.5233333f)
        {
            const int grey = getNextColor();
            g.setColour (juce::Colour ((juce::uint8) grey, (juce::uint8) grey, (juce::uint8) grey));
            g.drawLine (cx + 20.0f * std::cos (a), cy + 20.0f * std::sin (a), cx + 40.0f * std::cos (a),
                        cy + 40.0f * std::sin (a), 6.0f);
        }
    }
    else if (text.isNotEmpty())
    {
        // An empty text from the subclass keeps the picture away as well. The image is loaded when
        // first needed and then kept.
        if (! m_imageNotFound.isValid())
            m_imageNotFound = Picture::Load ("IconNotFound");
        const auto& image = m_imageNotFound;
        Picture::Draw (g, image, (getWidth() - Picture::Width (image)) / 2, (getHeight() - Picture::Height (image)) / 2 - 20);
    }
}

// The repaint leads back to paintOverChildren, which also decides when the timer stops.
void ListTemplate::timerCallback()
{
    repaint();
}
// The column's Attr and ValueType choose the comparison. Status is tested first, so its type
// doesn't matter. Numbers have their own branch because as text 10 would come before 9. JUCE
// reports column 0 when the header has no sort column, and the list then keeps its order.
void ListTemplate::SortByHeader (CRFListData* list, const juce::TableHeaderComponent& header)
{
    const juce::ScopedLock lock (m_mLock);
    const int column = header.getSortColumnId();
    const bool forwards = header.isSortedForwards();
    const auto attr = GetColumnString (column, "Attr");
    const auto type = GetColumnString (column, "ValueType");
    if (list == nullptr || column <= 0)
        return;
    if (attr == "Status")
        list->SortByOrder (forwards);
    else if (type == "Int" || type == "Float" || type == "Time")
        list->SortByNumber (attr, forwards);
    else if (attr.isNotEmpty())
        list->Sort (attr, forwards);
}

// The manager has to drop the list before Release, which may be the end of it. The caller's
// pointer is changed under the lock, so a thread that takes the lock sees either the old list or
// the new one. No reference is added to the replacement, and it doesn't become the active list
// here; Sort does that.
void ListTemplate::ReplaceShownList (CRFListData*& shown, CRFListData* replacement)
{
    const juce::ScopedLock lock (m_mLock);
    if (shown != nullptr)
    {
        if (m_pLibraryManager != nullptr && m_pLibraryManager->GetActiveSourceList() == shown)
            m_pLibraryManager->SetActiveSourceList (nullptr);
        shown->Release();
    }
    shown = replacement;
}

void ListTemplate::ReplaceWithDuplicate (CRFListData*& shown, CRFListData* opened)
{
    // The duplicate is made before ReplaceShownList takes the lock, so the old list stays in place
    // during the copying. Without a manager the table ends up with no list.
    ReplaceShownList (shown, m_pLibraryManager != nullptr ? m_pLibraryManager->DuplicateSourceList (opened) : nullptr);
}

// The list is sorted before the table reads its rows again and before the manager gets it as the
// active list, so both meet the new order.
void ListTemplate::Sort()
{
    auto* table = GetTable();
    if (table == nullptr)
        return;
    SortByHeader (GetSourceList(), table->getHeader());
    table->updateContent();
    RestoreSelectedRows();
    if (m_pLibraryManager != nullptr)
        m_pLibraryManager->SetActiveSourceList (GetSourceList());
    repaint();
}

int ListTemplate::getNumRows()
{
    // Search threads may change the list, so it is fetched and counted under one lock. A JUCE
    // critical section can be entered again by the thread that holds it, so callers may already
    // have it.
    const juce::ScopedLock lock (m_mLock);
    auto* list = GetSourceList();
    return list != nullptr ? list->GetNumChildren() : 0;
}

void ListTemplate::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    auto* table = GetTable();
    // Passing true also counts focus on a child of the table, such as a cell component.
    if (selected)
        g.fillAll (juce::Colour (table != nullptr && table->hasKeyboardFocus (true) ? Riffolo::ListSelectionFocusedColour : Riffolo::ListSelectionColour));
    else
        g.fillAll (juce::Colour (Riffolo::ListGroundColour));
}

void ListTemplate::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    // Held for the whole cell, so the item can't go between its lookup and its drawing. The column
    // is recognised by its Attr, not its id, so the resource may number columns freely.
    const juce::ScopedLock lock (m_mLock);
    const auto attr = GetColumnString (columnId, "Attr");
    if (attr == "Type")
        PaintCellType (g, row, width, height, selected);
    else if (attr == "Place")
        PaintCellPlace (g, row, width, height, selected);
    else
        PaintCellText (g, row, attr, width, height);
    // Drawn last, so that the cell's content doesn't cover it.
    ListCellLabel::PaintSeparator (g, width, height);
}

void ListTemplate::resized()
{
    if (auto* table = GetTable())
        table->setBounds (getLocalBounds());
}
} // namespace Riffolo
