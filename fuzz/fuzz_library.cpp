// The library store: the library file as it is read at every start, built into the tree,
// checked, and saved again through the store's own writer.
// Input that is not XML takes the damaged-file path, which reads no more of it and only loads
// the template and the presets: that path runs once at the start, and such input ends at the parse.
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "library/CRFLibraryManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
juce::File g_folder;

void loadAndWrite (const uint8_t* data, size_t size)
{
    g_folder.deleteRecursively();
    g_folder.createDirectory();
    g_folder.getChildFile ("Libraries3.xml").replaceWithData (data, size);

    auto* store = CRFLibraryManager::CreateInstance();
    store->SetDataFolder (g_folder);
    store->Load();
    store->Save (g_folder.getChildFile ("Saved.xml").getFullPathName());
    CRFLibraryManager::DestroyInstance();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const char* folder = std::getenv ("TMPDIR");
    g_folder = juce::File (juce::String (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-library-" + juce::String (::getpid()));
    ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_FUZZ_RESOURCE_DIR, 1);
    CHVLResource::CreateInstance();

    const char damaged[] = "<Libraries";
    loadAndWrite (reinterpret_cast<const uint8_t*> (damaged), sizeof damaged - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (CHVLXml::Parse (data, size) != nullptr)
        loadAndWrite (data, size);
    return 0;
}
