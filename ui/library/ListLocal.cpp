/*
 * Shows a local library list as a table and carries out what the user does there: playing,
 * editing, removing, uploading, dragging and dropping. The table works on a duplicate of the
 * opened list, which is replaced whole after a library change or a search; actions look the item
 * up in the library again by its ID. Library, player and search events mostly just set a flag or
 * post a message, and handleMessage does the work on the message thread. A lock guards the shown
 * rows, the current search ID and the result waiting to be taken.
 */
#include "ui/library/ListLocal.h"

#include "app/ActionFile.h"
#include "app/CRFUtilities.h"
#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "base/CRFUuidMessage.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/iteminfo/ItemInfo.h"
#include "library/import/CRFPathListImporter.h"
#include "library/import/FileImporterWithProgress.h"
#include "ui/library/CRFLocalLibraryTableListBox.h"
#include "ui/library/ListCellLabel.h"
#include "ui/library/ListCellNumber.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/FontManager.h"

namespace Riffolo
{
namespace
{
juce::Uuid itemID (const juce::XmlElement* xml)
{
    return xml != nullptr ? juce::Uuid (xml->getStringAttribute ("ID")) : juce::Uuid::null();
}

bool isEffectType (const juce::String& type)
{
    return type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypeEffectEx || type == CRFLibUtilities::kTypeEffect300;
}

bool isPSRType (const juce::String& type)
{
    return type == CRFLibUtilities::kTypePSR || type == CRFLibUtilities::kTypePSR200 || type == CRFLibUtilities::kTypePSR300
        || type == CRFLibUtilities::kTypeVusk;
}

// Dropped folders come in on a thread of their own behind the progress window, walked by the
// path importer's rules.
class DroppedFolderImporter : public FileImporterWithProgress
{
public:
    DroppedFolderImporter (const juce::StringArray& paths, CRFListData* list) : m_paths (paths, list), m_pList (list) {}

protected:
    void GetFilePaths (std::vector<juce::File>& files) override { m_paths.Collect (files); }
    CRFListData* GetSourceList() override { return m_pList; }

private:
    // Lets the outer class borrow the path importer's walk over the dropped paths without calling
    // its perform().
    struct Paths : public CRFPathListImporter
    {
        using CRFPathListImporter::CRFPathListImporter;
        void Collect (std::vector<juce::File>& files) { GetFilePaths (files); }
    };
    Paths m_paths;
    CRFListData* m_pList;
};
} // namespace

// Opens the list, builds and sorts the table, and only then registers for events, because the
// table is itself one of the things listened to. The reference taken on the opened list is given
// back in the destructor.
ListLocal::ListLocal (CRFListData* list, const juce::String& words)
    : m_pPlayerManager (CRFAudioPlayerManager::GetInstance()), m_pOpenedList (list), m_fontCell (FontManager::listCell())
{
    setName ("ListLocal");
    if (m_pOpenedList != nullptr)
        m_pOpenedList->Retain();
    if (m_pLibraryManager != nullptr)
    {
        // The rows come from this duplicate, so sorting or filtering the table leaves the opened
        // list alone.
        m_pSourceList = m_pLibraryManager->DuplicateSourceList (m_pOpenedList);
        m_pLibraryManager->SetActiveSourceList (m_pSourceList);
    }

    CreateTable();
    RestoreTableHeaderLayout();
    Sort();
    addAndMakeVisible (*m_pTable);

    // The words given here only decide that a search is needed; the ones searched for come from
    // the search manager. The table stays hidden until the first result posts kShowTable, so the
    // unfiltered rows are not seen first.
    if (words.isNotEmpty())
    {
        if (m_pLibraryManager != nullptr && m_pSearchManager != nullptr)
            if (auto xml = searchSource())
            {
                // Set before the search starts, because a result whose ID is not the current one
                // is dropped.
                m_uuidCurrentSearch = CRFLibUtilities::GenerateNewID();
                m_pSearchManager->SearchShared (m_pSearchManager->GetSearchWords(), std::move (xml), m_uuidCurrentSearch);
            }
        m_bHiddenUntilFirstResult = true;
        m_pTable->setVisible (false);
    }

    m_pTable->setOutlineThickness (0);
    m_pTable->setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    m_listening.add (m_pPlayerManager, this);
    m_listening.add (m_pTable.get(), this);
    UpdateMenus();
}

// The order matters. Searches are silenced first so that no result arrives half-way, the header
// layout is saved while the table still exists, and the listeners go before the table they are
// registered with. The lists are let go after the table that shows them.
ListLocal::~ListLocal()
{
    StopHearingSearches();
    SaveTableHeaderLayout();
    m_listening.removeAll();
    m_pTable.reset();
    ReplaceShownList (m_pSourceList, nullptr);
    if (m_pOpenedList != nullptr)
        m_pOpenedList->Release();
    m_pItemInfo = nullptr;
    m_pModalPane.reset();
}

juce::TableListBox* ListLocal::GetTable() const { return m_pTable.get(); }

// Builds the table with its look, row sizes and columns; the rows are sorted later by the
// constructor. The iTunes list allows a single selected row and goes without six of the columns.
void ListLocal::CreateTable()
{
    LoadListResource();
    m_pTable = std::make_unique<CRFLocalLibraryTableListBox> (this, m_pOpenedList);
    m_pTable->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    m_pTable->setMultipleSelectionEnabled (! iTunesLibrary());
    m_pTable->setRowHeight (20);
    m_pTable->setHeaderHeight (22);

    CRFListData* selected = nullptr;
    if (m_pLibraryManager != nullptr)
    {
        m_pLibraryManager->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, true);
        selected = m_pLibraryManager->GetSelectedSourceList (false);
    }
    juce::Array<int> leaveOut;
    if (selected != nullptr && selected->GetID() == CRFLibraryManager::kListITunes)
        leaveOut = { 3, 11, 16, 22, 23, 24 };
    AddColumns (m_pTable->getHeader(), leaveOut);
}

bool ListLocal::iTunesLibrary() const
{
    return m_pOpenedList != nullptr && m_pOpenedList->GetID() == CRFLibraryManager::kListITunes;
}

// Tells a search that found nothing from a list that holds nothing, by whether search words are
// set.
juce::String ListLocal::GetStringForEmptyLibrary() const
{
    const bool words = m_pSearchManager != nullptr && m_pSearchManager->GetSearchWords().isNotEmpty();
    return CHVLResource::Text (words ? "ListView_DataNotFound" : "ListView_SourceListEmpty");
}

void ListLocal::UpdateMenus() const
{
    auto* commands = CommandManager::GetInstance();
    if (commands == nullptr)
        return;
    auto* views = GuiManager::GetInstance();
    // Both commands need a selected row and this view as the main list, so a selection kept in
    // another list does not turn them on.
    const bool active = m_pTable != nullptr && m_pTable->getNumSelectedRows() > 0 && views != nullptr
                     && views->GetMainListView() == this;
    commands->setCommandActive (101, active);
    commands->setCommandActive (111, active);
}

// Also hands the effect manager the shown list. The constructor, Rebuild and TakeSearchResult each
// end their list change here, so the manager is given the new list after every swap they make.
void ListLocal::Sort()
{
    if (m_pTable == nullptr)
        return;
    ListTemplate::Sort();
    if (m_pEffectManager != nullptr)
        m_pEffectManager->SetEffectSourceList (m_pSourceList, true);
}

// Gives the one state the number cell shows, first match first: an invalid item stays marked as
// missing even when it is the loaded song, and the player's song comes before the current guitar
// and PSR programs.
int ListLocal::GetItemState (CRFItemData* item) const
{
    if (item == nullptr || item->GetXml() == nullptr)
        return ListCellNumber::kNone;
    const auto* xml = item->GetXml();
    if (xml->getBoolAttribute ("Invalid", false))
        return ListCellNumber::kInvalid;
    const auto id = item->GetID();
    // With no song loaded the player's ID is null, so an item without an ID must not be compared
    // with it.
    if (m_pPlayerManager != nullptr && ! id.isNull() && m_pPlayerManager->GetSongID() == id)
        return ListCellNumber::kPlayerSong;
    if (m_pEffectManager != nullptr)
    {
        if (auto* fx = m_pEffectManager->GetCurrentGuitarProgramItem())
            if (itemID (fx->GetProgramXml()) == id)
                return ListCellNumber::kGuitarProgram;
        if (auto* psr = m_pEffectManager->GetCurrentPSRProgramItem())
            if (itemID (psr->GetProgramXml()) == id)
                return ListCellNumber::kPSRProgram;
    }
    return ListCellNumber::kNone;
}

// The table hands over its old component for the cell, which may be null or of another kind. It is
// either reused and filled again or deleted here, and the returned one belongs to the table. Since
// cells are recycled between rows, everything that depends on the row or column has to be set on
// each call, not just when the cell is made.
juce::Component* ListLocal::refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing)
{
    const juce::ScopedLock lock (m_mLock);
    const auto attr = GetColumnString (columnId, "Attr");
    auto* item = GetItem (row);
    auto* views = GuiManager::GetInstance();
    const bool iTunesShown = views != nullptr && views->isiTunesListShown();

    if (attr == "Status")
    {
        return RefreshNumberCell (existing, *m_pTable, item, GetItemState (item), selected);
    }
    if (attr == "AddToSequence")
    {
        auto* cell = dynamic_cast<ListCellButtonSetToSong*> (existing);
        if (cell == nullptr)
        {
            delete existing;
            cell = new ListCellButtonSetToSong();
            cell->m_pListener = this;
        }
        const auto type = item != nullptr && item->GetXml() != nullptr ? item->GetXml()->getStringAttribute ("Type") : juce::String();
        // A recycled cell may come from a row of another type, so the button is shown or hidden
        // each time: effects and PSR programs have it, songs do not.
        cell->GetButton().setVisible (isEffectType (type) || isPSRType (type));
        cell->m_iRow = row;
        cell->m_iColumnId = columnId;
        // Without a loaded song there is no sequence to add to.
        cell->setEnabled (m_pPlayerManager != nullptr && ! m_pPlayerManager->GetSongID().isNull());
        return cell;
    }
    // These columns have no component; null tells the table to rely on its own cell painting.
    if (attr.isEmpty() || attr == "Type" || attr == "Place")
    {
        delete existing;
        return nullptr;
    }

    auto* cell = dynamic_cast<ListCellLabelLocal*> (existing);
    if (cell == nullptr)
    {
        delete existing;
        cell = new ListCellLabelLocal (row);
    }
    cell->SetAttribute (attr);
    cell->SetItem (item);
    // One button per row is enough, so it sits in the name column; the iTunes list has none.
    cell->ShowButtons (attr == "Name" && ! iTunesLibrary(), true);
    auto& label = cell->GetLabel();
    label.setJustificationType (CRFUtilities::GetJustificationByValueType (GetColumnString (columnId, "ValueType")));
    label.SetRowAndColumnId (row, columnId);
    // Both must agree: the column's own Editable setting, and no iTunes list on show.
    label.EnableClickEdit (GetColumnBoolValue (columnId, "Editable") && ! iTunesShown);
    cell->SetSelected (selected, true);
    cell->RefreshTooltip();
    return cell;
}

void ListLocal::OnRFMainListButtonClicked (juce::Button*, int row, int column, double time, void*)
{
    if (GetColumnString (column, "Attr") == "AddToSequence")
        addToSequence (row, time);
}

// Puts a copy of the row's program into the master list and then into the player's sequence at the
// given time. Returns false when a manager is missing, the row is gone, the type is neither an
// effect nor a PSR program, or the library refuses the copy.
bool ListLocal::addToSequence (int row, double time)
{
    auto* library = m_pLibraryManager;
    if (library == nullptr || m_pPlayerManager == nullptr)
        return false;
    std::unique_ptr<juce::XmlElement> xml;
    {
        // The XML is copied so that this lock is released before the library's tree lock is taken
        // below; the two are not held together here.
        const juce::ScopedLock lock (m_mLock);
        auto* item = GetItem (row);
        if (item == nullptr || item->GetXml() == nullptr)
            return false;
        xml = std::make_unique<juce::XmlElement> (*item->GetXml());
    }
    const auto type = xml->getStringAttribute ("Type");
    const bool effect = isEffectType (type);
    if (! effect && ! isPSRType (type))
        return false;

    // The copy becomes an item of its own: both IDs get the same new value, so it no longer points
    // back to the row it came from.
    const auto id = CRFLibUtilities::GenerateNewID();
    xml->setAttribute ("ID", id.toString());
    xml->setAttribute ("OriginalID", id.toString());
    auto* copy = dynamic_cast<CRFItemData*> (CRFLibData::CreateDataWithXml (xml.get()));
    if (copy == nullptr)
        return false;
    copy->GetXml()->setAttribute ("AutoChange", 1);

    // The master list takes the copy's reference; a refused copy is ours to let go.
    auto storedId = juce::Uuid::null();
    {
        const juce::ScopedLock tree (library->GetTreeLock());
        auto* master = library->GetMasterSourceList (effect ? "Effect" : "PSR", nullptr);
        if (auto* stored = master != nullptr ? library->AddItem (copy, master, true, true) : nullptr)
            storedId = stored->GetID();
    }
    // Reached with both locks released, so nothing is held up while the alert is open.
    if (storedId.isNull())
    {
        copy->Release();
        DialogManager::alertItemNotCompatible();
        return false;
    }

    // The sequence entry has one place for a guitar program and one for a PSR program. An effect's
    // ID goes into the first with 0 after them, a PSR program's into the second with 1, and the
    // other place stays null.
    if (effect)
        m_pPlayerManager->AddSeqData (time, storedId, juce::Uuid::null(), 0, 0, false, true);
    else
        m_pPlayerManager->AddSeqData (time, juce::Uuid::null(), storedId, 1, 0, false, true);
    return true;
}

// Builds the menu from the popup element in the list resource; without one the menu is empty. The
// localized text is preferred, then the plain name. Entries with no text or with an ID of 0 or
// less are left out, because 0 is what a dismissed menu returns.
juce::PopupMenu ListLocal::getCellMenu (const juce::SparseSet<int>& selection) const
{
    juce::PopupMenu menu;
    auto* popup = GetItemPopupElement();
    if (popup == nullptr)
        return menu;
    for (auto* entry : popup->getChildIterator())
    {
        const int id = entry->getIntAttribute ("ID", 0);
        const auto key = entry->getStringAttribute ("LocalizedKey");
        auto text = key.isNotEmpty() ? CHVLResource::Text (key) : juce::String();
        if (text.isEmpty())
            text = entry->getStringAttribute ("Name");
        if (id <= 0 || text.isEmpty())
            continue;
        // With two rows selected an entry stays enabled only if it is marked MultiSelection; with
        // one row or none the mark is not needed.
        bool enabled = entry->getBoolAttribute ("MultiSelection", false) || selection.size() < 2;
        if (id == kMenuUpload)
        {
            bool any = false;
            // One row that can go online is enough to enable the entry, as UploadSelectedItems
            // passes over the others. The question is put to the library's own item, not to the
            // duplicate in the row.
            for (int i = 0; i < selection.size() && ! any; ++i)
                any = canGoOnline (storedItem (GetItem (selection[i]) != nullptr ? GetItem (selection[i])->GetID() : juce::Uuid::null()));
            enabled = enabled && any;
        }
        menu.addItem (id, text, enabled);
    }
    return menu;
}

bool ListLocal::canGoOnline (const CRFItemData* item) const
{
    if (item == nullptr)
        return false;
    // A song goes online with the player's information: only the loaded one can.
    const auto songId = m_pPlayerManager != nullptr ? m_pPlayerManager->GetSongID() : juce::Uuid::null();
    return item->IsEffect() || item->IsPSR() || item->GetID() == songId;
}

// Checks the item again when the user touches its row, and refreshes the table only when the
// answer differs from the stored Invalid mark. For an item not marked invalid that still verifies,
// false is compared with true and nothing is posted.
void ListLocal::CheckValidity (CRFItemData* item)
{
    if (item == nullptr || m_pLibraryManager == nullptr || item->GetXml() == nullptr)
        return;
    const bool wasInvalid = item->GetXml()->getBoolAttribute ("Invalid", false);
    // Valid now after being invalid, or the other way round.
    if (wasInvalid == m_pLibraryManager->VerifyItem (item))
        post (kRefreshRows);
}

void ListLocal::cellClicked (int row, int, const juce::MouseEvent& event)
{
    CheckValidity (GetItem (row));
    auto* views = GuiManager::GetInstance();
    // The validity check above runs for any click, but the menu opens for a popup click alone and
    // not while the iTunes list is shown.
    if ((views != nullptr && views->isiTunesListShown()) || ! event.mods.isPopupMenu())
        return;
    // The call waits until the menu closes. A dismissed menu gives 0, which matches none of the
    // branches.
    const int result = getCellMenu (GetSelectedRows()).show();
    if (result == kMenuInfo)
        ShowGetInfo();
    else if (result == kMenuDelete)
        RemoveSelectedItems();
    else if (result == kMenuUpload)
        UploadSelectedItems();
}

void ListLocal::cellDoubleClicked (int row, int, const juce::MouseEvent&) { PerformRow (row); }

void ListLocal::sortOrderChanged (int, bool) { Sort(); }

void ListLocal::selectedRowsChanged (int lastRow)
{
    // A negative row means that nothing was selected last; the library then keeps the item it had.
    if (lastRow >= 0 && m_pLibraryManager != nullptr)
    {
        const juce::ScopedLock lock (m_mLock);
        auto* item = GetItem (lastRow);
        m_pLibraryManager->SetSelectedItem (item != nullptr ? item->GetID() : juce::Uuid::null());
    }
    SaveSelectedRows();
    UpdateMenus();
}

void ListLocal::deleteKeyPressed (int)
{
    auto* views = GuiManager::GetInstance();
    if (views == nullptr || ! views->isiTunesListShown())
        RemoveSelectedItems();
}

void ListLocal::returnKeyPressed (int lastRow)
{
    if (m_pTable == nullptr || m_pTable->getNumSelectedRows() == 0)
        return;
    CheckValidity (GetItem (lastRow));
    PerformRow (m_pTable->getSelectedRow (0));
}

// Carries out a double click or the return key: a song is opened in the player, an effect or PSR
// program is loaded into the effect manager. The row holds a duplicate, so the library's own item
// is looked up first, and nothing happens if it has gone.
void ListLocal::PerformRow (int row)
{
    auto* item = GetItem (row);
    if (item == nullptr || m_pLibraryManager == nullptr)
        return;
    auto* found = m_pLibraryManager->GetItem (item->GetID(), {}, nullptr, true);
    if (found == nullptr)
        return;
    // The reference keeps the item alive while loading it sets off other work; the Release at the
    // end pairs with it.
    found->Retain();
    const auto* xml = found->GetXml();
    if (xml != nullptr && xml->getStringAttribute ("Type") == "Music")
    {
        const auto path = xml->getStringAttribute ("Path");
        // A song whose path is empty or relative is left alone, and it does not fall through to
        // the program branches below.
        if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
            ActionFile().switchAudioFile (juce::File (path));
    }
    else if (m_pEffectManager != nullptr && found->IsEffect())
        m_pEffectManager->SetGuitarProgram (found, true);
    else if (m_pEffectManager != nullptr && found->IsPSR())
        m_pEffectManager->SetPSRProgram (found, true);
    found->Release();
}

void ListLocal::RemoveSelectedItems()
{
    // The question comes last in the condition, so the user is not asked when there is no library
    // or table to act on.
    if (m_pLibraryManager == nullptr || m_pTable == nullptr || ! DialogManager::alertItemRemove())
        return;
    const auto rows = GetSelectedRows();
    // The IDs are gathered before the first removal, because row numbers stop being reliable once
    // the list changes. The lock covers only this reading, not the removals.
    std::vector<juce::Uuid> ids;
    {
        const juce::ScopedLock lock (m_mLock);
        for (int i = 0; i < rows.size(); ++i)
            if (auto* item = GetItem (rows[i]))
                ids.push_back (item->GetID());
    }
    ClearRowSelection();
    // Goes from the last selected row to the first, and the library is updated once, after the
    // loop.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        m_pLibraryManager->RemoveItem (*it, m_pOpenedList, false);
    m_pLibraryManager->UpdateLibrary (m_pOpenedList);
}

// Turns the ID of a shown row into the item the library keeps. A null ID gives null without a
// lookup.
CRFItemData* ListLocal::storedItem (const juce::Uuid& id) const
{
    return m_pLibraryManager != nullptr && ! id.isNull() ? m_pLibraryManager->GetItem (id, {}, nullptr, true) : nullptr;
}

// Opens the information dialog for one item. A second call while a dialog is open does nothing, so
// m_pItemInfo also serves as the mark that one is open.
void ListLocal::openItemInfo (CRFItemData* item, int action)
{
    if (item == nullptr || m_pItemInfo != nullptr)
        return;
    // A program in the list is a library item: its information goes to the item, never into the
    // loaded program. A song's information reaches the player through its item either way.
    const bool program = item->IsEffect() || item->IsPSR();
    auto opened = ItemInfo::open (item, program ? 0 : 1, action, this, this);
    m_pItemInfo = opened.dialog;
    m_pModalPane = std::move (opened.pane);
}

void ListLocal::ShowGetInfo()
{
    if (m_pTable == nullptr || m_pItemInfo != nullptr || m_pTable->getNumSelectedRows() == 0)
        return;
    auto* row = GetItem (m_pTable->getSelectedRow (0));
    if (row == nullptr)
        return;
    auto* stored = storedItem (row->GetID());
    // Falls back to the row's duplicate when the library no longer finds the item, so the
    // information can still be shown.
    openItemInfo (stored != nullptr ? stored : row, ItemInfoBase::kActionInfo);
}

// Checks the whole selection first and opens the dialogs afterwards, one at a time. The queue
// holds IDs rather than items, since an item may be removed while an earlier dialog is open.
void ListLocal::UploadSelectedItems()
{
    if (m_pTable == nullptr || m_pItemInfo != nullptr || ! DialogManager::checkLogin (true))
        return;
    std::vector<juce::Uuid> passed;
    const auto rows = GetSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
    {
        auto* item = storedItem (GetItem (rows[i]) != nullptr ? GetItem (rows[i])->GetID() : juce::Uuid::null());
        if (item == nullptr || ! DialogManager::checkUpload (item, true, false))
            continue;
        if (canGoOnline (item))
            passed.push_back (item->GetID());
    }
    m_aUploadQueue = std::move (passed);
    openNextUpload();
}

// Opens the next dialog that can be opened. An ID that is no longer in the library leads to a null
// item, openItemInfo returns without a dialog, and the loop tries the following ID. Once a dialog
// is open the loop stops, and exitItemInfo carries on from there.
void ListLocal::openNextUpload()
{
    while (m_pItemInfo == nullptr && ! m_aUploadQueue.empty())
    {
        const auto id = m_aUploadQueue.front();
        m_aUploadQueue.erase (m_aUploadQueue.begin());
        openItemInfo (storedItem (id), ItemInfoBase::kActionUpload);
    }
}

void ListLocal::exitItemInfo()
{
    delete m_pItemInfo;
    m_pItemInfo = nullptr;
    m_pModalPane.reset();
    // The next dialog is opened by a message, not from inside the closing of this one.
    if (! m_aUploadQueue.empty())
        post (kNextUpload);
}

// Compares IDs and not pointers, so another object standing for the same list counts too.
bool ListLocal::isOpenedList (const CRFListData* list) const
{
    return list != nullptr && m_pOpenedList != nullptr && list->GetID() == m_pOpenedList->GetID();
}

bool ListLocal::isSelectedListOpened() const
{
    return m_pLibraryManager != nullptr && m_pOpenedList != nullptr
        && m_pLibraryManager->GetSelectedLibraryID() == m_pOpenedList->GetID();
}

// Brings the shown rows up to date after a library change. With search words set the search is run
// again, otherwise the list is duplicated afresh. The source is marked stale before the message is
// posted, so the search it starts takes a new copy.
void ListLocal::postContentChanged()
{
    m_bSearchSourceStale = true;
    const bool words = m_pSearchManager != nullptr && m_pSearchManager->GetSearchWords().isNotEmpty();
    post (words ? kStartSearch : kRebuild);
}

void ListLocal::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) { post (kFollowSong); }
void ListLocal::OnRFEffectGuitarProgramChanged (CRFEffectManager*) { post (kRefreshRows); }
void ListLocal::OnRFEffectPSRProgramChanged (CRFEffectManager*) { post (kRefreshRows); }

void ListLocal::OnRFLibraryChanged (CRFLibraryManager*)
{
    // Marked even when the change is in another list: the next search then copies its source
    // again, whatever list is selected by then.
    m_bSearchSourceStale = true;
    post (kUpdateMenus);
    if (isSelectedListOpened())
        postContentChanged();
}

void ListLocal::OnRFLibraryLibraryChanged (CRFLibraryManager*, CRFListData* list)
{
    m_bSearchSourceStale = true;
    post (kUpdateMenus);
    if (isOpenedList (list))
        postContentChanged();
}

void ListLocal::OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData* list, CRFItemData*)
{
    m_bSearchSourceStale = true;
    if (isOpenedList (list))
        postContentChanged();
}

void ListLocal::OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData* list, CRFItemData*)
{
    m_bSearchSourceStale = true;
    if (isOpenedList (list))
        postContentChanged();
}

void ListLocal::OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*)
{
    m_bSearchSourceStale = true;
    if (isSelectedListOpened())
        postContentChanged();
}

void ListLocal::OnRFLibraryItemRequiredToShow (CRFLibraryManager*, const juce::Uuid& id)
{
    postMessage (new CRFUuidMessage (id, kShowItem, 0, 0, nullptr));
}

void ListLocal::OnRFLibraryAboutToSave (CRFLibraryManager*) { SaveTableHeaderLayout(); }

void ListLocal::OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement* xml, const juce::Uuid& id)
{
    // Results arrive under the search manager's lock: only taken here, the list is built on the
    // message thread (it takes the library's lock, which that thread may hold while closing a list).
    const auto current = [this, &id] {
        const juce::ScopedLock lock (m_mLock);
        return ! id.isNull() && id == m_uuidCurrentSearch;
    };
    // The XML is emptied by the move below, so a result meant for another list has to be turned
    // away before it is touched.
    if (xml == nullptr || ! current())
        return;
    // This list's own search: no other listener takes its result, which the manager lets go
    // after this call, so it is moved rather than copied.
    auto copy = std::make_unique<juce::XmlElement> (std::move (*xml));
    {
        const juce::ScopedLock lock (m_mLock);
        // A newer search may have begun since the first check. This one shares the lock with the
        // storing, so an outdated result cannot slip in between.
        if (id != m_uuidCurrentSearch)
            return;
        m_pPendingResult = std::move (copy);
        m_pPendingMatches.reset();
        m_uuidPendingResult = id;
    }
    post (kTakeResult);
}

// Takes the other form of result, matches that point into the searched source. They are shared
// rather than copied, and a waiting XML result is dropped, so at most one form is pending and it
// is the later one.
void ListLocal::OnRFSearchMatchesReturned (CRFSearchManager*, const std::shared_ptr<const CRFSearchMatches>& matches,
                                           const juce::Uuid& id)
{
    if (matches == nullptr)
        return;
    {
        const juce::ScopedLock lock (m_mLock);
        if (id.isNull() || id != m_uuidCurrentSearch)
            return;
        m_pPendingMatches = matches;
        m_pPendingResult.reset();
        m_uuidPendingResult = id;
    }
    post (kTakeResult);
}

void ListLocal::OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& words)
{
    if (! isSelectedListOpened())
        return;
    if (words.isEmpty())
    {
        const juce::ScopedLock lock (m_mLock);
        // With no current ID, results of a search still running are refused and cannot replace the
        // full list.
        m_uuidCurrentSearch = juce::Uuid::null();
        post (kRebuild);
    }
    else
        post (kStartSearch);
}

void ListLocal::OnRFTableListBoxFocusGained (CRFTableListBox*)
{
    post (kUpdateMenus);
    post (kRepaint);
}

void ListLocal::OnRFTableListBoxFocusLost (CRFTableListBox*)
{
    post (kUpdateMenus);
    post (kRepaint);
}

// Starts a search with the manager's words under a new ID. Storing that ID makes any earlier
// search of this list outdated, and it has to happen before the search is handed over, since
// results are checked against it.
void ListLocal::StartSearch()
{
    if (m_pLibraryManager == nullptr || m_pSearchManager == nullptr)
        return;
    auto xml = searchSource();
    if (xml == nullptr)
        return;
    const auto id = CRFLibUtilities::GenerateNewID();
    {
        const juce::ScopedLock lock (m_mLock);
        m_uuidCurrentSearch = id;
    }
    m_pSearchManager->SearchShared (m_pSearchManager->GetSearchWords(), std::move (xml), id);
}

// Returns the XML to search, copying the library list again only when it has changed or was never
// copied. A search still running shares ownership of the older copy. The entry tables are indexed
// by position in this source, so they are emptied together with it.
std::shared_ptr<const juce::XmlElement> ListLocal::searchSource()
{
    // Cleared before the copy: an event during it makes the next search copy again.
    if (m_bSearchSourceStale.exchange (false) || m_pSearchSource == nullptr)
    {
        m_pSearchSource = m_pLibraryManager != nullptr ? m_pLibraryManager->CreateXmlFromSoruceList (m_pOpenedList) : nullptr;
        m_aSearchEntries.clear();
        m_abSearchEntryRead.clear();
    }
    return m_pSearchSource;
}

// Builds the list for a result without reading an item twice from the same source. Entries are
// read when first matched and kept by their position: matches at 4 and 9 grow an empty table to 5
// and then 10 places and read two entries, and a later search matching 4 alone reads nothing new.
CRFListData* ListLocal::listFromMatches (const CRFSearchMatches& matches)
{
    const auto listID = m_pOpenedList != nullptr ? m_pOpenedList->GetID().toString() : juce::String();
    std::vector<const CRFLibraryManager::ListEntry*> chosen;
    chosen.reserve (matches.items.size());

    // Matches of a source made before the library last changed are read for this result only.
    if (matches.source != m_pSearchSource || matches.indices.size() != matches.items.size())
    {
        // These positions belong to another source, so the entries go into a local table and the
        // kept one stays untouched.
        std::vector<CRFLibraryManager::ListEntry> entries;
        entries.reserve (matches.items.size());
        for (const auto* item : matches.items)
            entries.push_back (m_pLibraryManager->ReadListEntry (*item));
        for (const auto& entry : entries)
            chosen.push_back (&entry);
        return m_pLibraryManager->CreateSourceListFromEntries (listID, chosen);
    }

    for (size_t k = 0; k < matches.items.size(); ++k)
    {
        const auto i = matches.indices[k];
        // The two tables grow together, and the new places are marked unread.
        if (i >= m_aSearchEntries.size())
        {
            m_aSearchEntries.resize (i + 1);
            m_abSearchEntryRead.resize (i + 1, false);
        }
        if (! m_abSearchEntryRead[i])
        {
            m_aSearchEntries[i] = m_pLibraryManager->ReadListEntry (*matches.items[k]);
            m_abSearchEntryRead[i] = true;
        }
    }
    // Pointers only once the table has stopped growing.
    for (const auto i : matches.indices)
        chosen.push_back (&m_aSearchEntries[i]);
    return m_pLibraryManager->CreateSourceListFromEntries (listID, chosen);
}

// Shows the whole opened list again, without a filter, from a fresh duplicate.
void ListLocal::Rebuild()
{
    ReplaceWithDuplicate (m_pSourceList, m_pOpenedList);
    Sort();
}

// Turns the waiting result into the shown list. If two results arrive before the first message is
// handled, the first message takes the later one and the second finds nothing and returns.
void ListLocal::TakeSearchResult()
{
    std::unique_ptr<juce::XmlElement> xml;
    std::shared_ptr<const CRFSearchMatches> matches;
    {
        const juce::ScopedLock lock (m_mLock);
        // The search may have been replaced or cleared between the post and now; its result is
        // then not shown.
        if ((m_pPendingResult == nullptr && m_pPendingMatches == nullptr) || m_uuidPendingResult != m_uuidCurrentSearch)
            return;
        // Moved out under the lock and used after it, because building the list takes the
        // library's lock.
        xml = std::move (m_pPendingResult);
        matches = std::move (m_pPendingMatches);
    }
    if (m_pLibraryManager == nullptr)
        return;
    CRFListData* result = nullptr;
    if (matches != nullptr)
        result = listFromMatches (*matches);
    else
    {
        // The result's XML is tied to the opened list by its ID, as the matches form does through
        // listID.
        if (m_pOpenedList != nullptr)
            xml->setAttribute ("OriginalID", m_pOpenedList->GetID().toString());
        result = m_pLibraryManager->CreateSourceListFromXml (xml.get());
    }
    matches.reset();
    if (result == nullptr)
        return;
    ReplaceShownList (m_pSourceList, result);
    Sort();
    // Comes after the sort, so a table hidden since the start appears with its rows already in
    // order.
    post (kShowTable);
}

// Scrolls to the first row with the ID. The position stays as it is when the item is not in the
// shown list, for instance when a search has filtered it out.
void ListLocal::ScrollToItem (const juce::Uuid& id)
{
    if (m_pTable == nullptr || id.isNull())
        return;
    const juce::ScopedLock lock (m_mLock);
    for (int row = 0; row < getNumRows(); ++row)
        if (auto* item = GetItem (row); item != nullptr && item->GetID() == id)
        {
            m_pTable->scrollToEnsureRowIsOnscreen (row);
            return;
        }
}

void ListLocal::handleMessage (const juce::Message& message)
{
    // Handled first, because this message carries an ID that the numbered messages below do not
    // have.
    if (auto* uuid = dynamic_cast<const CRFUuidMessage*> (&message); uuid != nullptr && uuid->m_iID == kShowItem)
    {
        ScrollToItem (uuid->GetUuid());
        return;
    }
    auto* m = dynamic_cast<const CHVLMessage*> (&message);
    if (m == nullptr || m_pTable == nullptr)
        return;
    switch (m->m_iID)
    {
        case kRepaint: repaint(); break;
        case kStartSearch: StartSearch(); break;
        case kRebuild: Rebuild(); break;
        case kTakeResult: TakeSearchResult(); break;
        // Updating the content makes the table ask for its cells again, which brings in new
        // states; the repaint covers the rest.
        case kRefreshRows: m_pTable->updateContent(); m_pTable->repaint(); break;
        case kUpdateMenus: UpdateMenus(); break;
        case kNextUpload: openNextUpload(); break;
        case kFollowSong:
            // The table scrolls to the song only when this list is the selected one, but the rows
            // are refreshed either way, since the old song's row has to lose its mark.
            if (isSelectedListOpened() && m_pPlayerManager != nullptr)
                ScrollToItem (m_pPlayerManager->GetSongID());
            m_pTable->updateContent();
            m_pTable->repaint();
            break;
        case kShowTable:
            // Later results find the flag cleared and leave the visibility alone.
            if (m_bHiddenUntilFirstResult)
            {
                m_bHiddenUntilFirstResult = false;
                m_pTable->setVisible (true);
            }
            break;
        default: break;
    }
}

// Describes the dragged rows as XML text, from top to bottom, which OnRFTableListBoxItemDropped
// reads back. Rows without an item or XML are left out.
juce::var ListLocal::getDragSourceDescription (const juce::SparseSet<int>& selectedRows)
{
    juce::XmlElement root ("LibraryItems");
    {
        const juce::ScopedLock lock (m_mLock);
        for (int i = 0; i < selectedRows.size(); ++i)
        {
            auto* item = GetItem (selectedRows[i]);
            const auto* xml = item != nullptr ? item->GetXml() : nullptr;
            if (xml == nullptr)
                continue;
            auto* entry = root.createNewChildElement ("Item");
            entry->setAttribute ("ID", item->GetID().toString());
            entry->setAttribute ("OriginalID", item->GetOriginalID().toString());
            entry->setAttribute ("Type", xml->getStringAttribute ("Type"));
            entry->setAttribute ("Name", item->GetName (true));
        }
    }
    // An empty value tells the table not to start a drag.
    if (root.getNumChildElements() == 0)
        return {};
    return root.toString();
}

// Finds the gap between rows nearest to the pointer, from 0 above the first row to the row count
// below the last. With 20-pixel rows, a 22-pixel header and no scrolling, y = 75 gives (75 + 10 -
// 22) / 20 = 3, while y = 70 gives 58 / 20 = 2: adding half a row makes the change fall in the
// middle of a row.
int ListLocal::DropRow (int y, int scrollPixels, int rowHeight, int headerHeight, int rows)
{
    if (rowHeight <= 0)
        return 0;
    return juce::jlimit (0, juce::jmax (0, rows), (y + scrollPixels + rowHeight / 2 - headerHeight) / rowHeight);
}

int ListLocal::dropRowAt (int y) const
{
    // The model's getNumRows is not const, though it is only asked for the count here.
    return DropRow (y, m_pTable->GetVerticalPositionInPixels(), m_pTable->getRowHeight(), m_pTable->getHeaderHeight(),
                    const_cast<ListLocal*> (this)->getNumRows());
}

// Moves the drop line, where -1 stands for no line. Drag events come for small movements too, so a
// repaint is posted only when the line changes place.
void ListLocal::setDropLine (int y)
{
    if (y == m_iDropLineY)
        return;
    m_iDropLineY = y;
    post (kRepaint);
}

void ListLocal::OnRFTableListBoxItemDragMove (CRFTableListBox*, const juce::String&, juce::Component*, int x, int y)
{
    if (m_pTable == nullptr)
        return;
    if (m_pTable->IsInsideOfList (x, y, true, true))
        setDropLine (m_pTable->getHeaderHeight() + m_pTable->getRowHeight() * dropRowAt (y) - m_pTable->GetVerticalPositionInPixels());
    else
        setDropLine (-1);
}

void ListLocal::OnRFTableListBoxItemDragExit (CRFTableListBox*, const juce::String&, juce::Component*)
{
    m_iDropLineY = -1;
    repaint();
}

// Moves dropped library items to the gap under the pointer by giving the library their IDs and an
// anchor item. Other descriptions and drops outside the rows change nothing.
void ListLocal::OnRFTableListBoxItemDropped (CRFTableListBox*, const juce::String& description, juce::Component*, int x, int y)
{
    if (m_pTable != nullptr && m_pLibraryManager != nullptr && m_pOpenedList != nullptr && m_pTable->IsInsideOfList (x, y, true, true))
        if (auto xml = CRFUtilities::CreateDragSourceDescriptionToXml (description); xml != nullptr && xml->hasTagName ("LibraryItems"))
        {
            const bool forwards = m_pTable->getHeader().isSortedForwards();
            std::vector<juce::Uuid> ids;
            for (auto* entry : xml->getChildWithTagNameIterator ("Item"))
                ids.push_back (juce::Uuid (entry->getStringAttribute ("ID")));
            // The IDs came in the order seen on screen. In a descending table that is the reverse
            // of the list's order, so they are turned round.
            if (! forwards)
                std::reverse (ids.begin(), ids.end());

            const int drop = dropRowAt (y);
            auto anchor = juce::Uuid::null();
            {
                const juce::ScopedLock lock (m_mLock);
                const int rows = getNumRows();
                // The anchor is the item that comes before the gap in the list's order. With five
                // rows and gap 3 that is row 2 when ascending and row 3 when descending, where the
                // screen runs backwards. At the top of an ascending table or the bottom of a
                // descending one there is none, and the anchor stays null.
                auto* item = forwards ? (drop > 0 ? GetItem (drop - 1) : nullptr) : (drop < rows ? GetItem (drop) : nullptr);
                anchor = item != nullptr ? item->GetID() : juce::Uuid::null();
            }
            m_pLibraryManager->ReorderSourceList (m_pOpenedList->GetID(), anchor, ids);
        }
    // Runs after a refused drop as well, so the line does not stay behind.
    setDropLine (-1);
}

// One folder among the dropped paths sends them all, plain files included, through the importer
// with the progress window. Files alone go through the path importer directly.
void ListLocal::OnRFTableListBoxFilesDropped (CRFTableListBox*, const juce::StringArray& files, int, int)
{
    if (m_pOpenedList == nullptr || files.isEmpty())
        return;
    bool folder = false;
    for (const auto& path : files)
        folder = folder || juce::File (path).isDirectory();
    if (folder)
    {
        DroppedFolderImporter importer (files, m_pOpenedList);
        importer.Perform();
    }
    else
    {
        CRFPathListImporter importer (files, m_pOpenedList);
        importer.perform();
    }
}

// Draws the drop line above the rows, which are child components and would cover it in paint().
void ListLocal::paintOverChildren (juce::Graphics& g)
{
    ListTemplate::paintOverChildren (g);
    if (m_iDropLineY < 0 || m_pTable == nullptr)
        return;
    auto& bar = m_pTable->getVerticalScrollBar();
    // The line stops short of a visible scroll bar: 600 pixels wide with a 12-pixel bar, it ends
    // at 588.
    const int right = getWidth() - (bar.isVisible() ? bar.getWidth() : 0);
    g.setColour (juce::Colours::white);
    g.drawLine (0.0f, (float) m_iDropLineY, (float) right, (float) m_iDropLineY, 2.0f);
}

} // namespace Riffolo
