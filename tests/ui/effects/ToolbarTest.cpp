// The effect toolbar's program operations and the program menu, on the running program's library
// and player.
#include "EffectEditorFixture.h"

#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/tagRFSeqData.h"
#include "library/CRFFXData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/effects/EffectViewTestAccess.h"
#include "testing/ui/effects/ProgramSelectorTestAccess.h"
#include "testing/ui/effects/ToolbarViewTestAccess.h"

using Riffolo::EffectViewTestAccess;
using Riffolo::ProgramSelectorTestAccess;
using riffolo::test::RunPendingMessages;
using riffolo::test::WaitUntil;

namespace
{
// Runs the toolbar's save, set-to-song and audition operations and its program selector against
// the running program's library, player and effect managers. Tests put copies of the current
// program into the master list, act through a button or a direct call, and then check the stored
// XML, the song's markers and the questions recorded by the presenter. The presenter's answer has
// to be set before the operation that asks. Since the library and player are shared, marker and
// program counts are compared with values taken beforehand. Programs are looked up again by ID
// after an operation that may have replaced them.
class ToolbarTest : public fxtest::EffectEditorTest
{
protected:
    void SetUp() override
    {
        // The chooser is installed before the base set-up and removed after the base tear-down, so
        // it covers the whole life of the editor. It is a member of this fixture, so the pointer
        // must be cleared before the fixture is destroyed.
        Riffolo::ActionHost::SetDialogs (&host);
        EffectEditorTest::SetUp();
        library = CRFLibraryManager::GetInstance();
        player = CRFAudioPlayerManager::GetInstance();
        toolbar = EffectViewTestAccess::toolbar (*view);
        master = library->GetMasterSourceList ("Effect", nullptr);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so tests can use the
        // master list without checking it.
        ASSERT_NE (master, nullptr);
    }
    void TearDown() override
    {
        EffectEditorTest::TearDown();
        Riffolo::ActionHost::SetDialogs (nullptr);
    }

    // Buttons deliver their clicks through the message loop.
    void click (int button)
    {
        toolbar->GetButton (button)->triggerClick();
        RunPendingMessages();
    }

    // Asked for afresh at each use, because a program change can put another item in place. The
    // cast gives null if the current item is of another type.
    CRFFXData* current() { return dynamic_cast<CRFFXData*> (effects->GetCurrentGuitarProgramItem()); }

    // Puts a copy of the current program into the master list and makes it current.
    CRFItemData* addProgram (const juce::String& name, bool autoChange)
    {
        auto* copy = effects->GetGuitarProgram (true);
        copy->GetXml()->setAttribute ("Name", name);
        copy->GetXml()->setAttribute ("AutoChange", autoChange ? 1 : 0);
        auto* added = library->AddItem (copy, master, true, true);
        // When the library refuses the copy, the reference is still ours and is released here.
        // After a successful add it is left to the library.
        if (added == nullptr)
            copy->Release();
        return added;
    }

    void openSong()
    {
        // The host's answer has to be in place before the command runs, since the command asks it
        // for the file. Three times the sample rate in frames makes three seconds, so the position
        // 1.25 used later lies inside the song.
        host.chosen = playertest::writeWav (folder / "Tune.wav", 2, 3 * playertest::kRate,
                                            [] (int frame, int) { return playertest::tone (220.0, frame); });
        auto* commands = CommandManager::GetInstance();
        commands->performAction (commands->getCommandID ("Open Audio File"));
        // Loading goes on after the command returns, so the wait needs both a song that is there
        // and a player that has finished its work.
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        RunPendingMessages();
    }

    // Times are matched within a millisecond: for 1.25 a marker at 1.2504 counts and one at 1.252
    // does not. The first match wins, and found is left untouched when there is none.
    bool markerAt (double time, tagRFSeqData& found)
    {
        for (int i = 0; i < player->GetNumSeqData (false); ++i)
        {
            tagRFSeqData marker;
            if (player->GetSeqDataByIndex (i, marker) && std::abs (marker.Time - time) < 0.001)
            {
                found = marker;
                return true;
            }
        }
        return false;
    }

    int autoChangePrograms()
    {
        int count = 0;
        // Looks only at the list's direct children and passes over those without XML.
        for (int i = 0; i < master->GetNumChildren(); ++i)
            if (auto* xml = master->GetChild (i)->GetXml(); xml != nullptr && xml->getBoolAttribute ("AutoChange"))
                ++count;
        return count;
    }

    riffolo::test::TempFolder folder;
    riffolo::test::ChoosingHost host;
    CRFLibraryManager* library = nullptr;
    CRFAudioPlayerManager* player = nullptr;
    CRFListData* master = nullptr;
    Riffolo::EffectToolbarView* toolbar = nullptr;
};
} // namespace

TEST_F (ToolbarTest, SaveOverwritesTheOriginalOnlyAfterYesAndKeepsItsAuthorWithoutALogin)
{
    // Switches the overwrite question on, whatever the preference was, as the test counts on being
    // asked.
    Preferences::GetInstance()->SetAttribute ("Confirmation", "Settings", "GuitarProgramOverwriteWarning", 1);
    auto* item = addProgram ("Saved Tone", false);
    ASSERT_NE (item, nullptr);
    item->GetXml()->setAttribute ("Author", "Someone");
    ASSERT_TRUE (effects->SetGuitarProgram (item, true));
    RunPendingMessages();
    const auto id = item->GetID();
    const int delay = 7;
    // The parameter's own upper limit is a value within range, so it can be read back unchanged
    // after the save.
    const double newValue = effects->GetMaxValue (0, 1, delay, -1);
    effects->SetParameter (0, 1, newValue, delay, true);
    // Looks the program up by ID on every call, because a save may replace the stored object and
    // leave the earlier pointer behind. The text is a snapshot that later changes cannot alter.
    const auto stored = [this, id] { return library->GetItem (id, "Effect", master, true)->GetXml()->toString(); };
    const auto before = stored();

    // Anything but yes leaves the library alone and the button unlit.
    running.presenter.answerYes = false;
    click (Riffolo::ToolbarView::kSave);
    EXPECT_EQ (running.presenter.messages.size(), 1);
    EXPECT_EQ (stored(), before);
    // Still marked as edited, so a refused save does not pass for a finished one.
    EXPECT_TRUE (current()->edited);
    EXPECT_EQ (toolbar->GetButton (Riffolo::ToolbarView::kSave)->GetState(), 0);

    running.presenter.answerYes = true;
    toolbar->save();
    RunPendingMessages();
    auto* saved = library->GetItem (id, "Effect", master, true);
    ASSERT_NE (saved, nullptr);
    EXPECT_NE (saved->GetXml()->toString(), before);
    EXPECT_EQ (saved->GetXml()->getStringAttribute ("Author"), "Someone");
    EXPECT_FALSE (saved->GetXml()->getBoolAttribute ("AutoChange"));
    // The same ID shows that the original was overwritten and no second program was made current.
    EXPECT_EQ (current()->GetID(), id);
    EXPECT_DOUBLE_EQ (effects->GetParameter (0, 1, delay), newValue);
    EXPECT_FALSE (current()->edited);
}

TEST_F (ToolbarTest, SaveOfAnAutomaticChangeProgramGoesToSaveAsWithoutAsking)
{
    auto* item = addProgram ("Point Tone", true);
    ASSERT_NE (item, nullptr);
    ASSERT_TRUE (effects->SetGuitarProgram (item, true));
    const auto before = item->GetXml()->toString();
    // With yes as the prepared answer, a question would be accepted and the original overwritten.
    // Both checks below would then fail.
    running.presenter.answerYes = true;
    toolbar->save();
    RunPendingMessages();
    EXPECT_TRUE (running.presenter.titles.isEmpty());
    EXPECT_EQ (item->GetXml()->toString(), before);
    // The original stays as it was and the information dialog opens to save a copy.
    ASSERT_NE (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);
    EXPECT_TRUE (toolbar->GetButton (Riffolo::ToolbarView::kSaveAs)->isEnabled());
    toolbar->exitItemInfo();
    // Pending messages are run before checking that the dialog is gone, so a deferred removal has
    // had its turn.
    RunPendingMessages();
    EXPECT_EQ (Riffolo::ToolbarViewTestAccess::itemInfo (*toolbar), nullptr);
}

TEST_F (ToolbarTest, SetToSongAddsAMarkerForANewProgramAndAsksBeforeReplacingOne)
{
    EXPECT_FALSE (toolbar->GetButton (Riffolo::ToolbarView::kSetToSong)->isEnabled());
    openSong();
    // The button's enabled state is brought up to date by update(), after the song has loaded.
    toolbar->update();
    EXPECT_TRUE (toolbar->GetButton (Riffolo::ToolbarView::kSetToSong)->isEnabled());
    player->SetCurPositionBySecond (1.25);
    // The new position may take a moment to show, so it is polled. Pressing the button earlier
    // could put the marker at the old place.
    ASSERT_TRUE (WaitUntil ([this] { return std::abs (player->GetCurPositionAsSecond() - 1.25) < 1.0e-6; }));

    const int markers = player->GetNumSeqData (false);
    const int programs = autoChangePrograms();
    const int asked = running.presenter.messages.size();
    click (Riffolo::ToolbarView::kSetToSong);
    ASSERT_EQ (player->GetNumSeqData (false), markers + 1);
    EXPECT_EQ (autoChangePrograms(), programs + 1);
    tagRFSeqData marker;
    ASSERT_TRUE (markerAt (1.25, marker));
    // The marker refers to its program by ID only, so the new program is found in the master list
    // through it.
    auto* added = library->GetItem (marker.EffectID, "Effect", master, true);
    ASSERT_NE (added, nullptr);
    EXPECT_TRUE (added->GetXml()->getBoolAttribute ("AutoChange"));
    // Nothing is replaced the first time, so no question may have been added.
    EXPECT_EQ (running.presenter.messages.size(), asked);

    // Again at the same place: no keeps everything as it was.
    running.presenter.answerYes = false;
    toolbar->setToSong();
    EXPECT_EQ (running.presenter.messages.size(), asked + 1);
    EXPECT_EQ (player->GetNumSeqData (false), markers + 1);
    EXPECT_EQ (autoChangePrograms(), programs + 1);

    // Yes replaces the marker with one for a new program.
    running.presenter.answerYes = true;
    toolbar->setToSong();
    EXPECT_EQ (player->GetNumSeqData (false), markers + 1);
    // The replaced marker's program stays in the library: one from the first press and one from
    // this replacement make two more than at the start.
    EXPECT_EQ (autoChangePrograms(), programs + 2);
    tagRFSeqData replaced;
    ASSERT_TRUE (markerAt (1.25, replaced));
    EXPECT_NE (replaced.EffectID, marker.EffectID);
}

TEST_F (ToolbarTest, TheRiffMenuStartsTheAuditionEvenWhenDismissed)
{
    auto* audition = CRFAuditionManager::GetInstance();
    ASSERT_NE (audition, nullptr);
    // Stops whatever is playing, so that the audition seen below was started by this click.
    audition->Stop();
    toolbar->update();
    // No answer is set here, so the playing that follows does not depend on a riff chosen by the
    // test.
    fxtest::MenuAnswer menu;
    click (Riffolo::ToolbarView::kAuditionRiff);
    EXPECT_EQ (menu.shown, 1);
    EXPECT_TRUE (audition->IsPlaying());
    EXPECT_EQ (toolbar->GetButton (Riffolo::ToolbarView::kAudition)->GetState(), 1);
    // The audition button stops a playing riff.
    click (Riffolo::ToolbarView::kAudition);
    EXPECT_FALSE (audition->IsPlaying());
    EXPECT_EQ (toolbar->GetButton (Riffolo::ToolbarView::kAudition)->GetState(), 0);
}

TEST_F (ToolbarTest, TheProgramMenuListsTheMasterListWithoutPointProgramsAndKeepsItsItemsByID)
{
    auto* plain = addProgram ("Menu Plain", false);
    auto* point = addProgram ("Menu Point", true);
    ASSERT_NE (plain, nullptr);
    ASSERT_NE (point, nullptr);
    ASSERT_TRUE (effects->SetGuitarProgram (plain, true));
    auto* selector = toolbar->GetProgramSelector();
    selector->refresh();
    EXPECT_EQ (selector->GetNameLabel()->getText(), "Menu Plain");

    std::vector<juce::Uuid> lookup;
    // BuildMenu() fills lookup alongside the menu. An entry's place in it is its item id less
    // kFirstMenuId, which is how ApplyMenuResult() gets back to a program.
    const auto menu = selector->BuildMenu (lookup);
    juce::StringArray names;
    int expectedId = Riffolo::ProgramSelector::kFirstMenuId, tickedId = 0;
    // The second argument makes the iterator go into submenus too, so programs inside folders are
    // counted in the same run of ids.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators, headings and submenu parents carry id 0 and are no choices. Skipping them
        // keeps names in step with lookup.
        if (item.itemID == 0)
            continue;
        EXPECT_EQ (item.itemID, expectedId++);
        names.add (item.text);
        if (item.isTicked)
            tickedId = item.itemID;
    }
    EXPECT_TRUE (names.contains ("Menu Plain"));
    EXPECT_FALSE (names.contains ("Menu Point"));
    ASSERT_GT (tickedId, 0);
    // Ids without gaps make this subtraction valid: the first id gives names[0], the first id plus
    // 2 gives names[2].
    EXPECT_EQ (names[tickedId - Riffolo::ProgramSelector::kFirstMenuId], "Menu Plain");
    EXPECT_EQ ((int) lookup.size(), names.size());

    // The choice is found again by its ID after the menu returns, even when the library moved it.
    const int other = names.indexOf ("Menu Plain") == 0 ? 1 : 0;
    ASSERT_LT (other, names.size());
    selector->ApplyMenuResult (Riffolo::ProgramSelector::kFirstMenuId + other, lookup);
    EXPECT_EQ (current()->GetName (true), names[other]);
    // A dismissed menu and an unknown id change nothing.
    const auto id = current()->GetID();
    selector->ApplyMenuResult (0, lookup);
    // An offset of 100000 is meant to lie far beyond the end of lookup, so the id has to be
    // checked against its size before use.
    selector->ApplyMenuResult (Riffolo::ProgramSelector::kFirstMenuId + 100000, lookup);
    EXPECT_EQ (current()->GetID(), id);

    // A program change flashes the name box.
    RunPendingMessages();
    const int flashes = ProgramSelectorTestAccess::flashes (*selector);
    effects->SetGuitarProgram (plain, true);
    RunPendingMessages();
    EXPECT_EQ (ProgramSelectorTestAccess::flashes (*selector), flashes + 1);
    fxtest::SaveBothScales (*toolbar, "effect-toolbar");
}
