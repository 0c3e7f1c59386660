// The music-player library file (a property list) as Import iTunes reads it: parsed, its tracks'
// locations turned into local files, and the file's digest taken.
#include "FuzzHome.h"

#include "base/CHVLXml.h"
#include "library/import/CRFItunesLibraryImporter.h"

#include <vector>

namespace
{
juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_file = FuzzHome ("itunes").getChildFile ("iTunes Music Library.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    const auto plist = CHVLXml::ParseFile (g_file);
    if (plist == nullptr)
        return 0;
    std::vector<juce::File> files;
    int skipped = 0;
    if (CRFItunesLibraryImporter::ReadTrackFiles (*plist, files, &skipped))
        (void) CRFItunesLibraryImporter::ComputeDigest (g_file);
    return 0;
}
