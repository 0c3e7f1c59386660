#include "testing/audio/PlayerTestUtil.h"
#include "FakeActionHost.h"
#include "app/ActionAppHosts.h"
#include "app/ActionControls.h"
#include "app/ActionFile.h"
#include "app/ActionHost.h"
#include "app/CRFLibrarySeqItemResolver.h"
#include "app/CRFPlayerSongItem.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
// The real player and library under fake views and dialogs; the file dialog answers with the file
// set here.
struct ChosenFileHost : FakeActionHost
{
    ChosenFileHost() : FakeActionHost (Host::kViews | Host::kDialogs) {}
    // What the tests ask of the player and the library goes to the real ones.
    void Play() override { Host::Get().Play(); }
    void Stop() override { Host::Get().Stop(); }
    void ClearSong() override { Host::Get().ClearSong(); }
    bool importSong (const juce::File& f) override { return Host::Get().importSong (f); }
    bool isCurrentSongInLibrary() override { return Host::Get().isCurrentSongInLibrary(); }
    bool openSongItem (const juce::XmlElement& item) override { return Host::Get().openSongItem (item); }
    bool retargetCurrentSong (const juce::File& f) override { return Host::Get().retargetCurrentSong (f); }
    std::unique_ptr<juce::XmlElement> saveInformation() override { return Host::Get().saveInformation(); }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return chosen; }
    void alert (const juce::String& title, const juce::String&, const juce::String&) override { alerts.add (title); }
    Takeover alertAutoChangeTakeover() override { return takeover; }
    juce::File chosen;
    juce::StringArray alerts;
    Takeover takeover = Takeover::keep;
};

// The library store on a temporary folder and the song player, as the application joins them.
class PlayerSong : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
        library = CRFLibraryManager::CreateInstance();
        library->SetDataFolder (folder / "data");
        library->Load();
        player = CRFAudioPlayerManager::CreateInstance();
        player->SetItemResolver (&CRFLibrarySeqItemResolver::Get());
        Riffolo::ActionHost::SetPlayer (&realPlayer);
        Riffolo::ActionHost::SetLibrary (&realLibrary);
    }

    void TearDown() override
    {
        Riffolo::ActionHost::SetLibrary (nullptr);
        Riffolo::ActionHost::SetPlayer (nullptr);
        player->Stop();
        player->ClearSong();
        CRFAudioPlayerManager::DestroyInstance();
        CRFLibraryManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    juce::File wav (const juce::String& name, double seconds)
    {
        return writeWav (folder / name, 2, (int) (seconds * kRate), [] (int frame, int) { return tone (440.0, frame); });
    }

    bool loaded()
    {
        return waitFor ([this] { return ! player->IsLoading() && ! player->IsBusy() && ! player->isSongEmpty (true); });
    }

    CRFListData* music() { return library->GetMasterSourceList ("Music", nullptr); }

    CRFItemData* currentItem()
    {
        return library->GetItem (player->GetSongID(), "Music", nullptr, true);
    }

    // Pulls device blocks as the audio processor would until the position has passed seconds.
    bool playUntil (double seconds)
    {
        std::vector<float> left (512), right (512);
        float* out[2] { left.data(), right.data() };
        return waitFor ([&] {
            waitFor ([&] { return player->GetBufferedFrames() >= 2048 || player->IsReaderAtEnd(); }, 1000);
            player->Process (out, 512);
            return player->GetCurPositionAsSecond() >= seconds;
        });
    }

    riffolo::test::TempFolder folder;
    CRFLibraryManager* library = nullptr;
    CRFAudioPlayerManager* player = nullptr;
    ChosenFileHost host;
    Riffolo::AppPlayerHost realPlayer;
    Riffolo::AppLibraryHost realLibrary;
};
} // namespace

// "Open Audio File" as the menu runs it: the chosen file becomes a song of "All Music" and the
// player's song, which then plays and stops back at its start.
TEST_F (PlayerSong, OpenAudioFileImportsThenPlaysAndStops)
{
    host.chosen = wav ("Two Seconds.wav", 2.0);
    const int before = music()->GetNumChildren();
    Riffolo::ActionFile().importAudioFile();

    ASSERT_TRUE (loaded());
    ASSERT_EQ (music()->GetNumChildren(), before + 1);
    auto* item = currentItem();
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->GetXml()->getStringAttribute ("Path"), host.chosen.getFullPathName());
    EXPECT_EQ (item->GetName (false), "Two Seconds");
    EXPECT_NEAR (player->GetTotalTimeAsSecond(), 2.0, 1.0e-3);
    EXPECT_TRUE (host.isCurrentSongInLibrary());

    host.Play();
    ASSERT_TRUE (playUntil (0.5));
    host.Stop();
    EXPECT_TRUE (waitFor ([this] { return ! player->IsBusy(); }));
    EXPECT_EQ (player->GetCurPositionAsSecond(), 0.0);
}

// A file the player cannot read is refused and leaves nothing behind in the library.
TEST_F (PlayerSong, AFileThatDoesNotPlayStaysOutOfTheLibrary)
{
    const auto bad = folder / "Broken.wav";
    bad.replaceWithText ("not audio at all");
    const int before = music()->GetNumChildren();
    EXPECT_FALSE (host.importSong (bad));
    EXPECT_FALSE (host.importSong (folder / "Missing.wav"));
    EXPECT_EQ (music()->GetNumChildren(), before);
    EXPECT_TRUE (player->isSongEmpty (true));
}

// What the player changed goes into the item: the saved information, the library's own item and
// a song opened again from that information all carry pitch, tempo and markers.
TEST_F (PlayerSong, SongStateIsStoredIntoTheItemAndComesBackWithIt)
{
    ASSERT_TRUE (host.importSong (wav ("Song.wav", 3.0)));
    ASSERT_TRUE (loaded());
    const auto firstId = player->GetSongID();
    const int markersBefore = player->GetNumSeqData (true);
    player->SetPitchRatio (1.25);
    player->SetTempoRatio (0.75);
    ASSERT_GE (player->AddSeqData (1.5, {}, {}, 0, 0, false, false), 0);

    const auto info = host.saveInformation();
    ASSERT_NE (info, nullptr);
    EXPECT_DOUBLE_EQ (info->getDoubleAttribute ("PitchChange"), 1.25);
    EXPECT_DOUBLE_EQ (info->getDoubleAttribute ("TempoChange"), 0.75);
    ASSERT_NE (info->getChildByName ("Seq"), nullptr);
    {
        // The player's lock is never taken under the library's (the player resolves markers
        // through the library under its own).
        const auto id = player->GetSongID();
        const juce::ScopedLock tree (library->GetTreeLock());
        EXPECT_TRUE (library->GetItem (id, "Music", nullptr, true)->GetXml()->isEquivalentTo (info.get(), false));
    }

    host.ClearSong();
    ASSERT_TRUE (host.openSongItem (*info));
    ASSERT_TRUE (loaded());
    EXPECT_NE (player->GetSongID(), firstId); // a new item of its own
    EXPECT_DOUBLE_EQ (player->GetPitchRatio(), 1.25);
    EXPECT_DOUBLE_EQ (player->GetTempoRatio(), 0.75);
    EXPECT_EQ (player->GetNumSeqData (true), markersBefore + 1);
}

// Keep: the song's item, markers included, now names the other file and plays it; a file that
// does not play leaves the item on its old file.
TEST_F (PlayerSong, RetargetKeepsTheItemAndItsMarkers)
{
    ASSERT_TRUE (host.importSong (wav ("Old.wav", 3.0)));
    ASSERT_TRUE (loaded());
    const auto id = player->GetSongID();
    ASSERT_GE (player->AddSeqData (1.0, {}, {}, 0, 0, false, false), 0);
    const int markers = player->GetNumSeqData (true);

    const auto newer = wav ("New.wav", 1.0);
    ASSERT_TRUE (host.retargetCurrentSong (newer));
    ASSERT_TRUE (waitFor ([&] { return std::abs (player->GetTotalTimeAsSecond() - 1.0) < 1.0e-3 && ! player->IsBusy(); }));
    EXPECT_EQ (player->GetSongID(), id);
    EXPECT_EQ (player->GetNumSeqData (true), markers);
    EXPECT_EQ (currentItem()->GetXml()->getStringAttribute ("Path"), newer.getFullPathName());
    EXPECT_EQ (currentItem()->GetName (false), "New");

    const auto bad = folder / "Bad.wav";
    bad.replaceWithText ("noise");
    EXPECT_FALSE (host.retargetCurrentSong (bad));
    EXPECT_EQ (currentItem()->GetXml()->getStringAttribute ("Path"), newer.getFullPathName());
}

// The player keeps its song's item alive after the library let it go; the switch of files then
// reports that the song is no longer there.
TEST_F (PlayerSong, ARemovedItemStaysUsableButIsNoLongerInTheLibrary)
{
    ASSERT_TRUE (host.importSong (wav ("Gone.wav", 2.0)));
    ASSERT_TRUE (loaded());
    ASSERT_TRUE (library->RemoveItem (player->GetSongID(), music(), true));

    EXPECT_FALSE (host.isCurrentSongInLibrary());
    const auto info = host.saveInformation();
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->getStringAttribute ("Name"), "Gone");
    EXPECT_FALSE (Riffolo::ActionFile().switchAudioFile (wav ("Other.wav", 1.0)));
    EXPECT_FALSE (host.retargetCurrentSong (wav ("Third.wav", 1.0)));
}

// A marker's stored program goes back into its own master list only.
TEST_F (PlayerSong, TheResolverImportsProgramsOfTheListsFamilyOnly)
{
    auto& resolver = CRFLibrarySeqItemResolver::Get();
    juce::XmlElement effect ("Item");
    effect.setAttribute ("Type", "Effect_300");
    effect.setAttribute ("Name", "Stored Lead");
    juce::XmlElement song ("Item");
    song.setAttribute ("Type", "Music");
    song.setAttribute ("Path", "/nowhere.wav");

    EXPECT_EQ (resolver.ImportItem (song, "Effect"), nullptr);
    EXPECT_EQ (resolver.ImportItem (effect, "PSR"), nullptr);
    EXPECT_EQ (resolver.ImportItem (effect, "Music"), nullptr);

    auto* item = resolver.ImportItem (effect, "Effect");
    ASSERT_NE (item, nullptr);
    EXPECT_TRUE (resolver.IsGuitarProgram (item));
    EXPECT_FALSE (resolver.IsPSRProgram (item));
    EXPECT_EQ (resolver.GetItem (resolver.GetItemID (item)), item);
    EXPECT_EQ (item->GetReferenceCount(), 3); // the tree's, ImportItem's and GetItem's
    resolver.ReleaseItem (item);
    resolver.ReleaseItem (item);
    EXPECT_EQ (resolver.CopyItemXml (item)->getStringAttribute ("Name"), "Stored Lead");
}

// With the loop off, a loop start set past the old loop's end starts a new loop there: no jump
// back to the old start.
TEST_F (PlayerSong, LoopStartPastTheOldEndStartsThereAfterLoopOff)
{
    ASSERT_TRUE (host.importSong (wav ("Loop.wav", 4.0)));
    ASSERT_TRUE (loaded());
    player->SetABStartPositionBySecond (0.5);
    player->SetABEndPositionBySecond (1.5, false);
    player->EnableAB (false);
    player->SetCurPositionBySecond (3.0);
    ASSERT_TRUE (waitFor ([this] { return ! player->IsBusy(); }));

    Riffolo::ActionControls().setLoopStart();
    EXPECT_TRUE (player->IsABEnabled());
    EXPECT_NEAR (player->GetABStartPositionAsSecond(), 3.0, 0.01);
    EXPECT_NEAR (player->GetABEndPositionAsSecond(), 4.0, 0.01);
    EXPECT_NEAR (player->GetStartPositionAsSecond(), 3.0, 0.01);
}
