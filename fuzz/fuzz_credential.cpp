// The account's owner-only fallback file, as the online client reads it when no keyring answers
// (the session bus is pointed at nothing, so every lookup falls back to the file).
#include "FuzzHome.h"

#include "online/CRFCredentialStore.h"

#include <cstdlib>

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_folder = FuzzHome ("credential").getChildFile ("account");
    g_folder.createDirectory();
    ::setenv ("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + g_folder.getChildFile ("no-bus").getFullPathName()).toRawUTF8(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    CRFCredentialStore store (g_folder);
    FuzzWrite (store.GetFallbackFile(), data, size);
    (void) store.Read ("guitarist");
    (void) store.Read ({});
    return 0;
}
