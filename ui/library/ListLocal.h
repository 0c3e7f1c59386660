#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "base/CHVLMessage.h"
#include "library/CRFLibraryManager.h"
#include "ui/iteminfo/ItemInfoBase.h"
#include "ui/library/ListCellButton.h"
#include "ui/library/ListTemplate.h"
#include "ui/toolkit/CRFTableListBoxListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>
#include <memory>

class CRFAudioPlayerManager;
class CRFLocalLibraryTableListBox;
class CRFModalBasePane;
class ItemInfo;

namespace Riffolo
{
// The table of one local library list. It shows a working copy of the list (aliases in the list's
// order, without the timeline's program copies), sorted by the header's sort column and filtered by
// the search words; the player's song and the current programs are marked in the number column.
//
// Threads: message thread, except the search results (search thread) and library events from
// the importer's worker; those only store under GetLock() and post.
class ListLocal : public ListTemplate,
                  public CRFTableListBoxListener,
                  public CRFAudioPlayerManagerListener,
                  public ListCellButtonListener,
                  public ItemInfoOwner,
                  public juce::MessageListener
{
public:
    enum Message
    {
        kShowItem = 1,
        kRepaint = 0x1233211,
        kStartSearch = 0x3482793,
        kRebuild = 0x11223344,
        kTakeResult = 0x11223345,
        kRefreshRows = 0x44556677,
        kUpdateMenus = 0x55667788,
        kFollowSong = 0x66778899,
        kShowTable = (int) 0x89187431u,
        kNextUpload = 0x5a3c1e07
    };
    enum MenuResult { kMenuInfo = 1, kMenuDelete = 2, kMenuUpload = 3 };

    ListLocal (CRFListData* list, const juce::String& words);
    ~ListLocal() override;

    juce::TableListBox* GetTable() const override;
    CRFListData* GetSourceList() const override { return m_pSourceList; }
    CRFListData* GetOriginalSourceList() const override { return m_pOpenedList; }
    juce::String GetTableName() const override { return "LocalLibrary"; }
    juce::String GetStringForEmptyLibrary() const override;
    void UpdateMenus() const override;
    void ShowGetInfo() override;

    void Sort() override;
    void PerformRow (int row);
    void RemoveSelectedItems();
    // After the login check, each selected item that passes the upload check opens the information
    // pane in its upload mode, one after the other; the others are refused with an alert.
    void UploadSelectedItems();
    bool iTunesLibrary() const;
    // The state the number column shows for an item.
    int GetItemState (CRFItemData* item) const;
    // The item menu for the current selection, as the resource describes it.
    juce::PopupMenu getCellMenu (const juce::SparseSet<int>& selection) const;
    // Puts a copy of the row's program on the song's timeline; false when nothing was added.
    bool addToSequence (int row, double time);

    // The row a drop at y lands before: a point in a row's upper half drops before it, in its lower
    // half after it; limited to 0 … rows.
    static int DropRow (int y, int scrollPixels, int rowHeight, int headerHeight, int rows);

    // juce::TableListBoxModel
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    void selectedRowsChanged (int lastRow) override;
    void deleteKeyPressed (int lastRow) override;
    void returnKeyPressed (int lastRow) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& selectedRows) override;

    // ItemInfoOwner
    void exitItemInfo() override;

    // Listener events
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override;
    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override;
    void OnRFLibraryChanged (CRFLibraryManager*) override;
    void OnRFLibraryLibraryChanged (CRFLibraryManager*, CRFListData*) override;
    void OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData*, CRFItemData*) override;
    void OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData*, CRFItemData*) override;
    void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*) override;
    void OnRFLibraryItemRequiredToShow (CRFLibraryManager*, const juce::Uuid&) override;
    void OnRFLibraryAboutToSave (CRFLibraryManager*) override;
    void OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement*, const juce::Uuid&) override;
    void OnRFSearchMatchesReturned (CRFSearchManager*, const std::shared_ptr<const CRFSearchMatches>&, const juce::Uuid&) override;
    void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String&) override;
    void OnRFTableListBoxFocusGained (CRFTableListBox*) override;
    void OnRFTableListBoxFocusLost (CRFTableListBox*) override;
    void OnRFTableListBoxItemDragMove (CRFTableListBox*, const juce::String&, juce::Component*, int x, int y) override;
    void OnRFTableListBoxItemDragExit (CRFTableListBox*, const juce::String&, juce::Component*) override;
    void OnRFTableListBoxItemDropped (CRFTableListBox*, const juce::String&, juce::Component*, int x, int y) override;
    void OnRFTableListBoxFilesDropped (CRFTableListBox*, const juce::StringArray& files, int x, int y) override;
    void OnRFMainListButtonClicked (juce::Button*, int row, int column, double time, void*) override;

    void handleMessage (const juce::Message&) override;
    void paintOverChildren (juce::Graphics&) override;
    void focusLost (FocusChangeType) override { repaint(); }

private:
    friend struct ListLocalTestAccess;

    void CreateTable();
    void post (int number) { postMessage (new CHVLMessage (number, 0, 0, nullptr)); }
    void postContentChanged();
    bool isOpenedList (const CRFListData* list) const;
    bool isSelectedListOpened() const;
    // The library's own item of a row's working-copy item, or null.
    CRFItemData* storedItem (const juce::Uuid& id) const;
    // A program, or the song the player has loaded (a song is uploaded with the player's information).
    bool canGoOnline (const CRFItemData* item) const;
    void openItemInfo (CRFItemData* item, int action);
    void openNextUpload();
    void StartSearch();
    // The opened list's exchange document for searching, made again after the library changed.
    std::shared_ptr<const juce::XmlElement> searchSource();
    void Rebuild();
    void TakeSearchResult();
    CRFListData* listFromMatches (const CRFSearchMatches& matches);
    void ScrollToItem (const juce::Uuid& id);
    void CheckValidity (CRFItemData* item);
    int dropRowAt (int y) const;
    void setDropLine (int y);

    CRFAudioPlayerManager* m_pPlayerManager = nullptr;
    std::unique_ptr<CRFLocalLibraryTableListBox> m_pTable;
    CRFListData* m_pOpenedList = nullptr;
    CRFListData* m_pSourceList = nullptr;
    std::unique_ptr<juce::XmlElement> m_pPendingResult;        // the latest result, for the message thread
    std::shared_ptr<const CRFSearchMatches> m_pPendingMatches; // or its matches
    juce::Uuid m_uuidPendingResult = juce::Uuid::null();
    std::shared_ptr<const juce::XmlElement> m_pSearchSource; // message thread
    // What a result takes from each element child of the search source, read when first found.
    std::vector<CRFLibraryManager::ListEntry> m_aSearchEntries;
    std::vector<bool> m_abSearchEntryRead;
    std::atomic<bool> m_bSearchSourceStale { true };         // set by every library event
    juce::Font m_fontCell;
    int m_iDropLineY = -1;
    bool m_bHiddenUntilFirstResult = false;
    ItemInfo* m_pItemInfo = nullptr;
    std::unique_ptr<CRFModalBasePane> m_pModalPane;
    std::vector<juce::Uuid> m_aUploadQueue; // items waiting for their upload pane

    // Last, so that the sources forget this view before any other member goes.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListLocal)
};
} // namespace Riffolo
