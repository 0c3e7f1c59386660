// The preferences store: the store file as it is read at every start, merged with the template
// and migrated, then saved again.
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const char* folder = std::getenv ("TMPDIR");
    const std::string home = std::string (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-home-" + std::to_string (::getpid());
    ::setenv ("HOME", home.c_str(), 1);
    ::unsetenv ("XDG_DATA_HOME");
    ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_FUZZ_RESOURCE_DIR, 1);
    CHVLResource::CreateInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::File store (juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).getChildFile ("Preferences3.xml"));
    store.getParentDirectory().deleteRecursively();
    store.getParentDirectory().createDirectory();
    store.replaceWithData (data, size);

    auto* prefs = Preferences::CreateInstance();
    prefs->Load();
    (void) prefs->GetBoolAttribute ("Calibration", "Settings", "Polarity", true);
    prefs->Save();
    Preferences::DestroyInstance();
    return 0;
}
