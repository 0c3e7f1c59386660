// The tooltip's activity check with real windows: it needs the display's keyboard focus.
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"

#include <gtest/gtest.h>

using TooltipFocusTest = riffolo::test::LookAndFeelFixture;

TEST_F (TooltipFocusTest, OnlyTheMainOrPreferencesWindowMakesTheApplicationActive)
{
    // The real activity check, with real windows.
    riffolo::test::ToolkitTestHost host;
    CRFTextButton a;
    a.setTooltip ("first");
    a.setSize (40, 20);
    juce::DocumentWindow main ("main", juce::Colours::black, 0, true);
    juce::DocumentWindow preferences ("preferences", juce::Colours::black, 0, true);
    host.m_pMainWindow = &main;
    Tooltip real;
    real.setPreferencesWindows (&preferences);
    main.setBounds (10, 10, 200, 200);
    main.setVisible (true);
    main.toFront (true);
    if (! riffolo::test::WaitUntil ([&] { return main.isActiveWindow(); }, 3000))
        GTEST_SKIP() << "the display grants no focus";

    a.ShowTooltipForciblyIfNotUnuderMouseComp (10);
    real.SetForcedComponent (&a);
    real.Tick();
    EXPECT_TRUE (real.isVisible());
    EXPECT_TRUE (real.isOnDesktop());
    EXPECT_EQ (real.getName(), "RFTooltip");

    // The preferences window active instead: tips still show.
    preferences.setBounds (300, 10, 200, 200);
    preferences.setVisible (true);
    preferences.toFront (true);
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return preferences.isActiveWindow() && ! main.isActiveWindow(); }, 3000));
    real.Tick();
    EXPECT_TRUE (real.isVisible());

    // Neither active: the tip goes within one tick.
    preferences.setVisible (false);
    main.setVisible (false);
    EXPECT_TRUE (riffolo::test::WaitUntil ([&] { return ! main.isActiveWindow() && ! preferences.isActiveWindow(); }, 3000));
    real.Tick();
    EXPECT_FALSE (real.isVisible());
}
