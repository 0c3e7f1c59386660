#include "ui/main/CRFAppViews.h"

#include "app/CRFApp.h"
#include "app/CRFKeyEventHandler.h"
#include "app/CommandManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/core/GuiManagerTaskFirer.h"
#include "ui/core/PlaceholderView.h"
#include "ui/main/CRFAppCDImporterPane.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/main/RFAboutView.h"
#include "ui/main/RFLocalizedText.h"
#include "ui/main/RFPreferencesWindow.h"
#include "ui/main/RFPreviewController.h"
#include "ui/main/RFRecordingCountView.h"
#include "ui/main/RFWelcomeView.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/Tooltip.h"

CRFAppViews::CRFAppViews() = default;
CRFAppViews::~CRFAppViews() = default;

namespace
{
CRFMainPane* findMainPane()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? dynamic_cast<CRFMainPane*> (app->GetMainPane()) : nullptr;
}
} // namespace

void CRFAppViews::SetOverlayShown (bool shown)
{
    if (auto* pane = findMainPane())
        pane->setOverlayShown (shown);
}

void CRFAppViews::RefreshMainPane()
{
    if (auto* pane = findMainPane())
        pane->refresh();
}

std::unique_ptr<juce::Component> CRFAppViews::MakeTemporaryView (TemporaryView view)
{
    auto* views = GuiManager::GetInstance();
    auto* dispatcher = views != nullptr ? views->GetDispatcher() : nullptr;
    switch (view)
    {
        case TemporaryView::Welcome: return std::make_unique<Riffolo::WelcomeView>();
        // The library lists arrive with the library browser.
        case TemporaryView::ProgramList: return std::make_unique<Riffolo::PlaceholderView> ("ListView", "Program list", 1, 1);
        case TemporaryView::RivEzaList: return std::make_unique<Riffolo::PlaceholderView> ("ListView", "Riv Eza list", 1, 1);
        case TemporaryView::ITunesList:
            return std::make_unique<Riffolo::PlaceholderView> ("ListView", "Music library list", 1, 1);
        case TemporaryView::Ripping:
        {
            auto ripping = std::make_unique<CRFAppCDImporterPane>();
            ripping->onClose = [] {
                if (auto* manager = GuiManager::GetInstance())
                    manager->setRippingShown (false, true);
            };
            return ripping;
        }
        case TemporaryView::About: return std::make_unique<Riffolo::AboutView>();
        // The live input overlay arrives with the player views.
        case TemporaryView::RecordingInput:
            return std::make_unique<Riffolo::PlaceholderView> ("OverlayView", "Recording input", 1, 1);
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
    return nullptr;
}

void CRFAppViews::EnableMenuBar (bool enable)
{
    m_bMenuBarEnabled = enable;
    if (auto* commands = CommandManager::GetInstance())
        commands->enableMenuBar (enable);
}

std::unique_ptr<Riffolo::TaskFirer> CRFAppViews::CreateGuiManagerTaskFirer()
{
    return std::unique_ptr<Riffolo::TaskFirer> (createGuiManagerTaskFirer());
}

void CRFAppViews::CreateImageManager() { CRFImageManager::CreateInstance(); }

void CRFAppViews::InstallLookAndFeel()
{
    if (m_pLookAndFeel == nullptr)
        m_pLookAndFeel = std::make_unique<CRFLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (m_pLookAndFeel.get());
    if (Riffolo::LocalizedText ("Language") == "ja")
        m_pLookAndFeel->setDefaultSansSerifTypefaceName ("Hiragino Kaku Gothic ProN");
}

void CRFAppViews::CreateGuiManager (Riffolo::TaskDispatcher* dispatcher)
{
    auto* views = GuiManager::CreateInstance();
    views->initialize();
    views->setDispatcher (dispatcher);
    m_imports.InstallHost();
}

std::unique_ptr<juce::Component> CRFAppViews::CreateMainWindow (Riffolo::TaskDispatcher* dispatcher)
{
    auto window = std::make_unique<CRFMainWindow>();
    window->setDispatcher (dispatcher);
    return window;
}

std::unique_ptr<juce::Component> CRFAppViews::CreatePreferencesWindow()
{
    return std::make_unique<Riffolo::PreferencesWindow>();
}

std::unique_ptr<juce::Component> CRFAppViews::CreateTooltip()
{
    auto tooltip = std::make_unique<Tooltip> (nullptr);
    tooltip->setVisible (true);
    return tooltip;
}

void CRFAppViews::SetTooltipPreferencesWindow (juce::Component& tooltip, juce::Component* preferencesWindow)
{
    if (auto* tip = dynamic_cast<Tooltip*> (&tooltip))
        tip->setPreferencesWindows (dynamic_cast<juce::TopLevelWindow*> (preferencesWindow));
}

void CRFAppViews::CheckLaunchDialogs (juce::Component& mainWindow)
{
    if (auto* window = dynamic_cast<CRFMainWindow*> (&mainWindow))
        window->checkLaunchDialogs();
}

void CRFAppViews::WarnDamagedPreferences (const juce::File& copy)
{
    // After the launch messages, so the warning sits over the opened window.
    const auto path = copy.getFullPathName();
    juce::MessageManager::callAsync ([path] {
        Riffolo::DialogManager::alertMessage (
            juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText ("AlertDialogWindow_PreferencesDamaged_Title"),
            Riffolo::LocalizedText ("AlertDialogWindow_PreferencesDamaged_Message").replace ("%file%", path));
    });
}

void CRFAppViews::SavePreferencesWindowPosition (juce::Component& preferencesWindow)
{
    if (auto* window = dynamic_cast<Riffolo::PreferencesWindow*> (&preferencesWindow))
        window->SavePosition();
}

void CRFAppViews::SaveMainWindowPosition (juce::Component& mainWindow)
{
    if (auto* window = dynamic_cast<CRFMainWindow*> (&mainWindow))
        window->SavePosition();
}

void CRFAppViews::SaveViewToPrefs()
{
    if (auto* views = GuiManager::GetInstance())
        views->SaveViewToPrefs (false);
}

void CRFAppViews::AlertPreferencesNotSaved (const juce::File& file)
{
    Riffolo::DialogManager::alertMessage (
        juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText ("AlertDialogWindow_PreferencesNotSaved_Title"),
        Riffolo::LocalizedText ("AlertDialogWindow_PreferencesNotSaved_Message").replace ("%file%", file.getFullPathName()));
}

void CRFAppViews::HideAllTemporaryViews()
{
    if (auto* views = GuiManager::GetInstance())
    {
        views->SetShuttingDown();
        views->hideAllTemporaryViews (false);
    }
}

void CRFAppViews::DeleteViewHolders()
{
    // The preview panel, the part-extraction facade and its presets join here with their issues.
    FontManager::DeleteInstance();
    // Every window has gone: nothing draws with the look-and-feel any more.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    m_pLookAndFeel.reset();
}

void CRFAppViews::ReleaseGuiManager()
{
    m_imports.RemoveHost();
    GuiManager::DestroyInstance();
}
void CRFAppViews::ReleaseImageManager() { CRFImageManager::DestroyInstance(); }

juce::Component* CRFAppViews::GetMainPane (juce::Component* mainWindow)
{
    auto* window = dynamic_cast<CRFMainWindow*> (mainWindow);
    return window != nullptr ? window->GetMainPane() : nullptr;
}

juce::Component* CRFAppViews::GetPreferencesPane (juce::Component* preferencesWindow)
{
    auto* window = dynamic_cast<Riffolo::PreferencesWindow*> (preferencesWindow);
    return window != nullptr ? window->getContentComponent() : nullptr;
}

bool CRFAppViews::IsTemporaryViewShown (TemporaryView view)
{
    const auto* views = GuiManager::GetInstance();
    return views != nullptr && views->IsTemporaryViewShown (view);
}

void CRFAppViews::HideTemporaryView (TemporaryView view)
{
    if (auto* views = GuiManager::GetInstance())
    {
        views->hideAllTemporaryViews (false);
        views->HideTemporaryView (view);
    }
}

bool CRFAppViews::IsPedalSettingsWindow (juce::Component* component)
{
    const auto* views = GuiManager::GetInstance();
    return views != nullptr && component != nullptr && component == views->getPedalSettingsWindow();
}

void CRFAppViews::ClearPedalPaneShown()
{
    if (auto* views = GuiManager::GetInstance())
        views->SetPedalPaneShown (false);
}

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
    return views != nullptr ? views->GetIdleInterval() : 20;
}

bool CRFAppViews::IsTooltipEnabled() const
{
    const auto* views = GuiManager::GetInstance();
    return views == nullptr || views->IsTooltipEnabled();
}

juce::TopLevelWindow* CRFAppViews::GetMainWindow()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? dynamic_cast<juce::TopLevelWindow*> (app->GetMainWindow()) : nullptr;
}

juce::TopLevelWindow* CRFAppViews::GetPreferencesWindow()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? dynamic_cast<juce::TopLevelWindow*> (app->GetPreferencesWindow()) : nullptr;
}

Tooltip* CRFAppViews::GetTooltip()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? dynamic_cast<Tooltip*> (app->GetTooltip()) : nullptr;
}

juce::Component* CRFAppViews::GetMainPane()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? app->GetMainPane() : nullptr;
}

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
    // The audio tab arrives with the preference panes; until then the window is shown as it is.
    if (auto* app = CRFApp::Get())
        app->setPreferencesWindowShown (true);
}
