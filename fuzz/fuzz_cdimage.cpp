// A disc image: the first byte picks a cue sheet or a cdrdao TOC file, the rest is the sheet;
// its data file beside it holds a few sectors. The sheet goes through the same check as every
// image the user opens, then libcdio reads it.
#include "audio/file/CAudioCDRead.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const char* folder = std::getenv ("TMPDIR");
    g_folder = juce::File (juce::String (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-disc-" + juce::String (::getpid()));
    g_folder.createDirectory();
    const std::vector<char> sectors (2352 * 400, 1);
    g_folder.getChildFile ("disc.bin").replaceWithData (sectors.data(), sectors.size());
    // libcdio takes a TOC file's names from the working folder.
    g_folder.setAsCurrentWorkingDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const juce::File sheet = g_folder.getChildFile ((data[0] & 1) != 0 ? "disc.toc" : "disc.cue");
    sheet.replaceWithData (data + 1, size - 1);

    CAudioCDRead reader (true);
    const std::string path = sheet.getFullPathName().toStdString();
    const std::wstring wide (path.begin(), path.end());
    if (reader.OpenFile (wide.c_str()) == 0)
    {
        std::vector<int> left (588 * 4), right (588 * 4);
        int* channels[2] = { left.data(), right.data() };
        reader.ReadAudioData (channels, 588 * 4, 0);
        reader.SetCurSamplePosition (reader.GetNumSamples() / 2);
        reader.ReadAudioData (channels, 588, 0);
        (void) reader.GetMarkers();
    }
    reader.CloseFile();
    sheet.deleteFile();
    return 0;
}
