// The application object's pure rules and the small services it creates: placement, locale, the
// key handler's chain, identifiers, dead threads, recent files, utilities and the player's task firer.
#include "AppTestSupport.h"
#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include "app/CRFApp.h"
#include "app/CRFAudioPlayerManagerTaskFirer.h"
#include "app/CRFGuidManager.h"
#include "app/CRFKeyEventHandler.h"
#include "app/CRFTaskManager.h"
#include "app/CRFUtilities.h"
#include "app/StoredSettings.h"
#include "base/CHVLLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <sys/stat.h>

using riffolo::test::FakeAppUi;
using riffolo::test::RecordingDispatcher;
using riffolo::test::TempFolder;
using riffolo::test::WaitUntil;

// The left edge is half the spare width. The top edge is half the spare height plus 22, raised to
// 44 where that comes out lower.
TEST (AppPlacement, CentresAcrossAndKeepsTheTopEdgeBelowTheMenuBar)
{
    struct Case
    {
        int areaWidth, areaHeight, width, height, x, y;
    };
    // The second row leaves an odd 343 pixels: half is 171, and 171 + 22 = 193. In the third, 38 /
    // 2 + 22 = 41 would lie under the smallest top edge, so 44 is expected.
    const Case cases[] {
        { 1440, 900, 1000, 700, 220, 122 }, // (900 - 700) / 2 + 22
        { 1280, 1024, 970, 681, 155, 193 },
        { 1366, 768, 970, 730, 198, 44 },   // 38 pixels left over: below 44
        { 1366, 768, 970, 724, 198, 44 + 0 }, // exactly 44 left over: (44 / 2) + 22 = 44
        { 1000, 700, 1100, 760, -50, 44 },  // wider than the area: negative x, towards zero
        { 999, 900, 970, 700, 14, 122 },    // odd difference divides towards zero
    };
    for (const auto& c : cases)
    {
        const auto p = CRFApp::GetMainWindowPosition (c.areaWidth, c.areaHeight, c.width, c.height);
        EXPECT_EQ (p.x, c.x) << c.areaWidth << "x" << c.areaHeight << " " << c.width << "x" << c.height;
        EXPECT_EQ (p.y, c.y) << c.areaWidth << "x" << c.areaHeight << " " << c.width << "x" << c.height;
    }
}

// "C", "POSIX" and an empty name carry no UTF-8 and are replaced. A name that already states it
// comes back unchanged, "C.UTF-8" included.
TEST (AppLocale, PlainCGetsUtf8AndUserLocalesStay)
{
    EXPECT_EQ (CRFApp::ChooseCharacterLocale ("C"), "C.UTF-8");
    EXPECT_EQ (CRFApp::ChooseCharacterLocale ("POSIX"), "C.UTF-8");
    EXPECT_EQ (CRFApp::ChooseCharacterLocale (""), "C.UTF-8");
    EXPECT_EQ (CRFApp::ChooseCharacterLocale ("de_DE.UTF-8"), "de_DE.UTF-8");
    EXPECT_EQ (CRFApp::ChooseCharacterLocale ("C.UTF-8"), "C.UTF-8");
}

// Builds an application over the fake view layer, with a key handler whose workflow events land in
// a recorder. The views and the recorder are plain members declared before the application, so
// they outlive it.
class KeyHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view layer is installed before the application is constructed and taken away after
        // it is destroyed, so the application has it for its whole life.
        CRFApp::SetUi (&ui);
        app = std::make_unique<CRFApp>();
        app->CreatePreferencesWindow();
        keys = CRFKeyEventHandler::CreateInstance();
        keys->setDispatcher (&dispatcher);
    }
    // Undoes SetUp in reverse: the handler goes first, while the application and the dispatcher it
    // was given still exist.
    void TearDown() override
    {
        CRFKeyEventHandler::DestroyInstance();
        app.reset();
        CRFApp::SetUi (nullptr);
    }

    FakeAppUi ui;
    RecordingDispatcher dispatcher;
    std::unique_ptr<CRFApp> app;
    // Not owned here: DestroyInstance ends the handler, and the pointer must not be used after
    // that.
    CRFKeyEventHandler* keys = nullptr;
};

TEST_F (KeyHandlerTest, EscapeClosesTheFirstOpenViewInChainOrderThenThePreferencesWindow)
{
    using View = CRFAppUi::TemporaryView;
    // Listed in the reverse of the order expected below, so a handler that simply walked this list
    // would fail.
    ui.shown = { (int) View::About, (int) View::Ripping, (int) View::Welcome };
    app->setPreferencesWindowShown (true);

    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    EXPECT_TRUE (keys->processKeyEvent (escape, nullptr));
    EXPECT_TRUE (keys->processKeyEvent (escape, nullptr));
    EXPECT_TRUE (keys->processKeyEvent (escape, nullptr));
    EXPECT_EQ (ui.hidden, (juce::Array<int> { (int) View::Welcome, (int) View::Ripping, (int) View::About }));

    // Three presses closed three views and no more: one Escape closes one thing, and the
    // preferences window waits until the views are gone.
    EXPECT_TRUE (app->IsPreferencesWindowShown());
    EXPECT_TRUE (keys->processKeyEvent (escape, nullptr));
    EXPECT_FALSE (app->IsPreferencesWindowShown());

    // Nothing left: false, but the workflow heard every attempt.
    EXPECT_FALSE (keys->processKeyEvent (escape, nullptr));
    // Five presses, five events: three for the views, one for the preferences window and one for
    // the press that found nothing to close.
    EXPECT_EQ (dispatcher.events.size(), 5u);
    EXPECT_EQ (dispatcher.events.front(), CRFKeyEventHandler::kCloseWindowEvent);
}

TEST_F (KeyHandlerTest, CtrlWLikeEscapeAndOtherKeysAreLeftAlone)
{
    using View = CRFAppUi::TemporaryView;
    struct Case
    {
        juce::KeyPress key;
        bool closes;
    };
    // Shift added to the shortcut, or Alt added to Escape, does not stop the closing. A plain "w"
    // must stay free for typing, and the command key with another letter is not taken either.
    const Case cases[] {
        { juce::KeyPress ('w', juce::ModifierKeys::commandModifier, 0), true },
        { juce::KeyPress ('W', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0), true },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), true },
        { juce::KeyPress ('w', juce::ModifierKeys::noModifiers, 0), false },
        { juce::KeyPress ('q', juce::ModifierKeys::commandModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::returnKey), false },
    };
    for (const auto& c : cases)
    {
        // Both the open view and the event log are reset for each row, since a row that closes
        // nothing leaves the view open for the next one.
        ui.shown = { (int) View::About };
        dispatcher.events.clear();
        EXPECT_EQ (keys->processKeyEvent (c.key, nullptr), c.closes) << c.key.getTextDescription();
        EXPECT_EQ (ui.shown.isEmpty(), c.closes) << c.key.getTextDescription();
        // An ignored key is not reported to the workflow at all, unlike an Escape that finds
        // nothing to close, which is.
        EXPECT_EQ (dispatcher.events.size(), c.closes ? 1u : 0u);
    }
}

TEST_F (KeyHandlerTest, ThePedalPaneClosesOnlyWhenItIsTheGivenComponent)
{
    juce::Component pedal, other;
    ui.pedalPane = &pedal;
    // No temporary view is shown in this test, so a false result means that the pane was
    // recognised as a different component and left in place.
    EXPECT_FALSE (keys->closeWindow (&other));
    EXPECT_FALSE (ui.pedalPaneCleared);
    EXPECT_TRUE (keys->closeWindow (&pedal));
    EXPECT_TRUE (ui.pedalPaneCleared);
}

// Each identifier is compared with the one just before it, so this shows that neighbours differ,
// not that all of them are unique.
TEST (GuidManager, ConsecutiveIdentifiersDifferAndAreWrittenAs32LowerCaseHexDigits)
{
    auto* guids = CRFGuidManager::CreateInstance();
    juce::Uuid previous = guids->GenerateNewID();
    for (int i = 0; i < 1000; ++i)
    {
        const auto id = guids->GenerateNewID();
        ASSERT_NE (id, previous);
        ASSERT_FALSE (id.isNull());
        const auto text = id.toString();
        ASSERT_EQ (text.length(), 32);
        ASSERT_TRUE (text.containsOnly ("0123456789abcdef")) << text;
        previous = id;
    }
    CRFGuidManager::DestroyInstance();
}

namespace
{
// A thread that runs exactly until the test opens its gate. The wait has no timeout and does not
// look at the thread's exit flag, so a request to stop would not end it. The event keeps its
// signal until a wait takes it, so signalling before run() gets there is fine.
class GatedThread : public juce::Thread
{
public:
    GatedThread() : juce::Thread ("gated") {}
    void run() override { gate.wait (-1); }
    juce::WaitableEvent gate;
};
} // namespace

TEST (TaskManager, DeletesHandedOverThreadsOnceTheyHaveStoppedNotBefore)
{
    auto* tasks = CRFTaskManager::CreateInstance();
    auto* first = new GatedThread();
    auto* second = new GatedThread();
    first->startThread();
    second->startThread();
    // The manager takes ownership here. The raw pointers stay usable just as long as their threads
    // run, because a stopped one may be deleted at the next sweep.
    tasks->AddDeadThread (first);
    tasks->AddDeadThread (second);

    // Both threads are held at their gates, so this sweep must delete nothing: a JUCE thread has
    // to be stopped before its object is destroyed.
    tasks->DeleteDeadThreads();
    EXPECT_EQ (tasks->GetNumPendingThreads(), 2);

    first->gate.signal();
    // Waiting for the real exit makes the next sweep certain to find the thread stopped; the
    // signal alone would leave a race. After that sweep the first pointer is dead.
    ASSERT_TRUE (first->waitForThreadToExit (10000));
    tasks->DeleteDeadThreads();
    EXPECT_EQ (tasks->GetNumPendingThreads(), 1); // the second still runs

    second->gate.signal();
    // The manager's own 500-ms timer deletes it.
    EXPECT_TRUE (WaitUntil ([tasks] { return tasks->GetNumPendingThreads() == 0; }, 10000));
    CRFTaskManager::DestroyInstance();
}

TEST (StoredSettings, RecentListsPutNewestFirstDropVanishedFilesAndKeepThirty)
{
    TempFolder folder;
    juce::Array<juce::File> files;
    for (int i = 0; i < 32; ++i)
    {
        files.add (folder / ("song" + juce::String (i) + ".mp3"));
        // The files must really exist, since flushing the settings drops entries whose file is
        // gone.
        files.getLast().replaceWithText ("x");
    }

    auto* settings = StoredSettings::getInstance();
    auto& recent = settings->recentAudioFiles;
    recent.clear();
    recent.addFile (files[0]);
    recent.addFile (files[1]);
    // Adding a known file again moves it to the front instead of listing it twice: the list goes
    // from 0, to 1 0, to 0 1.
    recent.addFile (files[0]);
    EXPECT_EQ (recent.getNumFiles(), 2);
    EXPECT_EQ (recent.getFile (0), files[0]);

    for (const auto& file : files)
        recent.addFile (file);
    // With thirty entries kept out of 32 files, the list runs from file 31 down to file 2, so
    // files 0 and 1 fall off the end.
    EXPECT_EQ (recent.getNumFiles(), StoredSettings::kMaxEntries);
    EXPECT_EQ (recent.getFile (0), files[31]);
    EXPECT_FALSE (recent.getAllFilenames().contains (files[1].getFullPathName())); // the oldest went

    files[31].deleteFile();
    // Flushing is what removes the deleted file: the count falls by one and file 30 moves up to
    // the front.
    settings->flush();
    EXPECT_EQ (recent.getNumFiles(), StoredSettings::kMaxEntries - 1);
    EXPECT_EQ (recent.getFile (0), files[30]);

    // The lists survive in their file, which is the user's alone whatever the umask.
    const auto previousMask = ::umask (0002);
    // Under this mask a file created with the usual 0666 would end up as 0664, so finding 0600
    // below shows that the mode is set on purpose. The call also ends the object behind "settings"
    // and "recent", which is why the lines below fetch the instance anew.
    StoredSettings::deleteInstance();
    ::umask (previousMask);
    const juce::File stored (StoredSettings::getSettingsFilePath());
    EXPECT_TRUE (stored.existsAsFile());
    struct stat info {};
    ASSERT_EQ (::stat (stored.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
    EXPECT_EQ (StoredSettings::getInstance()->recentAudioFiles.getFile (0), files[30]);
    // Emptied before the instance is deleted and saved again, so that paths from this test's
    // folder are not left in the stored list.
    StoredSettings::getInstance()->recentAudioFiles.clear();
    StoredSettings::deleteInstance();
}

TEST (Utilities, AcceptableFilesByType)
{
    struct Case
    {
        const char* name;
        const char* type;
        bool accepted;
    };
    // Extensions match in either case, but type names do not: "effect" is refused. An empty type
    // still has its own list, which takes xml, psr and wave but not txt. The test creates none of
    // these files, so the name alone has to decide.
    const Case cases[] {
        { "a.MP3", "Music", true },   { "a.riveza", "Music", true },  { "a.rfg", "Music", false },
        { "a.xml", "Music", false },  { "a.xml", "", true },          { "a.txt", "", false },
        { "a.rfg", "Effect_300", true }, { "a.rfg", "EffectEx", true }, { "a.psr", "Effect", false },
        { "a.PSR", "Vusk", true },    { "a.psr", "", true },          { "a.aac", "Music", false },
        { "a.wave", "", true },       { "a.rfg", "effect", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFUtilities::IsFileAcceptableForType (juce::File ("/tmp/" + juce::String (c.name)), c.type), c.accepted)
            << c.name << " as " << c.type;
}

// The MP3 encoder is the one the bundle ships; its path is given whether or not the file is there.
TEST (Utilities, TheMp3EncoderIsLookedForInTheBundle)
{
    riffolo::test::TempFolder bundle;
    // Environment variables belong to the whole process, so both are remembered here and put back
    // at the end for the tests that follow.
    const juce::String oldBundle = juce::SystemStats::getEnvironmentVariable ("RIFFOLO_RESOURCE_DIR", {});
    const juce::String oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ::setenv ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toRawUTF8(), 1);
    ::setenv ("PATH", bundle.get().getChildFile ("empty").getFullPathName().toRawUTF8(), 1);

    // PATH now names a folder that was never created, so an encoder installed on the machine
    // cannot be picked up by accident.
    EXPECT_EQ (CRFUtilities::getLAMEApplicationPath(), (bundle / "lame").getFullPathName());
    ASSERT_TRUE ((bundle / "lame").replaceWithText ("#!/bin/sh\n"));
    EXPECT_EQ (CRFUtilities::getLAMEApplicationPath(), (bundle / "lame").getFullPathName());

    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
    // An empty value is taken to mean that the variable was not set, so it is removed rather than
    // left behind as an empty string.
    if (oldBundle.isEmpty())
        ::unsetenv ("RIFFOLO_RESOURCE_DIR");
    else
        ::setenv ("RIFFOLO_RESOURCE_DIR", oldBundle.toRawUTF8(), 1);
}

TEST (Utilities, TextRules)
{
    // An ending is removed in either case, but just at the very end of the name: "a.mp3 live"
    // keeps its text.
    const std::pair<const char*, const char*> extensions[] {
        { "Lava.wav", "Lava" },      { "Lava.WAV", "Lava" },   { "take.aiff", "take" },
        { "take.wave", "take" },     { "a.mp3 live", "a.mp3 live" }, { "loop.pcm", "loop" },
        { "noext", "noext" },
    };
    for (const auto& [name, expected] : extensions)
        EXPECT_EQ (CRFUtilities::removeExtention (name), expected) << name;

    EXPECT_EQ (CRFUtilities::TranslateLinefeed ("a##b##c"), "a\nb\nc");
    EXPECT_EQ (CRFUtilities::TranslateLinefeed ("a#b"), "a#b");
    // Pairs are taken from the left: the first two signs become the line break and the odd third
    // one stays.
    EXPECT_EQ (CRFUtilities::TranslateLinefeed ("a###b"), "a\n#b");

    // Parts are trimmed and empty ones dropped, so the double dot adds nothing. The next line
    // shows that a letter used as separator matches in both cases.
    EXPECT_EQ (CRFUtilities::split (" 3. 09 ..1 ", "."), (juce::StringArray { "3", "09", "1" }));
    EXPECT_EQ (CRFUtilities::split ("aXbxc", "x"), (juce::StringArray { "a", "b", "c" }));

    // True means that the first version is the newer: 10 beats 09 in the second part, while 3.09
    // does not beat 3.09.1. An empty first version also gives true.
    EXPECT_TRUE (CRFUtilities::compareVersions ("3.10", "3.09.0"));
    EXPECT_FALSE (CRFUtilities::compareVersions ("3.09", "3.09.1"));
    EXPECT_TRUE (CRFUtilities::compareVersions ("", "3.09.0"));

    EXPECT_EQ (CRFUtilities::getApplicationDescription (true), "Riffolo 3.09.0 Recording");
    EXPECT_TRUE (CRFUtilities::getApplicationDescription (false).startsWith ("Pexa Riffolo ver.3.09.0 ("));
}

TEST (Utilities, UpdateCheckerStartsWithProductAndModeOnlyWhenInstalled)
{
    juce::StringArray launches;
    // Records each launch and reports success. It holds a reference to the local list, so it must
    // be removed before the test returns.
    CHVLLauncher::SetHookForTests ([&launches] (const juce::String& program, const juce::StringArray& args) {
        launches.add (program + "|" + args.joinIntoString ("|"));
        return true;
    });

    const auto checker = CRFUtilities::GetNimbraUpdateProgram();
    const bool existed = checker.existsAsFile();
    if (! existed)
    {
        EXPECT_FALSE (CRFUtilities::OpenNimbraUpdate (false));
        EXPECT_TRUE (launches.isEmpty());
        ASSERT_TRUE (checker.getParentDirectory().createDirectory());
        ASSERT_TRUE (checker.replaceWithText ("#!/bin/sh\n"));
    }
    EXPECT_TRUE (CRFUtilities::OpenNimbraUpdate (false));
    EXPECT_TRUE (CRFUtilities::OpenNimbraUpdate (true));
    ASSERT_EQ (launches.size(), 2);
    EXPECT_EQ (launches[0], checker.getFullPathName() + "|Riffolo|silent");
    EXPECT_EQ (launches[1], checker.getFullPathName() + "|Riffolo|verbose");

    if (! existed)
        checker.getParentDirectory().getParentDirectory().deleteRecursively();
    CHVLLauncher::SetHookForTests (nullptr);
}

TEST (PlayerTaskFirer, PostsInOrderDropsUnknownStatusesAndStopsWithItsDestruction)
{
    RecordingDispatcher dispatcher;
    // Held by pointer so that the test can destroy it while messages are still queued; the
    // dispatcher is declared first and outlives it.
    auto firer = std::make_unique<CRFAudioPlayerManagerTaskFirer>();
    firer->setDispatcher (&dispatcher);

    // Six calls from a foreign thread, five events expected: 2 is a start, 3 a pause and 0 a stop,
    // while 7 is no known status and leaves no trace.
    std::thread player ([&firer] {
        firer->OnRFAudioPlayerPlayingStatusChanged (nullptr, 2);
        firer->OnRFAudioPlayerPlayingStatusChanged (nullptr, 7);
        firer->OnRFAudioPlayerManagerSongChanged (nullptr);
        firer->OnRFAudioPlayerPlayingStatusChanged (nullptr, 3);
        firer->songStopped (nullptr);
        firer->OnRFAudioPlayerPlayingStatusChanged (nullptr, 0);
    });
    player.join();
    // The join guarantees that all six calls have returned, so an empty log shows they were merely
    // queued.
    EXPECT_TRUE (dispatcher.events.empty()); // nothing reaches the workflow on the calling thread

    ASSERT_TRUE (WaitUntil ([&dispatcher] { return dispatcher.events.size() >= 5; }, 10000));
    const std::vector<juce::String> expected { CRFAudioPlayerManagerTaskFirer::kDidStart, CRFAudioPlayerManagerTaskFirer::kSongChanged,
                                               CRFAudioPlayerManagerTaskFirer::kDidPause, CRFAudioPlayerManagerTaskFirer::kSongStopped,
                                               CRFAudioPlayerManagerTaskFirer::kDidStop };
    EXPECT_EQ (dispatcher.events, expected);

    // A posted id of 0 or less is dropped on delivery.
    firer->stateUpdatedByIdFromOtherThread ({ 0 });
    firer->stateUpdatedByIdFromOtherThread ({ -3 });
    // Messages still queued when the firer goes are never delivered.
    firer->OnRFAudioPlayerManagerSongChanged (nullptr);
    firer.reset();
    // Runs the message loop for a while so that a message which survived the firer would have its
    // chance to arrive; the count must stay at five.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (dispatcher.events.size(), expected.size());
}

TEST (Utilities, TableCellJustificationAndDragDescriptions)
{
    // 34 is JUCE's right flag 2 plus vertically centred 32, and 33 is left, 1, plus the same 32.
    // Type names are case-sensitive: "int" counts as text.
    for (const char* number : { "Time", "Int", "Float" })
        EXPECT_EQ (CRFUtilities::GetJustificationByValueType (number).getFlags(), 34) << number;
    for (const char* text : { "String", "", "int", "Date" })
        EXPECT_EQ (CRFUtilities::GetJustificationByValueType (text).getFlags(), 33) << text;

    const auto items = CRFUtilities::CreateDragSourceDescriptionToXml ("<LibraryItems><Item ID=\"1\"/></LibraryItems>");
    ASSERT_NE (items, nullptr);
    EXPECT_EQ (items->getTagName(), "LibraryItems");
    EXPECT_EQ (items->getNumChildElements(), 1);
    // Text that is empty, unclosed or not XML gives a null pointer rather than an empty element,
    // so callers must check before using the result.
    for (const char* text : { "", "not xml", "<Open>", "file:///tmp/song.wav" })
        EXPECT_EQ (CRFUtilities::CreateDragSourceDescriptionToXml (text), nullptr) << text;
}
