/*
 * Builds one chain of entries in m_hooks, each of which ties a static setter of a lower layer to
 * the object or function it receives, so this object's lifetime decides how long those layers can
 * reach the views.
 */
#include "ui/main/CRFViewHooks.h"

#include "app/ActionHost.h"
#include "app/CRFApp.h"
#include "audio/converter/CRFAudioFileConverter.h"
#include "ui/core/DialogManager.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"
#include "ui/main/CRFAppViews.h"
#include "ui/online/LoginDialog.h"
#include "ui/preferences/PreferencesHost.h"

// The setters receive plain pointers, so views, presenter and conversions have to outlive this
// object.
CRFViewHooks::CRFViewHooks (CRFAppViews& views, Riffolo::DialogPresenter* presenter, CRFProgressHost* conversions)
{
    // The casts pick the interface that each setter takes: views itself serves as several hosts,
    // and its one action host serves both the commands' views and their dialogs. The login dialog
    // is a function, not a pointer, so its entry brings its own pair of steps, and the second one
    // sets an empty function.
    m_hooks.Add ("CRFAppViews::SetInstalled", &views, [] (CRFAppViews* v) { CRFAppViews::SetInstalled (v); })
        .Add ("CRFApp::SetUi", static_cast<CRFAppUi*> (&views), [] (CRFAppUi* ui) { CRFApp::SetUi (ui); })
        .Add ("ToolkitHost::Set", static_cast<ToolkitHost*> (&views), [] (ToolkitHost* host) { ToolkitHost::Set (host); })
        .Add ("ActionHost::SetViews", static_cast<Riffolo::ActionViewHost*> (&views.GetActionHost()),
              [] (Riffolo::ActionViewHost* host) { Riffolo::ActionHost::SetViews (host); })
        .Add ("ActionHost::SetDialogs", static_cast<Riffolo::ActionDialogHost*> (&views.GetActionHost()),
              [] (Riffolo::ActionDialogHost* host) { Riffolo::ActionHost::SetDialogs (host); })
        .Add ("GuiManager::SetMainViewHost", static_cast<Riffolo::MainViewHost*> (&views),
              [] (Riffolo::MainViewHost* host) { GuiManager::SetMainViewHost (host); })
        .Add ("PreferencesHost::Set", static_cast<Riffolo::PreferencesHost*> (&views),
              [] (Riffolo::PreferencesHost* host) { Riffolo::PreferencesHost::Set (host); })
        .Add ([] { Riffolo::DialogManager::SetLoginDialog ([] (const juce::String& page) { return LoginDialog::Show (page); }); },
              [] { Riffolo::DialogManager::SetLoginDialog ({}); })
        .Add ("DialogPresenter::Set", presenter, [] (Riffolo::DialogPresenter* p) { Riffolo::DialogPresenter::Set (p); }, false)
        .Add ("CRFAudioFileConverter::SetDefaultProgressHost", conversions,
              [] (CRFProgressHost* host) { CRFAudioFileConverter::SetDefaultProgressHost (host); }, false);
}
