// The program's windows as the X server and its window manager have them, on bare Xvfb and under
// openbox (the test script runs these at 1366 x 768 and 1920 x 1080): the size limits the main
// window gives in pixels, the whole window on screen fresh and maximised, no window mapped that
// the user did not open, and every window opened inside the work area. Screenshots of the screen
// itself go to the contact sheet.
#include "app/CRFApp.h"
#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/main/PreferencesView.h"
#include "ui/main/PreferencesWindow.h"
#include "ui/main/WelcomeView.h"
#include "ui/sidebar/HeaderView.h"

#include "support/GuiHarness.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
bool pressEscape (juce::Component& window)
{
    return riffolo::test::PressKey (window, juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

// Last: Xlib's macros would clash with the names above.
#include "testing/X11Desktop.h"
#include "testing/ui/main/CRFMainWindowTestAccess.h"

using namespace riffolo::test;

namespace
{
::Window xWindowOf (juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

juce::String describe (const x11::Rect& r)
{
    return juce::String (r.width) + "x" + juce::String (r.height) + "+" + juce::String (r.x) + "+" + juce::String (r.y);
}

// One pixel of the screen as the X server shows it.
juce::Colour screenPixel (const x11::Desktop& desktop, int x, int y)
{
    auto* grabbed = XGetImage (desktop.display(), desktop.root(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        return {};
    const juce::Colour colour ((juce::uint32) XGetPixel (grabbed, 0, 0) | 0xff000000u);
    XDestroyImage (grabbed);
    return colour;
}

class DesktopWindows : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (running.app != nullptr)
            running.stop();
    }

    // Started, with the welcome view up and the main window framed and fitted.
    void start()
    {
        running.start();
        auto& window = running.window();
        ASSERT_TRUE (WaitUntil ([&window] { return CRFMainWindowTestAccess::isFittedToDesktop (window) && window.isShowing(); }));
        ASSERT_TRUE (WaitUntil ([] { return GuiManager::GetInstance()->isWelcomeToRiffoloShown(); }));
        main = xWindowOf (window);
        ASSERT_NE (main, 0u);
        ASSERT_TRUE (WaitUntil ([this] { return desktop.isMapped (main); }));
    }

    Riffolo::PreferencesWindow& prefs() { return *dynamic_cast<Riffolo::PreferencesWindow*> (running.app->GetPreferencesWindow()); }

    // The preferences window, shown and framed by a window manager where one runs.
    ::Window showPreferences()
    {
        running.app->setPreferencesWindowShown (true);
        ::Window shown = 0;
        WaitUntil ([&] {
            shown = xWindowOf (prefs());
            return shown != 0 && desktop.isMapped (shown) && (! desktop.hasWindowManager() || desktop.frame (shown).known);
        });
        return shown;
    }

    static double staleShare (juce::Component& window) { return StaleShareOnScreen (window); }
    static bool isDrawnOnScreen (juce::Component& window) { return IsDrawnOnScreen (window); }

    x11::Desktop desktop;
    RunningApp running;
    ::Window main = 0;
};
} // namespace

TEST_F (DesktopWindows, TheMainWindowGivesItsLimitsInPixelsAndIsWhollyOnScreenFreshAndMaximised)
{
    start();
    auto& window = running.window();
    const auto client = desktop.clientArea (main);
    const double scale = (double) client.width / window.getWidth();

    // The limits are the content's in points times the scale; the largest is the work area less the frame.
    const auto limits = desktop.limits (main);
    ASSERT_TRUE (limits.hasMin && limits.hasMax);
    EXPECT_NEAR (limits.minWidth, 970 * scale, 1.5);
    EXPECT_NEAR (limits.minHeight, CRFMainWindow::kMinWindowHeight * scale, 1.5);
    const auto work = desktop.workArea();
    const auto frame = desktop.frame (main);
    EXPECT_EQ (limits.maxWidth, work.width - frame.left - frame.right);
    EXPECT_EQ (limits.maxHeight, work.height - frame.top - frame.bottom);

    // Header to transport: the pane in the window, the window with its frame in the work area.
    const auto framed = desktop.framedArea (main);
    EXPECT_TRUE (work.contains (framed)) << describe (framed) << " in " << describe (work);
    EXPECT_GE (client.height, juce::roundToInt (CRFMainWindow::kMinWindowHeight * scale) - 1);
    EXPECT_LE (running.pane().getBottom(), window.getContentComponent()->getParentHeight());
    EXPECT_GE (running.pane().getHeight(), 680);
    EXPECT_TRUE (WaitUntil ([&] { return isDrawnOnScreen (window); }, 5000)) << staleShare (window);
    SaveDesktopScreenshot ("fresh");

    if (! desktop.hasWindowManager())
        return;
    desktop.maximise (main);
    ASSERT_TRUE (WaitUntil ([&] { return desktop.clientArea (main).width > client.width; }));
    ASSERT_TRUE (WaitUntil ([&] {
        const auto now = desktop.framedArea (main);
        return now.width == work.width && now.bottom() == work.bottom();
    })) << describe (desktop.framedArea (main)) << " in " << describe (work);
    EXPECT_TRUE (work.contains (desktop.framedArea (main)));
    ASSERT_TRUE (WaitUntil ([&] { return window.getContentComponent()->getBottom() == window.getHeight(); }));
    EXPECT_EQ (running.pane().getWidth(), window.getWidth());
    // The grown window is drawn all over, nothing left from its smaller self.
    EXPECT_TRUE (WaitUntil ([&] { return isDrawnOnScreen (window); }, 5000)) << staleShare (window);
    SaveDesktopScreenshot ("maximised");
}

TEST_F (DesktopWindows, NoWindowIsOnScreenThatTheUserDidNotOpenAndThePreferencesCloseByEscapeAndTheirButton)
{
    start();
    // Only the main window: the preferences window exists, hidden and unmapped.
    RunPendingMessages();
    const auto shown = desktop.mappedWindowsOf ((long) getpid());
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown.front(), main);
    EXPECT_FALSE (desktop.isMapped (xWindowOf (prefs())));
    EXPECT_FALSE (running.app->IsPreferencesWindowShown());

    // Escape hides it for the X server too, and so does its close button (the window manager's request).
    auto window = showPreferences();
    ASSERT_TRUE (desktop.isMapped (window));
    EXPECT_TRUE (pressEscape (prefs()));
    EXPECT_TRUE (WaitUntil ([&] { return ! desktop.isMapped (window); }));
    window = showPreferences();
    ASSERT_TRUE (desktop.isMapped (window));
    desktop.close (window);
    EXPECT_TRUE (WaitUntil ([&] { return ! desktop.isMapped (window); }));
    EXPECT_FALSE (running.app->IsPreferencesWindowShown());
    EXPECT_EQ (desktop.mappedWindowsOf ((long) getpid()).size(), 1u);
}

// Every native window keeps the framework's frame clock ticking, shown or not: a window the user
// closed gives its native window up and comes back where it was.
TEST_F (DesktopWindows, AWindowNotShownHoldsNoNativeWindowAndComesBackInItsPlace)
{
    start();
    auto* views = GuiManager::GetInstance();
    views->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([views] { return ! views->isWelcomeToRiffoloShown(); }));
    const auto onlyTheMainWindow = [this] {
        RunPendingMessages();
        const auto held = desktop.windowsOf ((long) getpid());
        return juce::ComponentPeer::getNumPeers() == 1 && juce::ComponentPeer::getPeer (0)->getComponent().getTopLevelComponent() == &running.window()
               && held.size() == 1 && held.front() == main;
    };
    EXPECT_TRUE (onlyTheMainWindow());

    // The preferences, shown, hidden by their command and by Escape, shown again.
    auto window = showPreferences();
    const auto first = desktop.framedArea (window);
    for (int again = 0; again < 2; ++again)
    {
        if (again == 0)
            running.app->setPreferencesWindowShown (false);
        else
            EXPECT_TRUE (pressEscape (prefs()));
        EXPECT_TRUE (WaitUntil ([&] { return ! running.app->IsPreferencesWindowShown(); }));
        EXPECT_FALSE (prefs().isOnDesktop()) << again;
        EXPECT_TRUE (WaitUntil (onlyTheMainWindow)) << again;
        window = showPreferences();
        ASSERT_NE (window, 0u);
        const auto now = desktop.framedArea (window);
        EXPECT_EQ (now.x, first.x) << again;
        EXPECT_EQ (now.y, first.y) << again;
    }
    running.app->setPreferencesWindowShown (false);
    EXPECT_TRUE (WaitUntil (onlyTheMainWindow));

    // The pedal pane, opened and closed by its command, opened again.
    auto* commands = CommandManager::GetInstance();
    const auto pedalPane = [&] {
        auto* component = views->getPedalSettingsWindow();
        const ::Window pane = component != nullptr ? xWindowOf (*component) : 0;
        return pane != 0 && desktop.isMapped (pane) ? pane : 0;
    };
    ASSERT_TRUE (commands->performAction (commands->getCommandID ("Pedal Settings (MIDI)")));
    ASSERT_TRUE (WaitUntil ([&] { return pedalPane() != 0; }));
    const auto pane = desktop.framedArea (pedalPane());
    ASSERT_TRUE (commands->performAction (commands->getCommandID ("Pedal Settings (MIDI)")));
    EXPECT_TRUE (WaitUntil (onlyTheMainWindow));
    EXPECT_FALSE (views->getPedalSettingsWindow()->isOnDesktop());
    ASSERT_TRUE (commands->performAction (commands->getCommandID ("Pedal Settings (MIDI)")));
    ASSERT_TRUE (WaitUntil ([&] { return pedalPane() != 0; }));
    EXPECT_EQ (desktop.framedArea (pedalPane()).x, pane.x);
    EXPECT_EQ (desktop.framedArea (pedalPane()).y, pane.y);
}

TEST_F (DesktopWindows, ThePreferencesReopenInTheirPlaceAndEveryTabStaysInsideTheWorkArea)
{
    start();
    const auto work = desktop.workArea();
    auto window = showPreferences();
    const auto first = desktop.framedArea (window);
    EXPECT_TRUE (work.contains (first)) << describe (first);
    for (int again = 0; again < 3; ++again)
    {
        running.app->setPreferencesWindowShown (false);
        ASSERT_TRUE (WaitUntil ([&] { return ! desktop.isMapped (window); }));
        window = showPreferences();
        const auto now = desktop.framedArea (window);
        EXPECT_EQ (now.x, first.x) << again;
        EXPECT_EQ (now.y, first.y) << again;
    }

    auto& view = *prefs().GetView();
    const char* names[] { "general", "audio", "recording", "online" };
    for (int tab = 0; tab < PreferencesView::kNumTabs; ++tab)
    {
        view.setTab (tab);
        ASSERT_TRUE (WaitUntil ([&] {
            const auto client = desktop.clientArea (window);
            return std::abs (client.height - juce::roundToInt (prefs().getHeight() * (double) client.width / prefs().getWidth())) <= 1;
        })) << tab;
        ASSERT_TRUE (WaitUntil ([&] { return work.contains (desktop.framedArea (window)); }))
            << tab << ": " << describe (desktop.framedArea (window)) << " in " << describe (work);
        EXPECT_TRUE (WaitUntil ([&] { return isDrawnOnScreen (prefs()); }, 5000)) << tab << ": " << staleShare (prefs());
        SaveDesktopScreenshot (juce::String ("preferences-") + names[tab]);
    }
}

// On a server no window manager has run on, the framework's windows asked for properties by atoms
// that did not exist, and its error handler printed a line for each answer.
TEST_F (DesktopWindows, TheWindowsAskTheServerForNoAtomThatDoesNotExist)
{
    const auto log = juce::File::createTempFile ("stderr");
    std::fflush (stderr);
    const int saved = dup (2);
    const int file = open (log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2 (file, 2);
    start();
    showPreferences();
    running.app->setPreferencesWindowShown (false);
    RunPendingMessages();
    running.stop();
    std::fflush (stderr);
    dup2 (saved, 2);
    close (file);
    close (saved);
    const auto printed = log.loadFileAsString();
    log.deleteFile();
    EXPECT_FALSE (printed.contains ("BadAtom")) << printed.substring (0, 400);
}

TEST_F (DesktopWindows, TheMainWindowComingBackToFrontRefreshesTheCommandsAndTheMenu)
{
    start();
    struct MenuSpy : juce::MenuBarModel::Listener
    {
        void menuBarItemsChanged (juce::MenuBarModel*) override { ++changes; }
        void menuCommandInvoked (juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}
        int changes = 0;
    } spy;
    auto* commands = CommandManager::GetInstance();
    commands->addListener (&spy);

    auto& window = running.window();
    showPreferences();
    prefs().toFront (true);
    ASSERT_TRUE (WaitUntil ([&] { return ! window.isActiveWindow(); }));
    spy.changes = 0;
    window.toFront (true);
    EXPECT_TRUE (WaitUntil ([&] { return window.isActiveWindow() && spy.changes > 0; }));
    commands->removeListener (&spy);
}

TEST_F (DesktopWindows, ThePedalPaneOpensBesideTheMainWindowInsideTheWorkArea)
{
    start();
    auto* views = GuiManager::GetInstance();
    // The welcome view closed first, as a user would; then Window > Pedal Settings (MIDI).
    views->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([views] { return ! views->isWelcomeToRiffoloShown(); }));
    auto* commands = CommandManager::GetInstance();
    ASSERT_TRUE (commands->performAction (commands->getCommandID ("Pedal Settings (MIDI)")));
    ::Window pane = 0;
    ASSERT_TRUE (WaitUntil ([&] {
        auto* component = views->getPedalSettingsWindow();
        pane = component != nullptr ? xWindowOf (*component) : 0;
        return pane != 0 && desktop.isMapped (pane);
    }));
    const auto work = desktop.workArea();
    const auto shown = desktop.framedArea (pane);
    EXPECT_TRUE (work.contains (shown)) << describe (shown) << " in " << describe (work);
    // Beside the main window where there is room, never over its title and menu bars.
    const auto window = desktop.framedArea (main);
    const auto client = desktop.clientArea (main);
    const int bars = client.y + juce::roundToInt (CRFMainWindow::kMenuBarHeight * (double) client.width / running.window().getWidth());
    const bool beside = shown.x >= window.right() || shown.right() <= window.x;
    EXPECT_TRUE (beside || shown.y >= bars) << describe (shown) << " by " << describe (window);
    ASSERT_TRUE (WaitUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    RunPendingMessages();
    SaveDesktopScreenshot ("pedal-pane");
}

TEST_F (DesktopWindows, TheDemoSongLoadedFromTheWelcomeViewShowsInTheWholeWindow)
{
    start();
    auto* views = GuiManager::GetInstance();
    // The view is deleted once its fade is done.
    juce::Component::SafePointer<Riffolo::WelcomeView> welcome (dynamic_cast<Riffolo::WelcomeView*> (GuiManagerTestAccess::welcomeView (*views)));
    ASSERT_NE (welcome, nullptr);
    auto& window = running.window();
    const auto welcomeArea = window.getLocalArea (welcome, welcome->getLocalBounds());
    auto& demo = *welcome->GetButton (Riffolo::WelcomeView::kDemoSong);
    MouseGesture click (demo);
    click.Down ({ 20, 10 });
    click.Up ({ 20, 10 });
    auto* player = CRFAudioPlayerManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (true) && player->GetTotalTimeAsSecond() > 0; }));
    // The welcome view's fade is over and the screen shows the window without a trace of it.
    ASSERT_TRUE (WaitUntil ([&] {
        return ! views->isWelcomeToRiffoloShown() && (welcome == nullptr || ! welcome->isShowing())
               && ! juce::Desktop::getInstance().getAnimator().isAnimating()
               && isDrawnOnScreen (window);
    }, 10000)) << staleShare (window);
    // Not even the fade's last, faint frame is left where the view was.
    // (A fractional scale rounds the snapshot's edges apart from the screen's: a few per cent.)
    EXPECT_TRUE (WaitUntil ([&] { return ShareOfStalePixels (window, welcomeArea, 16) < 0.1; }, 3000))
        << ShareOfStalePixels (window, welcomeArea, 16);
    EXPECT_TRUE (desktop.workArea().contains (desktop.framedArea (main)));
    SaveDesktopScreenshot ("song-loaded");
}

// The part-extraction editor in the maximised window, chosen by its header button: the backdrop
// goes on beside the stage, with no black band at either side.
TEST_F (DesktopWindows, ThePartExtractionStageFillsTheMaximisedWindow)
{
    start();
    if (! desktop.hasWindowManager())
        GTEST_SKIP() << "maximising needs a window manager";
    auto* views = GuiManager::GetInstance();
    auto* welcome = dynamic_cast<Riffolo::WelcomeView*> (GuiManagerTestAccess::welcomeView (*views));
    ASSERT_NE (welcome, nullptr);
    MouseGesture demo (*welcome->GetButton (Riffolo::WelcomeView::kDemoSong));
    demo.Down ({ 20, 10 });
    demo.Up ({ 20, 10 });
    auto* player = CRFAudioPlayerManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([player] { return ! player->isSongEmpty (true) && player->GetTotalTimeAsSecond() > 0; }));
    ASSERT_TRUE (WaitUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    ASSERT_FALSE (views->isWelcomeToRiffoloShown());
    auto* header = dynamic_cast<Riffolo::HeaderView*> (running.pane().GetHeaderView());
    ASSERT_NE (header, nullptr);
    MouseGesture extract (*header->getExtractionButton());
    extract.Down ({ 10, 10 });
    extract.Up ({ 10, 10 });
    ASSERT_TRUE (WaitUntil ([views] { return views->getEditor() == 1; }));

    const auto work = desktop.workArea();
    desktop.maximise (main);
    ASSERT_TRUE (WaitUntil ([&] { return desktop.framedArea (main).width == work.width; }));
    auto* stage = running.pane().GetEditorView();
    ASSERT_TRUE (WaitUntil ([&] { return stage->getWidth() > 770 + 100; })) << stage->getWidth();
    ASSERT_TRUE (WaitUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    RunPendingMessages();
    const auto shot = stage->createComponentSnapshot (stage->getLocalBounds());
    // Columns left and right of the 770-point stage, above the player.
    const int side = (stage->getWidth() - 770) / 2;
    int black = 0;
    for (const int x : { 2, side / 2, side - 3, stage->getWidth() - side + 3, stage->getWidth() - side / 2, stage->getWidth() - 3 })
    {
        int pure = 0;
        for (int y = 40; y < 400; ++y)
            pure += shot.getPixelAt (x, y) == juce::Colours::black ? 1 : 0;
        black += pure > 180 ? 1 : 0;
    }
    EXPECT_EQ (black, 0) << "black bands beside the stage";
    // The screen shows the maximised window once it has been painted there.
    const auto client = desktop.clientArea (main);
    const int middle = client.y + client.height / 3;
    EXPECT_TRUE (WaitUntil ([&] { return screenPixel (desktop, client.right() - 4, middle) != juce::Colours::black; }));
    SaveDesktopScreenshot ("part-extraction-maximised");
}

TEST (PaneBeside, RightOfTheWindowElseLeftElseOverItsRightEdgeBelowItsBars)
{
    struct Case
    {
        juce::Rectangle<int> window, area;
        juce::Point<int> placed;
    };
    const juce::Point<int> size { 396, 334 };
    const Case cases[] {
        { { 100, 50, 970, 730 }, { 0, 0, 1920, 1080 }, { 1078, 50 } },   // room on the right
        { { 900, 50, 970, 730 }, { 0, 0, 1920, 1080 }, { 496, 50 } },    // room on the left only
        { { 198, 34, 972, 730 }, { 0, 0, 1366, 768 }, { 970, 94 } },     // no room: over the right edge
        { { 0, 600, 970, 730 }, { 0, 0, 1366, 768 }, { 970, 434 } },     // kept inside the area
        { { 100, 50, 970, 730 }, { 0, 0, 300, 200 }, { 0, 0 } },         // larger than the area
    };
    for (const auto& c : cases)
        EXPECT_EQ (GuiManager::PlacePaneBeside (c.window, size, c.area), c.placed) << c.window.toString();
}

TEST (DesktopScale, IsLoweredUntilTheFramedWindowFitsTheWorkArea)
{
    struct Case
    {
        float scale;
        juce::Rectangle<int> work;
        juce::BorderSize<int> frame;
        float fitted;
    };
    // A 970 x 704 window; frames as openbox draws them (title 20, border 1, handle 5).
    const Case cases[] {
        { 1.0f, { 0, 0, 1366, 768 }, { 20, 1, 5, 1 }, 1.0f },
        { 1.4055f, { 0, 0, 1920, 1080 }, { 20, 1, 5, 1 }, 1.4055f },
        { 1.0f, { 0, 0, 1366, 720 }, { 20, 1, 5, 1 }, 0.985f },      // a panel takes 48 pixels
        { 1.0f, { 0, 30, 1024, 738 }, { 20, 1, 5, 1 }, 1.0f },        // panel at the top, still room
        { 1.0f, { 0, 0, 960, 1200 }, { 0, 0, 0, 0 }, 0.988f },         // narrower than the window
        { 1.3f, { 0, 0, 1280, 1024 }, { 0, 0, 0, 0 }, 1.3f },           // never raised
        { 1.0f, {}, { 20, 1, 5, 1 }, 1.0f },                           // no work area known
    };
    for (const auto& c : cases)
        EXPECT_NEAR (GuiManager::FitDesktopScale (c.scale, c.work, { 970, 704 }, c.frame), c.fitted, 0.0011f)
            << c.work.toString();
}
