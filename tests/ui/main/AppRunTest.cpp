// The whole program in one process, as a new user meets it: start-up in table order, the main
// window and its pane, the welcome and about views with Escape, the temporary views' exclusivity,
// shut-down with its saved files, and a restart that restores the size.
#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "app/TaskDispatcher.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/main/AboutView.h"
#include "ui/main/WelcomeView.h"
#include "ui/toolkit/NativeWindowFrame.h"
#include "ui/toolkit/RFPicture.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"
#include "testing/ui/main/AboutViewTestAccess.h"
#include "testing/ui/main/CRFAppViewsTestAccess.h"
#include "testing/ui/main/CRFMainPaneTestAccess.h"
#include "testing/ui/main/CRFMainWindowTestAccess.h"

#include <gtest/gtest.h>

using riffolo::test::SaveScreenshot;
using riffolo::test::WaitUntil;

namespace
{
struct StepFacts
{
    juce::StringArray names;
    bool preferencesBeforeEffects = false;
    bool viewManagerBeforeWindows = false;
    bool libraryAtSave = false;
    bool effectsGoneBeforePreferences = false;
};

class AppRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CRFApp::SetStepObserver ([this] (const char* name) {
            facts.names.add (name);
            const juce::String step (name);
            if (step == "CreateEffectManager")
                facts.preferencesBeforeEffects = Preferences::GetInstance() != nullptr;
            if (step == "CreateWindows")
                facts.viewManagerBeforeWindows = GuiManager::GetInstance() != nullptr;
            if (step == "SaveLibrary")
                facts.libraryAtSave = CRFLibraryManager::GetInstance() != nullptr;
            if (step == "ReleasePreferencesAndResources")
                facts.effectsGoneBeforePreferences = CRFEffectManager::GetInstance() == nullptr;
        });
    }
    void TearDown() override
    {
        if (app != nullptr)
            stop();
        CRFApp::SetStepObserver (nullptr);
    }

    void start()
    {
        facts = {};
        running.start();
    }
    void stop() { running.stop(); }
    CRFMainWindow& window() { return running.window(); }
    CRFMainPane& pane() { return running.pane(); }

    // Every alert is answered by its last button (No, Cancel).
    riffolo::test::RunningApp running;
    CRFAppViews& views = running.views;
    riffolo::test::AnsweringPresenter& presenter = running.presenter;
    std::unique_ptr<CRFApp>& app = running.app;
    StepFacts facts;
};

juce::StringArray tableNames (const CRFApp::Step* steps, int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (steps[i].name);
    return names;
}
} // namespace

TEST_F (AppRunTest, ANewUserGetsTheWelcomeScreenAndAQuitSavesEverything)
{
    start();
    EXPECT_EQ (facts.names, tableNames (CRFApp::kStartupSteps, CRFApp::kNumStartupSteps));
    EXPECT_TRUE (facts.preferencesBeforeEffects);
    EXPECT_TRUE (facts.viewManagerBeforeWindows);

    // The window: titled, content at least 970 x 680, centred across the display.
    ASSERT_NE (dynamic_cast<CRFMainWindow*> (app->GetMainWindow()), nullptr);
    EXPECT_EQ (window().getName(), "Riffolo");
    EXPECT_TRUE (window().isVisible());
    EXPECT_GE (pane().getWidth(), 970);
    EXPECT_GE (pane().getHeight(), 680);
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window().getX(), (area.getWidth() - window().getWidth()) / 2);
    EXPECT_NE (app->GetTooltip(), nullptr);
    EXPECT_FALSE (app->IsPreferencesWindowShown());

    // The pane's children where they belong.
    pane().setSize (970, 680);
    EXPECT_EQ (pane().GetHeaderView()->getBounds(), juce::Rectangle<int> (0, 0, 970, 40));
    EXPECT_EQ (pane().GetSidebarView()->getBounds(), juce::Rectangle<int> (0, 40, 200, 440));
    EXPECT_EQ (pane().GetEditorView()->getBounds(), juce::Rectangle<int> (200, 40, 770, 440));
    EXPECT_EQ (pane().GetPlayerView()->getBounds(), juce::Rectangle<int> (0, 480, 970, 200));

    // No song: the welcome view opens once the message loop runs, over the darkened pane.
    auto* viewManager = GuiManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    auto* welcome = GuiManagerTestAccess::welcomeView (*viewManager);
    EXPECT_TRUE (CRFMainPaneTestAccess::isOverlayShown (pane()));
    EXPECT_EQ (welcome->getBounds().getCentre(), pane().getLocalBounds().getCentre());
    EXPECT_FALSE (CRFAppViewsTestAccess::isMenuBarEnabled (views));
    // The audio processing is switched on by the pane's 200-ms tick.
    EXPECT_TRUE (WaitUntil ([] { return CRFAudioProcessor::GetInstance()->m_bProcessEnabled.load(); }));
    WaitUntil ([] { return false; }, 1100); // let the overlay finish fading in for the picture
    SaveScreenshot (window(), "main-window-welcome");
    SaveScreenshot (*welcome, "welcome");
    {
        // The pointer over a pad lights its LED and its picture.
        auto* folder = dynamic_cast<Riffolo::WelcomeView*> (welcome)->GetButton (Riffolo::WelcomeView::kFolder);
        riffolo::test::PeerMouse pointer (window());
        pointer.Move (*folder, folder->getLocalBounds().getCentre());
        EXPECT_TRUE (WaitUntil ([folder] { return folder->isOver(); }));
        SaveScreenshot (*welcome, "welcome-pointer-over");
        pointer.Move (window(), { 2, 2 });
    }

    // Escape reaches the key handler through the window and closes the welcome view; without an
    // audio device the user is asked once to choose one.
    ASSERT_NE (window().getPeer(), nullptr);
    EXPECT_TRUE (window().getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (viewManager->isWelcomeToRiffoloShown());
    EXPECT_TRUE (CRFAppViewsTestAccess::isMenuBarEnabled (views));
    if (CRFAudioDeviceManager::GetInstance()->GetDeviceManager()->getCurrentAudioDevice() == nullptr)
    {
        EXPECT_TRUE (presenter.titles.contains ("No audio device"));
    }
    WaitUntil ([] { return false; }, 1100);
    SaveScreenshot (window(), "main-window");

    // The about view: modal, closed by Escape; opening it closes an open list.
    viewManager->setProgramListShown (true, true);
    EXPECT_TRUE (viewManager->isProgramListShown());
    viewManager->setAboutShown (true, true);
    EXPECT_FALSE (viewManager->isProgramListShown());
    ASSERT_TRUE (viewManager->isAboutShown());
    auto* about = dynamic_cast<Riffolo::AboutView*> (GuiManagerTestAccess::aboutView (*viewManager));
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (Riffolo::AboutViewTestAccess::versionLabel (*about).getText(), "Riffolo III - Version 3.09");
    {
        // The encoder credit keeps the credit lines' spacing below the last of them (both labels are
        // bottom-aligned), and all of it lies on the picture.
        const auto& credits = Riffolo::AboutViewTestAccess::creditsLabel (*about);
        const auto& encoder = Riffolo::AboutViewTestAccess::encoderLabel (*about);
        const float pitch = credits.getFont().getHeight();
        EXPECT_GE ((float) (encoder.getBottom() - credits.getBottom()), pitch);
        EXPECT_LE ((float) (encoder.getBottom() - credits.getBottom()), pitch + 1.0f);
        EXPECT_GE ((float) credits.getHeight() - 2.0f, 3.0f * pitch);
        const int pictureBottom = (about->getHeight() + Riffolo::Picture::Height (Riffolo::Picture::Load ("BackgroundAbout"))) / 2;
        EXPECT_LE (encoder.getBottom(), pictureBottom);
    }
    pane().refresh();
    WaitUntil ([] { return false; }, 600);
    SaveScreenshot (window(), "about");
    EXPECT_TRUE (riffolo::test::PressKey (*about, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (viewManager->isAboutShown());
    // Closed views go on a later tick, never inside their own key or mouse callback.
    EXPECT_GT (GuiManagerTestAccess::numRetiredViews (*viewManager), 0);
    EXPECT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));
    // The quit below comes with the program list open: its list stops hearing the search manager
    // before that goes.
    viewManager->setProgramListShown (true, true);
    EXPECT_TRUE (viewManager->isProgramListShown());

    const auto prefsFile = Preferences::GetInstance()->GetFile();
    auto* library = CRFLibraryManager::GetInstance();
    const juce::File libraryFile (library->getIIILibraryFilePath());
    const juce::File caches[] { juce::File (library->GetLibraryCacheFilePath()), juce::File (library->getIIILibraryCacheFilePath()) };
    for (const auto& cache : caches)
        cache.replaceWithText ("<Libraries/>");

    facts.names.clear();
    stop();
    EXPECT_EQ (facts.names, tableNames (CRFApp::kShutdownSteps, CRFApp::kNumShutdownSteps));
    EXPECT_TRUE (facts.libraryAtSave);
    EXPECT_TRUE (facts.effectsGoneBeforePreferences);
    EXPECT_EQ (GuiManager::GetInstance(), nullptr);
    EXPECT_EQ (Preferences::GetInstance(), nullptr);

    // The saved files of a normal quit.
    EXPECT_TRUE (libraryFile.existsAsFile());
    for (const auto& cache : caches)
        EXPECT_FALSE (cache.existsAsFile()) << cache.getFullPathName();
    auto saved = juce::parseXML (prefsFile);
    ASSERT_NE (saved, nullptr);
    const auto* settings = saved->getChildByName ("Window") != nullptr ? saved->getChildByName ("Window")->getChildByName ("Settings") : nullptr;
    ASSERT_NE (settings, nullptr);
    const auto state = settings->getStringAttribute ("PosAndSize");
    EXPECT_NE (state, "DefaultBoundsMac");
    EXPECT_TRUE (state.isNotEmpty());
    EXPECT_NE (saved->getChildByName ("View"), nullptr);

    // A restart takes the stored size, not the stored position: the window is centred again. The
    // state is "[fs] x y width height", then the window manager's frame when there is one.
    auto stored = juce::StringArray::fromTokens (state, false);
    const int first = stored[0] == "fs" ? 1 : 0;
    ASSERT_GE (stored.size(), first + 4);
    stored.set (first + 2, "1100");
    stored.set (first + 3, "720");
    const auto edited = stored.joinIntoString (" ");
    settings = nullptr;
    saved->getChildByName ("Window")->getChildByName ("Settings")->setAttribute ("PosAndSize", edited);
    ASSERT_TRUE (saved->writeTo (prefsFile));

    start();
    EXPECT_EQ (window().getWidth(), 1100) << edited;
    EXPECT_EQ (window().getHeight(), 720) << edited;
    const auto centred = CRFApp::GetMainWindowPosition (area.getWidth(), area.getHeight(), 1100, 720);
    if (NativeWindowFrame::HasWindowManager())
    {
        // Framed, it moves up as far as its frame needs to stay on screen.
        ASSERT_TRUE (WaitUntil ([this] { return CRFMainWindowTestAccess::isFittedToDesktop (window()); }));
        EXPECT_EQ (window().getX(), centred.x);
        EXPECT_TRUE (NativeWindowFrame::GetUsableArea (window()).contains (window().getBounds())) << window().getBounds().toString();
    }
    else
        EXPECT_EQ (window().getPosition(), centred);
    stop();
}

TEST_F (AppRunTest, ADrumTakeStartsAndStopsTheRealDrumPatternAndTellsItsListeners)
{
    start();
    struct Counter : StateChangeListener
    {
        void stateChanged() override { ++changes; }
        int changes = 0;
    } listener;
    app->GetDrumStateNotifier().addListener (&listener);
    auto* drums = DrumPlayer::getInstance();
    ASSERT_TRUE (drums->setSong (1, false));

    app->GetTaskDispatcher()->stateUpdated ("ActionControlsRecordingWithDrum");
    EXPECT_TRUE (drums->isPlaying());
    const int started = listener.changes;
    EXPECT_GT (started, 0);
    // The same command ends the take: the pattern stops before the recorder.
    app->GetTaskDispatcher()->stateUpdated ("ActionControlsRecordingWithDrum");
    EXPECT_FALSE (drums->isPlaying());
    EXPECT_GT (listener.changes, started);

    app->GetDrumStateNotifier().removeListener (&listener);
    stop();
}

TEST (MainWindowSize, StoredStatesBelowTheMinimumGrow)
{
    struct Case
    {
        juce::Rectangle<int> stored, applied;
    };
    // The menu bar (24) sits over the 680-high content inside the window.
    const Case cases[] {
        { { 0, 100, 800, 600 }, { 0, 100, 970, 704 } },
        { { 5, 6, 969, 680 }, { 5, 6, 970, 704 } },
        { { 5, 6, 970, 703 }, { 5, 6, 970, 704 } },
        { { 5, 6, 970, 704 }, { 5, 6, 970, 704 } },
        { { 5, 6, 1200, 900 }, { 5, 6, 1200, 900 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFMainWindow::ApplyMinimumSize (c.stored), c.applied) << c.stored.toString();
}

TEST (MainPaneUploads, StatusesMapToTheirAlertsAndEveryFailureToTheConnectionProblem)
{
    const std::pair<int, int> cases[] {
        { 201, CRFMainPane::kUploadOK },           { 401, CRFMainPane::kUploadUnauthorized },
        { 400, CRFMainPane::kUploadBadRequest },   { 403, CRFMainPane::kUploadServerNotFound },
        { 0, CRFMainPane::kUploadServerNotFound }, { 500, CRFMainPane::kUploadServerNotFound },
        { 503, CRFMainPane::kUploadServerNotFound },
    };
    for (const auto& [status, message] : cases)
        EXPECT_EQ (CRFMainPane::GetUploadMessage (status), message) << status;
}

TEST_F (AppRunTest, StoredWindowStatesStayOnTheDisplayAndTheContentNeverShrinks)
{
    start();
    const auto prefsFile = Preferences::GetInstance()->GetFile();
    stop();
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    // Taller than the room left below the menu bar, wider than the display, and numbers beyond int.
    const juce::String states[] {
        "5 6 1100 " + juce::String (area.getHeight() - 10),
        "5 6 " + juce::String (area.getWidth() + 100) + " " + juce::String (area.getHeight() + 20),
        "5 6 99999999999 99999999999",
        "-99999999999 99999999999 1000 720",
        "fs 2147483647 2147483647 2147483647 2147483647",
    };
    for (const auto& state : states)
    {
        juce::XmlElement document ("Preferences");
        document.createNewChildElement ("Window")->createNewChildElement ("Settings")->setAttribute ("PosAndSize", state);
        ASSERT_TRUE (document.writeTo (prefsFile));
        start();
        // Framed by a window manager, the window settles inside the work area a moment after it opens.
        ASSERT_TRUE (WaitUntil ([this] { return CRFMainWindowTestAccess::isFittedToDesktop (window()); }));
        const auto bounds = window().getBounds();
        EXPECT_TRUE (NativeWindowFrame::GetUsableArea (window()).contains (bounds)) << state << ": " << bounds.toString();
        EXPECT_TRUE (area.contains (bounds)) << state << ": " << bounds.toString() << " on " << area.toString();
        EXPECT_GE (pane().getWidth(), 970) << state;
        EXPECT_GE (pane().getHeight(), 680) << state;
        stop();
    }

    // A window made smaller than its limits (a window manager that ignores them) cuts the content
    // instead of squeezing it.
    start();
    window().setSize (640, 420);
    EXPECT_GE (pane().getWidth(), 970);
    EXPECT_GE (pane().getHeight(), 680);
    stop();
}

TEST_F (AppRunTest, CapturesLeftByAnEarlierRunAreNamedWithTheirFolderAtStart)
{
    riffolo::test::TempFolder temp;
    CRFTemporaryFolder::SetRootForTests (temp.get());
    const auto capture = CRFTemporaryFolder::GetCaptures().getChildFile ("take3.pcm");
    ASSERT_TRUE (capture.replaceWithText ("x"));

    start();
    ASSERT_TRUE (WaitUntil ([this] { return presenter.messages.joinIntoString ("|").contains ("take3.pcm"); }));
    const auto message = presenter.messages[presenter.messages.size() - 1];
    EXPECT_TRUE (message.contains (capture.getParentDirectory().getFullPathName())) << message;
    EXPECT_FALSE (message.contains ("##")) << message;
    EXPECT_TRUE (capture.existsAsFile());
    stop();
    CRFTemporaryFolder::SetRootForTests ({});
}
