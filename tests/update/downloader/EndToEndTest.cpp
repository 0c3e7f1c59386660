// Checker and downloader against a feed and file server of ours on 127.0.0.1, in a scratch home.
#include "base/ScopedEnvironment.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "update/checker/CUpdateChecker.h"
#include "update/checker/CUpdateFeed.h"
#include "update/checker/CUpdateSettings.h"
#include "update/checker/UpdateTestSupport.h"
#include "update/downloader/CDownloaderWindow.h"
#include "update/downloader/CLookAndFeel.h"
#include "update/downloader/CUpdateController.h"
#include "update/downloader/DownloaderTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace riffolo::test;

namespace
{
// Builds bytes that are easy to tell apart: seed 1 gives 1, 32, 63 and so on. The pattern repeats
// every 251 bytes, which does not divide the usual buffer sizes, so a lost or swapped block
// changes the content. A different seed gives each file its own bytes.
juce::MemoryBlock payload (int size, int seed)
{
    juce::MemoryBlock block ((size_t) size);
    for (int i = 0; i < size; ++i)
        static_cast<unsigned char*> (block.getData())[i] = (unsigned char) ((i * 31 + seed) % 251);
    return block;
}

// Sets up both ends of an update: a version file that records Riffolo 3.9.0, a server that holds
// the feed and three files, and a settings file that points the programs at that server. A test
// calls offer() to choose the feed, then runs the checker or a controller and looks at what was
// launched, shown, saved or requested.
class UpdateEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.set ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUILD_BUNDLE_DIR);
        m_desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
        writeVersionFile ("Riffolo=\"3.9.0\"");
        // Kept so that tests can show that neither program changes the version file.
        m_versionBytes = versionFile().loadFileAsString();
        m_downloader.create();

        // The keys are request paths, so the blank in the manual's name stays encoded here and is
        // decoded only in the saved file's name.
        m_files["/files/Riffolo-3.10.0.tar.gz"] = payload (250000, 1);
        m_files["/files/Riffolo%20Manual.pdf"] = payload (30000, 2);
        m_files["/files/Riffolo-drums.zip"] = payload (40000, 3);
        for (const auto& [path, bytes] : m_files)
        {
            // A named copy, because a lambda cannot capture a structured binding before C++20. It
            // also gives the handler its own bytes.
            const auto body = bytes;
            const bool cut = path.contains ("drums");
            m_server.route ("GET", path, [body, cut] (const HttpRequest&) {
                HttpResponse response;
                response.contentType = "application/octet-stream";
                response.body = body;
                if (cut)
                    response.truncateBodyAt = 10000; // announces 40000 bytes, sends 10000 and closes
                return response;
            });
        }
        // Reads m_feed when a request arrives, so a test can change the offer without setting the
        // route again.
        m_server.route ("GET", CUpdateSettings::kFeedPath, [this] (const HttpRequest& request) {
            m_lastQuery = request.queryParameter ("c");
            m_lastLanguage = request.header ("accept-language");
            return HttpResponse::text (200, m_feed);
        });
        ASSERT_TRUE (m_server.start());
        // Comes after start(), so the address written is that of the running server.
        setFeedHost ("http://" + m_server.hostAndPort());
    }

    void TearDown() override
    {
        // The server stops first, because its handlers use members of this fixture.
        m_server.stop();
        CUpdateSettings::GetSettingsFile().deleteFile();
        versionFile().deleteFile();
        // Deletes the entire desktop folder of the current user, so these tests must run with the
        // scratch home in place.
        m_desktop.deleteRecursively();
    }

    // Replaces the whole settings file, so a test can move the feed to another host after SetUp.
    static void setFeedHost (const juce::String& host)
    {
        CUpdateSettings::GetSettingsFile().replaceWithText ("<UpdateSettings FeedHost=\"" + host + "\"/>");
    }

    juce::String fileUrl (const juce::String& path) const { return m_server.url (false, path); }

    void offer (const juce::String& version, bool withShortFile)
    {
        auto items = item ("Riffolo", "Linux", version, fileUrl ("/files/Riffolo-3.10.0.tar.gz"), "250000")
                     + item ("Riffolo", "Mac", "9.9", fileUrl ("/files/other.dmg"), "10")
                     + item ("Riffolo", "Linux", version, fileUrl ("/files/Riffolo%20Manual.pdf"), "30000");
        if (withShortFile)
            items << item ("Riffolo", "Linux", version + ".1", fileUrl ("/files/Riffolo-drums.zip"), "40000");
        m_feed = feed (items);
    }

    // A downloader whose alerts, quits and launches are recorded instead of shown or done.
    struct Run
    {
        // The callbacks hold a pointer to this object, so a Run must stay where it was built.
        Run()
        {
            CUpdateController::Host host;
            host.quit = [this] { ++quits; };
            host.alert = [this] (const juce::String& keyPair, const juce::String& extra) {
                alerts.add (keyPair);
                alertExtras.add (extra);
            };
            controller = std::make_unique<CUpdateController> (host);
        }
        // Declared before the controller, so the hook is in place when the controller is made and
        // remains until it is gone.
        RecordingLauncher launcher;
        std::unique_ptr<CUpdateController> controller;
        juce::StringArray alerts, alertExtras;
        int quits = 0;
    };

    ScopedEnvironment m_environment;
    LocalHttpServer m_server;
    TempFolder m_programs;
    // Made from m_programs, which therefore has to be declared above it.
    juce::File m_downloader = m_programs / "Nimbra Update";
    juce::File m_desktop;
    juce::String m_versionBytes, m_feed, m_lastQuery, m_lastLanguage, m_redirectTarget;
    std::map<juce::String, juce::MemoryBlock> m_files;
};
} // namespace

TEST_F (UpdateEndToEnd, SilentCheckStartsTheDownloaderOnlyForSomethingNewer)
{
    offer ("3.10.0", false);
    {
        RecordingLauncher launcher;
        // A silent run asks the feed first. Only when that offers something newer does it start
        // the downloader, and it passes "verbose" so that the window opens.
        EXPECT_TRUE (CUpdateChecker (m_downloader).Run ("Riffolo silent"));
        EXPECT_EQ (launcher.programs, juce::StringArray (m_downloader.getFullPathName()));
        EXPECT_EQ (launcher.arguments, juce::StringArray ("Riffolo|verbose"));
        // The server saw the product name in the query parameter "c".
        EXPECT_EQ (m_lastQuery, "Riffolo");
    }
    EXPECT_EQ (versionFile().loadFileAsString(), m_versionBytes);

    // Offers exactly the installed version, which is not newer.
    offer ("3.9.0", false);
    {
        RecordingLauncher launcher;
        EXPECT_FALSE (CUpdateChecker (m_downloader).Run ("Riffolo silent"));
        EXPECT_TRUE (launcher.programs.isEmpty());
    }
    // One request for each of the two runs, so the second did not reuse the first answer.
    EXPECT_EQ (m_server.requestCount (CUpdateSettings::kFeedPath), 2);

    m_feed = "<rss><channel><item>"; // cut short: not a feed
    RecordingLauncher launcher;
    EXPECT_FALSE (CUpdateChecker (m_downloader).Run ("Riffolo silent"));
    EXPECT_TRUE (launcher.programs.isEmpty());
}

TEST_F (UpdateEndToEnd, DownloaderFetchesTheTickedFilesAndHandsOverTheFolder)
{
    offer ("3.10.0", true);
    Run run;
    ASSERT_TRUE (run.controller->Start ("Riffolo verbose"));
    EXPECT_EQ (m_lastLanguage, "en");
    auto* window = run.controller->getMainWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    auto& pane = window->getPane();
    // The two Linux files and the short one; the Mac item is filtered out.
    ASSERT_EQ (pane.getNumRows(), 3);
    EXPECT_FALSE (run.controller->getLookAndFeel()->AreAlertsAlwaysOnTop());

    // Returns only after the downloads have ended, so the results can be checked without running
    // the message loop here.
    pane.buttonClicked (&pane.getDownloadButton()); // runs the modal progress window to its end

    const auto folder = m_desktop.getChildFile ("Nimbra Update");
    juce::MemoryBlock program, manual;
    ASSERT_TRUE (folder.getChildFile ("Riffolo-3.10.0.tar.gz").loadFileAsData (program));
    EXPECT_EQ (program, m_files["/files/Riffolo-3.10.0.tar.gz"]);
    ASSERT_TRUE (folder.getChildFile ("Riffolo Manual.pdf").loadFileAsData (manual));
    EXPECT_EQ (manual, m_files["/files/Riffolo%20Manual.pdf"]);
    // The server announced 40000 bytes and sent 10000. Such a partial file must not be left
    // looking like a finished download.
    EXPECT_FALSE (folder.getChildFile ("Riffolo-drums.zip").exists()); // short: deleted

    // The failed file does not change which alert is shown; its release is named in the extra
    // text.
    EXPECT_EQ (run.alerts, juce::StringArray ("NimbraUpdate_DownloadFinished"));
    EXPECT_TRUE (run.alertExtras[0].contains ("Riffolo 3.10.0.1"));
    EXPECT_FALSE (run.alertExtras[0].contains ("Riffolo 3.10.0\n"));
    EXPECT_EQ (run.launcher.programs, juce::StringArray ("xdg-open"));
    // The file manager gets the folder and not the single files.
    EXPECT_EQ (run.launcher.arguments, juce::StringArray (folder.getFullPathName()));
    EXPECT_EQ (run.quits, 1);

    // Destroys the controller before the comparison, so a write during its shutdown would be
    // noticed too.
    run.controller.reset();
    EXPECT_EQ (versionFile().loadFileAsString(), m_versionBytes);
}

TEST_F (UpdateEndToEnd, NothingNewerOrNoServerEndsWithTheRightAlert)
{
    offer ("3.9.0", false);
    {
        Run run;
        EXPECT_FALSE (run.controller->Start ("Riffolo verbose"));
        EXPECT_EQ (run.alerts, juce::StringArray ("NimbraUpdate_AlreadyLatest"));
        // The window object exists at this point but has never been shown.
        EXPECT_FALSE (run.controller->getMainWindow()->isVisible());
        EXPECT_EQ (run.quits, 1);
    }

    // The settings still name the server's address, so from here on the connection fails.
    m_server.stop();
    {
        Run run;
        EXPECT_FALSE (run.controller->Start ("Riffolo verbose"));
        EXPECT_EQ (run.alerts, juce::StringArray ("NimbraUpdate_Dialog_ConnectionError"));
        EXPECT_EQ (run.quits, 1);
    }
    {
        Run run;
        // The same failure as above, but a silent start must not show an alert.
        EXPECT_FALSE (run.controller->Start ("Riffolo silent"));
        EXPECT_TRUE (run.alerts.isEmpty());
    }
    RecordingLauncher launcher;
    EXPECT_FALSE (CUpdateChecker (m_downloader).Run ("Riffolo silent"));
    EXPECT_TRUE (launcher.programs.isEmpty());
    EXPECT_EQ (versionFile().loadFileAsString(), m_versionBytes);
}

TEST_F (UpdateEndToEnd, AnUntrustedCertificateIsAConnectionError)
{
    // The plain server is not needed here; a second one with TLS takes its place.
    m_server.stop();
    TempFolder keys;
    ASSERT_TRUE (TestCertificate().write (keys / "cert.pem", keys / "key.pem"));
    LocalHttpServer tlsServer;
    tlsServer.route ("GET", CUpdateSettings::kFeedPath, [this] (const HttpRequest&) { return HttpResponse::text (200, m_feed); });
    ASSERT_TRUE (tlsServer.start (keys / "cert.pem", keys / "key.pem"));
    // Replaces the host written by SetUp, so the feed is now asked for over https.
    setFeedHost ("https://" + tlsServer.hostAndPort());
    // Offers something newer, so a connection that was wrongly accepted would open the window
    // instead of ending in an alert.
    offer ("3.10.0", false);

    Run run;
    EXPECT_FALSE (run.controller->Start ("Riffolo verbose"));
    EXPECT_EQ (run.alerts, juce::StringArray ("NimbraUpdate_Dialog_ConnectionError"));
    // The connection is refused during the TLS handshake, so no HTTP request gets as far as the
    // route.
    EXPECT_EQ (tlsServer.requestCount (CUpdateSettings::kFeedPath), 0);
    tlsServer.stop();
}

TEST_F (UpdateEndToEnd, AnExistingFileOnTheDesktopMovesTheFolderAlong)
{
    // TearDown removes the desktop folder, so it may not exist yet.
    m_desktop.createDirectory();
    m_desktop.getChildFile ("Nimbra Update").create();
    m_desktop.getChildFile ("Nimbra Update-1").create();
    EXPECT_EQ (CBasePane::MakeDownloadFolder (m_desktop), m_desktop.getChildFile ("Nimbra Update-3"));
    m_desktop.getChildFile ("Nimbra Update").deleteFile();
    // Under the same name a folder is used as it is, where a file had to be avoided.
    m_desktop.getChildFile ("Nimbra Update").createDirectory();
    EXPECT_EQ (CBasePane::MakeDownloadFolder (m_desktop), m_desktop.getChildFile ("Nimbra Update"));

    const auto blocked = m_desktop.getChildFile ("blocked");
    blocked.create(); // a file where the desktop folder should be: nothing can be made below it
    // An empty File is how the function reports that no folder could be made.
    EXPECT_EQ (CBasePane::MakeDownloadFolder (blocked), juce::File());
}

TEST_F (UpdateEndToEnd, TheCheckerProgramStartsItsSiblingDownloader)
{
    // A copy of the real checker beside a stand-in downloader that writes down its arguments.
    const auto checker = m_programs / "nimbraupdate";
    // A copy is needed because the checker looks for the downloader beside itself.
    ASSERT_TRUE (juce::File (RIFFOLO_UPDATE_PROGRAM_DIR).getChildFile ("nimbraupdate").copyFileTo (checker));
    checker.setExecutePermission (true);
    const auto record = m_programs / "arguments.txt";
    // The script writes the argument count first, so an extra argument would show. Line ends are
    // set to LF because replaceWithText uses CR LF by default, and the system would then look for
    // an interpreter whose name ends in CR.
    m_downloader.replaceWithText ("#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$2\" > '" + record.getFullPathName() + "'\n",
                                  false, false, "\n");
    m_downloader.setExecutePermission (true);

    // Runs the real program with two arguments and returns its exit code, which is 0 both when
    // nothing is newer and when the downloader was started.
    auto runChecker = [&] (const juce::String& mode) {
        juce::ChildProcess process;
        EXPECT_TRUE (process.start (juce::StringArray { checker.getFullPathName(), "Riffolo", mode }));
        EXPECT_TRUE (process.waitForProcessToFinish (30000));
        return process.getExitCode();
    };

    offer ("3.9.0", false);
    EXPECT_EQ (runChecker ("silent"), 0u);
    EXPECT_FALSE (record.exists());

    offer ("3.10.0", false);
    EXPECT_EQ (runChecker ("silent"), 0u);
    // The downloader is a process of its own and may still be running after the checker has ended.
    // The size is tested as well, because the shell creates the file empty before printf fills it.
    ASSERT_TRUE (pumpUntil ([&] { return record.existsAsFile() && record.getSize() > 0; }));
    EXPECT_EQ (record.loadFileAsString(), "2|Riffolo|verbose");
    EXPECT_EQ (versionFile().loadFileAsString(), m_versionBytes);
}

TEST_F (UpdateEndToEnd, CancelEndsAStalledDownloadWithinTheProgressWindowsWait)
{
    m_server.route ("GET", "/files/stalled.zip", [] (const HttpRequest&) {
        HttpResponse response;
        response.body.setSize (50000, true);
        // Sends the headers and then nothing for a minute, so the job is left waiting for data.
        response.stallAfterHeadersMs = 60000;
        return response;
    });
    m_feed = feed (item ("Riffolo", "Linux", "4.0", fileUrl ("/files/stalled.zip"), "50000"));
    writeVersionFile ("Riffolo=\"3.9.0\"");
    Run run;
    // Needed before the job is built: the job is given no list of files, so the feed must already
    // be loaded.
    ASSERT_TRUE (run.controller->Start ("Riffolo verbose"));

    TempFolder folder;
    // Atomic because this thread sets it while the worker reads it.
    std::atomic<bool> cancel { false };
    CDownloadJob::Host host;
    host.shouldExit = [&] { return cancel.load(); };
    CDownloadJob job (folder.get(), host);
    juce::WaitableEvent finished;
    // The job blocks, so it runs on its own thread and leaves this one free to cancel it.
    std::thread worker ([&] { job.run(); finished.signal(); });

    // Waits until the request has arrived, so the cancel hits a download under way and not one
    // that has yet to start.
    ASSERT_TRUE (m_server.waitForRequests ("/files/stalled.zip", 1, 10000));
    cancel = true;
    // Uses the progress window's own limit: a job that takes longer than this to stop would
    // outlast the wait.
    const bool ended = finished.wait (CDownloaderWindow::kCancelWaitMs);
    EXPECT_TRUE (ended);
    if (! ended)
        m_server.stop(); // frees the worker so the test can end
    // The worker refers to local variables, so it has to end before they go out of scope.
    worker.join();
    EXPECT_FALSE (folder.get().getChildFile ("stalled.zip").exists());
}

TEST_F (UpdateEndToEnd, EveryRedirectTargetPassesTheAddressRule)
{
    // curl resolves any name under "localhost" to this computer, so the refused host below would
    // reach this server if it were asked.
    const auto port = juce::String (m_server.port());
    // Reads the target at each request, so one route serves all the cases below.
    m_server.route ("GET", "/files/moved.zip", [this] (const HttpRequest&) {
        return HttpResponse::redirect (m_redirectTarget);
    });

    struct Case { juce::String target; bool followed; };
    const Case cases[] = {
        { "http://files.localhost:" + port + "/files/Riffolo-3.10.0.tar.gz", false }, // plain http, other host
        { "http://127.0.0.1:1@files.localhost:" + port + "/files/Riffolo-3.10.0.tar.gz", false }, // the same, after user information
        { "ftp://127.0.0.1:" + port + "/files/Riffolo-3.10.0.tar.gz", false },
        { "file:///etc/hostname", false },
        { "http://127.0.0.1:" + port + "/files/Riffolo-3.10.0.tar.gz", true },        // the loopback feed host
        { "/files/Riffolo-3.10.0.tar.gz", true },
    };
    for (const auto& c : cases)
    {
        m_redirectTarget = c.target;
        // Clears the counts so that each case is judged by its own requests.
        m_server.clearRequests();
        auto stream = CUpdateFeed::Open (juce::URL (fileUrl ("/files/moved.zip")));
        // No stream means that the redirect was refused.
        EXPECT_EQ (stream != nullptr, c.followed) << c.target;
        // A count of 0 shows that a refused target was never contacted, not merely that its answer
        // was thrown away.
        EXPECT_EQ (m_server.requestCount ("/files/Riffolo-3.10.0.tar.gz"), c.followed ? 1 : 0) << c.target;
    }
    // A relative target replaces what follows the last slash and drops the old query. The ".." is
    // kept as written, not folded away.
    EXPECT_EQ (CUpdateFeed::ResolveRedirect ("https://a.org/x/y/z.zip?q=1", "../w.zip"), "https://a.org/x/y/../w.zip");
    // A target that starts with two slashes brings its own host and takes only the scheme from the
    // old address.
    EXPECT_EQ (CUpdateFeed::ResolveRedirect ("https://a.org/x", "//b.org/c"), "https://b.org/c");

    // The feed itself, redirected away: no feed, nothing started.
    m_server.route ("GET", CUpdateSettings::kFeedPath, [port] (const HttpRequest&) {
        return HttpResponse::redirect ("http://feed.localhost:" + port + "/other-feed");
    });
    // Serves a valid feed with a newer release, so following the redirect would start the
    // downloader and be noticed.
    m_server.route ("GET", "/other-feed", [this] (const HttpRequest&) { return HttpResponse::text (200, m_feed); });
    offer ("3.10.0", false);
    RecordingLauncher launcher;
    EXPECT_FALSE (CUpdateChecker (m_downloader).Run ("Riffolo silent"));
    EXPECT_TRUE (launcher.programs.isEmpty());
    EXPECT_EQ (m_server.requestCount ("/other-feed"), 0);
}

TEST_F (UpdateEndToEnd, ASlowFeedEndsAtItsDeadline)
{
    offer ("3.10.0", false);
    m_server.route ("GET", CUpdateSettings::kFeedPath, [this] (const HttpRequest&) {
        auto response = HttpResponse::text (200, m_feed);
        // Three seconds lie between the two deadlines tried below: one second must give up, ten
        // must succeed.
        response.stallAfterHeadersMs = 3000; // shorter than the stall time-out
        return response;
    });
    CUpdateSettings::SetFeedDeadlineMsForTests (1000);
    // Starts as ok, so the later noConnection can only have come from Fetch.
    CUpdateFeed::Status status = CUpdateFeed::Status::ok;
    EXPECT_EQ (CUpdateFeed::Fetch ("Riffolo", {}, &status), nullptr);
    EXPECT_EQ (status, CUpdateFeed::Status::noConnection);

    CUpdateSettings::SetFeedDeadlineMsForTests (10000);
    EXPECT_NE (CUpdateFeed::Fetch ("Riffolo", {}, &status), nullptr);
    EXPECT_EQ (status, CUpdateFeed::Status::ok);
    // Zero brings back the normal deadline. The value is shared by the whole program, so leaving
    // it changed would affect later tests.
    CUpdateSettings::SetFeedDeadlineMsForTests (0);
    EXPECT_EQ (CUpdateSettings::GetFeedDeadlineMs(), CUpdateSettings::kFeedDeadlineMs);
}

TEST_F (UpdateEndToEnd, WithoutAVersionFileTheDownloaderOffersTheReleases)
{
    versionFile().deleteFile();
    offer ("3.10.0", false);
    {
        RecordingLauncher launcher;
        EXPECT_FALSE (CUpdateChecker (m_downloader).Run ("Riffolo silent")); // the silent check stays quiet
        EXPECT_TRUE (launcher.programs.isEmpty());
    }
    // Deleted again in case the silent run created an empty one, so the downloader also starts
    // without a file.
    versionFile().deleteFile();
    Run run;
    EXPECT_TRUE (run.controller->Start ("Riffolo verbose"));
    EXPECT_TRUE (run.alerts.isEmpty());
    // The two Linux files of the offer; an unrecorded product is listed when the user opens the
    // downloader.
    EXPECT_EQ (run.controller->getMainWindow()->getPane().getNumRows(), 2);
}

TEST_F (UpdateEndToEnd, AFolderThatCannotBeOpenedIsNamedInTheAlert)
{
    offer ("3.10.0", false);
    Run run;
    ASSERT_TRUE (run.controller->Start ("Riffolo verbose"));
    // Has to come after Run, whose recorder sets its own hook and would replace this one. Every
    // launch now reports failure.
    CHVLLauncher::SetHookForTests ([] (const juce::String&, const juce::StringArray&) { return false; });
    auto& pane = run.controller->getMainWindow()->getPane();
    pane.buttonClicked (&pane.getDownloadButton());

    // A different alert from the one shown when the folder opens, as the user now has to find the
    // files by its path.
    EXPECT_EQ (run.alerts, juce::StringArray ("NimbraUpdate_DownloadSaved"));
    EXPECT_TRUE (run.alertExtras[0].startsWith (m_desktop.getChildFile ("Nimbra Update").getFullPathName()));
    // The program still ends, since the files were saved.
    EXPECT_EQ (run.quits, 1);
}

TEST_F (UpdateEndToEnd, BothProgramsGivenWrongArgumentsPrintTheirUsage)
{
    const juce::File programs (RIFFOLO_UPDATE_PROGRAM_DIR);
    // Tries no arguments, one, three, and two with a slash in the product name, on both programs.
    for (const auto* name : { "nimbraupdate", "Nimbra Update" })
        for (const auto& arguments : { juce::StringArray(), juce::StringArray { "Riffolo" },
                                       juce::StringArray { "Riffolo", "verbose", "more" }, juce::StringArray { "Rif/folo", "silent" } })
        {
            juce::StringArray command (programs.getChildFile (name).getFullPathName());
            command.addArray (arguments);
            juce::ChildProcess process;
            ASSERT_TRUE (process.start (command));
            // Reads to the end of the output before waiting, so the program cannot block on a full
            // pipe.
            const auto output = process.readAllProcessOutput();
            EXPECT_TRUE (process.waitForProcessToFinish (30000));
            EXPECT_NE (process.getExitCode(), 0u) << name << " " << arguments.joinIntoString (" ");
            EXPECT_TRUE (output.contains ("usage: ")) << name << ": " << output;
        }
}
