/*
 * Answers the service's user, post, search and favorite routes from state that a test sets up
 * beforehand. Each handler first looks for an override of its path; without one, the user and post
 * handlers run the token check, while search and favorite ignore credentials. Accounts, nonces,
 * overrides, uploads and failures are shared between the test and the request handlers under one
 * mutex, which is not recursive, so helpers that lock must be called without it held.
 */
#include "testing/online/FakeRiffoloService.h"

#include "base/CHVLSHA1.h"

#include <openssl/evp.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace riffolo::test
{
namespace
{
// Finds name=" and returns the text up to the next quote, or an empty string if the field or its
// closing quote is absent. For Username in UsernameToken Username="x", the match is at 14 and the
// value starts at 14 + 8 + 2 = 24.
juce::String field (const juce::String& token, const juce::String& name)
{
    const auto start = token.indexOf (name + "=\"");
    if (start < 0)
        return {};
    const auto valueStart = start + name.length() + 2;
    const auto end = token.indexOfChar (valueStart, '"');
    return end < 0 ? juce::String() : token.substring (valueStart, end);
}

juce::String decodeBase64 (const juce::String& text)
{
    std::vector<unsigned char> out (size_t (text.length()) + 4);
    const int n = EVP_DecodeBlock (out.data(), reinterpret_cast<const unsigned char*> (text.toRawUTF8()), text.length());
    if (n < 0)
        return {};
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here: four
    // characters ending in == report 3 bytes, of which 1 is real.
    int length = n;
    if (text.endsWith ("=="))
        length -= 2;
    else if (text.endsWith ("="))
        length -= 1;
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (out.data()), length);
}

bool parseCreated (const juce::String& text, std::time_t& seconds)
{
    std::tm utc {};
    const char* end = strptime (text.toRawUTF8(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The whole text has to match; anything after the Z is refused, and seconds is then left
    // unset.
    if (end == nullptr || *end != 0)
        return false;
    // timegm reads the fields as UTC, where mktime would shift them by the machine's time zone.
    seconds = timegm (&utc);
    return true;
}

juce::String authReply (int status)
{
    return "<riffolo_api version=\"1.0.0.0\"><auth status=\"" + juce::String (status) + "\" message=\"m\"/></riffolo_api>";
}
} // namespace

FakeRiffoloService::FakeRiffoloService()
{
    m_server.route ("GET", kUser, [this] (const HttpRequest& r) { return answerUser (r); });
    m_server.route ("POST", kPost, [this] (const HttpRequest& r) { return answerPost (r); });
    m_server.route ("GET", kSearch, [this] (const HttpRequest& r) { return answerSearch (r); });
    m_server.route ("GET", kFavorite, [this] (const HttpRequest&) {
        HttpResponse response;
        if (overridden (kFavorite, response))
            return response;
        return HttpResponse::text (200, "<riffolo_api version=\"1.0.0.0\"/>");
    });
}

// The handlers capture this, and the mutex and maps are declared after the server, so they would
// be destroyed before it. Stopping first keeps requests from reaching them.
FakeRiffoloService::~FakeRiffoloService() { m_server.stop(); }

bool FakeRiffoloService::start()
{
    // The server starts only once the certificate and key have been written, and it gets that same
    // pair.
    return TestCertificate().write (certificate(), m_folder / "key.pem") && m_server.start (certificate(), m_folder / "key.pem");
}

void FakeRiffoloService::addAccount (const juce::String& name, const juce::String& password)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    // Keeps the SHA-1 hex of the password, since that is what goes into the token digest. Adding a
    // name again replaces its credential.
    m_accounts[name] = CHVLSHA1 (password).ToHexString (false);
}

void FakeRiffoloService::setSearchItems (const juce::String& itemsXml)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_searchItems = itemsXml;
}

void FakeRiffoloService::setOverride (const juce::String& path, const HttpResponse& response)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_overrides[path] = response;
}

void FakeRiffoloService::clearOverride (const juce::String& path)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_overrides.erase (path);
}

bool FakeRiffoloService::overridden (const juce::String& path, HttpResponse& response) const
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    const auto found = m_overrides.find (path);
    if (found == m_overrides.end())
        return false;
    // Copied while locked, so the reply stays valid if the test clears the override meanwhile.
    response = found->second;
    return true;
}

int FakeRiffoloService::checkToken (const HttpRequest& request, juce::String* reason)
{
    // Records the reason for tokenFailures() and yields the 401 to return. It takes the mutex
    // itself, so no caller below may hold it.
    auto fail = [&] (const juce::String& why) {
        const std::lock_guard<std::mutex> lock (m_mutex);
        m_tokenFailures.push_back (why);
        if (reason != nullptr)
            *reason = why;
        return 401;
    };

    if (! request.tls)
        return fail ("token over plain HTTP");
    const auto token = request.header ("x-wsse");
    if (! token.startsWith ("UsernameToken "))
        return fail ("no token");

    const auto name = field (token, "Username");
    const auto digest = field (token, "PasswordDigest");
    const auto created = field (token, "Created");
    const auto nonce = decodeBase64 (field (token, "Nonce"));

    std::time_t createdSeconds = 0;
    // Accepts up to 300 seconds of difference in either direction; 301 is refused.
    if (! parseCreated (created, createdSeconds) || std::abs (std::difftime (std::time (nullptr), createdSeconds)) > 300)
        return fail ("Created is not fresh UTC: " + created);

    juce::String credential;
    bool known = false, fresh = false;
    {
        const std::lock_guard<std::mutex> lock (m_mutex);
        const auto account = m_accounts.find (name);
        known = account != m_accounts.end();
        if (known)
            credential = account->second;
        // insert reports false for a nonce already in the set. The nonce is spent even if the user
        // is unknown or the digest turns out wrong, so a retry needs a new one.
        fresh = m_seenNonces.insert (nonce).second;
    }
    if (! known)
        return fail ("unknown user");
    if (! fresh)
        return fail ("nonce reused");

    // The digest covers the decoded nonce, the Created text exactly as sent, and the stored
    // credential, in that order.
    if (CHVLSHA1 (nonce + created + credential).ToHexString (true) != digest)
        return fail ("digest mismatch");
    return 202;
}

std::vector<juce::String> FakeRiffoloService::tokenFailures() const
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    return m_tokenFailures;
}

std::vector<juce::String> FakeRiffoloService::uploadedDocuments() const
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    return m_uploads;
}

HttpResponse FakeRiffoloService::answerUser (const HttpRequest& request)
{
    HttpResponse response;
    // An override wins before the token is looked at, so such a request spends no nonce and
    // records no failure.
    if (overridden (kUser, response))
        return response;
    // The HTTP status is 200 even for a refused token; the 202 or 401 travels in the XML.
    return HttpResponse::text (200, authReply (checkToken (request)));
}

HttpResponse FakeRiffoloService::answerPost (const HttpRequest& request)
{
    HttpResponse response;
    if (overridden (kPost, response))
        return response;

    const int auth = checkToken (request);
    if (auth != 202)
        return HttpResponse::text (200, "<riffolo_api version=\"1.0.0.0\"><auth status=\"401\"/><post status=\"401\"/></riffolo_api>");

    // Locked only now because checkToken locks the same mutex. Refused or overridden posts never
    // reach the upload list.
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_uploads.push_back (request.formParameter ("p"));
    return HttpResponse::text (200, "<riffolo_api version=\"1.0.0.0\"><auth status=\"202\"/><post status=\"201\" message=\"ok\"/></riffolo_api>");
}

HttpResponse FakeRiffoloService::answerSearch (const HttpRequest&)
{
    // 6000 waits of 10 ms make the one-minute limit, after which the request is answered anyway.
    // No lock is held while waiting, and the override is looked up afterwards, so one set during
    // the hold still applies.
    for (int slice = 0; slice < 6000 && m_holdSearches; ++slice)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    HttpResponse response;
    if (overridden (kSearch, response))
        return response;
    const std::lock_guard<std::mutex> lock (m_mutex);
    // The items are inserted unescaped, so the test has to supply well-formed XML.
    return HttpResponse::text (200, "<riffolo_api version=\"1.0.0.0\"><search><results><items>" + m_searchItems
                                        + "</items></results></search></riffolo_api>");
}
} // namespace riffolo::test
