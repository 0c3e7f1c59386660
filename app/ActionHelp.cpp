/*
 * Answers the help commands: web pages open in the browser by key, the shortcut list opens as a
 * PDF on the desktop, and About is switched through the host. The class keeps no state of its own,
 * so the commands depend on no order.
 */
#include "app/ActionHelp.h"

#include "app/ActionHost.h"
#include "app/CRFUtilities.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"

namespace Riffolo
{
void ActionHelp::manual() { openDownloadPage(); }

// The download page is a setting of its own, so that it can move without a new language file.
void ActionHelp::openDownloadPage() { openBrowser ("URL_Pexa_DownloadPage"); }

void ActionHelp::shortcut()
{
    openPDF (localised ("PDFManual_FileName_Shortcut"), "AlertDialogWindowTitle_CannotOpenShortcut",
             "AlertDialogWindowMessage_CannotOpenShortcut");
}

void ActionHelp::openPDF (const juce::String& name, const juce::String& alertTitleKey, const juce::String& alertMessageKey)
{
    // A null resource object or an empty name leaves the path empty; the test below then alerts
    // without building a juce::File from it.
    const auto path = m_pResource != nullptr && name.isNotEmpty() ? m_pResource->GetFullPath (name, "pdf") : juce::String();
    if (path.isEmpty() || ! CHVLLauncher::OpenFile (juce::File (path)))
        m_pHost.alert (alertTitleKey, alertMessageKey, {});
}

void ActionHelp::faq() { openBrowser ("URL_RiffoloOnline_FAQPage"); }
void ActionHelp::contact() { openBrowser ("URL_Pexa_ContactUsPage"); }
void ActionHelp::forum() { openBrowser ("URL_RiffoloOnline_ForumPage"); }
void ActionHelp::checkUpdate() { CRFUtilities::OpenNimbraUpdate (true); }
void ActionHelp::pexaWebsite() { openBrowser ("URL_PexaSite"); }
void ActionHelp::pexaTwitter() { openBrowser ("URL_PexaTwitter"); }
void ActionHelp::pexaFacebook() { openBrowser ("URL_PexaFacebook"); }
// Passing the opposite of the current state makes a second call close the view.
void ActionHelp::about() { m_pHost.setAboutShown (! m_pHost.isAboutShown(), true); }
} // namespace Riffolo
