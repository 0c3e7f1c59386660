// The library store: the library file as it is read at every start, built into the tree,
// checked, and saved again.
#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const char* folder = std::getenv ("TMPDIR");
    g_folder = juce::File (juce::String (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-library-" + juce::String (::getpid()));
    ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_FUZZ_RESOURCE_DIR, 1);
    CHVLResource::CreateInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    g_folder.deleteRecursively();
    g_folder.createDirectory();
    g_folder.getChildFile ("Libraries3.xml").replaceWithData (data, size);

    auto* store = CRFLibraryManager::CreateInstance();
    store->SetDataFolder (g_folder);
    store->Load();
    store->Save (store->getIIILibraryFilePath());
    CRFLibraryManager::DestroyInstance();
    return 0;
}
