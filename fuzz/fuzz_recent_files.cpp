// "RecentlyOpenedFiles.xml" as it is read at every start: the three lists restored from it (files
// that do not exist dropped), then written back and read again at the end.
#include "FuzzHome.h"

#include "app/StoredSettings.h"

namespace
{
juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHome ("recent-files");
    g_file = juce::File (StoredSettings::getSettingsFilePath());
    g_file.getParentDirectory().createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    StoredSettings settings;
    (void) settings.recentRivezaFiles.getNumFiles();
    return 0;
}
