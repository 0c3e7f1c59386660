// Look-and-feel drawing that needs real windows (alerts, document windows): runs under Xvfb.
#include "ToolkitTestSupport.h"

#include "ui/toolkit/RFColours.h"

#include <gtest/gtest.h>

using riffolo::test::anyPixel;
using riffolo::test::BareLookAndFeel;
using riffolo::test::Canvas;
using LookAndFeelTest = riffolo::test::LookAndFeelFixture;

TEST_F (LookAndFeelTest, AlertIconAndTextPlacement)
{
    // The text is wrapped at 200 pixels, so each explicit line break, and any wrapping, makes the
    // layout taller.
    const auto layoutOf = [] (const juce::String& text) {
        juce::AttributedString s;
        s.append (text, juce::Font (14.0f), juce::Colours::white);
        juce::TextLayout layout;
        layout.createLayout (s, 200.0f);
        return layout;
    };
    const juce::Rectangle<int> textArea (20, 20, 260, 60);

    juce::AlertWindow info ("t", "m", juce::MessageBoxIconType::InfoIcon);
    info.setSize (300, 100);
    info.setColour (juce::AlertWindow::textColourId, juce::Colours::white);

    {
        auto layout = layoutOf ("Hello");
        Canvas c (300, 100);
        lookAndFeel.drawAlertBox (c.g, info, textArea, layout);
        // The 32 × 32 icon at (10, 10); the text starts 42 right of the text area.
        EXPECT_NE (c.at (14, 26), juce::Colour (Riffolo::BackgroundColour));
        // The icon ends at x 42 and the text starts at 20 + 42 = 62, so no white may appear
        // between 44 and 62.
        EXPECT_FALSE (anyPixel (c.image, { 44, 12, 18, 30 }, [] (juce::Colour p) { return p == juce::Colours::white; }));
        // Thin antialiased strokes need not reach pure white, so a high brightness is accepted
        // here.
        EXPECT_TRUE (anyPixel (c.image, { 62, 12, 20, 30 }, [] (juce::Colour p) { return p.getBrightness() > 0.7f; }));
        EXPECT_EQ (c.at (0, 0), juce::Colour (0xff1e1e1e));
        EXPECT_EQ (c.at (2, 50), juce::Colour (0xff464646));
    }
    {
        // A title and message taller than the icon start at the top of their area, not above it.
        auto layout = layoutOf ("The preferences could not be read\nsecond\nthird\nfourth\nfifth\nsixth");
        // Guards the premise of this case: the layout has to be far taller than the 32 pixel icon,
        // or the checks below would prove nothing.
        ASSERT_GT (layout.getHeight(), 64.0f);
        const juce::Rectangle<int> tallArea (20, 20, 260, juce::roundToInt (layout.getHeight()) + 4);
        // The window grows with the text and keeps 20 pixels free below the area, so nothing is
        // cut off by the canvas.
        info.setSize (300, tallArea.getBottom() + 20);
        Canvas c (300, info.getHeight());
        lookAndFeel.drawAlertBox (c.g, info, tallArea, layout);
        const auto bright = [] (juce::Colour p) { return p == juce::Colours::white; };
        EXPECT_FALSE (anyPixel (c.image, { 62, 0, 200, tallArea.getY() }, bright));
        EXPECT_TRUE (anyPixel (c.image, { 62, tallArea.getY(), 200, 16 }, bright));
        // The next block draws on a 300 × 100 canvas with the same window, so its size has to be
        // put back.
        info.setSize (300, 100);
    }
    {
        // Without the footer art: no icon, and the text keeps its area.
        BareLookAndFeel bare;
        auto layout = layoutOf ("Hello");
        Canvas c (300, 100);
        bare.drawAlertBox (c.g, info, textArea, layout);
        EXPECT_EQ (c.at (14, 26), juce::Colour (Riffolo::BackgroundColour));
        // The text now begins at the area's own left edge, x 20, instead of 62.
        EXPECT_TRUE (anyPixel (c.image, { 20, 20, 20, 20 }, [] (juce::Colour p) { return p.getBrightness() > 0.7f; }));
    }
}

TEST_F (LookAndFeelTest, DocumentWindowButtons)
{
    juce::DocumentWindow window ("w", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    juce::TextButton close, minimise, maximise;
    lookAndFeel.positionDocumentWindowButtons (window, 0, 0, 400, 24, &minimise, &maximise, &close, false);
    // From the right, close ends at 374 + 21 = 395, 5 short of the edge. Maximise sits 26 further
    // left, a button's width plus a gap of 5, and minimise follows directly at 348 − 21 = 327.
    EXPECT_EQ (close.getX(), 374);
    EXPECT_EQ (maximise.getX(), 348);
    EXPECT_EQ (minimise.getX(), 327);
    EXPECT_EQ (close.getWidth(), 21);

    lookAndFeel.positionDocumentWindowButtons (window, 0, 0, 400, 24, &minimise, &maximise, &close, true);
    // On the left the buttons stand 21 apart without a gap, and minimise comes before maximise.
    EXPECT_EQ (close.getX(), 4);
    EXPECT_EQ (minimise.getX(), 25);
    EXPECT_EQ (maximise.getX(), 46);
}
