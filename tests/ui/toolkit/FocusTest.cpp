// The tooltip's activity check with real windows: it needs the display's keyboard focus.
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"

#include <gtest/gtest.h>

using TooltipFocusTest = riffolo::test::LookAndFeelFixture;

// Drives one tooltip through three situations: main window active, preferences window active,
// neither active. Each change of window is waited for, because the window system grants focus in
// its own time, and then a single Tick makes the tooltip look at the windows again.
TEST_F (TooltipFocusTest, OnlyTheMainOrPreferencesWindowMakesTheApplicationActive)
{
    // The real activity check, with real windows.
    riffolo::test::ToolkitTestHost host;
    CRFTextButton a;
    // The tip needs a text, or there would be nothing to show in any of the three situations.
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
    // A display that never gives focus cannot run this check, so the test is skipped and does not
    // fail.
    if (! riffolo::test::WaitUntil ([&] { return main.isActiveWindow(); }, 3000))
        GTEST_SKIP() << "the display grants no focus";

    a.ShowTooltipForciblyIfNotUnuderMouseComp (10);
    // The component is forced, so the result does not depend on where the pointer happens to be.
    real.SetForcedComponent (&a);
    real.Tick();
    EXPECT_TRUE (real.isVisible());
    EXPECT_TRUE (real.isOnDesktop());
    EXPECT_EQ (real.getName(), "RFTooltip");

    // The preferences window active instead: tips still show.
    preferences.setBounds (300, 10, 200, 200);
    preferences.setVisible (true);
    preferences.toFront (true);
    // Both conditions are needed: with the main window still active, the tip would prove nothing
    // about the preferences window. Focus was granted before, so a timeout here is a failure and
    // no reason to skip.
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

// A clicked knob shows its focus as a disc behind the round knob: the corners of its square stay
// as they were, the middle lights.
TEST_F (TooltipFocusTest, KnobFocusFollowsTheRoundKnob)
{
    const auto strip = Riffolo::Picture::Load ("Knob");
    ASSERT_TRUE (strip.isValid());
    struct Panel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Riffolo::BackgroundColour)); }
    } panel;
    // Two equal knobs side by side; only the first is clicked, so the saved picture shows both
    // looks.
    CRFKnob focused ({}, strip, 101), other ({}, strip, 101);
    for (auto* knob : { &focused, &other })
    {
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob->setRange (0.0, 1.0);
        knob->setValue (0.6, false, false);
        knob->m_cFocusColour = juce::Colour (Riffolo::SelectedColour);
        panel.addAndMakeVisible (*knob);
    }
    focused.setTopLeftPosition (10, 10);
    other.setTopLeftPosition (60, 10);
    panel.setSize (110, 60);

    juce::DocumentWindow window ("knobs", juce::Colour (Riffolo::BackgroundColour), 0, true);
    // The window does not own the panel, which is a local object, and it resizes itself to fit.
    window.setContentNonOwned (&panel, true);
    window.setTopLeftPosition (40, 40);
    window.setVisible (true);
    window.toFront (true);
    if (! riffolo::test::WaitUntil ([&] { return window.isActiveWindow(); }, 3000))
        GTEST_SKIP() << "the display grants no focus";

    // Rendered before the click, as the reference without focus.
    const auto before = riffolo::test::Render (focused);
    riffolo::test::PeerMouse mouse (window);
    // Pressed and released at the same point, so the value does not move and a changed pixel comes
    // from the focus, not from another frame of the strip.
    mouse.Down (focused, { 20, 20 });
    mouse.Up (focused, { 20, 20 });
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return focused.hasKeyboardFocus (true); }, 3000));
    const auto after = riffolo::test::Render (focused);

    const int w = focused.getWidth(), h = focused.getHeight();
    // The corners are sampled two pixels in from each edge; w - 3 mirrors 2, as the last column is
    // w - 1.
    for (const auto corner : { juce::Point<int> (2, 2), { w - 3, 2 }, { 2, h - 3 }, { w - 3, h - 3 } })
        EXPECT_EQ (after.getPixelAt (corner.x, corner.y), before.getPixelAt (corner.x, corner.y)) << corner.toString();
    // One changed pixel is enough, and both loops stop at the first.
    bool lit = false;
    for (int y = 0; y < h && ! lit; ++y)
        for (int x = 0; x < w && ! lit; ++x)
            lit = after.getPixelAt (x, y) != before.getPixelAt (x, y);
    EXPECT_TRUE (lit);

    riffolo::test::SaveScreenshot (panel, "knob-focus");
    window.setVisible (false);
}
