#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "testing/ui/toolkit/TooltipTestAccess.h"

#include <gtest/gtest.h>

namespace
{
// The window with the mouse, the active state and the displays under the test's control.
class TestTooltip : public Tooltip
{
public:
    using Tooltip::Tooltip;

    juce::Component* underMouse = nullptr;
    bool active = true;
    juce::Component* activeWindow = nullptr;
    std::vector<juce::Rectangle<int>> displays { { 0, 0, 1280, 1024 } };

protected:
    juce::Component* FindComponentUnderMouse() override { return underMouse; }
    bool IsApplicationActive() override { return active; }
    juce::Component* GetActiveWindow() override { return activeWindow; }
    juce::Rectangle<int> GetDisplayArea (juce::Point<int> point) override
    {
        for (const auto& d : displays)
            if (d.contains (point))
                return d;
        return displays.front();
    }
};

class TipButton : public CRFTextButton
{
public:
    explicit TipButton (const juce::String& tip)
    {
        setTooltip (tip);
        setSize (40, 20);
    }
};

class TooltipTest : public riffolo::test::LookAndFeelFixture
{
protected:
    void SetUp() override
    {
        LookAndFeelFixture::SetUp();
        tooltip = std::make_unique<TestTooltip>();
        host.m_pTooltip = tooltip.get();
        for (auto* b : { &a, &b })
        {
            desk.addAndMakeVisible (*b);
        }
        desk.setBounds (100, 100, 400, 300);
        a.setTopLeftPosition (10, 10);
        b.setTopLeftPosition (100, 10);
    }
    void TearDown() override
    {
        host.m_pTooltip = nullptr;
        tooltip.reset();
        LookAndFeelFixture::TearDown();
    }

    // Ticks until the window shows or the limit passes; the number of ticks it took.
    int ticksUntilVisible (int limit = 200)
    {
        for (int i = 1; i <= limit; ++i)
        {
            tooltip->Tick();
            if (tooltip->isVisible())
                return i;
        }
        return -1;
    }
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            tooltip->Tick();
    }

    riffolo::test::ToolkitTestHost host;
    std::unique_ptr<TestTooltip> tooltip;
    juce::Component desk;
    TipButton a { "first" };
    TipButton b { "second" };
};
} // namespace

TEST_F (TooltipTest, ATipAppearsOnTheSixtyFirstTickBelowTheComponentsCorner)
{
    tooltip->underMouse = &a;
    EXPECT_EQ (ticksUntilVisible(), 61);
    EXPECT_EQ (tooltip->GetText(), "first");
    const auto corner = a.getScreenBounds().getBottomRight();
    EXPECT_EQ (tooltip->getPosition(), corner);
    EXPECT_EQ (tooltip->getBounds().getWidth(), lookAndFeel.getTooltipBounds ("first", {}, {}).getWidth());
}

TEST_F (TooltipTest, ThePollSleepsWhileNothingChangesAndTheMouseWakesIt)
{
    using riffolo::test::WaitUntil;
    ASSERT_TRUE (tooltip->IsPolling());
    EXPECT_TRUE (WaitUntil ([&] { return ! tooltip->IsPolling(); }));
    EXPECT_FALSE (tooltip->isOnDesktop()) << "no native window while no tip shows";

    desk.addToDesktop (0);
    desk.setVisible (true);
    riffolo::test::PeerMouse mouse (desk);
    mouse.Move (a, { 5, 5 });
    EXPECT_TRUE (tooltip->IsPolling());

    // The tip comes after its delay as before, in a window of its own while it shows.
    tooltip->underMouse = &a;
    EXPECT_TRUE (WaitUntil ([&] { return tooltip->isVisible(); }));
    EXPECT_TRUE (tooltip->isOnDesktop());
    EXPECT_EQ (tooltip->getScreenPosition(), a.getScreenBounds().getBottomRight());
    tooltip->underMouse = nullptr;
    mouse.Move (desk, { 300, 200 });
    EXPECT_TRUE (WaitUntil ([&] { return ! tooltip->isVisible() && ! tooltip->IsPolling(); }));
    EXPECT_FALSE (tooltip->isOnDesktop());

    // A forced display wakes it too.
    tooltip->SetForcedComponent (&a);
    EXPECT_TRUE (tooltip->IsPolling());
    desk.removeFromDesktop();
}

TEST_F (TooltipTest, TheCountdownContinuesAcrossComponents)
{
    tooltip->underMouse = &a;
    ticks (31);
    EXPECT_FALSE (tooltip->isVisible());
    tooltip->underMouse = &b;
    EXPECT_EQ (ticksUntilVisible(), 30);
    EXPECT_EQ (tooltip->GetText(), "second");

    // Moving to a component with nothing to show hides the tip and disarms the delay.
    juce::Component plain;
    tooltip->underMouse = &plain;
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());
    EXPECT_FALSE (TooltipTestAccess::isDelayStarted (*tooltip));
}

TEST_F (TooltipTest, ComponentsWithoutTheMixInOrDisabledNeverGetATip)
{
    struct Plain : juce::Component, juce::SettableTooltipClient
    {
    } plain;
    plain.setTooltip ("plain");
    tooltip->underMouse = &plain;
    EXPECT_EQ (ticksUntilVisible (150), -1);

    a.setEnabled (false);
    tooltip->underMouse = &a;
    EXPECT_EQ (ticksUntilVisible (150), -1);
}

TEST_F (TooltipTest, ShownForciblyIfIntervalSkipsTheDelay)
{
    tooltip->underMouse = &a;
    a.ShowTooltipForciblyIfInterval (true);
    EXPECT_EQ (ticksUntilVisible(), 1);

    // Hiding the tip while the mouse is still over it clears the flag.
    tooltip->hide (&a);
    EXPECT_FALSE (a.IsTooltipShownForciblyIfInterval());
}

TEST_F (TooltipTest, AForcedDisplayLastsItsTicksWhileTheMouseIsElsewhere)
{
    CRFKnob knob ("k");
    knob.setTooltip ("0.5");
    desk.addAndMakeVisible (knob);
    knob.setBounds (200, 10, 40, 40);

    knob.ShowTooltipForciblyIfNotUnuderMouseComp (100);
    EXPECT_EQ (TooltipTestAccess::forcedComponent (*tooltip), &knob);
    EXPECT_EQ (ticksUntilVisible(), 1);
    EXPECT_EQ (tooltip->GetText(), "0.5");
    ticks (99);
    EXPECT_TRUE (tooltip->isVisible());
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());

    // Hovering another component that has a tip ends it early.
    knob.ShowTooltipForciblyIfNotUnuderMouseComp (100);
    ticks (5);
    tooltip->underMouse = &a;
    ticks (1);
    EXPECT_EQ (TooltipTestAccess::forcedComponent (*tooltip), nullptr);
}

TEST_F (TooltipTest, TipsStayInsideTheirDisplay)
{
    // Right edge: the tip's right edge 5 pixels inside; bottom: directly above the component.
    desk.setBounds (1180, 950, 100, 74);
    a.SetTooltipOffset (0, 7);
    a.setTopLeftPosition (55, 40);
    tooltip->underMouse = &a;
    ticks (61);
    ASSERT_TRUE (tooltip->isVisible());
    EXPECT_EQ (tooltip->getRight(), 1280 - 5);
    EXPECT_EQ (tooltip->getBottom(), a.getScreenY());

    // Two displays side by side: a tip at the first display's right edge stays on that display.
    tooltip->hide (&a);
    tooltip->displays = { { 0, 0, 1280, 1024 }, { 1280, 0, 1280, 1024 } };
    desk.setBounds (1180, 100, 100, 74);
    a.SetTooltipOffset (0, 0);
    ticks (61);
    ASSERT_TRUE (tooltip->isVisible());
    EXPECT_EQ (tooltip->getRight(), 1280 - 5);
}

TEST_F (TooltipTest, ANewTextResizesButDoesNotMoveTheTip)
{
    tooltip->underMouse = &a;
    ticks (61);
    const auto position = tooltip->getPosition();
    const int width = tooltip->getWidth();
    a.setTopLeftPosition (20, 20);
    a.setTooltip ("a much longer text than before");
    ticks (1);
    EXPECT_EQ (tooltip->getPosition(), position);
    EXPECT_GT (tooltip->getWidth(), width);

    a.m_bRepositionOnEveryShow = true;
    a.setTooltip ("moved");
    ticks (1);
    EXPECT_EQ (tooltip->getPosition(), a.getScreenBounds().getBottomRight());
}

TEST_F (TooltipTest, NoTipWhileTheApplicationIsInactiveOrTipsAreOff)
{
    tooltip->underMouse = &a;
    ticks (61);
    ASSERT_TRUE (tooltip->isVisible());
    tooltip->active = false;
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());

    tooltip->active = true;
    EXPECT_EQ (ticksUntilVisible(), 61);
    host.SetTooltipEnabled (false);
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());
}

TEST_F (TooltipTest, ATipGoesWithItsComponentAndNeverShowsEmpty)
{
    // A forced tip (a marker's time) whose component is deleted while the mouse is elsewhere.
    auto knob = std::make_unique<CRFKnob> ("k");
    knob->setTooltip ("0:12.5");
    desk.addAndMakeVisible (*knob);
    knob->setBounds (200, 10, 40, 40);
    knob->ShowTooltipForciblyIfNotUnuderMouseComp (100);
    ASSERT_EQ (ticksUntilVisible(), 1);
    knob.reset();
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());

    // A tip whose text went empty leaves no empty frame behind.
    tooltip->underMouse = &a;
    ASSERT_EQ (ticksUntilVisible(), 61);
    a.setTooltip ({});
    tooltip->UpdateTextWithoutTimer ({});
    EXPECT_FALSE (tooltip->isVisible());
}

TEST_F (TooltipTest, OnlyTheFrontWindowsComponentsShowTheirTips)
{
    juce::TopLevelWindow main ("main", false), prefs ("prefs", false);
    TipButton inMain { "main tip" }, inPrefs { "prefs tip" };
    main.addAndMakeVisible (inMain);
    prefs.addAndMakeVisible (inPrefs);
    host.m_pMainWindow = &main;
    host.m_pPreferencesWindow = &prefs;
    tooltip = std::make_unique<TestTooltip>();

    struct Case
    {
        TipButton* hovered;
        juce::Component* front;
        bool shows;
    };
    const Case cases[] {
        { &inMain, &main, true },
        { &inMain, &prefs, false }, // the preferences window lies over the main one
        { &inPrefs, &prefs, true },
        { &inPrefs, &main, false },
        { &a, &prefs, true },       // a floating pane's component: its own window
    };
    for (const auto& c : cases)
    {
        tooltip->underMouse = nullptr;
        ticks (1);
        tooltip->activeWindow = c.front;
        tooltip->underMouse = c.hovered;
        EXPECT_EQ (ticksUntilVisible() > 0, c.shows) << c.hovered->getTooltip();
    }

    // A tip up in the main window goes when the preferences window comes to the front.
    tooltip->underMouse = nullptr;
    ticks (1);
    tooltip->activeWindow = &main;
    tooltip->underMouse = &inMain;
    ASSERT_GT (ticksUntilVisible(), 0);
    tooltip->activeWindow = &prefs;
    ticks (1);
    EXPECT_FALSE (tooltip->isVisible());
    host.m_pMainWindow = nullptr;
    host.m_pPreferencesWindow = nullptr;
}
