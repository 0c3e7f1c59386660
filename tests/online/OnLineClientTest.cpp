// The online client against the local fake service: requests, replies, failures and shut-down.
#include "support/OnlineTestSupport.h"

#include "online/CRFEncryption.h"
#include "online/CRFOnLine.h"
#include "online/CRFOnLineRequest.h"
#include "online/CRFOnLineSearch.h"

#include <juce_events/juce_events.h>

using namespace riffolo::test;

namespace
{
// Collects what the client reports. Status codes of uploads and of user validations go into the
// same list, so a test should have just one of these under way at a time.
struct Recorder : CRFOnLineListener
{
    void OnRFOnLineSearchReturned (const juce::Uuid& id, juce::XmlElement* library) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        ids.push_back (id);
        // The listener takes over the element: the raw pointer becomes a unique_ptr here.
        results.emplace_back (library);
        // Runs with the mutex held, so the hook must not call resultCount() or statusCount(),
        // which lock it again.
        if (onSearch)
            onSearch();
    }
    void OnRFOnLinePostReturned (int status) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        statuses.push_back (status);
    }
    void OnRFOnLineUserValidationFinished (int status) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        statuses.push_back (status);
    }
    size_t resultCount() { const std::lock_guard<std::mutex> lock (mutex); return results.size(); }
    size_t statusCount() { const std::lock_guard<std::mutex> lock (mutex); return statuses.size(); }

    std::mutex mutex;
    std::vector<juce::Uuid> ids;
    std::vector<std::unique_ptr<juce::XmlElement>> results;
    std::vector<int> statuses;
    std::function<void()> onSearch;
};

class OnLineClientTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        client = std::make_unique<CRFOnLine>();
        client->AddListener (&recorder);
    }
    void TearDown() override
    {
        // The client goes first, while the service and the settings it uses still exist. The
        // recorder is declared before the client and so also outlives it.
        client.reset();
        OnlineTest::TearDown();
    }

    // Sends a search and returns its result. The reference stays good when more results arrive,
    // because the list holds pointers and the elements themselves do not move.
    juce::XmlElement& searchAndWait (const juce::String& words = "w")
    {
        // Counted before sending, so that a quick result is not mistaken for an old one.
        const auto before = recorder.resultCount();
        client->Search (words, juce::Uuid(), "all", 100, Riffolo::SearchTargetEffect, Riffolo::SearchOrderPopular);
        EXPECT_TRUE (waitFor ([&] { return recorder.resultCount() > before; }));
        return *recorder.results.back();
    }

    // The same pattern for an upload; returns the status the listener was told.
    int uploadAndWait (std::vector<juce::XmlElement*> items)
    {
        const auto before = recorder.statusCount();
        client->Post (items);
        EXPECT_TRUE (waitFor ([&] { return recorder.statusCount() > before; }));
        return recorder.statuses.back();
    }

    Recorder recorder;
    std::unique_ptr<CRFOnLine> client;
};
} // namespace

TEST_F (OnLineClientTest, SearchSendsItsParametersWithoutToken)
{
    struct Case
    {
        const char* words; const char* scope; int count; int target; int order;
        const char* expectedQuery;
    };
    // Empty words or an empty scope leave out their parameter, as do target 0 and numbers outside
    // the known range, such as order 3 or -1. Blanks around the words are sent along as %20.
    const Case cases[] = {
        { "", "", 100, 0, 3, "n=100" },
        { " two words ", "all", 100, 1, 0, "q=%20two%20words%20&s=all&n=100&f=fx&o=popular" },
        { "x", "genre", 5, 2, 1, "q=x&s=genre&n=5&f=psr&o=latest" },
        { "x", "", 1, 3, 2, "q=x&n=1&f=jam&o=download" },
        { "x", "", 1, 4, -1, "q=x&n=1" },
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so that the wait and front() below see this search and not the
        // one before.
        service.server().clearRequests();
        client->Search (c.words, juce::Uuid(), c.scope, c.count, Riffolo::SearchTarget (c.target), Riffolo::SearchOrder (c.order));
        ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kSearch, 1, 10000));
        const auto request = service.server().requests().front();
        EXPECT_EQ (request.query, c.expectedQuery) << c.words;
        EXPECT_EQ (request.header ("User-Agent"), "Riffolo/3.09.0");
        EXPECT_FALSE (request.hasHeader ("X-WSSE"));
    }
}

TEST_F (OnLineClientTest, SearchResultIsALibraryOfOnlineItems)
{
    // The first item claims to be local and has a child, and a foreign element stands between the
    // two items. The result must have both items, marked Online, with the child kept and the
    // foreign element gone.
    service.setSearchItems ("<Item Name=\"a\" Place=\"Local\"><Routing/></Item><Other/><Item Name=\"b\"/>");
    const juce::Uuid id;
    client->Search (" words ", id, "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderLatest);
    ASSERT_TRUE (waitFor ([&] { return recorder.resultCount() == 1; }));

    const auto& library = *recorder.results[0];
    // The caller's identifier comes back unchanged, which is how a result is matched to its
    // search.
    EXPECT_EQ (recorder.ids[0], id);
    EXPECT_EQ (library.getTagName(), "Library");
    EXPECT_EQ (library.getStringAttribute ("Name"), " words ");
    EXPECT_EQ (library.getStringAttribute ("SearchID"), id.toString());
    EXPECT_EQ (library.getStringAttribute ("Place"), "Online");
    ASSERT_EQ (library.getNumChildElements(), 2);
    EXPECT_EQ (library.getChildElement (0)->getStringAttribute ("Place"), "Online");
    EXPECT_NE (library.getChildElement (0)->getChildByName ("Routing"), nullptr);
    EXPECT_EQ (library.getChildElement (1)->getStringAttribute ("Name"), "b");
}

TEST_F (OnLineClientTest, UnusableRepliesGiveAnEmptyResult)
{
    // 2000 copies of 7 characters make 14000, of which 100 arrive.
    auto broken = HttpResponse::text (200, juce::String::repeatedString ("<Item/>", 2000));
    broken.truncateBodyAt = 100;
    HttpResponse dropped;
    dropped.closeWithoutReply = true;
    // The oversized reply is just above the limit: dividing by 7 rounds down, and the extra copy
    // makes up for it. A limit of 100 would give 15 copies and 105 characters.
    const std::pair<const char*, HttpResponse> cases[] = {
        { "not XML", HttpResponse::text (200, "<html><body>oops") },
        { "error page", HttpResponse::text (500, "Internal error", "text/plain") },
        { "oversized", HttpResponse::text (200, "<r>" + juce::String::repeatedString ("<Item/>", int (CRFOnLineRequest::kMaxReplyBytes / 7) + 1) + "</r>") },
        { "cut off", broken },
        { "dropped", dropped },
    };
    for (const auto& [name, response] : cases)
    {
        service.setOverride (FakeRiffoloService::kSearch, response);
        const auto& library = searchAndWait();
        EXPECT_EQ (library.getNumChildElements(), 0) << name;
        // A failed search still delivers a library element and not null, so a listener need not
        // tell the cases apart.
        EXPECT_EQ (library.getStringAttribute ("Place"), "Online") << name;
    }
}

TEST_F (OnLineClientTest, ASlowServerEndsInTheTimeOutWhileTheMessageThreadRuns)
{
    auto slow = HttpResponse::text (200, "<r><search><results><items><Item/></items></results></search></r>");
    slow.delayBeforeReplyMs = 30000; // far beyond the read time-out of 1 s
    service.setOverride (FakeRiffoloService::kSearch, slow);

    // Timer callbacks arrive on the message thread, so they stop counting if something blocks it.
    struct Ticker : juce::Timer
    {
        void timerCallback() override { ++ticks; }
        std::atomic<int> ticks { 0 };
    } ticker;
    ticker.startTimer (10);

    client->Search ("w", juce::Uuid(), "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    // The loop has to run the messages itself, in slices of 5 ms, or neither the timer nor the
    // result would get through. The limit of 3000 ticks at 10 ms ends it after about 30 s if no
    // result comes.
    while (recorder.resultCount() == 0 && ticker.ticks < 3000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ASSERT_EQ (recorder.resultCount(), 1u);
    EXPECT_EQ (recorder.results[0]->getNumChildElements(), 0);
    // A wait of about 1 s leaves room for some 100 ticks, so 20 is a cautious lower bound that a
    // blocked thread would miss.
    EXPECT_GT (ticker.ticks.load(), 20); // the message thread kept running while the request waited
}

TEST_F (OnLineClientTest, SearchReturnsAtOnceAndTheSecondWaitsForTheFirstResult)
{
    auto slow = HttpResponse::text (200, "<r/>");
    // Longer than the 250 ms allowed below for both calls, so a Search that waited for its reply
    // would be caught.
    slow.delayBeforeReplyMs = 300;
    service.setOverride (FakeRiffoloService::kSearch, slow);

    std::vector<int> requestsSeenAtDelivery;
    // Notes how many requests the server has seen when each result is delivered. It does not touch
    // the recorder, whose mutex is held at that moment.
    recorder.onSearch = [&] { requestsSeenAtDelivery.push_back (service.server().requestCount (FakeRiffoloService::kSearch)); };
    const auto start = std::chrono::steady_clock::now();
    client->Search ("a", juce::Uuid(), "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    client->Search ("b", juce::Uuid(), "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (250));
    EXPECT_TRUE (client->IsSearching());

    ASSERT_TRUE (waitFor ([&] { return recorder.resultCount() == 2; }));
    // One request at the first delivery shows that the second search had not been sent yet; side
    // by side they would give 2 and 2.
    EXPECT_EQ (requestsSeenAtDelivery, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (recorder.results[0]->getStringAttribute ("Name"), "a");
    EXPECT_TRUE (waitFor ([&] { return ! client->IsSearching(); }));
}

TEST_F (OnLineClientTest, UploadWhileLoggedOutIsRefusedWithoutARequest)
{
    juce::XmlElement item ("Item");
    // The 401 is the client's own answer, as the next line shows that nothing was sent.
    EXPECT_EQ (uploadAndWait ({ &item }), 401);
    EXPECT_EQ (service.server().requestCount (FakeRiffoloService::kPost), 0);
}

TEST_F (OnLineClientTest, UploadSendsCopiesOverHttpsWithTheUsersToken)
{
    ASSERT_EQ (user().update ("alice", "secret"), 202);

    auto song = std::make_unique<juce::XmlElement> ("Item");
    song->setAttribute ("Type", "Music");
    song->setAttribute ("Path", "/home/alice/Music/My Song.mp3");
    auto program = std::make_unique<juce::XmlElement> ("Item");
    program->setAttribute ("Type", "Effect_300");
    program->setAttribute ("Name", "Crunch & \"Lead\"");

    // Post must copy the elements before it returns, because they are destroyed in the next two
    // lines while the request may still be waiting.
    client->Post ({ song.get(), program.get() });
    song.reset(); // the caller's elements may go at once
    program.reset();
    ASSERT_TRUE (waitFor ([&] { return recorder.statusCount() == 1; }));
    EXPECT_EQ (recorder.statuses[0], 201);

    const auto request = service.server().requests().back();
    EXPECT_TRUE (request.tls);
    EXPECT_EQ (request.method, "POST");
    const auto uploads = service.uploadedDocuments();
    ASSERT_EQ (uploads.size(), 1u);
    EXPECT_TRUE (uploads[0].startsWith ("<?xml"));
    const auto document = juce::parseXML (uploads[0]);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "riffolo_api");
    EXPECT_EQ (document->getStringAttribute ("version"), "1.0.0.0");
    ASSERT_EQ (document->getNumChildElements(), 2);
    // The directories are cut off, so the user's folder names do not leave the computer.
    EXPECT_EQ (document->getChildElement (0)->getStringAttribute ("Path"), "My Song.mp3");
    // The ampersand and the quotes must survive both the XML and the form encoding.
    EXPECT_EQ (document->getChildElement (1)->getStringAttribute ("Name"), "Crunch & \"Lead\"");

    // An empty list is still uploaded, as a document without items.
    EXPECT_EQ (uploadAndWait ({}), 201);
    EXPECT_EQ (juce::parseXML (service.uploadedDocuments().back())->getNumChildElements(), 0);
}

TEST_F (OnLineClientTest, UploadStatusFallsBackToTheAuthSection)
{
    ASSERT_EQ (user().update ("alice", "secret"), 202);
    juce::XmlElement item ("Item");
    // The post section decides if it has a status other than 0; otherwise the auth section does,
    // and with neither the result is 403.
    const std::pair<const char*, int> cases[] = {
        { "<r><auth status=\"401\"/><post status=\"0\"/></r>", 401 },
        { "<r><auth status=\"401\"/><post status=\"201\"/></r>", 201 },
        { "<r><post status=\"400\"/></r>", 400 },
        { "<r/>", 403 },
    };
    for (const auto& [reply, status] : cases)
    {
        service.setOverride (FakeRiffoloService::kPost, HttpResponse::text (200, reply));
        EXPECT_EQ (uploadAndWait ({ &item }), status) << reply;
    }
    // With no server to connect to, the result is the same 403 as for a reply without a status.
    service.server().stop();
    EXPECT_EQ (uploadAndWait ({ &item }), 403);
}

TEST_F (OnLineClientTest, DownloadCountSendsTheTrimmedIdentifier)
{
    client->UpDownloadCount ("  0123456789abcdef0123456789abcdef \n");
    ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kFavorite, 1, 10000));
    EXPECT_EQ (service.server().requests().back().query, "id=0123456789abcdef0123456789abcdef");
    // The count runs through the same queue, so IsSearching() turning false means it is finished
    // and the check below does not come too early.
    EXPECT_TRUE (waitFor ([&] { return ! client->IsSearching(); }));
    // The listener hears nothing about a download count, neither a result nor a status.
    EXPECT_EQ (recorder.statusCount() + recorder.resultCount(), 0u);
}

TEST_F (OnLineClientTest, ValidationRefusesCertificatesItDoesNotTrust)
{
    struct Case { const char* name; TestCertificate certificate; };
    // Valid in time and trusted below, so the wrong host is the one reason left to refuse it.
    TestCertificate otherHost;
    otherHost.ipAddresses = { "10.1.2.3" };
    otherHost.dnsNames = { "elsewhere.invalid" };
    otherHost.commonName = "elsewhere.invalid";
    // Ended a day ago; its names are the defaults, so the date is the one reason left.
    TestCertificate expired;
    expired.validFromDays = -30;
    expired.validToDays = -1;
    const Case cases[] = { { "untrusted", TestCertificate() }, { "other host", otherHost }, { "expired", expired } };

    for (const auto& c : cases)
    {
        TempFolder folder;
        ASSERT_TRUE (c.certificate.write (folder / "c.pem", folder / "k.pem"));
        LocalHttpServer server;
        server.route ("GET", FakeRiffoloService::kUser, [] (const HttpRequest&) {
            return HttpResponse::text (200, "<r><auth status=\"202\"/></r>");
        });
        ASSERT_TRUE (server.start (folder / "c.pem", folder / "k.pem"));
        // Sends the client to this case's own server instead of the fake service.
        set ("Host", server.hostAndPort());
        // Trusted authorities: the fake service's own certificate, or (for the wrong host and the
        // expired one) the very certificate the server shows.
        set ("CertificateAuthorities", juce::String (c.name) == "untrusted" ? service.certificate().getFullPathName()
                                                                             : (folder / "c.pem").getFullPathName());
        client->UserValidation ("alice", CRFEncryption::HashPassword ("secret"));
        ASSERT_TRUE (waitFor ([&] { return recorder.statusCount() > 0; }));
        EXPECT_EQ (recorder.statuses.back(), 403) << c.name;
        // The connection must fail during the TLS handshake, before the request with the user's
        // token goes out.
        EXPECT_EQ (server.requestCount (FakeRiffoloService::kUser), 0) << c.name;
        // The wait above looks for a non-empty list, so the status of this case must not remain
        // for the next one.
        recorder.statuses.clear();
    }
}

TEST_F (OnLineClientTest, TokenRequestsStayOnHttpsAndFollowNoRedirect)
{
    // The target is on the same trusted server and would answer, so a client that followed the
    // redirect would be noticed.
    service.setOverride (FakeRiffoloService::kUser, HttpResponse::redirect (service.server().url (true, "/elsewhere")));
    client->UserValidation ("alice", CRFEncryption::HashPassword ("secret"));
    ASSERT_TRUE (waitFor ([&] { return recorder.statusCount() == 1; }));
    EXPECT_EQ (recorder.statuses[0], 403);
    EXPECT_EQ (service.server().requestCount ("/elsewhere"), 0);

    // The last argument marks a request that carries a token; with it a plain http address must be
    // refused before anything is sent.
    const auto plain = CRFOnLineRequest::Perform (juce::URL (service.server().url (false, FakeRiffoloService::kUser)),
                                                  CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI ("alice", "c"), true);
    EXPECT_FALSE (plain.completed);
    // The one request counted is the validation above; the plain one did not add to it.
    EXPECT_EQ (service.server().requestCount (FakeRiffoloService::kUser), 1);
}

TEST_F (OnLineClientTest, ShutDownWithARequestInFlightNeitherWaitsForItNorReports)
{
    // With 120 s here and in the reply, neither the time-out nor the answer can end the request
    // during the test.
    set ("ReadTimeout", "120");
    auto stuck = HttpResponse::text (200, "<r/>");
    stuck.delayBeforeReplyMs = 120000;
    service.setOverride (FakeRiffoloService::kSearch, stuck);

    client->Search ("a", juce::Uuid(), "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    client->Search ("queued", juce::Uuid(), "all", 100, Riffolo::SearchTargetAll, Riffolo::SearchOrderPopular);
    // Makes sure that the first request is really in flight when the client is destroyed.
    ASSERT_TRUE (service.server().waitForRequests (FakeRiffoloService::kSearch, 1, 10000));

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Destroying the client has to abort the running request, because waiting for it would take up
    // to 120 s.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (2500));
    EXPECT_EQ (recorder.resultCount(), 0u);
    // The queued search was dropped and not sent during the shut-down.
    EXPECT_EQ (service.server().requestCount (FakeRiffoloService::kSearch), 1);
}

TEST_F (OnLineClientTest, OnlyItemsInTheirOwnLetterCaseAreCopied)
{
    // Three spellings of the same tag; XML names are case-sensitive, and just "Item" counts.
    service.setSearchItems ("<item Name=\"lower\"/><Item Name=\"right\"/><ITEM Name=\"upper\"/>");
    const auto& library = searchAndWait();
    ASSERT_EQ (library.getNumChildElements(), 1);
    EXPECT_EQ (library.getChildElement (0)->getStringAttribute ("Name"), "right");
}

TEST_F (OnLineClientTest, RedirectsPassTheAddressRuleOrTheRequestFails)
{
    // curl resolves any name under "localhost" to this computer: a refused target would reach this server.
    const auto port = juce::String (service.server().port());
    const auto items = juce::String ("<r><search><results><items><Item Name=\"moved\"/></items></results></search></r>");
    // Serves a real result on the target path, so a redirect that is followed gives one item and a
    // refused one gives none.
    service.server().route ("GET", "/elsewhere", [items] (const HttpRequest&) { return HttpResponse::text (200, items); });

    struct Case { juce::String target; bool followed; };
    // Other hosts and the ftp scheme are refused, while this computer's address is accepted over
    // http and https, and so is a relative target.
    const Case cases[] = {
        { "http://files.localhost:" + port + "/elsewhere", false },
        // The host is what follows the user information: files.localhost here.
        { "http://127.0.0.1:1@files.localhost:" + port + "/elsewhere", false },
        { "ftp://127.0.0.1:" + port + "/elsewhere", false },
        { "http://127.0.0.1:" + port + "/elsewhere", true },
        { "https://127.0.0.1:" + port + "/elsewhere", true },
        { "/elsewhere", true },
    };
    for (const auto& c : cases)
    {
        service.setOverride (FakeRiffoloService::kSearch, HttpResponse::redirect (c.target));
        service.server().clearRequests();
        const auto& library = searchAndWait();
        EXPECT_EQ (library.getNumChildElements(), c.followed ? 1 : 0) << c.target;
        // The count at the server proves that a refused target was not contacted, rather than
        // contacted and its answer thrown away.
        EXPECT_EQ (service.server().requestCount ("/elsewhere"), c.followed ? 1 : 0) << c.target;
    }
}

TEST_F (OnLineClientTest, AnUploadToASilentServiceEndsInTheReadTimeOut)
{
    auto silent = HttpResponse::text (200, "<r><post status=\"201\"/></r>");
    silent.delayBeforeReplyMs = 30000;
    service.setOverride (FakeRiffoloService::kPost, silent);

    // A body that has just gone out must not count as the service answering.
    const juce::String body = "p=" + juce::String::repeatedString ("x", 4000);
    // Measures the request directly, without the client's queue, so that the time is that of the
    // transfer alone.
    const auto start = std::chrono::steady_clock::now();
    const auto result = CRFOnLineRequest::Perform (juce::URL (service.server().url (true, FakeRiffoloService::kPost)),
                                                   CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI ("alice", "c"), true, &body);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE (result.completed);
    // The request did reach the service, so the failure comes from the missing answer and not from
    // the connection.
    EXPECT_EQ (service.server().requestCount (FakeRiffoloService::kPost), 1);
    // Leaves 3 s of slack above the time-out, yet stays far below the 30 s the service would take.
    EXPECT_LT (elapsed, std::chrono::milliseconds (4000)); // the read time-out is 1 s
}
