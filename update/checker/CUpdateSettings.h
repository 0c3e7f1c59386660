#pragma once

#include <juce_core/juce_core.h>

// Where the update programs look for releases and which addresses they accept. The feed host is a
// setting: the attribute "FeedHost" of "<application data>/Pexa/UpdateSettings.xml", else the
// default below. Feed and files go over HTTPS (verified by curl); plain HTTP is accepted only for a
// host on this computer that the setting names explicitly, for tests and local mirrors.
// Stateless; any thread.
class CUpdateSettings
{
public:
    // No service answers here yet: a reserved name that never resolves, until a real host is set.
    static constexpr const char* kFeedHostDefault = "https://updates.riffolo.invalid";
    static constexpr const char* kFeedPath = "/api/v1_0_0_0/products/version/index.ashx";
    // The feed's item category of the releases for this platform (compared ignoring letter case).
    static constexpr const char* kPlatformCategory = "Linux";
    // Connect time-out, and the time after which a stalled transfer ends.
    static constexpr int kNetworkTimeoutMs = 5000;
    // The largest feed read; a longer reply counts as a connection error.
    static constexpr size_t kMaxFeedBytes = size_t (4) << 20;
    // The whole feed request, redirects and body included, ends after this time however it trickles.
    static constexpr int kFeedDeadlineMs = 30000;
    // Redirects followed per request; each target passes IsAllowedAddress.
    static constexpr int kMaxRedirects = 5;

    static int GetFeedDeadlineMs();
    // Tests shorten the deadline; 0 or less restores the default.
    static void SetFeedDeadlineMsForTests (int milliseconds);

    static juce::File GetSettingsFile();
    // The configured host ("scheme://host[:port]"), or the default when none or an unusable one is set.
    static juce::String GetFeedHost();
    // The host a settings file's bytes name, as GetFeedHost reads it; "" when none or an unusable one.
    static juce::String ReadFeedHost (const void* data, size_t size);
    // The feed request for product (the query "c" encoded by the framework).
    static juce::URL GetFeedURL (const juce::String& product);

    // An https address, or an http one to this computer when the feed host itself is such a host.
    static bool IsAllowedAddress (const juce::URL& url);
    // The update programs live in <prefix>/lib/riffolo, the bundle in <prefix>/share/riffolo: point
    // the resources there unless RIFFOLO_RESOURCE_DIR already says where. Call before CHVLResource.
    static void LocateBundle();

    // Letters, digits, blanks and "._-" only, not empty.
    static bool IsValidProductName (const juce::String& product);

private:
    static bool isLoopbackHttp (const juce::URL& url);
    static juce::String feedHostOf (const juce::XmlElement* root);
};
