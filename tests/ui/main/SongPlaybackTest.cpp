// A song played as a user plays one: "Open Audio File" from the menu, Play, Stop, and the menus
// with the song loaded.
#include "testing/audio/PlayerTestUtil.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CommandManager.h"
#include "library/CRFItemData.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFAudioDeviceManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/online/LoginDialog.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/MenuScreenshot.h"
#include "ui/main/WelcomeView.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using riffolo::test::WaitUntil;

using riffolo::test::findOpenMenu;
using riffolo::test::saveWindowWithMenu;

namespace
{
// Each test starts a complete application, loads a short generated tone through the open command
// and then drives it by command IDs looked up by name. Results arrive through the message loop and
// other threads, so the tests poll with WaitUntil before they read the player, library and view
// managers, which are process-wide singletons. The dialog host is installed after the start and
// taken out after the stop. The two menu helpers walk a menu and its submenus for an item by text
// or by command ID.
bool hasItemNamed (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text.contains (text))
            return true;
    return false;
}

// A missing item and a disabled one both give false, so a true result proves that the item is
// present and can be chosen. The first item with the ID decides, submenus included.
bool itemEnabled (const juce::PopupMenu& menu, juce::CommandID id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID == id)
            return it.getItem().isEnabled;
    return false;
}
} // namespace

TEST (SongPlayback, OpenAudioFilePlayStopFromTheMenu)
{
    riffolo::test::TempFolder folder;
    // The length is given in frames: 4 * kRate frames at kRate per second make the 4.0 seconds
    // that the total time is checked against below.
    const auto song = playertest::writeWav (folder / "Practice Tune.wav", 2, 4 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (220.0, frame); });
    // The host is declared before the application so that it is destroyed after it. If an ASSERT
    // leaves the test early, the application still shuts down with a live dialog host, and the
    // host's destructor then removes its own registration.
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    running.start();
    Riffolo::ActionHost::SetDialogs (&host);
    auto& window = running.window();
    auto* commands = CommandManager::GetInstance();
    auto* viewManager = GuiManager::GetInstance();
    auto* player = CRFAudioPlayerManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    const auto play = commands->getCommandID ("Play|Pause");
    // With no song loaded Play must be inactive. The same ID is asked again after loading, so the
    // two checks together show that the song is what enables it.
    EXPECT_FALSE (commands->isCommandActive (play));

    // The welcome view goes once the song is there.
    host.chosen = song;
    // The command asks the host for a file before it returns, which is why the patterns can be
    // checked on the next line without waiting. The loading itself goes on afterwards.
    commands->performAction (commands->getCommandID ("Open Audio File"));
    EXPECT_TRUE (host.lastPatterns.contains ("*.wav"));
    // Both conditions are needed: a song can be present while the player is still busy with it,
    // and the duration and song ID are read right after this.
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
    EXPECT_NEAR (player->GetTotalTimeAsSecond(), 4.0, 1.0e-3);
    auto* library = CRFLibraryManager::GetInstance();
    ASSERT_NE (library->GetItem (player->GetSongID(), "Music", nullptr, true), nullptr);
    ASSERT_TRUE (WaitUntil ([viewManager] { return ! viewManager->isWelcomeToRiffoloShown(); }));
    ASSERT_TRUE (WaitUntil ([commands] { return commands->isMenuBarEnabled(); }));
    // Hiding the welcome view only retires it, and the object is deleted on a later tick. Waiting
    // for zero keeps a dying view out of the steps that follow.
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));
    EXPECT_TRUE (commands->isCommandActive (play));

    // Play: with a device the audio path pulls the song; without one the test pulls it as a
    // device would.
    commands->performAction (play);
    ASSERT_TRUE (WaitUntil ([player] { return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }));
    // JUCE returns null here when no audio device is open, as on a machine without sound hardware.
    // The answer decides who drives the player in the loop below.
    const bool deviceRuns = CRFAudioDeviceManager::GetInstance()->GetDeviceManager()->getCurrentAudioDevice() != nullptr;
    std::vector<float> left (512), right (512);
    float* out[2] { left.data(), right.data() };
    // Without a device, each poll pulls at most one block of 512 frames, and only when 2048 frames
    // (four blocks) are buffered or the reader has reached the end, so the test does not outrun
    // the reader. With a device running the test must not call Process as well, or two callers
    // would consume the same song.
    ASSERT_TRUE (WaitUntil ([&] {
        if (! deviceRuns && (player->GetBufferedFrames() >= 2048 || player->IsReaderAtEnd()))
            player->Process (out, 512);
        return player->GetCurPositionAsSecond() > 0.25;
    }, 20000));

    // The menus with a song loaded and playing.
    auto* bar = dynamic_cast<juce::MenuBarComponent*> (window.getMenuBarComponent());
    ASSERT_NE (bar, nullptr);
    const auto names = commands->getMenuBarNames();
    for (const auto* name : { "File", "Controls" })
    {
        // indexOf gives -1 for a name that is not in the bar, so the assertion stops the test
        // before a bad index reaches showMenu.
        const int index = names.indexOf (name);
        ASSERT_GE (index, 0);
        // The fades end first: the shot must not run the message loop while the menu is open.
        riffolo::test::WaitForAnimationsToEnd();
        bar->showMenu (index);
        // The menu window appears through the message loop, so it has to be waited for before the
        // screenshot dereferences it. The same holds after dismissal: the next round must not find
        // the menu of the previous one.
        ASSERT_TRUE (WaitUntil ([] { return findOpenMenu() != nullptr; })) << name;
        saveWindowWithMenu (window, *findOpenMenu(), "menu-" + juce::String (name).toLowerCase() + "-song-loaded");
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (WaitUntil ([] { return findOpenMenu() == nullptr; }));
    }
    // The menu is built afresh here, after the song was loaded. The text is matched by
    // containment, so "Practice Tune" is found with or without the file extension and at any
    // submenu depth.
    EXPECT_TRUE (hasItemNamed (commands->getMenuForIndex (names.indexOf ("File"), "File"), "Practice Tune"));
    EXPECT_TRUE (itemEnabled (commands->getMenuForIndex (names.indexOf ("Controls"), "Controls"),
                              commands->getCommandID ("Stop")));

    commands->performAction (commands->getCommandID ("Stop"));
    // Stop also rewinds. The exact comparison with 0.0 is intended: the position must be set to
    // the start, not merely come near it.
    ASSERT_TRUE (WaitUntil ([player] {
        return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusStopped && ! player->IsBusy()
            && player->GetCurPositionAsSecond() == 0.0;
    }));

    // The program commands' round trip through the running library and effect manager: the
    // current program out with fresh identifiers, back in as a new current program of its list.
    auto& programs = *Riffolo::ActionHost::GetLibrary();
    // The round trip runs once for each kind of program. The flag picks the list and is passed to
    // every program call, so a mix-up of the two kinds shows in one of the rounds.
    for (const bool effect : { true, false })
    {
        SCOPED_TRACE (effect ? "effect" : "part extraction");
        auto current = programs.getCurrentProgram (effect);
        ASSERT_NE (current, nullptr);
        auto* master = library->GetMasterSourceList (effect ? "Effect" : "PSR", nullptr);
        // The count is taken before the refused call, so the later before + 1 proves two things:
        // the refusal added nothing and the accepted program was added exactly once.
        const int before = master->GetNumChildren();
        EXPECT_FALSE (programs.addProgram (*current, ! effect)); // the other kind is refused
        // The new name lets the check below tell the added program from the one that was current
        // before.
        current->setAttribute ("Name", "Round Trip");
        ASSERT_TRUE (programs.addProgram (*current, effect));
        EXPECT_EQ (master->GetNumChildren(), before + 1);
        EXPECT_EQ (programs.getCurrentProgramName (effect), "Round Trip");
        // The local copy still carries the identifier it was handed out with, while the list's new
        // current program must have another one. Equal values would mean two entries sharing an
        // ID.
        EXPECT_NE (programs.getCurrentProgram (effect)->getStringAttribute ("ID"), current->getStringAttribute ("ID"));
    }

    // The application is stopped while the host is still registered, and only then is the host
    // taken out. stop() also resets the pointer, so the RunningApp destructor does not shut down a
    // second time.
    running.stop();
    Riffolo::ActionHost::SetDialogs (nullptr);
}

// Window ▸ Welcome with a song loaded: Quit and the command buttons stay live, and "Drop a song
// here" answered Yes clears the song and closes the screen.
TEST (SongPlayback, TheWelcomeViewOverALoadedSongClearsItOnYesAndLeavesQuitLive)
{
    riffolo::test::TempFolder folder;
    const auto song = playertest::writeWav (folder / "Welcome Tune.wav", 2, 2 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (330.0, frame); });
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    running.start();
    Riffolo::ActionHost::SetDialogs (&host);
    auto* commands = CommandManager::GetInstance();
    auto* viewManager = GuiManager::GetInstance();
    auto* player = CRFAudioPlayerManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));

    host.chosen = song;
    commands->performAction (commands->getCommandID ("Open Audio File"));
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
    // The ID is kept now because the song is about to be cleared from the player, and the last
    // check needs it to look the item up in the library.
    const auto songId = player->GetSongID();
    ASSERT_TRUE (WaitUntil ([viewManager] { return ! viewManager->isWelcomeToRiffoloShown(); }));
    // The start's welcome view must be gone before the command opens another, so that the view
    // fetched below is the new one.
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));

    commands->performAction (commands->getCommandID ("Welcome to Riffolo"));
    // There is no wait here: the command has to show the view before it returns.
    ASSERT_TRUE (viewManager->isWelcomeToRiffoloShown());
    auto* welcome = dynamic_cast<Riffolo::WelcomeView*> (GuiManagerTestAccess::welcomeView (*viewManager));
    ASSERT_NE (welcome, nullptr);

    // The menu bar is off, but Quit is not, by menu or by Ctrl+Q.
    const auto quit = commands->getCommandID ("Quit");
    EXPECT_FALSE (commands->isMenuBarEnabled());
    EXPECT_TRUE (commands->isCommandActive (quit));
    const auto names = commands->getMenuBarNames();
    // The bar as a whole is disabled at this point, yet the Quit item inside the File menu must
    // still report enabled. The two states are kept separately.
    EXPECT_TRUE (itemEnabled (commands->getMenuForIndex (names.indexOf ("File"), "File"), quit));
    const auto* info = commands->getCommandManager().getCommandForID (quit);
    ASSERT_NE (info, nullptr);
    // commandModifier is Ctrl on Windows and Linux and Command on macOS, so the check holds on
    // each platform.
    EXPECT_TRUE (info->defaultKeypresses.contains (juce::KeyPress ('q', juce::ModifierKeys::commandModifier, 0)));

    // The buttons follow their commands.
    for (int button : { Riffolo::WelcomeView::kFolder, Riffolo::WelcomeView::kAudioCD, Riffolo::WelcomeView::kBlank })
        EXPECT_TRUE (welcome->GetButton (button)->isEnabled()) << button;

    // Until now the presenter answered with the last button, the refusing one. It is switched just
    // before the click so that the question about the loaded song gets its first button.
    running.presenter.answerYes = true;
    // triggerClick posts the click to the message loop instead of running it here, so both effects
    // are waited for.
    welcome->GetButton (Riffolo::WelcomeView::kDragAndDrop)->triggerClick();
    ASSERT_TRUE (WaitUntil ([player] { return player->isSongEmpty (true); }));
    ASSERT_TRUE (WaitUntil ([viewManager] { return ! viewManager->isWelcomeToRiffoloShown(); }));
    EXPECT_TRUE (running.presenter.titles.size() > 0);
    // The song stays in the library.
    EXPECT_NE (CRFLibraryManager::GetInstance()->GetItem (songId, "Music", nullptr, true), nullptr);

    running.stop();
    Riffolo::ActionHost::SetDialogs (nullptr);
}

// The command table against the running application's own hosts and player: every enabled command
// changes what it names.
TEST (SongPlayback, TheLiveCommandsChangeThePlayerTheLoopAndTheDialogs)
{
    riffolo::test::TempFolder folder;
    const auto song = playertest::writeWav (folder / "Command Tune.wav", 2, 4 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (440.0, frame); });
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    running.start();
    Riffolo::ActionHost::SetDialogs (&host);
    auto* commands = CommandManager::GetInstance();
    auto* player = CRFAudioPlayerManager::GetInstance();
    // The start's welcome view first, as a user meets it.
    ASSERT_TRUE (WaitUntil ([] { return GuiManager::GetInstance()->isWelcomeToRiffoloShown(); }));
    host.chosen = song;
    commands->performAction (commands->getCommandID ("Open Audio File"));
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
    ASSERT_TRUE (WaitUntil ([commands] { return commands->isMenuBarEnabled(); }));
    // Markers at 1.0 and 3.0 seconds give the marker rows their targets: from 2.0 the next one is
    // 3.0, from there the previous one is 1.0, and with none before that the position goes to 0.0.
    for (double time : { 1.0, 3.0 })
        player->AddSeqData (time, juce::Uuid::null(), juce::Uuid::null(), 0, 0, false, false);
    int logins = 0;
    // The login dialog is replaced by a counter, so the command can be checked without a window
    // waiting for input. The lambda refers to a local of this test, so it has to be replaced again
    // before the test ends.
    Riffolo::DialogManager::SetLoginDialog ([&logins] (const juce::String&) { ++logins; return 1; });

    // 1200 cents make an octave, so one semitone is 100 cents, a ratio of about 1.0595. Comparing
    // in cents lets the pitch rows expect round steps.
    auto cents = [player] { return std::log2 (player->GetPitchRatio()) * 1200.0; };
    // One command with its optional preparation and the condition to wait for. A null preparation
    // becomes an empty function, which the loop tests before calling.
    struct Row
    {
        const char* command;
        std::function<void()> before;
        std::function<bool()> done;
    };
    // The order matters, since each row starts from the state the previous one left. The tempo
    // goes 1.0, 1.1, 1.2, 1.1 and back to exactly 1.0; the pitch goes 0, 100, 0, -100 cents and
    // back to a ratio of exactly 1.0.
    const Row rows[] {
        { "Tempo Up", nullptr, [player] { return std::abs (player->GetTempoRatio() - 1.1) < 1.0e-9; } },
        { "Tempo Up", nullptr, [player] { return std::abs (player->GetTempoRatio() - 1.2) < 1.0e-9; } },
        { "Tempo Down", nullptr, [player] { return std::abs (player->GetTempoRatio() - 1.1) < 1.0e-9; } },
        { "Original Tempo", nullptr, [player] { return player->GetTempoRatio() == 1.0; } },
        { "Pitch Up", nullptr, [cents] { return std::abs (cents() - 100.0) < 1.0e-6; } },
        { "Pitch Down", nullptr, [cents] { return std::abs (cents()) < 1.0e-6; } },
        { "Pitch Down", nullptr, [cents] { return std::abs (cents() + 100.0) < 1.0e-6; } },
        { "Original Pitch", nullptr, [player] { return player->GetPitchRatio() == 1.0; } },
        { "Next Marker", [player] { player->SetCurPositionBySecond (2.0); }, [player] { return player->GetCurPositionAsSecond() == 3.0; } },
        { "Previous Marker", nullptr, [player] { return player->GetCurPositionAsSecond() == 1.0; } },
        { "Previous Marker", nullptr, [player] { return player->GetCurPositionAsSecond() == 0.0; } },
        { "Play Loop",
          [player] {
              // The loop is set to 1.5 to 2.5 seconds but switched off, and the position is put at
              // 3.5, outside it. The command therefore has to switch the loop on, jump into it and
              // start playing to meet the condition.
              player->SetABStartPositionBySecond (1.5);
              player->SetABEndPositionBySecond (2.5, false);
              player->EnableAB (false);
              player->SetCurPositionBySecond (3.5);
          },
          [player] {
              return player->IsABEnabled() && player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying
                     && player->GetCurPositionAsSecond() >= 1.5 && player->GetCurPositionAsSecond() < 2.5;
          } },
        { "Clear Loop", nullptr,
          [player] {
              // A cleared loop spans the whole song: its start is 0.0 and its end is the total
              // time, here about 4 seconds.
              return ! player->IsABEnabled() && player->GetABStartPositionAsSecond() == 0.0
                     && std::abs (player->GetABEndPositionAsSecond() - player->GetTotalTimeAsSecond()) < 1.0e-9;
          } },
        { "Log In", nullptr, [&logins] { return logins == 1; } },
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.command);
        if (row.before)
            row.before();
        const auto id = commands->getCommandID (row.command);
        // An inactive command ends the test at once, because the later rows build on this one's
        // effect. A wrong result below only records a failure and lets the table go on.
        ASSERT_TRUE (commands->isCommandActive (id));
        commands->performAction (id);
        EXPECT_TRUE (WaitUntil (row.done, 3000));
    }
    // The loop row left the player running and no later row asks for a stop, so playback is ended
    // before the zoom checks.
    commands->performAction (commands->getCommandID ("Stop"));

    // The player's waveform answers the zoom commands; zooming to the loop needs a loop.
    auto* views = GuiManager::GetInstance();
    ASSERT_NE (views, nullptr);
    for (const char* zoom : { "Zoom In", "Zoom Out" })
        EXPECT_TRUE (commands->isCommandActive (commands->getCommandID (zoom))) << zoom;
    // Availability is compared with the loop state instead of a fixed value. After the table has
    // cleared the loop, both sides are expected to be false.
    EXPECT_EQ (commands->isCommandActive (commands->getCommandID ("Zoom Loop Area")), Riffolo::ActionHost::Get().IsABEnabled());
    const double zoomBefore = views->getThumbnailZoomFactor();
    commands->performAction (commands->getCommandID ("Zoom In"));
    EXPECT_GT (views->getThumbnailZoomFactor(), zoomBefore);
    commands->performAction (commands->getCommandID ("Zoom Out"));
    // One step out must undo one step in, so the factor returns to its starting value within
    // rounding.
    EXPECT_NEAR (views->getThumbnailZoomFactor(), zoomBefore, 1e-9);

    // The real login dialog goes back in, because the setting is static and would otherwise keep a
    // reference to this test's counter.
    Riffolo::DialogManager::SetLoginDialog ([] (const juce::String& page) { return LoginDialog::Show (page); });
    running.stop();
    Riffolo::ActionHost::SetDialogs (nullptr);
}

// A restart brings the last song back at its position; a song whose file has gone is skipped with
// a log line and the start goes on.
TEST (SongPlayback, ARestartBringsBackTheLastSongAtItsPositionOrSkipsAMissingOne)
{
    // Collects log lines in memory. It is installed only for the third start, so the lines of the
    // first two do not mix in, and JUCE does not take ownership of it, so it must be uninstalled
    // before it goes out of scope.
    struct Lines : juce::Logger
    {
        void logMessage (const juce::String& message) override { lines.add (message); }
        juce::StringArray lines;
    } log;
    riffolo::test::TempFolder folder;
    const auto song = playertest::writeWav (folder / "Autoload Tune.wav", 2, 4 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (220.0, frame); });
    // Declared outside the blocks because it carries the identity of the song from the first run
    // to the second. Each block ends its application before the next one starts.
    juce::Uuid songId;
    {
        riffolo::test::ChoosingHost host;
        riffolo::test::RunningApp running;
        running.start();
        Riffolo::ActionHost::SetDialogs (&host);
        auto* player = CRFAudioPlayerManager::GetInstance();
        host.chosen = song;
        CommandManager::GetInstance()->performAction (CommandManager::GetInstance()->getCommandID ("Open Audio File"));
        ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        songId = player->GetSongID();
        player->SetCurPositionBySecond (1.5);
        // The seek has to settle before the shutdown, since the position at that moment is what
        // the next start is measured against.
        ASSERT_TRUE (WaitUntil ([player] { return ! player->IsBusy(); }));
        running.stop();
        Riffolo::ActionHost::SetDialogs (nullptr);
    }
    {
        // No choosing host is installed in this run, so the song has to come back by itself,
        // without an open command.
        riffolo::test::RunningApp running;
        running.start();
        auto* player = CRFAudioPlayerManager::GetInstance();
        ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        EXPECT_EQ (player->GetSongID(), songId);
        // The position may be restored after the song has loaded, so it is polled, and a deviation
        // of up to 0.05 seconds from 1.5 is accepted.
        EXPECT_TRUE (WaitUntil ([player] { return std::abs (player->GetCurPositionAsSecond() - 1.5) < 0.05; }))
            << player->GetCurPositionAsSecond();
        running.stop();
    }
    // The remembered song now points to a file that is gone. This happens between two runs, so the
    // next start meets it while restoring.
    ASSERT_TRUE (song.deleteFile());
    juce::Logger::setCurrentLogger (&log);
    {
        riffolo::test::RunningApp running;
        running.start();
        EXPECT_NE (running.app->GetMainWindow(), nullptr);
        EXPECT_TRUE (CRFAudioPlayerManager::GetInstance()->isSongEmpty (true));
        running.stop();
    }
    // The logger is a local object, so the global pointer to it is cleared before its lines are
    // examined and the scope ends.
    juce::Logger::setCurrentLogger (nullptr);
    EXPECT_TRUE (log.lines.joinIntoString ("\n").contains ("could not be opened")) << log.lines.joinIntoString ("\n");
}

// What the player views ask of the running application: the song's library item and its edited
// attributes, the loop by percent, a marker's flags and the command target.
TEST (SongPlayback, TheViewsReachTheSongItemTheLoopAndTheMarkers)
{
    riffolo::test::TempFolder folder;
    const auto song = playertest::writeWav (folder / "View Tune.wav", 2, 4 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (550.0, frame); });
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    running.start();
    Riffolo::ActionHost::SetDialogs (&host);
    auto* player = CRFAudioPlayerManager::GetInstance();
    EXPECT_EQ (CRFPlayerSongLibrary::GetSongItem(), nullptr);
    host.chosen = song;
    CommandManager::GetInstance()->performAction (CommandManager::GetInstance()->getCommandID ("Open Audio File"));
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));

    auto* item = CRFPlayerSongLibrary::GetSongItem();
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->GetID(), player->GetSongID());

    // Counts the notifications, so the test can tell one update from none or from several.
    struct Heard : CRFAudioPlayerManagerListener
    {
        void currentSongAttributesUpdated (CRFAudioPlayerManager*) override { ++updates; }
        int updates = 0;
    } heard;
    player->AddListener (&heard);
    // The changes are made on a second item built from the song's XML, the way an editing view
    // would hold them. The checks then read the library's own item to see which attributes came
    // through.
    CRFItemData edited (item->GetXml());
    edited.GetXml()->setAttribute ("Artist", "The Testers");
    edited.GetXml()->setAttribute ("Path", "/elsewhere.wav");
    EXPECT_TRUE (CRFPlayerSongLibrary::UpdateSongAttributes (&edited));
    EXPECT_EQ (heard.updates, 1);
    EXPECT_EQ (item->GetXml()->getStringAttribute ("Artist"), "The Testers");
    EXPECT_EQ (item->GetXml()->getStringAttribute ("Path"), song.getFullPathName()) << "the file stays the player's";
    // An item without attributes does not identify the loaded song, so the update must be refused,
    // and the listener count staying at 1 shows that nobody was notified.
    const juce::XmlElement otherXml ("Item");
    CRFItemData other (&otherXml);
    EXPECT_FALSE (CRFPlayerSongLibrary::UpdateSongAttributes (&other));
    EXPECT_EQ (heard.updates, 1);
    // The listener is a local that is destroyed before the application, so the player must let go
    // of it here.
    player->RemoveListener (&heard);

    // Percentages refer to the total time: 25 and 75 percent of 4 seconds are 1.0 and 3.0 seconds.
    player->SetABStartPositionByPercent (25.0);
    player->SetABEndPositionByPercent (75.0);
    EXPECT_NEAR (player->GetABStartPositionAsSecond(), 1.0, 1.0e-3);
    EXPECT_NEAR (player->GetABEndPositionAsSecond(), 3.0, 1.0e-3);

    auto* toolkit = ToolkitHost::Get();
    ASSERT_NE (toolkit, nullptr);
    // The cast yields the address of the window's command target base, which can differ from the
    // address of the window itself under multiple inheritance, so the right pointers are compared.
    EXPECT_EQ (toolkit->GetCommandTarget(), dynamic_cast<juce::ApplicationCommandTarget*> (&running.window()));
    // Every marker, the loop's own included, is found with its flags.
    player->AddSeqData (2.0, juce::Uuid::null(), juce::Uuid::null(), 0, 0, false, false);
    ASSERT_GT (player->GetNumSeqData (false), 0);
    for (int index = 0; index < player->GetNumSeqData (false); ++index)
    {
        tagRFSeqData marker;
        ASSERT_TRUE (player->GetSeqDataByIndex (index, marker));
        // Starting from -1 tells an output that was never written from a marker whose flags are
        // really 0.
        int flags = -1;
        EXPECT_TRUE (toolkit->FindMarkerFlags (marker.ID, flags)) << index;
        EXPECT_EQ (flags, marker.Flags) << index;
    }
    int flags = 0;
    // A default-constructed Uuid is a new random one, unlike Uuid::null(), so no marker can be
    // expected to carry it and the lookup must fail.
    EXPECT_FALSE (toolkit->FindMarkerFlags (juce::Uuid(), flags));

    running.stop();
    Riffolo::ActionHost::SetDialogs (nullptr);
}
