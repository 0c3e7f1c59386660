// One program file as Import Program and a drop into a list import it: the first byte picks the
// name (".rfg", ".psr" or ".xml", whose type is read from the document), the rest is the file;
// the item the library took is removed again.
#include "FuzzHome.h"
#include "FuzzLibrary.h"

#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const auto home = FuzzHome ("import-item");
    FuzzLibrary (home.getChildFile ("library"));
    g_folder = home.getChildFile ("import");
    g_folder.createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const names[] { "Program.rfg", "Program.psr", "Program.xml" };
    const auto file = g_folder.getChildFile (names[data[0] % 3]);
    FuzzWrite (file, data + 1, size - 1);

    auto& store = *CRFLibraryManager::GetInstance();
    if (auto* item = store.ImportAnItem (file, nullptr, false, false))
        store.RemoveItem (item, false);
    file.deleteFile();
    return 0;
}
