/*
 * Decides from two command-line words whether to start the downloader. The verbose path goes
 * straight to openGUIApp; the other one creates the process-wide singletons, fetches the feed,
 * filters it against the version file and starts the downloader if any row is left. The destructor
 * removes those singletons.
 */
#include "update/checker/CUpdateChecker.h"

#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "base/CHVLStringAssistance.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CUpdateFeed.h"
#include "update/checker/CUpdateSettings.h"
#include "update/checker/CVersion.h"

CUpdateChecker::CUpdateChecker (const juce::File& downloader)
    : m_fDownloader (downloader)
{
}

CUpdateChecker::~CUpdateChecker()
{
    // The verbose path creates none, and then the destructor must not destroy instances that
    // belong to someone else.
    if (m_bCreatedSingletons)
    {
        CRssDataSource::DestroyInstance();
        CHVLResource::DestroyInstance();
        CVersion::DestroyInstance();
    }
}

bool CUpdateChecker::IsValidCommandLine (const juce::String& commandLine)
{
    const auto words = CHVLStringAssistance::split (commandLine.trim(), " ");
    return words.size() == 2 && CUpdateSettings::IsValidProductName (words[0]);
}

bool CUpdateChecker::Run (const juce::String& commandLine)
{
    if (! IsValidCommandLine (commandLine))
        return false;
    const auto words = CHVLStringAssistance::split (commandLine.trim(), " ");

    const auto& product = words[0];
    if (words[1].equalsIgnoreCase ("verbose"))
        return openGUIApp (product);

    // The singletons live until the destructor, so one object can take this path only once.
    jassert (! m_bCreatedSingletons);
    m_bCreatedSingletons = true;
    CHVLResource::CreateInstance();
    auto* version = CVersion::CreateInstance();
    version->SetKeepExistingFile (true);
    version->createFile ("Pexa", "Version");
    // Has to come before setDataSource, which looks up every platform item's title in this version
    // data.
    version->Load();
    auto* dataSource = CRssDataSource::CreateInstance();

    auto root = CUpdateFeed::Fetch (product, {});
    if (root == nullptr)
        return false;

    // The data source copies the tree, so root may be freed on return.
    dataSource->setDataSource (root.get());
    return dataSource->getNumItems() > 0 && openGUIApp (product);
}

bool CUpdateChecker::openGUIApp (const juce::String& product)
{
    return CHVLLauncher::Start (m_fDownloader, { product, "verbose" });
}

juce::File CUpdateChecker::GetDownloaderExecutable()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (kDownloaderName);
}

juce::File CUpdateChecker::GetCheckerExecutableBeside (const juce::File& mainProgram)
{
    // For /opt/bin/main the parent is /opt/bin, its sibling is /opt/lib, and the result is
    // /opt/lib/riffolo/nimbraupdate.
    return mainProgram.getParentDirectory().getSiblingFile ("lib").getChildFile ("riffolo").getChildFile (kCheckerName);
}

bool CUpdateChecker::LaunchChecker (const juce::File& checker, const juce::String& product, bool verbose)
{
    return CHVLLauncher::Start (checker, { product, verbose ? "verbose" : "silent" });
}
