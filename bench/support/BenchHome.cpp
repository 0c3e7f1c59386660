#include "bench/support/BenchHome.h"

#include <X11/Xlib.h>
#include <cstdlib>

namespace riffolo::bench
{
namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

juce::File EnterPrivateHome()
{
    auto home = juce::File::createTempFile ("riffolo-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_DATA_HOME");
    XSetErrorHandler (ignoreXError);
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    return home;
}
} // namespace riffolo::bench
