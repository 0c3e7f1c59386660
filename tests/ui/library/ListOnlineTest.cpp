// The online table against the local fake service: opening and searching, what a hostile or
// failed reply leaves, and each download path read back from the library, the effect manager and
// the service's request log.
#include "support/OnlineTestSupport.h"
#include "support/ItemInfoFixture.h"
#include "support/GuiHarness.h"

#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFSearchManager.h"
#include "testing/audio/PlayerSongs.h"
#include "ui/library/ListCellNumber.h"
#include "ui/library/ListCellOnline.h"
#include "ui/library/ListFactory.h"
#include "ui/library/ListOnline.h"
#include "ui/library/ListSearchBox.h"
#include "ui/library/ListView.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "testing/ui/library/ListViewTestAccess.h"
#include "testing/ui/library/ListOnlineTestAccess.h"

using namespace riffolo::test;

namespace
{
// Builds a valid 32-digit identifier from a small number. Adding 0x10000 keeps five digits at the
// end, so 1 gives 27 times the letter a followed by 10001, and 500 ends in 101f4. The digits are
// lower case without dashes, as juce::Uuid writes them, so tests can compare the strings directly.
juce::String hexID (int n) { return juce::String::toHexString (0x10000 + n).paddedLeft ('a', 32); }

// Writes one result entry as the service would send it, with the same value for ID and OriginalID.
// Nothing is escaped, so names must be free of XML special characters, and extra has to be
// finished attributes. Entries that need differing or missing identifiers are written out by hand
// in the tests.
juce::String entry (const juce::String& id, const juce::String& type, const juce::String& name, const juce::String& extra = {})
{
    return "<Item ID=\"" + id + "\" OriginalID=\"" + id + "\" Type=\"" + type + "\" Name=\"" + name + "\" " + extra + "/>";
}

// Answers alerts from a script (then with each request's dismiss result) and keeps what they said.
struct ScriptedPresenter : public Riffolo::DialogPresenter
{
    // Answers are used up front to back, one per dialog. Once they run out, a dialog ends as if
    // the user had dismissed it, so a test scripts just the questions it cares about and lets
    // closing boxes fall through. Titles and messages are kept either way, which makes their count
    // the number of dialogs shown.
    int Present (Riffolo::DialogRequest& request) override
    {
        titles.add (request.title);
        messages.add (request.message);
        if (answers.empty())
            return request.dismissResult;
        const int answer = answers.front();
        answers.erase (answers.begin());
        return answer;
    }
    std::vector<int> answers;
    juce::StringArray titles, messages;
};

// Calls every program incompatible and converts nothing, so a download fails at the compatibility
// check with its content untouched. A test that installs it must put the fixture's own checker
// back before this one is destroyed.
struct RefusingChecker : public CRFLibraryItemChecker
{
    bool checkProgramCompatibility (CRFItemData*) override { return false; }
    void ConvertItemIfNeeded (juce::XmlElement*) override {}
    void ConvertWrongEffectPresets (CRFListData*, const juce::String&, const juce::String&) override {}
};

class ListOnlineTest : public ItemInfoFixtureOn<OnlineTest>
{
protected:
    void SetUp() override
    {
        ItemInfoFixtureOn<OnlineTest>::SetUp();
        search = CRFSearchManager::CreateInstance();
        Riffolo::DialogPresenter::Set (&script);
    }
    // The order matters. The table goes first because it works with the search manager, then
    // messages still queued are delivered while the manager exists, then the manager goes, and the
    // library and service of the base fixture come last.
    void TearDown() override
    {
        list.reset();
        RunPendingMessages();
        CRFSearchManager::DestroyInstance();
        ItemInfoFixtureOn<OnlineTest>::TearDown();
    }

    // Opens the table as the panel does and waits for its first search to be taken.
    void open()
    {
        auto* online = library->GetSpecialSourceListByID (CRFLibraryManager::kListOnline, true);
        list.reset (dynamic_cast<Riffolo::ListOnline*> (Riffolo::ListFactory::create (online, {})));
        ASSERT_NE (list, nullptr);
        list->setBounds (0, 0, 860, 300);
        settle();
    }
    // Waits until both the table and the manager are idle, then delivers what they have posted.
    // The limit is well above the 4000 and 5000 ms delays that some replies are given, so a search
    // that runs into its time-out still settles here. A failed ASSERT returns from this helper
    // only; the calling test goes on with the failure recorded.
    void settle()
    {
        ASSERT_TRUE (WaitUntil ([&] { return ! list->isSearching() && search->IsSearching() == 0; }, 15000));
        RunPendingMessages();
    }
    // Reads the rows in the order the table shows them, so it reflects sorting as well as content.
    juce::StringArray names()
    {
        juce::StringArray result;
        for (int row = 0; row < list->getNumRows(); ++row)
            result.add (list->GetItem (row)->GetXml()->getStringAttribute ("Name"));
        return result;
    }
    // Returns 0 when no column shows the attribute, and finds hidden columns too.
    int column (const juce::String& attr)
    {
        auto& header = list->GetTable()->getHeader();
        for (int i = 0; i < header.getNumColumns (false); ++i)
            if (const int id = header.getColumnIdOfIndex (i, false); list->GetColumnString (id, "Attr") == attr)
                return id;
        return 0;
    }
    // Gives the first row with that name, or -1 when there is none.
    int rowOf (const juce::String& name) { return names().indexOf (name); }
    // Matches the path without the query and keeps the order in which the service received the
    // requests, so back() is the latest one.
    std::vector<HttpRequest> requestsTo (const char* path)
    {
        std::vector<HttpRequest> out;
        for (auto& r : service.server().requests())
            if (r.path == path)
                out.push_back (r);
        return out;
    }
    // Every download count already sent: the client runs its requests in order, so one more search
    // answered means every request queued before it has been made.
    juce::StringArray reported()
    {
        // This search has effects of its own: it adds a request to the search log and replaces the
        // table's rows. Item pointers taken from the table before the call should not be used
        // after it. The identifiers returned cover the whole test so far, not just the time since
        // the last call.
        list->Search();
        settle();
        juce::StringArray ids;
        for (auto& r : requestsTo (FakeRiffoloService::kFavorite))
            ids.add (r.queryParameter ("id"));
        return ids;
    }
    CRFListData* psrList() { return library->GetMasterSourceList ("PSR", nullptr); }
    CRFListData* downloads() { return library->GetSpecialSourceListByID (CRFLibraryManager::kListMyDownloads, true); }
    // Looks in the master list of the given type, so a null result means that no such program or
    // song was stored, whatever the online table shows.
    CRFItemData* stored (const juce::String& id, const juce::String& type)
    {
        return library->GetItem (juce::Uuid (id), type, library->GetMasterSourceList (type, nullptr), true);
    }
    void doubleClick (const juce::String& name)
    {
        const int row = rowOf (name);
        ASSERT_GE (row, 0) << name;
        // A list box has components just for the rows in view, so the row is scrolled into sight
        // before its component is fetched. The column's position is then asked for by its index
        // among the visible columns, which is how the header counts positions.
        list->GetTable()->updateContent();
        list->GetTable()->scrollToEnsureRowIsOnscreen (row);
        auto* rowComponent = list->GetTable()->getComponentForRowNumber (row);
        ASSERT_NE (rowComponent, nullptr);
        // Over the type column, which has no cell component of its own.
        const auto x = list->GetTable()->getHeader().getColumnPosition (list->GetTable()->getHeader().getIndexOfColumnId (column ("Type"), true)).getCentreX();
        MouseGesture (*rowComponent).DoubleClick ({ x, 10 });
        RunPendingMessages();
    }
    Riffolo::ListCellLabelOnline* nameCell (int row)
    {
        // Makes a fresh cell each time, so it shows the row's state at the moment of the call. The
        // fixture owns it in cells, which keeps the returned pointer valid and the cell alive
        // while a click on its button is still queued. Growing the vector moves the owning
        // pointers, not the components.
        cells.emplace_back (list->refreshComponentForCell (row, column ("Name"), false, nullptr));
        auto* cell = dynamic_cast<Riffolo::ListCellLabelOnline*> (cells.back().get());
        if (cell != nullptr)
            cell->setBounds (0, 0, 240, 20);
        return cell;
    }
    // The DOWNLOAD button of a row's name cell, clicked; the table downloads when the message arrives.
    void clickDownload (const juce::String& name)
    {
        auto* cell = nameCell (rowOf (name));
        ASSERT_NE (cell, nullptr);
        // Fails for a row without the button, so calling this is also a check that the entry can
        // still be downloaded.
        ASSERT_TRUE (cell->GetButton().isVisible());
        // The click is itself posted as a message, so the first pump delivers it and the second
        // delivers what the button sends to the table.
        cell->GetButton().triggerClick();
        RunPendingMessages();
        RunPendingMessages();
    }

    // Points to the singleton made in SetUp and destroyed in TearDown; the fixture does not own it
    // through this pointer.
    CRFSearchManager* search = nullptr;
    ScriptedPresenter script;
    std::unique_ptr<Riffolo::ListOnline> list;
    std::vector<std::unique_ptr<juce::Component>> cells;
};

TEST_F (ListOnlineTest, OpeningEmptiesTheOnlineListAndSearchesWithTheCurrentWords)
{
    // Results of an earlier search never show.
    auto* online = library->GetSpecialSourceListByID (CRFLibraryManager::kListOnline, true);
    juce::XmlElement stale ("Item");
    stale.setAttribute ("ID", hexID (99));
    stale.setAttribute ("Type", "Effect");
    stale.setAttribute ("Name", "Stale");
    // Put straight into the library's online list before any table exists, so its absence later
    // shows that opening the table emptied the list.
    online->AddChild (CRFLibData::CreateDataWithXml (&stale));

    service.setSearchItems (entry (hexID (1), "Effect", "Crunch") + entry (hexID (2), "PSR", "Bass Out") + entry (hexID (3), "Music", "Blues Jam"));
    // Does by hand what open does, because open would wait for the reply. Creating the table
    // starts the search by itself, and the checks before settle look at the busy state while the
    // list is still empty.
    auto* table = Riffolo::ListFactory::create (online, {});
    list.reset (dynamic_cast<Riffolo::ListOnline*> (table));
    ASSERT_NE (list, nullptr);
    list->setBounds (0, 0, 860, 300);
    EXPECT_EQ (online->GetNumChildren(), 0);
    EXPECT_TRUE (list->isSearching());
    EXPECT_EQ (list->GetStringForEmptyLibrary(), CHVLResource::GetInstance()->GetLocalizedString ("ListView_AccessingRiffoloOnline"));
    settle();

    EXPECT_EQ (names().joinIntoString (","), "Crunch,Bass Out,Blues Jam");
    // The results are stored in the library's online list too, not just shown in the table.
    EXPECT_EQ (online->GetNumChildren(), 3);
    auto requests = requestsTo (FakeRiffoloService::kSearch);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_FALSE (requests[0].query.contains ("q=")) << "empty words are not sent";
    EXPECT_EQ (requests[0].queryParameter ("n"), "100");
    EXPECT_EQ (requests[0].queryParameter ("f"), "fx");
    EXPECT_EQ (requests[0].queryParameter ("o"), "popular");

    // The number cell counts in the service's order; sorting by name and back restores it.
    auto& header = list->GetTable()->getHeader();
    header.setSortColumnId (column ("Name"), true);
    RunPendingMessages();
    EXPECT_EQ (names().joinIntoString (","), "Bass Out,Blues Jam,Crunch");
    std::unique_ptr<juce::Component> number (list->refreshComponentForCell (0, column ("Status"), false, nullptr));
    ASSERT_NE (dynamic_cast<Riffolo::ListCellNumber*> (number.get()), nullptr);
    // Sorted by name, Bass Out stands in row 0, yet its cell says 2 because the service sent it
    // second.
    EXPECT_EQ (dynamic_cast<Riffolo::ListCellNumber*> (number.get())->m_iNumber, 2);
    header.setSortColumnId (column ("Status"), true);
    RunPendingMessages();
    EXPECT_EQ (names().joinIntoString (","), "Crunch,Bass Out,Blues Jam");

    // Nothing can be dropped on the table, and its rows cannot be dragged.
    auto* box = dynamic_cast<CRFOnlineLibraryTableListBox*> (list->GetTable());
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->isInterestedInFileDrag ({ "/tmp/a.wav" }));
    EXPECT_FALSE (box->isInterestedInDragSource ({ "x", nullptr, {} }));
    // A void description tells JUCE's list box not to begin a drag.
    EXPECT_TRUE (list->getDragSourceDescription ({}).isVoid());
}

TEST_F (ListOnlineTest, EachSearchReplacesTheLastAndAsksForTheWordsOrderAndEditor)
{
    service.setSearchItems (entry (hexID (1), "Effect", "First"));
    open();
    EXPECT_EQ (names().joinIntoString (","), "First");

    struct Case { const char* words; int order; int editor; const char* target; const char* orderText; };
    // Orders 0, 1 and 2 are sent as popular, latest and download, while editors 0 and 1 are sent
    // as fx and psr. The cases change words, order and editor together, so a value left over from
    // the previous case would show.
    const Case cases[] { { "metal", 1, 0, "fx", "latest" }, { "funk bass", 2, 1, "psr", "download" }, { "surf", 0, 0, "fx", "popular" } };
    // Starts at 2 because the first result already used 1, which gives every result its own
    // identifier.
    int n = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.words);
        const auto name = juce::String ("Result ") + c.words;
        service.setSearchItems (entry (hexID (n++), "Effect", name));
        // The order and the editor are set before the words, because setting the words is what
        // starts the search that must carry them.
        prefs->SetAttribute ("Search", "", "OrderOnline", juce::String (c.order));
        views->setEditor (c.editor);
        const auto asked = requestsTo (FakeRiffoloService::kSearch).size();
        // Holds the reply back, since otherwise the new result could arrive before the empty table
        // is looked at.
        service.holdSearches (true);
        search->SetSearchWords (c.words, true);
        // The table empties as the request goes out, then shows the new result whole.
        const bool waiting = WaitUntil ([&] { return list->isSearching() && requestsTo (FakeRiffoloService::kSearch).size() > asked; });
        // This is an EXPECT so that the hold is still lifted when the wait fails; the next case
        // then starts with the service answering again.
        EXPECT_TRUE (waiting);
        EXPECT_EQ (list->getNumRows(), 0);
        service.holdSearches (false);
        if (! waiting)
            continue;
        settle();
        EXPECT_EQ (names().joinIntoString (","), name);
        const auto last = requestsTo (FakeRiffoloService::kSearch).back();
        EXPECT_EQ (last.queryParameter ("q"), c.words);
        EXPECT_EQ (last.queryParameter ("f"), c.target);
        EXPECT_EQ (last.queryParameter ("o"), c.orderText);
        EXPECT_EQ (last.queryParameter ("n"), "100");
    }

    // A local list's search through the same manager never lands in the online table.
    auto source = library->CreateXmlFromSoruceList (effectList());
    ASSERT_NE (source, nullptr);
    const auto before = names().joinIntoString (",");
    // The manager takes over the XML through release. The search runs under a new identifier of
    // its own, which is not the one the online table waits for.
    ASSERT_FALSE (search->Search ("a", source.release(), CRFLibUtilities::GenerateNewID()).isNull());
    // Just the manager is waited for, as the online table takes no part in this search.
    ASSERT_TRUE (WaitUntil ([&] { return search->IsSearching() == 0; }));
    RunPendingMessages();
    EXPECT_EQ (names().joinIntoString (","), before);
}

TEST_F (ListOnlineTest, HostileEntriesGiveNoRows)
{
    const auto localSong = library->GetMasterSourceList ("Music", nullptr);
    ASSERT_NE (localSong, nullptr);
    juce::XmlElement song ("Item");
    // The library holds this identifier as a song. Below, an effect with the same identifier is
    // refused while a music entry with it is accepted, so the type decides whether the two may
    // share it.
    song.setAttribute ("ID", hexID (500));
    song.setAttribute ("Type", "Music");
    song.setAttribute ("Name", "My Song");
    song.setAttribute ("Path", "/music/my.wav");
    ASSERT_NE (library->AddItem (&song, nullptr, false, false), nullptr);
    const auto effectsList = CRFLibraryManager::kListAllEffects.toString();

    // Each entry breaks one rule: the form of an identifier, a known type, a usable OriginalID, an
    // identifier not already taken by a list or by an item of another type, or the Item tag. The
    // path entry is exactly 32 characters long, so checking the length alone would let it through,
    // and the zero entry is well formed but is the null identifier.
    const juce::String hostile[] {
        entry ("1234", "Effect", "Short ID"),
        entry ("../../../../etc/passwd0000000000", "Effect", "Path ID"),
        entry ("00000000000000000000000000000000", "Effect", "Zero ID"),
        entry (hexID (10), "Plugin", "Unknown Type"),
        entry (hexID (11), "", "No Type"),
        "<Item ID=\"" + hexID (12) + "\" OriginalID=\"not-an-id\" Type=\"Effect\" Name=\"Bad Original\"/>",
        "<Item Type=\"Effect\" Name=\"No ID\"/>",
        entry (effectsList, "Effect", "List ID"),
        entry (hexID (500), "Effect", "Song ID"),
        "<Library ID=\"" + hexID (13) + "\" Type=\"Effect\" Name=\"A List\"/>",
    };
    juce::String items;
    for (const auto& h : hostile)
        items += h;
    // A valid entry that brings file locations along. The entry is kept and those attributes are
    // removed, so that a reply cannot point a row at a file on this computer.
    items += entry (hexID (20), "Effect", "Good", "Path=\"/etc/passwd\" ParentPath=\"/etc\" FileName=\"../x\"");
    items += entry (hexID (500), "Music", "Same Song");
    service.setSearchItems (items);
    open();

    EXPECT_EQ (names().joinIntoString (","), "Good,Same Song");
    const auto* good = list->GetItem (0)->GetXml();
    for (const char* attribute : { "Path", "ParentPath", "FileName" })
        EXPECT_FALSE (good->hasAttribute (attribute)) << attribute;
    // The entry came without a Place, so the table's side has set it.
    EXPECT_EQ (good->getStringAttribute ("Place"), "Online");
    // Order numbers stay consecutive over the entries left out.
    EXPECT_EQ (list->GetItem (1)->GetOrder(), 1);
    // The library's own nodes are untouched.
    EXPECT_NE (library->GetLibraryByID (CRFLibraryManager::kListAllEffects, nullptr, true), nullptr);
    // Accepting the music entry as a row does not rename the stored song that has its identifier.
    EXPECT_EQ (stored (hexID (500), "Music")->GetXml()->getStringAttribute ("Name"), "My Song");
}

TEST_F (ListOnlineTest, AFailedSearchEndsTheBusyStateWithItsOwnText)
{
    open();
    const auto failed = CHVLResource::GetInstance()->GetLocalizedString ("ListView_OnlineSearchFailed");
    // An empty text would make the comparisons below pass without showing the user anything.
    ASSERT_TRUE (failed.isNotEmpty());

    auto truncated = HttpResponse::text (200, "<riffolo_api><search><results><items><Item ID=\"" + hexID (1) + "\" Type=\"Effect\"/></items></results></search></riffolo_api>");
    // The whole text is well-formed XML. The first 40 characters end just after the opening of the
    // Item tag, so the parser gets a document that breaks off in the middle.
    truncated.truncateBodyAt = 40;
    auto late = HttpResponse::text (200, "<riffolo_api><search><results><items/></results></search></riffolo_api>");
    // The content is a valid empty result, so its lateness is the one thing that can make this
    // search fail.
    late.delayBeforeReplyMs = 4000; // past the read time-out
    auto stalled = HttpResponse::text (200, "<riffolo_api/>");
    // Here the headers arrive in time and the body does not, so waiting for the start of a reply
    // is not enough to call it answered.
    stalled.stallAfterHeadersMs = 4000;
    HttpResponse closed;
    closed.closeWithoutReply = true;
    struct Case { const char* what; HttpResponse response; };
    // Covers failures at the connection, in the status, in the XML and in its content. The last
    // case is a well-formed reply with status 200 that still fails, because it has no search
    // results section.
    const Case cases[] {
        { "truncated XML", truncated },
        { "time-out", late },
        { "stalled body", stalled },
        { "closed", closed },
        { "not XML", HttpResponse::text (200, "<html><body>gateway", "text/html") },
        { "server error", HttpResponse::text (500, "<riffolo_api/>") },
        { "no result section", HttpResponse::text (200, "<riffolo_api version=\"1.0.0.0\"><auth status=\"401\"/></riffolo_api>") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.setOverride (FakeRiffoloService::kSearch, c.response);
        list->Search();
        // Checked straight after the call, as the table turns busy at once and not when the
        // request goes out. It also shows that a failed search does not block the next one.
        EXPECT_TRUE (list->isSearching());
        settle();
        EXPECT_TRUE (Riffolo::ListOnlineTestAccess::hasSearchFailed (*list));
        EXPECT_EQ (list->getNumRows(), 0);
        EXPECT_EQ (list->GetStringForEmptyLibrary(), failed);
        // Painting is what starts the busy timer, so the table is painted once more to show that
        // it stays off after a failure.
        Render (*list);
        EXPECT_FALSE (list->isTimerRunning()) << "nothing keeps spinning";
    }

    // A search that answers with nothing is not a failure.
    service.clearOverride (FakeRiffoloService::kSearch);
    // No entries were given to the service in this test, so it answers with an empty result. The
    // failure mark has to be cleared by this search, and the text changes to the one for nothing
    // found.
    list->Search();
    settle();
    EXPECT_FALSE (Riffolo::ListOnlineTestAccess::hasSearchFailed (*list));
    EXPECT_EQ (list->GetStringForEmptyLibrary(), CHVLResource::GetInstance()->GetLocalizedString ("ListView_DataNotFound"));
}

TEST_F (ListOnlineTest, ADoubleClickStoresANewProgramMakesItCurrentAndReportsIt)
{
    service.setSearchItems (entry (hexID (1), "Effect", "Crunch", "Author=\"bob\"") + entry (hexID (2), "PSR", "Bass Out"));
    open();
    const auto effectsBefore = effectList()->GetNumChildren();

    // The whole path of a new program: it is stored in the master list of its type, marked as
    // local and downloaded, made current, and its download is counted with the service.
    doubleClick ("Crunch");
    auto* fx = stored (hexID (1), "Effect");
    ASSERT_NE (fx, nullptr);
    EXPECT_EQ (effectList()->GetNumChildren(), effectsBefore + 1);
    EXPECT_EQ (fx->GetXml()->getStringAttribute ("Place"), "Local");
    EXPECT_TRUE (fx->GetXml()->getBoolAttribute ("Downloaded"));
    // Attributes that the table does not treat specially come along unchanged.
    EXPECT_EQ (fx->GetXml()->getStringAttribute ("Author"), "bob");
    EXPECT_EQ (effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"), hexID (1));

    // The part-extraction program that becomes current is the stored library item, not the online row.
    doubleClick ("Bass Out");
    auto* psr = stored (hexID (2), "PSR");
    ASSERT_NE (psr, nullptr);
    auto* current = effects->GetCurrentPSRProgramItem()->GetProgramXml();
    EXPECT_EQ (current->getStringAttribute ("ID"), hexID (2));
    EXPECT_EQ (current->getStringAttribute ("Place"), "Local");
    EXPECT_TRUE (current->getBoolAttribute ("Downloaded"));
    EXPECT_EQ (script.titles.size(), 0) << "nothing to ask";

    // One report for each download, in the order they were made, so making a program current does
    // not count a second time.
    EXPECT_EQ (reported().joinIntoString (","), hexID (1) + "," + hexID (2));
    // The state cells follow the current programs.
    const int row = rowOf ("Crunch");
    std::unique_ptr<juce::Component> number (list->refreshComponentForCell (row, column ("Status"), false, nullptr));
    // The call to reported has searched again, so this row belongs to a new result. It is still
    // recognised as the current guitar program.
    EXPECT_EQ (dynamic_cast<Riffolo::ListCellNumber*> (number.get())->m_iState, Riffolo::ListCellNumber::kGuitarProgram);
}

TEST_F (ListOnlineTest, ADoubleClickOnAProgramAlreadyStoredAsksWhatToDo)
{
    juce::XmlElement mine ("Item");
    mine.setAttribute ("ID", hexID (7));
    // The stored program shares both identifiers with the online entry but differs in name and
    // Gain, so the checks can tell whose content it holds after each answer.
    mine.setAttribute ("OriginalID", hexID (7));
    mine.setAttribute ("Type", "Effect");
    mine.setAttribute ("Name", "My Crunch");
    mine.setAttribute ("Gain", 3);
    auto* local = library->AddItem (&mine, nullptr, false, false);
    ASSERT_NE (local, nullptr);
    service.setSearchItems (entry (hexID (7), "Effect", "Crunch Deluxe", "Gain=\"9\""));
    open();
    ASSERT_EQ (names().joinIntoString (","), "Crunch Deluxe");
    const auto count = effectList()->GetNumChildren();

    // Cancel: nothing changes and nothing is reported.
    script.answers = { Riffolo::DialogManager::kCancel };
    doubleClick ("Crunch Deluxe");
    EXPECT_EQ (script.titles.size(), 1);
    EXPECT_EQ (local->GetXml()->getStringAttribute ("Name"), "My Crunch");
    EXPECT_EQ (effectList()->GetNumChildren(), count);
    // Also searches again, which gives the next double click a fresh row from the service.
    EXPECT_TRUE (reported().isEmpty());

    // Overwrite: the library's program takes the download's content under its own identifiers.
    script.answers = { Riffolo::DialogManager::kOverwrite };
    doubleClick ("Crunch Deluxe");
    EXPECT_EQ (effectList()->GetNumChildren(), count);
    // The pointer taken before the download still serves here: the content is replaced inside the
    // same library node, so whatever refers to that node stays valid.
    EXPECT_EQ (local->GetXml()->getStringAttribute ("Name"), "Crunch Deluxe");
    EXPECT_EQ (local->GetXml()->getIntAttribute ("Gain"), 9);
    EXPECT_EQ (local->GetXml()->getStringAttribute ("ID"), hexID (7));
    EXPECT_EQ (local->GetXml()->getStringAttribute ("Place"), "Local");
    EXPECT_EQ (effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"), hexID (7));
    // A single report, from the overwrite; the cancelled attempt before it added none.
    EXPECT_EQ (reported().joinIntoString (","), hexID (7));

    // Duplicate: both are kept, the download under a fresh identifier.
    script.answers = { Riffolo::DialogManager::kDuplicate };
    doubleClick ("Crunch Deluxe");
    ASSERT_EQ (effectList()->GetNumChildren(), count + 1);
    // The new program is appended, so it is the last child. Its type is checked by the cast before
    // its XML is compared.
    auto* copy = dynamic_cast<CRFItemData*> (effectList()->GetChild (effectList()->GetNumChildren() - 1));
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy->GetXml()->getStringAttribute ("ID"), hexID (7));
    // OriginalID follows the new identifier, which makes the copy a program of its own with no tie
    // to the entry it came from.
    EXPECT_EQ (copy->GetXml()->getStringAttribute ("OriginalID"), copy->GetXml()->getStringAttribute ("ID"));
    EXPECT_EQ (copy->GetXml()->getStringAttribute ("Name"), "Crunch Deluxe");
    EXPECT_EQ (effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"), copy->GetXml()->getStringAttribute ("ID"));
}

TEST_F (ListOnlineTest, AnIncompatibleDownloadStopsAfterItsAlert)
{
    service.setSearchItems (entry (hexID (1), "Effect", "Odd One") + entry (hexID (2), "PSR", "Odd PSR"));
    open();
    const auto before = effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID");
    const auto effectsBefore = effectList()->GetNumChildren();
    const auto downloadsBefore = downloads()->GetNumChildren();
    RefusingChecker refusing;
    // Takes effect for both downloads below, one by double click and one by the button, since each
    // has its own route to the library.
    library->SetItemChecker (&refusing);
    const auto incompatible = CHVLResource::GetInstance()->GetLocalizedString ("AlertDialogWindow_IncompatibleProgram_Title");

    doubleClick ("Odd One");
    clickDownload ("Odd PSR");
    // Put back before any check of the test body can leave the function early, because the library
    // would otherwise keep a pointer to a local object.
    library->SetItemChecker (&checker);

    // Two downloads give exactly two alerts. The button's route ends with a box naming the program
    // when it succeeds, and that box must not follow the alert.
    EXPECT_EQ (script.titles.joinIntoString ("|"), incompatible + "|" + incompatible) << "no finished box";
    EXPECT_EQ (effectList()->GetNumChildren(), effectsBefore);
    EXPECT_EQ (stored (hexID (2), "PSR"), nullptr);
    EXPECT_EQ (downloads()->GetNumChildren(), downloadsBefore);
    EXPECT_EQ (effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"), before);
    // The refused entry keeps its online state, so it can still be tried again.
    EXPECT_EQ (list->GetItem (rowOf ("Odd PSR"))->GetXml()->getStringAttribute ("Place"), "Online");
    EXPECT_TRUE (reported().isEmpty());
}

TEST_F (ListOnlineTest, TheDownloadButtonStoresIntoMyDownloads)
{
    juce::XmlElement mine ("Item");
    mine.setAttribute ("ID", hexID (8));
    mine.setAttribute ("Type", "PSR");
    // Stored without an OriginalID, so the match with the online entry has to come from the ID.
    mine.setAttribute ("Name", "My Vocals");
    auto* local = library->AddItem (&mine, nullptr, false, false);
    ASSERT_NE (local, nullptr);
    service.setSearchItems (entry (hexID (1), "Effect", "Lead") + entry (hexID (8), "PSR", "Vocals Out") + entry (hexID (3), "Music", "Jam"));
    open();

    // Only the name cell of an online program entry carries the button; it takes 60 points of it.
    auto* songCell = nameCell (rowOf ("Jam"));
    ASSERT_NE (songCell, nullptr);
    EXPECT_FALSE (songCell->GetButton().isVisible()) << "the button downloads programs only";
    auto* leadCell = nameCell (rowOf ("Lead"));
    EXPECT_EQ (leadCell->GetLabel().getWidth(), 240 - 60);
    // Without the button the label gets the whole width back, 240 instead of 180.
    leadCell->ShowButton (false, false);
    EXPECT_EQ (leadCell->GetLabel().getWidth(), 240);
    leadCell->ShowButton (true, false);

    // Not logged in and declining to log in: nothing happens.
    userName = {};
    clickDownload ("Lead");
    EXPECT_EQ (stored (hexID (1), "Effect"), nullptr);
    userName = "alice";
    // Drops whatever the declined login put up, so the titles counted from here on belong to the
    // downloads.
    script.titles.clear();

    const auto downloadsBefore = downloads()->GetNumChildren();
    clickDownload ("Lead");
    auto* lead = stored (hexID (1), "Effect");
    ASSERT_NE (lead, nullptr);
    EXPECT_EQ (lead->GetXml()->getStringAttribute ("Place"), "Local");
    // This route also enters the program in My Downloads, in addition to the master list of its
    // type.
    EXPECT_EQ (downloads()->GetNumChildren(), downloadsBefore + 1);
    EXPECT_EQ (script.titles.joinIntoString ("|"), "Lead") << "the finished box names the program";
    // The entry itself now reads local, so a refreshed cell has no button.
    RunPendingMessages();
    auto* refreshed = nameCell (rowOf ("Lead"));
    EXPECT_FALSE (refreshed->GetButton().isVisible());

    // A program whose identifier the library holds: keep both (Return) gives one fresh identifier.
    script.titles.clear();
    // One answer for two dialogs: the question takes it, and the finished box that follows is
    // dismissed by default. The question is titled with the library's name for the program, not
    // the service's.
    script.answers = { Riffolo::ListOnline::kCreateCopy };
    clickDownload ("Vocals Out");
    ASSERT_EQ (script.titles.size(), 2);
    EXPECT_EQ (script.titles[0], "My Vocals");
    EXPECT_EQ (downloads()->GetNumChildren(), downloadsBefore + 2);
    auto* alias = downloads()->GetChild (downloads()->GetNumChildren() - 1);
    // My Downloads holds an alias, so the stored program is reached through it before its
    // identifiers are read.
    auto* copy = alias->GetOriginal (true);
    EXPECT_NE (copy->GetXml()->getStringAttribute ("ID"), hexID (8));
    EXPECT_EQ (copy->GetXml()->getStringAttribute ("OriginalID"), copy->GetXml()->getStringAttribute ("ID"));
    EXPECT_EQ (local->GetXml()->getStringAttribute ("Name"), "My Vocals");

    // Overwrite: the library's program takes the content and stays out of My Downloads.
    script.answers = { Riffolo::ListOnline::kOverwriteFound };
    // clickDownload insists on a visible button, so the entry must still read online after the
    // copy was made. A copy lives under another identifier and leaves the entry as it was.
    clickDownload ("Vocals Out");
    EXPECT_EQ (local->GetXml()->getStringAttribute ("Name"), "Vocals Out");
    EXPECT_EQ (local->GetXml()->getStringAttribute ("ID"), hexID (8));
    // Still two more than at the start: one from Lead and one from the copy.
    EXPECT_EQ (downloads()->GetNumChildren(), downloadsBefore + 2);

    // Cancel (Escape) stores and reports nothing.
    script.answers = { Riffolo::ListOnline::kCancelDownload };
    const auto psrCount = psrList()->GetNumChildren();
    clickDownload ("Vocals Out");
    EXPECT_EQ (psrList()->GetNumChildren(), psrCount);

    // Both downloads of Vocals Out are reported under the service's identifier, although the first
    // was stored under a new one. The cancelled and the declined attempts are missing from the
    // list.
    EXPECT_EQ (reported().joinIntoString (","), hexID (1) + "," + hexID (8) + "," + hexID (8));
}

TEST_F (ListOnlineTest, ARivEzaDownloadGoesWithTheLoadedSong)
{
    service.setSearchItems (entry (hexID (3), "Music", "Blues Jam", "Path=\"/etc/shadow\" Tempo=\"96\""));
    open();

    // Without a song nothing happens.
    auto* player = CRFAudioPlayerManager::CreateInstance();
    doubleClick ("Blues Jam");
    EXPECT_EQ (stored (hexID (3), "Music"), nullptr);

    const auto file = playertest::writeWav (folder.get().getChildFile ("Take.wav"), 2, 44100,
                                            [] (int frame, int) { return playertest::tone (330.0, frame); });
    ASSERT_TRUE (CRFPlayerSongLibrary::ImportSong (file));
    // Importing returns before the file is loaded, so both conditions are needed: not loading
    // could also be true before anything has begun.
    ASSERT_TRUE (waitFor ([&] { return ! player->IsLoading() && ! player->isSongEmpty (true); }));

    doubleClick ("Blues Jam");
    ASSERT_TRUE (waitFor ([&] { return ! player->IsLoading(); }));
    auto* song = stored (hexID (3), "Music");
    ASSERT_NE (song, nullptr);
    // The stored song points at the file the user has loaded. The path sent by the service is
    // dropped, while harmless details such as the tempo of 96 are kept.
    EXPECT_EQ (song->GetXml()->getStringAttribute ("Path"), file.getFullPathName());
    EXPECT_TRUE (song->GetXml()->getBoolAttribute ("Downloaded"));
    EXPECT_EQ (song->GetXml()->getStringAttribute ("Place"), "Local");
    EXPECT_EQ (song->GetXml()->getIntAttribute ("Tempo"), 96);
    // The loaded song has taken on the identifier of the download, so the player and the library
    // now speak of the same song.
    EXPECT_EQ (player->GetSongID().toString(), hexID (3));
    EXPECT_EQ (reported().joinIntoString (","), hexID (3));

    // Playback is stopped and the song released before the player goes, while the library it
    // refers to still exists.
    player->Stop();
    player->ClearSong();
    CRFAudioPlayerManager::DestroyInstance();
}

TEST_F (ListOnlineTest, SeveralRowsWithAnOnlineOneShowTheCannotOpenWarning)
{
    service.setSearchItems (entry (hexID (1), "Effect", "A") + entry (hexID (2), "Effect", "B"));
    open();
    list->GetTable()->selectRow (0);
    list->ShowGetInfo();
    EXPECT_EQ (script.titles.size(), 0) << "one row: no warning";
    // This call includes both ends, so rows 0 and 1 are selected. The range for the menu below
    // leaves out its end and needs 2 to mean the same rows.
    list->GetTable()->selectRangeOfRows (0, 1);
    list->ShowGetInfo();
    ASSERT_EQ (script.titles.size(), 1);
    EXPECT_TRUE (script.titles[0].isNotEmpty());
    EXPECT_TRUE (script.messages[0].isNotEmpty());

    // The menu's download entry needs a single row.
    juce::SparseSet<int> two;
    two.addRange ({ 0, 2 });
    const auto menu = list->CreateItemPopupMenu (two);
    juce::PopupMenu::MenuItemIterator it (menu);
    // The download entry must be the first of the menu, as the iterator is moved just once.
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, Riffolo::ListOnline::kMenuDownload);
    EXPECT_FALSE (it.getItem().isEnabled);
}

TEST_F (ListOnlineTest, Screenshot)
{
    // The application's look, as the main window has it.
    CRFLookAndFeel laf;
    const ScopedDefaultLook look (laf);
    // Mixes the three types and leaves some attributes out, so the picture shows empty cells next
    // to filled ones.
    service.setSearchItems (entry (hexID (1), "Effect", "Texas Crunch", "Artist=\"Lone Star\" Author=\"bob\" Genre=\"Blues\"")
                            + entry (hexID (2), "PSR", "Bass Out", "Author=\"carol\" Genre=\"Funk\"")
                            + entry (hexID (3), "Music", "Twelve Bar Jam", "Artist=\"The Examples\" Album=\"Live\" Author=\"dave\"")
                            + entry (hexID (4), "Effect", "Glass Clean", "Author=\"erin\" Genre=\"Pop\""));
    open();
    // Stores the program and makes it current first, so its row is drawn with the marks of a
    // current, downloaded program.
    doubleClick ("Texas Crunch");
    list->GetTable()->selectRow (1);
    list->GetTable()->updateContent();
    RunPendingMessages();
    SaveScreenshot (*list, "library_online_list");

    service.setOverride (FakeRiffoloService::kSearch, HttpResponse::text (500, "x"));
    list->Search();
    settle();
    SaveScreenshot (*list, "library_online_unreachable");
}

// The panel's online tab, as a user opens it from the local programs.
class ListOnlinePanelTest : public ListOnlineTest
{
protected:
    // The panel owns the table here, so it is destroyed before the base fixture takes the search
    // manager away.
    void TearDown() override
    {
        panel.reset();
        ListOnlineTest::TearDown();
    }
    // The library is selected before the panel is built, so the panel opens on it. The fixture
    // keeps ownership and the reference is valid until the panel is reset.
    Riffolo::ListView& openPanel (const juce::Uuid& selected)
    {
        library->SetSelectedLibraryByID (selected, false);
        panel = std::make_unique<Riffolo::ListView>();
        panel->initialize();
        panel->setBounds (0, 70, 1000, 430);
        return *panel;
    }
    // Null while the panel shows a list of another kind, which the tests use to see which table is
    // open. The table can be replaced when a tab is clicked, so the pointer is fetched again after
    // such a change.
    Riffolo::ListOnline* onlineTable() const { return dynamic_cast<Riffolo::ListOnline*> (panel->GetList()); }
    // Stands in for settle, which works on the list member of the base fixture. That member stays
    // null here, so inherited helpers that use it, such as reported and doubleClick, cannot be
    // called from panel tests.
    void settleTable()
    {
        auto* table = onlineTable();
        ASSERT_NE (table, nullptr);
        ASSERT_TRUE (WaitUntil ([&] { return ! table->isSearching() && search->IsSearching() == 0; }, 15000));
        RunPendingMessages();
    }
    // Draws the panel over an opaque dark ground, so that see-through parts do not end up
    // transparent in the picture. The size is taken from the snapshot because it is already
    // scaled: at a scale of 2 the 1000 by 430 panel gives 2000 by 860.
    juce::Image onGround (float scale)
    {
        const auto shot = panel->createComponentSnapshot (panel->getLocalBounds(), true, scale);
        juce::Image image (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff202020));
        g.drawImageAt (shot, 0, 0);
        return image;
    }

    std::unique_ptr<Riffolo::ListView> panel;
};

TEST_F (ListOnlinePanelTest, OnlineTabOpensTheOnlineTableAndTheOrderSearchesAgain)
{
    service.setSearchItems (entry (hexID (1), "Effect", "Texas Crunch"));
    auto& view = openPanel (CRFLibraryManager::kListAllEffects);
    ASSERT_EQ (onlineTable(), nullptr);
    view.GetTab (Riffolo::ListView::kTabOnline).triggerClick();
    RunPendingMessages();
    auto* table = onlineTable();
    ASSERT_NE (table, nullptr) << "the factory's table for the online library";
    EXPECT_EQ (table->GetOriginalSourceList(), library->GetSpecialSourceListByID (CRFLibraryManager::kListOnline, false));
    EXPECT_EQ (views->GetMainListView(), table);
    settleTable();
    ASSERT_EQ (table->getNumRows(), 1);
    // Opening the tab makes a single search, although both the panel and the table take part in
    // it.
    ASSERT_EQ (requestsTo (FakeRiffoloService::kSearch).size(), 1u);
    EXPECT_EQ (requestsTo (FakeRiffoloService::kSearch).back().queryParameter ("o"), "popular");

    // Each order the user picks is a new search of the same table, in that order.
    struct Case { int id; const char* order; };
    // The box counts from 1, as JUCE keeps 0 for no selection, and the preference from 0, so
    // choice 2 is stored as 1 and sent as latest. The cases end on 1 rather than begin with it,
    // because choosing what is already selected sends no notification.
    const Case cases[] { { 2, "latest" }, { 3, "download" }, { 1, "popular" } };
    size_t searches = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.order);
        service.setSearchItems (entry (hexID (1 + c.id), "Effect", juce::String ("By ") + c.order));
        // The synchronous notification means that the preference is stored and the search has
        // started by the time the next line runs.
        Riffolo::ListViewTestAccess::orderCombo (view).setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (prefs->GetIntAttribute ("Search", {}, "OrderOnline", -1), c.id - 1);
        EXPECT_EQ (onlineTable(), table) << "the table stays; only its search starts again";
        EXPECT_TRUE (table->isSearching());
        settleTable();
        // Exactly one more request for each choice, so an order change that searched twice would
        // fail.
        ASSERT_EQ (requestsTo (FakeRiffoloService::kSearch).size(), ++searches);
        EXPECT_EQ (requestsTo (FakeRiffoloService::kSearch).back().queryParameter ("o"), c.order);
        ASSERT_EQ (table->getNumRows(), 1);
        EXPECT_EQ (table->GetItem (0)->GetXml()->getStringAttribute ("Name"), juce::String ("By ") + c.order);
    }

    // Back on a local list the order means nothing: no search is made.
    view.GetTab (Riffolo::ListView::kTabLocal).triggerClick();
    RunPendingMessages();
    EXPECT_EQ (onlineTable(), nullptr);
    EXPECT_FALSE (Riffolo::ListViewTestAccess::orderCombo (view).isVisible());
}

TEST_F (ListOnlinePanelTest, Screenshots)
{
    // The application's look, as the main window has it.
    CRFLookAndFeel laf;
    const ScopedDefaultLook look (laf);
    service.setSearchItems (entry (hexID (1), "Effect", "Texas Crunch", "Artist=\"Lone Star\" Author=\"bob\" Genre=\"Blues\"")
                            + entry (hexID (2), "PSR", "Bass Out", "Author=\"carol\" Genre=\"Funk\"")
                            + entry (hexID (3), "Music", "Twelve Bar Jam", "Artist=\"The Examples\" Album=\"Live\" Author=\"dave\"")
                            + entry (hexID (4), "Effect", "Glass Clean", "Author=\"erin\" Genre=\"Pop\""));
    // Set before the panel exists, so the search box has to pick the words up when it is built.
    search->SetSearchWords ("crunch", false);
    openPanel (CRFLibraryManager::kListOnline);
    settleTable();
    onlineTable()->GetTable()->selectRow (1);
    RunPendingMessages();
    EXPECT_EQ (Riffolo::ListViewTestAccess::searchBox (*panel).GetLabel().getText(), "crunch");
    SaveScreenshots ("library_panel_online", [this] (float scale) { return onGround (scale); });

    // A search the service does not answer in time: the busy spokes, then the failure's own text.
    auto slow = HttpResponse::text (200, "<Library/>");
    // Long enough to take the pictures of the busy state, and past the read time-out, so the same
    // search then ends as failed.
    slow.delayBeforeReplyMs = 5000;
    service.setOverride (FakeRiffoloService::kSearch, slow);
    onlineTable()->Search();
    RunPendingMessages();
    // Guards the pictures below: if the search had already ended they would show the wrong state
    // under the searching name.
    ASSERT_TRUE (onlineTable()->isSearching());
    ASSERT_EQ (onlineTable()->getNumRows(), 0);
    onGround (1.0f); // the first empty paint starts the spokes' timer
    SaveScreenshots ("library_panel_searching", [this] (float scale) { return onGround (scale); });
    settleTable();
    EXPECT_TRUE (Riffolo::ListOnlineTestAccess::hasSearchFailed (*onlineTable()));
    SaveScreenshots ("library_panel_search_failed", [this] (float scale) { return onGround (scale); });

    // Done here and not left to TearDown, because the look is a local of this test and would be
    // gone before the panel that draws with it.
    panel.reset();
}
} // namespace
