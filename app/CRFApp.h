#pragma once

#include "app/ActionAppHosts.h"
#include "app/CRFAppAutoloadPlayer.h"
#include "app/CRFAppItemChecker.h"
#include "app/CRFAppPlayerWorkflow.h"
#include "app/CRFAppSettingsStore.h"
#include "app/CRFDrumStateNotifier.h"
#include "app/CRFInstanceLink.h"
#include "app/CRFInstanceLinkQueue.h"
#include "app/CRFAppRecordingHost.h"
#include "app/CRFRecorderCommandPoster.h"
#include "app/CRFRecordingIdentityLink.h"
#include "app/CRFRecordingSettings.h"
#include "base/CHVLScopedHooks.h"
#include "library/CRFLibraryProgramHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CRFAppUi;
class CRFAudioProcessSource;

namespace Riffolo
{
class TaskDispatcher;
class TaskFirer;
} // namespace Riffolo

// The application object: decides the one order in which the process-wide managers come into being
// and go, has the view layer make and destroy the three top-level windows, the task dispatcher and its two firers, saves the library
// and every manager's settings at shut-down and starts the hidden update checker at start-up. The
// view layer's steps go through the CRFAppUi the program installs. Message thread only.
class CRFApp : public juce::JUCEApplication
{
public:
    // One step of start-up or shut-down; the table order is the order of the run.
    struct Step
    {
        const char* name;
        void (CRFApp::*run)();
    };
    static constexpr int kNumStartupSteps = 34;
    static constexpr int kNumShutdownSteps = 24;
    static const Step kStartupSteps[kNumStartupSteps];
    static const Step kShutdownSteps[kNumShutdownSteps];

    CRFApp();
    ~CRFApp() override;

    // The view layer; installed by the program's main (or a test) before the framework starts.
    static void SetUi (CRFAppUi* ui) noexcept;
    static CRFAppUi* GetUi() noexcept;
    // The running application object, or null.
    static CRFApp* Get() noexcept;
    // Told the name of every step as it starts (tests, the step log); null for none.
    static void SetStepObserver (std::function<void (const char*)> observer);

    // Where the main window goes in the area it lives in: centred across, 44 pixels from the top
    // when less than 44 pixels of height are left over, else centred lower by 22.
    static juce::Point<int> GetMainWindowPosition (int areaWidth, int areaHeight, int width, int height) noexcept;

    // juce::JUCEApplication
    const juce::String getApplicationName() override { return "Riffolo"; }
    const juce::String getApplicationVersion() override;
    // The program's main keeps a second start out (CRFInstanceLink); the framework's own lock is
    // machine-wide and would shut out every other user's and test's Riffolo.
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override { quit(); }
    // A later start's command line (the framework's form; files named relative to this process's
    // working folder).
    void anotherInstanceStarted (const juce::String& commandLine) override;
    // A later start's files (absolute names): the main window comes to the front and opens them,
    // once start-up is over and no question is open, one start after another.
    void HandOn (const juce::StringArray& files, CRFInstanceLinkQueue::Answer answer);
    CRFInstanceLinkQueue& GetHandOns() noexcept { return m_handOns; }
    // The instance link's receiver: hands the files to the running application on the message
    // thread and waits up to waitMs for what became of them (queued when it did not hear in time;
    // every file not opened when no application runs to take them). Any thread but the message thread.
    static CRFInstanceLink::Reply HandOnFromLink (const juce::StringArray& files, int waitMs = 3000);

    void CreateMainWindow();
    void CreatePreferencesWindow();
    void CreateTooltip();
    // Saves the song state and the library; false when the library could not be written.
    bool SaveLibrary (const juce::String& path);
    void SavePreferences();
    // Deletes the library caches, only after a successful save of the library (else they are kept
    // for the next start to recover from, and that is logged).
    void DeleteCache();

    // The view layer's windows, or null.
    juce::Component* GetMainWindow() const noexcept;
    juce::Component* GetPreferencesWindow() const noexcept;
    juce::Component* GetTooltip() const noexcept;
    bool IsMainWindowShown() const noexcept { return GetMainWindow() != nullptr; }
    bool IsPreferencesWindowShown() const;
    void setPreferencesWindowShown (bool shown);
    juce::Component* GetMainPane() const;
    juce::Component* GetPreferencesPane() const;
    Riffolo::TaskDispatcher* GetTaskDispatcher() const noexcept { return m_pTaskDispatcher.get(); }
    // The drum player's state-change listeners (the drum view joins them).
    StateChangeNotifier& GetDrumStateNotifier() noexcept { return m_drumStateNotifier; }
    CRFRecordingSettings& GetRecordingSettings() noexcept { return m_recordingSettings; }
    // The song player's recording half while the player exists, else null.
    CRFAudioPlayerRecording* GetRecording() const noexcept { return m_pRecording.get(); }
    // Where the recorder's commands go; the command layer installs its handler.
    CRFRecorderCommandPoster& GetRecorderCommandPoster() noexcept { return m_recorderCommands; }

    // The character-type locale to use for the environment's: plain "C" or "POSIX" becomes
    // "C.UTF-8", so that case conversion and file names work beyond ASCII.
    static juce::String ChooseCharacterLocale (const juce::String& environmentLocale);

private:
    void RunSteps (const Step* steps, int count);

    // Start-up, in table order.
    void StepCreateTaskDispatcher();
    void StepPlatformApplicationSupport();
    void StepSetLocales();
    void StepCreateResources();
    void StepCreateGuidManager();
    void StepCreateImageManager();
    void StepCreatePreferences();
    void StepCreatePluginPreferences();
    void StepInstallLookAndFeel();
    void StepCreateTaskManager();
    void StepCreateAudioProcessor();
    void StepCreateEffectManager();
    void StepCreatePlayerManager();
    void StepAttachPlayerTaskFirer();
    void StepCreateAuditionManager();
    void StepCreateDrumPlayer();
    void StepCreateVersionFile();
    void StepCreateAudioDeviceManager();
    void StepCreateTunerManager();
    void StepCreateSearchManager();
    void StepCreateLibraryManager();
    void StepCreateCommandManager();
    void StepCreateGuiManager();
    void StepAttachViewTaskFirer();
    void StepWireAudioPath();
    void StepCreateAutoloadManager();
    void StepCreateRivEzaManager();
    void StepCreateKeyEventHandler();
    void StepCreateWindows();
    void StepCreateLibraryAutosaver();
    void StepLinkSandboxContainer();
    void StepOpenNimbraUpdate();
    void StepStartAudioIfConnected();
    void StepCheckLaunchDialogs();

    // Shut-down, in table order.
    void StepDeleteLibraryAutosaver();
    void StepSaveLibrary();
    void StepSavePreferences();
    void StepDeleteCache();
    void StepReleaseRivEzaAndAutoload();
    void StepStopPlayer();
    void StepSilenceOutput();
    void StepStopAudition();
    void StepHideTemporaryViews();
    void StepDeletePreferencesWindow();
    void StepDeleteTooltipAndMainWindow();
    void StepDeleteViewHolders();
    void StepReleaseSearchAndCommands();
    void StepDeleteViewTaskFirer();
    void StepReleaseViewsLibraryTunerDevice();
    void StepDeletePlayerTaskFirer();
    void StepReleasePlayerAndAudition();
    void StepDeleteDrumPlayer();
    void StepReleaseEngineAndVersion();
    void StepDeleteStoredSettings();
    void StepReleasePreferencesAndResources();
    void StepDeleteOnlineAPI();
    void StepReleaseKeyEventHandler();
    void StepDeleteTaskDispatcher();

    std::unique_ptr<Riffolo::TaskDispatcher> m_pTaskDispatcher;
    std::unique_ptr<Riffolo::TaskFirer> m_pPlayerTaskFirer;
    std::unique_ptr<Riffolo::TaskFirer> m_pViewTaskFirer;

    CRFAppSettingsStore m_settingsStore;
    CRFAppPlayerWorkflow m_playerWorkflow;
    CRFRecordingSettings m_recordingSettings;
    // The song player's recording half: created with the player, released before it.
    CRFAppRecordingHost m_recordingHost;
    CRFAppAutoloadPlayer m_autoloadPlayer;
    std::unique_ptr<CRFAudioPlayerRecording> m_pRecording;
    CRFRecorderCommandPoster m_recorderCommands;
    CRFRecordingIdentityLink m_recordingIdentity;
    CRFDrumStateNotifier m_drumStateNotifier;
    // The audition and drum players on the audio processor's lanes.
    std::unique_ptr<CRFAudioProcessSource> m_pAuditionSource;
    std::unique_ptr<CRFAudioProcessSource> m_pDrumSource;
    CRFAppItemChecker m_itemChecker;
    CRFLibraryProgramHost m_programHost;
    // The commands' player and library collaborators, installed with the command manager.
    Riffolo::AppPlayerHost m_playerHost;
    Riffolo::AppLibraryHost m_libraryHost;
    CHVLScopedHooks m_actionHosts;
    bool m_bLibrarySaved = false;
    // Between the end of start-up and the start of shut-down.
    bool m_bRunning = false;
    CRFInstanceLinkQueue m_handOns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFApp)
};
