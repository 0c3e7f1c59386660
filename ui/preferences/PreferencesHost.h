#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// What the panes ask of the window layer above them: alerts, links, the view manager's shared state
// and the login dialog. The program installs one with its windows; without one, alerts are dropped,
// links go straight to the launcher and the view state keeps its defaults. Message thread only.
class PreferencesHost
{
public:
    virtual ~PreferencesHost() = default;

    // The warning shown when the audio device refuses a setup.
    virtual void alertDeviceError (const juce::String& message) = 0;
    // Opens an http or https address in the user's browser.
    virtual void openLink (const juce::URL& url) = 0;

    // How knobs are dragged: 0 vertically, 1 around their centre.
    virtual int getKnobMode() { return 0; }
    virtual void setKnobMode (int /*mode*/) {}
    virtual bool isTooltipEnabled() { return true; }
    virtual void setTooltipEnabled (bool /*enabled*/) {}
    // The modal login dialog: 0 logged in, 1 closed otherwise, 2 another one is already open.
    virtual int showLogin() { return 1; }
    // The floating pedal pane's stored top left, and its shown flag.
    virtual juce::Point<int> getPedalPanePosition() { return {}; }
    virtual void setPedalPanePosition (juce::Point<int>) {}
    virtual void closePedalPane() {}

    static PreferencesHost* Get() noexcept;
    static void Set (PreferencesHost* host) noexcept;

    // The alert's text for a device error, as the panes show it.
    static juce::String DeviceErrorMessage (const juce::String& error);
    static void AlertDeviceError (const juce::String& error);
    // Opens an address through the host, or the launcher without one; only http and https go out.
    static void OpenLink (const juce::URL& url);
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
} // namespace Riffolo
