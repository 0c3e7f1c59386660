#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// Fetches the update feed and opens download streams under the update programs' rules: only
// addresses CUpdateSettings allows, also for every redirect target, explicit time-outs, a 2xx
// status, a size limit and a whole deadline on the feed, and the project's expat parser.
// Blocking; any thread.
class CUpdateFeed
{
public:
    enum class Status
    {
        ok,
        noConnection, // refused address or redirect, no stream, an HTTP error status, or the deadline passed
        notFeed       // too long, or not XML
    };

    // The feed's root element for product, or null with status saying why. Ends after
    // CUpdateSettings::GetFeedDeadlineMs() however slowly the reply arrives.
    static std::unique_ptr<juce::XmlElement> Fetch (const juce::String& product, const juce::String& extraHeaders,
                                                    Status* status = nullptr);

    // A stream of the address, or null when it or a redirect target is not allowed, it cannot be
    // opened or it answers with an error status. A stalled transfer ends after
    // CUpdateSettings::kNetworkTimeoutMs.
    static std::unique_ptr<juce::InputStream> Open (const juce::URL& url, const juce::String& extraHeaders = {});

    // A feed reply's bytes parsed as Fetch parses them (size and depth limits, the project's expat
    // parser); null when they are too long or not XML.
    static std::unique_ptr<juce::XmlElement> ParseFeed (const void* data, size_t size);

    // A Location header's target read against the address that sent it; "" when it cannot be read.
    static juce::String ResolveRedirect (const juce::String& base, const juce::String& location);
};
