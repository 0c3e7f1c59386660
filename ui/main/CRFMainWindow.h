#pragma once

#include "app/TaskFirer.h"
#include "engine/CRFAudioDeviceListener.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class CRFMainPane;

// The main document window ("RFMainWindow", titled with "AppName"): holds the main pane, keeps its
// content at least 970 x 680, restores its size from "Window"/"Settings"/"PosAndSize", passes every
// key press to the key handler and runs the launch step after it opens. Closing it quits.
// Threads: message thread, except OnRFAudioDeviceDisconnected (the device's thread), which only posts.
class CRFMainWindow : public juce::DocumentWindow,
                      public juce::KeyListener,
                      public CRFAudioDeviceListener,
                      public GuiManagerListener,
                      public juce::MessageListener,
                      public juce::ApplicationCommandTarget,
                      public Riffolo::TaskFirer
{
public:
    static constexpr int kMinContentWidth = 970;
    static constexpr int kMinContentHeight = 680;
    static constexpr int kNativeTitleBarHeight = 22;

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
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::DocumentWindow::keyPressed;
    void handleMessage (const juce::Message& message) override;
    void OnRFAudioDeviceDisconnected (CRFAudioDeviceManager*) override;
    void setDispatcher (Riffolo::TaskDispatcher* dispatcher) override;

    // The menu commands, performed by the command manager; their shortcuts work while the window has the focus.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    // The menu bar model of the command manager, shown inside the window above the content.
    void registerMenuBar (juce::MenuBarModel* model);
    int GetNativeTitleBarHeight() const noexcept { return kNativeTitleBarHeight; }
    void SavePosition();
    void checkLaunchDialogs();

    CRFMainPane* GetMainPane() const;
    // The size the window takes from a stored state: at least 970 wide and, below 681, 681 high.
    static juce::Rectangle<int> ApplyMinimumSize (juce::Rectangle<int> bounds) noexcept;
    bool IsDisconnectionWarningShown() const noexcept { return m_bDisconnectionWarningShown; }

private:
    void showDisconnectionWarning();

    std::atomic<bool> m_bDisconnectionWarningShown { false };
    // The content component, owned by the window.
    juce::Component::SafePointer<CRFMainPane> m_pMainPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFMainWindow)
};
