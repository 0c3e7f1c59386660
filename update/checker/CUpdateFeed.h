#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// Fetches the update feed and opens download streams under the update programs' rules: only
// addresses CUpdateSettings allows, explicit time-outs, a 2xx status, a size limit on the feed, and
// the project's expat parser. Blocking; any thread.
class CUpdateFeed
{
public:
    enum class Status
    {
        ok,
        noConnection, // refused address, no stream, or an HTTP error status
        notFeed       // too long, or not XML
    };

    // The feed's root element for product, or null with status saying why.
    static std::unique_ptr<juce::XmlElement> Fetch (const juce::String& product, const juce::String& extraHeaders,
                                                    Status* status = nullptr);

    // A stream of the address, or null when it is not allowed, cannot be opened or answers with an
    // error status. A stalled transfer ends after CUpdateSettings::kNetworkTimeoutMs.
    static std::unique_ptr<juce::InputStream> Open (const juce::URL& url, const juce::String& extraHeaders = {});
};
