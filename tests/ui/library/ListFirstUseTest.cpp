// The local list as a user first meets it, in a window on the display: the item menu's Get Info and
// Upload, and the search field typed in key by key.
#include "support/ItemInfoFixture.h"
#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"

#include "library/CRFSearchManager.h"
#include "ui/iteminfo/ItemInfoView.h"
#include "ui/library/ListCellLabel.h"
#include "ui/library/ListLocal.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/library/ListSearchBox.h"
#include "ui/library/ListView.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/LabelWithInlineEditor.h"
#include "ui/toolkit/NativeTextEditor.h"
#include "testing/ui/library/ListViewTestAccess.h"
#include "testing/ui/library/ListLocalTestAccess.h"

using namespace riffolo::test;

namespace
{
// Answers the next popup menu with the entry at `index` (from 0) by keys on the menu's window, as a
// user does; records the entries' texts.
class MenuKeys : private juce::Timer
{
public:
    // Looks for the menu every 10 milliseconds. The timer starts before the click that opens the
    // menu, so the answer still comes if that click does not return until the menu is closed.
    explicit MenuKeys (int index) : m_index (index) { startTimer (10); }

    juce::StringArray texts;
    // Tells the test whether a menu was ever found. Without it, a click that opened nothing would
    // pass unnoticed.
    bool answered = false;

private:
    void timerCallback() override
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
        {
            auto* window = desktop.getComponent (i);
            // Popup menus are desktop windows of their own, found here by the name "menu". One
            // that is not yet showing or has no native peer cannot take keys, so it is left for
            // the next tick.
            if (window == nullptr || window->getName() != "menu" || ! window->isShowing() || window->getPeer() == nullptr)
                continue;
            // Stopped before any key is sent, so that only one menu is answered and no later tick
            // sends the keys again.
            stopTimer();
            // The first Down marks the first entry, so the entry at index 2 takes three presses.
            for (int k = 0; k <= m_index; ++k)
                window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
            answered = true;
            // Return can close and delete the window, so the flag is set beforehand and the loop
            // is left at once without touching the window or the desktop's list again.
            window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            return;
        }
    }
    int m_index;
};

// The main pane the modal panes open in, on the desktop, with the library panel inside.
struct MainPane : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};

// Puts the library panel in a real window so that mouse and keys take the same way as a user's.
// Tests call openPanel first, since the row helpers read the list inside it. They then choose from
// the item menu and edit in the pane that opens.
class ListFirstUseTest : public ItemInfoFixture
{
protected:
    void SetUp() override
    {
        ItemInfoFixture::SetUp();
        // Set before any component is built, and withdrawn as the last step of TearDown, because
        // the look is a member that dies with the fixture.
        juce::LookAndFeel::setDefaultLookAndFeel (&laf);
        search = CRFSearchManager::CreateInstance();
        pane.setSize (900, 520);
        // An opaque component promises to paint its whole area, which the pane keeps by filling
        // itself with one colour.
        pane.setOpaque (true);
        // Makes this pane the place where the list opens its information pane, and so the place
        // where openDialog looks for it.
        host.m_pMainPane = &pane;
    }
    void TearDown() override
    {
        // A search still running would need the search manager and the list, so it is allowed to
        // end before either is destroyed.
        WaitUntil ([this] { return ! search->IsSearching(); });
        // The panel goes before the search manager it works with, and before the window that holds
        // it.
        panel.reset();
        pane.removeFromDesktop();
        CRFSearchManager::DestroyInstance();
        ItemInfoFixture::TearDown();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    Riffolo::ListView& openPanel (const juce::Uuid& list)
    {
        // The list is selected before the panel is built, so the panel comes up showing it.
        library->SetSelectedLibraryByID (list, false);
        panel = std::make_unique<Riffolo::ListView>();
        panel->initialize();
        // Starts at 70 and is 430 high, which ends at 500 and leaves 20 of the pane's 520 free
        // below.
        panel->setBounds (0, 70, 900, 430);
        pane.addAndMakeVisible (*panel);
        // The pane needs a native window of its own, because typeKeys sends its keys through the
        // pane's peer.
        pane.addToDesktop (0);
        pane.setVisible (true);
        pane.toFront (true);
        RunPendingMessages();
        return *panel;
    }
    // Needs an open panel that is showing a local list. With any other kind of list the cast gives
    // null.
    Riffolo::ListLocal& local() const { return *dynamic_cast<Riffolo::ListLocal*> (panel->GetList()); }

    // Gives the first row with this name, or -1 if there is none, so callers check for 0 or more
    // before using it. Rows are looked up by name because their order in the list need not be the
    // library's order.
    int rowOf (const juce::String& name)
    {
        for (int row = 0; row < local().getNumRows(); ++row)
            if (local().GetItem (row)->GetName (true) == name)
                return row;
        return -1;
    }
    juce::String cellText (int row, const juce::String& attr)
    {
        // Reads the item's stored value, not what is on screen. Comparing it with shownText
        // separates an item that was not changed from a row that was not redrawn.
        auto* item = local().GetItem (row);
        return item != nullptr ? item->GetXml()->getStringAttribute (attr) : juce::String();
    }

    // What the row's cell shows: its label, or for a painted cell the item's value.
    juce::String shownText (int row, const juce::String& attr)
    {
        auto& header = local().GetTable()->getHeader();
        // Passing false counts hidden columns too, and the same false is used to turn the index
        // into an ID so that both calls agree.
        for (int i = 0; i < header.getNumColumns (false); ++i)
        {
            const int id = header.getColumnIdOfIndex (i, false);
            // Columns are matched by the attribute they show, so the search does not depend on
            // their order or on fixed IDs.
            if (local().GetColumnString (id, "Attr") != attr)
                continue;
            if (auto* cell = dynamic_cast<Riffolo::ListCellLabel*> (local().GetTable()->getCellComponent (id, row)))
                return cell->GetLabel().getText();
            return cellText (row, attr);
        }
        return {};
    }

    // The information pane the list opened in the main pane.
    ItemInfo* openDialog()
    {
        // Searches the tree depth first. The lambda is kept in a std::function and captures itself
        // by reference, since it has to call itself for each child. With no pane open it returns
        // null.
        std::function<ItemInfo* (juce::Component&)> find = [&find] (juce::Component& c) -> ItemInfo* {
            if (auto* info = dynamic_cast<ItemInfo*> (&c))
                return info;
            for (auto* child : c.getChildren())
                if (auto* info = find (*child))
                    return info;
            return nullptr;
        };
        return find (pane);
    }

    // A click on the row, then a right click that opens the item menu and answers it with entry `index`.
    juce::StringArray chooseFromItemMenu (int row, int index)
    {
        auto& table = *local().GetTable();
        // The row's position is taken relative to the table, so scrolling is accounted for. The
        // height is the row's middle and x is fixed at 60, near the left end.
        const auto at = table.getRowPosition (row, true).getCentre().withX (60);
        PeerMouse mouse (pane);
        // The plain click selects the row first, so the menu opened by the right click applies to
        // this row and not to an earlier selection.
        mouse.Down (table, at);
        mouse.Up (table, at);
        // Has to exist before the right button goes down and stay alive until the menu has been
        // answered.
        MenuKeys keys (index);
        mouse.Down (table, at, juce::ModifierKeys::rightButtonModifier);
        mouse.Up (table, at);
        RunPendingMessages();
        EXPECT_TRUE (keys.answered);
        return keys.texts;
    }

    // The open information pane's fields changed, then its OK button clicked.
    void editAndConfirm (std::initializer_list<std::pair<ItemInfoView::Field, const char*>> fields)
    {
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        auto* view = ItemInfoContentTestAccess::getInfoView (ItemInfoTestAccess::getContent (*dialog));
        ASSERT_NE (view, nullptr);
        for (const auto& [field, text] : fields)
        {
            auto& editor = view->getEditor (field);
            editor.setText (text, true);
            // The handler is called directly after the text is set, so the view has taken in each
            // edit before OK is clicked and does not depend on when the editor's own message
            // arrives.
            view->textEditorTextChanged (editor);
        }
        PeerMouse mouse (pane);
        auto& ok = ItemInfoTestAccess::getOKButton (*dialog);
        mouse.Down (ok, ok.getLocalBounds().getCentre());
        mouse.Up (ok, ok.getLocalBounds().getCentre());
        RunPendingMessages();
        // The list must have let go of the pane by now, or the next menu choice would start with
        // the old one still open.
        EXPECT_FALSE (Riffolo::ListLocalTestAccess::isItemInfoOpen (local()));
    }

    // Keys as they arrive at the window: the component with the keyboard focus gets them.
    void typeKeys (const juce::String& text)
    {
        for (auto c : text)
        {
            // Messages are run after every key, so the search started by one key has taken effect
            // before the next key arrives.
            pane.getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));
            RunPendingMessages();
        }
    }

    ToolkitTestHost host;
    CRFLookAndFeel laf;
    CRFSearchManager* search = nullptr;
    MainPane pane;
    // Declared after the look, the search pointer and the pane, so it would be destroyed before
    // them even if TearDown had not already released it.
    std::unique_ptr<Riffolo::ListView> panel;
};
} // namespace

TEST_F (ListFirstUseTest, GetInfoOnAnotherProgramEditsThatItemAndItsRowNotTheLoadedProgram)
{
    // One program is loaded and a different one is edited. An edit that went to the loaded program
    // by mistake would show in its name or artist.
    ASSERT_TRUE (effects->SetGuitarProgram (libraryProgram (0), true));
    const auto loadedName = effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("Name");
    const auto loadedId = effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("OriginalID");
    openPanel (CRFLibraryManager::kListAllEffects);
    auto* other = libraryProgram (1);
    ASSERT_NE (other, nullptr);
    const int row = rowOf (other->GetName (true));
    ASSERT_GE (row, 0);

    // Entry 0 is Get Info, the first of the three texts checked in the upload test.
    chooseFromItemMenu (row, 0);
    ASSERT_TRUE (Riffolo::ListLocalTestAccess::isItemInfoOpen (local()));
    editAndConfirm ({ { ItemInfoView::kName, "Renamed Tone" }, { ItemInfoView::kArtist, "New Artist" } });

    // The loaded program keeps its name and stays the one the list marks.
    auto* loaded = effects->GetCurrentGuitarProgramItem()->GetProgramXml();
    EXPECT_EQ (loaded->getStringAttribute ("Name"), loadedName);
    EXPECT_EQ (loaded->getStringAttribute ("OriginalID"), loadedId);
    EXPECT_NE (loaded->getStringAttribute ("Artist"), "New Artist");
    // The edited item and its row show the new values at once.
    EXPECT_EQ (other->GetXml()->getStringAttribute ("Name"), "Renamed Tone");
    // The list catches up through messages, so they are run until the new name appears. The row is
    // then looked up again, because a new name can move it to another place.
    WaitUntil ([&] { RunPendingMessages(); return rowOf ("Renamed Tone") >= 0; }, 5000);
    const int renamed = rowOf ("Renamed Tone");
    ASSERT_GE (renamed, 0);
    EXPECT_EQ (cellText (renamed, "Artist"), "New Artist");
    EXPECT_EQ (shownText (renamed, "Name"), "Renamed Tone");
    EXPECT_EQ (shownText (renamed, "Artist"), "New Artist");
}

// Each key typed into the field filters a local list at once; the online list waits for Return.
TEST_F (ListFirstUseTest, EachKeyTypedInTheSearchFieldFiltersALocalListAndTheOnlineListWaitsForReturn)
{
    auto& view = openPanel (CRFLibraryManager::kListAllEffects);
    auto& box = Riffolo::ListViewTestAccess::searchBox (view);
    auto& label = box.GetLabel();
    const int all = local().getNumRows();
    // With at least two rows there can be something for the filter to remove.
    ASSERT_GE (all, 2);
    const auto wanted = local().GetItem (0)->GetName (true);
    // For a first item called "Glassy" these are "G" and "Gl". The test types "G" and then only
    // "l", and expects the search words to grow to "Gl".
    const auto first = wanted.substring (0, 1), two = wanted.substring (0, 2);

    PeerMouse mouse (pane);
    const auto centre = label.getLocalBounds().getCentre();
    mouse.Down (label, centre);
    mouse.Up (label, centre);
    RunPendingMessages();
    auto* native = dynamic_cast<NativeTextEditor*> (label.getCurrentTextEditor());
    ASSERT_NE (native, nullptr);
    // Some displays never give a window the keyboard focus. Keys would then reach no field, so the
    // test is skipped instead of failing.
    if (! native->GetField().hasKeyboardFocus (true))
        GTEST_SKIP() << "the display gives no keyboard focus";

    typeKeys (first);
    EXPECT_EQ (search->GetSearchWords(), first) << "the first key searches";
    typeKeys (two.substring (1));
    EXPECT_EQ (search->GetSearchWords(), two);
    // Either condition is enough, because every row may happen to match and the row count would
    // then never fall. The wait after it lets the search finish before the rows are checked.
    EXPECT_TRUE (WaitUntil ([&] { RunPendingMessages(); return local().getNumRows() < all || ! search->IsSearching(); }, 10000));
    WaitUntil ([&] { RunPendingMessages(); return ! search->IsSearching(); }, 10000);
    RunPendingMessages();
    // The search covers all of an item's text and not only its name, so each remaining row is
    // checked against its whole XML, ignoring case.
    for (int row = 0; row < local().getNumRows(); ++row)
        EXPECT_TRUE (local().GetItem (row)->GetXml()->toString().containsIgnoreCase (two)) << row;
    EXPECT_GE (rowOf (wanted), 0);
    EXPECT_TRUE (box.GetCancelButton().isEnabled());
    EXPECT_EQ (native->GetField().getText(), two) << "the field keeps what was typed";
    SaveScreenshots ("library-search-typed", [this] (float scale) { return Render (pane, scale); });

    // Online: keys search nothing, Return does once.
    label.hideEditor (true);
    view.GetTab (Riffolo::ListView::kTabOnline).triggerClick();
    RunPendingMessages();
    // Clears the words left from the local search. Otherwise the empty string expected after
    // typing "solo" could not show that the keys searched nothing.
    search->SetSearchWords ({}, true);
    RunPendingMessages();
    auto& onlineLabel = Riffolo::ListViewTestAccess::searchBox (view).GetLabel();
    mouse.Down (onlineLabel, onlineLabel.getLocalBounds().getCentre());
    mouse.Up (onlineLabel, onlineLabel.getLocalBounds().getCentre());
    RunPendingMessages();
    typeKeys ("solo");
    EXPECT_EQ (search->GetSearchWords(), "");
    pane.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    RunPendingMessages();
    EXPECT_EQ (search->GetSearchWords(), "solo");
}

// The item menu offers Upload; it asks for the login first, then checks each selected item.
TEST_F (ListFirstUseTest, UploadAsksForTheLoginThenChecksEachSelectedItem)
{
    openPanel (CRFLibraryManager::kListAllEffects);
    auto* mine = libraryProgram (0);
    auto* theirs = libraryProgram (1);
    ASSERT_NE (mine, nullptr);
    ASSERT_NE (theirs, nullptr);
    // Gives each item a known author, since the refusal depends on comparing the author with the
    // logged-in user.
    mine->GetXml()->setAttribute ("Author", "alice");
    theirs->GetXml()->setAttribute ("Author", "bob");
    const int mineRow = rowOf (mine->GetName (true)), theirRow = rowOf (theirs->GetName (true));
    ASSERT_GE (mineRow, 0);
    ASSERT_GE (theirRow, 0);
    const auto menu = local().getCellMenu (local().GetSelectedRows());
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    // Fixes both the texts and their order. The other tests choose entries by position, 0 for Get
    // Info and 2 for Upload, so a new entry in between would send them to the wrong one.
    EXPECT_EQ (texts, juce::StringArray ({ "Get Info", "Delete", "Upload" }));

    struct Case
    {
        const char* what;
        const char* user;
        int row;
        int alerts;      // login or refusal alerts
        bool paneOpens;  // the upload pane for the item
    };
    const Case cases[] {
        { "nobody logged in: the login is asked for and nothing opens", "", mineRow, 1, false },
        { "the user's own program opens in the upload pane", "alice", mineRow, 0, true },
        { "another author's program is refused with an alert", "alice", theirRow, 1, false },
    };
    for (const auto& c : cases)
    {
        userName = c.user;
        // Reset for each case, so that the count covers this case alone.
        presenter.asked = 0;
        // If the login is asked for, it is declined. The case then has to end with no pane open.
        presenter.answer = Riffolo::DialogManager::kCancel;
        chooseFromItemMenu (c.row, 2);
        EXPECT_EQ (presenter.asked, c.alerts) << c.what;
        EXPECT_EQ (Riffolo::ListLocalTestAccess::isItemInfoOpen (local()), c.paneOpens) << c.what;
        if (auto* dialog = openDialog(); dialog != nullptr && c.paneOpens)
        {
            EXPECT_EQ (dialog->getAction(), ItemInfoBase::kActionUpload) << c.what;
            EXPECT_EQ (dialog->getOwner(), 0) << c.what << ": the library item goes online, not the loaded program";
            // Closes the pane so that the next case starts without one. The check after it holds
            // for the refused cases as well, where none was opened.
            dialog->exit();
            RunPendingMessages();
        }
        EXPECT_FALSE (Riffolo::ListLocalTestAccess::isItemInfoOpen (local())) << c.what;
    }
}

// A song goes online with the player's information: Upload is dimmed for one the player has not loaded.
TEST_F (ListFirstUseTest, UploadIsDimmedForASongThePlayerHasNotLoaded)
{
    const auto id = library->AddNewSourceList ("Mine", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
    auto* list = library->GetLibraryByID (id, nullptr, true);
    ASSERT_NE (list, nullptr);
    // The song exists only as a library entry and is never given to a player, which is the state
    // the menu has to notice.
    juce::XmlElement xml ("Item");
    xml.setAttribute ("ID", juce::Uuid().toString());
    xml.setAttribute ("Type", "Music");
    xml.setAttribute ("Name", "Not Loaded");
    library->AddItem (&xml, list, false, false);
    openPanel (id);
    const int row = rowOf ("Not Loaded");
    ASSERT_GE (row, 0);
    juce::SparseSet<int> selection;
    // The end of the range is not included, so this selects exactly one row.
    selection.addRange ({ row, row + 1 });
    bool found = false;
    // The menu is built from a selection passed in and read entry by entry. It is never shown, so
    // no click or key is needed.
    const auto menu = local().getCellMenu (selection);
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Upload")
        {
            // Without this flag the test would also pass if the menu had no Upload entry at all,
            // since the check inside the loop would never run.
            found = true;
            EXPECT_FALSE (it.getItem().isEnabled);
        }
    EXPECT_TRUE (found);
}

// A song's information edited from its row reaches the library's item: the row shows it at once.
TEST_F (ListFirstUseTest, GetInfoOnASongShowsTheEditInItsRowAtOnce)
{
    const auto id = library->AddNewSourceList ("Mine", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
    auto* list = library->GetLibraryByID (id, nullptr, true);
    ASSERT_NE (list, nullptr);
    // Two songs, each with its own ID, so that the chosen row is not the only one in the list.
    for (const char* name : { "First Song", "Second Song" })
    {
        juce::XmlElement xml ("Item");
        xml.setAttribute ("ID", juce::Uuid().toString());
        xml.setAttribute ("Type", "Music");
        xml.setAttribute ("Name", name);
        library->AddItem (&xml, list, false, false);
    }
    openPanel (id);
    const int row = rowOf ("Second Song");
    ASSERT_GE (row, 0);
    // The ID is noted before the edit and used afterwards to fetch the item from the library
    // itself, apart from the list and its rows.
    const auto songId = local().GetItem (row)->GetID();
    chooseFromItemMenu (row, 0);
    editAndConfirm ({ { ItemInfoView::kArtist, "Someone New" } });
    // Waits on the text shown in the cell and not on the stored value, which may change before the
    // row is redrawn.
    WaitUntil ([&] { RunPendingMessages(); return shownText (rowOf ("Second Song"), "Artist") == "Someone New"; }, 5000);
    EXPECT_EQ (shownText (rowOf ("Second Song"), "Artist"), "Someone New");
    auto* stored = library->GetItem (songId, {}, nullptr, true);
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Artist"), "Someone New");
}
