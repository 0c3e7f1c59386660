#pragma once

#include "engine/CRFEffectListener.h"
#include "library/CRFLibraryListener.h"
#include "library/CRFSearchListener.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFEffectManager;
class CRFItemData;
class CRFLibData;
class CRFLibraryManager;
class CRFListData;
class CRFSearchManager;

namespace Riffolo
{
// The common base of the library tables: the managers every table listens to, the column set and
// item menu of the bundle's "List" resource, the saved column layout, and the empty state with its
// busy spokes while a search runs.
//
// Threads: message thread, except the listener events the subclasses receive on search threads;
// they take GetLock() around every use of their source list.
class ListTemplate : public juce::Component,
                     public juce::Timer,
                     public CRFLibraryListener,
                     public CRFEffectListener,
                     public CRFSearchListener,
                     public juce::TableListBoxModel
{
public:
    ListTemplate();
    ~ListTemplate() override;

    virtual void Initialize() {}
    virtual juce::TableListBox* GetTable() const = 0;
    virtual CRFListData* GetSourceList() const = 0;
    virtual CRFListData* GetOriginalSourceList() const = 0;
    virtual juce::String GetTableName() const = 0;
    virtual juce::String GetStringForEmptyLibrary() const = 0;
    virtual void UpdateMenus() const = 0;
    virtual void ShowGetInfo() {}
    virtual void CreateNewSourceListFromSelection() {}
    virtual CRFLibData* GetChild (int row) const;
    virtual CRFItemData* GetItem (int row) const;
    virtual juce::XmlElement* GetChildXml (int row) const;
    virtual bool isSearching() const;
    // The online table searches again (its order changed); local tables follow the search words.
    virtual void RestartSearch() {}

    // The warning shown when item information cannot open for the selection.
    static void ShowCannotOpenGetInfoDialog();

    juce::SparseSet<int> GetSelectedRows() const;
    void ClearRowSelection();
    void SaveSelectedRows();
    void RestoreSelectedRows();
    void SaveTableHeaderLayout();
    void RestoreTableHeaderLayout();
    void PaintCellType (juce::Graphics&, int row, int width, int height, bool selected);
    void PaintCellPlace (juce::Graphics&, int row, int width, int height, bool selected);

    // The named attribute of the column with this id in this table's column set; empty or false
    // when there is no such column or attribute.
    juce::String GetColumnString (int columnId, const juce::String& attribute) const;
    bool GetColumnBoolValue (int columnId, const juce::String& attribute) const;

    // Loads the "List" resource and finds this table's column set; false when the resource is missing.
    bool LoadListResource();
    // Adds the column set to the header in document order, leaving out the ids given.
    void AddColumns (juce::TableHeaderComponent&, const juce::Array<int>& leaveOut = {});
    juce::XmlElement* GetTableElement() const;
    // The table's "ItemPopup" element (the row menu's entries), or null.
    juce::XmlElement* GetItemPopupElement() const;

    // The header flags a column element asks for.
    static int GetColumnFlags (const juce::XmlElement& column);
    // The grey level of the busy spokes; shared by every table and paint.
    static int getNextColor();

    juce::CriticalSection& GetLock() noexcept { return m_mLock; }

    // Sorts the list by the header's sort column, under the table's lock: by order for the state
    // column, as numbers for numbers and times, else as text.
    void SortByHeader (CRFListData* list, const juce::TableHeaderComponent& header);
    // Under the table's lock: lets the shown list go (no longer the active one when it was) and
    // shows the replacement (taken over; may be null) instead.
    void ReplaceShownList (CRFListData*& shown, CRFListData* replacement);
    // The same with a fresh duplicate of the opened list.
    void ReplaceWithDuplicate (CRFListData*& shown, CRFListData* opened);
    // The number column's cell for a row: the item's order from 1 and its program state.
    static juce::Component* RefreshNumberCell (juce::Component* existing, juce::Component& table, const CRFItemData* item,
                                               int state, bool selected);

    // Sorts the shown list by the header, keeps the selection and makes the list the active one.
    virtual void Sort();

    // juce::TableListBoxModel: the rows of the shown list, their ground, and the type and place columns.
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

protected:
    // A column other than type and place that the table draws itself rather than in a label cell.
    virtual void PaintCellText (juce::Graphics&, int /*row*/, const juce::String& /*attr*/, int /*width*/, int /*height*/) {}

    // The first step of a derived destructor: no search result reaches this list afterwards, nor is
    // one still being handed to it.
    void StopHearingSearches();

    juce::CriticalSection m_mLock;
    std::shared_ptr<juce::XmlElement> m_pListResource;
    juce::XmlElement* m_pColumns = nullptr;
    CRFLibraryManager* m_pLibraryManager = nullptr;
    CRFSearchManager* m_pSearchManager = nullptr;
    CRFEffectManager* m_pEffectManager = nullptr;
    juce::Uuid m_uuidCurrentSearch = juce::Uuid::null();
    juce::Image m_imageNotFound;
    // Every table, its header and scroll bars in the program's look, whatever the default is.
    juce::SharedResourcePointer<CRFLookAndFeel> m_pLookAndFeel;

    // The icons every table paints, loaded once for the run.
    class CIconImageCache : public juce::DeletedAtShutdown
    {
    public:
        enum Icon { kSong, kEffect, kPSR, kLocal, kOnline, kNumIcons };
        CIconImageCache();
        ~CIconImageCache() override;
        const juce::Image& Get (Icon icon) const noexcept { return m_aImages[icon]; }
        static CIconImageCache* sm_pInstance;

    private:
        juce::Image m_aImages[kNumIcons];
    };

private:
    friend struct ListTemplateTestAccess;

    // Last, so that the sources forget this view before any other member goes.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListTemplate)
};
} // namespace Riffolo
