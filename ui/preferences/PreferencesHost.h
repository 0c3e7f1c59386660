#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// What the panes ask of the window layer above them: alerts and opening links. The program installs
// one with its windows; without one, alerts and links are dropped. Message thread only.
class PreferencesHost
{
public:
    virtual ~PreferencesHost() = default;

    // The warning shown when the audio device refuses a setup.
    virtual void alertDeviceError (const juce::String& message) = 0;
    // Opens an http or https address in the user's browser.
    virtual void openLink (const juce::URL& url) = 0;

    static PreferencesHost* Get() noexcept;
    static void Set (PreferencesHost* host) noexcept;

    // The alert's text for a device error, as the panes show it.
    static juce::String DeviceErrorMessage (const juce::String& error);
    static void AlertDeviceError (const juce::String& error);
};

// The component that holds the panes; a pane whose height changed asks it to lay out again.
class PreferencesPaneParent
{
public:
    virtual ~PreferencesPaneParent() = default;
    virtual void refresh() = 0;
};

// The localised text of a key; empty while the resources are not loaded.
juce::String PrefsText (const juce::String& key);
// A bundle picture by name ("png"); a null image when it is missing.
juce::Image PrefsImage (const juce::String& name);
} // namespace Riffolo
