// Takes recorded as a user records them: the recording commands from the menu, the count-in view
// running out, Stop, the preview of the take and its panel's Close and Re-Take, against the running
// application, its song player and the player's recording half.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/player/PlayerViewTestAccess.h"
#include "testing/ui/player/RecordingCountViewTestAccess.h"
#include "app/CommandManager.h"
#include "app/TaskDispatcher.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSongData.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/main/PreviewController.h"
#include "ui/player/FooterView.h"
#include "ui/player/PlayerView.h"
#include "ui/player/RecordingCountView.h"
#include "ui/main/CRFMainWindow.h"
#include "app/CRFUtilities.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>

using riffolo::test::WaitUntil;

namespace
{
constexpr int kBlock = 512;

class RecordingCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A home of its own per test: the library and the takes of an earlier test in this
        // process stay in that test's home.
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        CRFTemporaryFolder::SetRootForTests (temp.get());
        running.start();
        commands = CommandManager::GetInstance();
        views = GuiManager::GetInstance();
        player = CRFAudioPlayerManager::GetInstance();
        workflow = running.app->GetTaskDispatcher();
        recording = running.app->GetRecording();
        deviceRuns = CRFAudioDeviceManager::GetInstance()->GetDeviceManager()->getCurrentAudioDevice() != nullptr;
        // A new user meets the welcome view first; closing it hands the menu bar back.
        ASSERT_TRUE (WaitUntil ([this] { return views->isWelcomeToRiffoloShown(); }));
        views->setWelcomeToRiffoloShown (false, true);
        ASSERT_TRUE (WaitUntil ([this] { return commands->isMenuBarEnabled(); }));
    }
    void TearDown() override
    {
        running.stop();
        Riffolo::ActionHost::SetDialogs (nullptr);
        CRFTemporaryFolder::SetRootForTests ({});
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    }

    void perform (const char* command) { commands->performAction (commands->getCommandID (command)); }
    bool active (const char* command) { return commands->isCommandActive (commands->getCommandID (command)); }

    // Without a device the test is the audio callback: the song's next block, then the master mix
    // (the song, with a tone standing in for the guitar) to the recorder.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        return WaitUntil ([&] {
            if (! deviceRuns && (player->isSongEmpty (false) || player->GetBufferedFrames() >= 2048 || player->IsReaderAtEnd()))
            {
                float* out[2] { left.data(), right.data() };
                player->Process (out, kBlock);
                for (int i = 0; i < kBlock; ++i, ++guitarFrame)
                {
                    const float guitar = 0.2f * (float) std::sin (0.05 * (double) guitarFrame);
                    left[(size_t) i] += guitar;
                    right[(size_t) i] += guitar;
                }
                const float* mix[2] { left.data(), right.data() };
                player->masterOutputRecording (mix, 2, kBlock);
            }
            return condition();
        }, timeoutMs);
    }

    bool in (const char* state) { return workflow->isState (state); }

    // The takes of the library's recordings list.
    juce::Array<juce::File> recordingsList()
    {
        juce::Array<juce::File> files;
        auto* library = CRFLibraryManager::GetInstance();
        const juce::ScopedLock tree (library->GetTreeLock());
        if (auto* list = library->GetSpecialSourceListByID (CRFLibraryManager::kListMyRecordings, false))
            for (int i = 0; i < list->GetNumChildren(); ++i)
                if (auto* song = dynamic_cast<CRFSongData*> (list->GetChild (i)->GetOriginal()))
                    files.add (juce::File (song->GetPath()));
        return files;
    }

    static std::unique_ptr<juce::AudioFormatReader> readerFor (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
    }
    static double secondsOf (const juce::File& take)
    {
        const auto reader = readerFor (take);
        return reader != nullptr ? (double) reader->lengthInSamples / reader->sampleRate : 0.0;
    }

    // A tone of that many seconds whose title the takes along with it carry.
    static juce::File writeTaggedSong (const juce::File& file, int seconds)
    {
        juce::StringPairArray tags;
        tags.set (juce::WavAudioFormat::riffInfoTitle, "Slow Blues in A");
        tags.set (juce::WavAudioFormat::riffInfoArtist, "The Backing Band");
        tags.set (juce::WavAudioFormat::riffInfoProductName, "Practice Tracks");
            juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), playertest::kRate, 2, 16, tags, 0));
        juce::AudioBuffer<float> buffer (2, seconds * playertest::kRate);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, 0.3f * (float) std::sin (0.047 * i)), buffer.setSample (1, i, buffer.getSample (0, i));
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
        return file;
    }

    juce::File songPath() const
    {
        const auto song = player->GetSong();
        return song != nullptr ? juce::File (song->GetPath()) : juce::File();
    }

    // Loads a generated song through "Open Audio File", as the menu does.
    void openSong (const juce::File& file)
    {
        host.chosen = file;
        Riffolo::ActionHost::SetDialogs (&host);
        perform ("Open Audio File");
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
    }

    // Stop ends the take: it is converted, joins the recordings list and is previewed.
    juce::File stopAndPreview (const char* previewState, int takesBefore)
    {
        perform ("Stop");
        EXPECT_TRUE (in (previewState));
        EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusOff);
        EXPECT_TRUE (recording->isLastTakeFinalized());
        EXPECT_TRUE (recording->IsPreviewing());
        EXPECT_TRUE (GuiManagerTestAccess::isPreviewControlViewShown (*views));
        EXPECT_FALSE (GuiManagerTestAccess::isRecordingInputViewShown (*views));
        const auto take = recording->getLastTakeFile();
        EXPECT_EQ (recordingsList().size(), takesBefore + 1);
        EXPECT_TRUE (recordingsList().contains (take));
        // The player loads the take on its own thread.
        EXPECT_TRUE (WaitUntil ([&] { return songPath() == take && ! player->isSongEmpty (false); }));
        // The file commands wait until the preview is over.
        EXPECT_FALSE (active ("Open Audio File"));
        return take;
    }

    // A click on a button of the take preview panel; the button delivers it on a later message.
    void clickPreview (const char* button)
    {
        auto* panel = dynamic_cast<Riffolo::PreviewController*> (GuiManagerTestAccess::previewController (*views));
        ASSERT_NE (panel, nullptr);
        auto* target = panel->findButton (button);
        ASSERT_NE (target, nullptr);
        ASSERT_TRUE (target->isShowing());
        target->triggerClick();
    }

    // The preview panel's Close (or its close box): the workflow is idle again and every command
    // is back.
    void closePreview (const char* button = "PreviewControllerExitClose")
    {
        clickPreview (button);
        ASSERT_TRUE (WaitUntil ([this] { return in ("Initial"); }));
        EXPECT_FALSE (recording->IsPreviewing());
        EXPECT_FALSE (GuiManagerTestAccess::isPreviewControlViewShown (*views));
        EXPECT_TRUE (active ("Open Audio File"));
        EXPECT_TRUE (active ("Recording Only Guitar"));
    }

    riffolo::test::TempFolder home, temp, folder;
    juce::String previousHome;
    riffolo::test::RunningApp running;
    riffolo::test::ChoosingHost host;
    CommandManager* commands = nullptr;
    GuiManager* views = nullptr;
    CRFAudioPlayerManager* player = nullptr;
    Riffolo::TaskDispatcher* workflow = nullptr;
    CRFAudioPlayerRecording* recording = nullptr;
    bool deviceRuns = false;
    std::vector<float> left = std::vector<float> (kBlock), right = std::vector<float> (kBlock);
    long long guitarFrame = 0;
};
} // namespace

TEST_F (RecordingCommands, ATakeWithTheSongCountsInIsKeptAndARetakeComesBackToItsStart)
{
    const auto song = writeTaggedSong (folder / "Backing Track.wav", 8);
    openSong (song);
    ASSERT_TRUE (active ("Recording"));
    player->SetCurPositionBySecond (1.0);
    ASSERT_TRUE (WaitUntil ([this] { return ! player->IsBusy(); }));

    // Recording: armed, the live input and the count-in view over the pane, the menu bar off.
    perform ("Recording");
    ASSERT_TRUE (in ("RecordingCounting"));
    EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
    EXPECT_TRUE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    EXPECT_TRUE (GuiManagerTestAccess::isRecordingInputViewShown (*views));
    EXPECT_FALSE (commands->isMenuBarEnabled());
    EXPECT_EQ (player->GetPlayingStatus(), CRFAudioPlayerManager::kStatusStopped);

    // The count-in runs out: the song plays from where it stood and the take is written.
    ASSERT_TRUE (WaitUntil ([this] { return in ("RecordingRecording"); }, 10000));
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    EXPECT_TRUE (GuiManagerTestAccess::isRecordingInputViewShown (*views));
    EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);
    EXPECT_EQ (player->GetPlayingStatus(), CRFAudioPlayerManager::kStatusPlaying);
    EXPECT_NEAR (recording->getRecordingStartPosition(), 1.0, 1.0e-3);
    ASSERT_TRUE (WaitUntil ([this] { return commands->isMenuBarEnabled(); }));
    EXPECT_TRUE (commands->isCommandActive (commands->getCommandID ("Stop")));
    EXPECT_FALSE (active ("Open Audio File"));
    ASSERT_TRUE (pumpUntil ([this] { return player->GetCurPositionAsSecond() > 2.5; }));

    const auto take = stopAndPreview ("RecordingPreviewStop", 0);
    EXPECT_GT (secondsOf (take), 1.0);
    riffolo::test::SaveScreenshot (running.window(), "recording-take-preview");
    // The take is named after the song and carries its title.
    EXPECT_TRUE (take.getFileName().startsWith ("Slow Blues in A ")) << take.getFileName();
    const auto reader = readerFor (take);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->metadataValues[juce::WavAudioFormat::riffInfoTitle], "Slow Blues in A");
    EXPECT_EQ (reader->metadataValues[juce::WavAudioFormat::riffInfoArtist], "The Backing Band");
    EXPECT_EQ (reader->metadataValues[juce::WavAudioFormat::riffInfoProductName], "Practice Tracks");
    // Written where the preview's Folder and Export look, the folder the library names.
    EXPECT_EQ (take.getParentDirectory(), juce::File (CRFUtilities::GetMyRecordingsFolderPath (false)));
    EXPECT_EQ (player->GetPlayingStatus(), CRFAudioPlayerManager::kStatusStopped);

    // Kept: the take stays in the list and the song is back in the player.
    closePreview();
    EXPECT_TRUE (take.existsAsFile());
    ASSERT_TRUE (WaitUntil ([&] { return songPath() == song && ! player->IsBusy(); }));
    player->GetSong()->SetAttribute ("BPM", 90.0);

    // A second take from 0.5 s, then Re-Take: the song comes back, at the take's start, and the
    // count-in starts again.
    player->SetCurPositionBySecond (0.5);
    ASSERT_TRUE (WaitUntil ([this] { return ! player->IsBusy(); }));
    perform ("Recording");
    ASSERT_TRUE (WaitUntil ([this] { return in ("RecordingRecording"); }, 10000));
    ASSERT_TRUE (pumpUntil ([this] { return player->GetCurPositionAsSecond() > 1.5; }));
    const auto second = stopAndPreview ("RecordingPreviewStop", 1);
    EXPECT_NE (second, take);

    // With the metronome on, the count-in beats at the song's tempo.
    CRFEffectManager::GetInstance()->SetParameter (3, 4, 1.0, -1, true);
    // (The song's return is reported through the message loop: had it come before the workflow
    // waited for it, the workflow would wait for ever.)
    clickPreview ("PreviewControllerRetake");
    ASSERT_TRUE (WaitUntil ([this] { return in ("RecordingCounting"); }));
    EXPECT_FALSE (recording->IsPreviewing());
    EXPECT_EQ (songPath(), song);
    EXPECT_NEAR (player->GetCurPositionAsSecond(), 0.5, 1.0e-3);
    EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
    EXPECT_TRUE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    auto* countIn = dynamic_cast<Riffolo::RecordingCountView*> (GuiManagerTestAccess::recordingCountView (*views));
    ASSERT_NE (countIn, nullptr);
    EXPECT_EQ (Riffolo::RecordingCountViewTestAccess::beatPeriod (*countIn), 667);
    // The record button blinks while the count-in runs: photographed in its lit half.
    auto* footer = Riffolo::PlayerViewTestAccess::footer (*dynamic_cast<Riffolo::PlayerView*> (running.pane().GetPlayerView()));
    riffolo::test::WaitForAnimationsToEnd();
    WaitUntil ([footer] { return footer->getButton ("FooterRecording")->GetShownRow() == 1; }, 1000);
    riffolo::test::SaveScreenshot (running.window(), "recording-count-in");

    // The count-in view's close button cancels: nothing recorded, nothing left armed.
    ASSERT_TRUE (countIn->getCloseButton().isShowing());
    countIn->getCloseButton().triggerClick();
    ASSERT_TRUE (WaitUntil ([this] { return in ("Initial"); }));
    EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusOff);
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    EXPECT_EQ (recordingsList().size(), 2);
    ASSERT_TRUE (WaitUntil ([this] { return commands->isMenuBarEnabled(); }));
    EXPECT_TRUE (active ("Recording"));
}

TEST_F (RecordingCommands, GuitarAloneAndWithTheMetronomeRecordAtOnceWithoutASong)
{
    // "Recording" asks the song check: with no song the guitar is recorded at once, no count-in.
    ASSERT_TRUE (player->isSongEmpty (false));
    EXPECT_FALSE (active ("Recording"));
    EXPECT_TRUE (active ("Recording Only Guitar"));
    workflow->stateUpdated ("ActionControlsRecording");
    ASSERT_TRUE (in ("RecordingOnlyGuitarRecording"));
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);
    EXPECT_TRUE (active ("Stop"));
    ASSERT_TRUE (pumpUntil ([this] { return recording->GetCaptureFile().getSize() > 2 * 2 * playertest::kRate; }));
    const auto take = stopAndPreview ("RecordingOnlyGuitarPreviewStop", 0);
    EXPECT_TRUE (take.getFileName().startsWith ("My Recording ")) << take.getFileName();
    EXPECT_GT (secondsOf (take), 0.9);
    // Other views give way to each other, never to the preview of a take.
    views->setAboutShown (true, true);
    views->setAboutShown (false, true);
    EXPECT_TRUE (GuiManagerTestAccess::isPreviewControlViewShown (*views));

    // Re-Take records again at once; Close leaves the player without a song, as before the take.
    clickPreview ("PreviewControllerRetake");
    ASSERT_TRUE (WaitUntil ([this] { return in ("RecordingOnlyGuitarRecording"); }));
    ASSERT_TRUE (pumpUntil ([this] { return recording->GetCaptureFile().getSize() > 2 * 2 * playertest::kRate / 2; }));
    stopAndPreview ("RecordingOnlyGuitarPreviewStop", 1);
    closePreview ("CloseBox");
    EXPECT_TRUE (player->isSongEmpty (false));

    // With the metronome: its start switch is on while the take runs and off once it is done.
    auto* effects = CRFEffectManager::GetInstance();
    perform ("Recording With Metronome");
    ASSERT_TRUE (in ("RecordingWithMetronomeRecording"));
    EXPECT_EQ (effects->GetParameter (3, 4, -1), 1.0);
    ASSERT_TRUE (pumpUntil ([this] { return recording->GetCaptureFile().getSize() > 2 * 2 * playertest::kRate / 2; }));
    stopAndPreview ("RecordingWithMetronomePreviewStop", 2);
    EXPECT_EQ (effects->GetParameter (3, 4, -1), 0.0);
    closePreview();
    EXPECT_EQ (recordingsList().size(), 3);

    // A take that cannot be written where takes go: no preview, the capture kept and the user told
    // where, under a title that says what happened.
    const auto blocked = folder / "Not A Folder";
    blocked.replaceWithText ("x");
    recording->SetRecordingsFolder (blocked.getChildFile ("My Recordings"));
    perform ("Recording Only Guitar");
    ASSERT_TRUE (pumpUntil ([this] { return recording->GetCaptureFile().getSize() > 2 * 2 * playertest::kRate / 2; }));
    perform ("Stop");
    EXPECT_TRUE (in ("Initial"));
    EXPECT_FALSE (recording->isLastTakeFinalized());
    EXPECT_TRUE (recording->GetCaptureFile().existsAsFile());
    auto& presenter = running.presenter;
    ASSERT_TRUE (WaitUntil ([&] { return presenter.titles.contains ("The recording could not be finished"); }));
    EXPECT_TRUE (presenter.messages[presenter.titles.indexOf ("The recording could not be finished")]
                     .contains (recording->GetCaptureFile().getFullPathName()));
    EXPECT_EQ (recordingsList().size(), 3);
}

// Stop during the count-in, from the transport bar or with Return, ends the recording before it
// starts: nothing is written and nothing is left armed.
TEST_F (RecordingCommands, StopDuringTheCountInEndsItWithNothingWritten)
{
    openSong (writeTaggedSong (folder / "Backing Track.wav", 8));
    auto* playerView = dynamic_cast<Riffolo::PlayerView*> (running.pane().GetPlayerView());
    ASSERT_NE (playerView, nullptr);
    auto& window = running.window();
    riffolo::test::PeerMouse mouse (window);

    for (const char* how : { "button", "Return" })
    {
        perform ("Recording");
        ASSERT_TRUE (in ("RecordingCounting")) << how;
        ASSERT_TRUE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
        const auto capture = recording->GetCaptureFile();

        if (juce::String (how) == "button")
        {
            // Where the pointer is, the stop button is what takes the click.
            auto& stop = *Riffolo::PlayerViewTestAccess::footer (*playerView)->getButton ("FooterStop");
            ASSERT_TRUE (stop.isShowing());
            ASSERT_TRUE (WaitUntil ([&] { return stop.isEnabled(); }));
            const auto centre = stop.getLocalBounds().getCentre();
            EXPECT_EQ (window.getComponentAt (window.getLocalPoint (&stop, centre)), &stop);
            juce::Desktop::setMousePosition (stop.localPointToGlobal (centre));
            mouse.Move (stop, centre);
            mouse.Down (stop, centre);
            mouse.Up (stop, centre);
        }
        else
        {
            EXPECT_TRUE (active ("Stop"));
            ASSERT_NE (window.getPeer(), nullptr);
            window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        }

        ASSERT_TRUE (WaitUntil ([this] { return in ("Initial"); })) << how;
        EXPECT_EQ (recording->GetRecordingStatus(), CRFAudioPlayerRecording::kStatusOff) << how;
        ASSERT_TRUE (WaitUntil ([this] { return ! GuiManagerTestAccess::isRecordingCountViewShown (*views) && commands->isMenuBarEnabled(); }));
        EXPECT_EQ (player->GetPlayingStatus(), CRFAudioPlayerManager::kStatusStopped) << how;
        EXPECT_FALSE (capture.existsAsFile()) << how;
        EXPECT_TRUE (recordingsList().isEmpty()) << how;
        EXPECT_FALSE (recording->IsPreviewing());
    }
}
