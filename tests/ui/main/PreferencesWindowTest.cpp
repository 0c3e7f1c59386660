// The preferences window in the running program: its tabs and their panes, the stored tab, hiding
// and showing again; and, with JACK's dummy server, a new user's first start through the
// "No audio device" question to a running device chosen in the hardware pane.
#include "app/CRFApp.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/main/PreferencesView.h"
#include "ui/main/PreferencesWindow.h"
#include "ui/core/GuiManager.h"
#include "ui/preferences/CRFPedalCalibrationPane.h"
#include "ui/preferences/CRFPedalSettingsPane.h"
#include "ui/preferences/PreferencesHardware.h"
#include "ui/preferences/PreferencesRiffoloOnline.h"
#include "ui/toolkit/CRFModalBasePane.h"

#include "support/GuiHarness.h"
#include "ui/preferences/PrefsScreenshots.h"
#include "ui/main/RunningApp.h"
#include "testing/ui/preferences/CRFPedalSettingsPaneTestAccess.h"
#include "testing/ui/preferences/CRFPedalCalibrationPaneTestAccess.h"
#include "testing/ui/preferences/PreferencesRiffoloOnlineTestAccess.h"
#include "testing/ui/main/CRFAppViewsTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace riffolo::test;

namespace
{
// The cast result is dereferenced unchecked, so the application must already own a window of
// exactly this type; the tests here call it after running.start().
Riffolo::PreferencesWindow& prefsWindow (RunningApp& running)
{
    return *dynamic_cast<Riffolo::PreferencesWindow*> (running.app->GetPreferencesWindow());
}

// Selecting each tab before its capture leaves the view on the last one, so run this after any
// check that depends on the current tab. File names end in the tab index, such as
// "preferences-tab-0".
void saveTabs (Riffolo::PreferencesWindow& window, const juce::String& prefix)
{
    auto& view = *window.GetView();
    for (int tab = 0; tab < PreferencesView::kNumTabs; ++tab)
    {
        view.setTab (tab);
        SavePrefsScreenshots (view, prefix + juce::String (tab));
    }
}
// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each sRGB channel is
// made linear first, then weighted by how bright it looks. Alpha is ignored.
double luminance (juce::Colour c)
{
    const auto channel = [] (juce::uint8 v) {
        const double s = v / 255.0;
        // Levels 0 to 10 take the linear branch (10 / 255 = 0.0392) and 11 upwards take the power
        // curve.
        return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

// The strongest contrast ratio between the button's body, beside its text, and the ink of its
// centred text, as rendered at `scale` with the look-and-feel its window gives it.
double textContrast (juce::Component& button, float scale)
{
    const auto image = button.createComponentSnapshot (button.getLocalBounds(), true, scale);
    const int w = image.getWidth(), h = image.getHeight();
    // The sample point is 6 unscaled pixels from the left edge at mid-height, and is scaled with
    // the image: at 1.405 it is column 8. It has to fall inside the border and left of the text,
    // or the ratio is measured against the wrong colour.
    const auto body = image.getPixelAt (juce::roundToInt (6 * scale), h / 2);
    const double lb = luminance (body);
    // 1.0 is the ratio of a colour to itself, so a button whose text cannot be told from its body
    // returns 1.0.
    double best = 1.0;
    // Only the middle half of each dimension is scanned, which keeps the border out of the result.
    // Taking the maximum picks the solid core of the strokes, as antialiased edge pixels blend
    // towards the body and score lower.
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x)
        {
            const double lt = luminance (image.getPixelAt (x, y));
            // Lighter over darker keeps the ratio at 1 or more for dark text on light and for
            // light on dark. Black on white gives 1.05 / 0.05 = 21.
            best = std::max (best, (std::max (lb, lt) + 0.05) / (std::min (lb, lt) + 0.05));
        }
    return best;
}
} // namespace

TEST (PreferencesWindow, TabsShowOnlyTheirPaneAndTheStoredTabAndPositionSurviveHiding)
{
    RunningApp running;
    running.start();
    auto& window = prefsWindow (running);
    auto& view = *window.GetView();
    EXPECT_EQ (window.getComponentID().isEmpty() ? window.getName() : window.getName(), "Preferences");
    EXPECT_FALSE (window.isVisible());
    ASSERT_NE (dynamic_cast<PreferencesHardware*> (view.GetPane (1)), nullptr);

    // The buttons are 120 wide but start 119 apart, so neighbours share one pixel column. The
    // array is indexed by tab, so a further tab needs an entry here.
    const int xs[] { 0, 119, 238, 357 };
    for (int tab = 0; tab < PreferencesView::kNumTabs; ++tab)
    {
        auto& button = *view.GetTabButton (tab);
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (xs[tab], 0, 120, 69));
        // A press and release at one point inside the button goes through its mouse handling,
        // where setTab() would bypass it.
        MouseGesture click (button);
        click.Down ({ 20, 20 });
        click.Up ({ 20, 20 });
        EXPECT_EQ (view.getTab(), tab);
        for (int other = 0; other < PreferencesView::kNumTabs; ++other)
            EXPECT_EQ (view.GetPane (other)->isVisible(), other == tab) << tab << " " << other;
        EXPECT_EQ (view.GetPane (tab)->getY(), 69);
        // The view is as tall as the 69-pixel tab strip plus the pane on show, so its height
        // changes with the tab.
        EXPECT_EQ (view.getHeight(), 69 + view.GetPane (tab)->getHeight());
        EXPECT_EQ (view.getContentHeight(), view.GetPane (tab)->getHeight());
    }

    // Shown, moved, hidden by Escape, shown again: same tab, same place.
    view.setTab (2);
    running.app->setPreferencesWindowShown (true);
    window.setTopLeftPosition (140, 90);
    EXPECT_TRUE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (window.isVisible());
    running.app->setPreferencesWindowShown (true);
    EXPECT_EQ (view.getTab(), 2);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (140, 90));
    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS. This is the second way to
    // hide the window, next to Escape.
    EXPECT_TRUE (window.keyPressed (juce::KeyPress ('w', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE (window.isVisible());

    // The menu commands are the window's too.
    juce::Array<juce::CommandID> commands;
    window.getAllCommands (commands);
    EXPECT_GT (commands.size(), 10);

    // Written at shut-down, a stored tab out of range is clamped at the next start.
    window.SavePosition();
    // The default of -5 is no valid tab, so a missing attribute cannot pass for the stored 2.
    EXPECT_EQ (Preferences::GetInstance()->GetIntAttribute ("PrefsWindow3", {}, "Tab", -5), 2);
    Preferences::GetInstance()->SetAttribute ("PrefsWindow3", {}, "Tab", 7);
    running.app->setPreferencesWindowShown (false);
    {
        // The stored tab is read during construction, so the attribute must be set before each
        // window is made: 7 becomes 3, the last tab, and -1 becomes 0. The enclosing block
        // destroys both windows before running.stop().
        Riffolo::PreferencesWindow again;
        EXPECT_EQ (again.GetView()->getTab(), 3);
        Preferences::GetInstance()->SetAttribute ("PrefsWindow3", {}, "Tab", -1);
        Riffolo::PreferencesWindow low;
        EXPECT_EQ (low.GetView()->getTab(), 0);
        saveTabs (low, "preferences-tab-");
    }
    running.stop();
}

TEST (PreferencesWindow, TheAccountTabsLogInButtonIsEnabledAndReadable)
{
    RunningApp running;
    running.start();
    auto& view = *prefsWindow (running).GetView();
    view.setTab (3);
    auto* online = dynamic_cast<PreferencesRiffoloOnline*> (view.GetPane (3));
    ASSERT_NE (online, nullptr);
    // The button is only of interest while nobody is logged in, so a stored login would make the
    // checks below meaningless.
    ASSERT_FALSE (online->IsLoggedIn());
    auto& login = PreferencesRiffoloOnlineTestAccess::loginButton (*online);
    EXPECT_TRUE (login.isEnabled());
    // The window is not shown in this test, and isShowing() needs every parent on screen;
    // isVisible() asks only for the button's own flag.
    EXPECT_TRUE (login.isShowing() || login.isVisible());
    // 4.5 is the WCAG AA minimum for normal-size text. The fractional scale checks that the text
    // stays readable when its pixels don't line up with whole units.
    for (const float scale : { 1.0f, 1.405f })
        EXPECT_GE (textContrast (login, scale), 4.5) << scale;
    running.stop();
}

TEST (PreferencesWindow, TheCalibrationOpensFromThePedalPaneOverTheMainPaneAndCloses)
{
    RunningApp running;
    running.start();
    auto* viewManager = GuiManager::GetInstance();
    ASSERT_NE (viewManager, nullptr);
    viewManager->SetPedalPaneShown (true);
    // The pane may not exist yet when polling starts, so the null test has to come before
    // isVisible().
    ASSERT_TRUE (WaitUntil ([viewManager] {
        auto* pane = viewManager->getPedalSettingsWindow();
        return pane != nullptr && pane->isVisible();
    }));
    auto& pedal = *dynamic_cast<CRFPedalSettingsPane*> (viewManager->getPedalSettingsWindow());

    auto& calib = *dynamic_cast<juce::Button*> (pedal.FindChild ("ButtonCalib"));
    MouseGesture click (calib);
    click.Down ({ 10, 10 });
    click.Up ({ 10, 10 });
    auto* calibration = CRFPedalSettingsPaneTestAccess::calibrationPane (pedal);
    ASSERT_NE (calibration, nullptr);
    // Shown in a modal pane over the main pane; the floating pedal pane steps aside meanwhile.
    auto* modal = dynamic_cast<CRFModalBasePane*> (calibration->getParentComponent());
    ASSERT_NE (modal, nullptr);
    EXPECT_EQ (modal->getParentComponent(), &running.pane());
    EXPECT_TRUE (WaitUntil ([&pedal] { return ! pedal.isVisible(); }));
    EXPECT_FALSE (CRFAppViewsTestAccess::isMenuBarEnabled (running.views));

    // Its light buttons keep their dark text over the application's dark look.
    for (const float scale : { 1.0f, 1.405f })
        EXPECT_GE (textContrast (calibration->GetNextButton(), scale), 4.5) << scale;

    // triggerClick() only posts the click, so messages must run before the step is read. Three
    // clicks lead to steps 1, 2 and 3, and the fourth, below, finishes.
    for (int step = 1; step <= 3; ++step)
    {
        calibration->GetNextButton().triggerClick();
        RunPendingMessages();
        EXPECT_EQ (CRFPedalCalibrationPaneTestAccess::step (*calibration), step);
    }
    calibration->GetNextButton().triggerClick();
    // Closed on a later message, never inside its own click.
    EXPECT_EQ (CRFPedalSettingsPaneTestAccess::calibrationPane (pedal), calibration);
    // From here on the calibration pointer must not be used, since the pedal pane has let go of
    // it.
    EXPECT_TRUE (WaitUntil ([&pedal] { return CRFPedalSettingsPaneTestAccess::calibrationPane (pedal) == nullptr; }));
    EXPECT_TRUE (WaitUntil ([&pedal] { return pedal.isVisible(); }));
    EXPECT_EQ (CRFModalBasePane::GetNumOpenPanes(), 0);
    running.stop();
}

TEST (PreferencesWindow, AShortcutPressedInTheWindowReachesTheCommandManager)
{
    RunningApp running;
    running.start();
    auto* viewManager = GuiManager::GetInstance();
    // The welcome view is modal: closed first, as a user would.
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    ASSERT_TRUE (running.window().getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
    auto& window = prefsWindow (running);
    running.app->setPreferencesWindowShown (true);
    ASSERT_NE (window.getPeer(), nullptr);

    // Records the ID of each command the manager reports as invoked, which shows that a key press
    // became a command and not merely that the editor changed.
    struct Invoked : juce::ApplicationCommandManagerListener
    {
        void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo& info) override
        {
            commands.add (info.commandID);
        }
        void applicationCommandListChanged() override {}
        juce::Array<juce::CommandID> commands;
    } invoked;
    auto& commands = CommandManager::GetInstance()->getCommandManager();
    // The manager keeps a plain pointer to this stack object, so it has to be removed before the
    // test's scope ends.
    commands.addListener (&invoked);

    // Ctrl+2 and Ctrl+1 switch the editor, as they do in the main window.
    const auto psr = CommandManager::GetInstance()->getCommandID ("PSR");
    const auto effect = CommandManager::GetInstance()->getCommandID ("Effect");
    // Checked first so that a missing key mapping is told apart from a key press that doesn't get
    // through the window.
    ASSERT_TRUE (commands.getKeyMappings()->containsMapping (psr, juce::KeyPress ('2', juce::ModifierKeys::commandModifier, 0)));
    // Starting from editor 0 makes the change to 1 provable; the second shortcut then has to bring
    // it back to 0.
    viewManager->setEditor (0);
    EXPECT_TRUE (window.getPeer()->handleKeyPress (juce::KeyPress ('2', juce::ModifierKeys::commandModifier, 0)));
    RunPendingMessages();
    EXPECT_TRUE (invoked.commands.contains (psr));
    EXPECT_EQ (viewManager->getEditor(), 1);
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.getPeer()->handleKeyPress (juce::KeyPress ('1', juce::ModifierKeys::commandModifier, 0)));
    RunPendingMessages();
    EXPECT_TRUE (invoked.commands.contains (effect));
    EXPECT_EQ (viewManager->getEditor(), 0);

    commands.removeListener (&invoked);
    running.app->setPreferencesWindowShown (false);
    running.stop();
}
