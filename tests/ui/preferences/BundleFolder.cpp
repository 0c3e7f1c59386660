// The panes' texts and pictures come from the build's bundle. ctest names it in the environment;
// the binary run on its own falls back to the same folder instead of finding no text at all.
#include <cstdlib>

namespace
{
[[maybe_unused]] const bool g_bBundleNamed = ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_BUNDLE_DIR, 0) == 0;
}
