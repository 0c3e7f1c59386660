#pragma once

#include "base/CHVLMessage.h"
#include "ui/library/ListCellButton.h"
#include "ui/library/ListTemplate.h"
#include "ui/toolkit/CRFTableListBox.h"
#include "ui/toolkit/CRFTableListBoxListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <unordered_map>

class CRFListData;

// The online table's box: nothing can be dropped on it.
class CRFOnlineLibraryTableListBox : public CRFTableListBox
{
public:
    explicit CRFOnlineLibraryTableListBox (juce::TableListBoxModel* model)
        : CRFTableListBox ("CRFOnlineLibraryTableListBox", model)
    {
    }

    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    bool isInterestedInFileDrag (const juce::StringArray&) override { return false; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFOnlineLibraryTableListBox)
};

namespace Riffolo
{
// The table of the online library: the results of the latest search of the community service,
// kept as the children of the library's online list, and the downloads of its entries into the
// local library (double click or Return, or the DOWNLOAD button of a name cell). Each download
// that stores something is reported to the service.
//
// Threads: message thread, except OnRFSearchResultReturned (the online client's worker), which
// only copies the result and posts it; library events from the importer's worker only post.
class ListOnline : public ListTemplate,
                   public CRFTableListBoxListener,
                   public ListCellButtonListener,
                   public juce::MessageListener
{
public:
    enum Message
    {
        kSearchResult = 0,
        kDownload = 1,
        kRepaint = 0x1233211,
        kStartSearch = 0x3482793,
        kRebuild = 0x11223344,
        kRefreshRows = 0x44556677,
        kUpdateMenus = 0x55667788
    };
    enum MenuResult { kMenuDownload = 1 };
    enum DuplicateAnswer { kCreateCopy = 1, kOverwriteFound = 2, kCancelDownload = 3 };
    static constexpr int kSearchCount = 100;

    ListOnline (CRFListData* list, const juce::String& words);
    ~ListOnline() override;

    juce::TableListBox* GetTable() const override;
    CRFListData* GetSourceList() const override { return m_pSourceList; }
    CRFListData* GetOriginalSourceList() const override { return m_pOpenedList; }
    juce::String GetTableName() const override { return "OnlineLibrary"; }
    juce::String GetStringForEmptyLibrary() const override;
    void UpdateMenus() const override;
    void ShowGetInfo() override;
    bool isSearching() const override { return m_bSearching; }

    void Search();
    void RestartSearch() override { Search(); }
    void PerformRow (int row);
    void Download (CRFItemData* item);
    bool IsOnlineItemSelected() const;
    // The item menu for a selection, as the resource describes it.
    juce::PopupMenu CreateItemPopupMenu (const juce::SparseSet<int>& selection) const;

    // Whether a result entry may become a row: an Item of a song or program type whose ID (and
    // OriginalID, when given) is 32 hexadecimal digits that no local node of another kind holds.
    // `local` maps the identifiers of the local library to their kind.
    static bool IsAcceptableResult (const juce::XmlElement& entry, const std::unordered_map<juce::String, int>& local);

    // juce::TableListBoxModel
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRow) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    void selectedRowsChanged (int lastRow) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>&) override { return {}; }

    // Listener events
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override;
    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override;
    void OnRFLibraryChanged (CRFLibraryManager*) override;
    void OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData*, CRFItemData*) override;
    void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*) override;
    void OnRFLibraryAboutToSave (CRFLibraryManager*) override;
    void OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement*, const juce::Uuid&) override;
    void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String&) override;
    void OnRFTableListBoxFocusGained (CRFTableListBox*) override;
    void OnRFTableListBoxFocusLost (CRFTableListBox*) override;
    // The online table has no set-to-song cells; its DOWNLOAD buttons post a CRFListCellMessage.
    void OnRFMainListButtonClicked (juce::Button*, int, int, double, void*) override {}

    void handleMessage (const juce::Message&) override;
    void PaintCellText (juce::Graphics&, int row, const juce::String& attr, int width, int height) override;

private:
    friend struct ListOnlineTestAccess;

    void CreateTable();
    void post (int number) { postMessage (new CHVLMessage (number, 0, 0, nullptr)); }
    void SearchReturned (const juce::XmlElement& result);
    void RebuildSourceList();
    int GetItemState (CRFItemData* item) const;
    void ReportDownload (const juce::Uuid& originalId);
    void downloadProgram (CRFItemData* item, bool psr);
    void downloadRivEza (CRFItemData* item);
    // The identifiers of every local node (lists, folders, items, aliases) with their kind.
    std::unordered_map<juce::String, int> CollectLocalIDs() const;

    std::unique_ptr<CRFOnlineLibraryTableListBox> m_pTable;
    CRFListData* m_pOpenedList = nullptr;
    CRFListData* m_pSourceList = nullptr;
    juce::Font m_fontCell;
    juce::Image m_imageFailed;
    bool m_bSearching = true;
    bool m_bSearchFailed = false;
    bool m_bClosing = false;

    void paintOverChildren (juce::Graphics&) override;

    // Last, so that the sources forget this view before any other member goes.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListOnline)
};
} // namespace Riffolo
