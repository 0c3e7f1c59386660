// "UpdateSettings.xml" as the update programs read it at every start: the feed host taken from
// it (https, or http on the loopback only), the feed's address and the address checks built on it.
#include "FuzzHome.h"

#include "update/checker/CUpdateSettings.h"

namespace
{
juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHome ("update-settings");
    g_file = CUpdateSettings::GetSettingsFile();
    g_file.getParentDirectory().createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    (void) CUpdateSettings::GetFeedHost();
    const auto feed = CUpdateSettings::GetFeedURL ("Riffolo");
    (void) CUpdateSettings::IsAllowedAddress (feed);
    (void) CUpdateSettings::IsAllowedAddress (juce::URL ("http://127.0.0.1:8080/x"));
    return 0;
}
