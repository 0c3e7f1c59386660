// The part-extraction toolbar on the running program's library, effect manager and song player.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/effects/ToolbarViewTestAccess.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/tagRFSeqData.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"
#include "ui/extraction/PSRToolbarView.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <memory>

using riffolo::test::RunPendingMessages;
using riffolo::test::WaitUntil;
using Toolbar = Riffolo::PSRToolbarView;

namespace
{
// Refuses every program and keeps a reference to the last one it saw.
class RefusingChecker : public CRFLibraryItemChecker
{
public:
    ~RefusingChecker() override
    {
        if (seen != nullptr)
            seen->Release();
    }
    // Taking a reference keeps the refused item alive after the caller lets go, so a test can read
    // its count. The previous item is released first, so at most one is held.
    bool checkProgramCompatibility (CRFItemData* item) override
    {
        if (seen != nullptr)
            seen->Release();
        seen = item;
        seen->Retain();
        return false;
    }
    void ConvertItemIfNeeded (juce::XmlElement*) override {}
    void ConvertWrongEffectPresets (CRFListData*, const juce::String&, const juce::String&) override {}

    CRFItemData* seen = nullptr;
};

class PSRToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog host is in place before the program starts, and the managers are fetched only
        // once it is running.
        Riffolo::ActionHost::SetDialogs (&host);
        running.start();
        effects = CRFEffectManager::GetInstance();
        library = CRFLibraryManager::GetInstance();
        player = CRFAudioPlayerManager::GetInstance();
        master = library->GetMasterSourceList ("PSR", nullptr);
        ASSERT_NE (master, nullptr);
        toolbar = std::make_unique<Toolbar>();
        toolbar->initialize();
        RunPendingMessages();
    }
    void TearDown() override
    {
        // The toolbar goes first, while the managers it works on are still there; the dialog host
        // is taken away last.
        toolbar.reset();
        player->Stop();
        running.stop();
        Riffolo::ActionHost::SetDialogs (nullptr);
    }

    // Buttons deliver their clicks through the message loop.
    void click (juce::Button& button)
    {
        button.triggerClick();
        RunPendingMessages();
    }

    void openSong()
    {
        // The chosen file answers the open dialog of the command below. Twenty seconds are enough
        // for the play positions the tests move to (3, 5 and 12.5).
        host.chosen = playertest::writeWav (folder / "Extraction Tune.wav", 2, 20 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (220.0, frame); });
        auto* commands = CommandManager::GetInstance();
        commands->performAction (commands->getCommandID ("Open Audio File"));
        // Loading goes on after the command returns, so wait until a song is there and the player
        // is idle. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        // Starts every test from no markers. Removing index 0 each time works because the
        // remaining markers move down.
        while (player->GetNumSeqData (false) > 0)
            player->RemoveSeqData (0);
        RunPendingMessages();
        toolbar->update();
    }

    void moveTo (double seconds)
    {
        player->SetCurPositionBySecond (seconds);
        // The tests compare marker times to within a millionth of a second, so the move has to be
        // complete before a marker is set.
        ASSERT_TRUE (WaitUntil ([this, seconds] { return std::abs (player->GetCurPositionAsSecond() - seconds) < 1.0e-6; }));
    }

    // A stored part-extraction program that is not a marker's, made current.
    CRFItemData* storeCurrent (const juce::String& name)
    {
        auto* copy = effects->GetPSRProgram (true);
        copy->GetXml()->setAttribute ("Name", name);
        // This attribute tells the two kinds of program apart: those stored for a marker have it
        // set, and save treats them differently.
        copy->GetXml()->setAttribute ("AutoChange", 0);
        auto* added = library->AddItem (copy, master, true, true);
        if (added == nullptr)
        {
            // When the library refuses the copy, the reference is still ours and has to be
            // released here.
            copy->Release();
            return nullptr;
        }
        // Only now does the current program have a stored original, which save and save as depend
        // on.
        effects->SetPSRProgram (added, true);
        RunPendingMessages();
        return added;
    }

    riffolo::test::TempFolder folder;
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    CRFEffectManager* effects = nullptr;
    CRFLibraryManager* library = nullptr;
    CRFAudioPlayerManager* player = nullptr;
    CRFListData* master = nullptr;
    std::unique_ptr<Toolbar> toolbar;
};
} // namespace

// Nothing works without a song; with one every button but the hidden audition pair does.
TEST_F (PSRToolbarTest, ButtonsWorkOnlyWhileASongIsLoaded)
{
    // The audition pair is expected to be hidden in both states, yet its enabled state must follow
    // the song like that of the other buttons.
    const auto check = [this] (bool song) {
        for (int i = 0; i < Toolbar::kNumButtons; ++i)
        {
            const bool audition = i == Toolbar::kAudition || i == Toolbar::kAuditionRiff;
            EXPECT_EQ (toolbar->GetButton (i)->isEnabled(), song) << i;
            EXPECT_EQ (toolbar->GetButton (i)->isVisible(), ! audition) << i;
        }
        EXPECT_EQ (toolbar->GetPowerButton()->isEnabled(), song);
        EXPECT_EQ (toolbar->GetProgramSelector()->isEnabled(), song);
    };
    ASSERT_TRUE (player->isSongEmpty (false));
    check (false);
    // A refresh from an effect event keeps them so.
    effects->EnablePSRBypass (false);
    RunPendingMessages();
    check (false);

    openSong();
    check (true);
    EXPECT_EQ (toolbar->getType(), "PSR");
}

// The power button switches part extraction and shows whether it is on.
TEST_F (PSRToolbarTest, PowerSwitchesTheBypass)
{
    openSong();
    // Sets a known starting state, so that the first click is sure to switch part extraction off.
    effects->DisablePSRBypass (false);
    toolbar->update();
    ASSERT_FALSE (effects->IsPSRBypassed());
    EXPECT_EQ (toolbar->GetPowerButton()->GetState(), 1);

    click (*toolbar->GetPowerButton());
    EXPECT_TRUE (effects->IsPSRBypassed());
    // The button follows the effect manager by message, so the condition itself runs the pending
    // messages on each try.
    EXPECT_TRUE (WaitUntil ([this] { RunPendingMessages(); return toolbar->GetPowerButton()->GetState() == 0; }));

    click (*toolbar->GetPowerButton());
    EXPECT_FALSE (effects->IsPSRBypassed());
    EXPECT_TRUE (WaitUntil ([this] { RunPendingMessages(); return toolbar->GetPowerButton()->GetState() == 1; }));
}

// Set to song stores a marker's copy of the program and points a part-extraction marker at it;
// a copy the library refuses adds nothing, is let go and the user is told.
TEST_F (PSRToolbarTest, SetToSongAddsAPartExtractionMarkerForTheStoredCopy)
{
    openSong();
    moveTo (12.5);
    // Switched off beforehand, so that finding it on after the click shows that set to song did
    // it.
    player->EnableAutoChange (false);
    const int programs = master->GetNumChildren();

    click (*toolbar->GetButton (Toolbar::kSetToSong));
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    tagRFSeqData marker;
    ASSERT_TRUE (player->GetSeqDataByIndex (0, marker));
    EXPECT_NEAR (marker.Time, 12.5, 1.0e-6);
    // The marker carries a part-extraction program only; its effect program stays empty.
    EXPECT_TRUE (marker.EffectID.isNull());
    ASSERT_FALSE (marker.VuskID.isNull());
    EXPECT_TRUE (player->IsAutoChangeEnabled());
    EXPECT_EQ (master->GetNumChildren(), programs + 1);
    // The marker holds just an ID, so looking it up in the library proves that it points at a
    // program really stored there.
    auto* stored = library->GetItem (marker.VuskID, "PSR", master, true);
    ASSERT_NE (stored, nullptr);
    EXPECT_TRUE (stored->IsPSR());
    EXPECT_TRUE (stored->GetXml()->getBoolAttribute ("AutoChange"));

    // Away from the first marker at 12.5, so this is a plain addition and not a replacement.
    moveTo (5.0);
    RefusingChecker refusing;
    const int asked = running.presenter.titles.size();
    // The checker is a local object, so it is installed for this one call and taken out again
    // before it goes out of scope.
    library->SetItemChecker (&refusing);
    toolbar->setToSong();
    library->SetItemChecker (nullptr);
    EXPECT_EQ (player->GetNumSeqData (false), 1);
    EXPECT_EQ (master->GetNumChildren(), programs + 1);
    ASSERT_NE (refusing.seen, nullptr);
    // Had the toolbar kept its own reference to the refused copy, the count would be 2.
    EXPECT_EQ (refusing.seen->GetReferenceCount(), 1) << "only the checker still holds the copy";
    // Exactly one more title means the user was told once.
    ASSERT_EQ (running.presenter.titles.size(), asked + 1);
    EXPECT_EQ (running.presenter.titles[asked], CHVLResource::Text ("AlertDialogWindow_IncompatibleProgram_Title"));
}

// Replacing the marker at the play position: the old marker goes only once a new program is stored.
TEST_F (PSRToolbarTest, ARefusedReplacementKeepsTheMarkerItWouldReplace)
{
    openSong();
    moveTo (12.5);
    toolbar->setToSong();
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    tagRFSeqData first;
    ASSERT_TRUE (player->GetSeqDataByIndex (0, first));

    // The user agrees to the replacement, so only the library's refusal can be what keeps the old
    // marker.
    running.presenter.answerYes = true;
    RefusingChecker refusing;
    library->SetItemChecker (&refusing);
    toolbar->setToSong();
    library->SetItemChecker (nullptr);
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    tagRFSeqData kept;
    ASSERT_TRUE (player->GetSeqDataByIndex (0, kept));
    // Both IDs are compared: the marker must be the same one and still point at the same program,
    // not be rebuilt with equal contents.
    EXPECT_EQ (kept.ID, first.ID);
    EXPECT_EQ (kept.VuskID, first.VuskID);

    // Accepted, the replacement points at a new stored program at the same time.
    toolbar->setToSong();
    // Still one marker, so the new one took the old one's place and was not added beside it.
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    tagRFSeqData replaced;
    ASSERT_TRUE (player->GetSeqDataByIndex (0, replaced));
    EXPECT_NEAR (replaced.Time, 12.5, 1.0e-6);
    EXPECT_NE (replaced.VuskID, first.VuskID);
    EXPECT_NE (library->GetItem (replaced.VuskID, "PSR", master, true), nullptr);
}

// Runs without the fixture: the answer depends only on the marker passed in, so no song or running
// program is needed.
TEST (PSRToolbarInterest, OnlyMarkersWithAPartExtractionProgram)
{
    Toolbar toolbar;
    EXPECT_FALSE (toolbar.isInterested (nullptr));
    struct Case { bool effect, psr, interested; };
    for (const auto& c : { Case { false, false, false }, Case { true, false, false }, Case { false, true, true }, Case { true, true, true } })
    {
        tagRFSeqData marker;
        // A default juce::Uuid is a new random ID, while null() is the empty one that stands for
        // no program.
        marker.EffectID = c.effect ? juce::Uuid() : juce::Uuid::null();
        marker.VuskID = c.psr ? juce::Uuid() : juce::Uuid::null();
        EXPECT_EQ (toolbar.isInterested (&marker), c.interested) << c.effect << c.psr;
    }
}

// Save writes the current program over its stored original after yes; a marker's program and the
// built-in default go to save as, which opens the information dialog only for a stored program.
TEST_F (PSRToolbarTest, SaveOverwritesAfterYesAndSaveAsOpensTheInformationDialog)
{
    openSong();
    // Turns the overwrite question on, since the answers given below matter only if it is asked.
    Preferences::GetInstance()->SetAttribute ("Confirmation", "Settings", "PSRProgramOverwriteWarning", 1);
    auto* item = storeCurrent ("Saved Extraction");
    ASSERT_NE (item, nullptr);
    const auto id = item->GetID();
    // The current program is a separate item that remembers the ID of its stored original; the
    // toolbar must report the same ID for save to find its target.
    ASSERT_EQ (toolbar->getProgramOriginalID(), dynamic_cast<CRFPSRData*> (effects->GetCurrentPSRProgramItem())->GetOriginalID());
    const int column = 3;
    const double before = effects->GetParameter (CRFEffectManager::kUnitGuitarCanceler, column, -1);
    // Picks a value at least 0.4 away from the present one, so the edit is sure to change the
    // program: 0.6 becomes 0.1 and 0.5 becomes 0.9.
    const double changed = before > 0.5 ? 0.1 : 0.9;
    effects->SetParameter (CRFEffectManager::kUnitGuitarCanceler, column, changed, -1, true);
    // Looks the item up by ID on each call, so the comparison holds even if save puts a new object
    // in the old one's place.
    const auto stored = [this, id] { return library->GetItem (id, "PSR", master, true)->GetXml()->toString(); };
    const auto original = stored();

    // Answering no must leave the stored XML untouched and the button released.
    running.presenter.answerYes = false;
    click (*toolbar->GetButton (Toolbar::kSave));
    EXPECT_EQ (stored(), original);
    EXPECT_EQ (toolbar->GetButton (Toolbar::kSave)->GetState(), 0);

    running.presenter.answerYes = true;
    toolbar->save();
    RunPendingMessages();
    EXPECT_NE (stored(), original);
    // A plain overwrite needs no name, so the information dialog must stay closed.
    EXPECT_EQ (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);

    // Save as works on the stored program the toolbar shows.
    click (*toolbar->GetButton (Toolbar::kSaveAs));
    ASSERT_NE (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);
    toolbar->exitItemInfo();
    RunPendingMessages();
    EXPECT_EQ (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);

    // A marker's program is not overwritten: save goes to save as without asking.
    moveTo (3.0);
    toolbar->setToSong();
    tagRFSeqData marker;
    // openSong removed the song's markers, so the one just set is at index 0.
    ASSERT_TRUE (player->GetSeqDataByIndex (0, marker));
    auto* point = library->GetItem (marker.VuskID, "PSR", master, true);
    ASSERT_NE (point, nullptr);
    // Makes the marker's own program current, which is the case save must not write over.
    effects->SetPSRProgram (point, true);
    RunPendingMessages();
    const auto pointXml = point->GetXml()->toString();
    // No new title after save means that no question was asked.
    const int asked = running.presenter.titles.size();
    toolbar->save();
    RunPendingMessages();
    EXPECT_EQ (running.presenter.titles.size(), asked);
    EXPECT_EQ (point->GetXml()->toString(), pointXml);
    EXPECT_NE (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);
    // Closes the dialog so that it is not still open when the fixture takes the toolbar down.
    toolbar->exitItemInfo();
    RunPendingMessages();
}
