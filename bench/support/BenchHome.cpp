/*
 * Isolates a benchmark program from the user's own files and checks that its resources are
 * present. EnterPrivateHome changes the process environment, so it has to run before code that
 * reads those variables; BundleProblem looks in the folder that CHVLResource reports.
 */
#include "bench/support/BenchHome.h"

#include "base/CHVLResource.h"

#include <X11/Xlib.h>
#include <cstdlib>

namespace riffolo::bench
{
namespace
{
// Xlib's default handler ends the process on an error; the value returned here is ignored.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

juce::File EnterPrivateHome()
{
    auto home = juce::File::createTempFile ("riffolo-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_DATA_HOME");
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");
    setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 0);
    XSetErrorHandler (ignoreXError);
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    return home;
}

juce::String BundleProblem()
{
    const auto bundle = CHVLResource::GetBundleFolder();
    // Collects each absent name, so one message reports them all.
    juce::StringArray missing;
    for (const char* name : { "en/LocalizableStrings.xml", "MenuBar.xml", "Images.xml", "Libraries2_Template.xml" })
        if (! bundle.getChildFile (name).exists())
            missing.add (name);
    if (missing.isEmpty())
        return {};
    return "the resource bundle at " + bundle.getFullPathName() + " lacks " + missing.joinIntoString (", ")
           + " (build riffolo_resources and riffolo_bundle_images, or set RIFFOLO_RESOURCE_DIR)";
}
} // namespace riffolo::bench
