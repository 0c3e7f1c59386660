#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GuiManagerListener;
class Tooltip;

// What the toolkit needs of the application and its view manager, which live in layers above it:
// the idle clock, the tooltip switch, the application's windows and, for the modal panes and text
// fields, the menu bar, the key handler and the Edit menu. The application installs the real one
// (the view manager and the application object behind it); tests install their own.
//
// Threads: message thread only, installation included.
class ToolkitHost
{
public:
    virtual ~ToolkitHost() = default;

    // The installed host, or null before the application installed one.
    static ToolkitHost* Get() noexcept;
    // Installs a host (null removes it); the caller keeps ownership.
    static void Set (ToolkitHost* host) noexcept;

    // --- Idle clock (the view manager's timers and listener list) ---
    virtual void AddGuiManagerListener (GuiManagerListener*) = 0;
    virtual void RemoveGuiManagerListener (GuiManagerListener*) = 0;
    // Milliseconds measured between the two most recent 20-ms ticks.
    virtual int GetIdleInterval() const = 0;
    // The global tooltip switch.
    virtual bool IsTooltipEnabled() const = 0;

    // --- The application's windows (null while a window does not exist) ---
    virtual juce::TopLevelWindow* GetMainWindow() = 0;
    virtual juce::TopLevelWindow* GetPreferencesWindow() = 0;
    virtual Tooltip* GetTooltip() = 0;
    virtual juce::Component* GetMainPane() = 0;

    // --- Modal panes, modal windows and text fields ---
    // The menu bar on or off; the last call wins.
    virtual void EnableMenuBar (bool /*enable*/) {}
    // The application-wide key handling (Escape or Ctrl+W closes the component's window); true when consumed.
    virtual bool ProcessKeyEvent (const juce::KeyPress&, juce::Component*) { return false; }
    // The floating panes hidden while a modal window is up, and shown again after it.
    virtual void HidePanesToShowModalWindow() {}
    virtual void ShowPanesAfterModalWindow() {}
    // The application's command target, for windows that forward commands while modal.
    virtual juce::ApplicationCommandTarget* GetCommandTarget() { return nullptr; }
    // The generic Edit menu replaces the application's one while installed.
    virtual void SetGenericEditMenuInstalled (bool /*installed*/) {}

    // --- The song player's marker list ---
    // The Flags of the current song's marker record with that identifier; false when there is none.
    virtual bool FindMarkerFlags (const juce::Uuid& /*id*/, int& /*flags*/) { return false; }
};

// Registers a listener with the host's idle clock for its lifetime; does nothing without a host.
class ScopedGuiManagerRegistration
{
public:
    ScopedGuiManagerRegistration() = default;
    ~ScopedGuiManagerRegistration() { Reset(); }

    void Register (GuiManagerListener* listener);
    void Reset();

private:
    GuiManagerListener* m_pListener = nullptr;
    ToolkitHost* m_pHost = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScopedGuiManagerRegistration)
};
