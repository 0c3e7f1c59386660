#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFAudioDeviceAlert;

namespace Riffolo
{
class ActionHost;
using RecordingWorkflowHost = ActionHost;
}

namespace Riffolo
{
class TaskDispatcher;
class TaskFirer;
} // namespace Riffolo

// The application object's reach into the view layer, which sits above it: the steps of start-up
// and shut-down that build, save and release views, and what the key handler asks of the view
// manager. The view layer implements it; the program's main installs it before the framework
// starts the application (CRFApp::SetUi). Message thread only.
class CRFAppUi
{
public:
    // The view manager's temporary views; Escape closes the first six, in the key handler's order.
    enum class TemporaryView
    {
        Welcome,
        ProgramList,
        RivEzaList,
        ITunesList,
        Ripping,
        About,
        RecordingInput,
        PreviewControl,
        RecordingCount
    };

    virtual ~CRFAppUi() = default;

    // The view manager's task firer, made with the application object.
    virtual std::unique_ptr<Riffolo::TaskFirer> CreateGuiManagerTaskFirer() = 0;

    // --- Start-up ---
    virtual void CreateImageManager() = 0;
    virtual void InstallLookAndFeel() = 0;
    // Creates the view manager, initialises it and hands it the dispatcher.
    virtual void CreateGuiManager (Riffolo::TaskDispatcher* dispatcher) = 0;
    // The three top-level windows are the view layer's, made and destroyed at the application's
    // steps. The main window, hidden, for the application to place and show; null when none is made.
    virtual juce::Component* CreateMainWindow (Riffolo::TaskDispatcher* dispatcher) = 0;
    // The preferences window, hidden; the tooltip window watches it from then on.
    virtual void CreatePreferencesWindow() = 0;
    virtual void CreateTooltip() = 0;
    virtual void CheckLaunchDialogs() = 0;
    // What the recording workflow's actions ask of the players and the views; null keeps the
    // commands' host (ActionHost), which reaches the song player's recording half.
    virtual Riffolo::RecordingWorkflowHost* GetRecordingWorkflowHost() = 0;
    // The alert the audio device manager raises when no device is selected.
    virtual CRFAudioDeviceAlert* GetAudioDeviceAlert() = 0;
    // Shown once the window is up, when the preferences file was set aside as damaged.
    virtual void WarnDamagedPreferences (const juce::File& copy) = 0;
    // Shown once the window is up, when captures of unfinished recordings were left behind.
    virtual void TellLeftoverCaptures (const juce::String& message) { juce::ignoreUnused (message); }
    // The library autosaver: built after the windows, deleted first at shut-down.
    virtual void CreateLibraryAutosaver() {}
    virtual void DeleteLibraryAutosaver() {}

    // --- Shut-down ---
    virtual void SavePreferencesWindowPosition() = 0;
    virtual void SaveMainWindowPosition() = 0;
    virtual void SaveViewToPrefs() = 0;
    virtual void AlertPreferencesNotSaved (const juce::File& file) = 0;
    // The library could not be written at quit: the file keeps its last saved state; cache is the
    // copy of this run that the next start reads, or no file when there is none.
    virtual void AlertLibraryNotSaved (const juce::File& file, const juce::File& cache) { juce::ignoreUnused (file, cache); }
    virtual void HideAllTemporaryViews() = 0;
    // The view layer's process-wide holders (preview panel, part-extraction facade and presets, fonts).
    virtual void DeleteViewHolders() = 0;
    virtual void ReleaseGuiManager() = 0;
    virtual void ReleaseImageManager() = 0;

    // The preferences window goes first (the tooltip stops watching it), the tooltip and the main
    // window last.
    virtual void DestroyPreferencesWindow() = 0;
    virtual void DestroyTooltipAndMainWindow() = 0;

    // --- Windows (null while they do not exist) ---
    virtual juce::Component* GetMainWindowComponent() = 0;
    virtual juce::Component* GetPreferencesWindowComponent() = 0;
    virtual juce::Component* GetTooltipComponent() = 0;
    virtual juce::Component* GetMainPaneComponent() = 0;
    virtual juce::Component* GetPreferencesPaneComponent() = 0;

    // --- The key handler's closing chain ---
    virtual bool IsTemporaryViewShown (TemporaryView view) = 0;
    virtual void HideTemporaryView (TemporaryView view) = 0;
    virtual bool IsPedalSettingsWindow (juce::Component* component) = 0;
    virtual void ClearPedalPaneShown() = 0;
};
