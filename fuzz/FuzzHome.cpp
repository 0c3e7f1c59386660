/*
 * Sets up the process environment once, on the first call, and later calls return that same folder
 * whatever name they pass. The variables are set before the resource instance is created, so that
 * it sees them.
 */
#include "FuzzHome.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

juce::File FuzzHome (const char* name)
{
    static juce::File home;
    if (home == juce::File())
    {
        const char* folder = std::getenv ("TMPDIR");
        home = juce::File (juce::String (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-" + name + "-"
                           + juce::String (::getpid()));
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_DATA_HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_MUSIC_DIR");
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_FUZZ_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
    }
    return home;
}


void FuzzWrite (const juce::File& file, const uint8_t* data, size_t size)
{
    file.replaceWithData (data, size);
    // replaceWithData deletes the file when given no bytes, so an empty input needs it created
    // again.
    if (size == 0)
        file.create();
}
