// The whole program started, quit and started again with one profile: what the user had open comes
// back as it was, shown as it was.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/player/FooterViewTestAccess.h"
#include "testing/ui/player/PlayerViewTestAccess.h"
#include "testing/ui/player/TimelineViewTestAccess.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CommandManager.h"
#include "base/CHVLPath.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/extraction/AutoChange.h"
#include "ui/extraction/AutoChangeEffect.h"
#include "ui/extraction/AutoChangePSR.h"
#include "ui/extraction/AutoChangeView.h"
#include "ui/player/FooterView.h"
#include "ui/player/PlaybackTime.h"
#include "ui/player/PlayerView.h"
#include "ui/player/Thumbnail.h"
#include "ui/player/TimeScaleView.h"
#include "ui/player/TimelineView.h"
#include "ui/player/WaveformView.h"
#include "ui/toolkit/Marker.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

using riffolo::test::WaitUntil;

namespace
{
// What the player's timeline shows, as the user sees it.
struct Shown
{
    // shown() fills every field from the live views. The defaults are what an unfilled Shown
    // holds: nothing on screen, and every number zero.
    bool ruler = false, waveform = false, playHead = false, scrollBar = false;
    // start and end bound the part of the song in view, in seconds; the click position in the
    // first test is worked out from the same two values.
    double length = 0.0, zoom = 0.0, start = 0.0, end = 0.0, timeMaximum = 0.0;
    int markers = 0;
    juce::String program;
};

// Lets a failed check print the whole snapshot, so one message tells which part of the timeline
// differed.
std::ostream& operator<< (std::ostream& out, const Shown& s)
{
    return out << "ruler " << s.ruler << ", waveform " << s.waveform << ", play head " << s.playHead << ", scroll bar "
               << s.scrollBar << ", length " << s.length << ", zoom " << s.zoom << ", window " << s.start << ".." << s.end
               << ", time up to " << s.timeMaximum << ", markers " << s.markers << ", program " << s.program;
}

// Holds what outlives a restart: the profile stays on disk and the same host and app objects serve
// both runs. The tests call start() and stop() themselves instead of using SetUp, because they
// need to do so in mid-test.
class Restart : public ::testing::Test
{
protected:
    // Starts the app and takes the pointers of this run. They are fetched again on each start,
    // because those of the previous run must not be used after its stop(). The helpers return void
    // since the ASSERT macros need that.
    void start()
    {
        running.start();
        // From here the file dialog is answered by host with the file in host.chosen, so no real
        // dialog opens.
        Riffolo::ActionHost::SetDialogs (&host);
        player = CRFAudioPlayerManager::GetInstance();
        views = GuiManager::GetInstance();
        view = dynamic_cast<Riffolo::PlayerView*> (running.pane().GetPlayerView());
        ASSERT_NE (view, nullptr);
        // Both runs are laid out at the same 1326 by 708, so that their readings can be compared.
        running.window().setSize (1366 - 40, 768 - 60);
    }
    void stop()
    {
        // The shared pointer to host is cleared before the shutdown, so that nothing done while
        // quitting asks the fixture for a file.
        Riffolo::ActionHost::SetDialogs (nullptr);
        running.stop();
    }

    // Waits until the loaded song is drawn: its waveform read and the views' ticks run.
    void waitForSong()
    {
        // A song counts as loaded only when the player holds one and has also finished working on
        // it; either condition alone can be true too early.
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        // The welcome view has to be gone and the views it replaced fully retired, or the checks
        // on what is showing could meet a half-finished change of views.
        ASSERT_TRUE (WaitUntil ([this] { return ! views->isWelcomeToRiffoloShown() && GuiManagerTestAccess::numRetiredViews (*views) == 0; }, 60000));
        auto& thumbnail = Riffolo::PlayerViewTestAccess::timeline (*view)->getWaveform()->getThumbnail();
        // This wait is not asserted: if it times out, the method goes on and the caller's check on
        // the length has to notice.
        WaitUntil ([&thumbnail] { return thumbnail.getTotalLength() > 0.0 && thumbnail.isFullyLoaded(); }, 20000);
        auto* lanes = riffolo::test::FindChild<Riffolo::AutoChangeView> (*view);
        ASSERT_NE (lanes, nullptr);
        // A song may have no program change and so no marker. The wait then runs to its limit and
        // the method goes on without a failure.
        WaitUntil ([lanes] { return countMarkers (*lanes) > 0; }, 5000);
        riffolo::test::RunPendingMessages();
    }

    // Counts the markers on both lanes. A slot can be null, and isShowing() also needs every
    // parent to be visible, so markers on a hidden lane are left out. The casts give both lanes
    // the one type the list needs.
    static int countMarkers (Riffolo::AutoChangeView& lanes)
    {
        int count = 0;
        for (Riffolo::AutoChange* lane : { (Riffolo::AutoChange*) lanes.getEffectLane(), (Riffolo::AutoChange*) lanes.getPSRLane() })
            for (int i = 0; i < Riffolo::AutoChange::kNumMarkers; ++i)
                if (auto* marker = lane->getMarker (i); marker != nullptr && marker->isVisible() && marker->isShowing())
                    ++count;
        return count;
    }

    // Reads the timeline of the current run. Call it after waitForSong(): the child views are used
    // without a null check, and the numbers mean something only once the song is drawn.
    Shown shown()
    {
        Shown s;
        auto* timeline = Riffolo::PlayerViewTestAccess::timeline (*view);
        s.ruler = Riffolo::TimelineViewTestAccess::timeScale (*timeline)->isShowing();
        s.waveform = timeline->getWaveform()->isShowing();
        s.playHead = timeline->getMarker().isShowing();
        s.scrollBar = timeline->getScrollBar().isShowing();
        s.length = timeline->getWaveform()->getThumbnail().getTotalLength();
        s.zoom = views->getThumbnailZoomFactor();
        s.start = views->getThumbnailStartTime();
        s.end = views->getThumbnailEndTime();
        s.timeMaximum = Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view)).getTimeLabel().getMaximum();
        s.markers = countMarkers (*riffolo::test::FindChild<Riffolo::AutoChangeView> (*view));
        // Without a current program, or without its XML, the text stays empty.
        auto* program = CRFEffectManager::GetInstance()->GetCurrentGuitarProgramItem();
        if (program != nullptr && program->GetProgramXml() != nullptr)
        {
            // The name and the chain: the order of the modules and each one's model.
            s.program = program->GetProgramXml()->getStringAttribute ("Name");
            // Each pair is the kth entry of the order and the model of the kth module, so the two
            // halves need not belong to the same module. Order 2, 0, 1 with models 5, 7, 9 is
            // written as "Name 2:5 0:7 1:9".
            for (int k = 0; k < CRFEffectManager::kNumModules; ++k)
                s.program << " " << program->program().order[(size_t) k] << ":" << program->program().modules[(size_t) k].model;
        }
        return s;
    }

    riffolo::test::TempFolder folder;
    riffolo::test::ChoosingHost host;
    // Declared after folder and host, so it is destroyed before them.
    riffolo::test::RunningApp running;
    // This pointer and the two below are not owned and are good only between a start() and the
    // next stop().
    CRFAudioPlayerManager* player = nullptr;
    GuiManager* views = nullptr;
    Riffolo::PlayerView* view = nullptr;
};
} // namespace

// Open a song, place a program change, quit, start again: the timeline, its markers, the zoom, the
// typed-time seek and the guitar program are as before the quit.
TEST_F (Restart, TheSongComesBackShownAsWhenItWasOpened)
{
    // The song is 90 seconds of stereo, long enough for the change at 20 s and the seek to 65 s
    // further down.
    const auto song = playertest::writeWav (folder / "Restart Tune.wav", 2, 90 * playertest::kRate,
                                            [] (int frame, int channel) {
                                                // A swell every few seconds, so that the waveform has a shape.
                                                const double swell = 0.15 + 0.7 * std::abs (std::sin (frame / (2.5 * playertest::kRate)));
                                                // The level moves between 0.15 and 0.85. The sine
                                                // takes the time divided by 2.5, so its absolute
                                                // value repeats about every 7.85 seconds.
                                                return playertest::tone (channel == 0 ? 220.0 : 330.0, frame, swell);
                                            });
    start();
    // A first start has no song to bring back, so the welcome view must come up. That makes the
    // missing welcome view after the restart mean something.
    ASSERT_TRUE (WaitUntil ([this] { return views->isWelcomeToRiffoloShown(); }));
    // The file has to be chosen before the command runs, because the command asks host for it.
    host.chosen = song;
    auto* commands = CommandManager::GetInstance();
    commands->performAction (commands->getCommandID ("Open Audio File"));
    waitForSong();

    // One program change at 20 s, placed by a click on the effect lane.
    auto* lanes = riffolo::test::FindChild<Riffolo::AutoChangeView> (*view);
    auto* lane = lanes->getEffectLane();
    player->EnableAutoChange (false);
    // The changes are counted relative to this number, so the check does not depend on what a
    // newly opened song starts with.
    const int placed = player->GetNumSeqData (false);
    riffolo::test::MouseGesture mouse (*lane);
    // Turns 20 s into a pixel on the lane by its share of the visible window. With a window of 0
    // to 90 s and a lane 900 pixels wide, x would be 200.
    const int x = (int) std::lround ((20.0 - views->getThumbnailStartTime()) / (views->getThumbnailEndTime() - views->getThumbnailStartTime())
                                     * lane->getWidth());
    // Down and up at the same point make a click and not a drag.
    mouse.Down ({ x, 5 });
    mouse.Up ({ x, 5 });
    riffolo::test::RunPendingMessages();
    ASSERT_EQ (player->GetNumSeqData (false), placed + 1);
    // Waits again so that the new marker is on screen before the snapshot is taken.
    waitForSong();
    const Shown before = shown();
    // Guards the comparison: two snapshots of an empty timeline would match each other and prove
    // nothing.
    ASSERT_TRUE (before.waveform && before.ruler && before.playHead && before.length > 0.0 && before.markers >= 1) << before;
    riffolo::test::SaveScreenshot (running.window(), "restart-song-opened");
    stop();

    // No file is opened in this run, so waitForSong() succeeds only if the app brings the song
    // back by itself.
    start();
    waitForSong();
    const Shown after = shown();
    EXPECT_TRUE (after.ruler) << after;
    EXPECT_TRUE (after.waveform) << after;
    EXPECT_TRUE (after.playHead) << after;
    EXPECT_TRUE (after.scrollBar) << after;
    // The length may differ by a hundredth, while the zoom below has to come back exactly.
    EXPECT_NEAR (after.length, before.length, 0.01) << after;
    EXPECT_DOUBLE_EQ (after.zoom, before.zoom) << after;
    EXPECT_NEAR (after.start, before.start, 1e-6) << after;
    EXPECT_NEAR (after.end, before.end, 1e-6) << after;
    EXPECT_DOUBLE_EQ (after.timeMaximum, before.timeMaximum) << after;
    EXPECT_EQ (after.markers, before.markers) << after;
    EXPECT_EQ (after.program, before.program) << after;
    riffolo::test::SaveScreenshot (running.window(), "restart-song-restored");
    // And the screen itself, as the user sees it after the restart.
    EXPECT_TRUE (WaitUntil ([this] { return riffolo::test::IsDrawnOnScreen (running.window()); }, 10000))
        << riffolo::test::StaleShareOnScreen (running.window());
    riffolo::test::SaveDesktopScreenshot ("restart-song-restored");

    // The restored marker's tip says how to move and copy it, with this platform's gesture.
    Riffolo::Marker* marker = nullptr;
    // The lanes are looked up again because the earlier pointers belong to the view of the first
    // run. The loop ends at the first marker that is showing.
    for (int i = 0; i < Riffolo::AutoChange::kNumMarkers && marker == nullptr; ++i)
        if (auto* m = riffolo::test::FindChild<Riffolo::AutoChangeView> (*view)->getEffectLane()->getMarker (i); m != nullptr && m->isShowing())
            marker = m;
    ASSERT_NE (marker, nullptr);
    EXPECT_TRUE (marker->getTooltip().contains ("Drag to move, " + Riffolo::Marker::CopyDragName() + " to copy")) << marker->getTooltip();
    // Replaces the two questions the tooltip asks of the desktop, so the tip neither needs a real
    // mouse over the marker nor the app in front.
    struct Tip : Tooltip
    {
        juce::Component* under = nullptr;
        juce::Component* FindComponentUnderMouse() override { return under; }
        bool IsApplicationActive() override { return true; }
    } tip;
    tip.under = marker;
    // The ticks are given by hand instead of by a timer. The loop runs kDelayTicks + 2 times: a
    // delay of 3 would give ticks 0 to 4, which is five calls.
    for (int tick = 0; tick <= Tooltip::kDelayTicks + 1; ++tick)
        tip.Tick();
    ASSERT_TRUE (tip.isVisible());
    EXPECT_EQ (tip.GetText(), marker->getTooltip());
    riffolo::test::SaveScreenshot (tip, "restart-marker-hint");
    tip.setVisible (false);

    // The zoom command and a typed time act on the restored song.
    commands = CommandManager::GetInstance();
    // Zooming in raises the factor and narrows the window, so its end moves to an earlier time
    // than in the restored snapshot.
    commands->performAction (commands->getCommandID ("Zoom In"));
    EXPECT_GT (views->getThumbnailZoomFactor(), after.zoom);
    EXPECT_LT (views->getThumbnailEndTime(), after.end);
    auto& label = Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view)).getTimeLabel();
    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    // The false keeps the editor from announcing the change, so it is the Return key below that
    // commits the typed time.
    label.getCurrentTextEditor()->setText ("1:05", false);
    riffolo::test::PressKey (*label.getCurrentTextEditor(), juce::KeyPress (juce::KeyPress::returnKey));
    riffolo::test::RunPendingMessages();
    // "1:05" is 1 * 60 + 5 = 65 seconds, inside the 90-second song. The position is polled, as the
    // player need not have arrived when the key press returns.
    EXPECT_TRUE (WaitUntil ([this] { return std::abs (player->GetCurPositionAsSecond() - 65.0) < 0.01; }))
        << player->GetCurPositionAsSecond();
    stop();
}

// The question about the replaced song's program changes comes only when it has some and the new
// song is another file: not for the same file opened again, not for a song without any, also when
// the song came back at start and the other file is handed on by a second start.
TEST_F (Restart, TheProgramChangeQuestionComesOnlyForAnotherFileReplacingProgramChanges)
{
    const auto write = [this] (const char* name) {
        return playertest::writeWav (folder / name, 2, 10 * playertest::kRate,
                                     [] (int frame, int) { return playertest::tone (440.0, frame); });
    };
    // Both files hold the same tone, so only name and path tell them apart. The space in the first
    // name also tests the quoting of the path further down.
    const auto first = write ("First Tune.wav"), other = write ("other.wav");
    const juce::String question = "Program changes of this song";
    // One row per situation. The flags say what is done before the second opening and how it is
    // done; asked is whether the question must appear.
    struct Case
    {
        const char* what;
        bool placeChange, restart, sameFile, secondStart, asked;
    };
    // asked is true in just the rows that place a change and then open another file; restarting or
    // using a second start makes no difference to it.
    const Case cases[] {
        { "no change, another file", false, false, false, false, false },
        { "no change, restarted, another file from a second start", false, true, false, true, false },
        { "a change, the same file again", true, false, true, false, false },
        { "a change, restarted, the same file from a second start", true, true, true, true, false },
        { "a change, another file", true, false, false, false, true },
        { "a change, restarted, another file from a second start", true, true, false, true, true },
    };
    for (const auto& c : cases)
    {
        // Names the row in each failure, since all rows share the same checks.
        SCOPED_TRACE (c.what);
        start();
        auto* commands = CommandManager::GetInstance();
        host.chosen = first;
        commands->performAction (commands->getCommandID ("Open Audio File"));
        waitForSong();
        if (c.placeChange)
        {
            // The first program in the effect list will do, because only the presence of a change
            // matters. It is added straight to the player at 3 s, without a click on the lane.
            auto* master = CRFLibraryManager::GetInstance()->GetMasterSourceList ("Effect", nullptr);
            ASSERT_NE (master, nullptr);
            player->AddSeqData (3.0, master->GetChild (0)->GetID(), juce::Uuid::null(), 0, 0, false, true);
        }
        if (c.restart)
        {
            stop();
            start();
            waitForSong();
        }
        // Confirms the starting point: a placed change has survived the restart, and a song
        // without one has not gained any.
        ASSERT_EQ (player->isAutoChangeAssigned(), c.placeChange);
        // Forgets the titles collected while starting and loading, so that only those caused by
        // the next opening count.
        running.presenter.titles.clear();
        const auto next = c.sameFile ? first : other;
        if (c.secondStart)
        {
            // Hands over the path as the command line of a second start would carry it, quoted
            // because of the space in "First Tune.wav".
            running.app->anotherInstanceStarted (next.getFullPathName().quoted());
        }
        else
        {
            // Only rows without a restart come here, so commands still belongs to the current run.
            // A row with a restart but no second start would have to fetch it again.
            host.chosen = next;
            commands->performAction (commands->getCommandID ("Open Audio File"));
        }
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        riffolo::test::RunPendingMessages();
        // Compares in both directions: a question that is missing and one that should not have
        // come both fail.
        EXPECT_EQ (running.presenter.titles.contains (question), c.asked) << running.presenter.titles.joinIntoString ("|");
        if (! c.asked)
        {
            // The song opened is the one asked for; the same file keeps its program changes.
            auto* item = CRFPlayerSongLibrary::GetSongItem();
            ASSERT_NE (item, nullptr);
            EXPECT_EQ (juce::File (item->GetXml()->getStringAttribute ("Path")), next);
            // True only for the same file with a change placed; another file must not inherit the
            // changes of the song it replaced.
            EXPECT_EQ (player->isAutoChangeAssigned(), c.sameFile && c.placeChange);
        }
        // The app stops before its data folder is deleted, so no running app is still using the
        // profile.
        stop();
        // Every case starts from a first start.
        ASSERT_TRUE (juce::File (CHVLPath::GetApplicationDataPath (true, false, "Pexa", "Riffolo")).deleteRecursively());
    }
}
