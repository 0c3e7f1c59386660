// The local test server, exercised through the client's own transport.
#include "online/CRFOnLineRequest.h"
#include "online/CRFOnLineService.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using riffolo::test::HttpRequest;
using riffolo::test::HttpResponse;
using riffolo::test::LocalHttpServer;
using riffolo::test::TempFolder;
using riffolo::test::TestCertificate;

namespace
{
// Starts a server with a fresh certificate and points the client's settings at it, so that
// requests take the real transport including TLS. The read time-out is cut to 1 s to keep the
// failing cases short.
class LocalHttpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (TestCertificate().write (folder / "cert.pem", folder / "key.pem"));
        // The certificate is its own authority here; without this entry the TLS request would be
        // refused.
        settings.SetAttribute ("RiffoloOnline", "Settings", "CertificateAuthorities", (folder / "cert.pem").getFullPathName());
        settings.SetAttribute ("RiffoloOnline", "Settings", "ReadTimeout", "1");
        CRFOnLineService::SetSettings (&settings);
        // Echoes what the server understood of a request, so one string shows the header, the
        // decoded parameter and the kind of connection.
        server.route ("GET", "/echo", [] (const HttpRequest& r) {
            return HttpResponse::text (200, r.header ("user-agent") + "|" + r.queryParameter ("q") + "|" + (r.tls ? "tls" : "plain"));
        });
        ASSERT_TRUE (server.start (folder / "cert.pem", folder / "key.pem"));
    }
    void TearDown() override
    {
        // The service was given a pointer to this fixture's settings, so it has to be cleared
        // before they are destroyed.
        server.stop();
        CRFOnLineService::SetSettings (nullptr);
    }

    static juce::String text (const CRFOnLineRequest::Result& r) { return r.body.toString(); }

    TempFolder folder;
    CRFOnLineMemorySettings settings;
    LocalHttpServer server;
};
} // namespace

TEST_F (LocalHttpServerTest, ServesPlainAndTlsOnOnePort)
{
    for (bool tls : { false, true })
    {
        const auto url = juce::URL (server.url (tls, "/echo")).withParameter ("q", "a b");
        // The blanks around the colon are deliberate: the server must still find the header under
        // its plain name and see the value without the leading blank.
        const auto result = CRFOnLineRequest::Perform (url, "User-Agent : Riffolo / 3.09.0", false);
        ASSERT_TRUE (result.completed) << result.error;
        EXPECT_EQ (result.httpStatus, 200);
        EXPECT_EQ (text (result), juce::String ("Riffolo / 3.09.0|a b|") + (tls ? "tls" : "plain"));
    }
    EXPECT_EQ (server.requestCount ("/echo"), 2);
    // The raw query keeps the encoding the client sent, while the echo above showed the decoded
    // value.
    EXPECT_EQ (server.requests()[0].query, "q=a%20b");
}

TEST_F (LocalHttpServerTest, UnknownPathAnswers404AndFallbackServesTheRest)
{
    auto result = CRFOnLineRequest::Perform (juce::URL (server.url (false, "/none")), {}, false);
    EXPECT_EQ (result.httpStatus, 404);
    // Answers any path without a route, so the same address that gave 404 now succeeds.
    server.setFallback ([] (const HttpRequest& r) { return HttpResponse::text (200, r.method + " " + r.path); });
    // Passing a body turns the request into a POST.
    const juce::String form = "p=x%20y";
    result = CRFOnLineRequest::Perform (juce::URL (server.url (false, "/none")), {}, false, &form);
    EXPECT_EQ (text (result), "POST /none");
    EXPECT_EQ (server.requests().back().formParameter ("p"), "x y");
}

TEST_F (LocalHttpServerTest, MisbehavingRepliesEndInErrorsNotHangs)
{
    struct Case { const char* path; HttpResponse response; };
    std::vector<Case> cases;
    // Three ways to fail: the connection closes without a reply, the body ends after 100 of 5000
    // characters, and the body is held back for 5 s after the headers, well past the time-out of 1
    // s.
    cases.push_back ({ "/drop", {} });
    cases.back().response.closeWithoutReply = true;
    cases.push_back ({ "/truncated", HttpResponse::text (200, juce::String::repeatedString ("x", 5000)) });
    cases.back().response.truncateBodyAt = 100;
    cases.push_back ({ "/stall", HttpResponse::text (200, "late") });
    cases.back().response.stallAfterHeadersMs = 5000;

    for (auto& c : cases)
    {
        server.route ("GET", c.path, [response = c.response] (const HttpRequest&) { return response; });
        const auto result = CRFOnLineRequest::Perform (juce::URL (server.url (false, c.path)), {}, false);
        EXPECT_FALSE (result.completed) << c.path;
    }
}

TEST_F (LocalHttpServerTest, StopEndsAConnectionThatIsStillWaiting)
{
    auto slow = HttpResponse::text (200, "late");
    slow.delayBeforeReplyMs = 60000;
    server.route ("GET", "/slow", [slow] (const HttpRequest&) { return slow; });
    std::atomic<bool> cancel { false };
    std::thread client ([&] {
        CRFOnLineRequest::Perform (juce::URL (server.url (false, "/slow")), {}, false, nullptr, [&] { return cancel.load(); });
    });
    // Without this wait stop() could run before the request arrives, and no waiting connection
    // would be tested.
    ASSERT_TRUE (server.waitForRequests ("/slow", 1, 10000));
    server.stop();
    // Set after stop() has returned, so the cancellation cannot be what released the server from
    // its delay of 60 s.
    cancel = true;
    // The thread uses cancel and the server by reference, so it must end before they go out of
    // scope.
    client.join();
}
