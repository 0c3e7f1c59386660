// Test entry point: a private HOME so no test touches the user's files, a UTF-8 character
// locale, and JUCE's message manager for the whole run.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }

std::string makePrivateHome()
{
    std::string pattern = "/tmp/riffolo-test-home-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        return {};
    return pattern;
}
} // namespace

int main (int argc, char** argv)
{
    std::setlocale (LC_CTYPE, "C.UTF-8");

    // Tests read the bundle from the source tree unless told otherwise.
    if (std::getenv ("RIFFOLO_RESOURCE_DIR") == nullptr)
        if (const char* source = std::getenv ("RIFFOLO_SOURCE_DIR"))
            setenv ("RIFFOLO_RESOURCE_DIR", (std::string (source) + "/resources").c_str(), 1);

    // A JACK server that runs on the machine under the default name (another user's, another
    // run's) is never picked up: only a test run that names its own server gets a live device.
    if (std::getenv ("JACK_DEFAULT_SERVER") == nullptr)
        setenv ("JACK_DEFAULT_SERVER", "riffolo-test-no-server", 1);

    const auto home = makePrivateHome();
    if (! home.empty())
    {
        setenv ("HOME", home.c_str(), 1);
        unsetenv ("XDG_DATA_HOME");
        unsetenv ("XDG_CONFIG_HOME");
        unsetenv ("XDG_MUSIC_DIR");
    }

    if (std::getenv ("DISPLAY") != nullptr)
        XSetErrorHandler (ignoreXError);

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (! home.empty())
        juce::File (home).deleteRecursively();
    return result;
}
