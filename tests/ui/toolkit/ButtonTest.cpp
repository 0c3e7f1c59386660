/*
 * Checks the toolkit text button by painting it into small canvases and reading pixels back, and
 * by stepping a test host's clock for blinking. Image strips are built from flat cells whose
 * colour encodes column and row, so one sampled pixel tells which cell was drawn. The state picks
 * the row and the mouse flags pick the column; a second group of tests leaves the image out and
 * looks for the text colours instead. The blink tests need a live host before SetBlink is called,
 * because the button registers with it for ticks.
 */
#include "ui/toolkit/CRFTextButton.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "support/PictureFixture.h"

#include <gtest/gtest.h>

using riffolo::test::Canvas;

namespace
{
// A strip whose every cell is one flat colour: red = column × 80, green = row × 80.
juce::Image cellStrip (int cellW, int cellH, int rows)
{
    // Sizes are in points: three columns for normal, over and pressed, and one row per state or
    // blink picture.
    juce::Image strip (juce::Image::ARGB, cellW * 3, cellH * rows, true);
    juce::Graphics g (strip);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Cell (2, 1) becomes red 160, green 80. With at most three rows the products stop at
            // 160, so the casts to uint8 lose nothing.
            g.setColour (juce::Colour ((juce::uint8) (column * 80), (juce::uint8) (row * 80), 200, (juce::uint8) 255));
            g.fillRect (column * cellW, row * cellH, cellW, cellH);
        }
    return riffolo::test::AtPictureScale (strip);
}

juce::Colour cellColour (int column, int row)
{
    // Must stay the same formula as in cellStrip, since the tests compare the colours exactly.
    return juce::Colour ((juce::uint8) (column * 80), (juce::uint8) (row * 80), 200, (juce::uint8) 255);
}

juce::Colour paintedCentre (CRFTextButton& button, bool over, bool down)
{
    Canvas c (button.getWidth(), button.getHeight());
    button.paintButton (c.g, over, down);
    // Sampled at mid-width, two rows below the top edge. The cells are flat, so one pixel stands
    // for the whole cell.
    return c.at (button.getWidth() / 2, 2);
}

using ButtonTest = riffolo::test::LookAndFeelFixture;
} // namespace

TEST_F (ButtonTest, CellsByMouseAndState)
{
    CRFTextButton button ("b");
    // A strip of 90 by 60 points with two rows gives a cell of 30 by 30, and the button takes that
    // size.
    button.SetImage (cellStrip (30, 30, 2), 2);
    EXPECT_EQ (button.getBounds().getWidth(), 30);
    EXPECT_EQ (button.getBounds().getHeight(), 30);

    button.SetState (1);
    // With both flags set the pressed column wins over the hover column.
    EXPECT_EQ (paintedCentre (button, true, true), cellColour (2, 1)); // the cell at (60, 30)
    EXPECT_EQ (paintedCentre (button, true, false), cellColour (1, 1));
    button.SetState (0);
    EXPECT_EQ (paintedCentre (button, false, false), cellColour (0, 0));

    // Stretched over a larger button; drawn at the disabled opacity when disabled.
    button.setSize (60, 40);
    EXPECT_EQ (paintedCentre (button, false, false), cellColour (0, 0));
    button.setEnabled (false);
    // Half opacity is 0.5 × 255 = 127.5, and 0.4 below gives 102; the tolerance of 1 absorbs the
    // rounding.
    EXPECT_NEAR (paintedCentre (button, false, false).getAlpha(), 128, 1);
    button.m_fDisabledOpacity = 0.4f;
    EXPECT_NEAR (paintedCentre (button, false, false).getAlpha(), 102, 1);
    EXPECT_FALSE (button.IsTooltipVisible());
}

TEST_F (ButtonTest, HintsAndTooltips)
{
    CRFTextButton button;
    // A double hash becomes a line break, while the single one further down stays as typed.
    button.SetHint ("Play##or pause");
    EXPECT_EQ (button.GetHint(), "Play\nor pause");
    // The hint is followed by a line break even while the tooltip text is empty; without a hint no
    // break is added.
    EXPECT_EQ (button.getTooltip(), "Play\nor pause\n");
    button.setTooltip ("Space");
    EXPECT_EQ (button.getTooltip(), "Play\nor pause\nSpace");

    CRFTextButton plain;
    plain.SetHint ("one # two");
    EXPECT_EQ (plain.GetHint(), "one # two");
    CRFTextButton noHint;
    noHint.setTooltip ("text");
    EXPECT_EQ (noHint.getTooltip(), "text");
}

TEST_F (ButtonTest, BlinkingFollowsTheIdleClock)
{
    // Declared before the button so that it is destroyed after it: the button is still registered
    // when the test ends.
    riffolo::test::ToolkitTestHost host;
    CRFTextButton button;
    button.SetImage (cellStrip (10, 10, 3), 3);
    button.SetState (0);

    button.SetBlink (2, 500);
    EXPECT_TRUE (host.IsListening (&button));
    EXPECT_EQ (button.GetShownRow(), 2); // the blink row first

    // The phase starts at the period, so the first tick already wraps to the state row; after that,
    // at 20 ms per tick, each half lasts 12 to 13 ticks of 200 ms (about 2.5 s).
    std::vector<int> changeTicks;
    // Sixty ticks leave room for the change at tick 1 and at least four more, even if each half
    // takes 13 ticks.
    for (int tick = 1; tick <= 60; ++tick)
    {
        const int before = button.GetShownRow();
        host.Tick200();
        if (button.GetShownRow() != before)
            changeTicks.push_back (tick);
    }
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_GE (changeTicks.size(), 4u);
    EXPECT_EQ (changeTicks[0], 1);
    for (size_t i = 1; i < changeTicks.size(); ++i)
    {
        // Half of 500 is 250, and 250 / 20 is 12.5 ticks, so the halves may differ by one tick.
        const int half = changeTicks[i] - changeTicks[i - 1];
        EXPECT_TRUE (half == 12 || half == 13) << half;
    }

    // A negative row ends the blinking, and the state row is back after the next tick.
    button.SetBlink (-1, 500);
    host.Tick200();
    EXPECT_EQ (button.GetShownRow(), 0);
    EXPECT_TRUE (host.IsListening (&button)); // the registration stays
}

TEST_F (ButtonTest, APeriodBelowTwoNeverBlinks)
{
    riffolo::test::ToolkitTestHost host;
    CRFTextButton button;
    button.SetImage (cellStrip (10, 10, 3), 3);
    for (int period : { 0, 1 })
    {
        // Row 2 exists in this three-row strip, so only the period can keep the state row 0 on
        // show.
        button.SetBlink (2, period);
        for (int tick = 0; tick < 5; ++tick)
        {
            host.Tick200();
            EXPECT_EQ (button.GetShownRow(), 0) << period;
        }
    }
}

TEST_F (ButtonTest, TextColoursWithoutAnImage)
{
    // Two states: the on colour when the state differs from the pressed look.
    CRFTextButton button ("b", "ON");
    button.setNumState (2);
    button.m_Font = juce::Font (20.0f, juce::Font::bold);
    button.setSize (60, 30);
    const auto brightest = [&] (bool down) {
        Canvas c (60, 30);
        button.paintButton (c.g, false, down);
        juce::Colour best;
        // Taking the pixel with the most green finds the text without knowing where the glyphs
        // fall.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                if (c.at (x, y).getGreen() > best.getGreen())
                    best = c.at (x, y);
        return best;
    };
    button.SetState (1);
    EXPECT_GT (brightest (false).getGreen(), 0x90); // orange text over the dark body
    EXPECT_LT (brightest (false).getBlue(), 0x40);
    button.SetState (0);
    EXPECT_GT (brightest (false).getBlue(), 0x90); // grey text
}

TEST_F (ButtonTest, WithoutAnImageTheTextIsDrawnOnceUnderAnyLook)
{
    // A look that would draw the framework's own text too.
    struct CountingLook : juce::LookAndFeel_V4
    {
        void drawButtonText (juce::Graphics& g, juce::TextButton& b, bool over, bool down) override
        {
            // Counts the call and still draws, so a framework text pass would show both in the
            // counter and on the canvas.
            ++calls;
            juce::LookAndFeel_V4::drawButtonText (g, b, over, down);
        }
        int calls = 0;
    } look;

    CRFTextButton button ("b", "Start");
    button.setLookAndFeel (&look);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffbbbbbb));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff222222));
    button.setSize (108, 32);
    for (const bool down : { false, true })
    {
        Canvas c (108, 32, juce::Colour (0xffbbbbbb));
        button.paintButton (c.g, false, down);
        // The body colour is read from the painted result, left of the text, so a changed body
        // while pressed is not counted as ink.
        const auto body = c.at (8, 16);
        const auto differs = [body] (juce::Colour p) {
            return std::abs (p.getRed() - body.getRed()) + std::abs (p.getGreen() - body.getGreen())
                       + std::abs (p.getBlue() - body.getBlue())
                   > 60;
        };
        int ink = 0;
        // The scanned area stays clear of the button's edges, whose outline would otherwise count
        // as ink.
        for (int y = 4; y < 28; ++y)
            for (int x = 20; x < 88; ++x)
                ink += differs (c.at (x, y)) ? 1 : 0;
        EXPECT_GT (ink, 20) << down; // its own text, dark, or the on colour while pressed
    }
    EXPECT_EQ (look.calls, 0);
    // Detaches the local look before it goes out of scope.
    button.setLookAndFeel (nullptr);
}
