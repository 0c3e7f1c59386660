// What the item information dialog sends online, read back from the local fake service: the
// current program unedited and edited (save as and upload), and a library program.
#include "support/OnlineTestSupport.h"
#include "support/ItemInfoFixture.h"

#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFSearchManager.h"
#include "testing/audio/PlayerSongs.h"
#include "testing/WaitFor.h"
#include "support/GuiHarness.h"

using namespace riffolo::test;

namespace
{
// Runs the dialog tests on top of the online fixture with alice logged in. Tests open the dialog,
// type, and call confirmAndReadPost, which presses OK and parses what the service received. Checks
// can thus compare three things: the item in the post, the library's item and the current program.
class ItemInfoUploadTest : public ItemInfoFixtureOn<OnlineTest>
{
protected:
    void SetUp() override
    {
        ItemInfoFixtureOn<OnlineTest>::SetUp();
        search = CRFSearchManager::CreateInstance();
        // A failure here keeps the test body from running. The tests rely on this login, since
        // "alice" is the author they expect in every post.
        ASSERT_EQ (user().update ("alice", "secret"), 202);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the search manager is gone before the base
        // fixture clears away what it was created on.
        CRFSearchManager::DestroyInstance();
        ItemInfoFixtureOn<OnlineTest>::TearDown();
    }

    // Confirms the dialog and returns the items of the post it sent.
    std::vector<juce::XmlElement> confirmAndReadPost (size_t posts)
    {
        ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
        RunPendingMessages();
        // Confirming closes the dialog before the post is looked for, so the upload does not
        // depend on the dialog staying open.
        EXPECT_EQ (owner.dialog, nullptr);
        std::vector<juce::XmlElement> items;
        // The post arrives some time after the dialog has closed, so it is waited for. On a
        // timeout the empty list makes the caller's size check fail.
        if (! service.server().waitForRequests (FakeRiffoloService::kPost, posts, 10000))
        {
            ADD_FAILURE() << "no post";
            return items;
        }
        std::vector<HttpRequest> requests;
        for (auto& r : service.server().requests())
            if (r.path == FakeRiffoloService::kPost)
                requests.push_back (r);
        // The last post is read, in case earlier ones are still on the server's list. The list
        // cannot be empty here because the wait succeeded.
        auto document = juce::parseXML (requests.back().formParameter ("p"));
        EXPECT_NE (document, nullptr);
        // The expectation above records a failure but does not stop the function, so the pointer
        // is tested again before use.
        if (document != nullptr)
            for (auto* item : document->getChildWithTagNameIterator ("Item"))
                items.push_back (*item);
        return items;
    }

    CRFSearchManager* search = nullptr;
};

// With no unsaved edits there is no choice to offer, so the program is sent without a question.
// The name typed in the dialog goes along, and the copy gets an ID of its own.
TEST_F (ItemInfoUploadTest, AnUneditedProgramGoesUpAsACopyUnderANewID)
{
    effects->GetCurrentGuitarProgramItem()->edited = false;
    // Clearing the author means that the "alice" in the post has to come from the login.
    currentXml().setAttribute ("Author", "");
    const auto currentId = currentXml().getStringAttribute ("ID");
    open (currentProgram(), ItemInfoBase::kActionUpload);
    type (ItemInfoView::kName, "Shared Tone");
    const auto items = confirmAndReadPost (1);
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (presenter.asked, 0) << "nothing to ask about";
    EXPECT_EQ (items[0].getStringAttribute ("Name"), "Shared Tone");
    EXPECT_EQ (items[0].getStringAttribute ("Author"), "alice");
    EXPECT_NE (items[0].getStringAttribute ("ID"), currentId);
    // An ID is 32 hex digits without dashes, the form juce::Uuid writes. The length check catches
    // an empty ID, which would also differ from the current one.
    EXPECT_EQ (items[0].getStringAttribute ("ID").length(), 32);
}

// Three IDs have to be different from each other: the program the dialog opened on, the new
// program saved in the library, and the copy that is sent. Saving comes first, so the post is
// built from the saved program.
TEST_F (ItemInfoUploadTest, SaveAsAndUploadSendsTheNewProgram)
{
    effects->GetCurrentGuitarProgramItem()->edited = true;
    // Serves as a marker. Saving resets it to 0, so a 0 in the post shows which of the two
    // programs was sent.
    currentXml().setAttribute ("AutoChange", 1);
    presenter.answer = Riffolo::DialogManager::kSaveAsAndUpload;
    const auto before = effectList()->GetNumChildren();
    const auto oldId = currentXml().getStringAttribute ("ID");
    open (currentProgram(), ItemInfoBase::kActionUpload);
    type (ItemInfoView::kName, "Brand New");
    const auto items = confirmAndReadPost (1);
    EXPECT_EQ (presenter.asked, 1);
    EXPECT_EQ (effectList()->GetNumChildren(), before + 1);
    const auto newId = currentXml().getStringAttribute ("ID");
    EXPECT_NE (newId, oldId) << "the new program is current";
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].getStringAttribute ("Name"), "Brand New");
    EXPECT_EQ (items[0].getIntAttribute ("AutoChange", -1), 0) << "the saved program, not the one the dialog showed";
    EXPECT_EQ (items[0].getStringAttribute ("Author"), "alice");
    EXPECT_NE (items[0].getStringAttribute ("ID"), newId) << "an upload copy";
    EXPECT_NE (items[0].getStringAttribute ("ID"), oldId);
}

// Answering the question with Cancel stops both halves of the action: the library gets no new item
// and the service gets no post.
TEST_F (ItemInfoUploadTest, AnEditedProgramRefusedAtTheQuestionSendsNothing)
{
    effects->GetCurrentGuitarProgramItem()->edited = true;
    presenter.answer = Riffolo::DialogManager::kCancel;
    const auto before = effectList()->GetNumChildren();
    open (currentProgram(), ItemInfoBase::kActionUpload);
    // The button is pressed here directly because confirmAndReadPost would report the missing post
    // as a failure.
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    RunPendingMessages();
    EXPECT_EQ (owner.dialog, nullptr) << "the dialog still closes";
    EXPECT_EQ (presenter.asked, 1);
    EXPECT_EQ (effectList()->GetNumChildren(), before);
    // That nothing was sent can only be shown by waiting for a while, so this test always spends
    // the whole timeout when it passes.
    EXPECT_FALSE (service.server().waitForRequests (FakeRiffoloService::kPost, 1, 500));
}

TEST_F (ItemInfoUploadTest, ALibraryProgramGoesUpWithoutItsOriginalID)
{
    auto* stored = libraryProgram (1);
    ASSERT_NE (stored, nullptr);
    // Set on purpose, so that its absence from the post shows it was removed from the copy.
    stored->GetXml()->setAttribute ("OriginalID", "0123456789abcdef0123456789abcdef");
    const auto storedId = stored->GetXml()->getStringAttribute ("ID");
    open (stored, ItemInfoBase::kActionUpload, 0);
    const auto items = confirmAndReadPost (1);
    ASSERT_EQ (items.size(), 1u);
    EXPECT_FALSE (items[0].hasAttribute ("OriginalID"));
    EXPECT_NE (items[0].getStringAttribute ("ID"), storedId);
    EXPECT_EQ (items[0].getStringAttribute ("ID").length(), 32);
    EXPECT_EQ (items[0].getStringAttribute ("Author"), "alice");
    // The author is written to the library's own item as well as to the copy, while the new ID
    // goes to the copy alone.
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Author"), "alice");
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("ID"), storedId) << "the library item keeps its ID";
}
// The loaded song: its state stored first, then a copy that says it is online and names no file.
TEST_F (ItemInfoUploadTest, TheLoadedSongGoesUpAsAnOnlineCopy)
{
    auto* player = CRFAudioPlayerManager::CreateInstance();
    const auto file = playertest::writeWav (folder.get().getChildFile ("Riff.wav"), 2, 44100,
                                            [] (int frame, int) { return playertest::tone (440.0, frame); });
    ASSERT_TRUE (CRFPlayerSongLibrary::ImportSong (file));
    // Importing returns before the song is loaded. Both conditions are needed, because a player
    // that has not begun to load is not loading either, but is still empty.
    ASSERT_TRUE (waitFor ([&] { return ! player->IsLoading() && ! player->isSongEmpty (true); }));
    auto* song = library->GetItem (player->GetSongID(), "Music", nullptr, true);
    ASSERT_NE (song, nullptr);
    song->GetXml()->setAttribute ("OriginalID", "0123456789abcdef0123456789abcdef");
    // The tempo is changed on the player only, not on the library item. It can reach the post only
    // if the player's state is stored before the copy is made.
    player->SetTempoRatio (0.8);

    open (song, ItemInfoBase::kActionUpload);
    // The song name cannot be edited in this dialog, so the post carries "Riff", taken from the
    // name of the imported file.
    EXPECT_EQ (ItemInfoContentTestAccess::getInfoView (ItemInfoTestAccess::getContent (*owner.dialog))->getEditor (ItemInfoView::kSongName).isEnabled(), false);
    type (ItemInfoView::kArtist, "The Examples");
    const auto items = confirmAndReadPost (1);
    ASSERT_EQ (items.size(), 1u);
    const auto& up = items[0];
    EXPECT_EQ (up.getStringAttribute ("Place"), "Online");
    EXPECT_FALSE (up.hasAttribute ("OriginalID"));
    EXPECT_FALSE (up.hasAttribute ("Path"));
    EXPECT_NE (up.getStringAttribute ("ID"), song->GetXml()->getStringAttribute ("ID"));
    EXPECT_EQ (up.getStringAttribute ("ID").length(), 32);
    EXPECT_EQ (up.getStringAttribute ("Author"), "alice");
    EXPECT_EQ (up.getStringAttribute ("SongName"), "Riff");
    EXPECT_EQ (up.getStringAttribute ("RiffoloVersion"), "3.09.0");
    EXPECT_EQ (up.getStringAttribute ("Artist"), "The Examples");
    EXPECT_NEAR (up.getDoubleAttribute ("TempoChange"), 0.8, 1.0e-9) << "the player's state was stored first";
    EXPECT_EQ (song->GetXml()->getStringAttribute ("Author"), "alice");
    // A missing attribute reads as an empty string, so this holds whether Place is absent or
    // blank. Only the copy may say "Online".
    EXPECT_EQ (song->GetXml()->getStringAttribute ("Place"), juce::String()) << "the library song stays local";

    // The song is stopped and unloaded before the player is destroyed, and all of it before the
    // fixture removes the folder with the file.
    player->Stop();
    player->ClearSong();
    CRFAudioPlayerManager::DestroyInstance();
}
} // namespace
