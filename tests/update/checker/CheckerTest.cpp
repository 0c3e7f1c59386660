/*
 * Checks what the checker makes of a command line and which feed hosts and addresses its settings
 * accept. CUpdateChecker gets a downloader path inside a temporary folder, and a RecordingLauncher
 * on the stack collects what Run would have started, so the assertions compare program and
 * arguments afterwards. The feed host comes from a settings file on disk that outlives a test; a
 * test that writes it deletes it at the end, or a later one would not see the default host.
 */
#include "update/checker/CUpdateChecker.h"
#include "update/checker/CUpdateSettings.h"
#include "update/checker/UpdateTestSupport.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace riffolo::test;

namespace
{
// Launches only go to programs that exist; the hook records them instead of starting them.
class UpdateChecker : public ::testing::Test
{
protected:
    void SetUp() override { kDownloader.create(); }
    // Has to stay above kDownloader: members are built in declaration order and that path is made
    // from this folder.
    TempFolder m_folder;
    const juce::File kDownloader = m_folder / "Nimbra Update";
};

// The host goes into the XML as it stands, so it must not hold quotes, "&" or "<".
void setFeedHost (const juce::String& host)
{
    const auto file = CUpdateSettings::GetSettingsFile();
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<UpdateSettings FeedHost=\"" + host + "\"/>");
}
} // namespace

TEST_F (UpdateChecker, VerboseStartsTheDownloaderAtOnce)
{
    for (const auto* commandLine : { "Riffolo verbose", "  Riffolo   VERBOSE ", "Riffolo Verbose" })
    {
        // A new recorder for each round, as the comparisons below expect exactly one launch.
        RecordingLauncher launcher;
        EXPECT_TRUE (CUpdateChecker (kDownloader).Run (commandLine)) << commandLine;
        EXPECT_EQ (launcher.programs, juce::StringArray (kDownloader.getFullPathName()));
        EXPECT_EQ (launcher.arguments, juce::StringArray ("Riffolo|verbose"));
    }
    EXPECT_FALSE (versionFile().exists()); // verbose mode reads nothing
}

TEST_F (UpdateChecker, OtherCommandLinesDoNothing)
{
    // Points at this computer, so a command line that wrongly got as far as the feed would not ask
    // the default host.
    setFeedHost ("http://127.0.0.1:1");
    for (const auto* commandLine : { "", "Riffolo", "Riffolo silent now", "Riff;olo verbose", "Riffolo/.. verbose" })
    {
        RecordingLauncher launcher;
        EXPECT_FALSE (CUpdateChecker (kDownloader).Run (commandLine)) << commandLine;
        EXPECT_TRUE (launcher.programs.isEmpty()) << commandLine;
    }
    CUpdateSettings::GetSettingsFile().deleteFile();
}

TEST_F (UpdateChecker, SilentCheckWithoutAServerStartsNothingAndKeepsTheVersionFile)
{
    setFeedHost ("http://127.0.0.1:1");
    writeVersionFile ("Riffolo=\"1.0\"");
    // Read back from disk instead of compared with the literal, because replaceWithText writes CR
    // LF line ends by default.
    const auto before = versionFile().loadFileAsString();
    for (const auto* mode : { "silent", "whatever" })
    {
        RecordingLauncher launcher;
        EXPECT_FALSE (CUpdateChecker (kDownloader).Run (juce::String ("Riffolo ") + mode));
        EXPECT_TRUE (launcher.programs.isEmpty());
    }
    EXPECT_EQ (versionFile().loadFileAsString(), before);
    CUpdateSettings::GetSettingsFile().deleteFile();
    versionFile().deleteFile();
}

TEST (UpdateSettings, PlainHttpOnlyForAConfiguredLocalHost)
{
    // Holds only while no settings file exists.
    EXPECT_EQ (CUpdateSettings::GetFeedHost(), CUpdateSettings::kFeedHostDefault);
    EXPECT_TRUE (CUpdateSettings::IsAllowedAddress (juce::URL ("https://example.org/file.zip")));
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://127.0.0.1:8080/file.zip")));
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("file:///etc/passwd")));

    setFeedHost ("http://example.org"); // not local: ignored
    EXPECT_EQ (CUpdateSettings::GetFeedHost(), CUpdateSettings::kFeedHostDefault);

    // The closing slash must not double the one before "api", and the blank in the product name
    // becomes %20.
    setFeedHost ("http://127.0.0.1:8080/");
    EXPECT_EQ (CUpdateSettings::GetFeedURL ("Riffolo Pro").toString (true),
               "http://127.0.0.1:8080/api/v1_0_0_0/products/version/index.ashx?c=Riffolo%20Pro");
    // The port need not be the configured one: 8080 is set, yet port 9 passes.
    EXPECT_TRUE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://127.0.0.1:9/file.zip")));
    EXPECT_TRUE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://localhost/file.zip")));
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://example.org/file.zip")));
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("ftp://127.0.0.1/file.zip")));
    // The host is the one curl connects to, after any user information.
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://127.0.0.1:1@127.0.0.2:9/file.zip")));
    EXPECT_FALSE (CUpdateSettings::IsAllowedAddress (juce::URL ("http://localhost@example.org/file.zip")));
    CUpdateSettings::GetSettingsFile().deleteFile();

    // An empty host is expected where the text names no acceptable host or does not parse.
    struct Case { const char* settings; const char* host; };
    const Case cases[] = {
        { "<UpdateSettings FeedHost=\"https://updates.example.org/\"/>", "https://updates.example.org" },
        { "<UpdateSettings FeedHost=\"http://127.0.0.1:8080\"/>", "http://127.0.0.1:8080" },
        { "<UpdateSettings FeedHost=\"http://127.0.0.1:1@127.0.0.2:8080\"/>", "" },
        { "<UpdateSettings FeedHost=\"http://example.org\"/>", "" },
        { "<UpdateSettings/>", "" },
        { "<UpdateSettings", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CUpdateSettings::ReadFeedHost (c.settings, std::strlen (c.settings)), juce::String (c.host)) << c.settings;
}

TEST_F (UpdateChecker, MainProgramStartsTheCheckerFromTheInstallLayout)
{
    // The checker is looked for in lib/riffolo beside the program's bin folder.
    EXPECT_EQ (CUpdateChecker::GetCheckerExecutableBeside (juce::File ("/usr/bin/Riffolo")).getFullPathName(),
               "/usr/lib/riffolo/nimbraupdate");

    const auto checker = m_folder / "nimbraupdate";
    checker.create();
    RecordingLauncher launcher;
    // The last argument picks the mode: false sends "silent", true sends "verbose".
    EXPECT_TRUE (CUpdateChecker::LaunchChecker (checker, "Riffolo", false));
    EXPECT_TRUE (CUpdateChecker::LaunchChecker (checker, "Riffolo", true));
    EXPECT_EQ (launcher.arguments.joinIntoString (" / "), "Riffolo|silent / Riffolo|verbose");
    EXPECT_EQ (launcher.programs[0], checker.getFullPathName());
}
