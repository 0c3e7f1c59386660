/*
 * Tests the library panel by driving its view, lists, cells and search box as a user would, then
 * checking the rows, the stored XML, the search words and the player's markers. The test class
 * builds on a shared fixture that supplies the library, the editor views, the preferences and the
 * item dialog; it adds a search manager, a listener recording word changes, and the panel itself.
 * A typical test selects a list, opens the panel on it, acts, and runs the pending messages before
 * checking, because clicks, searches and header changes take effect through the message queue.
 * Search results are polled for, and the panel has to be gone before the search manager and
 * library are torn down.
 */
#include "support/ItemInfoFixture.h"
#include "support/GuiHarness.h"

#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFSearchManager.h"
#include "library/CRFSearchXmlTree.h"
#include "testing/WaitFor.h"
#include "testing/audio/PlayerSongs.h"
#include "ui/extraction/AutoChangeEffect.h"
#include "ui/library/CRFLocalLibraryTableListBox.h"
#include "ui/library/ListCellButton.h"
#include "ui/library/ListCellLabel.h"
#include "ui/library/ListCellNumber.h"
#include "ui/library/ListLocal.h"
#include "ui/library/ListSearchBox.h"
#include "ui/library/ListView.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/LabelWithInlineEditor.h"
#include "testing/ui/library/ListViewTestAccess.h"
#include "testing/ui/library/ListLocalTestAccess.h"
#include "testing/ui/library/ListCellNumberTestAccess.h"

#include <sys/stat.h>

using namespace riffolo::test;

namespace
{
// Counts the search-word changes the search manager announces.
struct WordsListener : public CRFSearchListener
{
    // Keeps the announced strings in order, so a test can tell how often the words changed as well
    // as what they became: typing "ab" key by key leaves "a" and "ab", a single search on Return
    // leaves one entry, and a quiet change leaves none.
    void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& words) override { changes.add (words); }
    juce::StringArray changes;
};

// Every test gets its own search manager, while a player exists only in tests that call
// loadSong(). The panel is not opened in SetUp, because the tests first prepare the list it is to
// show.
class ListPanelTest : public ItemInfoFixture
{
protected:
    // The base fixture goes first, as the search manager is set up on top of it. The manager has
    // to exist before a panel is opened, since the panel's search box and its closing both work on
    // the search words.
    void SetUp() override
    {
        ItemInfoFixture::SetUp();
        search = CRFSearchManager::CreateInstance();
        search->AddListener (&words);
    }
    void TearDown() override
    {
        // Local searches run on threads of their own and use the library.
        WaitUntil ([this] { return ! search->IsSearching(); });
        // Closing the panel clears the search words, so it has to happen while the search manager
        // still exists. The listener is taken off afterwards and before DestroyInstance(), because
        // the manager holds a pointer to a member of this test.
        panel.reset();
        search->RemoveListener (&words);
        // GetInstance() gives null in tests that never called loadSong(). Otherwise playback is
        // stopped and the song let go before the player is destroyed, and all of this comes before
        // the base fixture takes the library down.
        if (auto* player = CRFAudioPlayerManager::GetInstance())
        {
            player->Stop();
            player->ClearSong();
            CRFAudioPlayerManager::DestroyInstance();
        }
        CRFSearchManager::DestroyInstance();
        ItemInfoFixture::TearDown();
    }

    // The list is selected before the view is built, so the view starts out on it. The reference
    // is good until panel is reset or opened again. A second call would build the new view before
    // the assignment destroys the old one, which is why tests that reopen the panel reset it
    // first.
    Riffolo::ListView& openPanel (const juce::Uuid& list, int width = 900, int height = 430)
    {
        library->SetSelectedLibraryByID (list, false);
        panel = std::make_unique<Riffolo::ListView>();
        panel->initialize();
        panel->setBounds (0, 70, width, height);
        return *panel;
    }
    // Gives null when the panel shows no list or one of another kind, so callers check the result
    // before using it. The panel itself has to be open, as it is dereferenced here.
    Riffolo::ListLocal* local() const { return dynamic_cast<Riffolo::ListLocal*> (panel->GetList()); }

    // A user list of songs named by the letters given, in that order.
    juce::Uuid songList (const juce::String& letters)
    {
        // The list is created under the "my library" folder and looked up again by its ID, because
        // creation returns only the ID while AddItem() needs the list object. An empty string of
        // letters leaves an empty list, which the file drop test uses.
        const auto id = library->AddNewSourceList ("Mine", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
        auto* list = library->GetLibraryByID (id, nullptr, true);
        for (auto letter : letters)
        {
            juce::XmlElement xml ("Item");
            // A default-constructed juce::Uuid is a fresh random one, so songs with the same
            // letter would still be separate items.
            xml.setAttribute ("ID", juce::Uuid().toString());
            xml.setAttribute ("Type", "Music");
            xml.setAttribute ("Name", juce::String::charToString (letter));
            library->AddItem (&xml, list, false, false);
        }
        return id;
    }
    // Reads the names in the order the table shows them. Compare with listNames(), which reads the
    // order stored in the library list: with the rows sorted backwards this gives "dcba" where the
    // stored order is "abcd".
    static juce::String rowNames (Riffolo::ListLocal& list)
    {
        juce::String result;
        for (int row = 0; row < list.getNumRows(); ++row)
            result << list.GetItem (row)->GetXml()->getStringAttribute ("Name");
        return result;
    }
    static juce::String listNames (CRFListData& list)
    {
        juce::String result;
        for (int i = 0; i < list.GetNumChildren(); ++i)
            result << list.GetChild (i)->GetXml()->getStringAttribute ("Name");
        return result;
    }
    // Finds a column by the library attribute it shows, not by its position. Both header calls
    // pass false so that hidden columns are counted and the indices agree. A result of 0 means
    // there is no such column, as JUCE does not allow 0 as a column ID.
    static int column (Riffolo::ListLocal& list, const juce::String& attr)
    {
        auto& header = list.GetTable()->getHeader();
        for (int i = 0; i < header.getNumColumns (false); ++i)
            if (list.GetColumnString (header.getColumnIdOfIndex (i, false), "Attr") == attr)
                return header.getColumnIdOfIndex (i, false);
        return 0;
    }

    // Creates the player, writes a WAV file into the test's folder and imports it. The checks are
    // EXPECT and not ASSERT because a function that returns a value cannot use ASSERT, so the
    // player is returned even after a failed import.
    CRFAudioPlayerManager& loadSong()
    {
        auto* player = CRFAudioPlayerManager::CreateInstance();
        const auto file = playertest::writeWav (folder.get().getChildFile ("Riff.wav"), 2, 44100 * 4,
                                                [] (int frame, int) { return playertest::tone (440.0, frame); });
        EXPECT_TRUE (CRFPlayerSongLibrary::ImportSong (file));
        // Both conditions are needed: not loading is also true before a load has begun, and then
        // the song is still empty.
        EXPECT_TRUE (waitFor ([&] { return ! player->IsLoading() && ! player->isSongEmpty (true); }));
        return *player;
    }

    // Types into the search box's label as a user would, one key at a time.
    static void typeInto (Riffolo::ListSearchBox& box, const juce::String& text)
    {
        auto& label = box.GetLabel();
        label.showEditor();
        // The label closes its editor when the window loses the keyboard focus.
        juce::Component::SafePointer<juce::TextEditor> editor (label.getCurrentTextEditor());
        for (auto c : text)
        {
            // The safe pointer turns null if the editor is deleted, so a lost focus is reported
            // instead of crashing. ASSERT leaves only this function; the calling test carries on
            // and fails at its own checks.
            ASSERT_NE (editor, nullptr) << "the search box's editor closed";
            editor->insertTextAtCaret (juce::String::charToString (c));
            RunPendingMessages(); // the editor reports its changes asynchronously
        }
    }

    // Not owned here: it points to the manager's single instance, valid from SetUp() until
    // TearDown() destroys it.
    CRFSearchManager* search = nullptr;
    WordsListener words;
    std::unique_ptr<Riffolo::ListView> panel;
};

using Riffolo::ListView;
} // namespace

TEST_F (ListPanelTest, TabsFollowTheSelectedListAndTheListFillsTheFrame)
{
    auto& view = openPanel (CRFLibraryManager::kListAllEffects);
    ASSERT_NE (local(), nullptr);
    EXPECT_EQ (views->GetMainListView(), view.GetList());
    // In a panel of 900 by 430 the list keeps 40 pixels free on the left and on the right (40 +
    // 820 + 40 = 900), starts at 51 below the tabs and leaves 430 - 51 - 336 = 43 at the bottom.
    EXPECT_EQ (view.GetList()->getBounds(), juce::Rectangle<int> (40, 51, 820, 336));
    EXPECT_EQ (view.GetTab (ListView::kTabLocal).GetState(), 1);
    EXPECT_TRUE (view.GetTab (ListView::kTabLocal).isVisible());
    EXPECT_TRUE (view.GetTab (ListView::kTabOnline).isVisible());
    EXPECT_FALSE (view.GetTab (ListView::kTabITunes).isVisible());
    EXPECT_FALSE (Riffolo::ListViewTestAccess::orderCombo (view).isVisible());
    EXPECT_EQ (view.GetTab (ListView::kTabOnline).getX(), view.GetTab (ListView::kTabLocal).getRight());
    EXPECT_EQ (Riffolo::ListViewTestAccess::searchBox (view).getRight(), 900 - 39);

    // The online tab: the factory's table for the online library, the order shown.
    view.GetTab (ListView::kTabOnline).triggerClick();
    // triggerClick() only posts a message, so the click has not been handled until the queue has
    // run.
    RunPendingMessages();
    EXPECT_EQ (library->GetSelectedLibraryID(), CRFLibraryManager::kListOnline);
    EXPECT_EQ (view.GetTab (ListView::kTabOnline).GetState(), 1);
    EXPECT_EQ (view.GetTab (ListView::kTabLocal).GetState(), 0);
    EXPECT_TRUE (Riffolo::ListViewTestAccess::orderCombo (view).isVisible());
    EXPECT_EQ (views->GetMainListView(), view.GetList());

    // With the part-extraction editor, the local tab opens its programs; an editor change follows.
    views->setEditor (1);
    view.GetTab (ListView::kTabLocal).triggerClick();
    RunPendingMessages();
    EXPECT_EQ (library->GetSelectedLibraryID(), CRFLibraryManager::kListAllPSRs);
    views->setEditor (0);
    // Changing the editor in the fixture does not by itself move the panel; this call does. It
    // acts at once, so the checks below need no messages to be run.
    view.editorChanged();
    EXPECT_EQ (library->GetSelectedLibraryID(), CRFLibraryManager::kListAllEffects);
    ASSERT_NE (local(), nullptr);
    EXPECT_EQ (local()->GetOriginalSourceList()->GetID(), CRFLibraryManager::kListAllEffects);

    // A folder has no table; a selection from another thread arrives through a message.
    std::thread ([this] { library->SetSelectedLibraryByID (CRFLibraryManager::kFolderMyLibrary, false); }).join();
    // The thread has already ended here, yet the list is still in place: the view leaves the
    // change to the message thread, and the list goes only when the queue runs.
    EXPECT_NE (view.GetList(), nullptr);
    RunPendingMessages();
    EXPECT_EQ (view.GetList(), nullptr);
    // The registered main list has to go together with the list, or the views would keep a pointer
    // to a deleted component.
    EXPECT_EQ (views->GetMainListView(), nullptr);

    // The music library shows only its own tab.
    library->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, true);
    library->SetSelectedLibraryByID (CRFLibraryManager::kListITunes, false);
    // The selection was made on the message thread and is handled directly. The panel's size has
    // not changed, so the layout is asked for by hand before the tab's position is checked.
    view.resized();
    EXPECT_FALSE (view.GetTab (ListView::kTabLocal).isVisible());
    EXPECT_FALSE (view.GetTab (ListView::kTabOnline).isVisible());
    EXPECT_TRUE (view.GetTab (ListView::kTabITunes).isVisible());
    EXPECT_EQ (view.GetTab (ListView::kTabITunes).GetState(), 1);
    EXPECT_EQ (view.GetTab (ListView::kTabITunes).getX(), 40);
}

TEST_F (ListPanelTest, OrderIsStoredAndClosingClearsTheWordsQuietly)
{
    auto& view = openPanel (CRFLibraryManager::kListOnline);
    auto& order = Riffolo::ListViewTestAccess::orderCombo (view);
    EXPECT_EQ (order.getSelectedId(), 1);
    // The synchronous notification makes the combo box's handler run before the next line reads
    // the preference.
    order.setSelectedId (3, juce::sendNotificationSync);
    // Combo box IDs start at 1, since 0 means no selection in JUCE, while the stored order starts
    // at 0: ID 3 is stored as 2. The default of -1 would show up here if nothing had been written.
    EXPECT_EQ (prefs->GetIntAttribute ("Search", {}, "OrderOnline", -1), 2);
    panel.reset();
    auto& again = openPanel (CRFLibraryManager::kListOnline);
    EXPECT_EQ (Riffolo::ListViewTestAccess::orderCombo (again).getSelectedId(), 3);
    EXPECT_EQ (Riffolo::ListViewTestAccess::orderCombo (again).getText(), CHVLResource::Text ("Top100"));

    search->SetSearchWords ("blues", true);
    // Drops the record of "blues", so that whatever is recorded from here on could only come from
    // closing the panel.
    words.changes.clear();
    panel.reset();
    EXPECT_EQ (search->GetSearchWords(), "");
    EXPECT_TRUE (words.changes.isEmpty()) << "cleared without telling anyone";
}

TEST_F (ListPanelTest, SearchBoxSearchesLocalListsPerKeyAndOthersOnReturn)
{
    auto& view = openPanel (CRFLibraryManager::kListAllEffects);
    // The inline editor takes the keyboard focus: the panel has to be on screen.
    view.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    view.setVisible (true);
    auto& box = Riffolo::ListViewTestAccess::searchBox (view);
    EXPECT_FALSE (box.GetCancelButton().isEnabled());
    typeInto (box, "ab");
    // Two entries show that a local list is searched after each key and not once for the finished
    // text.
    EXPECT_EQ (words.changes, juce::StringArray ({ "a", "ab" }));
    RunPendingMessages();
    // The words change while typing, but the button follows by message, hence the run of the queue
    // just before.
    EXPECT_TRUE (box.GetCancelButton().isEnabled());

    // The cancel button empties the words and the label.
    box.GetLabel().hideEditor (true);
    box.GetCancelButton().triggerClick();
    RunPendingMessages();
    EXPECT_EQ (search->GetSearchWords(), "");
    EXPECT_EQ (box.GetLabel().getText(), "");
    EXPECT_FALSE (box.GetCancelButton().isEnabled());

    // Online: typing searches nothing, Return does once.
    view.GetTab (ListView::kTabOnline).triggerClick();
    RunPendingMessages();
    words.changes.clear();
    // The box is asked for again after the change of list, so the test does not depend on the view
    // keeping the same one.
    typeInto (Riffolo::ListViewTestAccess::searchBox (view), "solo");
    EXPECT_TRUE (words.changes.isEmpty());
    auto& label = Riffolo::ListViewTestAccess::searchBox (view).GetLabel();
    // Calls the label's handler for the Return key directly. This needs the editor that typeInto()
    // left open, as its pointer is dereferenced here.
    label.textEditorReturnKeyPressed (*label.getCurrentTextEditor());
    EXPECT_EQ (words.changes, juce::StringArray ({ "solo" }));

    // Words set elsewhere appear in the box and enable its cancel button; another list keeps them.
    search->SetSearchWords ("Riff Someone", true);
    RunPendingMessages();
    // The words were set on the manager and not typed, so the box can only have learnt of them
    // through the manager's notification. After the list changes below, they still have to be
    // there.
    EXPECT_EQ (Riffolo::ListViewTestAccess::searchBox (view).GetLabel().getText(), "Riff Someone");
    EXPECT_TRUE (Riffolo::ListViewTestAccess::searchBox (view).GetCancelButton().isEnabled());
    library->SetSelectedLibraryByID (CRFLibraryManager::kListAllEffects, false);
    RunPendingMessages();
    EXPECT_EQ (Riffolo::ListViewTestAccess::searchBox (view).GetLabel().getText(), "Riff Someone");
}

TEST_F (ListPanelTest, LocalSearchSeesTheListAsItIsNow)
{
    const auto id = songList ("abc");
    openPanel (id);
    auto* list = local();
    ASSERT_NE (list, nullptr);
    auto* source = library->GetLibraryByID (id, nullptr, true);
    // Polls until the rows match, running the messages in each round because results found on a
    // search thread reach the list through the queue. The names are sorted first, so the expected
    // text is alphabetical whatever the order of the rows. A round counts only when no search is
    // running any more; after the time limit the result is false.
    const auto rowsAre = [&] (const juce::String& expected) {
        return WaitUntil ([&] {
            RunPendingMessages();
            juce::StringArray rows;
            for (int row = 0; row < list->getNumRows(); ++row)
                rows.add (list->GetItem (row)->GetXml()->getStringAttribute ("Name"));
            rows.sort (false);
            return ! search->IsSearching() && rows.joinIntoString (",") == expected;
        }, 5000);
    };

    search->SetSearchWords ("b", true);
    ASSERT_TRUE (rowsAre ("b"));

    // A renamed item, a new one and a removed one are found or dropped by the searches that follow.
    auto* c = dynamic_cast<CRFItemData*> (source->GetChild (2));
    ASSERT_NE (c, nullptr);
    // The attribute is changed behind the library's back, so UpdateItem() is needed to make the
    // change known. No new words are set: the search for "b" that is already shown has to take in
    // the new name by itself.
    c->GetXml()->setAttribute ("Name", "cb");
    library->UpdateItem (c, true);
    EXPECT_TRUE (rowsAre ("b,cb"));

    juce::XmlElement xml ("Item");
    xml.setAttribute ("ID", juce::Uuid().toString());
    xml.setAttribute ("Type", "Music");
    xml.setAttribute ("Name", "zb");
    ASSERT_NE (library->AddItem (&xml, source, true, false), nullptr);
    EXPECT_TRUE (rowsAre ("b,cb,zb"));

    // Child 1 is the song "b". The new words "B" are a different string from "b" and so start
    // another search, but still match "cb" and "zb", as case is ignored.
    ASSERT_TRUE (library->RemoveItem (source->GetChild (1)->GetID(), source, true));
    search->SetSearchWords ("B", true);
    EXPECT_TRUE (rowsAre ("cb,zb"));
}

TEST_F (ListPanelTest, SearchRowsAreThoseOfTheWholeListSearchedAgain)
{
    // Words typed on, taken back and replaced, with items renamed, added and removed between the
    // keystrokes: the rows are always those that the list's whole exchange copy, searched and made
    // into a list, gives at that moment.
    CRFLookAndFeel laf;
    // Declared after laf and therefore destroyed before it, so the default look is given up while
    // the object still exists.
    const ScopedDefaultLook look (laf);
    const auto id = library->AddNewSourceList ("Mine", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
    auto* source = library->GetLibraryByID (id, nullptr, true);
    // Returns the new library item, or null when it was not added. Names and artists are read as
    // UTF-8, as some of them hold letters outside ASCII.
    const auto add = [&] (const char* name, const char* artist) {
        juce::XmlElement xml ("Item");
        xml.setAttribute ("ID", juce::Uuid().toString());
        xml.setAttribute ("Type", "Music");
        xml.setAttribute ("Name", juce::String::fromUTF8 (name));
        xml.setAttribute ("Artist", juce::String::fromUTF8 (artist));
        return library->AddItem (&xml, source, true, false);
    };
    add ("Blue Sky", "The Band");
    add ("Sky High", "Abba Cadabra");
    add ("Road Song", "Band Two");
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // break the "e" would become part of the escape. The "r" after the second escape is no hex
    // digit and needs no break.
    add ("Stra\xc3\x9f" "e", "\xc3\x84rger");
    openPanel (id);
    auto* list = local();
    ASSERT_NE (list, nullptr);

    // Turns a list into one comparable text with the name, both IDs and the order number of each
    // row. The entries are sorted, so two lists are equal when they hold the same rows with the
    // same order numbers, wherever the rows stand.
    const auto describe = [] (CRFListData& rows) {
        juce::StringArray out;
        for (int i = 0; i < rows.GetNumChildren(); ++i)
        {
            auto* row = rows.GetChild (i);
            out.add (row->GetXml()->getStringAttribute ("Name") + "|" + row->GetID().toString() + "|"
                     + row->GetOriginalID().toString() + "|" + juce::String (row->GetOrder()));
        }
        out.sort (false);
        return out.joinIntoString (",");
    };
    // The slow reference way: export the whole list, search the document, and build a list from
    // the result. That list belongs to this function, which releases it once the text has been
    // taken.
    const auto wholeListSearched = [&] (const juce::String& words) {
        auto doc = library->CreateXmlFromSoruceList (source);
        auto result = CRFSearchXmlTree::CreateResult (words.trim(), *doc, juce::Uuid());
        result->setAttribute ("OriginalID", source->GetID().toString());
        auto* rows = library->CreateSourceListFromXml (result.get());
        const auto text = describe (*rows);
        rows->Release();
        return text;
    };
    // The expected text is worked out again in each round from the current words and the current
    // source list. The separate count guards against both ways going wrong alike, for example by
    // both finding nothing. If only the count is off, the texts still compare equal and the
    // returned false is what fails the test.
    const auto showsWhatAFullSearchFinds = [&] (int count) {
        juce::String expected, shown;
        const bool same = WaitUntil ([&] {
            RunPendingMessages();
            expected = wholeListSearched (search->GetSearchWords());
            shown = describe (*list->GetSourceList());
            return ! search->IsSearching() && shown == expected && list->getNumRows() == count;
        }, 5000);
        EXPECT_EQ (shown, expected) << search->GetSearchWords();
        return same;
    };

    struct Step { const char* words; int rows; };
    // "b" finds Blue Sky, Sky High through its artist Abba, and Road Song through Band; "ban"
    // loses Abba. "band t" still finds two, since words are matched separately: The Band holds
    // both, though not in that order. Going back to "ba" has to widen the rows to three again,
    // which narrowing the previous result could not do. The lower-case umlaut finds the artist
    // written with a capital one.
    for (const auto step : { Step { "b", 3 }, Step { "ba", 3 }, Step { "ban", 2 }, Step { "band t", 2 },
                             Step { "ba", 3 }, Step { "sky", 2 }, Step { "\xc3\xa4r", 1 }, Step { "sky", 2 } })
    {
        search->SetSearchWords (juce::String::fromUTF8 (step.words), true);
        ASSERT_TRUE (showsWhatAFullSearchFinds (step.rows)) << step.words;
    }

    // Renamed, added and removed under the words "sky", then typed on and taken back.
    auto* road = dynamic_cast<CRFItemData*> (source->GetChild (2));
    ASSERT_NE (road, nullptr);
    // With "sky" still set, the renamed song joins Blue Sky and Sky High, giving 3. Night Sky
    // makes it 4, and removing child 0, Blue Sky, brings it back to 3. Then "sky road" leaves just
    // the renamed song, and shortening the words to "sky" has to bring back the other two.
    road->GetXml()->setAttribute ("Name", "Sky Road");
    library->UpdateItem (road, true);
    EXPECT_TRUE (showsWhatAFullSearchFinds (3));
    ASSERT_NE (add ("Night Sky", "Nobody"), nullptr);
    EXPECT_TRUE (showsWhatAFullSearchFinds (4));
    ASSERT_TRUE (library->RemoveItem (source->GetChild (0)->GetID(), source, true));
    EXPECT_TRUE (showsWhatAFullSearchFinds (3));
    search->SetSearchWords ("sky road", true);
    EXPECT_TRUE (showsWhatAFullSearchFinds (1));
    search->SetSearchWords ("sky", true);
    EXPECT_TRUE (showsWhatAFullSearchFinds (3));
    RunPendingMessages();
    SaveScreenshot (*panel, "library_panel_search_rows");
}

// The result is the gap between rows where a drop lands, from 0 before the first row to the row
// count after the last. It is the distance below the header plus the scroll offset, in rows,
// rounded to the nearest: y 31 gives 9 / 20, so gap 0, and y 32 gives 10 / 20, so gap 1. Scrolled
// by 30, y 22 gives 30 / 20, so gap 2.
TEST_F (ListPanelTest, DropRowArithmetic)
{
    struct Case { int y, scroll, expected; };
    // Row height 20, header 22, 5 rows.
    const Case cases[] {
        { 22, 0, 0 }, { 31, 0, 0 }, { 32, 0, 1 }, { 51, 0, 1 }, { 52, 0, 2 },
        { 200, 0, 5 },  // below the last row: the end
        { 0, 0, 0 },    // on the header
        { 22, 30, 2 },  // scrolled by one and a half rows
    };
    for (const auto& c : cases)
        EXPECT_EQ (Riffolo::ListLocal::DropRow (c.y, c.scroll, 20, 22, 5), c.expected) << c.y << " " << c.scroll;
    // Without rows there is only gap 0: (40 - 22) / 20 would round to 1, but is held to the row
    // count.
    EXPECT_EQ (Riffolo::ListLocal::DropRow (40, 0, 20, 22, 0), 0);
}

TEST_F (ListPanelTest, DraggedRowsReorderTheListInEitherDirection)
{
    const auto id = songList ("abcd");
    auto* source = library->GetLibraryByID (id, nullptr, true);
    openPanel (id);
    auto* list = local();
    ASSERT_NE (list, nullptr);
    auto* table = dynamic_cast<CRFLocalLibraryTableListBox*> (list->GetTable());
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->getName(), "CRFLocalLibraryTableListBox");
    auto& header = table->getHeader();

    // Takes row numbers as shown in the table and returns the text a drag of those rows would
    // carry. Ranges in a SparseSet leave out their end, so { row, row + 1 } is a single row.
    const auto drag = [&] (std::initializer_list<int> rows) {
        juce::SparseSet<int> selection;
        for (int row : rows)
            selection.addRange ({ row, row + 1 });
        return list->getDragSourceDescription (selection).toString();
    };
    // Sends a move and then the drop at the same place, in the order a mouse drag would. The queue
    // is run so that the table shows the new order before it is read.
    const auto drop = [&] (const juce::String& description, int y) {
        list->OnRFTableListBoxItemDragMove (table, description, nullptr, 10, y);
        list->OnRFTableListBoxItemDropped (table, description, nullptr, 10, y);
        RunPendingMessages();
    };

    // The description the lanes read as well.
    const auto description = drag ({ 0, 1 });
    auto xml = juce::parseXML (description);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (description.startsWith ("<?xml"));
    EXPECT_EQ (xml->getTagName(), "LibraryItems");
    // An ASSERT, because the lines below dereference both children.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("Name"), "a");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("Type"), "Music");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("ID"), list->GetItem (0)->GetID().toString());
    // A juce::Uuid written as text is 32 hex digits without dashes.
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("OriginalID").length(), 32);

    // Forwards: below the last row goes to the end, in the same order.
    ASSERT_EQ (header.getSortColumnId(), 1);
    // Four rows end at 22 + 80 = 102, so y 107 is past them and means gap 4. Rows 0 and 1, "a" and
    // "b", move behind "d" and keep their order.
    drop (description, 22 + 20 * 4 + 5);
    EXPECT_EQ (listNames (*source), "cdab");
    EXPECT_EQ (rowNames (*list), "cdab");
    // -1 stands for no line. The move had set one, and the drop has to take it away again.
    EXPECT_EQ (Riffolo::ListLocalTestAccess::dropLineY (*list), -1);
    // The upper half of row 0: the front.
    drop (drag ({ 2, 3 }), 22 + 4);
    EXPECT_EQ (listNames (*source), "abcd");

    // Backwards: rows show d c b a; dragging the top two below the last keeps them as shown.
    header.setSortColumnId (1, false);
    // The header reports a new sort order asynchronously, so the rows turn round only after the
    // queue has run.
    RunPendingMessages();
    ASSERT_EQ (rowNames (*list), "dcba");
    drop (drag ({ 0, 1 }), 22 + 20 * 4 + 5);
    // Shown rows d and c go below a, which gives "badc" on screen. The list stores the reverse of
    // what is shown, hence "cdab": a drop in a backwards list has to turn both the target and the
    // order of the moved rows round.
    EXPECT_EQ (rowNames (*list), "badc");
    EXPECT_EQ (listNames (*source), "cdab");

    // A description that is no library items document moves nothing.
    drop ("<Other/>", 30);
    drop ("not xml", 30);
    EXPECT_EQ (listNames (*source), "cdab");
}

TEST_F (ListPanelTest, AProgramRowDragsOntoTheLane)
{
    openPanel (CRFLibraryManager::kListAllEffects);
    juce::SparseSet<int> one;
    one.addRange ({ 1, 2 });
    // The lane's own parser reads the text the table produced, so this fails if the two sides stop
    // agreeing on the format. A text it cannot use gives null.
    const auto item = Riffolo::AutoChange::ParseDraggedItem (local()->getDragSourceDescription (one).toString());
    ASSERT_NE (item, nullptr);
    Riffolo::AutoChangeEffect lane;
    EXPECT_TRUE (lane.isInteredtedInXml (item.get()));
    EXPECT_EQ (juce::Uuid (item->getStringAttribute ("ID")), local()->GetItem (1)->GetID());
}

TEST_F (ListPanelTest, DropLineAndWhatTheTableAccepts)
{
    const auto id = songList ("abc");
    openPanel (id);
    auto* list = local();
    ASSERT_NE (list, nullptr);
    auto* table = dynamic_cast<CRFLocalLibraryTableListBox*> (list->GetTable());
    ASSERT_NE (table, nullptr);
    juce::SparseSet<int> first;
    first.addRange ({ 0, 1 });
    const auto description = list->getDragSourceDescription (first);

    // Wraps a description as JUCE would pass it during a drag. The source component is null, so
    // the answer has to come from the description and the state of the list.
    const auto details = [&] (const juce::var& d) {
        return juce::DragAndDropTarget::SourceDetails (d, nullptr, { 10, 40 });
    };
    EXPECT_TRUE (table->isInterestedInDragSource (details (description)));
    EXPECT_FALSE (table->isInterestedInDragSource (details ("<Other/>")));
    EXPECT_FALSE (table->isInterestedInDragSource (details ("")));

    // The line sits on the row boundary nearest the pointer, and goes with the pointer.
    list->OnRFTableListBoxItemDragMove (table, description.toString(), nullptr, 10, 22 + 20 + 12);
    // y 54 is 32 pixels into the rows, and 32 / 20 rounds to gap 2, so the line is drawn at 22 + 2
    // * 20 = 62.
    EXPECT_EQ (Riffolo::ListLocalTestAccess::dropLineY (*list), 22 + 40);
    list->OnRFTableListBoxItemDragMove (table, description.toString(), nullptr, 10, 5);
    // DropRow() gives gap 0 for a pointer over the header as well, but no line is shown there.
    EXPECT_EQ (Riffolo::ListLocalTestAccess::dropLineY (*list), -1) << "over the header";
    list->OnRFTableListBoxItemDragMove (table, description.toString(), nullptr, 10, 30);
    EXPECT_EQ (Riffolo::ListLocalTestAccess::dropLineY (*list), 22);
    // Paints the list while the line is visible, so the drawing of the line is run too.
    Render (*list);
    list->OnRFTableListBoxItemDragExit (table, description.toString(), nullptr);
    EXPECT_EQ (Riffolo::ListLocalTestAccess::dropLineY (*list), -1);

    // Sorted by another column, no row drag is taken.
    table->getHeader().setSortColumnId (column (*list, "Name"), true);
    RunPendingMessages();
    // Sorted by name, a place between two shown rows says nothing about a place in the stored
    // order. Column 1 sorted backwards is different: it shows the stored order reversed, and rows
    // can still be moved.
    EXPECT_FALSE (table->isInterestedInDragSource (details (description)));

    // A list that may not be edited takes neither rows nor files.
    panel.reset();
    openPanel (CRFLibraryManager::kListAllEffects);
    // The old list and table went with the panel, so their pointers must not be used from here on
    // and the table is fetched again. The description is a value of its own and stays usable.
    auto* master = dynamic_cast<CRFLocalLibraryTableListBox*> (local()->GetTable());
    // Checks the precondition first: without this attribute the two refusals below would prove
    // nothing about lists that cannot be edited.
    ASSERT_TRUE (effectList()->GetXml()->getBoolAttribute ("CantEdit"));
    EXPECT_FALSE (master->isInterestedInDragSource (details (description)));
    EXPECT_FALSE (master->isInterestedInFileDrag ({ folder.get().getFullPathName() }));
}

TEST_F (ListPanelTest, DroppedPathsFollowTheImportersRules)
{
    const auto root = folder.get().getChildFile ("drop");
    const auto deep = root.getChildFile ("one/two/three");
    ASSERT_TRUE (deep.createDirectory());
    const auto song = [] (const juce::File& file) {
        return playertest::writeWav (file, 2, 4410, [] (int frame, int) { return playertest::tone (220.0, frame); });
    };
    song (root.getChildFile ("top.wav"));
    song (deep.getChildFile ("deep.wav"));
    // A link back up the tree and a FIFO named like a song.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("one/up"), true));
    // Opening a FIFO to read blocks until something writes to it, so an importer that went by the
    // file extension would hang here. In the same way, following the link at one/up would lead
    // back to root and round again.
    ASSERT_EQ (mkfifo (root.getChildFile ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);
    const auto app = folder.get().getChildFile ("Tool.app");
    ASSERT_TRUE (app.createDirectory());
    const auto text = folder.get().getChildFile ("notes.txt");
    ASSERT_TRUE (text.replaceWithText ("x"));

    struct Case { juce::StringArray paths; bool accepted; };
    // One usable path is enough: the text file alone is refused but does no harm next to a folder
    // with songs. The FIFO is refused in spite of its song-like name, and no paths at all means
    // nothing to accept.
    const Case cases[] {
        { {}, false },
        { { app.getFullPathName() }, false },
        { { text.getFullPathName() }, false },
        { { root.getChildFile ("pipe.wav").getFullPathName() }, false },
        { { text.getFullPathName(), root.getFullPathName() }, true },
        { { root.getChildFile ("top.wav").getFullPathName() }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFLocalLibraryTableListBox::HasImportablePath (c.paths), c.accepted) << c.paths.joinIntoString (";");

    const auto id = songList ("");
    auto* target = library->GetLibraryByID (id, nullptr, true);
    openPanel (id);
    auto* table = dynamic_cast<CRFLocalLibraryTableListBox*> (local()->GetTable());
    ASSERT_NE (table, nullptr);
    EXPECT_TRUE (table->isInterestedInFileDrag ({ root.getFullPathName() }));

    // The folder comes in behind the progress window: both songs, each once, the FIFO skipped.
    local()->OnRFTableListBoxFilesDropped (table, { root.getFullPathName() }, 10, 40);
    RunPendingMessages();
    juce::StringArray names;
    for (int i = 0; i < target->GetNumChildren(); ++i)
        names.add (target->GetChild (i)->GetXml()->getStringAttribute ("Name"));
    // The order in which a folder is walked depends on the file system, so the names are sorted
    // before they are compared.
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ({ "deep", "top" }));
    EXPECT_EQ (local()->getNumRows(), 2);
}

TEST_F (ListPanelTest, SetToSongTimeIsClamped)
{
    struct Case { double position, length, expected; };
    // Positions outside the song go to the nearer end: -1 gives 0, and 31 in a song of 30 gives
    // 30. NaN compares false with every number, so it can slip through plain limits and is listed
    // here with 0 as its result. A length of 0 leaves 0 as the only possible time.
    const Case cases[] { { -1.0, 30.0, 0.0 }, { 12.5, 30.0, 12.5 }, { 31.0, 30.0, 30.0 }, { std::nan (""), 30.0, 0.0 }, { 0.0, 0.0, 0.0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (Riffolo::ListCellButtonSetToSong::ClampedTime (c.position, c.length), c.expected) << c.position;
}

namespace
{
// Turns down whatever item it is asked about. The two conversion hooks do nothing, so the refusal
// is the only effect it has on the library.
struct RefusingChecker : public CRFLibraryItemChecker
{
    bool checkProgramCompatibility (CRFItemData*) override { return false; }
    void ConvertItemIfNeeded (juce::XmlElement*) override {}
    void ConvertWrongEffectPresets (CRFListData*, const juce::String&, const juce::String&) override {}
};
} // namespace

TEST_F (ListPanelTest, SetToSongStoresAMarkedCopyOrNothing)
{
    // The song is loaded before the cell is created, because the button's enabled state depends on
    // there being one.
    auto& player = loadSong();
    openPanel (CRFLibraryManager::kListAllEffects);
    auto* list = local();
    ASSERT_NE (list, nullptr);
    const int setToSong = column (*list, "AddToSequence");
    ASSERT_GT (setToSong, 0);
    // With null for the existing component the list makes a new one. The caller owns it, as the
    // table normally would, hence the unique_ptr.
    auto cell = std::unique_ptr<juce::Component> (list->refreshComponentForCell (0, setToSong, false, nullptr));
    auto* button = dynamic_cast<Riffolo::ListCellButtonSetToSong*> (cell.get());
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->isEnabled()) << "a song is loaded";
    EXPECT_TRUE (button->GetButton().isVisible());

    const int markers = player.GetNumSeqData (true);
    const int stored = effectList()->GetNumChildren();
    player.SetCurPositionBySecond (1.5);
    button->GetButton().triggerClick();
    RunPendingMessages();
    ASSERT_EQ (player.GetNumSeqData (true), markers + 1);
    ASSERT_EQ (effectList()->GetNumChildren(), stored + 1);
    tagRFSeqData marker;
    bool found = false;
    // Goes through the markers until one names an effect. The loop stops at that point, so marker
    // still holds the one that was found.
    for (int i = 0; i < player.GetNumSeqData (false) && ! found; ++i)
        found = player.GetSeqDataByIndex (i, marker) && ! marker.EffectID.isNull();
    ASSERT_TRUE (found);
    auto* copy = library->GetItem (marker.EffectID, "Effect", nullptr, true);
    ASSERT_NE (copy, nullptr) << "the marker names the stored item";
    EXPECT_TRUE (copy->GetXml()->getBoolAttribute ("AutoChange"));
    // The marker has to refer to a copy with an ID of its own, so that later edits to the program
    // in the list leave the marked sound alone.
    EXPECT_NE (copy->GetID(), list->GetItem (0)->GetID());
    EXPECT_NEAR (marker.Time, 1.5, 0.05);
    EXPECT_EQ (presenter.asked, 0);

    // A refused copy: no marker, nothing stored, the alert.
    RefusingChecker refusing;
    // The library is given a pointer to a local object, so the fixture's checker is put back
    // before that object goes out of scope.
    library->SetItemChecker (&refusing);
    EXPECT_FALSE (list->addToSequence (0, 2.0));
    library->SetItemChecker (&checker);
    EXPECT_EQ (player.GetNumSeqData (true), markers + 1);
    EXPECT_EQ (effectList()->GetNumChildren(), stored + 1);
    EXPECT_EQ (presenter.asked, 1);

    // Songs have no button.
    EXPECT_FALSE (list->addToSequence (-1, 0.0));
}

TEST_F (ListPanelTest, TextCellsEditTheItemAndSearchOnline)
{
    openPanel (CRFLibraryManager::kListAllEffects);
    auto* list = local();
    ASSERT_NE (list, nullptr);
    const int name = column (*list, "Name"), artist = column (*list, "Artist");
    // Row 1 is asked for twice, the name cell as selected and the artist cell as not selected.
    // Both are new components owned by the test.
    std::unique_ptr<juce::Component> nameCell (list->refreshComponentForCell (1, name, true, nullptr));
    std::unique_ptr<juce::Component> artistCell (list->refreshComponentForCell (1, artist, false, nullptr));
    auto* cell = dynamic_cast<Riffolo::ListCellLabelLocal*> (nameCell.get());
    auto* other = dynamic_cast<Riffolo::ListCellLabelLocal*> (artistCell.get());
    ASSERT_NE (cell, nullptr);
    ASSERT_NE (other, nullptr);
    // No component for this column: the table paints its cells itself.
    EXPECT_EQ (list->refreshComponentForCell (1, column (*list, "Type"), false, nullptr), nullptr);

    auto* item = list->GetItem (1);
    EXPECT_EQ (cell->GetLabel().getText(), item->GetDisplayString ("Name"));
    EXPECT_TRUE (cell->GetSearchButton().isVisible());
    EXPECT_FALSE (other->GetSearchButton().isVisible());
    cell->setSize (200, 20);
    // The label gives way to the visible search button and a gap of 2 pixels.
    EXPECT_EQ (cell->GetLabel().getRight(), 200 - (cell->GetSearchButton().getWidth() + 2));
    EXPECT_EQ (cell->GetSearchButton().getTooltip(), CHVLResource::Text ("Hint_MainList_RelatedProgramSearchButton"));
    // A cell that was never placed in a list has no item to describe, and has to answer with an
    // empty text.
    Riffolo::ListCellLabelLocal empty (0);
    EXPECT_EQ (empty.GetTooltip (0), "");

    // The same text writes nothing; a new one reaches the library item.
    auto* original = library->GetItem (item->GetID(), "Effect", nullptr, true);
    // Removing the date turns it into a sign of writing: it comes back only if the cell really
    // stores something.
    original->GetXml()->removeAttribute ("DateModified");
    cell->labelTextChanged (&cell->GetLabel());
    EXPECT_FALSE (original->GetXml()->hasAttribute ("DateModified"));
    // The label sends no notification, so the direct call on the next line is the only thing that
    // makes the cell store the text.
    cell->GetLabel().setText ("Renamed Tone", juce::dontSendNotification);
    cell->labelTextChanged (&cell->GetLabel());
    EXPECT_EQ (original->GetXml()->getStringAttribute ("Name"), "Renamed Tone");
    EXPECT_TRUE (original->GetXml()->hasAttribute ("DateModified"));

    // The search button looks the item up online.
    original->GetXml()->setAttribute ("Artist", "Someone");
    cell->GetSearchButton().triggerClick();
    RunPendingMessages();
    // The words are the name and the artist with a space between. The artist was set on the
    // library item after the cell had been made, so the cell has to look the item up when clicked
    // and not use older text.
    EXPECT_EQ (search->GetSearchWords(), "Renamed Tone Someone");
    EXPECT_EQ (library->GetSelectedLibraryID(), CRFLibraryManager::kListOnline);
}

TEST_F (ListPanelTest, TheSpeakerStandsStillWhileTheSongDoesNotPlay)
{
    auto& player = loadSong();
    ASSERT_NE (player.GetPlayingStatus(), 2);
    juce::Component owner;
    Riffolo::ListCellNumber cell (owner);
    cell.m_iState = Riffolo::ListCellNumber::kPlayerSong;
    // The idle handler is called by hand, so no timer is involved. The frame is checked after each
    // call, as an animation that had run could be back at 0 by the end.
    for (int tick = 0; tick < 30; ++tick)
    {
        cell.guiIdle200();
        EXPECT_EQ (Riffolo::ListCellNumberTestAccess::animationFrame (cell), 0) << tick;
    }
}

TEST_F (ListPanelTest, TheCannotOpenWarningSaysWhy)
{
    // Takes the place of the dialog window: it keeps a copy of the request and answers as if the
    // user had confirmed. It is installed for a single call, and the fixture's presenter is put
    // back before the checks.
    struct Recorder : public Riffolo::DialogPresenter
    {
        int Present (Riffolo::DialogRequest& request) override
        {
            shown = request;
            return Riffolo::DialogManager::kConfirm;
        }
        Riffolo::DialogRequest shown;
    } recorder;
    Riffolo::DialogPresenter::Set (&recorder);
    Riffolo::ListTemplate::ShowCannotOpenGetInfoDialog();
    Riffolo::DialogPresenter::Set (&presenter);
    EXPECT_EQ (recorder.shown.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (recorder.shown.title, CHVLResource::Text ("AlertDialogWindowTitle_CannotOpenGetInfo"));
    // The comparison above would also pass if both texts were empty, so the title is checked for
    // content as well.
    EXPECT_TRUE (recorder.shown.title.isNotEmpty());
    EXPECT_TRUE (recorder.shown.message.isNotEmpty());
    EXPECT_EQ (recorder.shown.buttons.size(), 1u);
}

TEST_F (ListPanelTest, ItemInformationKeepsWhatTheUserLeftAlone)
{
    auto& player = loadSong();
    auto* song = library->GetItem (player.GetSongID(), "Music", nullptr, true);
    ASSERT_NE (song, nullptr);
    song->GetXml()->setAttribute ("Artist", "Song Artist");
    song->GetXml()->setAttribute ("Album", "Song Album");
    // The song has no comment, while the program gets one below, so the text found in the comment
    // field can only be the program's own.
    song->GetXml()->setAttribute ("Comment", "");

    // A program without song information, but with a comment and another author.
    currentXml().setAttribute ("Artist", "");
    currentXml().setAttribute ("Guitarist", "");
    currentXml().setAttribute ("Album", "");
    currentXml().setAttribute ("Composer", "");
    currentXml().setAttribute ("Comment", "my own notes");
    currentXml().setAttribute ("Author", "bob");

    open (currentProgram(), ItemInfoBase::kActionSaveAs);
    EXPECT_EQ (infoView().getEditor (ItemInfoView::kArtist).getText(), "Song Artist") << "empty fields are pre-filled";
    EXPECT_EQ (infoView().getEditor (ItemInfoView::kComment).getText(), "my own notes") << "set fields keep their text";
    type (ItemInfoView::kName, "Saved Tone");
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    RunPendingMessages();
    // Saving under a new name gives the current program the ID of the item just stored, which is
    // how the test finds it.
    auto* saved = library->GetItem (juce::Uuid (currentXml().getStringAttribute ("ID")), "Effect", nullptr, true);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Name"), "Saved Tone");
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Artist"), "Song Artist");
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Album"), "Song Album");
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Comment"), "my own notes");
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Author"), "bob") << "another author is kept";

    // Over a list item: an untouched empty field writes nothing over a value; a cleared one does.
    openPanel (CRFLibraryManager::kListAllEffects);
    auto* stored = libraryProgram (2);
    ASSERT_NE (stored, nullptr);
    // Two fields start with values and both end up empty in the dialog, but by different ways:
    // Album is emptied without a change message and counts as untouched, so "Kept" survives, while
    // Guitarist is emptied as if by typing, and "Gone" is overwritten.
    stored->GetXml()->setAttribute ("Album", "Kept");
    stored->GetXml()->setAttribute ("Guitarist", "Gone");
    stored->GetXml()->removeAttribute ("Author");
    open (stored, ItemInfoBase::kActionInfo, 0);
    infoView().getEditor (ItemInfoView::kAlbum).setText ({}, false);
    type (ItemInfoView::kGuitarist, "");
    type (ItemInfoView::kArtist, "New Artist");
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    RunPendingMessages();
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Album"), "Kept");
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Guitarist"), "");
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Artist"), "New Artist");
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Author"), "alice") << "an empty author takes the user";

    // Nobody logged in: the author stays empty.
    userName = {};
    // The save before this one filled in "alice", so the author has to be removed again for the
    // item to count as having none. An absent attribute also reads as an empty string in the final
    // check.
    stored->GetXml()->removeAttribute ("Author");
    open (stored, ItemInfoBase::kActionInfo, 0);
    type (ItemInfoView::kArtist, "Third");
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    RunPendingMessages();
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Author"), "");
}

namespace
{
// Draws the component's snapshot onto an opaque dark ground, so that parts it leaves transparent
// do not come out empty in the contact sheet. The image takes its size from the snapshot, which is
// already scaled.
juce::Image onGround (juce::Component& component, float scale)
{
    const auto shot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    juce::Image image (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff202020));
    g.drawImageAt (shot, 0, 0);
    return image;
}
} // namespace

TEST_F (ListPanelTest, Screenshots)
{
    // The application's look, as the main window has it.
    CRFLookAndFeel laf;
    juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    auto& view = openPanel (CRFLibraryManager::kListAllEffects, 1000, 430);
    ASSERT_TRUE (effects->SetGuitarProgram (libraryProgram (1), true));
    RunPendingMessages();
    local()->GetTable()->selectRow (1);
    local()->GetTable()->updateContent();
    RunPendingMessages();

    // One sheet for each scale. Both get the panel first and the dialog view further down, so the
    // two sheets can be compared picture by picture.
    std::vector<juce::Image> sheets[2];
    for (int i = 0; i < 2; ++i)
    {
        const float scale = kScreenshotScales[i];
        sheets[i].push_back (onGround (view, scale));
    }
    SaveScreenshot (view, "library_panel_local");

    // The item information dialog over a list item, centred on the panel.
    juce::Component host;
    host.setSize (1000, 560);
    // Adding the view makes the host its parent but not its owner: the panel still belongs to the
    // test, and the dialog to the fixture's owner object.
    host.addAndMakeVisible (view);
    view.setTopLeftPosition (0, 0);
    auto& dialog = open (local()->GetItem (1), ItemInfoBase::kActionInfo, 0);
    host.addAndMakeVisible (dialog);
    dialog.setCentrePosition (host.getLocalBounds().getCentre());
    RunPendingMessages();
    SaveScreenshot (host, "library_item_info");
    for (int i = 0; i < 2; ++i)
    {
        sheets[i].push_back (onGround (host, kScreenshotScales[i]));
        const auto file = ScreenshotFolder().getChildFile (i == 0 ? "library-contact-sheet-1.png" : "library-contact-sheet-1.405.png");
        // A FileOutputStream opens an existing file at its end, so without this the new picture
        // would be appended to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (ContactSheet (sheets[i]), out);
    }
    // Both children are detached from the host and then destroyed by their owners while the look
    // they use still exists. The default look is reset last, before laf goes out of scope, so that
    // no later test is left with a pointer to it.
    host.removeChildComponent (&dialog);
    host.removeChildComponent (&view);
    owner.dialog.reset();
    panel.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
