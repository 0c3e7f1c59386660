// The preferences store: the store file as it is read at every start, merged with the template
// and migrated, then saved again. One store serves the run (each load starts it afresh and the
// template is read once). Input that is not XML is copied aside and the store starts from the
// template, reading no more of it: that path runs once at the start, and such input ends at the parse.
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
Preferences* g_prefs = nullptr;

void loadAndSave (const uint8_t* data, size_t size)
{
    const juce::File store (juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).getChildFile ("Preferences3.xml"));
    store.getParentDirectory().deleteRecursively();
    store.getParentDirectory().createDirectory();
    store.replaceWithData (data, size);

    g_prefs->Load();
    (void) g_prefs->GetBoolAttribute ("Calibration", "Settings", "Polarity", true);
    g_prefs->Save();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const char* folder = std::getenv ("TMPDIR");
    const std::string home = std::string (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-home-" + std::to_string (::getpid());
    ::setenv ("HOME", home.c_str(), 1);
    ::unsetenv ("XDG_DATA_HOME");
    ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_FUZZ_RESOURCE_DIR, 1);
    CHVLResource::CreateInstance();
    g_prefs = Preferences::CreateInstance();

    const char damaged[] = "<Preferences";
    loadAndSave (reinterpret_cast<const uint8_t*> (damaged), sizeof damaged - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (CHVLXml::Parse (data, size) != nullptr)
        loadAndSave (data, size);
    return 0;
}
