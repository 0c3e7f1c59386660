/*
 * Takes web addresses apart with curl's URL parser and judges them by scheme and host: IsAllowed
 * accepts https, and http only to the own machine when the caller permits it.
 */
#include "base/CHVLWebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace
{
struct UrlDeleter
{
    void operator() (CURLU* url) const { curl_url_cleanup (url); }
};

juce::String part (CURLU* url, CURLUPart which)
{
    char* text = nullptr;
    // curl allocates the text for the caller, so it is copied and then released with curl_free.
    if (curl_url_get (url, which, &text, 0) != CURLUE_OK || text == nullptr)
        return {};
    const auto result = juce::String::fromUTF8 (text);
    curl_free (text);
    return result;
}
} // namespace

bool CHVLWebAddress::Split (const juce::String& text, juce::String& scheme, juce::String& host)
{
    scheme.clear();
    host.clear();
    // curl takes no scheme as "http": an address must say what it is.
    if (! text.contains ("://") || text.containsAnyOf ("\r\n"))
        return false;

    std::unique_ptr<CURLU, UrlDeleter> url (curl_url());
    // The flag lets schemes curl does not support through the parser, so Split can report them and
    // IsAllowed turns them down by name.
    if (url == nullptr || curl_url_set (url.get(), CURLUPART_URL, text.toRawUTF8(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;

    scheme = part (url.get(), CURLUPART_SCHEME).toLowerCase();
    host = part (url.get(), CURLUPART_HOST);
    if (scheme.isNotEmpty() && host.isNotEmpty())
        return true;
    // Callers get both parts or neither.
    scheme.clear();
    host.clear();
    return false;
}

bool CHVLWebAddress::IsLoopbackHost (const juce::String& host)
{
    const auto name = host.toLowerCase();
    // curl returns an IPv6 host with its brackets. The whole name must match, so "localhost.x"
    // does not count.
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

bool CHVLWebAddress::IsAllowed (const juce::String& text, bool plainLoopback)
{
    juce::String scheme, host;
    if (! Split (text, scheme, host))
        return false;
    return scheme == "https" || (plainLoopback && scheme == "http" && IsLoopbackHost (host));
}
