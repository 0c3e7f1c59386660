#pragma once

#include "app/TaskFirer.h"
#include "engine/CRFAudioDeviceListener.h"
#include "ui/toolkit/CommandManagerTarget.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class CRFMainPane;

// The main document window ("RFMainWindow", titled with "AppName"): holds the main pane, keeps its
// content at least 970 x 680, restores its size from "Window"/"Settings"/"PosAndSize", passes every
// key press to the key handler and runs the launch step after it opens. Closing it quits.
// It gives the window manager its size limits in screen pixels, and once framed it sits wholly
// inside the work area, the desktop scale lowered when the window would not fit at it.
// Threads: message thread, except OnRFAudioDeviceDisconnected (the device's thread), which only posts.
class CRFMainWindow : public juce::DocumentWindow,
                      public juce::KeyListener,
                      public CRFAudioDeviceListener,
                      public GuiManagerListener,
                      public juce::MessageListener,
                      public CommandManagerTarget,
                      public Riffolo::TaskFirer,
                      private juce::Timer,
                      private juce::AsyncUpdater
{
public:
    static constexpr int kMinContentWidth = 970;
    static constexpr int kMinContentHeight = 680;
    static constexpr int kNativeTitleBarHeight = 22;
    // The window's own menu bar sits above the content.
    static constexpr int kMenuBarHeight = 24;
    static constexpr int kMinWindowHeight = kMinContentHeight + kMenuBarHeight;

    // Launch and warning messages posted to the window itself.
    static constexpr int kShowWelcome = 57356184;
    static constexpr int kEnableMenuBar = 67891234;
    static constexpr int kCheckAudioDevice = 92968719;
    static constexpr int kInterfaceDisconnected = 287454016;

    CRFMainWindow();
    ~CRFMainWindow() override;

    void closeButtonPressed() override;
    void activeWindowStatusChanged() override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::DocumentWindow::keyPressed;
    void handleMessage (const juce::Message& message) override;
    void OnRFAudioDeviceDisconnected (CRFAudioDeviceManager*) override;
    void setDispatcher (Riffolo::TaskDispatcher* dispatcher) override;

    // The menu commands, performed by the command manager; their shortcuts work while the window has the focus.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

    // The menu bar model of the command manager, shown inside the window above the content.
    void registerMenuBar (juce::MenuBarModel* model);
    int GetNativeTitleBarHeight() const noexcept { return kNativeTitleBarHeight; }
    void SavePosition();
    void checkLaunchDialogs();

    CRFMainPane* GetMainPane() const;
    // The size the window takes from a stored state: at least 970 wide and high enough for the
    // menu bar over a 680-high content.
    static juce::Rectangle<int> ApplyMinimumSize (juce::Rectangle<int> bounds) noexcept;
    // The smallest and largest client size, in screen pixels, that the window manager is given.
    juce::Point<int> GetNativeMinimumSize() const;
    juce::Point<int> GetNativeMaximumSize() const;
    // True once the window has been fitted into the work area after it was shown.

private:
    friend struct CRFMainWindowTestAccess;

    void showDisconnectionWarning();
    void applyNativeLimits();
    void writeNativeLimits();
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void fitToDesktop();

    int m_iFitTries = 0;
    bool m_bFitted = false;

    std::atomic<bool> m_bDisconnectionWarningShown { false };
    // The content component, owned by the window.
    juce::Component::SafePointer<CRFMainPane> m_pMainPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFMainWindow)
};
