#include "update/checker/CUpdateFeed.h"

#include "base/CHVLXml.h"
#include "update/checker/CUpdateSettings.h"

std::unique_ptr<juce::InputStream> CUpdateFeed::Open (const juce::URL& url, const juce::String& extraHeaders)
{
    if (! CUpdateSettings::IsAllowedAddress (url))
        return nullptr;

    int statusCode = 0;
    auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                       .withExtraHeaders (extraHeaders)
                       .withConnectionTimeoutMs (CUpdateSettings::kNetworkTimeoutMs)
                       .withStatusCode (&statusCode);
    auto stream = url.createInputStream (options);
    if (stream == nullptr || statusCode < 200 || statusCode > 299)
        return nullptr;
    return stream;
}

std::unique_ptr<juce::XmlElement> CUpdateFeed::Fetch (const juce::String& product, const juce::String& extraHeaders,
                                                      Status* status)
{
    auto report = [status] (Status value) { if (status != nullptr) *status = value; };

    auto stream = Open (CUpdateSettings::GetFeedURL (product), extraHeaders);
    if (stream == nullptr)
    {
        report (Status::noConnection);
        return nullptr;
    }

    // One byte past the limit tells a too-long reply from one that just fits.
    juce::MemoryBlock bytes;
    stream->readIntoMemoryBlock (bytes, (ssize_t) CUpdateSettings::kMaxFeedBytes + 1);
    if (bytes.getSize() > CUpdateSettings::kMaxFeedBytes)
    {
        report (Status::notFeed);
        return nullptr;
    }

    CHVLXml::Limits limits;
    limits.maxBytes = CUpdateSettings::kMaxFeedBytes;
    limits.maxDepth = 64;
    auto root = CHVLXml::Parse (bytes.getData(), bytes.getSize(), nullptr, limits);
    report (root != nullptr ? Status::ok : Status::notFeed);
    return root;
}
