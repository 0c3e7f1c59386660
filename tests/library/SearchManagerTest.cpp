// The search manager: local searches, online searches against the local fake service, the order of
// merged results and which request wins.
#include "support/OnlineTestSupport.h"

#include "library/CRFSearchManager.h"
#include "library/CRFSearchXmlTree.h"
#include "library/CSearchIdList.h"

#include <atomic>

using namespace riffolo::test;

namespace
{
// Keeps its own copies of what the manager hands over, so a test can look at them long after the
// callback has returned. The mutex guards results, ids and uploads, while words is appended
// without it. Results and ids grow together under one lock, so ids[n] belongs to results[n]. The
// tests index the lists without locking, once a wait has shown that the delivery is over.
struct Recorder : CRFSearchListener
{
    void OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement* result, const juce::Uuid& id) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // A deep copy, so nothing here depends on how long the element passed in lives.
        results.emplace_back (new juce::XmlElement (*result));
        ids.push_back (id);
    }
    void OnRFSearchMatchesReturned (CRFSearchManager*, const std::shared_ptr<const CRFSearchMatches>& matches,
                                    const juce::Uuid& id) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Matches are turned into the same XML form as the other callback's results, so a test can
        // check either kind through one list and one count.
        results.push_back (CRFSearchXmlTree::CreateResult (*matches, id));
        ids.push_back (id);
    }
    void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& words) override { this->words.add (words); }
    void OnRFUploadFinished (CRFSearchManager*, int status) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        uploads.push_back (status);
    }
    // Takes the lock because waitFor polls it while a delivery may be appending.
    size_t count() { const std::lock_guard<std::mutex> lock (mutex); return results.size(); }

    std::mutex mutex;
    std::vector<std::unique_ptr<juce::XmlElement>> results;
    std::vector<juce::Uuid> ids;
    std::vector<int> uploads;
    juce::StringArray words;
};

// The items are pasted in as raw XML, so the caller has to pass them well formed and escaped. A
// parse failure is only recorded: the function still returns, with null. The caller owns the list.
std::unique_ptr<juce::XmlElement> makeList (const juce::String& place, const juce::String& itemsXml)
{
    auto list = juce::parseXML ("<Library Place=\"" + place + "\">" + itemsXml + "</Library>");
    EXPECT_NE (list, nullptr);
    return list;
}

// An item without a Name adds an empty entry rather than being skipped. An unexpected match on an
// unnamed item therefore shows up as a doubled comma, such as "1,2,3,,6", and fails the
// comparison.
juce::StringArray names (const juce::XmlElement& result)
{
    juce::StringArray out;
    for (const auto* item : result.getChildIterator())
        out.add (item->getStringAttribute ("Name"));
    return out;
}

// Gives each test a manager of its own with the recorder already listening, so counts start at
// zero and no search is carried over from another test.
class SearchManagerTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        manager = CRFSearchManager::CreateInstance();
        manager->AddListener (&recorder);
    }
    void TearDown() override
    {
        // The recorder is never taken off the manager, so the manager has to go while the recorder
        // still exists. It also goes before the base class undoes its own set-up, the reverse of
        // the order in SetUp.
        CRFSearchManager::DestroyInstance();
        OnlineTest::TearDown();
    }

    // Each call makes a new identifier, so two calls are two competing requests and never parts of
    // one merged result.
    juce::Uuid searchOnline (const juce::String& words = "w")
    {
        return manager->Search (words, juce::Uuid(), CRFSearchManager::SearchScopeAll, 100,
                                Riffolo::SearchTargetEffect, Riffolo::SearchOrderPopular);
    }

    CRFSearchManager* manager = nullptr;
    Recorder recorder;
};
} // namespace

// Each term has to occur somewhere in the item, but different terms may be found in different
// attributes.
TEST (LocalSearch, MatchesEveryTermInAnyOfTheFiveAttributes)
{
    // Item 4 has "blue" in Genre but "band" only in Comment, and the fifth item has it only in
    // Other. Neither of those attributes is searched, so both items stay out of every expected
    // list.
    const auto list = makeList ("Local",
        "<Item Name=\"1\" Artist=\"THE BAND\" Album=\"blue sky\"/>"
        "<Item Name=\"2\" Artist=\"the band\"/>"
        "<Item Name=\"3\" SongName=\"band\tblue\"/>"
        "<Item Name=\"4\" Genre=\"Blues\" Comment=\"band\"/>"
        "<Item Other=\"band\"/>"
        "<Item Name=\"6\" Album=\"Sky\" Genre=\"band\"/>");
    struct Case { const char* words; const char* expected; };
    // Expected names are in document order. For "sky band", item 1 has "sky" in Album and "band"
    // in Artist, and item 6 has them in Album and Genre.
    const Case cases[] = {
        { "band BLUE", "1,3" },         // 1: one term in Artist, the other in Album
        { "  band  ", "1,2,3,6" },
        { "band\tblue", "3" },           // a tab does not separate
        { "sky band", "1,6" },
        { "nothing", "" },
    };
    for (const auto& c : cases)
    {
        const auto result = CRFSearchXmlTree::CreateResult (c.words, *list, juce::Uuid());
        EXPECT_EQ (names (*result).joinIntoString (","), c.expected) << c.words;
    }
}

// The expected value is computed by containsIgnoreCase for each pair, not written down, so a text
// or term can be added without working out its answer.
TEST (LocalSearch, TermsMatchAsContainsIgnoreCaseDoes)
{
    // Prefixes that repeat, a term at the very end, one longer than the text, letters beyond ASCII.
    const char* const texts[] = { "aaab", "Xab", "ab", "a", "", "Straße", "ÄRGER über", "caf\xc3\xa9" };
    // "aab" in "aaab" starts at index 1: a matcher that gives up on index 0 after two letters and
    // goes on behind them would miss it. "r ü" holds a blank on purpose, since Matches takes
    // finished terms and must not split them again.
    const char* const terms[] = { "aab", "AB", "b", "abc", "ß", "äRg", "ÜBER", "É", "é", "r ü" };
    for (const char* text : texts)
    {
        juce::XmlElement item ("Item");
        // Only one searched attribute is set, so the item matches exactly when this text contains
        // the term.
        item.setAttribute ("Genre", juce::String::fromUTF8 (text));
        for (const char* term : terms)
        {
            const auto t = juce::String::fromUTF8 (term);
            EXPECT_EQ (CRFSearchXmlTree::Matches (item, { t }), juce::String::fromUTF8 (text).containsIgnoreCase (t))
                << text << " / " << term;
        }
    }
}

TEST_F (SearchManagerTest, SharedSourceIsOnlyReadAndCanBeSearchedAgain)
{
    std::shared_ptr<const juce::XmlElement> list (
        makeList ("Mine", "<Item Name=\"a\" Artist=\"x\" Place=\"Other\"/><Item Name=\"b\" Album=\"X y\"/>"));
    // A textual snapshot, compared at the end to show that the search did not write to the shared
    // document.
    const auto before = list->toString();

    // Blank words or a missing list give a null identifier, and no search is started.
    EXPECT_TRUE (manager->SearchShared ("  ", list, juce::Uuid()).isNull());
    EXPECT_TRUE (manager->SearchShared ("x", nullptr, juce::Uuid()).isNull());
    EXPECT_EQ (manager->IsSearching(), 0);

    // The second round searches for both letters: "b" has them in Album "X y", while "a" has only
    // x in Artist and drops out.
    for (const char* words : { "x", " y x " })
    {
        const juce::Uuid id;
        EXPECT_EQ (manager->SearchShared (words, list, id), id);
        // Waiting for idle keeps the second search from superseding the first, which would leave
        // one result instead of two. It also means both results have been delivered when they are
        // counted below.
        ASSERT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));
    }
    ASSERT_EQ (recorder.count(), 2u);
    EXPECT_EQ (names (*recorder.results[0]).joinIntoString (","), "a,b");
    EXPECT_EQ (names (*recorder.results[1]).joinIntoString (","), "b");
    EXPECT_EQ (recorder.results[1]->getStringAttribute ("Name"), "y x");
    EXPECT_EQ (recorder.results[0]->getChildElement (0)->getStringAttribute ("Place"), "Mine");

    // The caller's document is as it was, and the search holds it no longer.
    EXPECT_EQ (list->toString(), before);
    // Only the local pointer is left, so the manager released its share once the search was done.
    EXPECT_EQ (list.use_count(), 1);
}

TEST_F (SearchManagerTest, KeystrokesFindWhatOneFullPassFinds)
{
    // Words typed on, taken back and replaced over one list, then over the list again after an item
    // was renamed, one added and one removed: every result is exactly that of a full pass over the
    // document searched, and a search typed on over a new document never keeps to the old matches.
    const auto doc = [] (const char* items) {
        // Each call parses a document of its own, so before and after are separate objects even
        // where their items agree.
        return std::shared_ptr<const juce::XmlElement> (makeList ("Mine", juce::String::fromUTF8 (items)));
    };
    // The literals are split after \x9f because a hex escape takes in every hex digit that
    // follows, and the "e" behind it is one.
    const auto before = doc ("<Item Name=\"abc\" Artist=\"Band 12\"/>"
                             "<Item Name=\"abd\" Album=\"Zebra\" Place=\"Other\"/>"
                             "<Item Name=\"xyz\" Genre=\"Blues\" SongName=\"AB\"/>"
                             "<Item Name=\"Stra\xc3\x9f" "e\" Artist=\"\xc3\x84rger\"/>"
                             "<Item Other=\"ab\"/>"
                             "<Item Name=\"band\tab\"/>");
    // Compared with the first document, "abc" is now "qqq", "abd" is gone and "zabc" is new. An
    // "ab" search that reused the old matches would still give abc and abd and would miss zabc.
    const auto after = doc ("<Item Name=\"qqq\" Artist=\"Band 12\"/>"
                            "<Item Name=\"xyz\" Genre=\"Blues\" SongName=\"AB\"/>"
                            "<Item Name=\"Stra\xc3\x9f" "e\" Artist=\"\xc3\x84rger\"/>"
                            "<Item Name=\"zabc\" Album=\"12\"/>"
                            "<Item Other=\"ab\"/>"
                            "<Item Name=\"band\tab\"/>");
    struct Step
    {
        // A reference, so steps over the same document pass the very same object, also when the
        // last step returns to the first one. Both documents must outlive the table.
        const std::shared_ptr<const juce::XmlElement>& source;
        const char* words;
        const char* expected;
    };
    // The order matters, as each step starts from what the one before left behind. For "ab band
    // 1", "abc" stays because its Artist "Band 12" holds both "band" and "1", while the item named
    // with the tab has no "1" and falls out.
    const Step steps[] = {
        { before, "a", "abc,abd,xyz,Stra\xc3\x9f" "e,band\tab" },
        { before, "ab", "abc,abd,xyz,band\tab" }, // typed on
        { before, "abc", "abc" },
        { before, "ab", "abc,abd,xyz,band\tab" }, // taken back
        { before, "ab band", "abc,band\tab" },    // a word more
        { before, "ab band 1", "abc" },
        { before, " band  ab ", "abc,band\tab" }, // the same words in another order, blanks around
        { before, "band\tab", "band\tab" },       // a tab does not separate
        { before, "ZEBRA", "abd" },               // replaced
        { before, "\xc3\xa4r", "Stra\xc3\x9f" "e" }, // letters beyond ASCII
        { before, "\xc3\xa4rgers", "" },
        { before, "ab", "abc,abd,xyz,band\tab" },
        { after, "ab", "xyz,zabc,band\tab" },     // the same words over the changed list
        { after, "abc", "zabc" },                 // typed on there
        { after, "ab 12", "zabc" },
        { before, "ab 12", "abc" },               // back to the old document
    };
    size_t delivered = 0;
    for (const auto& step : steps)
    {
        const auto words = juce::String::fromUTF8 (step.words);
        const juce::Uuid id;
        ASSERT_EQ (manager->SearchShared (words, step.source, id), id);
        // One result is awaited per step before the next search starts, so no step can supersede
        // another and the results line up with the steps.
        ASSERT_TRUE (waitFor ([&] { return recorder.count() == delivered + 1; })) << step.words;
        const auto& result = *recorder.results[delivered++];
        // The reference is built from scratch with the same identifier and with trimmed words,
        // because a delivered result carries the trimmed words as its Name and the whole XML text
        // is compared below.
        const auto full = CRFSearchXmlTree::CreateResult (words.trim(), *step.source, id);
        EXPECT_EQ (names (result).joinIntoString (","), juce::String::fromUTF8 (step.expected)) << step.words;
        EXPECT_EQ (result.toString(), full->toString()) << step.words;
    }
}

TEST_F (SearchManagerTest, RemovingAListenerWaitsForTheResultBeingHandedToIt)
{
    // A listener still busy with a result when it is removed, as a list view closing meanwhile.
    struct Slow : CRFSearchListener
    {
        // SearchShared delivers through this callback, so it is the one that has to be slow.
        void OnRFSearchMatchesReturned (CRFSearchManager*, const std::shared_ptr<const CRFSearchMatches>&,
                                        const juce::Uuid&) override
        {
            entered.signal();
            // The signal comes before the sleep, so the removal below starts while this callback
            // is still running. A removal that did not wait would return with finished still
            // false.
            juce::Thread::sleep (300);
            finished = true;
        }
        juce::WaitableEvent entered;
        // Atomic because the callback sets it on another thread than the one that checks it.
        std::atomic<bool> finished { false };
    } slow;
    manager->AddListener (&slow);

    std::shared_ptr<const juce::XmlElement> list (makeList ("Mine", "<Item Name=\"a\"/>"));
    manager->SearchShared ("a", list, juce::Uuid());
    ASSERT_TRUE (slow.entered.wait (10000));
    // The listener lives on this test's stack, so it must be off the manager, with no callback
    // still inside it, before the test returns.
    manager->RemoveListenerAndWait (&slow);
    EXPECT_TRUE (slow.finished);
    ASSERT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));
}

TEST_F (SearchManagerTest, LocalResultCarriesTheListsPlace)
{
    // The item's own Place differs from the list's, to show which of the two the result takes.
    auto list = makeList ("MyPlace", "<Item Name=\"a\" Artist=\"x\" Place=\"Other\"/><Item Name=\"b\"/>");
    const juce::Uuid id;
    // The returned identifier means the search was accepted, and with that the manager owns the
    // released list.
    EXPECT_EQ (manager->Search (" x ", list.release(), id), id);
    ASSERT_TRUE (waitFor ([&] { return recorder.count() == 1; }));

    const auto& result = *recorder.results[0];
    EXPECT_EQ (result.getStringAttribute ("Name"), "x");
    EXPECT_EQ (result.getStringAttribute ("SearchID"), id.toString());
    // The result as a whole is marked "Local", while each item in it gets the Place of the list it
    // came from, here "MyPlace" instead of its own "Other".
    EXPECT_EQ (result.getStringAttribute ("Place"), "Local");
    ASSERT_EQ (result.getNumChildElements(), 1);
    EXPECT_EQ (result.getChildElement (0)->getStringAttribute ("Place"), "MyPlace");
}

// A null identifier means the manager did not take the list. That is why get() is passed here and
// not release(): the test's pointer remains the owner and frees the list.
TEST_F (SearchManagerTest, BlankWordsStartNothingAndLeaveTheSourceWithTheCaller)
{
    auto list = makeList ("Local", "<Item Name=\"a\"/>");
    for (const char* words : { "", "   " })
        EXPECT_TRUE (manager->Search (words, list.get(), juce::Uuid()).isNull());
    EXPECT_TRUE (manager->Search ("a", nullptr, juce::Uuid()).isNull());
    EXPECT_EQ (list->getNumChildElements(), 1); // still ours
    EXPECT_EQ (manager->IsSearching(), 0);
}

TEST_F (SearchManagerTest, ALaterSearchSupersedesAnEarlierOne)
{
    // A's result comes after B's: it is still outdated and goes unseen.
    auto slow = HttpResponse::text (200, "<r><search><results><items><Item Name=\"old\"/></items></results></search></r>");
    // The delay makes the first search answer after the second one has been delivered.
    slow.delayBeforeReplyMs = 200;
    service.setOverride (FakeRiffoloService::kSearch, slow);
    const auto first = searchOnline ("a");

    auto list = makeList ("Local", "<Item Name=\"new\" Artist=\"b\"/>");
    const auto second = manager->Search ("b", list.release(), juce::Uuid());
    ASSERT_TRUE (waitFor ([&] { return recorder.count() == 1; }));
    // Makes sure the first search really reached the service. Without this the count below could
    // hold merely because that request was never sent.
    ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kSearch, 1, 10000));
    EXPECT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));
    EXPECT_EQ (recorder.count(), 1u);
    EXPECT_TRUE (recorder.ids[0] == second);
    EXPECT_EQ (names (*recorder.results[0]).joinIntoString (","), "new");

    // A's result comes while B is still outstanding (B waits behind A on the one worker): dropped.
    service.setSearchItems ("<Item Name=\"x\"/>");
    // From here on the service answers without delay, with the item set above.
    service.clearOverride (FakeRiffoloService::kSearch);
    searchOnline ("c");
    const auto fourth = searchOnline ("d");
    ASSERT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));
    // One more than before although two searches were started: only the later of them was
    // delivered.
    ASSERT_EQ (recorder.count(), 2u);
    EXPECT_TRUE (recorder.ids[1] == fourth);
    EXPECT_EQ (recorder.results[1]->getStringAttribute ("Name"), "d");
    // The two must have had different identifiers, as results under the same one would be merged
    // instead of superseded.
    EXPECT_FALSE (first == second);
}

TEST_F (SearchManagerTest, ResultsUnderOneIdentifierMergeLocalFirst)
{
    // The online search goes out first and answers last; the local part waits for it.
    auto slow = HttpResponse::text (200, "<r><search><results><items><Item Name=\"o1\"/><Item Name=\"o2\"/></items></results></search></r>");
    slow.delayBeforeReplyMs = 200;
    service.setOverride (FakeRiffoloService::kSearch, slow);
    // The same identifier goes to both searches, which makes them parts of one request.
    const juce::Uuid shared;
    manager->Search (" w ", shared, CRFSearchManager::SearchScopeArtist, 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    manager->Search ("l", makeList ("Local", "<Item Name=\"l1\" Artist=\"l\"/><Item Name=\"l2\" Album=\"L\"/>").release(), shared);
    ASSERT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));

    // One delivery for two searches: the first part to finish is held until the other is there
    // too.
    ASSERT_EQ (recorder.count(), 1u);
    const auto& merged = *recorder.results[0];
    EXPECT_EQ (names (merged).joinIntoString (","), "l1,l2,o1,o2");
    // The merged result keeps the attributes of the part that arrived first, here the local one,
    // since the online reply is delayed.
    EXPECT_EQ (merged.getStringAttribute ("Place"), "Local");
    EXPECT_EQ (service.server().requests()[0].queryParameter ("s"), "artist");
    // The service gets the words as typed, blanks included, unlike the trimmed Name of a local
    // result.
    EXPECT_EQ (service.server().requests()[0].queryParameter ("q"), " w ");
}

// The merger takes over each element it is given, hence the release() calls. The first becomes the
// pending result and keeps its Place. The children then go from "o" to "a,b,o" to "a,b,o,p", so
// local items keep their own order in front, and a null part changes nothing.
TEST (SearchMerge, LocalChildrenGoInFrontAndOthersBehind)
{
    std::unique_ptr<juce::XmlElement> pending;
    CRFSearchManager::XmlElementMerger (pending, juce::parseXML ("<Library Place=\"Online\"><Item Name=\"o\"/></Library>").release());
    CRFSearchManager::XmlElementMerger (pending, juce::parseXML ("<Library Place=\"Local\"><Item Name=\"a\"/><Item Name=\"b\"/></Library>").release());
    CRFSearchManager::XmlElementMerger (pending, juce::parseXML ("<Library Place=\"Online\"><Item Name=\"p\"/></Library>").release());
    CRFSearchManager::XmlElementMerger (pending, nullptr);
    EXPECT_EQ (names (*pending).joinIntoString (","), "a,b,o,p");
    EXPECT_EQ (pending->getStringAttribute ("Place"), "Online");
}

// The list goes from a,b,a to a,b to b. After the first removal b stands at the end, yet a is
// still the latest: what counts is which request was added last, not the last entry left. Once a
// is gone altogether, b does not move up, and no request is the latest.
TEST (SearchIdList, LatestIsTheRequestAddedLast)
{
    CSearchIdList list;
    const juce::Uuid a, b;
    EXPECT_FALSE (list.isLatest (a));
    list.add (a);
    list.add (b);
    list.add (a);
    EXPECT_TRUE (list.isLatest (a));
    list.remove (a); // the entry nearest the end
    EXPECT_TRUE (list.contains (a));
    EXPECT_TRUE (list.isLatest (a));
    EXPECT_FALSE (list.isLatest (b)); // b's result would now be outdated
    list.remove (a);
    EXPECT_FALSE (list.contains (a));
    EXPECT_FALSE (list.isLatest (a));
    EXPECT_FALSE (list.isLatest (b));
}

// The flag decides whether listeners hear of a change. The repeated "a" is no change and stays
// silent, and "A" is stored without a call. The words are checked without waiting, so the listener
// is called before SetSearchWords returns.
TEST_F (SearchManagerTest, SearchWordsNotifyOnlyWhenTheyChange)
{
    manager->SetSearchWords ("a", true);
    manager->SetSearchWords ("a", true);
    manager->SetSearchWords ("A", false);
    EXPECT_EQ (recorder.words, juce::StringArray ("a"));
    EXPECT_EQ (manager->GetSearchWords(), "A");
}

TEST_F (SearchManagerTest, UploadsAndDownloadCountsCountAsSearching)
{
    auto slowPost = HttpResponse::text (200, "<r><post status=\"201\"/></r>");
    // The delay keeps the upload outstanding long enough for the IsSearching check below to see
    // it.
    slowPost.delayBeforeReplyMs = 300;
    service.setOverride (FakeRiffoloService::kPost, slowPost);
    ASSERT_EQ (user().update ("alice", "secret"), 202);

    juce::XmlElement item ("Item");
    manager->UploadProgram ({ &item });
    // An upload shows as bit 2. The mask leaves the other bits out of the check.
    EXPECT_EQ (manager->IsSearching() & 2, 2);
    // The recorder has no locked accessor for uploads, so the predicate takes the mutex itself.
    ASSERT_TRUE (waitFor ([&] { const std::lock_guard<std::mutex> l (recorder.mutex); return recorder.uploads.size() == 1; }));
    // The status comes from the reply's post element, not from the HTTP status, which is 200 here.
    EXPECT_EQ (recorder.uploads[0], 201);
    EXPECT_TRUE (waitFor ([&] { return manager->IsSearching() == 0; }));

    manager->UpDownloadCount (" 0123456789abcdef0123456789abcdef ");
    ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kFavorite, 1, 10000));
    // The blanks around the identifier are gone when it reaches the service. The last request is
    // the one to look at, as the upload was sent before it.
    EXPECT_EQ (service.server().requests().back().queryParameter ("id"), "0123456789abcdef0123456789abcdef");
}

TEST_F (SearchManagerTest, ShutDownWithAnOnlineSearchInFlight)
{
    set ("ReadTimeout", "120");
    auto stuck = HttpResponse::text (200, "<r/>");
    // The reply is held back for two minutes, so DestroyInstance can only return within the limit
    // below by abandoning the request.
    stuck.delayBeforeReplyMs = 120000;
    service.setOverride (FakeRiffoloService::kSearch, stuck);
    searchOnline();
    // Shutdown must not start before the request is at the service, or it would only cancel a
    // search that was still waiting.
    ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kSearch, 1, 10000));
    const auto start = std::chrono::steady_clock::now();
    CRFSearchManager::DestroyInstance();
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (2500));
    // An abandoned search hands nothing to its listeners.
    EXPECT_EQ (recorder.count(), 0u);
    manager = CRFSearchManager::CreateInstance(); // for TearDown
}
