// A take recorded through the running application: the player's recording half is fed the master
// mix by the player, and the finished take lands in the library's recordings list.
#include "AppTestSupport.h"
#include "FakeActionHost.h"

#include "app/ActionHost.h"
#include "app/CRFApp.h"
#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "base/CHVLPath.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFSongData.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using riffolo::test::WaitUntil;

namespace
{
// The views: what the recording shows and says. The application installs the real player.
struct Views : FakeActionHost
{
    Views() : FakeActionHost (Host::kViews | Host::kDialogs) {}
    void setPreviewControlView (bool show, bool) override { previewShown = show; }
    void alertTakeKept (const juce::String& message) override { alerts.add (message); }
    bool previewShown = false;
    juce::StringArray alerts;
};
} // namespace

TEST (AppRecording, ArmRecordStopPutsTheTakeIntoTheRecordingsList)
{
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    riffolo::test::FakeAppUi ui;
    CRFApp::SetUi (&ui);
    const juce::File data (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
    data.deleteRecursively();
    data.createDirectory();
    riffolo::test::TempFolder temp, music;
    CRFTemporaryFolder::SetRootForTests (temp.get());

    {
        Views views;
        CRFApp app;
        app.initialise ({});
        auto* player = CRFAudioPlayerManager::GetInstance();
        auto* recording = app.GetRecording();
        ASSERT_NE (recording, nullptr);
        ASSERT_EQ (player->GetRecording(), recording);
        CRFBlockingProgressHost progress;
        recording->SetProgressHost (&progress);
        recording->SetRecordingsFolder (music / "My Recordings");
        recording->SetSettings ({ 0, 0 });

        // Armed without a song, then recording: the commands' host reads the status from the player.
        recording->StandByRecording (true);
        EXPECT_EQ (Riffolo::ActionHost::Get().getRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
        recording->StartRecording();
        EXPECT_EQ (Riffolo::ActionHost::Get().getRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);

        // A second of tone through the player's forwarding, never further ahead of the writer than
        // its ring holds.
        std::vector<float> l (256), r (256);
        const float* block[2] { l.data(), r.data() };
        for (long long frame = 0; frame < 44100; frame += 256)
        {
            for (int i = 0; i < 256; ++i)
                l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (2.0 * M_PI * 220.0 * (double) (frame + i) / 44100.0);
            ASSERT_TRUE (WaitUntil ([&] { return frame - recording->GetCaptureFile().getSize() / 4 <= 32768; }, 30000));
            player->masterOutputRecording (block, 2, 256);
        }
        recording->StopRecording();
        EXPECT_TRUE (views.alerts.isEmpty()) << views.alerts.joinIntoString ("\n");
        EXPECT_TRUE (views.previewShown);

        const juce::File take = recording->getLastTakeFile();
        ASSERT_TRUE (take.existsAsFile());
        EXPECT_TRUE (take.isAChildOf (music / "My Recordings"));
        EXPECT_TRUE (recording->IsPreviewing());
        EXPECT_TRUE (Riffolo::ActionHost::Get().isPreviewMode());

        auto* library = CRFLibraryManager::GetInstance();
        bool listed = false;
        {
            const juce::ScopedLock tree (library->GetTreeLock());
            auto* list = library->GetSpecialSourceListByID (CRFLibraryManager::kListMyRecordings, false);
            ASSERT_NE (list, nullptr);
            for (int i = 0; i < list->GetNumChildren(); ++i)
                if (auto* song = dynamic_cast<CRFSongData*> (list->GetChild (i)->GetOriginal()))
                    listed = listed || juce::File (song->GetPath()) == take;
        }
        EXPECT_TRUE (listed);
        // The take is the song in the player while it is previewed; the player thread opens it.
        EXPECT_TRUE (WaitUntil ([player, &take] {
            const auto song = player->GetSong();
            return song != nullptr && juce::File (song->GetPath()) == take;
        }));
        app.shutdown();
    }
    CRFTemporaryFolder::SetRootForTests ({});
    CRFApp::SetUi (nullptr);
    data.deleteRecursively();
}
