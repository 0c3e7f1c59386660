// An old library file ("Libraries.xml") as the Migration Assistant converts it: its songs with
// program changes written as Riv Eza documents, each with a copy of the programs its markers use.
// The documents go to a folder emptied for each input. The converter is its own progress window,
// so the target needs a display of its own (scripts/fuzz gives it an Xvfb); without DISPLAY the
// framework would open ":0". Outside an application object the framework leaves Xlib's error
// handler in place, which ends the process on the first harmless X error: one that ignores them
// stands in, as in the gui tests.
#include "FuzzHome.h"

#include "library/import/LibraryRivEzaConverter.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace
{
struct NoProgress : CRFImportProgress
{
    bool ShouldStop() override { return false; }
    void SetProgress (double) override {}
    void SetStatus (const juce::String&) override {}
};

juce::File g_home;

int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const char* display = std::getenv ("DISPLAY"); display == nullptr || *display == 0)
    {
        std::fprintf (stderr, "fuzz_old_library needs a display of its own: run it under xvfb-run -a\n");
        std::abort();
    }
    XSetErrorHandler (ignoreXError);
    g_home = FuzzHome ("old-library");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto oldLibrary = g_home.getChildFile ("Libraries.xml");
    const auto documents = g_home.getChildFile ("Riv Eza");
    documents.deleteRecursively();
    FuzzWrite (oldLibrary, data, size);

    Riffolo::LibraryRivEzaConverter converter (oldLibrary, documents);
    NoProgress progress;
    (void) converter.Convert (progress);
    (void) converter.getNumAutoChangeSongs();
    return 0;
}
