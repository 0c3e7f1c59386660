/*
 * Fires named events at the recording workflow and checks the resulting state, its groups and
 * mostly the exact order of calls made on the player and views. An event goes through the
 * dispatcher to its controller, which calls the attached FakeHost; the fake logs commands and
 * answers questions from public fields that a test sets beforehand. Taking the log also empties
 * it, so each comparison covers only what happened since the last one. Each test starts with a new
 * dispatcher in its initial state, and a test that replaces the dispatcher must attach the host
 * again before firing events.
 */
#include "app/Preferences.h"
#include "app/RecordingCountViewController.h"
#include "app/RecordingWorkflowHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands in for the player, the drum player, the metronome and the views, logging every call.
class FakeHost : public Riffolo::RecordingWorkflowHost
{
public:
    // These fields are the answers the workflow gets. The defaults describe the ordinary course: a
    // song is loaded, the take converts and the song can be loaded again after the preview.
    bool songLoaded = true;
    bool takeFinalized = true;
    double startPosition = 12.5;
    juce::File takeFile { "/tmp/take.wav" };
    // Empty by default, which stands for having no recordings folder.
    juce::File recordingsFolder;
    bool songLoadsAgain = true;
    std::vector<std::string> calls;

    // Questions such as this one are not logged, so the expected lists hold commands only.
    bool isSongEmpty (bool) override { return ! songLoaded; }
    void ToggleRecording() override { log ("ToggleRecording"); }
    void Play() override { log ("Play"); }
    void Pause() override { log ("Pause"); }
    void Stop() override { log ("Stop"); }
    void StandByRecording (bool b) override { log ("StandByRecording", b); }
    void StartRecording() override { log ("StartRecording"); }
    void StopRecording() override { log ("StopRecording"); }
    // Logged before the answer is given, so a failed attempt to bring the song back still shows up
    // in the list.
    bool exitPreview() override { log ("exitPreview"); return songLoadsAgain; }
    void alertSongNotLoadedAgain() override { log ("alertSongNotLoadedAgain"); }
    void SetCurPositionBySecond (double s) override { log ("SetCurPositionBySecond " + juce::String (s).toStdString()); }
    double getRecordingStartPosition() override { return startPosition; }
    juce::File getLastTakeFile() override { return takeFile; }
    bool isLastTakeFinalized() override { return takeFinalized; }
    void playDrumPattern() override { log ("playDrumPattern"); }
    void stopDrumPattern() override { log ("stopDrumPattern"); }
    void setMetronomeRunning (bool b) override { log ("metronome", b); }
    void setRecordingInputView (bool show, bool hideOthers) override { log ("inputView", show, hideOthers); }
    void setRecordingCountView (bool show) override { log ("countView", show); }
    void setPreviewControlView (bool show, bool hideOthers) override { log ("previewView", show, hideOthers); }
    void exportAsFile (const juce::File& f) override { log ("exportAsFile " + f.getFileName().toStdString()); }
    juce::File getMyRecordingsFolder() override { return recordingsFolder; }
    void openFolder (const juce::File& f) override { log ("openFolder " + f.getFileName().toStdString()); }

    // Hands over the log and starts a new one. The explicit clear is needed because a moved-from
    // vector is valid but its contents are not specified.
    std::vector<std::string> take()
    {
        auto result = std::move (calls);
        calls.clear();
        return result;
    }

private:
    void log (const std::string& s) { calls.push_back (s); }
    // Flags become digits after the name, in argument order: showing the input view without hiding
    // the others would be logged as "inputView 1 0".
    void log (const std::string& s, bool a) { calls.push_back (s + (a ? " 1" : " 0")); }
    void log (const std::string& s, bool a, bool b) { calls.push_back (s + (a ? " 1" : " 0") + (b ? " 1" : " 0")); }
};

using Calls = std::vector<std::string>;

// Every state check goes through this whole list, so a group added here is checked for all states
// at once.
const char* const allGroups[] = { "AnyRecording", "AnyPlaying", "AnyCounting" };

class RecordingWorkflow : public ::testing::Test
{
protected:
    RecordingWorkflow() { controller().setWorkflowHost (&host); }

    Riffolo::RecordingCountViewController& controller()
    {
        // The cast is unchecked and relies on createTaskDispatcher returning this controller type.
        return *static_cast<Riffolo::RecordingCountViewController*> (dispatcher.get());
    }

    void fire (const char* event) { dispatcher->stateUpdated (event); }

    // The state by name and its exact group membership.
    void expectState (const char* state, std::vector<std::string> groups = {})
    {
        EXPECT_TRUE (dispatcher->isState (state)) << "expected " << state;

        // Groups that are not passed in must be absent. For "Playing" with "AnyPlaying", the other
        // two groups are expected to be false; with no groups given, all three are.
        for (const char* group : allGroups)
        {
            const bool expected = std::find (groups.begin(), groups.end(), group) != groups.end();
            EXPECT_EQ (dispatcher->isStateGroup (group), expected) << state << " in " << group;
        }
    }

    // Records with the song through the count-in and stops into the preview.
    void recordTakeWithSong()
    {
        // Works only while the host has a song and reports a finalized take; otherwise the events
        // lead to another state and the check below fails.
        fire ("ActionControlsRecording");
        fire ("RecordingCountViewRecStart");
        fire ("ActionControlsStop");
        expectState ("RecordingPreviewStop");
        // Drops the calls of the recording, so the caller's first comparison starts at the
        // preview.
        host.take();
    }

    std::unique_ptr<Riffolo::TaskDispatcher> dispatcher { Riffolo::createTaskDispatcher() };
    FakeHost host;
};
} // namespace

TEST_F (RecordingWorkflow, StartsInInitialOutsideEveryGroup)
{
    expectState ("Initial");
    // Guards against a state query that would say yes to any name.
    EXPECT_FALSE (dispatcher->isState ("Playing"));
}

TEST_F (RecordingWorkflow, RecordingWithASongCountsInRecordsAndStopsIntoThePreview)
{
    fire ("ActionControlsRecording");
    expectState ("RecordingCounting", { "AnyCounting" });
    EXPECT_EQ (host.take(), (Calls { "ToggleRecording", "inputView 1 1", "countView 1" }));

    fire ("PreviewControllerExport"); // no event of another state
    expectState ("RecordingCounting", { "AnyCounting" });
    EXPECT_TRUE (host.take().empty());

    fire ("RecordingCountViewRecStart");
    // The count-in view also reports its exit after the start. The take is already running, so
    // this must change neither the state nor the calls.
    fire ("RecordingCountViewExit");
    expectState ("RecordingRecording", { "AnyRecording" });
    // The count-in view goes away before playback starts, and the recorder starts last.
    EXPECT_EQ (host.take(), (Calls { "inputView 1 1", "countView 0", "Play", "StartRecording" }));

    fire ("ActionControlsStop");
    expectState ("RecordingPreviewStop");
    // The accompaniment ends first, then the recorder, then the player. The preview view appears
    // only after the take has been stopped.
    EXPECT_EQ (host.take(), (Calls { "stopDrumPattern", "metronome 0", "StopRecording", "Stop", "inputView 0 1",
                                     "previewView 1 1" }));
}

// The close box, Stop (button or Return) and the record button end the count-in before the take starts.
TEST_F (RecordingWorkflow, ClosingTheCountInViewStopOrRecordCancels)
{
    // One dispatcher serves all three rounds, since each cancel has to lead back to the state in
    // which the record command counts in again.
    for (const char* cancel : { "RecordingCountViewClose", "ActionControlsStop", "ActionControlsRecording" })
    {
        fire ("ActionControlsRecording");
        host.take();
        fire (cancel);
        expectState ("Initial");
        EXPECT_EQ (host.take(), (Calls { "inputView 0 1", "countView 0", "Stop", "StopRecording" })) << cancel;
        // Nothing is left to start.
        fire ("RecordingCountViewRecStart");
        expectState ("Initial");
        EXPECT_TRUE (host.take().empty()) << cancel;
    }
}

TEST_F (RecordingWorkflow, RecordingWithoutASongSkipsTheCountIn)
{
    // The same command as with a song, but an empty player sends it to the guitar-only states.
    // There is no ToggleRecording and no Play: the recorder is put on standby and started
    // directly.
    host.songLoaded = false;
    fire ("ActionControlsRecording");
    expectState ("RecordingOnlyGuitarRecording", { "AnyRecording" });
    EXPECT_EQ (host.take(), (Calls { "inputView 1 1", "countView 0", "StandByRecording 0", "StartRecording" }));
}

TEST_F (RecordingWorkflow, EveryStopEventOfARecordingFinishesTheTake)
{
    // During a take, the record and play commands act as Stop instead of starting anything.
    for (const char* stop : { "ActionControlsStop", "ActionControlsRecording", "ActionControlsPlayPause" })
    {
        auto fresh = std::unique_ptr<Riffolo::TaskDispatcher> (Riffolo::createTaskDispatcher());
        // After the swap, fresh holds the dispatcher of the previous round and deletes it at the
        // end of this one. The new dispatcher has no host until the next line attaches it.
        dispatcher.swap (fresh);
        controller().setWorkflowHost (&host);

        fire ("ActionControlsRecording");
        fire ("RecordingCountViewRecStart");
        fire (stop);
        expectState ("RecordingPreviewStop");
    }
}

TEST_F (RecordingWorkflow, ATakeThatFailsToConvertReturnsToInitialWithoutPreview)
{
    // The host reports that the stopped take has no finished file, which is what decides between
    // the preview and the initial state.
    host.takeFinalized = false;
    fire ("ActionControlsRecording");
    fire ("RecordingCountViewRecStart");
    host.take();
    fire ("ActionControlsStop");
    expectState ("Initial");
    const auto calls = host.take();
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "previewView 1 1"), 0);
}

TEST_F (RecordingWorkflow, EndOfSongWhileRecordingFollowsTheAutoStopSetting)
{
    // The workflow reads the auto-stop setting from this shared instance, so it has to exist
    // before the end of the song is reported. It is destroyed at the end so that the setting does
    // not reach other tests.
    Preferences::CreateInstance()->Load();

    for (const bool autoStop : { true, false })
    {
        Preferences::GetInstance()->SetAutoRecStopEnabled (autoStop);
        dispatcher.reset (Riffolo::createTaskDispatcher());
        controller().setWorkflowHost (&host);

        fire ("ActionControlsRecording");
        fire ("RecordingCountViewRecStart");
        host.take();
        fire ("PlayerReachEOF");

        const auto calls = host.take();
        // Exactly one call counts as stopped. With auto-stop on, a second StopRecording would make
        // this false and fail the comparison.
        const bool stopped = std::count (calls.begin(), calls.end(), "StopRecording") == 1;
        EXPECT_EQ (stopped, autoStop);

        if (autoStop)
            expectState ("RecordingPreviewStop");
        else
            expectState ("RecordingRecording", { "AnyRecording" });
    }

    Preferences::DestroyInstance();
}

TEST_F (RecordingWorkflow, ThePreviewPlaysExportsAndCloses)
{
    // TemporaryFile only picks an unused path and creates nothing, so a directory can be made
    // there.
    juce::TemporaryFile recordings;
    ASSERT_TRUE (recordings.getFile().createDirectory().wasOk());
    recordTakeWithSong();

    fire ("ActionControlsPlayPause");
    expectState ("RecordingPreviewPlay", { "AnyPlaying" });
    fire ("PlayerReachEOF");
    expectState ("RecordingPreviewStop");
    fire ("ActionControlsPlayPause");
    fire ("ActionControlsPlayPause"); // pause fires "_ActionDone", which has no row here
    expectState ("RecordingPreviewStop");
    // The end of the take stops and rewinds to zero, whereas the pause after the second Play
    // leaves the position alone.
    EXPECT_EQ (host.take(), (Calls { "Play", "Stop", "SetCurPositionBySecond 0", "Play", "Pause" }));

    fire ("PreviewControllerExport");
    fire ("PreviewControllerFolder"); // no recordings folder: nothing happens
    host.recordingsFolder = recordings.getFile();
    fire ("PreviewControllerFolder");
    expectState ("RecordingPreviewStop");
    // Two folder events were fired but only one openFolder is expected, from the one sent after
    // the folder was set.
    EXPECT_EQ (host.take(), (Calls { "exportAsFile take.wav", "openFolder " + recordings.getFile().getFileName().toStdString() }));

    fire ("PreviewControllerExitClose");
    expectState ("Initial");
    EXPECT_EQ (host.take(), (Calls { "StopRecording", "Stop", "exitPreview", "countView 0", "inputView 0 1" }));
}

TEST_F (RecordingWorkflow, RetakeWithASongWaitsForTheSongToBeLoadedAgain)
{
    // The take has to be made with a song, because only then does the retake have something to
    // wait for.
    recordTakeWithSong();

    fire ("PreviewControllerRetake");
    expectState ("RecordingWaitPosSet");
    EXPECT_EQ (host.take(), (Calls { "exitPreview" }));

    // While the song is being loaded, commands are dropped rather than kept for later: neither the
    // state nor the log may change.
    fire ("ActionControlsStop");
    fire ("ActionControlsRecording");
    fire ("PlayerReachEOF");
    expectState ("RecordingWaitPosSet");
    EXPECT_TRUE (host.take().empty());

    fire ("OnRFAudioPlayerManagerSongChanged");
    expectState ("RecordingCounting", { "AnyCounting" });
    // The position is set back to where the first take began, 12.5 seconds, before the new
    // count-in starts.
    EXPECT_EQ (host.take(), (Calls { "SetCurPositionBySecond 12.5", "ToggleRecording", "inputView 1 1", "countView 1" }));
}

// The song from before the take is gone: the re-take says so and ends the recording, back where
// every command is free again, instead of waiting for a song that never comes.
TEST_F (RecordingWorkflow, RetakeWhoseSongCannotComeBackEndsTheRecording)
{
    recordTakeWithSong();
    host.songLoadsAgain = false;

    fire ("PreviewControllerRetake");
    expectState ("Initial");
    // exitPreview appears twice: once for the retake, where it reports the failure, and once in
    // the closing sequence, which is the same five calls as when the preview is closed by hand.
    EXPECT_EQ (host.take(), (Calls { "exitPreview", "alertSongNotLoadedAgain", "StopRecording", "Stop", "exitPreview",
                                     "countView 0", "inputView 0 1" }));

    // A late report of the player's song change starts nothing.
    fire ("OnRFAudioPlayerManagerSongChanged");
    expectState ("Initial");
    EXPECT_TRUE (host.take().empty());
}

TEST_F (RecordingWorkflow, TheOtherFamiliesRecordAtOnceAndRetakeAtOnce)
{
    // One row per way of recording without the song. The command both starts and finishes a take,
    // and accompaniment lists the calls expected ahead of the common start sequence.
    struct Family
    {
        const char* command;
        const char* recording;
        const char* previewStop;
        const char* previewPlay;
        Calls accompaniment;
    };

    const Family families[] = {
        { "ActionControlsRecordingOnlyGuitar", "RecordingOnlyGuitarRecording", "RecordingOnlyGuitarPreviewStop",
          "RecordingOnlyGuitarPreviewPlay", {} },
        { "ActionControlsRecordingWithMetronome", "RecordingWithMetronomeRecording",
          "RecordingWithMetronomePreviewStop", "RecordingWithMetronomePreviewPlay", { "stopDrumPattern", "metronome 1" } },
        { "ActionControlsRecordingWithDrum", "RecordingWithDrumRecording", "RecordingWithDrumPreviewStop",
          "RecordingWithDrumPreviewPlay", { "playDrumPattern", "metronome 0" } },
    };

    for (const auto& family : families)
    {
        SCOPED_TRACE (family.command);
        dispatcher.reset (Riffolo::createTaskDispatcher());
        controller().setWorkflowHost (&host);
        host.take();

        // Builds the full start list for the family. With the metronome it has six entries:
        // stopDrumPattern, metronome 1 and the four common calls; guitar only has just those four.
        auto starting = family.accompaniment;
        starting.insert (starting.end(), { "inputView 1 1", "countView 0", "StandByRecording 0", "StartRecording" });

        // The host still has a song loaded here, yet these commands skip the count-in, because the
        // command alone picks the family.
        fire (family.command);
        expectState (family.recording, { "AnyRecording" });
        EXPECT_EQ (host.take(), starting);

        fire ("PlayerReachEOF"); // no song, no end-of-song row
        expectState (family.recording, { "AnyRecording" });

        // The family's own command finishes the take; the accompaniment stops before the recorder.
        fire (family.command);
        expectState (family.previewStop);
        EXPECT_EQ (host.take(), (Calls { "stopDrumPattern", "metronome 0", "StopRecording", "Stop", "inputView 0 1",
                                         "previewView 1 1" }));

        fire ("ActionControlsPlayPause");
        expectState (family.previewPlay, { "AnyPlaying" });
        fire ("ActionControlsStop");
        expectState (family.previewStop);
        host.take();

        // Nothing waits for a song here. The retake leaves the preview and repeats the whole start
        // list, accompaniment included, within the same event.
        fire ("PreviewControllerRetake");
        expectState (family.recording, { "AnyRecording" });
        auto retake = Calls { "exitPreview" };
        retake.insert (retake.end(), starting.begin(), starting.end());
        EXPECT_EQ (host.take(), retake);
    }
}

TEST_F (RecordingWorkflow, PlayPauseStopAndThePlayersOwnReports)
{
    fire ("ActionControlsPlayPause");
    expectState ("Playing", { "AnyPlaying" });
    // The welcome screen's events may arrive during playback and must not disturb it.
    fire ("WelcomeToRiffoloDidShow");
    fire ("WelcomeToRiffoloDidHide");
    expectState ("Playing", { "AnyPlaying" });
    fire ("ActionControlsPlayPause");
    expectState ("Initial");
    EXPECT_EQ (host.take(), (Calls { "Play", "Pause" }));

    fire ("ActionControlsPlayPause");
    fire ("ActionControlsStop");
    expectState ("Initial");
    // Stop adds a rewind to zero, which the pause above does not.
    EXPECT_EQ (host.take(), (Calls { "Play", "Stop", "SetCurPositionBySecond 0" }));

    // Order matters, as each row starts from the state the previous one left. The last row sends a
    // stop while already in the initial state, which must stay there.
    const std::pair<const char*, const char*> reports[] = {
        { "OnRFAudioPlayerManagerPlayerDidStart", "Playing" },
        { "OnRFAudioPlayerManagerPlayerDidStop", "Initial" },
        { "ActionFileSwitchAudioFile", "Playing" },
        { "OnRFAudioPlayerManagerPlayerDidPause", "Initial" },
        { "OnRFAudioPlayerManagerPlayerDidStop", "Initial" },
    };

    for (const auto& [event, state] : reports)
    {
        fire (event);
        expectState (state, std::string (state) == "Playing" ? std::vector<std::string> { "AnyPlaying" }
                                                              : std::vector<std::string> {});
    }

    // The player is reporting what it has already done, so the workflow only follows with its
    // state and sends no command back.
    EXPECT_TRUE (host.take().empty());
}

TEST_F (RecordingWorkflow, RecordingWhilePlayingStartsAtOnce)
{
    fire ("ActionControlsPlayPause");
    host.take();
    fire ("ActionControlsRecording");
    expectState ("RecordingRecording", { "AnyRecording" });
    // There is no Play in the list, since the song is already running, and no ToggleRecording,
    // since there is no count-in.
    EXPECT_EQ (host.take(), (Calls { "inputView 1 1", "countView 0", "StandByRecording 0", "StartRecording" }));
}

TEST_F (RecordingWorkflow, WithoutAHostTheWorkflowStillMovesThroughItsStates)
{
    // Detaches the host that the fixture attached. Questions then get the answers noted below,
    // which lead past the count-in on the way in and past the preview on the way out.
    controller().setWorkflowHost (nullptr);
    fire ("ActionControlsRecording"); // no player: no song
    expectState ("RecordingOnlyGuitarRecording", { "AnyRecording" });
    fire ("ActionControlsStop"); // no take to finalize
    expectState ("Initial");
    // The fake still exists, so an empty log shows that the workflow no longer reaches it.
    EXPECT_TRUE (host.take().empty());
}

namespace
{
// Writes its results into variables of the test through references, so they can still be read
// after the dispatcher has deleted the command. Those variables have to outlive it.
class ClientCommand : public Riffolo::TaskDispatcher::ActionCommand
{
public:
    ClientCommand (int& performed, bool& destroyed, Riffolo::TaskDispatcher*& attached)
        : m_performed (performed), m_destroyed (destroyed), m_attached (attached) {}
    ~ClientCommand() override { m_destroyed = true; }

    // Matches the name of the built-in action that starts playback, and this match is what makes
    // it a replacement.
    const char* getName() override { return "ActionPlayStart"; }
    void perform() override { ++m_performed; }
    void attachDispatcher (Riffolo::TaskDispatcher* d) override { m_attached = d; }

private:
    int& m_performed;
    bool& m_destroyed;
    Riffolo::TaskDispatcher*& m_attached;
};
} // namespace

TEST_F (RecordingWorkflow, DispatcherNamesAreEventIdsAndClientActionsReplaceByName)
{
    // Ids follow the order of the events in the table, counted from zero. The 27 events take 0 to
    // 26, and an id outside the range gives an empty name.
    EXPECT_EQ (dispatcher->getIDFromName ("ActionControlsRecording"), 0);
    EXPECT_EQ (dispatcher->getNameFromId (0), "ActionControlsRecording");
    EXPECT_EQ (dispatcher->getNameFromId (-1), "");
    EXPECT_EQ (dispatcher->getNameFromId (26).isEmpty(), false); // 27 events with a row
    EXPECT_EQ (dispatcher->getNameFromId (27), "");

    const int playPause = dispatcher->getIDFromName ("ActionControlsPlayPause");
    // A name without a row is not an error: it gets the next free id, 27, and firing it leaves the
    // state as it is.
    const int fresh = dispatcher->getIDFromName ("FilesDropped");
    EXPECT_EQ (fresh, 27);
    dispatcher->stateUpdatedById (fresh);
    expectState ("Initial");

    int performed = 0;
    bool destroyed = false;
    Riffolo::TaskDispatcher* attached = nullptr;
    // Ownership passes to the dispatcher, which is why the raw pointer is not deleted here.
    dispatcher->addAction (new ClientCommand (performed, destroyed, attached));
    EXPECT_EQ (attached, dispatcher.get());

    // Firing by id takes the same path as firing by name: the state changes as usual, and only the
    // action performed is different.
    dispatcher->stateUpdatedById (playPause);
    expectState ("Playing", { "AnyPlaying" });
    EXPECT_EQ (performed, 1);
    EXPECT_TRUE (host.take().empty()); // the built-in action was replaced

    // The dispatcher belongs to the fixture and would outlive the local variables the command
    // refers to, so it is destroyed here. This also proves that it deletes the actions it was
    // given.
    dispatcher.reset();
    EXPECT_TRUE (destroyed);
}
