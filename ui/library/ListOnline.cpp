/*
 * Shows the answer of an online search as table rows and brings a chosen row into the local
 * library. A search gets a fresh identifier; its answer is copied into a message, compared with
 * that identifier on the message thread, filtered, and stored under m_pOpenedList. A rebuild then
 * duplicates that list into m_pSourceList, the working copy behind the table. Listener events
 * mostly just post a number that handleMessage turns into a call, so they do no work on the rows
 * themselves. A double click, the return key and the menu go through PerformRow, which also loads
 * what it stored into the effect manager or the player; the button in a name cell goes through
 * Download, which stores without loading.
 */
#include "ui/library/ListOnline.h"

#include "app/CRFPlayerSongItem.h"
#include "app/CRFUtilities.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "base/CHVLResource.h"
#include "convert/CRFDataCompatibleChecker.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"
#include "ui/library/ListCellLabel.h"
#include "ui/library/ListCellNumber.h"
#include "ui/library/ListCellOnline.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// A search result on its way to the message thread: the list's own copy of the element.
class CSearchMessage : public CHVLMessage
{
public:
    // Takes a deep copy of the element, because the message is handled later, after the search
    // callback that lent the element has returned.
    CSearchMessage (const juce::XmlElement& result, const juce::Uuid& id)
        : CHVLMessage (ListOnline::kSearchResult, 0, 0, nullptr), m_pXml (std::make_unique<juce::XmlElement> (result)), m_uuid (id)
    {
    }

    std::unique_ptr<juce::XmlElement> m_pXml;
    // The search this result answers; handleMessage compares it with m_uuidCurrentSearch.
    juce::Uuid m_uuid;
};

// kKindList stands for tree nodes that are not items. kindOfType never returns it, so a search
// result that carries the identifier of a local list can never match in kind and is refused.
enum Kind { kKindList, kKindSong, kKindEffect, kKindPSR, kKindOther };

// Maps an item's Type text to the group it belongs to, so that different effect types count as one
// kind. A type outside the three groups gives kKindOther, which IsAcceptableResult turns away.
int kindOfType (const juce::String& type)
{
    if (type == CRFLibUtilities::kTypeMusic)
        return kKindSong;
    if (CRFItemData::getAllEffectTypes().contains (type))
        return kKindEffect;
    if (CRFItemData::getAllPSRTypes().contains (type))
        return kKindPSR;
    return kKindOther;
}

// Accepts 32 hex digits in either case, without dashes or braces, which is the form
// juce::Uuid::toString writes. The usual 36 character form with dashes is refused for its length.
bool isPlainID (const juce::String& text)
{
    return text.length() == 32 && text.containsOnly ("0123456789abcdefABCDEF") && text != "00000000000000000000000000000000";
}

// Whether a program made from xml would load here, by the check the library runs on what it adds.
bool isCompatible (juce::XmlElement& xml)
{
    // The data object is made only to be asked about and is released whatever the answer, so
    // callers can test a download before they replace anything with it.
    auto* probe = CRFLibData::CreateDataWithXml (&xml);
    const bool compatible = probe != nullptr && CRFDataCompatibleChecker::checkProgramCompatibility (dynamic_cast<CRFItemData*> (probe));
    if (probe != nullptr)
        probe->Release();
    return compatible;
}

// Attributes a local item reads as file locations; an online entry brings none of its own.
const char* const kPathAttributes[] { "Path", "ParentPath", "FileName", "Icon" };

// Without XML the result is the null identifier, which GetItemState ignores, so an empty program
// slot marks no row.
juce::Uuid programID (const juce::XmlElement* xml)
{
    return xml != nullptr ? CRFLibUtilities::IDFromText (xml->getStringAttribute ("ID")) : juce::Uuid::null();
}
} // namespace

// Both arguments are ignored: this view always opens the library's own online list. The table has
// to exist before it is registered with m_listening and before its header layout is restored.
ListOnline::ListOnline (CRFListData*, const juce::String&) : m_fontCell (FontManager::listCell())
{
    setName ("ListOnline");
    if (m_pLibraryManager != nullptr)
    {
        m_pOpenedList = m_pLibraryManager->GetSpecialSourceListByID (CRFLibraryManager::kListOnline, true);
        if (m_pOpenedList != nullptr)
        {
            // The reference is held until the destructor releases it. The list is emptied here so
            // that rows left from an earlier view do not appear before the first answer arrives.
            m_pOpenedList->Retain();
            m_pLibraryManager->RemoveAllItems (m_pOpenedList);
        }
        m_pSourceList = m_pLibraryManager->DuplicateSourceList (m_pOpenedList);
        m_pLibraryManager->SetActiveSourceList (m_pSourceList);
    }

    CreateTable();
    UpdateMenus();
    m_listening.add (m_pTable.get(), this);
    RestoreTableHeaderLayout();
    // Posted instead of called, so the first search starts from the message loop once construction
    // is complete.
    post (kStartSearch);
}

// The order matters. Searches are let go first, and m_bClosing then makes the result callback and
// handleMessage drop what still comes in. The header layout is saved while the table exists, and
// the listeners are removed before the table, which is one of their sources, is destroyed. The
// lists go last, when no table can ask for rows any more.
ListOnline::~ListOnline()
{
    StopHearingSearches();
    m_bClosing = true;
    SaveTableHeaderLayout();
    m_listening.removeAll();
    m_pTable.reset();
    ReplaceShownList (m_pSourceList, nullptr);
    const juce::ScopedLock lock (m_mLock);
    if (m_pOpenedList != nullptr)
        m_pOpenedList->Release();
    m_pOpenedList = nullptr;
}

juce::TableListBox* ListOnline::GetTable() const { return m_pTable.get(); }

void ListOnline::CreateTable()
{
    LoadListResource();
    m_pTable = std::make_unique<CRFOnlineLibraryTableListBox> (this);
    // The list box paints no ground or outline of its own, so whatever lies behind it shows
    // through where there are no rows.
    m_pTable->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    m_pTable->setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    m_pTable->setOutlineThickness (0);
    m_pTable->setMultipleSelectionEnabled (true);
    m_pTable->setRowHeight (20);
    m_pTable->setHeaderHeight (22);
    AddColumns (m_pTable->getHeader());
    addAndMakeVisible (*m_pTable);
}

// The order of the tests decides the text: a running search wins over an earlier failure, and a
// failure wins over an empty result. A retry after a failed search therefore shows the accessing
// text at once. The last return is for a list that has results.
juce::String ListOnline::GetStringForEmptyLibrary() const
{
    if (m_bSearching)
        return CHVLResource::Text ("ListView_AccessingRiffoloOnline");
    if (m_bSearchFailed)
        return CHVLResource::Text ("ListView_OnlineSearchFailed");
    if (m_pOpenedList == nullptr || m_pOpenedList->GetNumChildren() == 0)
        return CHVLResource::Text ("ListView_DataNotFound");
    return CHVLResource::Text ("");
}

void ListOnline::UpdateMenus() const
{
    auto* commands = CommandManager::GetInstance();
    if (commands == nullptr)
        return;
    auto* views = GuiManager::GetInstance();
    const bool main = views != nullptr && views->GetMainListView() == this;
    commands->setCommandActive (101, false);
    // Command 101 is off in this view whatever is selected. Command 111 needs both a selected row
    // and this view being the main list view, so a second list elsewhere does not switch it on.
    commands->setCommandActive (111, main && m_pTable != nullptr && m_pTable->getNumSelectedRows() > 0);
}

// Decides by the Place attribute and stops at the first hit; selected rows without an item or XML
// are passed over.
bool ListOnline::IsOnlineItemSelected() const
{
    const auto rows = GetSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
        if (auto* item = GetItem (rows[i]))
            if (item->GetXml() != nullptr && item->GetXml()->getStringAttribute ("Place") == "Online")
                return true;
    return false;
}

// Only refuses: two or more selected rows with an online one among them bring up the dialog. For
// other selections it does nothing.
void ListOnline::ShowGetInfo()
{
    if (GetSelectedRows().size() >= 2 && IsOnlineItemSelected())
        ShowCannotOpenGetInfoDialog();
}

// Starts a new search and forgets the rows of the last one. It returns before the answer is there;
// the answer comes back through OnRFSearchResultReturned and a message.
void ListOnline::Search()
{
    if (m_pLibraryManager == nullptr || m_pSearchManager == nullptr)
        return;
    const juce::ScopedLock lock (m_mLock);
    // The new identifier outdates every search before it. If search A is still running when B
    // starts, A's late answer carries A's identifier, differs from the one stored here and is
    // dropped in handleMessage.
    m_uuidCurrentSearch = CRFLibUtilities::GenerateNewID();
    m_pLibraryManager->RemoveAllItems (m_pOpenedList);
    // The opened list is empty now, but the table still shows its own copy; the rebuild brings
    // that copy into line.
    post (kRebuild);

    auto* prefs = Preferences::GetInstance();
    const int order = prefs != nullptr ? prefs->GetIntAttribute ("Search", "", "OrderOnline", 0) : 0;
    auto* views = GuiManager::GetInstance();
    // Effects are the default. The Riv Eza list is tested before the editor, so when it is shown
    // the editor's value has no influence on the target.
    SearchTarget target = SearchTargetEffect;
    if (views != nullptr && views->isRivEzaListShown())
        target = SearchTargetJam;
    else if (views != nullptr && views->getEditor() != 0)
        target = SearchTargetPSR;

    m_bSearching = true;
    m_bSearchFailed = false;
    // The stored order is limited to 0 … 2 before the cast, so a preference of 7 becomes 2 and one
    // of -1 becomes 0.
    m_pSearchManager->Search (m_pSearchManager->GetSearchWords(), m_uuidCurrentSearch, nullptr, CRFSearchManager::SearchScopeAll,
                              kSearchCount, target, (SearchOrder) juce::jlimit (0, 2, order));
    // The flags above change what GetStringForEmptyLibrary returns, so the view has to be drawn
    // again even though no row has changed.
    post (kRepaint);
}

// Maps each identifier in the library tree to its kind, for checking results against. The keys are
// the lower case text of juce::Uuid, which is why IsAcceptableResult lowers a result's text before
// the lookup.
std::unordered_map<juce::String, int> ListOnline::CollectLocalIDs() const
{
    std::unordered_map<juce::String, int> ids;
    if (m_pLibraryManager == nullptr)
        return ids;
    std::function<void (CRFLibData*)> walk = [&] (CRFLibData* node) {
        // The online list is left out with all its children; otherwise earlier results would count
        // as local data and could block new ones.
        if (node == nullptr || node == m_pOpenedList)
            return;
        int kind = kKindList;
        if (node->IsItem())
        {
            // The kind is read from the original, so an alias counts as the kind of item it points
            // to.
            auto* original = node->GetOriginal (true);
            auto* xml = original != nullptr ? original->GetXml() : nullptr;
            kind = kindOfType (xml != nullptr ? xml->getStringAttribute ("Type") : juce::String());
        }
        // emplace keeps the first entry, so an identifier met again later in the walk does not
        // change the kind already recorded.
        ids.emplace (node->GetID().toString(), kind);
        for (int i = 0; i < node->GetNumChildren(); ++i)
            walk (node->GetChild (i));
    };
    walk (m_pLibraryManager->GetRoot());
    return ids;
}

// Decides whether a result entry may become a row. The kind check keeps an entry from sharing an
// identifier with local data of another kind, which lookups by identifier could mix up.
bool ListOnline::IsAcceptableResult (const juce::XmlElement& entry, const std::unordered_map<juce::String, int>& local)
{
    if (! entry.hasTagName ("Item"))
        return false;
    const int kind = kindOfType (entry.getStringAttribute ("Type"));
    if (kind == kKindOther)
        return false;
    for (const char* attribute : { "ID", "OriginalID" })
    {
        // OriginalID may be missing, ID may not: an absent ID reads as empty text and fails the
        // form check below.
        if (! entry.hasAttribute (attribute) && juce::String (attribute) == "OriginalID")
            continue;
        const auto text = entry.getStringAttribute (attribute);
        if (! isPlainID (text))
            return false;
        // An identifier that is already held locally is fine as long as the kind agrees. An effect
        // entry with the identifier of a local effect passes, as that is a program downloaded
        // before; the same entry with the identifier of a local song is refused.
        const auto held = local.find (text.toLowerCase());
        if (held != local.end() && held->second != kind)
            return false;
    }
    return true;
}

// Turns the answer of the current search into the children of m_pOpenedList. The table does not
// change until the rebuild posted at the end has run.
void ListOnline::SearchReturned (const juce::XmlElement& result)
{
    // Both flags are set before the early return, so the view leaves its searching state even when
    // there is no list to fill.
    m_bSearching = false;
    m_bSearchFailed = result.getBoolAttribute ("Failed", false);
    if (m_pLibraryManager == nullptr || m_pOpenedList == nullptr)
        return;
    {
        // Held from collecting the local identifiers to adding the last row, so the tree the
        // entries are checked against cannot change in between.
        const juce::ScopedLock tree (m_pLibraryManager->GetTreeLock());
        // Search has emptied the list already, but its identifier stays current after an answer. A
        // second answer to the same search thus replaces the rows instead of adding to them.
        m_pLibraryManager->RemoveAllItems (m_pOpenedList);
        const auto local = CollectLocalIDs();
        int order = 0;
        for (auto* element : result.getChildIterator())
        {
            if (! IsAcceptableResult (*element, local))
                continue;
            // The result is const, so the path attributes are taken out of a copy.
            juce::XmlElement entry (*element);
            for (const char* attribute : kPathAttributes)
                entry.removeAttribute (attribute);
            CRFLibData* row = nullptr;
            // An entry marked Local refers to something the library already has, so its row is an
            // alias of that item under the entry's own ID. If the item cannot be found, row stays
            // null and the entry is left out.
            if (entry.getStringAttribute ("Place") == "Local")
            {
                const auto originalId = CRFLibUtilities::IDFromText (entry.getStringAttribute ("OriginalID"));
                if (auto* found = m_pLibraryManager->GetItem (originalId, entry.getStringAttribute ("Type"), nullptr, true))
                    row = CRFLibData::CreateAlias (found, CRFLibUtilities::IDFromText (entry.getStringAttribute ("ID")));
            }
            else
            {
                // Any other value, or none, is set to Online, since the download button, the info
                // dialog and PerformRow all test for exactly that text.
                entry.setAttribute ("Place", "Online");
                row = CRFLibData::CreateDataWithXml (&entry);
            }
            if (row == nullptr)
                continue;
            if (! row->IsItem())
            {
                // A node that is not an item does not join the list, so its reference is given
                // back here.
                row->Release();
                continue;
            }
            // Numbers are handed out to accepted rows only and stay without gaps: of three entries
            // with the second refused, the rows get 0 and 1.
            row->SetOrder (order++);
            m_pOpenedList->AddChild (row);
        }
    }
    post (kRebuild);
}

// Swaps the table's working copy for a new duplicate of the results. Sort has to follow, because
// an order given to the old copy is gone with it.
void ListOnline::RebuildSourceList()
{
    ReplaceWithDuplicate (m_pSourceList, m_pOpenedList);
    Sort();
}

// Checks in order of rank: an invalid item shows as invalid even while it is loaded, and the
// guitar program is tested before the PSR program.
int ListOnline::GetItemState (CRFItemData* item) const
{
    if (item == nullptr || item->GetXml() == nullptr)
        return ListCellNumber::kNone;
    if (item->GetXml()->getBoolAttribute ("Invalid", false))
        return ListCellNumber::kInvalid;
    if (m_pEffectManager == nullptr)
        return ListCellNumber::kNone;
    const auto id = item->GetID(), originalId = item->GetOriginalID();
    // A row matches by its own or its original identifier. A program first downloaded from here is
    // stored under the row's original identifier, so the row is marked once it is loaded; a
    // download kept as a duplicate has a new identifier and leaves the row unmarked. The null
    // identifier matches nothing.
    auto matches = [&] (const juce::Uuid& current) { return ! current.isNull() && (current == id || current == originalId); };
    if (auto* fx = m_pEffectManager->GetCurrentGuitarProgramItem(); fx != nullptr && matches (programID (fx->GetProgramXml())))
        return ListCellNumber::kGuitarProgram;
    if (auto* psr = m_pEffectManager->GetCurrentPSRProgramItem(); psr != nullptr && matches (programID (psr->GetProgramXml())))
        return ListCellNumber::kPSRProgram;
    return ListCellNumber::kNone;
}

void ListOnline::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    ListTemplate::paintRowBackground (g, row, width, height, selected);
    // Black at an alpha of 80 out of 255, drawn after the base class so that the separator at the
    // right edge lies over the row's ground.
    g.setColour (juce::Colour (0x50000000));
    g.drawLine ((float) width - 1.0f, 0.0f, (float) width - 1.0f, (float) height);
}

void ListOnline::PaintCellText (juce::Graphics& g, int row, const juce::String& attr, int width, int height)
{
    if (attr.isEmpty())
        return;
    if (auto* xml = GetChildXml (row))
    {
        g.setFont (m_fontCell);
        g.setColour (juce::Colours::white);
        // Leaves 2 pixels free on either side, so a cell 100 wide gives the text 96; longer text
        // ends in an ellipsis.
        g.drawText (xml->getStringAttribute (attr), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    }
}

// Follows the table's ownership rule: existing is either returned for reuse or deleted here, and
// the table owns what is returned. The lock keeps the row's item in place while the cell is set
// up.
juce::Component* ListOnline::refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing)
{
    const juce::ScopedLock lock (m_mLock);
    const auto attr = GetColumnString (columnId, "Attr");
    if (attr.isEmpty() || attr == "Place" || attr == "Type")
        return existing;
    auto* item = GetItem (row);
    if (attr == "Status")
    {
        return RefreshNumberCell (existing, *m_pTable, item, GetItemState (item), selected);
    }
    // The cast gives null both for no component and for one of another class; deleting null does
    // nothing, so both cases share one path.
    auto* cell = dynamic_cast<ListCellLabelOnline*> (existing);
    if (cell == nullptr)
    {
        delete existing;
        cell = new ListCellLabelOnline (this);
    }
    cell->SetAttribute (attr);
    cell->SetItem (item);
    // Cells are reused for other rows, so the button is switched off first and on again only for
    // an online program. Without this a cell that moves to a different row could keep a button
    // that does not belong there.
    cell->ShowButton (false, true);
    // The button downloads programs only; a Riv Eza goes with the loaded song by a double click.
    if (attr == "Name" && item != nullptr && item->GetXml() != nullptr && item->GetXml()->getStringAttribute ("Place") == "Online"
        && (item->IsEffect() || item->IsPSR()))
    {
        cell->ShowButton (true, true);
        cell->SetButtonText (CHVLResource::Text ("ListView_DownloadButton"));
        cell->SetButtonWidth (60);
    }
    cell->GetLabel().setJustificationType (CRFUtilities::GetJustificationByValueType (GetColumnString (columnId, "ValueType")));
    // Set on every pass, as a reused label may still hold the position of its former row.
    cell->GetLabel().SetRowAndColumnId (row, columnId);
    cell->GetLabel().EnableClickEdit (GetColumnBoolValue (columnId, "Editable"));
    cell->SetSelected (selected, true);
    return cell;
}

// Builds the menu from the resource's popup element; without that element the menu is empty.
juce::PopupMenu ListOnline::CreateItemPopupMenu (const juce::SparseSet<int>& selection) const
{
    juce::PopupMenu menu;
    auto* popup = GetItemPopupElement();
    if (popup == nullptr)
        return menu;
    // An empty selection counts as single too.
    const bool single = selection.size() < 2;
    bool program = false;
    for (int i = 0; i < selection.size() && ! program; ++i)
        if (auto* item = GetItem (selection[i]))
            program = item->GetType() == CRFLibUtilities::kTypeEffect || item->GetType() == CRFLibUtilities::kTypePSR;
    auto* commands = CommandManager::GetInstance();
    for (auto* entry : popup->getChildIterator())
    {
        const int id = entry->getIntAttribute ("ID", -1);
        const auto text = CRFLibUtilities::GetLocalizedName (entry, "LocalizedKey", "Name");
        // Entries need a positive ID, because a popup menu returns 0 when it is dismissed, and a
        // text to show.
        if (id <= 0 || text.isEmpty())
            continue;
        const int command = entry->getIntAttribute ("CommandID", -1);
        // An entry with a command takes its text and state from the command manager; the
        // attributes tested below apply to plain entries only.
        if (command >= 0 && commands != nullptr)
            menu.addCommandItem (&commands->getCommandManager(), command);
        else
            menu.addItem (id, text,
                          ! (entry->getBoolAttribute ("EffectOnly", false) && ! program)
                              && (entry->getBoolAttribute ("AllowMultiSelection", false) || single));
    }
    return menu;
}

void ListOnline::cellClicked (int, int, const juce::MouseEvent& event)
{
    post (kUpdateMenus);
    if (! event.mods.isPopupMenu())
        return;
    const auto selection = GetSelectedRows();
    // Several rows with an online one among them get the refusal in place of a menu.
    if (selection.size() >= 2 && IsOnlineItemSelected())
    {
        ShowCannotOpenGetInfoDialog();
        return;
    }
    // The update posted above has not run yet, so the commands are brought up to date directly
    // before the menu is built from them.
    UpdateMenus();
    // The menu's one plain entry downloads what a double click would.
    if (CreateItemPopupMenu (selection).show() == kMenuDownload && selection.size() > 0)
        PerformRow (selection[0]);
}

void ListOnline::cellDoubleClicked (int row, int, const juce::MouseEvent&) { PerformRow (row); }

void ListOnline::returnKeyPressed (int)
{
    // With several rows selected, only the topmost one is performed.
    if (m_pTable != nullptr && m_pTable->getNumSelectedRows() > 0)
        PerformRow (m_pTable->getSelectedRow (0));
}

void ListOnline::sortOrderChanged (int, bool) { Sort(); }

void ListOnline::selectedRowsChanged (int)
{
    SaveSelectedRows();
    UpdateMenus();
}

// Counts by the online entry's original identifier and not by the stored program's, which is a new
// one when the user kept both.
void ListOnline::ReportDownload (const juce::Uuid& originalId)
{
    if (m_pSearchManager != nullptr)
        m_pSearchManager->UpDownloadCount (originalId.toString());
}

// Downloads the row and puts it to use. Rows that are not marked Online are ignored, so a double
// click on an item the library already has does nothing here.
void ListOnline::PerformRow (int row)
{
    CRFItemData* item = nullptr;
    {
        const juce::ScopedLock lock (m_mLock);
        item = GetItem (row);
        if (item == nullptr || item->GetXml() == nullptr || item->GetXml()->getStringAttribute ("Place") != "Online")
            return;
        // The reference keeps the item alive after the lock is gone: the download can wait for an
        // answer in a dialog while a new search empties the list. The steps below are nested
        // instead of returning early, so that the Release at the end is always reached.
        item->Retain();
    }
    if (DialogManager::checkLogin (true))
    {
        if (item->IsEffect())
            downloadProgram (item, false);
        else if (item->IsPSR())
            downloadProgram (item, true);
        else if (item->GetType() == CRFLibUtilities::kTypeMusic)
            downloadRivEza (item);
    }
    item->Release();
}

// Stores the program in the master list of its family, loads it and reports the download. If the
// user cancels or the program is not compatible, it returns before the last two steps, so nothing
// is loaded or counted.
void ListOnline::downloadProgram (CRFItemData* item, bool psr)
{
    if (m_pLibraryManager == nullptr || item->GetXml() == nullptr)
        return;
    const auto originalId = item->GetOriginalID();
    const juce::String family = psr ? CRFLibUtilities::kTypePSR : CRFLibUtilities::kTypeEffect;
    auto* master = m_pLibraryManager->GetMasterSourceList (family, nullptr);
    if (master == nullptr)
        return;

    // The changes go into a copy, so the row in the result list keeps its Online mark and can be
    // downloaded again.
    juce::XmlElement download (*item->GetXml());
    download.setAttribute ("Place", "Local");
    download.setAttribute ("Downloaded", 1);

    CRFItemData* program = nullptr;
    // Looks by the original identifier and only in the family's master list, so an alias in some
    // other list does not raise the question.
    if (auto* existing = m_pLibraryManager->GetItem (originalId, family, master, true))
    {
        const int answer = DialogManager::alertDownloadItem();
        if (answer == DialogManager::kOverwrite)
        {
            // The library's program takes the downloaded content and keeps its identifiers.
            auto* original = dynamic_cast<CRFItemData*> (existing->GetOriginal (true));
            // Tested before anything is written, because ReplaceXml gives up the old content and a
            // program that cannot load would take its place.
            if (original == nullptr || ! isCompatible (download))
            {
                DialogManager::alertItemNotCompatible();
                return;
            }
            CRFDataCompatibleChecker::ConvertItemIfNeeded (&download);
            original->ReplaceXml (&download);
            m_pLibraryManager->UpdateItem (original, true);
            program = original;
        }
        else if (answer == DialogManager::kDuplicate)
        {
            // Both are kept: the download under an identifier of its own.
            const auto id = CRFLibUtilities::GenerateNewID().toString();
            // Both identifiers are new, so the next download of the same entry still finds the
            // first program by the original identifier and not this copy.
            download.setAttribute ("ID", id);
            download.setAttribute ("OriginalID", id);
            program = m_pLibraryManager->AddItem (&download, master, true, true);
            if (program == nullptr)
            {
                DialogManager::alertItemNotCompatible();
                return;
            }
        }
        else
            return;
    }
    else
    {
        // The stored program takes the original identifier as its ID too. An entry with ID a and
        // OriginalID b is stored as b and b, and a second download, which looks for b, finds it
        // and asks.
        download.setAttribute ("ID", originalId.toString());
        download.setAttribute ("OriginalID", originalId.toString());
        program = m_pLibraryManager->AddItem (&download, master, true, true);
        if (program == nullptr)
        {
            DialogManager::alertItemNotCompatible();
            return;
        }
    }

    // program is set on every path that gets here. The library's stored item is loaded and not the
    // online row, so the loaded program belongs to local data.
    if (m_pEffectManager != nullptr)
    {
        if (psr)
            m_pEffectManager->SetPSRProgram (program, true);
        else
            m_pEffectManager->SetGuitarProgram (program, true);
    }
    ReportDownload (originalId);
}

// Attaches a downloaded Riv Eza to the song in the player. It needs a loaded song and does nothing
// without one. Unlike a program, an item that is already in the library is overwritten without a
// question.
void ListOnline::downloadRivEza (CRFItemData* item)
{
    auto* player = CRFAudioPlayerManager::GetInstance();
    if (player == nullptr || player->isSongEmpty (false) || m_pLibraryManager == nullptr || item->GetXml() == nullptr)
        return;
    const auto song = player->GetSong();
    if (song == nullptr)
        return;
    // Taken from the loaded song, as the online entry had its path attributes removed when it
    // became a row.
    const auto path = song->GetPath();
    const auto originalId = item->GetOriginalID();

    juce::XmlElement copy (*item->GetXml());
    copy.setAttribute ("ID", originalId.toString());
    copy.setAttribute ("OriginalID", originalId.toString());
    copy.setAttribute ("Path", path);
    copy.setAttribute ("Place", "Local");
    copy.setAttribute ("Downloaded", 1);
    item->GetXml()->setAttribute ("Downloaded", 1);

    CRFItemData* stored = nullptr;
    std::shared_ptr<CRFPlayerSongItem> playerSong;
    {
        // Covers the lookup, the storing and the making of the player's item, so the stored item
        // cannot change between these steps. SetSong comes after the block, so the player changes
        // its song without the tree lock being held.
        const juce::ScopedLock tree (m_pLibraryManager->GetTreeLock());
        auto* master = m_pLibraryManager->GetMasterSourceList (CRFLibUtilities::kTypeMusic, nullptr);
        if (auto* existing = m_pLibraryManager->GetItem (originalId, CRFLibUtilities::kTypeMusic, master, true))
        {
            stored = dynamic_cast<CRFItemData*> (existing->GetOriginal (true));
            if (stored != nullptr)
            {
                stored->ReplaceXml (&copy);
                m_pLibraryManager->UpdateItem (stored, true);
            }
        }
        else
            stored = m_pLibraryManager->AddItem (&copy, master, true, true);
        if (stored == nullptr)
            return;
        // The stored copy names the song that is loaded here, whatever the library made of it.
        stored->GetXml()->setAttribute ("Path", path);
        playerSong = CRFPlayerSongItem::Create (stored);
    }
    if (playerSong != nullptr)
        player->SetSong (playerSong, false);
    ReportDownload (originalId);
}

// The way of the button in a name cell: stores the program, lists it among the downloads and tells
// the user, but does not load it. The login is tested last, so nobody is asked to log in for an
// item that could not be downloaded anyway.
void ListOnline::Download (CRFItemData* item)
{
    if (item == nullptr || item->GetXml() == nullptr || m_pLibraryManager == nullptr || ! DialogManager::checkLogin (true))
        return;
    const auto originalId = item->GetOriginalID();
    CRFListData* target = nullptr;
    if (item->IsEffect())
        target = m_pLibraryManager->GetSpecialSourceListByID (CRFLibraryManager::kListAllEffects, true);
    else if (item->IsPSR())
        target = m_pLibraryManager->GetSpecialSourceListByID (CRFLibraryManager::kListAllPSRs, true);
    // A song has no target here, so Download leaves it alone; songs go through downloadRivEza.
    if (target == nullptr)
        return;

    // Only the master list of the item's kind can hold the program: the online entry itself, which
    // carries the same identifier, is never taken for it.
    auto* found = m_pLibraryManager->GetItem (originalId, item->GetType(), target, true);
    if (found != nullptr && found->GetXml() != nullptr && found->GetXml()->getStringAttribute ("Place") == "Online")
        found = nullptr;

    CRFItemData* stored = nullptr;
    bool added = false;
    if (found == nullptr)
    {
        // The copy keeps the row's identifiers, since no local program holds the original one yet.
        juce::XmlElement copy (*item->GetXml());
        copy.setAttribute ("Place", "Local");
        stored = m_pLibraryManager->AddItem (&copy, target, true, true);
        added = true;
    }
    else
    {
        DialogRequest request;
        request.icon = juce::MessageBoxIconType::WarningIcon;
        request.title = found->GetName (true);
        request.message = CHVLResource::Text ("AlertDialogWindow_DownloadFromRiffoloNET_Duplicate_Message");
        request.buttons = { { CHVLResource::Text ("AlertDialogWindow_DownloadFromRiffoloNET_Duplicate_CreateCopyButton"), kCreateCopy,
                              juce::KeyPress (juce::KeyPress::returnKey) },
                            { CHVLResource::Text ("AlertDialogWindow_DownloadFromRiffoloNET_Duplicate_OverwriteButton"), kOverwriteFound, {} },
                            { CHVLResource::Text ("Common_Action_Cancel"), kCancelDownload, juce::KeyPress (juce::KeyPress::escapeKey) } };
        // Closing the dialog counts as cancelling, as the escape key does, and leaves the library
        // unchanged.
        request.dismissResult = kCancelDownload;
        const int answer = DialogPresenter::Get().Present (request);
        juce::XmlElement copy (*item->GetXml());
        copy.setAttribute ("Place", "Local");
        if (answer == kCreateCopy)
        {
            // A new identifier for the copy, so it stands beside the program found and does not
            // share its identity.
            const auto id = CRFLibUtilities::GenerateNewID().toString();
            copy.setAttribute ("ID", id);
            copy.setAttribute ("OriginalID", id);
            stored = m_pLibraryManager->AddItem (&copy, target, true, true);
            added = true;
        }
        else if (answer == kOverwriteFound)
        {
            auto* original = dynamic_cast<CRFItemData*> (found->GetOriginal (true));
            // If this fails, stored stays null, the program found keeps its content, and the check
            // after the branches shows the alert.
            if (original != nullptr && isCompatible (copy))
            {
                CRFDataCompatibleChecker::ConvertItemIfNeeded (&copy);
                original->ReplaceXml (&copy);
                m_pLibraryManager->UpdateItem (original, true);
                stored = original;
            }
        }
        else
            return;
    }

    if (stored == nullptr)
    {
        // Nothing was stored: nothing to report and nothing finished.
        DialogManager::alertItemNotCompatible();
        return;
    }
    if (found == nullptr)
        item->online (false);
    ReportDownload (originalId);
    // Only a newly added program goes to the downloads list; an overwritten one was in the library
    // before and keeps the places it has.
    if (added)
    {
        stored->online (false);
        m_pLibraryManager->AddItem (stored, m_pLibraryManager->GetSpecialSourceListByID (CRFLibraryManager::kListMyDownloads, true), true, true);
    }
    DialogManager::alertMessage (juce::MessageBoxIconType::InfoIcon, (found != nullptr ? found : item)->GetName (true),
                                 CHVLResource::Text ("NimbraUpdate_DownloadFinished_Title"));
    post (kRefreshRows);
}

void ListOnline::OnRFEffectGuitarProgramChanged (CRFEffectManager*) { post (kRefreshRows); }
void ListOnline::OnRFEffectPSRProgramChanged (CRFEffectManager*) { post (kRefreshRows); }

// Results are checked against local identifiers only when they arrive. A rebuild would keep rows
// checked against the old library, so a new search is started instead.
void ListOnline::OnRFLibraryChanged (CRFLibraryManager*)
{
    post (kStartSearch);
    post (kUpdateMenus);
}

void ListOnline::OnRFLibraryItemAdded (CRFLibraryManager* manager, CRFListData* list, CRFItemData*)
{
    // Additions to other lists do not concern these rows and cause no refresh.
    if (list != nullptr && manager != nullptr && list == manager->GetSpecialSourceListByID (CRFLibraryManager::kListMyDownloads, false))
        post (kRefreshRows);
}

void ListOnline::OnRFLibraryItemChanged (CRFLibraryManager* manager, CRFItemData*)
{
    // Changes count only while this list is the one selected in the library. With search words the
    // search runs again; without them the results at hand are copied anew and no request goes out.
    if (manager == nullptr || m_pOpenedList == nullptr || manager->GetSelectedLibraryID() != m_pOpenedList->GetID())
        return;
    if (m_pSearchManager != nullptr && m_pSearchManager->GetSearchWords().isNotEmpty())
    {
        post (kStartSearch);
        post (kRefreshRows);
    }
    else
        post (kRebuild);
}

void ListOnline::OnRFLibraryAboutToSave (CRFLibraryManager*) { SaveTableHeaderLayout(); }

// May run on the search thread, so it touches no row: it copies the result into a message and
// leaves the rest to SearchReturned on the message thread.
void ListOnline::OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement* xml, const juce::Uuid& id)
{
    if (xml != nullptr && ! m_bClosing)
        postMessage (new CSearchMessage (*xml, id));
}

void ListOnline::OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String&) { post (kStartSearch); }

void ListOnline::OnRFTableListBoxFocusGained (CRFTableListBox*)
{
    post (kUpdateMenus);
    post (kRepaint);
}

void ListOnline::OnRFTableListBoxFocusLost (CRFTableListBox*)
{
    post (kUpdateMenus);
    post (kRepaint);
}

// The single entry for posted work. The special message classes are tested before the plain one:
// CSearchMessage is a CHVLMessage as well, and would end in the default branch of the switch if
// the order were reversed.
void ListOnline::handleMessage (const juce::Message& message)
{
    if (m_bClosing || m_pTable == nullptr)
        return;
    if (auto* result = dynamic_cast<const CSearchMessage*> (&message))
    {
        // Other tables search through the same manager: only this table's latest search is taken.
        if (result->m_uuid == m_uuidCurrentSearch)
            SearchReturned (*result->m_pXml);
        return;
    }
    if (auto* cell = dynamic_cast<const CRFListCellMessage*> (&message))
    {
        Download (cell->GetItem());
        return;
    }
    auto* m = dynamic_cast<const CHVLMessage*> (&message);
    if (m == nullptr)
        return;
    switch (m->m_iID)
    {
        case kRepaint: repaint(); break;
        case kStartSearch: Search(); break;
        case kRebuild: RebuildSourceList(); break;
        // updateContent has the table ask for its cell components again, which brings new states
        // and buttons in; a repaint alone would draw the old ones.
        case kRefreshRows: m_pTable->updateContent(); m_pTable->repaint(); break;
        case kUpdateMenus: UpdateMenus(); break;
        default: break;
    }
}

// Draws the failure screen only when the last search failed, none is running and no row is left to
// show; in every other case the base class paints.
void ListOnline::paintOverChildren (juce::Graphics& g)
{
    if (! m_bSearchFailed || m_bSearching || m_pTable == nullptr || m_pTable->getNumRows() > 0)
    {
        ListTemplate::paintOverChildren (g);
        return;
    }
    // The service did not answer: its own picture under the text, nothing that spins.
    stopTimer();
    g.fillAll (juce::Colour (Riffolo::ListGroundColour));
    g.setFont (FontManager::defaultFont (15.0f).boldened());
    g.setColour (juce::Colour (TextColour));
    // The text is centred in the area below the first 115 pixels: in a view 400 high it has 285
    // pixels, and its middle lies at about 257.
    g.drawFittedText (CRFUtilities::TranslateLinefeed (GetStringForEmptyLibrary()), 0, 115, getWidth(), getHeight() - 115,
                      juce::Justification::centred, 4);
    // Loaded at the first failure and kept, so a view whose searches succeed never loads it.
    if (! m_imageFailed.isValid())
        m_imageFailed = Picture::Load ("IconOnlineUnreachable");
    // Centred across the view and 20 pixels above the middle: a picture 100 high in a view 400
    // high starts at 150 - 20 = 130.
    Picture::Draw (g, m_imageFailed, (getWidth() - Picture::Width (m_imageFailed)) / 2,
                   (getHeight() - Picture::Height (m_imageFailed)) / 2 - 20);
}

} // namespace Riffolo
