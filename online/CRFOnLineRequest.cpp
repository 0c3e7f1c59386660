#include "online/CRFOnLineRequest.h"

#include "online/CRFOnLineService.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace
{
struct Transfer
{
    juce::MemoryBlock body;
    bool tooLarge = false;
    const CRFOnLineRequest::CancelTest* cancelled = nullptr;
};

size_t appendBody (char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*> (user);
    const size_t bytes = size * count;
    if (transfer.body.getSize() + bytes > CRFOnLineRequest::kMaxReplyBytes)
    {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append (data, bytes);
    return bytes;
}

int checkCancelled (void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<Transfer*> (user);
    return transfer.cancelled != nullptr && *transfer.cancelled && (*transfer.cancelled)() ? 1 : 0;
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator() (CURL* curl) const { curl_easy_cleanup (curl); }
    void operator() (curl_slist* list) const { curl_slist_free_all (list); }
};
} // namespace

CRFOnLineRequest::Result CRFOnLineRequest::Perform (const juce::URL& url, const juce::String& headerBlock,
                                                    bool carriesToken, const juce::String* formBody,
                                                    const CancelTest& cancelled)
{
    Result result;
    const auto address = url.toString (true);

    if (carriesToken && ! address.startsWithIgnoreCase ("https://"))
    {
        result.error = "a request with the account's token must use HTTPS";
        return result;
    }

    initialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl (curl_easy_init());
    if (curl == nullptr)
    {
        result.error = "libcurl could not start a transfer";
        return result;
    }

    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const auto& line : juce::StringArray::fromLines (headerBlock))
        if (line.isNotEmpty())
            headers.reset (curl_slist_append (headers.release(), line.toRawUTF8()));
    // No "Expect: 100-continue" round trip before a form body.
    headers.reset (curl_slist_append (headers.release(), "Expect:"));

    Transfer transfer;
    transfer.cancelled = &cancelled;
    const auto authorities = CRFOnLineService::GetCertificateAuthorities();
    const auto authoritiesPath = authorities.getFullPathName();
    const char* protocols = carriesToken ? "https" : "http,https";

    CURL* handle = curl.get();
    curl_easy_setopt (handle, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt (handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt (handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (authorities != juce::File())
        curl_easy_setopt (handle, CURLOPT_CAINFO, authoritiesPath.toRawUTF8());
    curl_easy_setopt (handle, CURLOPT_FOLLOWLOCATION, carriesToken ? 0L : 1L);
    curl_easy_setopt (handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt (handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT, long (CRFOnLineService::GetConnectTimeoutSeconds()));
    // A reply that makes no progress for the read time-out is given up.
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_TIME, long (CRFOnLineService::GetReadTimeoutSeconds()));
    curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt (handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt (handle, CURLOPT_XFERINFODATA, &transfer);

    if (formBody != nullptr)
    {
        curl_easy_setopt (handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t (formBody->getNumBytesAsUTF8()));
        curl_easy_setopt (handle, CURLOPT_POSTFIELDS, formBody->toRawUTF8());
    }

    const CURLcode code = curl_easy_perform (handle);
    curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &result.httpStatus);

    if (code == CURLE_OK)
    {
        result.completed = true;
        result.body = std::move (transfer.body);
    }
    else
    {
        result.error = transfer.tooLarge ? juce::String ("the reply is larger than the limit")
                                         : juce::String (curl_easy_strerror (code));
    }
    return result;
}
