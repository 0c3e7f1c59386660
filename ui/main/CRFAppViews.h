#pragma once

#include "app/CRFAppUi.h"
#include "engine/CRFAudioDeviceSettings.h"
#include "ui/core/MainViewHost.h"
#include "ui/main/CRFActionHost.h"
#include "ui/main/CRFAppImportWiring.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/ToolkitHost.h"

#include <memory>

class CRFLookAndFeel;
class CRFMainPane;
class CRFMainWindow;
class Tooltip;
namespace Riffolo
{
class PreferencesWindow;
}

// The view layer as the application object and the toolkit see it: builds, saves and releases the
// view manager, the windows and the look-and-feel in the application's order, answers the key
// handler's questions and the audio device manager's alert. The program's main hooks it in
// (CRFViewHooks) before the application starts. Message thread only.
class CRFAppViews : public CRFAppUi,
                    public ToolkitHost,
                    public CRFAudioDeviceAlert,
                    public Riffolo::PreferencesHost,
                    public Riffolo::MainViewHost
{
public:
    CRFAppViews();
    ~CRFAppViews() override;

    // The program's view layer while CRFViewHooks has it installed, else null.
    static void SetInstalled (CRFAppViews* views) noexcept;
    static CRFAppViews* GetInstalled() noexcept;

    // CRFAppUi
    std::unique_ptr<Riffolo::TaskFirer> CreateGuiManagerTaskFirer() override;
    void CreateImageManager() override;
    void InstallLookAndFeel() override;
    void CreateGuiManager (Riffolo::TaskDispatcher* dispatcher) override;
    juce::Component* CreateMainWindow (Riffolo::TaskDispatcher* dispatcher) override;
    void CreatePreferencesWindow() override;
    void CreateTooltip() override;
    void CheckLaunchDialogs() override;
    CRFAudioDeviceAlert* GetAudioDeviceAlert() override { return this; }
    // The recording workflow reaches the player, the views and the file commands through the
    // commands' host, which this view layer's host serves.
    Riffolo::RecordingWorkflowHost* GetRecordingWorkflowHost() override { return nullptr; }
    void WarnDamagedPreferences (const juce::File& copy) override;
    void TellLeftoverCaptures (const juce::String& message) override;
    void CreateLibraryAutosaver() override { m_imports.CreateAutosaver(); }
    void DeleteLibraryAutosaver() override { m_imports.DeleteAutosaver(); }
    // What the menu commands reach in the views and windows (installed by CRFViewHooks).
    CRFActionHost& GetActionHost() noexcept { return m_actionHost; }
    void SavePreferencesWindowPosition() override;
    void SaveMainWindowPosition() override;
    void SaveViewToPrefs() override;
    void AlertPreferencesNotSaved (const juce::File& file) override;
    void AlertLibraryNotSaved (const juce::File& file, const juce::File& cache) override;
    void HideAllTemporaryViews() override;
    void DeleteViewHolders() override;
    void ReleaseGuiManager() override;
    void ReleaseImageManager() override;
    void DestroyPreferencesWindow() override;
    void DestroyTooltipAndMainWindow() override;
    juce::Component* GetMainWindowComponent() override;
    juce::Component* GetPreferencesWindowComponent() override;
    juce::Component* GetTooltipComponent() override;
    juce::Component* GetMainPaneComponent() override { return GetMainPane(); }
    juce::Component* GetPreferencesPaneComponent() override;
    // The windows by their own types, or null.
    CRFMainWindow* GetMainWindowObject() const noexcept { return m_pMainWindow.get(); }
    CRFMainPane* GetMainPaneObject() const noexcept;
    bool IsTemporaryViewShown (TemporaryView view) override;
    void HideTemporaryView (TemporaryView view) override;
    bool IsPedalSettingsWindow (juce::Component* component) override;
    void ClearPedalPaneShown() override;

    // ToolkitHost
    void AddGuiManagerListener (GuiManagerListener* listener) override;
    void RemoveGuiManagerListener (GuiManagerListener* listener) override;
    int GetIdleInterval() const override;
    bool IsTooltipEnabled() const override;
    juce::TopLevelWindow* GetMainWindow() override;
    juce::TopLevelWindow* GetPreferencesWindow() override;
    Tooltip* GetTooltip() override;
    juce::Component* GetMainPane() override;
    void EnableMenuBar (bool enable) override;
    bool ProcessKeyEvent (const juce::KeyPress& key, juce::Component* component) override;
    void HidePanesToShowModalWindow() override;
    void ShowPanesAfterModalWindow() override;
    // The main window, which performs the menu commands.
    juce::ApplicationCommandTarget* GetCommandTarget() override;
    // From the song player's marker list.
    bool FindMarkerFlags (const juce::Uuid& id, int& flags) override;

    // CRFAudioDeviceAlert
    bool alertAudioDeviceSelect() override;
    void showAudioDevicePreferences() override;

    // Riffolo::PreferencesHost
    void alertDeviceError (const juce::String& message) override;
    void openLink (const juce::URL& url) override;
    int getKnobMode() override;
    void setKnobMode (int mode) override;
    bool isTooltipEnabled() override { return IsTooltipEnabled(); }
    void setTooltipEnabled (bool enabled) override;
    int showLogin() override;
    juce::Point<int> getPedalPanePosition() override;
    void setPedalPanePosition (juce::Point<int> position) override;
    void closePedalPane() override { ClearPedalPaneShown(); }

    // Riffolo::MainViewHost
    void SetOverlayShown (bool shown) override;
    void RefreshMainPane() override;
    std::unique_ptr<juce::Component> MakeTemporaryView (TemporaryView view) override;
    std::unique_ptr<juce::Component> MakePedalPane() override;

private:
    friend struct CRFAppViewsTestAccess;

    // The default look-and-feel from start-up until every window has gone.
    std::unique_ptr<CRFLookAndFeel> m_pLookAndFeel;
    // The three top-level windows; the look-and-feel outlives them.
    std::unique_ptr<CRFMainWindow> m_pMainWindow;
    std::unique_ptr<Riffolo::PreferencesWindow> m_pPreferencesWindow;
    std::unique_ptr<Tooltip> m_pTooltip;
    // What the menu commands reach in the views and windows.
    CRFActionHost m_actionHost { this };
    // The import host and the library autosaver.
    CRFAppImportWiring m_imports;
    bool m_bMenuBarEnabled = false;
};
