#pragma once

#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace riffolo::test
{
// The community service as the tests need it, on the local server: the four endpoints, accounts
// keyed by name with their credential, and a token check (digest, freshness of Created, nonce reuse)
// written from the protocol, not from the client. Everything on HTTPS with a certificate it makes.
class FakeRiffoloService
{
public:
    static constexpr const char* kSearch = "/api/v1_0_0_0/search/index.aspx";
    static constexpr const char* kPost = "/api/v1_0_0_0/post/index.aspx";
    static constexpr const char* kFavorite = "/api/v1_0_0_0/search/favorite/index.aspx";
    static constexpr const char* kUser = "/api/v1_0_0_0/user/index.aspx";

    FakeRiffoloService();
    ~FakeRiffoloService();

    bool start();
    LocalHttpServer& server() { return m_server; }
    juce::File certificate() const { return m_folder / "cert.pem"; }
    const TempFolder& folder() const { return m_folder; }

    void addAccount (const juce::String& name, const juce::String& password);
    // Items the search endpoint returns (copies; Place kept as given).
    void setSearchItems (const juce::String& itemsXml);
    // While held, the search endpoint answers no request (for at most a minute): a test sees the
    // client between its request and the reply.
    void holdSearches (bool hold) { m_holdSearches = hold; }
    // Replaces what an endpoint answers.
    void setOverride (const juce::String& path, const HttpResponse& response);
    void clearOverride (const juce::String& path);

    // 202 for a good token, 401 for anything else; why in the reason.
    int checkToken (const HttpRequest& request, juce::String* reason = nullptr);
    std::vector<juce::String> tokenFailures() const;

    std::vector<juce::String> uploadedDocuments() const;

private:
    HttpResponse answerUser (const HttpRequest& request);
    HttpResponse answerPost (const HttpRequest& request);
    HttpResponse answerSearch (const HttpRequest& request);
    bool overridden (const juce::String& path, HttpResponse& response) const;

    TempFolder m_folder;
    LocalHttpServer m_server;
    mutable std::mutex m_mutex;
    std::map<juce::String, juce::String> m_accounts;
    std::set<juce::String> m_seenNonces;
    std::vector<juce::String> m_tokenFailures;
    std::map<juce::String, HttpResponse> m_overrides;
    juce::String m_searchItems;
    std::vector<juce::String> m_uploads;
    std::atomic<bool> m_holdSearches { false };
};
} // namespace riffolo::test
