// The application object's start-up and shut-down over a view layer of plain components: a damaged
// preferences file is named once the window is up, a failed library save keeps the caches, and the
// loop players, the tuner, the online client and the recording settings come, work and go with it.
#include "AppTestSupport.h"

#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "app/RecordingWorkflowHost.h"
#include "app/TaskDispatcher.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLMessage.h"
#include "audio/converter/CRFRecordingIdentity.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/tuner/CRFTunerManager.h"
#include "base/CHVLPath.h"
#include "base/CHVLXml.h"
#include "engine/CRFAudioProcessor.h"
#include "library/CRFLibraryManager.h"
#include "online/CRFOnLineService.h"

#include "support/FileSizeLimit.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <thread>

using riffolo::test::FakeAppUi;
using riffolo::test::WaitUntil;

namespace
{
class AppLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
        CRFApp::SetUi (&ui);
        folder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
        folder.deleteRecursively();
        folder.createDirectory();
    }
    void TearDown() override
    {
        CRFApp::SetUi (nullptr);
        folder.deleteRecursively();
    }

    FakeAppUi ui;
    juce::File folder;
};

// The loudest sample of a few blocks of the processor's output with a silent input.
float outputPeak (CRFAudioProcessor& processor, int blocks)
{
    constexpr int kFrames = 256;
    std::vector<float> in (kFrames, 0.0f), left (kFrames), right (kFrames);
    float peak = 0.0f;
    for (int block = 0; block < blocks; ++block)
    {
        const float* input[2] { in.data(), in.data() };
        float* output[2] { left.data(), right.data() };
        processor.OnIOCallback (input, 2, output, 2, kFrames);
        for (int i = 0; i < kFrames; ++i)
            peak = std::max ({ peak, std::abs (left[(size_t) i]), std::abs (right[(size_t) i]) });
    }
    return peak;
}

// Runs up to a minute of blocks until eight in a row are silent.
bool runUntilQuiet (CRFAudioProcessor& processor)
{
    for (int block = 0; block < 60 * 44100 / 256; block += 8)
        if (outputPeak (processor, 8) < 1.0e-4f)
            return true;
    return false;
}

struct CountingStateListener : StateChangeListener
{
    void stateChanged() override { ++changes; }
    int changes = 0;
};
} // namespace

TEST_F (AppLifecycleTest, ADamagedPreferencesFileIsNamedToTheUserOnceTheWindowExists)
{
    folder.getChildFile ("Preferences3.xml").replaceWithText ("<Preferences><Window");
    CRFApp app;
    app.initialise ({});
    EXPECT_NE (app.GetMainWindow(), nullptr);
    EXPECT_TRUE (ui.damagedCopy.existsAsFile());
    EXPECT_EQ (ui.damagedCopy.getParentDirectory(), folder);
    EXPECT_EQ (ui.damagedCopy.loadFileAsString(), "<Preferences><Window");
    app.shutdown();
}

TEST_F (AppLifecycleTest, AFailedLibrarySaveKeepsBothCaches)
{
    CRFApp app;
    app.initialise ({});
    EXPECT_EQ (ui.damagedCopy, juce::File());
    auto* library = CRFLibraryManager::GetInstance();
    const juce::File caches[] { juce::File (library->GetLibraryCacheFilePath()), juce::File (library->getIIILibraryCacheFilePath()) };
    for (const auto& cache : caches)
        ASSERT_TRUE (cache.replaceWithText ("<Libraries/>"));
    // Something in the way of the library file: the save cannot replace it.
    const juce::File libraryFile (library->getIIILibraryFilePath());
    libraryFile.deleteFile();
    ASSERT_TRUE (libraryFile.createDirectory());

    app.shutdown();
    for (const auto& cache : caches)
        EXPECT_TRUE (cache.existsAsFile()) << cache.getFullPathName();
    EXPECT_TRUE (folder.getChildFile ("Preferences3.xml").existsAsFile()); // the rest was saved
    // The user hears of it, and where this session's library stands.
    ASSERT_EQ (ui.libraryAlerts.size(), 1u);
    EXPECT_EQ (ui.libraryAlerts[0].first, libraryFile);
    EXPECT_EQ (ui.libraryAlerts[0].second, caches[1]);
}

// A full disk at quit: the library file keeps what it held, and the user is told so.
TEST_F (AppLifecycleTest, ALibraryThatCannotBeWrittenAtQuitIsToldToTheUser)
{
    {
        CRFApp app;
        app.initialise ({});
        app.shutdown();
    }
    const auto libraryFile = folder.getChildFile ("Libraries3.xml");
    const auto before = libraryFile.loadFileAsString();
    ASSERT_TRUE (before.isNotEmpty());
    ui.libraryAlerts.clear();

    CRFApp app;
    app.initialise ({});
    auto* library = CRFLibraryManager::GetInstance();
    juce::File (library->getIIILibraryCacheFilePath()).deleteFile();
    {
        const riffolo::test::FileSizeLimit limit (64);
        app.shutdown();
    }
    EXPECT_EQ (libraryFile.loadFileAsString(), before);
    ASSERT_EQ (ui.libraryAlerts.size(), 1u);
    EXPECT_EQ (ui.libraryAlerts[0].first, libraryFile);
    EXPECT_EQ (ui.libraryAlerts[0].second, juce::File()) << "no copy of this session was kept";
    EXPECT_EQ (ui.preferencesAlerts.size(), 1);
}

TEST_F (AppLifecycleTest, TheViewsGoBeforeTheSearchManagerTheyHear)
{
    CRFApp app;
    app.initialise ({});
    app.shutdown();
    EXPECT_TRUE (ui.searchManagerAtViewsRelease);
    EXPECT_EQ (CRFSearchManager::GetInstance(), nullptr);
}

TEST_F (AppLifecycleTest, TheLoopPlayersAndTheTunerComeWithStartUpSoundThroughTheProcessorAndGoAtShutDown)
{
    CRFApp app;
    app.initialise ({});
    auto* audition = CRFAuditionManager::GetInstance();
    auto* drums = DrumPlayer::getInstance();
    ASSERT_NE (audition, nullptr);
    EXPECT_NE (CRFTunerManager::GetInstance(), nullptr);

    auto& processor = *CRFAudioProcessor::GetInstance();
    processor.SetBlockSize (512);
    processor.SetSampleRate (44100.0);
    processor.Resume();
    processor.m_bProcessEnabled = true;
    EXPECT_EQ (outputPeak (processor, 8), 0.0f);

    // Each player reaches the output through its own lane.
    ASSERT_TRUE (audition->SetRiffByMenuId (1, true));
    ASSERT_TRUE (WaitUntil ([audition] { return audition->GetBufferedFrames() >= 8192; }, 10000));
    EXPECT_GT (outputPeak (processor, 16), 0.01f);
    audition->Stop();
    EXPECT_TRUE (runUntilQuiet (processor)); // the chain's echoes fade

    CountingStateListener listener;
    app.GetDrumStateNotifier().addListener (&listener);
    ASSERT_TRUE (drums->setSong (1, true));
    EXPECT_GE (listener.changes, 1);
    ASSERT_TRUE (WaitUntil ([drums] { return drums->GetBufferedFrames() >= 8192; }, 10000));
    EXPECT_GT (outputPeak (processor, 16), 0.01f);
    const int before = listener.changes;
    drums->stop();
    EXPECT_EQ (listener.changes, before + 1);
    app.GetDrumStateNotifier().removeListener (&listener);

    app.shutdown();
    EXPECT_EQ (CRFAuditionManager::GetInstance(), nullptr);
    EXPECT_EQ (CRFTunerManager::GetInstance(), nullptr);
    EXPECT_EQ (CRFAudioProcessor::GetInstance(), nullptr);
    // Both players kept their selection in their own lists.
    EXPECT_TRUE (folder.getChildFile ("Audition.xml").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("DrumPatterns.xml").existsAsFile());
}

TEST_F (AppLifecycleTest, TheOnlineClientKeepsItsSettingsAndTheAccountInThePreferences)
{
    // A store edited by hand can hold a section twice: removing the account clears both.
    folder.getChildFile ("Preferences3.xml").replaceWithText (
        "<Preferences><RiffoloOnline><Settings Host=\"service.example\"/></RiffoloOnline>"
        "<UserInfo><Settings Left=\"first\"/></UserInfo><UserInfo><Settings Left=\"second\"/></UserInfo></Preferences>");
    CRFApp app;
    app.initialise ({});
    EXPECT_EQ (CRFOnLineService::GetHost(), "service.example");

    auto& settings = CRFOnLineService::GetSettings();
    settings.RemoveSections ("UserInfo");
    EXPECT_EQ (settings.GetStringAttribute ("UserInfo", "Settings", "Left", "none"), "none");
    juce::XmlElement account ("UserInfo");
    account.createNewChildElement ("Settings")->setAttribute ("UserName", "player1");
    settings.AddSection (account);
    EXPECT_EQ (settings.GetStringAttribute ("UserInfo", "Settings", "UserName", {}), "player1");

    // Recordings are marked with the application and, nobody being logged in, no artist.
    const auto identity = CRFRecordingIdentity::Get();
    EXPECT_TRUE (identity.encodingDevice.startsWith ("Pexa Riffolo ver.3.09.0 (")) << identity.encodingDevice;
    EXPECT_EQ (identity.album, "Riffolo 3.09.0 Recording");
    EXPECT_EQ (identity.artist, "");

    app.shutdown();
    const auto saved = folder.getChildFile ("Preferences3.xml").loadFileAsString();
    EXPECT_FALSE (saved.contains ("first") || saved.contains ("second")) << saved;
    EXPECT_TRUE (saved.contains ("UserName=\"player1\"")) << saved;
    // After shut-down the client answers its defaults instead of reaching a store that is gone.
    EXPECT_EQ (CRFOnLineService::GetHost(), CRFOnLineService::kDefaultHost);
}

TEST_F (AppLifecycleTest, RecordingSettingsFollowThePreferencesAndAreWrittenBackAtShutDown)
{
    struct Case { const char* stored; int format; int bitRate; };
    const Case cases[] {
        { "DefaultFormatMac=\"3\"", 3, 0 },      // no Format: the default format, written back
        { "", 0, 0 },                              // neither: WAVE
        { "Format=\"7\" BitRate=\"9\"", 7, 9 }, // kept as stored; the recording maps them
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        folder.getChildFile ("Preferences3.xml")
            .replaceWithText (juce::String ("<Preferences><Recording3><Settings ") + c.stored + "/></Recording3></Preferences>");
        CRFApp app;
        app.initialise ({});
        auto& prefs = *Preferences::GetInstance();
        EXPECT_EQ (prefs.GetIntAttribute ("Recording3", "Settings", "Format", -1), c.format);
        EXPECT_EQ (app.GetRecordingSettings().Get().format, c.format);
        EXPECT_EQ (app.GetRecordingSettings().Get().bitRateIndex, c.bitRate);

        // What the preferences pane writes reaches the recording at once.
        prefs.SetAttribute ("Recording3", "Settings", "BitRate", 5);
        prefs.SetAttribute ("Recording3", "Settings", "Format", 1);
        EXPECT_EQ (app.GetRecordingSettings().Get().bitRateIndex, 5);
        EXPECT_EQ (app.GetRecordingSettings().Get().format, 1);

        app.shutdown();
        const auto saved = CHVLXml::ParseFile (folder.getChildFile ("Preferences3.xml"));
        ASSERT_NE (saved, nullptr);
        const auto* settings = saved->getChildByName ("Recording3")->getChildByName ("Settings");
        EXPECT_EQ (settings->getIntAttribute ("Format", -1), 1);
        EXPECT_EQ (settings->getIntAttribute ("BitRate", -1), 5);
    }
}

TEST_F (AppLifecycleTest, RecorderCommandsArePerformedOnTheMessageThreadAndNeverAfterThePosterIsGone)
{
    CRFApp app;
    app.initialise ({});
    std::vector<int> performed;
    bool onMessageThread = false;
    app.GetRecorderCommandPoster().SetHandler ([&] (int command) {
        performed.push_back (command);
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    std::thread writer ([&app] { app.GetRecorderCommandPoster().PostRecorderCommand (200); });
    writer.join();
    ASSERT_TRUE (WaitUntil ([&] { return ! performed.empty(); }, 10000));
    EXPECT_EQ (performed, std::vector<int> { 200 });
    EXPECT_TRUE (onMessageThread);
    app.shutdown();

    bool late = false, sentinel = false;
    auto poster = std::make_unique<CRFRecorderCommandPoster>();
    poster->SetHandler ([&late] (int) { late = true; });
    poster->PostRecorderCommand (200);
    poster.reset();
    juce::MessageManager::callAsync ([&sentinel] { sentinel = true; });
    ASSERT_TRUE (WaitUntil ([&] { return sentinel; }, 10000));
    EXPECT_FALSE (late);
}

TEST_F (AppLifecycleTest, TheEndOfTheSongReachesTheRecordingWorkflow)
{
    // Views whose takes always finish, so that the workflow reaches the take's preview.
    struct FinishingHost : Riffolo::RecordingWorkflowHost
    {
        bool isLastTakeFinalized() override { return true; }
    };
    struct FinishingUi : FakeAppUi
    {
        Riffolo::RecordingWorkflowHost* GetRecordingWorkflowHost() override { return &host; }
        FinishingHost host;
    } finishingUi;
    CRFApp::SetUi (&finishingUi);
    CRFApp app;
    app.initialise ({});
    auto& workflow = *app.GetTaskDispatcher();
    workflow.stateUpdated ("ActionControlsRecordingOnlyGuitar");
    workflow.stateUpdated ("ActionControlsRecordingOnlyGuitar");
    workflow.stateUpdated ("ActionControlsPlayPause");
    ASSERT_TRUE (workflow.isState ("RecordingOnlyGuitarPreviewPlay"));

    // The take's preview plays to its end: the player reports it and the preview stops.
    auto* player = CRFAudioPlayerManager::GetInstance();
    player->postMessage (new CHVLMessage (CRFAudioPlayerManager::kMessageEndOfSong, 0, 0, player));
    EXPECT_TRUE (WaitUntil ([&workflow] { return workflow.isState ("RecordingOnlyGuitarPreviewStop"); }, 10000));
    app.shutdown();
}
