#include "app/CRFApp.h"

#include "app/CRFAppUi.h"
#include "app/CRFAudioPlayerManagerTaskFirer.h"
#include "app/CRFAutoloadManager.h"
#include "app/ActionFile.h"
#include "app/ActionHost.h"
#include "app/CommandManager.h"
#include "app/CRFGuidManager.h"
#include "app/CRFKeyEventHandler.h"
#include "app/CRFLoopPlayerSource.h"
#include "app/CRFLibrarySeqItemResolver.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CRFPluginPreferences.h"
#include "app/CRFTaskManager.h"
#include "app/CRFUtilities.h"
#include "app/Preferences.h"
#include "app/RFCommon.h"
#include "app/RecordingCountViewController.h"
#include "app/RivEzaManager.h"
#include "app/StoredSettings.h"
#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "audio/tuner/CRFTunerManager.h"
#include "base/CHVLResource.h"
#include "base/RFVersion.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSearchManager.h"
#include "online/CRFOnLineService.h"
#include "online/RiffoloOnlineAPI.h"
#include "update/checker/CVersion.h"

#include <clocale>
#include <condition_variable>
#include <mutex>

namespace
{
using AuditionSource = CRFLoopPlayerSource<CRFAuditionManager, &CRFAuditionManager::Process>;
using DrumSource = CRFLoopPlayerSource<DrumPlayer, &DrumPlayer::process>;

CRFAppUi* g_pUi = nullptr;
std::function<void (const char*)> g_stepObserver;

void logLine (const juce::String& text)
{
    juce::Logger::writeToLog ("Riffolo: " + text);
}
} // namespace

// The start-up and shut-down orders, one named step after another: the one place that says what comes when.
const CRFApp::Step CRFApp::kStartupSteps[kNumStartupSteps] {
    { "CreateTaskDispatcher", &CRFApp::StepCreateTaskDispatcher },
    { "PlatformApplicationSupport", &CRFApp::StepPlatformApplicationSupport },
    { "SetLocales", &CRFApp::StepSetLocales },
    { "CreateResources", &CRFApp::StepCreateResources },
    { "CreateGuidManager", &CRFApp::StepCreateGuidManager },
    { "CreateImageManager", &CRFApp::StepCreateImageManager },
    { "CreatePreferences", &CRFApp::StepCreatePreferences },
    { "CreatePluginPreferences", &CRFApp::StepCreatePluginPreferences },
    { "InstallLookAndFeel", &CRFApp::StepInstallLookAndFeel },
    { "CreateTaskManager", &CRFApp::StepCreateTaskManager },
    { "CreateAudioProcessor", &CRFApp::StepCreateAudioProcessor },
    { "CreateEffectManager", &CRFApp::StepCreateEffectManager },
    { "CreatePlayerManager", &CRFApp::StepCreatePlayerManager },
    { "AttachPlayerTaskFirer", &CRFApp::StepAttachPlayerTaskFirer },
    { "CreateAuditionManager", &CRFApp::StepCreateAuditionManager },
    { "CreateDrumPlayer", &CRFApp::StepCreateDrumPlayer },
    { "CreateVersionFile", &CRFApp::StepCreateVersionFile },
    { "CreateAudioDeviceManager", &CRFApp::StepCreateAudioDeviceManager },
    { "CreateTunerManager", &CRFApp::StepCreateTunerManager },
    { "CreateSearchManager", &CRFApp::StepCreateSearchManager },
    { "CreateLibraryManager", &CRFApp::StepCreateLibraryManager },
    { "CreateCommandManager", &CRFApp::StepCreateCommandManager },
    { "CreateGuiManager", &CRFApp::StepCreateGuiManager },
    { "AttachViewTaskFirer", &CRFApp::StepAttachViewTaskFirer },
    { "WireAudioPath", &CRFApp::StepWireAudioPath },
    { "CreateAutoloadManager", &CRFApp::StepCreateAutoloadManager },
    { "CreateRivEzaManager", &CRFApp::StepCreateRivEzaManager },
    { "CreateKeyEventHandler", &CRFApp::StepCreateKeyEventHandler },
    { "CreateWindows", &CRFApp::StepCreateWindows },
    { "CreateLibraryAutosaver", &CRFApp::StepCreateLibraryAutosaver },
    { "LinkSandboxContainer", &CRFApp::StepLinkSandboxContainer },
    { "OpenNimbraUpdate", &CRFApp::StepOpenNimbraUpdate },
    { "StartAudioIfConnected", &CRFApp::StepStartAudioIfConnected },
    { "CheckLaunchDialogs", &CRFApp::StepCheckLaunchDialogs },
};

const CRFApp::Step CRFApp::kShutdownSteps[kNumShutdownSteps] {
    { "DeleteLibraryAutosaver", &CRFApp::StepDeleteLibraryAutosaver },
    { "SaveLibrary", &CRFApp::StepSaveLibrary },
    { "SavePreferences", &CRFApp::StepSavePreferences },
    { "DeleteCache", &CRFApp::StepDeleteCache },
    { "ReleaseRivEzaAndAutoload", &CRFApp::StepReleaseRivEzaAndAutoload },
    { "StopPlayer", &CRFApp::StepStopPlayer },
    { "SilenceOutput", &CRFApp::StepSilenceOutput },
    { "StopAudition", &CRFApp::StepStopAudition },
    { "HideTemporaryViews", &CRFApp::StepHideTemporaryViews },
    { "DeletePreferencesWindow", &CRFApp::StepDeletePreferencesWindow },
    { "DeleteTooltipAndMainWindow", &CRFApp::StepDeleteTooltipAndMainWindow },
    { "DeleteViewHolders", &CRFApp::StepDeleteViewHolders },
    { "ReleaseSearchAndCommands", &CRFApp::StepReleaseSearchAndCommands },
    { "DeleteViewTaskFirer", &CRFApp::StepDeleteViewTaskFirer },
    { "ReleaseViewsLibraryTunerDevice", &CRFApp::StepReleaseViewsLibraryTunerDevice },
    { "DeletePlayerTaskFirer", &CRFApp::StepDeletePlayerTaskFirer },
    { "ReleasePlayerAndAudition", &CRFApp::StepReleasePlayerAndAudition },
    { "DeleteDrumPlayer", &CRFApp::StepDeleteDrumPlayer },
    { "ReleaseEngineAndVersion", &CRFApp::StepReleaseEngineAndVersion },
    { "DeleteStoredSettings", &CRFApp::StepDeleteStoredSettings },
    { "ReleasePreferencesAndResources", &CRFApp::StepReleasePreferencesAndResources },
    { "DeleteOnlineAPI", &CRFApp::StepDeleteOnlineAPI },
    { "ReleaseKeyEventHandler", &CRFApp::StepReleaseKeyEventHandler },
    { "DeleteTaskDispatcher", &CRFApp::StepDeleteTaskDispatcher },
};

CRFApp::CRFApp()
    : m_handOns ([this] { return ! m_bRunning || CRFInstanceLinkQueue::IsModalLoopRunning(); },
                 [this] {
                     auto* window = GetMainWindow();
                     if (window == nullptr)
                         return;
                     if (auto* peer = window->getPeer())
                         peer->setMinimised (false);
                     window->setVisible (true);
                     window->toFront (true);
                 },
                 [] (const juce::File& file) {
                     if (file.hasFileExtension (FileExtRivEza))
                         return Riffolo::ActionFile().openRecentJam (file);
                     return Riffolo::ActionFile().openRecentAudioFile (file);
                 })
{
    m_pPlayerTaskFirer.reset (createCRFAudioPlayerManagerTaskFirer());
    if (g_pUi != nullptr)
        m_pViewTaskFirer = g_pUi->CreateGuiManagerTaskFirer();
    m_pTaskDispatcher.reset (Riffolo::createTaskDispatcher());
}

// Nothing is left to release: shutdown has released everything.
CRFApp::~CRFApp() = default;

void CRFApp::SetUi (CRFAppUi* ui) noexcept { g_pUi = ui; }
CRFAppUi* CRFApp::GetUi() noexcept { return g_pUi; }
CRFApp* CRFApp::Get() noexcept { return dynamic_cast<CRFApp*> (juce::JUCEApplicationBase::getInstance()); }
void CRFApp::SetStepObserver (std::function<void (const char*)> observer) { g_stepObserver = std::move (observer); }

const juce::String CRFApp::getApplicationVersion()
{
    return kRFApplicationVersion;
}

juce::Point<int> CRFApp::GetMainWindowPosition (int areaWidth, int areaHeight, int width, int height) noexcept
{
    const int x = (areaWidth - width) / 2;
    const int y = areaHeight - height < 44 ? 44 : (areaHeight - height) / 2 + 22;
    return { x, y };
}

juce::String CRFApp::ChooseCharacterLocale (const juce::String& environmentLocale)
{
    if (environmentLocale.isEmpty() || environmentLocale == "C" || environmentLocale == "POSIX")
        return "C.UTF-8";
    return environmentLocale;
}

void CRFApp::RunSteps (const Step* steps, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (g_stepObserver)
            g_stepObserver (steps[i].name);
        (this->*steps[i].run)();
    }
}

void CRFApp::initialise (const juce::String&)
{
    RunSteps (kStartupSteps, kNumStartupSteps);
    m_bRunning = true;
}

void CRFApp::anotherInstanceStarted (const juce::String& commandLine)
{
    juce::StringArray files;
    juce::StringArray arguments;
    arguments.addTokens (commandLine, true);
    for (const auto& argument : arguments)
        if (argument.unquoted().isNotEmpty())
            files.add (juce::File::getCurrentWorkingDirectory().getChildFile (argument.unquoted()).getFullPathName());
    HandOn (files, nullptr);
}

CRFInstanceLink::Reply CRFApp::HandOnFromLink (const juce::StringArray& files, int waitMs)
{
    struct Pending
    {
        std::mutex lock;
        std::condition_variable told;
        bool answered = false;
        CRFInstanceLink::Reply reply;
        void answer (bool queued, const juce::StringArray& notOpened)
        {
            const std::lock_guard<std::mutex> guard (lock);
            reply.queued = queued;
            reply.notOpened = notOpened;
            answered = true;
            told.notify_all();
        }
    };
    auto pending = std::make_shared<Pending>();
    const bool posted = juce::MessageManager::callAsync ([files, pending] {
        if (auto* app = CRFApp::Get(); app != nullptr && app->m_bRunning)
            app->HandOn (files, [pending] (bool queued, const juce::StringArray& notOpened) { pending->answer (queued, notOpened); });
        else
            pending->answer (false, files);
    });
    if (! posted)
        return { false, files };
    std::unique_lock<std::mutex> guard (pending->lock);
    if (! pending->told.wait_for (guard, std::chrono::milliseconds (waitMs), [&pending] { return pending->answered; }))
        return { true, {} };
    return pending->reply;
}

void CRFApp::HandOn (const juce::StringArray& files, CRFInstanceLinkQueue::Answer answer)
{
    logLine ("another start handed on " + juce::String (files.size()) + " file(s)");
    m_handOns.Add (files, std::move (answer));
}

void CRFApp::shutdown()
{
    m_bRunning = false;
    m_handOns.Clear();
    RunSteps (kShutdownSteps, kNumShutdownSteps);
}

// --- Start-up steps ---

void CRFApp::StepCreateTaskDispatcher()
{
    if (m_pTaskDispatcher == nullptr)
        m_pTaskDispatcher.reset (Riffolo::createTaskDispatcher());
}

// The platform's application framework support: nothing to load on this platform.
void CRFApp::StepPlatformApplicationSupport() {}

void CRFApp::StepSetLocales()
{
    const char* environment = std::setlocale (LC_CTYPE, "");
    const auto chosen = ChooseCharacterLocale (environment != nullptr ? juce::String (environment) : juce::String());
    if (environment == nullptr || chosen != environment)
        std::setlocale (LC_CTYPE, chosen.toRawUTF8());
    std::setlocale (LC_NUMERIC, "C");
}

void CRFApp::StepCreateResources() { CHVLResource::CreateInstance(); }
void CRFApp::StepCreateGuidManager() { CRFGuidManager::CreateInstance(); }

void CRFApp::StepCreateImageManager()
{
    if (g_pUi != nullptr)
        g_pUi->CreateImageManager();
}

void CRFApp::StepCreatePreferences()
{
    Preferences::CreateInstance()->Load();
}

void CRFApp::StepCreatePluginPreferences()
{
    CRFPluginPreferences::CreateInstance()->Load();
}

void CRFApp::StepInstallLookAndFeel()
{
    if (g_pUi != nullptr)
        g_pUi->InstallLookAndFeel();
}

void CRFApp::StepCreateTaskManager() { CRFTaskManager::CreateInstance(); }
void CRFApp::StepCreateAudioProcessor() { CRFAudioProcessor::CreateInstance(); }

void CRFApp::StepCreateEffectManager()
{
    m_programHost.SetItemChecker (&m_itemChecker);
    auto* effects = CRFEffectManager::CreateInstance();
    effects->SetProgramHost (&m_programHost);
    effects->SetSettingsStore (&m_settingsStore);
    effects->initialize();
}

void CRFApp::StepCreatePlayerManager()
{
    CRFAudioPlayerManager::SetSettingsStore (&m_settingsStore);
    auto* player = CRFAudioPlayerManager::CreateInstance();
    m_playerWorkflow.SetDispatcher (m_pTaskDispatcher.get());
    player->SetWorkflow (&m_playerWorkflow);
    // Songs come as library items (CRFPlayerSongItem); their markers' programs from the library.
    player->SetItemResolver (&CRFLibrarySeqItemResolver::Get());
    m_recordingSettings.Start();
    m_pRecording = std::make_unique<CRFAudioPlayerRecording> (m_recordingHost);
    player->SetRecording (m_pRecording.get());
    m_recordingSettings.SetRecording (m_pRecording.get());
    m_recorderCommands.SetHandler ([] (int command) {
        if (auto* commands = CommandManager::GetInstance())
            commands->invokeCommand (command);
    });
    CRFAudioRecorder::SetCommandSink (&m_recorderCommands);
}

void CRFApp::StepAttachPlayerTaskFirer()
{
    if (m_pPlayerTaskFirer != nullptr)
        m_pPlayerTaskFirer->setDispatcher (m_pTaskDispatcher.get());
}

void CRFApp::StepCreateAuditionManager()
{
    m_pAuditionSource = std::make_unique<AuditionSource> (*CRFAuditionManager::CreateInstance());
}

void CRFApp::StepCreateDrumPlayer()
{
    auto* drums = DrumPlayer::getInstance();
    drums->addListener (&m_drumStateNotifier);
    m_pDrumSource = std::make_unique<DrumSource> (*drums);
}

void CRFApp::StepCreateVersionFile()
{
    auto* version = CVersion::CreateInstance();
    version->createFile ("Pexa", "Version");
    version->Load();
    version->SetAttribute ("RiffoloSoftware", kRFApplicationVersion);
    version->SetAttribute ("Riffolo", kRFApplicationVersion);
}

void CRFApp::StepCreateAudioDeviceManager()
{
    CRFAudioDeviceManager::SetSettingsStore (&m_settingsStore);
    auto* devices = CRFAudioDeviceManager::CreateInstance();
    if (g_pUi != nullptr)
        devices->SetAlertHandler (g_pUi->GetAudioDeviceAlert());
    devices->SetDriverVersionSink ([] (const juce::String& name, const juce::String& value) {
        if (auto* version = CVersion::GetInstance())
            version->SetAttribute (name, value);
    });
}

void CRFApp::StepCreateTunerManager() { CRFTunerManager::CreateInstance(); }

// The online client reads its host and the account from the preferences from the first request on.
void CRFApp::StepCreateSearchManager()
{
    CRFOnLineService::SetSettings (&m_settingsStore);
    CRFSearchManager::CreateInstance();
}

void CRFApp::StepCreateLibraryManager()
{
    auto* library = CRFLibraryManager::CreateInstance();
    library->SetItemChecker (&m_itemChecker);
    library->SetSettings (&m_settingsStore);
    library->Load();
}

// The command manager, and the player and library hosts its actions reach.
void CRFApp::StepCreateCommandManager()
{
    CommandManager::CreateInstance()->setTaskDispatcher (m_pTaskDispatcher.get());
    m_actionHosts.Add ("ActionHost::SetPlayer", &m_playerHost, [] (Riffolo::ActionPlayerHost* p) { Riffolo::ActionHost::SetPlayer (p); })
        .Add ("ActionHost::SetLibrary", &m_libraryHost, [] (Riffolo::ActionLibraryHost* l) { Riffolo::ActionHost::SetLibrary (l); });
    // The recording workflow reaches the views and the file commands through the commands' host.
    if (auto* workflow = dynamic_cast<Riffolo::RecordingCountViewController*> (m_pTaskDispatcher.get()))
        workflow->setWorkflowHost (&Riffolo::ActionHost::Get());
}

void CRFApp::StepCreateGuiManager()
{
    if (g_pUi == nullptr)
        return;
    g_pUi->CreateGuiManager (m_pTaskDispatcher.get());
    // A view layer without a host of its own leaves the workflow with the commands' host.
    auto* host = g_pUi->GetRecordingWorkflowHost();
    if (auto* workflow = dynamic_cast<Riffolo::RecordingCountViewController*> (m_pTaskDispatcher.get()); workflow && host)
        workflow->setWorkflowHost (host);
}

void CRFApp::StepAttachViewTaskFirer()
{
    if (m_pViewTaskFirer != nullptr)
        m_pViewTaskFirer->setDispatcher (m_pTaskDispatcher.get());
}

void CRFApp::StepWireAudioPath()
{
    auto* library = CRFLibraryManager::GetInstance();
    auto* effects = CRFEffectManager::GetInstance();
    auto* processor = CRFAudioProcessor::GetInstance();
    effects->SetDataProvider (library);
    processor->setPlayer (CRFAudioPlayerManager::GetInstance());
    processor->setRecorder (CRFAudioPlayerManager::GetInstance());
    processor->setAudition (m_pAuditionSource.get());
    processor->setEffect (effects);
    processor->setDrum (m_pDrumSource.get());
    CRFAudioDeviceManager::GetInstance()->SetProcessor (processor);
    CJuceLAMEMP3FileWrite::SetEncoderComment (CRFUtilities::getApplicationDescription (false));
    auto* online = Riffolo::RiffoloOnlineAPI::get();
    m_recordingIdentity.Start (online != nullptr ? online->getUser() : nullptr);
}

// Restores the last programs and the last song.
void CRFApp::StepCreateAutoloadManager()
{
    // The last song comes back into the player, at its position.
    CRFAutoloadManager::SetPlayer (&m_autoloadPlayer);
    CRFAutoloadManager::CreateInstance();
}

void CRFApp::StepCreateRivEzaManager() { RivEzaManager::CreateInstance(); }

void CRFApp::StepCreateKeyEventHandler()
{
    CRFKeyEventHandler::CreateInstance()->setDispatcher (m_pTaskDispatcher.get());
}

void CRFApp::StepCreateWindows()
{
    CreateMainWindow();
    CreatePreferencesWindow();
    CreateTooltip();
}

void CRFApp::StepCreateLibraryAutosaver()
{
    if (g_pUi != nullptr)
        g_pUi->CreateLibraryAutosaver();
}

// No other vendor's sandbox container exists on this platform.
void CRFApp::StepLinkSandboxContainer() {}

void CRFApp::StepOpenNimbraUpdate()
{
    CRFUtilities::OpenNimbraUpdate (false);
}

void CRFApp::StepStartAudioIfConnected()
{
    CRFAudioDeviceManager::GetInstance()->StartAudioIfConnected();
}

void CRFApp::StepCheckLaunchDialogs()
{
    if (g_pUi == nullptr || GetMainWindow() == nullptr)
        return;
    g_pUi->CheckLaunchDialogs();
    const auto damaged = Preferences::GetInstance()->GetDamagedFileCopy();
    if (damaged != juce::File())
        g_pUi->WarnDamagedPreferences (damaged);
    if (const auto captures = CRFAppRecordingHost::NameLeftoverCaptures(); captures.isNotEmpty())
        g_pUi->TellLeftoverCaptures (captures);
}

// --- Windows ---

void CRFApp::CreateMainWindow()
{
    if (g_pUi == nullptr)
        return;
    auto* window = GetMainWindow() != nullptr ? GetMainWindow() : g_pUi->CreateMainWindow (m_pTaskDispatcher.get());
    if (window == nullptr)
        return;

    // Placed on the display that holds the restored window, and kept inside its area.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (window->getBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    const auto area = display != nullptr ? display->userArea : juce::Rectangle<int> (0, 0, 1366, 768);
    const int width = window->getWidth(), height = window->getHeight();
    const auto position = area.getPosition() + GetMainWindowPosition (area.getWidth(), area.getHeight(), width, height);
    const auto keep = [] (int start, int size, int areaStart, int areaSize) {
        return size >= areaSize ? areaStart : juce::jlimit (areaStart, areaStart + areaSize - size, start);
    };
    window->setTopLeftPosition (keep (position.x, width, area.getX(), area.getWidth()),
                                       keep (position.y, height, area.getY(), area.getHeight()));
    window->setVisible (true);
}

void CRFApp::CreatePreferencesWindow()
{
    if (GetPreferencesWindow() == nullptr && g_pUi != nullptr)
        g_pUi->CreatePreferencesWindow();
}

void CRFApp::CreateTooltip()
{
    if (GetTooltip() == nullptr && g_pUi != nullptr)
    {
        g_pUi->CreateTooltip();
        if (auto* tooltip = GetTooltip())
            tooltip->setName ("Tooltip");
    }
    if (auto* tooltip = GetTooltip())
        tooltip->toFront (false);
}

bool CRFApp::IsPreferencesWindowShown() const
{
    const auto* window = GetPreferencesWindow();
    return window != nullptr && window->isVisible();
}

void CRFApp::setPreferencesWindowShown (bool shown)
{
    auto* window = GetPreferencesWindow();
    if (window == nullptr)
        return;
    window->setVisible (shown);
    if (shown)
        window->toFront (true);
}

juce::Component* CRFApp::GetMainPane() const
{
    return g_pUi != nullptr ? g_pUi->GetMainPaneComponent() : nullptr;
}

juce::Component* CRFApp::GetPreferencesPane() const
{
    return g_pUi != nullptr ? g_pUi->GetPreferencesPaneComponent() : nullptr;
}

juce::Component* CRFApp::GetMainWindow() const noexcept
{
    return g_pUi != nullptr ? g_pUi->GetMainWindowComponent() : nullptr;
}

juce::Component* CRFApp::GetPreferencesWindow() const noexcept
{
    return g_pUi != nullptr ? g_pUi->GetPreferencesWindowComponent() : nullptr;
}

juce::Component* CRFApp::GetTooltip() const noexcept
{
    return g_pUi != nullptr ? g_pUi->GetTooltipComponent() : nullptr;
}

// --- Saving ---

bool CRFApp::SaveLibrary (const juce::String& path)
{
    // The loaded song's markers, pitch and tempo go into its item first.
    CRFPlayerSongLibrary::StoreCurrentSong();
    auto* library = CRFLibraryManager::GetInstance();
    if (library == nullptr)
        return false;
    const bool saved = path == library->getIIILibraryFilePath() ? library->SaveLibraryAndDeleteCache()
                                                                 : library->Save (path);
    if (! saved)
        logLine ("the library could not be saved to " + path + "; its cache is kept");
    return saved;
}

void CRFApp::StepSaveLibrary()
{
    auto* library = CRFLibraryManager::GetInstance();
    if (library == nullptr)
        return;
    const juce::File file (library->getIIILibraryFilePath());
    m_bLibrarySaved = SaveLibrary (file.getFullPathName());
    if (m_bLibrarySaved || g_pUi == nullptr)
        return;
    // The cache written while the program ran is read at the next start when it is the newer one.
    const juce::File cache (library->getIIILibraryCacheFilePath());
    const bool cacheKept = cache.existsAsFile() && (! file.existsAsFile() || cache.getLastModificationTime() >= file.getLastModificationTime());
    g_pUi->AlertLibraryNotSaved (file, cacheKept ? cache : juce::File());
}

void CRFApp::SavePreferences()
{
    if (auto* autoload = CRFAutoloadManager::GetInstance())
        autoload->saveItemsToPrefs();
    if (g_pUi != nullptr)
    {
        g_pUi->SavePreferencesWindowPosition();
        g_pUi->SaveMainWindowPosition();
    }
    if (g_pUi != nullptr)
        g_pUi->SaveViewToPrefs();
    if (auto* library = CRFLibraryManager::GetInstance())
        library->SaveSettingsIntoPreferences();
    if (auto* devices = CRFAudioDeviceManager::GetInstance())
    {
        devices->SaveState();
        devices->SaveCalibSettingsToPrefs();
    }
    m_recordingSettings.Save();
    if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->SavePlayerSettingsToPrefs();
    if (auto* audition = CRFAuditionManager::GetInstance(); audition != nullptr && ! audition->Save())
        logLine ("the audition list could not be saved to " + audition->GetListFile().getFullPathName());
    if (auto* effects = CRFEffectManager::GetInstance())
    {
        effects->SaveTunerSettingsToPrefs();
        effects->SavePickupSettingsToPrefs();
        effects->SaveMetronomeSettingsToPrefs();
        effects->SavePSRSettingsToPrefs();
        effects->SaveVocalEchoSettingsToPrefs();
        effects->SaveMixerSettingsToPrefs();
    }
    auto* preferences = Preferences::GetInstance();
    if (preferences != nullptr && ! preferences->Save())
    {
        logLine ("the preferences could not be saved to " + preferences->GetFile().getFullPathName());
        if (g_pUi != nullptr)
            g_pUi->AlertPreferencesNotSaved (preferences->GetFile());
    }
    if (auto* pluginPrefs = CRFPluginPreferences::GetInstance(); pluginPrefs != nullptr && ! pluginPrefs->Save())
        logLine ("the plug-in preferences could not be saved to " + pluginPrefs->GetFile().getFullPathName());
}

void CRFApp::DeleteCache()
{
    auto* library = CRFLibraryManager::GetInstance();
    if (library == nullptr)
        return;
    if (! m_bLibrarySaved)
    {
        logLine ("library caches kept after a failed save");
        return;
    }
    for (const auto& path : { library->GetLibraryCacheFilePath(), library->getIIILibraryCacheFilePath() })
        if (juce::File file (path); file.existsAsFile())
            file.deleteFile();
}

// --- Shut-down steps ---

void CRFApp::StepDeleteLibraryAutosaver()
{
    if (g_pUi != nullptr)
        g_pUi->DeleteLibraryAutosaver();
}


void CRFApp::StepSavePreferences() { SavePreferences(); }
void CRFApp::StepDeleteCache() { DeleteCache(); }

void CRFApp::StepReleaseRivEzaAndAutoload()
{
    RivEzaManager::DestroyInstance();
    CRFAutoloadManager::DestroyInstance();
    CRFAutoloadManager::SetPlayer (nullptr);
}

void CRFApp::StepStopPlayer()
{
    auto* player = CRFAudioPlayerManager::GetInstance();
    if (player == nullptr)
        return;
    // A generous limit: the thread ends its current block and leaves; a thread that does not is
    // reported rather than waited for without end.
    constexpr int kStopLimitMs = 10000;
    if (! player->StopPlayerThread (kStopLimitMs))
        logLine ("the song player's thread did not stop within " + juce::String (kStopLimitMs) + " ms");
    player->Stop();
    player->ClearSong();
}

void CRFApp::StepSilenceOutput()
{
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->m_bSilence = true;
}

void CRFApp::StepStopAudition()
{
    if (auto* audition = CRFAuditionManager::GetInstance())
    {
        audition->Stop();
        audition->ClearSong();
    }
}

void CRFApp::StepHideTemporaryViews()
{
    if (g_pUi != nullptr)
        g_pUi->HideAllTemporaryViews();
}

void CRFApp::StepDeletePreferencesWindow()
{
    if (g_pUi != nullptr)
        g_pUi->DestroyPreferencesWindow();
}

void CRFApp::StepDeleteTooltipAndMainWindow()
{
    if (g_pUi != nullptr)
        g_pUi->DestroyTooltipAndMainWindow();
}

void CRFApp::StepDeleteViewHolders()
{
    if (g_pUi != nullptr)
        g_pUi->DeleteViewHolders();
}

// The search manager goes after the views, which stop hearing it as they go.
void CRFApp::StepReleaseSearchAndCommands()
{
    m_actionHosts.Clear();
    CommandManager::DestroyInstance();
}

void CRFApp::StepDeleteViewTaskFirer() { m_pViewTaskFirer.reset(); }

void CRFApp::StepReleaseViewsLibraryTunerDevice()
{
    if (g_pUi != nullptr)
    {
        g_pUi->ReleaseGuiManager();
        g_pUi->ReleaseImageManager();
    }
    CRFSearchManager::DestroyInstance();
    CRFLibraryManager::DestroyInstance();
    CRFTunerManager::DestroyInstance();
    CRFAudioDeviceManager::DestroyInstance();
}

void CRFApp::StepDeletePlayerTaskFirer() { m_pPlayerTaskFirer.reset(); }
void CRFApp::StepReleasePlayerAndAudition()
{
    m_recordingSettings.Stop();
    m_recordingSettings.SetRecording (nullptr);
    CRFAudioRecorder::SetCommandSink (nullptr);
    // The device is closed by now: no audio block can still be handing on the master mix.
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->setRecorder (nullptr);
    if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->SetRecording (nullptr);
    m_pRecording.reset();
    CRFAudioPlayerManager::DestroyInstance();
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->setAudition (nullptr);
    CRFAuditionManager::DestroyInstance();
    m_pAuditionSource.reset();
}

void CRFApp::StepDeleteDrumPlayer()
{
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->setDrum (nullptr);
    auto* drums = DrumPlayer::getInstance();
    drums->removeListener (&m_drumStateNotifier);
    delete drums;
    m_pDrumSource.reset();
}

void CRFApp::StepReleaseEngineAndVersion()
{
    CRFEffectManager::DestroyInstance();
    CRFAudioProcessor::DestroyInstance();
    CRFTaskManager::DestroyInstance();
    CVersion::DestroyInstance();
}

void CRFApp::StepDeleteStoredSettings() { StoredSettings::deleteInstance(); }

void CRFApp::StepReleasePreferencesAndResources()
{
    // The online client falls back to its own defaults once the store is gone.
    CRFOnLineService::SetSettings (nullptr);
    CRFPluginPreferences::DestroyInstance();
    Preferences::DestroyInstance();
    CRFGuidManager::DestroyInstance();
    CHVLResource::DestroyInstance();
}

void CRFApp::StepDeleteOnlineAPI()
{
    m_recordingIdentity.Stop();
    Riffolo::RiffoloOnlineAPI::shutdown();
}

void CRFApp::StepReleaseKeyEventHandler() { CRFKeyEventHandler::DestroyInstance(); }
void CRFApp::StepDeleteTaskDispatcher()
{
    m_playerWorkflow.SetDispatcher (nullptr);
    if (auto* workflow = dynamic_cast<Riffolo::RecordingCountViewController*> (m_pTaskDispatcher.get()))
        workflow->setWorkflowHost (nullptr);
    m_pTaskDispatcher.reset();
}
