// The views placed over the main pane, in a running application: the welcome view's buttons and
// demo song, the count-in view's beat and deletion, the warnings posted to the window and the pane.
#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFViewHooks.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "testing/ui/player/RecordingCountViewTestAccess.h"
#include "ui/player/RecordingCountView.h"
#include "ui/main/SidebarView.h"
#include "ui/main/WelcomeView.h"

#include "support/GuiHarness.h"
#include "testing/ui/main/CRFMainWindowTestAccess.h"

#include <gtest/gtest.h>

#include <thread>

using riffolo::test::WaitUntil;

namespace
{
// The fixture keeps one application for all of its tests, so views, presenter records and player
// state carry over from one test to the next, and tests clear or wait for what they depend on.
// Views are reached through the view manager and its test access, while warnings come out at the
// recording presenter or as a modal JUCE window. Calls that post to the message loop are checked
// twice: nothing has happened yet, then the effect arrives while WaitUntil runs the loop. The
// sidebar test at the end is plain arithmetic and needs no application.
class RecordingPresenter : public Riffolo::DialogPresenter
{
public:
    // Returns the dismiss result at once, so no alert holds up a test, and leaves its texts in the
    // two lists in the order of the calls.
    int Present (Riffolo::DialogRequest& request) override
    {
        titles.add (request.title);
        messages.add (request.message);
        return request.dismissResult;
    }
    juce::StringArray titles, messages;
};

// One running application for the tests of this file.
class RunningApp : public ::testing::Test
{
protected:
    // Runs once before the first test. The hooks take the view layer and the presenter, so those
    // are created first, and the application starts last because its start already shows views.
    // The wait leaves the welcome view up for the first test.
    static void SetUpTestSuite()
    {
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
        views = new CRFAppViews();
        presenter = new RecordingPresenter();
        hooks = new CRFViewHooks (*views, presenter);
        app = new CRFApp();
        app->initialise ({});
        WaitUntil ([] { return GuiManager::GetInstance()->isWelcomeToRiffoloShown(); });
    }
    // Takes things down in the opposite order: the application shuts down while the hooks still
    // stand, and the hooks go before the views and the presenter they were given. The welcome
    // actions are static and would outlive the application, so they are emptied too.
    static void TearDownTestSuite()
    {
        app->shutdown();
        delete app;
        delete hooks;
        delete presenter;
        delete views;
        Riffolo::WelcomeView::SetActions ({});
    }

    // Valid only between suite setup and teardown. It dereferences the window without a check, so
    // the application must be running.
    static CRFMainPane& pane() { return *dynamic_cast<CRFMainWindow*> (app->GetMainWindow())->GetMainPane(); }

    inline static CRFAppViews* views = nullptr;
    inline static CRFViewHooks* hooks = nullptr;
    inline static RecordingPresenter* presenter = nullptr;
    inline static CRFApp* app = nullptr;
};
} // namespace

TEST_F (RunningApp, WelcomeButtonsSitWhereTheScreenPutsThemAndFollowWhatCanBeDone)
{
    auto* viewManager = GuiManager::GetInstance();
    // Shows the view whatever state an earlier test left it in, so this test does not depend on
    // the order of execution.
    viewManager->setWelcomeToRiffoloShown (true, true);
    auto* welcome = dynamic_cast<Riffolo::WelcomeView*> (GuiManagerTestAccess::welcomeView (*viewManager));
    ASSERT_NE (welcome, nullptr);

    // Positions in the order of the button indices: two rows of three, 169 pixels apart, and a
    // seventh button below. The loop reads one entry for each index below kNumButtons, so a new
    // button needs an entry here.
    const juce::Point<int> origins[] { { 97, 172 }, { 266, 172 }, { 435, 172 }, { 97, 281 }, { 266, 281 }, { 435, 281 }, { 315, 395 } };
    for (int i = 0; i < Riffolo::WelcomeView::kNumButtons; ++i)
    {
        EXPECT_EQ (welcome->GetButton (i)->getPosition(), origins[i]) << i;
        EXPECT_GT (welcome->GetButton (i)->getWidth(), 0) << i;
        EXPECT_TRUE (welcome->getLocalBounds().contains (welcome->GetButton (i)->getBounds())) << i;
    }
    EXPECT_EQ (welcome->GetCloseButton().getPosition(), juce::Point<int> (13, 4));
    // No recent files, no song and no file commands yet: those buttons are off.
    EXPECT_FALSE (welcome->GetButton (Riffolo::WelcomeView::kOpenRecent)->isEnabled());
    EXPECT_FALSE (welcome->GetButton (Riffolo::WelcomeView::kBlank)->isEnabled());
    EXPECT_TRUE (welcome->GetButton (Riffolo::WelcomeView::kDragAndDrop)->isEnabled());

    // With no song, the drop button just closes the screen.
    welcome->GetButton (Riffolo::WelcomeView::kDragAndDrop)->triggerClick();
    EXPECT_TRUE (WaitUntil ([viewManager] { return ! viewManager->isWelcomeToRiffoloShown(); }));
}

TEST_F (RunningApp, TheDemoSongBecomesOneLibraryItemOfItsOwnAndASecondPressReusesIt)
{
    int songsSet = 0;
    int repeatMode = -1;
    CRFItemData* lastSong = nullptr;
    // These actions replace the real ones, so the demo song is only counted and never reaches the
    // player. They refer to locals of this test and are therefore emptied at its end.
    Riffolo::WelcomeView::Actions actions;
    actions.setSong = [&] (CRFItemData* item) { ++songsSet; lastSong = item; };
    actions.setRepeatMode = [&] (int mode) { repeatMode = mode; };
    Riffolo::WelcomeView::SetActions (actions);

    auto* library = CRFLibraryManager::GetInstance();
    auto* music = library->GetMasterSourceList ("Music", nullptr);
    ASSERT_NE (music, nullptr);
    const int before = music->GetNumChildren();

    auto* viewManager = GuiManager::GetInstance();
    // A successful opening closes the welcome view, so each round shows it again and fetches the
    // pointer anew.
    for (int press = 0; press < 2; ++press)
    {
        viewManager->setWelcomeToRiffoloShown (true, true);
        auto* welcome = dynamic_cast<Riffolo::WelcomeView*> (GuiManagerTestAccess::welcomeView (*viewManager));
        ASSERT_NE (welcome, nullptr);
        ASSERT_TRUE (welcome->GetButton (Riffolo::WelcomeView::kDemoSong)->isEnabled());
        EXPECT_TRUE (welcome->OpenDemoSong());
        EXPECT_FALSE (viewManager->isWelcomeToRiffoloShown());
    }
    // Two presses set a song twice but add one item: the first creates it and the second finds it
    // again.
    EXPECT_EQ (music->GetNumChildren(), before + 1);
    EXPECT_EQ (songsSet, 2);
    // The variable started at -1, so the value 2 also proves that the repeat action was called.
    EXPECT_EQ (repeatMode, 2);
    ASSERT_NE (lastSong, nullptr);
    const auto path = lastSong->GetXml()->getStringAttribute ("Path");
    EXPECT_TRUE (path.endsWith ("Riffolo Blues.mp3")) << path;
    EXPECT_TRUE (juce::File (path).existsAsFile()) << path;
    // The bundle's description itself is left untouched.
    EXPECT_FALSE (CHVLResource::GetInstance()->LoadXml ("DemoSong", "xml")->hasAttribute ("Path"));
    Riffolo::WelcomeView::SetActions ({});
}

TEST_F (RunningApp, TheCountInBeatsAtTheMetronomeTempoAndGoesAfterItsOwnCallback)
{
    auto* viewManager = GuiManager::GetInstance();
    viewManager->setRecordingCountView (true);
    auto* view = dynamic_cast<Riffolo::RecordingCountView*> (GuiManagerTestAccess::recordingCountView (*viewManager));
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getBounds(), pane().getLocalBounds());
    EXPECT_EQ (Riffolo::RecordingCountViewTestAccess::leadInCount (*view), 6);
    // The period follows the metronome's tempo, so a range is checked here instead of one fixed
    // value.
    EXPECT_GE (Riffolo::RecordingCountViewTestAccess::beatPeriod (*view), 150);
    EXPECT_LE (Riffolo::RecordingCountViewTestAccess::beatPeriod (*view), 3000);

    viewManager->setRecordingCountView (true); // already shown: nothing new
    EXPECT_EQ (GuiManagerTestAccess::recordingCountView (*viewManager), view);

    // The count has to start from zero, so that the single retired view seen after hiding is this
    // one and not a leftover.
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000)); // earlier tests' views
    // Hiding takes effect at once, but the object stays on the retired list. The count-in can ask
    // for its own removal from inside its callback, and deleting it there would pull the object
    // away from under running code.
    viewManager->setRecordingCountView (false);
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingCountViewShown (*viewManager));
    EXPECT_EQ (GuiManagerTestAccess::numRetiredViews (*viewManager), 1); // still alive until a later tick
    EXPECT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));
}

TEST_F (RunningApp, UploadResultsFromAnyThreadBecomeAlertsOnTheMessageThread)
{
    presenter->titles.clear();
    // The two results come from a thread that is not the message thread: 503 is an HTTP server
    // error and gives the connection warning, 201 means created and gives the success message.
    std::thread worker ([] {
        pane().OnRFUploadFinished (nullptr, 503);
        pane().OnRFUploadFinished (nullptr, 201);
    });
    worker.join();
    // Joining the thread does not run the message loop, so an alert recorded by now would have
    // been presented on the worker thread.
    EXPECT_TRUE (presenter->titles.isEmpty());
    ASSERT_TRUE (WaitUntil ([] { return presenter->titles.size() == 2; }));
    // The posted results keep their order, so the failure comes first and the success second.
    EXPECT_EQ (presenter->titles[0], CHVLResource::GetInstance()->GetLocalizedString ("AlertDialogWindow_RiffoloNETConnectionProblem_Title"));
    EXPECT_EQ (presenter->titles[1], CHVLResource::GetInstance()->GetLocalizedString ("AlertDialogWindow_ProgramUploadedOnRiffoloNET_Title"));
}

TEST_F (RunningApp, ADisconnectedInterfaceWarnsWithoutQuitting)
{
    auto* window = dynamic_cast<CRFMainWindow*> (app->GetMainWindow());
    // The notification is sent from a separate thread, as a device callback may do, and the window
    // has to carry it over to the message thread itself.
    std::thread device ([window] { window->OnRFAudioDeviceDisconnected (nullptr); });
    device.join();
    ASSERT_TRUE (WaitUntil ([window] { return CRFMainWindowTestAccess::isDisconnectionWarningShown (*window); }));
    // The warning waits for the user; the program runs on.
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), CHVLResource::GetInstance()->GetLocalizedString ("AlertDialogWindow_DisconnectedRiffolo_Title"));
    riffolo::test::SaveScreenshot (*alert, "alert-interface-disconnected");
    // A second disconnection while it is up shows no second warning.
    window->OnRFAudioDeviceDisconnected (nullptr);
    // Pending messages are run first, so a second warning, had one been posted, would be open by
    // the time the windows are counted.
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    riffolo::test::PressKey (*alert, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (WaitUntil ([window] { return ! CRFMainWindowTestAccess::isDisconnectionWarningShown (*window); }));
    EXPECT_NE (app->GetMainWindow(), nullptr);
}

TEST_F (RunningApp, ADamagedPreferencesFileIsNamedInAWarningOnceTheWindowIsUp)
{
    presenter->titles.clear();
    presenter->messages.clear();
    views->WarnDamagedPreferences (juce::File ("/home/user/.local/share/Pexa/Riffolo/Preferences3.damaged-1.xml"));
    EXPECT_TRUE (presenter->titles.isEmpty()); // posted, shown from the message loop
    ASSERT_TRUE (WaitUntil ([] { return presenter->titles.size() == 1; }));
    EXPECT_TRUE (presenter->messages[0].contains ("Preferences3.damaged-1.xml")) << presenter->messages[0];
    // The placeholder in the localized text must have been replaced by the file's path.
    EXPECT_FALSE (presenter->messages[0].contains ("%file%"));
    // The text's line breaks are breaks, not marks.
    EXPECT_FALSE (presenter->messages[0].contains ("##")) << presenter->messages[0];
    EXPECT_TRUE (presenter->messages[0].contains (":\n/home/user/")) << presenter->messages[0];

    views->AlertPreferencesNotSaved (juce::File ("/home/user/.local/share/Pexa/Riffolo/Preferences3.xml"));
    // This alert is presented within the call, unlike the damaged file warning above, so the count
    // is already 2 without waiting.
    ASSERT_EQ (presenter->messages.size(), 2);
    EXPECT_FALSE (presenter->messages[1].contains ("##")) << presenter->messages[1];
    EXPECT_TRUE (presenter->messages[1].contains ("Preferences3.xml\n")) << presenter->messages[1];

    // A library that could not be saved: where it stands, with and without this session's copy.
    const juce::File library ("/home/user/.local/share/Pexa/Riffolo/Libraries3.xml");
    // An empty file stands for no copy of this session, and the message must then say that the
    // changes are not in the library. The second call names a sibling file in the same folder, and
    // its path must appear on its own line.
    views->AlertLibraryNotSaved (library, {});
    views->AlertLibraryNotSaved (library, library.getSiblingFile (".Libraries3.xml"));
    ASSERT_EQ (presenter->messages.size(), 4);
    EXPECT_EQ (presenter->titles[2], "The library could not be saved");
    // Entries 0 and 1 belong to the preferences alerts, so 2 and 3 are the two library alerts.
    // Neither may show a line break mark or an unreplaced placeholder.
    for (int i : { 2, 3 })
    {
        EXPECT_TRUE (presenter->messages[i].contains ("Libraries3.xml\n")) << presenter->messages[i];
        EXPECT_FALSE (presenter->messages[i].contains ("##") || presenter->messages[i].contains ("%")) << presenter->messages[i];
    }
    EXPECT_TRUE (presenter->messages[2].contains ("not in it")) << presenter->messages[2];
    EXPECT_TRUE (presenter->messages[3].contains ("/.Libraries3.xml\n")) << presenter->messages[3];
}

TEST (SidebarTiles, TheBackgroundRepeatsDownToTheBottom)
{
    // Tiles start at multiples of the tile height up to and including the total height: 440 with
    // tiles of 100 ends at 400, whose tile reaches past the bottom, while tiles of 110 still give
    // an origin at 440. A tile height of zero gives no origins instead of stepping forever.
    EXPECT_EQ (Riffolo::SidebarView::GetTileOrigins (440, 100), (juce::Array<int> { 0, 100, 200, 300, 400 }));
    EXPECT_EQ (Riffolo::SidebarView::GetTileOrigins (440, 110), (juce::Array<int> { 0, 110, 220, 330, 440 }));
    EXPECT_TRUE (Riffolo::SidebarView::GetTileOrigins (440, 0).isEmpty());
}

TEST_F (RunningApp, TheRecordingWorkflowPlacesItsViewsOnTheMainPane)
{
    auto* viewManager = GuiManager::GetInstance();
    auto* dispatcher = app->GetTaskDispatcher();
    // No song loaded: recording starts at once with the live input overlay, no count-in.
    dispatcher->stateUpdated ("ActionControlsRecording");
    ASSERT_TRUE (GuiManagerTestAccess::isRecordingInputViewShown (*viewManager));
    // The overlay follows the pane's width and keeps its other measures: for a pane 1000 pixels
    // wide it starts at x 201 and is 800 wide, with a fixed top of 285 and height of 195.
    EXPECT_EQ (GuiManagerTestAccess::recordingInputView (*viewManager)->getBounds(), juce::Rectangle<int> (201, 285, pane().getWidth() - 200, 195));
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingCountViewShown (*viewManager));
    EXPECT_TRUE (dispatcher->isStateGroup ("AnyRecording"));

    // Without the song player no take is written, so there is nothing to preview.
    dispatcher->stateUpdated ("ActionControlsStop");
    // Stopping must both hide the overlay and leave the recording states, so that the dispatcher
    // does not go on reporting a recording that has ended.
    EXPECT_FALSE (GuiManagerTestAccess::isRecordingInputViewShown (*viewManager));
    EXPECT_FALSE (GuiManagerTestAccess::isPreviewControlViewShown (*viewManager));
    EXPECT_FALSE (dispatcher->isStateGroup ("AnyRecording"));
}
