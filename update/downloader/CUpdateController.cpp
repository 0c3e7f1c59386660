/*
 * Takes the program from its command line to its request to quit. Start sets up resources,
 * look-and-feel, version and data source in that order, fetches the feed, and shows the window
 * only if there are items to offer; its other exits ask to quit and return false. From then on the
 * callbacks of the pane and window lead back into alert, downloadFinished and quit.
 */
#include "update/downloader/CUpdateController.h"

#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "base/CHVLStringAssistance.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CUpdateFeed.h"
#include "update/checker/CUpdateSettings.h"
#include "update/checker/CVersion.h"
#include "update/downloader/CFontManager.h"
#include "update/downloader/CLookAndFeel.h"

namespace
{
juce::String text (const juce::String& key)
{
    return CHVLResource::Text (key);
}
} // namespace

CUpdateController::CUpdateController (Host host)
    : m_host (std::move (host))
{
    // alert() calls this without a test, so it must be filled; quit and bringToFront may stay
    // empty and are tested at each call.
    if (! m_host.alert)
        m_host.alert = ShowMessageBox;
}

CUpdateController::~CUpdateController()
{
    // The window goes first, while the look-and-feel and the singletons still exist; its callbacks
    // also hold this object.
    m_pMainWindow.reset();
    if (m_bCreatedSingletons)
    {
        CRssDataSource::DestroyInstance();
        CHVLResource::DestroyInstance();
        CFontManager::DestroyInstance();
        CVersion::DestroyInstance();
    }
    // The default is cleared before the member frees the object, and only if it is still this one,
    // so a default set by someone else survives.
    if (m_pLookAndFeel != nullptr && &juce::LookAndFeel::getDefaultLookAndFeel() == m_pLookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void CUpdateController::quit()
{
    if (m_host.quit)
        m_host.quit();
}

void CUpdateController::alert (const juce::String& keyPair, const juce::String& extra)
{
    if (m_host.bringToFront)
        m_host.bringToFront();
    m_host.alert (keyPair, extra);
}

void CUpdateController::ShowMessageBox (const juce::String& keyPair, const juce::String& extra)
{
    auto message = text (keyPair + "_Message");
    if (extra.isNotEmpty())
        message << "\n\n" << extra;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon, text (keyPair + "_Title"), message);
}

juce::String CUpdateController::FailedItemsText (const juce::StringArray& failedItems)
{
    // An empty result makes ShowMessageBox leave out the blank line and the extra text.
    if (failedItems.isEmpty())
        return {};
    return text ("NimbraUpdate_DownloadFailedItems") + "\n" + failedItems.joinIntoString ("\n");
}

bool CUpdateController::Start (const juce::String& commandLine)
{
    const auto words = CHVLStringAssistance::split (commandLine.trim(), " ");
    // Exactly two words are needed, a product and a mode. A second word other than "verbose" is
    // accepted and means no alert for a failed fetch or an empty list.
    if (words.size() != 2 || ! CUpdateSettings::IsValidProductName (words[0]))
    {
        quit();
        return false;
    }
    const auto& product = words[0];
    const bool verbose = words[1].equalsIgnoreCase ("verbose");

    // Set before the first singleton is made, so the destructor also cleans up when Start leaves
    // early, as after a failed fetch.
    m_bCreatedSingletons = true;
    CHVLResource::CreateInstance();

    m_pLookAndFeel = std::make_unique<CLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (m_pLookAndFeel.get());
    // Until the main window is shown an alert has no window of this program to belong to, so it is
    // kept on top; this ends once the list is visible.
    m_pLookAndFeel->SetAlertsAlwaysOnTop (true);

    auto* version = CVersion::CreateInstance();
    version->SetKeepExistingFile (true);
    version->createFile ("Pexa", "Version");
    const bool versionFileFound = version->GetFile().existsAsFile();
    version->Load();

    CFontManager::CreateInstance();
    auto* dataSource = CRssDataSource::CreateInstance();
    // Without a version file nothing is known to be installed: every release of this platform is
    // offered rather than called up to date.
    dataSource->setOfferUnrecordedProducts (! versionFileFound);

    CUpdateFeed::Status status = CUpdateFeed::Status::ok;
    auto root = CUpdateFeed::Fetch (product, "Accept-Language: " + text ("Common_Language") + "\r\n", &status);
    if (root == nullptr)
    {
        if (verbose)
            alert ("NimbraUpdate_Dialog_ConnectionError");
        quit();
        return false;
    }

    dataSource->setDataSource (root.get());

    m_pMainWindow = std::make_unique<CMainWindow> ("Nimbra Update");
    auto& pane = m_pMainWindow->getPane();
    pane.onQuit = [this] { quit(); };
    pane.onNoFolder = [this] { alert ("NimbraUpdate_Dialog_NoFolder"); };
    pane.onDownloadFinished = [this] (const juce::File& folder, const juce::StringArray& failed) {
        downloadFinished (folder, failed);
    };
    m_pMainWindow->onClose = [this] { quit(); };

    if (dataSource->getNumItems() > 0)
    {
        m_pMainWindow->setVisible (true);
        if (m_host.bringToFront)
            m_host.bringToFront();
        m_pLookAndFeel->SetAlertsAlwaysOnTop (false);
        return true;
    }

    if (verbose)
        alert ("NimbraUpdate_AlreadyLatest");
    quit();
    return false;
}

void CUpdateController::downloadFinished (const juce::File& folder, const juce::StringArray& failedItems)
{
    // The finished text says the folder opens; when it cannot, the alert names the folder instead.
    if (CHVLLauncher::OpenFolder (folder))
        alert ("NimbraUpdate_DownloadFinished", FailedItemsText (failedItems));
    else
    {
        // With failed items the message holds the folder's path, a blank line, then the heading
        // and one item per line.
        auto extra = folder.getFullPathName();
        const auto failed = FailedItemsText (failedItems);
        if (failed.isNotEmpty())
            extra << "\n\n" << failed;
        alert ("NimbraUpdate_DownloadSaved", extra);
    }
    // Reached after either alert, so a download with failed items ends the program too.
    quit();
}
