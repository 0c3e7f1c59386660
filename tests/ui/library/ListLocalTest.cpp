/*
 * Drives the local library table through its factory, checking which lists get a table, how
 * columns, flags and menu entries follow the list's own description, and how rows and cells react
 * to sorting, program changes and a saved layout. Tests get their table from openList, which
 * selects the library before asking the factory for it. They read the rows back in displayed order
 * with names and find columns through their Attr text with columnWithAttr. Sort and program
 * changes arrive through the message queue, so messages are pumped before the result is read.
 */
#include "support/ItemInfoFixture.h"
#include "support/GuiHarness.h"

#include "ui/library/ListCellLabel.h"
#include "ui/library/ListCellNumber.h"
#include "ui/library/ListFactory.h"
#include "ui/library/ListLocal.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "testing/ui/library/ListTemplateTestAccess.h"

using namespace riffolo::test;

namespace
{
class ListLocalTest : public ItemInfoFixture
{
protected:
    // Returns null when the list gets no table or a table of another class, so callers assert on
    // the result before using it. On success the caller owns the table.
    std::unique_ptr<Riffolo::ListLocal> openList (const juce::Uuid& id)
    {
        library->SetSelectedLibraryByID (id, false);
        auto* list = library->GetLibraryByID (id, nullptr, true);
        auto* table = Riffolo::ListFactory::create (list, {});
        std::unique_ptr<Riffolo::ListLocal> local (dynamic_cast<Riffolo::ListLocal*> (table));
        // The cast leaves null for a table of another class, which the unique_ptr then does not
        // own, so it is deleted by hand. When the factory gave null, the delete does nothing.
        if (local == nullptr)
            delete table;
        else
            local->setBounds (0, 0, 760, 380);
        return local;
    }

    static juce::StringArray names (Riffolo::ListLocal& list)
    {
        juce::StringArray result;
        for (int row = 0; row < list.getNumRows(); ++row)
            result.add (list.GetItem (row)->GetXml()->getStringAttribute ("Name"));
        return result;
    }

    // Finds a column by the attribute it shows, hidden columns included, because false asks the
    // header for all columns. Returns 0 when none matches, which cannot be mistaken for a column
    // since JUCE column identifiers are non-zero.
    static int columnWithAttr (Riffolo::ListLocal& list, const juce::String& attr)
    {
        auto& header = list.GetTable()->getHeader();
        for (int i = 0; i < header.getNumColumns (false); ++i)
        {
            const int id = header.getColumnIdOfIndex (i, false);
            if (list.GetColumnString (id, "Attr") == attr)
                return id;
        }
        return 0;
    }
};
} // namespace

TEST_F (ListLocalTest, FactoryMakesLocalTablesOnlyForLocalLists)
{
    EXPECT_EQ (Riffolo::ListFactory::create (nullptr, {}), nullptr);
    // A folder is a library node but not a list, so the factory makes nothing of it.
    EXPECT_EQ (Riffolo::ListFactory::create (library->GetFolderByID (CRFLibraryManager::kFolderMyLibrary, nullptr, true), {}), nullptr);
    // The online library gets the online table.
    std::unique_ptr<Riffolo::ListTemplate> online (Riffolo::ListFactory::create (library->GetLibraryByID (CRFLibraryManager::kListOnline, nullptr, true), {}));
    EXPECT_NE (online, nullptr);
    EXPECT_EQ (dynamic_cast<Riffolo::ListLocal*> (online.get()), nullptr);
    online.reset();

    // A list whose Place is neither local nor online also gets no table. The unique_ptr keeps the
    // XML alive while the node is in use, and the node itself is given back with Release.
    auto odd = std::make_unique<juce::XmlElement> ("Library");
    odd->setAttribute ("Place", "Elsewhere");
    auto* node = CRFLibData::CreateDataWithXml (odd.get());
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (Riffolo::ListFactory::create (dynamic_cast<CRFListData*> (node), {}), nullptr);
    node->Release();

    auto list = openList (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->GetTableName(), "LocalLibrary");
    EXPECT_EQ (list->getNumRows(), effectList()->GetNumChildren());
}

TEST_F (ListLocalTest, ColumnsAndFlagsComeFromTheListResource)
{
    auto list = openList (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (list, nullptr);
    auto& header = list->GetTable()->getHeader();
    ASSERT_NE (Riffolo::ListTemplateTestAccess::columns (*list), nullptr);

    // Counts just the columns that carry a positive identifier, so it is the index each one must
    // have in the header. With identifiers 1, none and 2 in the resource, the header indices would
    // be 0 and 1.
    int expected = 0;
    for (auto* column : Riffolo::ListTemplateTestAccess::columns (*list)->getChildWithTagNameIterator ("Column"))
    {
        const int id = column->getIntAttribute ("ID", -1);
        if (id <= 0)
            continue;
        SCOPED_TRACE (id);
        EXPECT_EQ (header.getIndexOfColumnId (id, false), expected++);
        EXPECT_EQ (header.getColumnWidth (id), column->getIntAttribute ("Width", 100));
        const bool visible = column->getBoolAttribute ("Visible");
        EXPECT_EQ (header.isColumnVisible (id), visible);
        // Every title has an English text of its own, not the fallback name.
        auto* resource = CHVLResource::GetInstance();
        EXPECT_EQ (header.getColumnName (id), resource->GetLocalizedString (column->getStringAttribute ("LocalizedKey")));
    }
    // After the loop the count equals the number of usable columns, so this also catches a header
    // column that the resource does not list.
    EXPECT_EQ (header.getNumColumns (false), expected);

    using H = juce::TableHeaderComponent;
    juce::XmlElement column ("Column");
    column.setAttribute ("Visible", true);
    column.setAttribute ("Sortable", true);
    column.setAttribute ("SortedBackwards", true);
    // Compares the whole value, so a flag that was not asked for, such as resizable, fails the
    // test too.
    EXPECT_EQ (Riffolo::ListTemplate::GetColumnFlags (column), H::visible | H::sortable | H::sortedBackwards);
    EXPECT_EQ (Riffolo::ListTemplate::GetColumnFlags (juce::XmlElement ("Column")), 0);

    // Lookups of a column nobody carries.
    EXPECT_EQ (list->GetColumnString (9999, "Attr"), "");
    EXPECT_FALSE (list->GetColumnBoolValue (9999, "Visible"));
    EXPECT_TRUE (list->GetColumnBoolValue (4, "Editable"));
    EXPECT_FALSE (list->GetColumnBoolValue (4, "NoSuchFlag"));

    // The item menu: entries enabled by their multi-selection flag once two rows are selected.
    juce::SparseSet<int> two;
    // JUCE ranges leave out their end, so this selects rows 0 and 1.
    two.addRange ({ 0, 2 });
    const auto menu = list->getCellMenu (two);
    juce::PopupMenu::MenuItemIterator it (menu);
    std::map<int, bool> enabled;
    while (it.next())
        enabled[it.getItem().itemID] = it.getItem().isEnabled;
    // Comparing whole maps also fails on an entry that is not expected. Entry 1 is the one that
    // needs a single row.
    EXPECT_EQ (enabled, (std::map<int, bool> { { 1, false }, { 2, true }, { 3, true } }));
}

TEST_F (ListLocalTest, TheMusicLibraryLeavesItsColumnsOutAndIsSingleSelection)
{
    library->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, true);
    auto list = openList (CRFLibraryManager::kListITunes);
    ASSERT_NE (list, nullptr);
    auto& header = list->GetTable()->getHeader();
    // Hidden columns are counted here as well, so a negative index means the column was not added
    // at all, rather than merely hidden.
    for (int id : { 3, 11, 16 })
        EXPECT_LT (header.getIndexOfColumnId (id, false), 0) << id;
    EXPECT_GE (header.getIndexOfColumnId (4, false), 0);
    EXPECT_FALSE (list->GetTable()->getSelectedRows().size() > 1);
}

TEST_F (ListLocalTest, SavedLayoutKeepsFixedColumnsAtTheirWidth)
{
    juce::String layout;
    {
        // The inner scope destroys this table before the next one is opened, so the second can get
        // the width of 300 only from what was saved in the list's XML.
        auto list = openList (CRFLibraryManager::kListAllEffects);
        ASSERT_NE (list, nullptr);
        auto& header = list->GetTable()->getHeader();
        header.setColumnWidth (4, 300); // resizable
        header.setColumnWidth (1, 90);  // fixed at 52
        list->SaveTableHeaderLayout();
        layout = effectList()->GetXml()->getStringAttribute ("TableHeaderLayout");
        EXPECT_TRUE (effectList()->GetXml()->hasAttribute ("VerticalPosition"));
    }
    EXPECT_TRUE (layout.isNotEmpty());
    auto list = openList (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->GetTable()->getHeader().getColumnWidth (4), 300);
    EXPECT_EQ (list->GetTable()->getHeader().getColumnWidth (1), 52);
}

TEST_F (ListLocalTest, HeaderSortOrdersTheWorkingCopyOnly)
{
    // Names that differ in case, numbers that sort apart from their text ("9" after "10" as text).
    const auto id = library->AddNewSourceList ("Sorting", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
    auto* source = library->GetLibraryByID (id, nullptr, true);
    ASSERT_NE (source, nullptr);
    struct Song { const char* name; double time; };
    // Added in the order cello, Alpha, banjo, which is the order the Status cases expect. As text
    // the times would sort 10, 130, 9, giving banjo, Alpha, cello, which differs from the numeric
    // order expected below.
    for (const auto& song : { Song { "cello", 9.0 }, Song { "Alpha", 130.0 }, Song { "banjo", 10.0 } })
    {
        juce::XmlElement xml ("Item");
        xml.setAttribute ("ID", juce::Uuid().toString());
        xml.setAttribute ("Type", "Music");
        xml.setAttribute ("Name", song.name);
        xml.setAttribute ("Time", song.time);
        ASSERT_NE (library->AddItem (&xml, source, false, false), nullptr);
    }

    auto list = openList (id);
    ASSERT_NE (list, nullptr);
    auto& header = list->GetTable()->getHeader();
    struct Case { const char* attr; bool forwards; juce::StringArray expected; };
    const Case cases[] {
        { "Name", true, { "Alpha", "banjo", "cello" } },
        { "Name", false, { "cello", "banjo", "Alpha" } },
        { "Time", true, { "cello", "banjo", "Alpha" } },
        { "Time", false, { "Alpha", "banjo", "cello" } },
        { "Status", true, { "cello", "Alpha", "banjo" } },
        { "Status", false, { "banjo", "Alpha", "cello" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attr) + (c.forwards ? " forwards" : " backwards"));
        // Gives the sort a selection to clear; without it the zero count below would prove
        // nothing.
        list->GetTable()->selectRow (1);
        const int column = columnWithAttr (*list, c.attr);
        ASSERT_GT (column, 0);
        // The header ignores a request that equals its present sort, so neighbouring cases differ
        // in column or direction.
        header.setSortColumnId (column, c.forwards);
        RunPendingMessages(); // the header reports sort changes asynchronously
        EXPECT_EQ (names (*list).joinIntoString (","), c.expected.joinIntoString (","));
        // A sort leaves no selection behind: the rows under it changed.
        EXPECT_EQ (list->GetTable()->getNumSelectedRows(), 0);
        // The library list keeps its own order.
        EXPECT_EQ (source->GetChild (0)->GetXml()->getStringAttribute ("Name"), "cello");
    }
    // The active list is the table's sorted working copy, not the library list whose first child
    // was checked above.
    EXPECT_EQ (library->GetActiveSourceList(), list->GetSourceList());
}

TEST_F (ListLocalTest, NumberCellsShowOrderAndTheCurrentProgram)
{
    auto list = openList (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (list, nullptr);
    auto* program = libraryProgram (1);
    ASSERT_NE (program, nullptr);
    ASSERT_TRUE (effects->SetGuitarProgram (program, true));
    RunPendingMessages();

    const int status = columnWithAttr (*list, "Status");
    for (int row = 0; row < list->getNumRows(); ++row)
    {
        // Passing no existing component makes the table create a new one, which belongs to the
        // caller and is deleted at the end of each pass.
        auto* cell = dynamic_cast<Riffolo::ListCellNumber*> (list->refreshComponentForCell (row, status, false, nullptr));
        ASSERT_NE (cell, nullptr);
        auto* item = list->GetItem (row);
        // The order counts from 0 and the cell from 1, so the item with order 0 shows 1.
        EXPECT_EQ (cell->m_iNumber, item->GetOrder() + 1);
        // The current program is recognised by its identifier rather than its node. State 3 marks
        // it and the other rows stay at 0.
        EXPECT_EQ (cell->m_iState, item->GetID() == program->GetID() ? 3 : 0) << row;
        // A component that fails its hit test lets the mouse through, so clicks on the number
        // reach the row beneath.
        EXPECT_FALSE (cell->hitTest (2, 2));
        delete cell;
    }

    // A missing item is marked, whatever else it is.
    list->GetItem (0)->GetXml()->setAttribute ("Invalid", true);
    EXPECT_EQ (list->GetItemState (list->GetItem (0)), 7);
    // The icon columns are painted, not cell components; text columns are label cells.
    EXPECT_EQ (list->refreshComponentForCell (0, columnWithAttr (*list, "Type"), false, nullptr), nullptr);
    std::unique_ptr<juce::Component> name (list->refreshComponentForCell (0, columnWithAttr (*list, "Name"), false, nullptr));
    EXPECT_NE (dynamic_cast<Riffolo::ListCellLabel*> (name.get()), nullptr);
}

TEST_F (ListLocalTest, EmptyListShowsItsText)
{
    const auto id = library->AddNewSourceList ("Empty", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
    ASSERT_FALSE (id.isNull());
    auto list = openList (id);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getNumRows(), 0);
    EXPECT_EQ (list->GetStringForEmptyLibrary(), CHVLResource::GetInstance()->GetLocalizedString ("ListView_SourceListEmpty"));
    // Painting comes before the timer check because it is the paint of an empty table that starts
    // the timer.
    Render (*list);
    EXPECT_TRUE (list->isTimerRunning());
}

TEST_F (ListLocalTest, Screenshot)
{
    // The application's look, as the main window has it.
    CRFLookAndFeel laf;
    // Locals are destroyed in reverse order, so the table goes first, then this scope, and the
    // look itself last, when nothing uses it any more.
    const ScopedDefaultLook look (laf);
    auto list = openList (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (list, nullptr);
    // Makes a program current and selects a row, so that the picture shows both kinds of marking.
    ASSERT_TRUE (effects->SetGuitarProgram (libraryProgram (1), true));
    RunPendingMessages();
    list->GetTable()->selectRow (0);
    list->GetTable()->updateContent();
    RunPendingMessages();
    SaveScreenshot (*list, "library_local_list");
}
