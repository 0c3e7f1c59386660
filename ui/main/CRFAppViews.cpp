/*
 * Creates, connects and destroys the windows and the shared view objects, and passes the
 * application's requests on to them. The Create and Install methods build the parts step by step,
 * and the Destroy, Delete and Release methods take them down again; the order matters, because the
 * tooltip points at the preferences window and the windows draw with the look-and-feel. The main
 * window, preferences window, tooltip and look-and-feel are owned here, while the view manager and
 * image manager are singletons. Requests that find their target missing do nothing or return a
 * default.
 */
#include "ui/main/CRFAppViews.h"

#include "app/CRFApp.h"
#include "app/CRFKeyEventHandler.h"
#include "app/CommandManager.h"
#include "base/CHVLLauncher.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/core/GuiManagerTaskFirer.h"
#include "ui/extraction/AutoChangeView.h"
#include "ui/extraction/CRFPSREasyEditPresetManager.h"
#include "ui/extraction/PSRFacade.h"
#include "ui/core/PlaceholderView.h"
#include "ui/library/ListView.h"
#include "ui/main/CRFAppCDImporterPane.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/main/AboutView.h"
#include "ui/main/LocalizedText.h"
#include "ui/main/PreferencesWindow.h"
#include "ui/main/PreviewController.h"
#include "ui/player/OverlayView.h"
#include "ui/player/RecordingCountView.h"
#include "ui/main/WelcomeView.h"
#include "ui/online/LoginDialog.h"
#include "ui/preferences/CRFPedalSettingsPane.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/NativeWindowFrame.h"
#include "ui/toolkit/Tooltip.h"

namespace
{
// Not owned: whoever installs a view layer must install null before destroying it, or
// CRFActionHost would follow a dead pointer.
CRFAppViews* g_pInstalledViews = nullptr;
} // namespace

void CRFAppViews::SetInstalled (CRFAppViews* views) noexcept { g_pInstalledViews = views; }
CRFAppViews* CRFAppViews::GetInstalled() noexcept { return g_pInstalledViews; }

CRFAppViews::CRFAppViews() = default;

// After an orderly shut-down these are already empty and the resets do nothing; they matter when
// the object goes without the Destroy calls.
CRFAppViews::~CRFAppViews()
{
    m_pPreferencesWindow.reset();
    m_pTooltip.reset();
    m_pMainWindow.reset();
}

// Null before CreateMainWindow() and after the window is destroyed, so the overlay and refresh
// requests are dropped at those times.
CRFMainPane* CRFAppViews::GetMainPaneObject() const noexcept
{
    return m_pMainWindow != nullptr ? m_pMainWindow->GetMainPane() : nullptr;
}

void CRFAppViews::SetOverlayShown (bool shown)
{
    if (auto* pane = GetMainPaneObject())
        pane->setOverlayShown (shown);
}

void CRFAppViews::RefreshMainPane()
{
    if (auto* pane = GetMainPaneObject())
        pane->refresh();
}

// Makes a new view on each call and hands its ownership to the caller. The dispatcher is taken
// from the view manager and stays null without one.
std::unique_ptr<juce::Component> CRFAppViews::MakeTemporaryView (TemporaryView view)
{
    auto* views = GuiManager::GetInstance();
    auto* dispatcher = views != nullptr ? views->GetDispatcher() : nullptr;
    switch (view)
    {
        case TemporaryView::Welcome: return std::make_unique<Riffolo::WelcomeView>();
        // The three lists share one class: ListView follows the library's selected list, so the
        // kind asked for is not passed on and the selection has to be made elsewhere.
        case TemporaryView::ProgramList:
        case TemporaryView::RivEzaList:
        case TemporaryView::ITunesList:
        {
            auto list = std::make_unique<Riffolo::ListView>();
            list->initialize();
            return list;
        }
        case TemporaryView::Ripping:
        {
            auto ripping = std::make_unique<CRFAppCDImporterPane>();
            // Captures nothing and looks the manager up when the pane closes, so the callback
            // holds no pointer that could go stale.
            ripping->onClose = [] {
                if (auto* manager = GuiManager::GetInstance())
                    manager->setRippingShown (false, true);
            };
            return ripping;
        }
        case TemporaryView::About: return std::make_unique<Riffolo::AboutView>();
        case TemporaryView::RecordingInput: return std::make_unique<Riffolo::OverlayView>();
        case TemporaryView::PreviewControl:
        {
            auto preview = std::make_unique<Riffolo::PreviewController>();
            preview->setDispatcher (dispatcher);
            return preview;
        }
        case TemporaryView::RecordingCount:
        {
            auto count = std::make_unique<Riffolo::RecordingCountView>();
            count->setDispatcher (dispatcher);
            return count;
        }
    }
    // Reached only by a value outside the listed kinds; the switch has no default, so compilers
    // can warn when a new kind is not handled.
    return nullptr;
}

// The wish is recorded even when there is no command manager to carry it out.
void CRFAppViews::EnableMenuBar (bool enable)
{
    m_bMenuBarEnabled = enable;
    if (auto* commands = CommandManager::GetInstance())
        commands->enableMenuBar (enable);
}

std::unique_ptr<Riffolo::TaskFirer> CRFAppViews::CreateGuiManagerTaskFirer()
{
    // The factory returns a raw pointer; wrapping it at once makes the caller its owner.
    return std::unique_ptr<Riffolo::TaskFirer> (createGuiManagerTaskFirer());
}

void CRFAppViews::CreateImageManager()
{
    // The first view step, before the framework opens its display.
    NativeWindowFrame::CreateWindowManagerAtoms();
    CRFImageManager::CreateInstance();
}

// Can be called again: the object is made once and only set as default anew. JUCE does not own the
// default, so m_pLookAndFeel must stay alive until DeleteViewHolders() clears it.
void CRFAppViews::InstallLookAndFeel()
{
    if (m_pLookAndFeel == nullptr)
        m_pLookAndFeel = std::make_unique<CRFLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (m_pLookAndFeel.get());
    // The text table names its own language; for Japanese the default sans-serif face is one that
    // has the Japanese characters.
    if (Riffolo::LocalizedText ("Language") == "ja")
        m_pLookAndFeel->setDefaultSansSerifTypefaceName ("Hiragino Kaku Gothic ProN");
}

// The manager has to exist before the rest can be connected to it. ReleaseGuiManager() goes the
// other way: import host first, manager last.
void CRFAppViews::CreateGuiManager (Riffolo::TaskDispatcher* dispatcher)
{
    auto* views = GuiManager::CreateInstance();
    views->initialize();
    Riffolo::AutoChangeView::InstallInTimeline();
    views->setDispatcher (dispatcher);
    m_imports.InstallHost();
}

// The returned pointer is only lent; the window stays owned here and ends in
// DestroyTooltipAndMainWindow().
juce::Component* CRFAppViews::CreateMainWindow (Riffolo::TaskDispatcher* dispatcher)
{
    m_pMainWindow = std::make_unique<CRFMainWindow>();
    m_pMainWindow->setDispatcher (dispatcher);
    return m_pMainWindow.get();
}

void CRFAppViews::CreatePreferencesWindow()
{
    if (m_pPreferencesWindow == nullptr)
        m_pPreferencesWindow = std::make_unique<Riffolo::PreferencesWindow>();
    // The window and the tooltip can be made in either order. If the tooltip came first, it learns
    // of the window here; otherwise CreateTooltip() passes it on.
    if (m_pTooltip != nullptr)
        m_pTooltip->setPreferencesWindows (m_pPreferencesWindow.get());
}

void CRFAppViews::CreateTooltip()
{
    if (m_pTooltip != nullptr)
        return;
    m_pTooltip = std::make_unique<Tooltip> (nullptr);
    m_pTooltip->setVisible (true);
    // May pass null, when the preferences window has not been made yet.
    m_pTooltip->setPreferencesWindows (m_pPreferencesWindow.get());
}

void CRFAppViews::CheckLaunchDialogs()
{
    if (m_pMainWindow != nullptr)
        m_pMainWindow->checkLaunchDialogs();
}

void CRFAppViews::DestroyPreferencesWindow()
{
    // The tooltip must forget the window before it is deleted, or it would keep a dangling
    // pointer.
    if (m_pTooltip != nullptr)
        m_pTooltip->setPreferencesWindows (nullptr);
    m_pPreferencesWindow.reset();
}

void CRFAppViews::DestroyTooltipAndMainWindow()
{
    m_pTooltip.reset();
    m_pMainWindow.reset();
}

juce::Component* CRFAppViews::GetMainWindowComponent() { return m_pMainWindow.get(); }
juce::Component* CRFAppViews::GetPreferencesWindowComponent() { return m_pPreferencesWindow.get(); }
juce::Component* CRFAppViews::GetTooltipComponent() { return m_pTooltip.get(); }

// The pane is the window's content component, so it is null without a window and must not be kept
// beyond it.
juce::Component* CRFAppViews::GetPreferencesPaneComponent()
{
    return m_pPreferencesWindow != nullptr ? m_pPreferencesWindow->getContentComponent() : nullptr;
}

void CRFAppViews::WarnDamagedPreferences (const juce::File& copy)
{
    // After the launch messages, so the warning sits over the opened window.
    const auto path = copy.getFullPathName();
    // The path is copied into the lambda, which runs from the message loop after this call has
    // returned. Line breaks are put in before the path, so a folder named a##b keeps its ##
    // instead of being split over two lines.
    juce::MessageManager::callAsync ([path] {
        Riffolo::DialogManager::alertMessage (
            juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText ("AlertDialogWindow_PreferencesDamaged_Title"),
            Riffolo::LocalizedText ("AlertDialogWindow_PreferencesDamaged_Message").replace ("##", "\n").replace ("%file%", path));
    });
}

void CRFAppViews::TellLeftoverCaptures (const juce::String& message)
{
    // Posted like the damaged-preferences warning, so it sits over the opened window.
    m_actionHost.alertTakeKept (message);
}

void CRFAppViews::SavePreferencesWindowPosition()
{
    if (m_pPreferencesWindow != nullptr)
        m_pPreferencesWindow->SavePosition();
}

void CRFAppViews::SaveMainWindowPosition()
{
    if (m_pMainWindow != nullptr)
        m_pMainWindow->SavePosition();
}

// Must come before ReleaseGuiManager(), since nothing is saved once the manager is gone.
void CRFAppViews::SaveViewToPrefs()
{
    if (auto* views = GuiManager::GetInstance())
        views->SaveViewToPrefs (false);
}

// Shown directly, not posted like the damaged-preferences warning, so it does not depend on a
// later turn of the message loop.
void CRFAppViews::AlertPreferencesNotSaved (const juce::File& file)
{
    Riffolo::DialogManager::alertMessage (
        juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText ("AlertDialogWindow_PreferencesNotSaved_Title"),
        Riffolo::LocalizedText ("AlertDialogWindow_PreferencesNotSaved_Message").replace ("##", "\n").replace ("%file%", file.getFullPathName()));
}

void CRFAppViews::AlertLibraryNotSaved (const juce::File& file, const juce::File& cache)
{
    // A default File means that no cache was kept, and the plain message is used. With a cache the
    // other text is chosen, where %cache% becomes the cache's path.
    const auto key = cache == juce::File() ? "AlertDialogWindow_LibraryNotSaved_Message" : "AlertDialogWindow_LibraryNotSaved_CacheKept";
    Riffolo::DialogManager::alertMessage (
        juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText ("AlertDialogWindow_LibraryNotSaved_Title"),
        Riffolo::LocalizedText (key).replace ("##", "\n").replace ("%file%", file.getFullPathName()).replace ("%cache%", cache.getFullPathName()));
}

void CRFAppViews::HideAllTemporaryViews()
{
    if (auto* views = GuiManager::GetInstance())
    {
        // Set before the views are hidden, so the manager already knows about the shut-down while
        // it hides them.
        views->SetShuttingDown();
        views->hideAllTemporaryViews (false);
    }
}

// Call this after both Destroy methods, because open windows still need the fonts and the
// look-and-feel. The JUCE default is cleared before the object is deleted, so the framework is not
// left pointing at it.
void CRFAppViews::DeleteViewHolders()
{
    // The preview panel joins here with its issue.
    Riffolo::PSRFacade::deleteInstance();
    CRFPSREasyEditPresetManager::deleteInstance();
    FontManager::DeleteInstance();
    // Every window has gone: nothing draws with the look-and-feel any more.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    m_pLookAndFeel.reset();
}

void CRFAppViews::ReleaseGuiManager()
{
    // Takes the host and the welcome buttons' actions back while the manager still exists. The
    // wiring's destructor calls this again later, which then has no effect.
    m_imports.RemoveHost();
    GuiManager::DestroyInstance();
}
void CRFAppViews::ReleaseImageManager() { CRFImageManager::DestroyInstance(); }

bool CRFAppViews::IsTemporaryViewShown (TemporaryView view)
{
    const auto* views = GuiManager::GetInstance();
    return views != nullptr && views->IsTemporaryViewShown (view);
}

void CRFAppViews::HideTemporaryView (TemporaryView view)
{
    if (auto* views = GuiManager::GetInstance())
    {
        // The general hiding comes first, then the request for the one view named by the caller.
        views->hideAllTemporaryViews (false);
        views->HideTemporaryView (view);
    }
}

bool CRFAppViews::IsPedalSettingsWindow (juce::Component* component)
{
    const auto* views = GuiManager::GetInstance();
    // The null test on component is needed: if the manager has no such window and returns null,
    // two nulls would compare equal and give a false yes.
    return views != nullptr && component != nullptr && component == views->getPedalSettingsWindow();
}

void CRFAppViews::ClearPedalPaneShown()
{
    if (auto* views = GuiManager::GetInstance())
        views->SetPedalPaneShown (false);
}

// Without a manager the listener is not remembered for later, so register only after
// CreateGuiManager(). Removing one after the manager has gone is harmless.
void CRFAppViews::AddGuiManagerListener (GuiManagerListener* listener)
{
    if (auto* views = GuiManager::GetInstance())
        views->AddListener (listener);
}

void CRFAppViews::RemoveGuiManagerListener (GuiManagerListener* listener)
{
    if (auto* views = GuiManager::GetInstance())
        views->RemoveListener (listener);
}

int CRFAppViews::GetIdleInterval() const
{
    const auto* views = GuiManager::GetInstance();
    // 20 is the fallback while there is no manager, so the caller still gets a usable interval.
    return views != nullptr ? views->GetIdleInterval() : 20;
}

bool CRFAppViews::IsTooltipEnabled() const
{
    const auto* views = GuiManager::GetInstance();
    // Unlike the other queries this one answers true without a manager: tooltips count as enabled
    // until the manager says otherwise.
    return views == nullptr || views->IsTooltipEnabled();
}

juce::TopLevelWindow* CRFAppViews::GetMainWindow() { return m_pMainWindow.get(); }
juce::TopLevelWindow* CRFAppViews::GetPreferencesWindow() { return m_pPreferencesWindow.get(); }
Tooltip* CRFAppViews::GetTooltip() { return m_pTooltip.get(); }
juce::Component* CRFAppViews::GetMainPane() { return GetMainPaneObject(); }

// False, also when there is no key handler, tells the caller that the key was not used here.
bool CRFAppViews::ProcessKeyEvent (const juce::KeyPress& key, juce::Component* component)
{
    auto* keys = CRFKeyEventHandler::GetInstance();
    return keys != nullptr && keys->processKeyEvent (key, component);
}

void CRFAppViews::HidePanesToShowModalWindow()
{
    if (auto* views = GuiManager::GetInstance())
        views->HidePanesToShowModalWindow();
}

void CRFAppViews::ShowPanesAfterModalWindow()
{
    if (auto* views = GuiManager::GetInstance())
        views->ShowPanesAfterModalWindow();
}

bool CRFAppViews::alertAudioDeviceSelect()
{
    return Riffolo::DialogManager::alertAudioDeviceSelect();
}

void CRFAppViews::showAudioDevicePreferences()
{
    auto* app = CRFApp::Get();
    if (app == nullptr)
        return;
    // The page is chosen before the window is shown, so it opens on the audio device settings.
    // With no window object yet, the application is still asked to show one.
    if (m_pPreferencesWindow != nullptr)
        m_pPreferencesWindow->showAudioDevicePreferences();
    app->setPreferencesWindowShown (true);
}

void CRFAppViews::alertDeviceError (const juce::String& message)
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon, {}, message);
}

void CRFAppViews::openLink (const juce::URL& url)
{
    // The test sees the whole address with its parameters; anything that does not pass as a web
    // address is dropped without a message.
    if (CHVLLauncher::IsWebAddress (url.toString (true)))
        CHVLLauncher::OpenURL (url);
}

int CRFAppViews::getKnobMode()
{
    const auto* views = GuiManager::GetInstance();
    // 0 is returned when there is no manager to ask.
    return views != nullptr ? views->getKnobMode (false) : 0;
}

void CRFAppViews::setKnobMode (int mode)
{
    if (auto* views = GuiManager::GetInstance())
        views->setKnobMode (mode);
}

void CRFAppViews::setTooltipEnabled (bool enabled)
{
    if (auto* views = GuiManager::GetInstance())
        views->SetTooltipEnabled (enabled);
}

int CRFAppViews::showLogin() { return LoginDialog::Show ({}); }

juce::Point<int> CRFAppViews::getPedalPanePosition()
{
    // Starts at (0, 0), which is what the caller gets without a manager; otherwise both
    // coordinates are filled in by reference.
    juce::Point<int> position;
    if (const auto* views = GuiManager::GetInstance())
        views->GetPedalPanePosition (position.x, position.y);
    return position;
}

void CRFAppViews::setPedalPanePosition (juce::Point<int> position)
{
    if (auto* views = GuiManager::GetInstance())
        views->SetPedalPanePosition (position.x, position.y);
}

std::unique_ptr<juce::Component> CRFAppViews::MakePedalPane() { return std::make_unique<CRFPedalSettingsPane>(); }


// Commands are aimed at the main window, so there is no target before it is made or after it is
// destroyed.
juce::ApplicationCommandTarget* CRFAppViews::GetCommandTarget() { return m_pMainWindow.get(); }

// Looks the marker up by its id and copies only its flags. On false, with no player or an unknown
// id, flags keeps the caller's value, so the result must be tested first.
bool CRFAppViews::FindMarkerFlags (const juce::Uuid& id, int& flags)
{
    auto* player = CRFAudioPlayerManager::GetInstance();
    tagRFSeqData marker;
    if (player == nullptr || ! player->GetSeqDataByID (id, marker))
        return false;
    flags = marker.Flags;
    return true;
}
