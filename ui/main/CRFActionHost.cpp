/*
 * Carries out commands by passing them to whoever owns the thing concerned: temporary views go to
 * the view manager, window states to the main window, preferences and quitting to the application,
 * questions to the dialogs. It keeps no state beyond the optional views pointer and looks its
 * targets up on each call. A missing target turns a request into nothing and a query into false or
 * zero, so commands can run early or during shut-down.
 */
#include "ui/main/CRFActionHost.h"

#include "app/CRFApp.h"
#include "app/CommandManager.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/main/LocalizedText.h"
#include "ui/toolkit/OpenFileDialog.h"
#include "ui/toolkit/SaveFileDialog.h"

namespace
{
// Runs fn at once on the view manager, or drops the request when there is none. The setters for
// the temporary views go through here; the getters test the pointer themselves because they need a
// value to return.
template <typename Fn>
void withViews (Fn&& fn)
{
    if (auto* views = GuiManager::GetInstance())
        fn (*views);
}
} // namespace

// Views given to the constructor win even when they hold no window: the installed ones are asked
// only if m_pViews is null. A null result means there is no main window, and the callers then do
// nothing.
CRFMainWindow* CRFActionHost::mainWindow() const noexcept
{
    const auto* views = m_pViews != nullptr ? m_pViews : CRFAppViews::GetInstalled();
    return views != nullptr ? views->GetMainWindowObject() : nullptr;
}

// Tells whether a thumbnail exists, not whether it is visible.
bool CRFActionHost::isThumbnailShown()
{
    const auto* views = GuiManager::GetInstance();
    return views != nullptr && views->getThumbnail() != nullptr;
}

void CRFActionHost::setEditor (int editor) { withViews ([=] (GuiManager& v) { v.setEditor (editor); }); }

// 0.0 means there is no view manager, so it must not be used as a divisor unchecked.
double CRFActionHost::getThumbnailZoomFactor()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getThumbnailZoomFactor() : 0.0;
}

void CRFActionHost::setThumbnailZoomFactor (double factor)
{
    withViews ([=] (GuiManager& v) { v.setThumbnailZoomFactor (factor); });
}

void CRFActionHost::setThumbnailStartEndTime (double start, double end)
{
    withViews ([=] (GuiManager& v) { v.setThumbnailStartEndTime (start, end); });
}

void CRFActionHost::showLoginDialog() { Riffolo::DialogManager::showLoginDialog(); }

bool CRFActionHost::isAboutShown()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr && views->isAboutShown();
}

void CRFActionHost::setAboutShown (bool show, bool hideOthers)
{
    withViews ([=] (GuiManager& v) { v.setAboutShown (show, hideOthers); });
}

bool CRFActionHost::isWelcomeToRiffoloShown()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr && views->isWelcomeToRiffoloShown();
}

void CRFActionHost::setWelcomeToRiffoloShown (bool show, bool hideOthers)
{
    withViews ([=] (GuiManager& v) { v.setWelcomeToRiffoloShown (show, hideOthers); });
}

bool CRFActionHost::isiTunesListShown()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr && views->isiTunesListShown();
}

void CRFActionHost::setRippingShown (bool show, bool hideOthers)
{
    withViews ([=] (GuiManager& v) { v.setRippingShown (show, hideOthers); });
}

void CRFActionHost::hideAllTemporaryViews() { withViews ([] (GuiManager& v) { v.hideAllTemporaryViews (false); }); }

void CRFActionHost::togglePedalPaneShown()
{
    // The view manager's visibility check shows or hides the pane on its next tick.
    withViews ([] (GuiManager& v) { v.SetPedalPaneShown (! v.IsPedalPaneShown()); });
}

void CRFActionHost::setRecordingInputView (bool show, bool hideOthers)
{
    withViews ([=] (GuiManager& v) { v.setRecordingInputView (show, hideOthers); });
}

void CRFActionHost::setRecordingCountView (bool show)
{
    withViews ([=] (GuiManager& v) { v.setRecordingCountView (show); });
}

void CRFActionHost::setPreviewControlView (bool show, bool hideOthers)
{
    withViews ([=] (GuiManager& v) { v.setPreviewControlView (show, hideOthers); });
}

// Decides by what the desktop reports, not by a flag of its own, so it also ends a kiosk mode that
// was begun elsewhere.
void CRFActionHost::toggleKioskFullScreen()
{
    auto* window = mainWindow();
    if (window == nullptr)
        return;

    auto& desktop = juce::Desktop::getInstance();
    if (desktop.getKioskModeComponent() != nullptr)
    {
        // The frame changes before the kiosk mode does, because switching the native title bar can
        // recreate the desktop window. Entering set the bar's height to 0 and stopped resizing, so
        // both are restored here.
        window->setUsingNativeTitleBar (true);
        window->setTitleBarHeight (window->GetNativeTitleBarHeight());
        desktop.setKioskModeComponent (nullptr, true);
        window->setResizable (true, true);
    }
    else
    {
        window->setUsingNativeTitleBar (false);
        window->setTitleBarHeight (0);
        // JUCE needs a component that is itself on the desktop, hence the top-level one; false
        // keeps the system's menus and bars hidden.
        desktop.setKioskModeComponent (window->getTopLevelComponent(), false);
        window->setFullScreen (true);
        window->setResizable (false, false);
    }
}

void CRFActionHost::toggleMinimised()
{
    if (auto* window = mainWindow())
        window->setMinimised (! window->isMinimised());
}

void CRFActionHost::toggleZoomed()
{
    if (auto* window = mainWindow())
        window->setFullScreen (! window->isFullScreen());
}

// The preferences window is reached through the application object, not through the view manager
// or m_pViews.
bool CRFActionHost::IsPreferencesWindowShown()
{
    auto* app = CRFApp::Get();
    return app != nullptr && app->IsPreferencesWindowShown();
}

void CRFActionHost::setPreferencesWindowShown (bool shown)
{
    if (auto* app = CRFApp::Get())
        app->setPreferencesWindowShown (shown);
}

// Only asks the message loop to stop: the call returns, and shut-down follows once the loop has
// ended.
void CRFActionHost::quit() { juce::JUCEApplicationBase::quit(); }

void CRFActionHost::registerMenuBar()
{
    if (auto* window = mainWindow())
        window->registerMenuBar (CommandManager::GetInstance());
}

CRFActionHost::Answer CRFActionHost::alertRequireRivEzaSave()
{
    switch (Riffolo::DialogManager::alertRequireRivEzaSave())
    {
        case Riffolo::DialogManager::kSave: return Answer::save;
        case Riffolo::DialogManager::kDontSave: return Answer::dontSave;
        // Any result but the two named ones counts as cancel, so an unexpected value neither saves
        // nor discards.
        default: return Answer::cancel;
    }
}

bool CRFActionHost::alertRequireSongSelect() { return Riffolo::DialogManager::alertRequireSongSelect(); }
bool CRFActionHost::alertAudioFileSelect() { return Riffolo::DialogManager::alertAudioFileSelect(); }
void CRFActionHost::alertItemNotCompatible() { Riffolo::DialogManager::alertItemNotCompatible(); }

void CRFActionHost::alertSongNotLoadedAgain()
{
    alert ("AlertDialogWindow_SongNotFound_Title", "AlertDialogWindowMessage_SongNotLoadedAgain", {});
}

// The title and message are keys to be looked up, while detail is shown as it stands. A message M
// with detail D becomes M, an empty line, then D; an empty detail leaves M alone.
void CRFActionHost::alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail)
{
    auto message = Riffolo::LocalizedText (messageKey.toRawUTF8());
    if (detail.isNotEmpty())
        message << "\n\n" << detail;
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon, Riffolo::LocalizedText (titleKey.toRawUTF8()),
                                          message);
}

void CRFActionHost::alertTakeKept (const juce::String& message)
{
    // The lambda holds its own copy of message, since the caller's string may be gone when it
    // runs. The title is looked up only then.
    juce::MessageManager::callAsync ([message] {
        Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon,
                                              Riffolo::LocalizedText ("AlertDialogWindow_RecordingNotFinished_Title"), message);
    });
}

juce::File CRFActionHost::chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns)
{
    return Riffolo::OpenFileDialog::Run (title, folder, patterns);
}

// Waits for the answer and returns true only for the Replace button, so a dismissed box keeps the
// existing file.
bool CRFActionHost::confirmOverwrite (const juce::File& file)
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                               Riffolo::LocalizedText ("AlertDialogWindowTitle_FileExists"),
                                               Riffolo::LocalizedText ("AlertDialogWindowMessage_FileExists") + "\n\n"
                                                   + file.getFullPathName(),
                                               Riffolo::LocalizedText ("AlertDialogWindow_Replace"),
                                               Riffolo::LocalizedText ("Common_Action_Cancel"));
}

juce::File CRFActionHost::chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns)
{
    return Riffolo::SaveFileDialog::Run (title, proposed, patterns);
}

CRFActionHost::Takeover CRFActionHost::alertAutoChangeTakeover()
{
    switch (Riffolo::DialogManager::alertAutoChangeTakeover())
    {
        case Riffolo::DialogManager::kKeep: return Takeover::keep;
        case Riffolo::DialogManager::kClear: return Takeover::clear;
        // As with the save question, any other result is a cancel.
        default: return Takeover::cancel;
    }
}
