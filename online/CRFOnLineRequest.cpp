/*
 * Carries out HTTP exchanges with libcurl. Perform checks the address, calls performOnce for each
 * hop and follows redirects itself when neither a token nor a form body is involved. performOnce
 * gives curl a Transfer on its own stack, which comes back in two callbacks: appendBody gathers
 * the reply and checkProgress decides whether to give up. Either can stop curl through its return
 * value, and the flags they leave choose the error text.
 */
#include "online/CRFOnLineRequest.h"

#include "base/CHVLWebAddress.h"
#include "online/CRFOnLineService.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace
{
constexpr long kMaxRedirects = 5;

struct Transfer
{
    juce::MemoryBlock body;
    bool tooLarge = false;
    bool timedOut = false;
    // Borrowed from the caller, so the test must stay alive until curl_easy_perform returns.
    const CRFOnLineRequest::CancelTest* cancelled = nullptr;
    CURL* handle = nullptr;

    // The read time-out counts from the latest byte that moved, so a body just sent does not keep a
    // silent service's request alive.
    std::chrono::steady_clock::duration readTimeout {};
    std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
    // The byte counts at the latest progress; a change in either restarts the read time-out.
    curl_off_t received = 0;
    curl_off_t sent = 0;
};

size_t appendBody (char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*> (user);
    const size_t bytes = size * count;
    // Tested before appending, so the buffer stays within the limit: a body of exactly 8388608
    // bytes passes, one more byte ends the transfer.
    if (transfer.body.getSize() + bytes > CRFOnLineRequest::kMaxReplyBytes)
    {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append (data, bytes);
    return bytes;
}

int checkProgress (void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto& transfer = *static_cast<Transfer*> (user);
    // Tested ahead of the connection check, so a cancel also works while still connecting. An
    // empty CancelTest is skipped because calling it would throw.
    if (transfer.cancelled != nullptr && *transfer.cancelled && (*transfer.cancelled)())
        return 1;

    // Connecting is the connect time-out's business; the read time-out starts once the request can go.
    curl_off_t ready = 0;
    const auto now = std::chrono::steady_clock::now();
    // A ready time of 0 means the connection is not set up yet, so the clock restarts at each
    // poll. With a limit of 15 s, a connection that took 8 s still leaves the service the full 15
    // s to answer, not 7.
    if (curl_easy_getinfo (transfer.handle, CURLINFO_PRETRANSFER_TIME_T, &ready) != CURLE_OK || ready == 0
        || received != transfer.received || sent != transfer.sent)
    {
        transfer.received = received;
        transfer.sent = sent;
        transfer.lastProgress = now;
        return 0;
    }
    if (now - transfer.lastProgress >= transfer.readTimeout)
    {
        // Cancelling makes curl return the same error code, so this flag is what tells a time-out
        // from a cancel.
        transfer.timedOut = true;
        return 1;
    }
    return 0;
}

void initialiseCurlOnce()
{
    // curl_global_init is not thread-safe in every libcurl build, and requests may start on
    // several threads, so the first caller runs it while others wait.
    static std::once_flag once;
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator() (CURL* curl) const { curl_easy_cleanup (curl); }
    void operator() (curl_slist* list) const { curl_slist_free_all (list); }
};
} // namespace

bool CRFOnLineRequest::IsAllowedRedirect (const juce::String& target)
{
    return CHVLWebAddress::IsAllowed (target);
}

CRFOnLineRequest::Result CRFOnLineRequest::Perform (const juce::URL& url, const juce::String& headerBlock,
                                                    bool carriesToken, const juce::String* formBody,
                                                    const CancelTest& cancelled)
{
    // Passing true keeps the URL's parameters in the query string, which is how a GET sends them.
    auto address = url.toString (true);
    if (carriesToken && ! address.startsWithIgnoreCase ("https://"))
    {
        Result refused;
        refused.error = "a request with the account's token must use HTTPS";
        return refused;
    }

    // Redirects are followed here, not by curl, so that every target passes the same rule; a
    // request with the token or a body follows none.
    const bool follow = ! carriesToken && formBody == nullptr;
    // hop counts the redirects already followed. Hops 0 to 4 may go on to another address and a
    // redirect at hop 5 is refused, so at most six requests go out.
    for (long hop = 0;; ++hop)
    {
        juce::String redirect;
        auto result = performOnce (address, headerBlock, carriesToken, formBody, cancelled, follow ? &redirect : nullptr);
        // Stays empty after a final answer, a failure, or when redirects are not followed; in each
        // case the result goes back unchanged.
        if (redirect.isEmpty())
            return result;
        if (hop >= kMaxRedirects || ! IsAllowedRedirect (redirect))
        {
            Result refused;
            refused.httpStatus = result.httpStatus;
            refused.error = "a redirect to an address that is not allowed, or too many redirects";
            return refused;
        }
        address = redirect;
    }
}

CRFOnLineRequest::Result CRFOnLineRequest::performOnce (const juce::String& address, const juce::String& headerBlock,
                                                        bool carriesToken, const juce::String* formBody,
                                                        const CancelTest& cancelled, juce::String* redirect)
{
    Result result;
    initialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl (curl_easy_init());
    if (curl == nullptr)
    {
        result.error = "libcurl could not start a transfer";
        return result;
    }

    // curl keeps a pointer to this list, not a copy, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const auto& line : juce::StringArray::fromLines (headerBlock))
        if (line.isNotEmpty())
            headers.reset (curl_slist_append (headers.release(), line.toRawUTF8()));
    // No "Expect: 100-continue" round trip before a form body.
    headers.reset (curl_slist_append (headers.release(), "Expect:"));

    Transfer transfer;
    transfer.cancelled = &cancelled;
    transfer.readTimeout = std::chrono::seconds (CRFOnLineService::GetReadTimeoutSeconds());
    const auto authorities = CRFOnLineService::GetCertificateAuthorities();
    const auto authoritiesPath = authorities.getFullPathName();
    // Backs up the check in Perform: with a token, curl itself refuses any scheme but https.
    const char* protocols = carriesToken ? "https" : "http,https";

    CURL* handle = curl.get();
    transfer.handle = handle;
    curl_easy_setopt (handle, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt (handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt (handle, CURLOPT_HTTPHEADER, headers.get());
    // curl could otherwise use signals to time out name lookups, which does not work with several
    // threads.
    curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (authorities != juce::File())
        curl_easy_setopt (handle, CURLOPT_CAINFO, authoritiesPath.toRawUTF8());
    curl_easy_setopt (handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT, long (CRFOnLineService::GetConnectTimeoutSeconds()));
    curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt (handle, CURLOPT_WRITEDATA, &transfer);
    // curl calls checkProgress only while progress reporting is on; without this line neither
    // cancelling nor the read time-out would work.
    curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, checkProgress);
    curl_easy_setopt (handle, CURLOPT_XFERINFODATA, &transfer);

    if (formBody != nullptr)
    {
        // The length is in UTF-8 bytes, not characters. curl does not copy the body, so formBody
        // must stay unchanged until the transfer ends; setting it also makes the request a POST.
        curl_easy_setopt (handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t (formBody->getNumBytesAsUTF8()));
        curl_easy_setopt (handle, CURLOPT_POSTFIELDS, formBody->toRawUTF8());
    }

    const CURLcode code = curl_easy_perform (handle);
    curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &result.httpStatus);

    if (code == CURLE_OK)
    {
        // Belongs to the curl handle, so the text is copied before the handle is cleaned up.
        char* location = nullptr;
        const bool redirected = result.httpStatus >= 300 && result.httpStatus <= 399 && redirect != nullptr
                                && curl_easy_getinfo (handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK
                                && location != nullptr;
        if (redirected)
            *redirect = juce::String::fromUTF8 (location);
        // When no redirect pointer was given, a 3xx answer is an ordinary completed reply with its
        // status and body.
        result.completed = ! redirected;
        result.body = std::move (transfer.body);
    }
    else if (transfer.tooLarge)
        result.error = "the reply is larger than the limit";
    else if (transfer.timedOut)
        result.error = "no reply within the read time-out";
    else
        result.error = curl_easy_strerror (code);
    return result;
}
