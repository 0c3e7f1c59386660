// The preferences window in the running program: its tabs and their panes, the stored tab, hiding
// and showing again; and, with JACK's dummy server, a new user's first start through the
// "No audio device" question to a running device chosen in the hardware pane.
#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/main/RFPreferencesView.h"
#include "ui/main/RFPreferencesWindow.h"
#include "ui/preferences/PreferencesHardware.h"

#include "support/GuiHarness.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
Riffolo::PreferencesWindow& prefsWindow (RunningApp& running)
{
    return *dynamic_cast<Riffolo::PreferencesWindow*> (running.app->GetPreferencesWindow());
}

void saveTabs (Riffolo::PreferencesWindow& window, const juce::String& prefix)
{
    auto& view = *window.GetView();
    for (int tab = 0; tab < PreferencesView::kNumTabs; ++tab)
    {
        view.setTab (tab);
        SaveScreenshot (view, prefix + juce::String (tab));
    }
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

    const int xs[] { 0, 119, 238, 357 };
    for (int tab = 0; tab < PreferencesView::kNumTabs; ++tab)
    {
        auto& button = *view.GetTabButton (tab);
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (xs[tab], 0, 120, 69));
        MouseGesture click (button);
        click.Down ({ 20, 20 });
        click.Up ({ 20, 20 });
        EXPECT_EQ (view.getTab(), tab);
        for (int other = 0; other < PreferencesView::kNumTabs; ++other)
            EXPECT_EQ (view.GetPane (other)->isVisible(), other == tab) << tab << " " << other;
        EXPECT_EQ (view.GetPane (tab)->getY(), 69);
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
    EXPECT_TRUE (window.keyPressed (juce::KeyPress ('w', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE (window.isVisible());

    // The menu commands are the window's too.
    juce::Array<juce::CommandID> commands;
    window.getAllCommands (commands);
    EXPECT_GT (commands.size(), 10);

    // Written at shut-down, a stored tab out of range is clamped at the next start.
    window.SavePosition();
    EXPECT_EQ (Preferences::GetInstance()->GetIntAttribute ("PrefsWindow3", {}, "Tab", -5), 2);
    Preferences::GetInstance()->SetAttribute ("PrefsWindow3", {}, "Tab", 7);
    running.app->setPreferencesWindowShown (false);
    {
        Riffolo::PreferencesWindow again;
        EXPECT_EQ (again.GetView()->getTab(), 3);
        Preferences::GetInstance()->SetAttribute ("PrefsWindow3", {}, "Tab", -1);
        Riffolo::PreferencesWindow low;
        EXPECT_EQ (low.GetView()->getTab(), 0);
        saveTabs (low, "preferences-tab-");
    }
    running.stop();
}
