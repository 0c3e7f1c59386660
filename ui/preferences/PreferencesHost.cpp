/*
 * Holds the one global host pointer and routes the panes' alerts and links through it. A device
 * alert travels as a posted message, while a link is passed on at once after its address is
 * checked. Set() stores a plain pointer and takes no ownership, so a host has to be unset before
 * it is destroyed.
 */
#include "ui/preferences/PreferencesHost.h"

#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"

namespace Riffolo
{
namespace
{
PreferencesHost* g_pHost = nullptr;
}

PreferencesHost* PreferencesHost::Get() noexcept { return g_pHost; }
void PreferencesHost::Set (PreferencesHost* host) noexcept { g_pHost = host; }

juce::String PreferencesHost::DeviceErrorMessage (const juce::String& error)
{
    return "Error when trying to open audio device!\n\n" + error;
}

void PreferencesHost::AlertDeviceError (const juce::String& error)
{
    if (error.isEmpty())
        return;
    // Posted: the control that failed may be rebuilt by the device's change broadcast meanwhile.
    juce::MessageManager::callAsync ([message = DeviceErrorMessage (error)] {
        // The host is looked up on delivery, not when posting, so one removed in between isn't
        // called.
        if (auto* host = Get())
            host->alertDeviceError (message);
    });
}

void PreferencesHost::OpenLink (const juce::URL& url)
{
    if (! CHVLLauncher::IsWebAddress (url.toString (true)))
        return;
    if (auto* host = Get())
        host->openLink (url);
    else
        CHVLLauncher::OpenURL (url);
}

juce::String PrefsText (const juce::String& key)
{
    return CHVLResource::Text (key);
}
} // namespace Riffolo
