/*
 * Supplies the feed address, the rules for which addresses and product names are accepted, and the
 * resource directory. The host comes from the settings file when it passes the address check and
 * otherwise from the built-in default. It is read anew on each call, so an edited file takes
 * effect at the next request. IsAllowedAddress depends on that same host when it judges loopback
 * addresses.
 */
#include "update/checker/CUpdateSettings.h"

#include "base/CHVLPath.h"
#include "base/CHVLWebAddress.h"
#include "base/CHVLXml.h"

#include <atomic>
#include <cstdlib>

namespace
{
// Atomic because a fetch may read it on another thread while a test changes it.
std::atomic<int> feedDeadlineMs { CUpdateSettings::kFeedDeadlineMs };
} // namespace

int CUpdateSettings::GetFeedDeadlineMs() { return feedDeadlineMs.load(); }

void CUpdateSettings::SetFeedDeadlineMsForTests (int milliseconds)
{
    // Zero or a negative value restores the default, which lets a test undo its change.
    feedDeadlineMs = milliseconds > 0 ? milliseconds : kFeedDeadlineMs;
}

juce::File CUpdateSettings::GetSettingsFile()
{
    return juce::File (CHVLPath::GetApplicationDataPath (true, false, "Pexa", "UpdateSettings.xml"));
}

bool CUpdateSettings::isLoopbackHttp (const juce::URL& url)
{
    juce::String scheme, host;
    return CHVLWebAddress::Split (url.toString (true), scheme, host) && scheme == "http"
           && CHVLWebAddress::IsLoopbackHost (host);
}

namespace
{
CHVLXml::Limits settingsLimits()
{
    CHVLXml::Limits limits;
    limits.maxBytes = 64 * 1024;
    return limits;
}
} // namespace

juce::String CUpdateSettings::feedHostOf (const juce::XmlElement* root)
{
    if (root == nullptr)
        return {};
    const auto host = root->getStringAttribute ("FeedHost").trim().trimCharactersAtEnd ("/");
    // A refused host reads as "", the same as a missing one, so GetFeedHost falls back to the
    // default instead of failing.
    return CHVLWebAddress::IsAllowed (host, false) || isLoopbackHttp (juce::URL (host)) ? host : juce::String();
}

juce::String CUpdateSettings::ReadFeedHost (const void* data, size_t size)
{
    return feedHostOf (CHVLXml::Parse (data, size, nullptr, settingsLimits()).get());
}

juce::String CUpdateSettings::GetFeedHost()
{
    const auto settingsFile = GetSettingsFile();
    if (settingsFile.existsAsFile())
    {
        // A file that does not parse gives a null root, which feedHostOf turns into "", leading to
        // the default below.
        const auto host = feedHostOf (CHVLXml::ParseFile (settingsFile, nullptr, settingsLimits()).get());
        if (host.isNotEmpty())
            return host;
    }
    return kFeedHostDefault;
}

juce::URL CUpdateSettings::GetFeedURL (const juce::String& product)
{
    return juce::URL (GetFeedHost() + kFeedPath).withParameter ("c", product);
}

bool CUpdateSettings::IsAllowedAddress (const juce::URL& url)
{
    if (CHVLWebAddress::IsAllowed (url.toString (true), false))
        return true;
    return isLoopbackHttp (url) && isLoopbackHttp (juce::URL (GetFeedHost()));
}

bool CUpdateSettings::IsValidProductName (const juce::String& product)
{
    if (product.isEmpty())
        return false;
    for (auto c : product)
        if (! (juce::CharacterFunctions::isLetterOrDigit (c) || c == ' ' || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

void CUpdateSettings::LocateBundle()
{
    // A value set from outside wins, and a second call in the same process changes nothing.
    if (juce::SystemStats::getEnvironmentVariable ("RIFFOLO_RESOURCE_DIR", {}).isNotEmpty())
        return;
    // Three steps up suit a program in <prefix>/lib/riffolo: /opt/lib/riffolo/nimbraupdate leads
    // to /opt, and the variable becomes /opt/share/riffolo. A program installed at another depth
    // would get a wrong prefix.
    const auto prefix = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getParentDirectory().getParentDirectory();
    setenv ("RIFFOLO_RESOURCE_DIR", prefix.getChildFile ("share/riffolo").getFullPathName().toRawUTF8(), 1);
}
