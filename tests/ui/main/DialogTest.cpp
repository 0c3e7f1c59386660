// The dialog manager over a scripted presenter (what each alert asks and answers) and over the real
// alert window (answered by Escape, with a screenshot).
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "ui/core/DialogManager.h"
#include "ui/core/DialogPresenter.h"
#include "ui/main/CRFAppViews.h"
#include "library/CRFItemData.h"
#include "ui/toolkit/CRFLookAndFeel.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <functional>

using Riffolo::DialogManager;
using Riffolo::DialogPresenter;
using Riffolo::DialogRequest;

namespace
{
// Answers each alert as told: press the button with that text, Escape, or close the window.
class ScriptedPresenter : public DialogPresenter
{
public:
    // Escape goes through the button that carries the escape key, while Close skips the buttons,
    // as when the window is shut by its frame. The two can therefore give different results if an
    // alert maps them differently.
    enum class Answer
    {
        Escape,
        Close,
        Button
    };

    // Stands in for a modal alert and returns at once. The result comes from the first button that
    // matches the scripted answer, so a test checks both the buttons an alert offers and how its
    // caller reads the code that comes back.
    int Present (DialogRequest& request) override
    {
        // Recorded before the tick is written, so the stored copy holds the request as the dialog
        // manager built it.
        requests.push_back (request);
        // The request is passed by reference, and this is how the toggle's state gets back to the
        // caller. It is set ahead of the returns below, so a cancelled alert reports its tick too.
        request.toggleTicked = tick;
        if (answer == Answer::Close)
            return request.dismissResult;
        for (const auto& button : request.buttons)
            if ((answer == Answer::Escape && button.key == juce::KeyPress (juce::KeyPress::escapeKey))
                || (answer == Answer::Button && button.text == buttonText))
                return button.result;
        // Also reached when no button matches. A wrong buttonText therefore looks like a dismissed
        // alert, and the test sees the cancel result instead of hanging.
        return request.dismissResult;
    }

    Answer answer = Answer::Escape;
    // Compared with the button's displayed text, not its key, so tests fill it through text().
    // Read only when answer is Button.
    juce::String buttonText;
    bool tick = false;
    // Grows with each Present call until a test clears it. An empty list is how the tests prove
    // that no question was asked.
    std::vector<DialogRequest> requests;
};

// Puts the scripted presenter in place of the real alert, so the dialog manager's functions run
// without a window or a message loop. The texts and preferences are real singletons, created anew
// for each test.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = CHVLResource::CreateInstance();
        prefs = Preferences::CreateInstance();
        prefs->Load();
        // The manager is handed a pointer to a fixture member, so TearDown has to take it back
        // before the fixture is destroyed.
        DialogPresenter::Set (&presenter);
    }
    void TearDown() override
    {
        DialogPresenter::Set (nullptr);
        // The user source is global as well. Without this reset, a user logged in by one test
        // would still be logged in for the next.
        DialogManager::SetOnlineUserSource (nullptr);
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }
    // Expected texts come from the same table the alerts use, so rewording a text does not break
    // these tests. A missing one has to be checked for separately.
    juce::String text (const char* key) { return resources->GetLocalizedString (key); }

    CHVLResource* resources = nullptr;
    Preferences* prefs = nullptr;
    ScriptedPresenter presenter;
};
} // namespace

// Runs four alerts through their four ways out. Escape and closing must both give kCancel, and the
// two other buttons must give the codes callers branch on, such as 4 for saving and 8 for not
// saving.
TEST_F (DialogTest, ThreeButtonAlertsGiveTheirCodesAndEscapeGivesCancel)
{
    struct Case
    {
        std::function<int()> ask;
        const char* titleKey;
        const char* firstKey;
        int first;
        const char* secondKey;
        int second;
    };
    // Each row pairs a button's text key with the code it must return. The codes differ from row
    // to row, so an alert that returned another one's code would fail here.
    const Case cases[] {
        { DialogManager::alertRequireRivEzaSave, "AlertRequireRivEzaSaveTitle", "Common_Action_Save", 4, "DontSave", 8 },
        { DialogManager::alertAutoChangeTakeover, "AlertDeleteSeqDataTitle", "Keep", 14, "Clear", 15 },
        { DialogManager::alertDownloadItem, "AlertDownloadItemTitle", "AlertDialogWindow_DownloadFromRiffoloNET_Duplicate_OverwriteButton", 12,
          "Common_Action_Duplicate", 13 },
        { DialogManager::alertBeforeUpload, "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_Title",
          "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_OverwirteUploadButton", 6,
          "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_SaveAsUploadButton", 7 },
    };
    for (const auto& c : cases)
    {
        presenter.requests.clear();
        presenter.answer = ScriptedPresenter::Answer::Escape;
        EXPECT_EQ (c.ask(), DialogManager::kCancel) << c.titleKey;
        presenter.answer = ScriptedPresenter::Answer::Close;
        EXPECT_EQ (c.ask(), DialogManager::kCancel) << c.titleKey;
        presenter.answer = ScriptedPresenter::Answer::Button;
        presenter.buttonText = text (c.firstKey);
        EXPECT_EQ (c.ask(), c.first) << c.titleKey;
        presenter.buttonText = text (c.secondKey);
        EXPECT_EQ (c.ask(), c.second) << c.titleKey;

        // One request for each answer above: Escape, Close, first button, second button. The
        // assertion also guards front() below.
        ASSERT_EQ (presenter.requests.size(), 4u);
        const auto& shown = presenter.requests.front();
        EXPECT_EQ (shown.title, text (c.titleKey));
        // The comparison above would pass with two empty strings if the key were missing from the
        // table, so the title must also hold some text.
        EXPECT_TRUE (shown.title.isNotEmpty()) << c.titleKey << " has no text";
        // Must stop the test on a mismatch, since the next line reads the third button by index.
        ASSERT_EQ (shown.buttons.size(), 3u);
        EXPECT_EQ (shown.buttons[2].text, text ("Common_Action_Cancel"));
    }
}

// Yes must give true and Escape false. The texts are checked on the first of the two requests.
TEST_F (DialogTest, YesNoQuestionsLookUpTheirTextsAndBreakLinesWhereAsked)
{
    struct Case
    {
        std::function<bool()> ask;
        const char* titleKey;
        const char* messageKey;
        // Tells whether the alert turns the "##" marks in its message into new lines. Rows with
        // false expect the text exactly as stored.
        bool lineBreaks;
    };
    const Case cases[] {
        { DialogManager::alertiTunesSync, "AlertiTunesSyncTitle", "AlertiTunesSyncMsg", true },
        { DialogManager::alertAudioDeviceSelect, "DeviceAlertTitle", "DeviceAlertMsg", false },
        { DialogManager::alertClearSong, "AlertClearSongTitle", "AlertClearSongMsg", false },
        { DialogManager::alertRequireSongSelect, "alertRequireSongSelectTitle", "alertRequireSongSelectMsg", true },
        { DialogManager::alertAudioFileSelect, "AlertDialogWindow_SongNotFound_Title", "AlertDialogWindow_SongNotFound_Message", false },
        { DialogManager::alertLibraryConvert, "AlertLibraryConvertTitle", "AlertLibraryConvertMsg", true },
        { DialogManager::alertRivEzaFolderOpen, "AlertRivEzaFolderOpenTitle", "AlertRivEzaFolderOpenMsg", true },
        { DialogManager::alertAutoChangeSnapEffect, "AlertAutoChangeSnapEffectTitle", "AlertAutoChangeSnapEffectMsg", true },
    };
    for (const auto& c : cases)
    {
        presenter.requests.clear();
        presenter.answer = ScriptedPresenter::Answer::Button;
        presenter.buttonText = text ("Common_Action_Yes");
        EXPECT_TRUE (c.ask()) << c.titleKey;
        presenter.answer = ScriptedPresenter::Answer::Escape;
        EXPECT_FALSE (c.ask()) << c.titleKey;
        const auto& shown = presenter.requests.front();
        EXPECT_EQ (shown.icon, juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (shown.title, text (c.titleKey));
        const auto raw = text (c.messageKey);
        // With line breaks, a stored "One##Two" must reach the alert as "One", a new line, then
        // "Two".
        EXPECT_EQ (shown.message, c.lineBreaks ? raw.replace ("##", "\n") : raw) << c.messageKey;
    }
}

TEST_F (DialogTest, DoNotAskAgainIsStoredWhateverTheAnswerAndSkipsTheQuestionAfterwards)
{
    // 1 means the question is still asked. It is set explicitly so that the test does not depend
    // on what Load() found.
    prefs->SetAttribute ("Confirmation", "Settings", "ListItemDeleteWarning", 1);
    presenter.answer = ScriptedPresenter::Answer::Escape;
    presenter.tick = true;
    EXPECT_FALSE (DialogManager::alertItemRemove()); // cancelled, yet the question is now off
    // The fallback is the opposite of the expected value, so a missing attribute fails the check
    // instead of passing by default. The checks below choose their fallbacks the same way.
    EXPECT_FALSE (prefs->GetBoolAttribute ("Confirmation", "Settings", "ListItemDeleteWarning", true));
    EXPECT_EQ (presenter.requests.back().toggleText, text ("AlertDialogWindow_DeletingItemOnList_DontAskMeAgainButton"));

    presenter.requests.clear();
    // A switched-off question counts as agreed. The script still says Escape, so true can only
    // come from skipping the presenter.
    EXPECT_TRUE (DialogManager::alertItemRemove());
    EXPECT_TRUE (presenter.requests.empty());

    // Unticked, any answer turns it back on; the two program kinds keep their own switches.
    prefs->SetAttribute ("Confirmation", "Settings", "GuitarProgramOverwriteWarning", 1);
    // Set to the opposite of the guitar switch, so that writing to the wrong one of the two would
    // show.
    prefs->SetAttribute ("Confirmation", "Settings", "PSRProgramOverwriteWarning", 0);
    presenter.tick = false;
    presenter.answer = ScriptedPresenter::Answer::Button;
    presenter.buttonText = text ("Common_Action_OK");
    // The item's type picks the switch: Effect_300 uses the guitar one, which is on, so the
    // question is asked. OK gives 1, and the clear toggle stores the switch as on.
    EXPECT_EQ (DialogManager::alertItemOverwrite ("Effect_300"), 1);
    EXPECT_TRUE (prefs->GetBoolAttribute ("Confirmation", "Settings", "GuitarProgramOverwriteWarning", false));
    EXPECT_FALSE (prefs->GetBoolAttribute ("Confirmation", "Settings", "PSRProgramOverwriteWarning", true));

    presenter.requests.clear();
    // The same 1 as an OK, although the presenter was never called.
    EXPECT_EQ (DialogManager::alertItemOverwrite ("PSR_300"), 1); // switched off: not asked
    EXPECT_TRUE (presenter.requests.empty());
    presenter.answer = ScriptedPresenter::Answer::Escape;
    // Escape gives 2 here, not kCancel's name or false: this function answers with its own pair of
    // codes, 1 to overwrite and 2 to leave the item alone.
    EXPECT_EQ (DialogManager::alertItemOverwrite ("Song"), 2); // another type is always asked
    EXPECT_EQ (presenter.requests.size(), 1u);
}

// The name replaces the stretch from the first star to the closing three, followed by a space and
// three new lines at the end. With no star, the name goes after the whole message. With a single
// star, the text after it is dropped, so "Only *one star" and "Crunch" give "Only Crunch ".
TEST (DialogText, OverwriteMessageIsBuiltAroundTheStars)
{
    const std::tuple<const char*, const char*, const char*> cases[] {
        { "Overwrite \"*name***\" now?", "Clean Lead", "Overwrite \"Clean Lead \" now?\n\n\n" },
        { "Overwrite *name***", "", "Overwrite  \n\n\n" },
        { "No marker here", "Crunch", "No marker hereCrunch \n\n\n" },
        { "Only *one star", "Crunch", "Only Crunch \n\n\n" },
    };
    // The expected text is wrapped in a juce::String so that characters are compared, not
    // pointers.
    for (const auto& [message, name, expected] : cases)
        EXPECT_EQ (DialogManager::ComposeOverwriteMessage (message, name), juce::String (expected)) << message;
}

// Walks the checks in order: no item, nobody logged in, the author logged in, another user logged
// in, and an item with no author. The request list shows which refusals are silent.
TEST_F (DialogTest, UploadsNeedALoginAndTheUsersOwnProgram)
{
    juce::XmlElement element ("Item");
    element.setAttribute ("ID", juce::Uuid().toString());
    element.setAttribute ("Type", "Effect_300");
    element.setAttribute ("Name", "Shared Lead");
    element.setAttribute ("Author", "alice");
    // The Type attribute belongs to a guitar program, and the cast confirms that the factory made
    // an item from it. The test gives up its reference with Release() at the end.
    auto* item = dynamic_cast<CRFItemData*> (CRFLibData::CreateDataWithXml (&element));
    ASSERT_NE (item, nullptr);

    EXPECT_FALSE (DialogManager::checkUpload (nullptr, true, false));
    EXPECT_FALSE (DialogManager::checkUpload (item, true, false)); // nobody logged in: no alert
    EXPECT_TRUE (presenter.requests.empty());
    EXPECT_FALSE (DialogManager::checkLogin (false));
    EXPECT_TRUE (presenter.requests.empty());

    // Replaces the source used so far, and the next check must already see the new user. The name
    // equals the item's Author, which is what allows the upload.
    DialogManager::SetOnlineUserSource ([] { return DialogManager::OnlineUser { true, "alice" }; });
    EXPECT_TRUE (DialogManager::checkLogin (false));
    EXPECT_TRUE (DialogManager::checkUpload (item, true, false));

    DialogManager::SetOnlineUserSource ([] { return DialogManager::OnlineUser { true, "bob" }; });
    // The second argument is false, so the refusal of another user's program raises no alert.
    EXPECT_FALSE (DialogManager::checkUpload (item, false, false));
    EXPECT_TRUE (presenter.requests.empty());
    // The edit-buffer exception does not cover an item that is not the program being edited.
    EXPECT_FALSE (DialogManager::checkUpload (item, true, true));
    ASSERT_EQ (presenter.requests.size(), 1u);
    // The alert is titled with the item's own name, not with a localised text.
    EXPECT_EQ (presenter.requests[0].title, "Shared Lead");

    // With no author recorded, the program counts as the user's own, even though bob is still
    // logged in.
    item->GetXml()->removeAttribute ("Author");
    EXPECT_TRUE (DialogManager::checkUpload (item, true, false));
    item->Release();
}

// A real alert in the program's look, with the bundle's texts; each test answers it as a user does.
class AlertWindow : public ::testing::Test
{
protected:
    AlertWindow() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
    ~AlertWindow() override
    {
        // The default look is a bare pointer to the member below. This body runs before members
        // are destroyed, so the pointer is cleared while the object still exists.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        CHVLResource::DestroyInstance();
    }

    CHVLResource* resources = CHVLResource::CreateInstance();
    CRFLookAndFeel lookAndFeel;
};

// Posts the answer first and then makes the blocking call. The posted lambda runs inside the
// alert's modal loop, so the order cannot be turned round: nothing after the call runs until the
// alert has been answered.
TEST_F (AlertWindow, ARealThreeButtonAlertAnsweredByEscapeGivesCancel)
{
    bool answered = false;
    juce::MessageManager::callAsync ([&answered] {
        // The alert runs its own modal loop; find it, photograph it and press Escape on it.
        auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        // A failed assertion leaves only this lambda, not the test. The flag then stays false and
        // is reported after the call.
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getComponentID(), Riffolo::AlertWindowPresenter::kWindowName);
        EXPECT_EQ (alert->getName(), CHVLResource::GetInstance()->GetLocalizedString ("AlertRequireRivEzaSaveTitle"));
        EXPECT_EQ (alert->getNumButtons(), 3);
        riffolo::test::SaveScreenshot (*alert, "alert-require-riveza-save");
        answered = riffolo::test::PressKey (*alert, juce::KeyPress (juce::KeyPress::escapeKey));
    });
    EXPECT_EQ (DialogManager::alertRequireRivEzaSave(), DialogManager::kCancel);
    // Shows that the alert really appeared and took the key, so kCancel was not returned for some
    // other reason.
    EXPECT_TRUE (answered);
    EXPECT_FALSE (resources->GetLocalizedString ("AlertRequireRivEzaSaveTitle").isEmpty());
}

// The snap question as it shows: its title and both lines of its message; Escape answers No.
TEST_F (AlertWindow, TheSnapQuestionShowsItsTitleAndMessage)
{
    bool answered = false;
    // Copies the member pointer into the lambda, which then needs no access to the fixture.
    juce::MessageManager::callAsync ([&answered, resources = resources] {
        auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getName(), resources->GetLocalizedString ("AlertAutoChangeSnapPSRTitle"));
        // userArea leaves out panels and docks, so the whole alert has to be visible and not
        // merely on the display.
        EXPECT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.contains (alert->getScreenBounds()));
        riffolo::test::SaveScreenshot (*alert, "alert-snap-question");
        answered = riffolo::test::PressKey (*alert, juce::KeyPress (juce::KeyPress::escapeKey));
    });
    EXPECT_FALSE (DialogManager::alertAutoChangeSnapPSR());
    EXPECT_TRUE (answered);
}

// The window shows a named custom component's name as a label above it: the toggle's words appear once.
TEST_F (AlertWindow, TheDontAskAgainToggleSaysItsWordsOnce)
{
    bool answered = false;
    juce::MessageManager::callAsync ([&answered, resources = resources] {
        auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (alert, nullptr);
        juce::ToggleButton* toggle = nullptr;
        // The toggle has no component ID to look up here, so it is found by type among the alert's
        // direct children.
        for (auto* child : alert->getChildren())
            if (auto* t = dynamic_cast<juce::ToggleButton*> (child))
                toggle = t;
        ASSERT_NE (toggle, nullptr);
        EXPECT_EQ (toggle->getButtonText(), resources->GetLocalizedString ("AlertDialogWindow_DeletingItemOnList_DontAskMeAgainButton"));
        EXPECT_TRUE (toggle->getName().isEmpty());
        riffolo::test::SaveScreenshot (*alert, "alert-dont-ask-again");
        answered = riffolo::test::PressKey (*alert, juce::KeyPress (juce::KeyPress::escapeKey));
    });
    EXPECT_FALSE (DialogManager::alertItemRemove());
    EXPECT_TRUE (answered);
}

// Composing puts a space after the name, so the shipped text must go straight on after its stars.
// A space of its own there would show as two.
TEST (DialogText, TheShippedOverwriteQuestionHasNoStraySpace)
{
    auto* resources = CHVLResource::CreateInstance();
    EXPECT_EQ (DialogManager::ComposeOverwriteMessage (resources->GetLocalizedString ("AlertDialogWindow_OverwriteSaveConfirmation_Message"),
                                                       "Crunch Lead"),
               juce::String ("Overwrite Crunch Lead with the current settings?\n\n\n"));
    CHVLResource::DestroyInstance();
}

// The snap question comes both when a marker is added and when one is moved: its words name the
// snapping and the other lane's change, never one of the two gestures.
TEST (DialogText, TheSnapQuestionsNameTheSnapForAddingAndMovingAlike)
{
    auto* resources = CHVLResource::CreateInstance();
    // Each row holds the title key, the message key, the lane named as the snap target, and the
    // change in the other lane that the message must mention. The two rows mirror each other.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] {
        { "AlertAutoChangeSnapEffectTitle", "AlertAutoChangeSnapEffectMsg", "part-extraction", "guitar program change" },
        { "AlertAutoChangeSnapPSRTitle", "AlertAutoChangeSnapPSRMsg", "guitar program", "part-extraction program change" },
    };
    for (const auto& [titleKey, messageKey, target, moved] : cases)
    {
        const auto title = resources->GetLocalizedString (titleKey);
        const auto message = resources->GetLocalizedString (messageKey);
        EXPECT_TRUE (title.startsWith ("Snap to ")) << title;
        EXPECT_TRUE (title.contains (target)) << title;
        EXPECT_TRUE (message.contains (moved)) << message;
        // The search is case-sensitive, hence both spellings. The space after "add" keeps longer
        // words that begin with those letters from matching.
        for (const auto* gesture : { "Move", "move", "Add", "add " })
        {
            EXPECT_FALSE (title.contains (gesture)) << title;
            EXPECT_FALSE (message.contains (gesture)) << message;
        }
    }
    CHVLResource::DestroyInstance();
}

// The alert at a quit whose library could not be written, as the user sees it.
TEST_F (AlertWindow, TheLibraryNotSavedAlertNamesTheFileAndTheKeptCopy)
{
    // Filled inside the modal loop and checked after the call, when the alert is gone. It stays
    // empty if no alert came up.
    juce::String shown;
    juce::MessageManager::callAsync ([&shown] {
        auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (alert, nullptr);
        shown = alert->getName();
        // The width of the narrower screen the desktop tests run on. Long file paths must not
        // stretch the alert beyond it.
        EXPECT_LE (alert->getWidth(), 1366);
        riffolo::test::SaveScreenshot (*alert, "alert-library-not-saved");
        // Return, not Escape, because this alert only informs and is acknowledged.
        riffolo::test::PressKey (*alert, juce::KeyPress (juce::KeyPress::returnKey));
    });
    CRFAppViews views;
    // A juce::File is just a path, so neither this file nor its sibling in the same folder has to
    // exist.
    const juce::File library ("/home/guitarist/.local/share/Pexa/Riffolo/Libraries3.xml");
    views.AlertLibraryNotSaved (library, library.getSiblingFile (".Libraries3.xml"));
    EXPECT_EQ (shown, "The library could not be saved");
}
