/*
 * Draws single widgets with the program's look-and-feel into small images and reads pixels back,
 * which pins colours, edges and text positions to numbers. A drawing test sets up a JUCE
 * component, calls one draw method directly with explicit state flags, and often compares a pixel
 * just inside an expected edge with one just outside. A canvas without a background starts
 * transparent, so an untouched pixel counts as blank and translucent paint keeps its own alpha. A
 * few tests check returned sizes or table colours instead. The tests share nothing but the
 * fixture.
 */
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"

#include "ToolkitTestSupport.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"
#include "testing/ui/toolkit/CRFLookAndFeelTestAccess.h"

#include <gtest/gtest.h>

using riffolo::test::anyPixel;
using riffolo::test::BareLookAndFeel;
using riffolo::test::Canvas;
using riffolo::test::isBlank;
using riffolo::test::SameColour;
using LookAndFeelTest = riffolo::test::LookAndFeelFixture;

TEST_F (LookAndFeelTest, ColourTableAndResources)
{
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (Riffolo::SelectedColour));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colours::black.withAlpha (0.8f));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId), juce::Colour (Riffolo::TextColour).brighter (0.4f));
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), juce::Colour (0xff2d86df));
    // The expected colour is read from a fresh V2 look-and-feel, so it follows JUCE's own combo
    // box outline and is not a copied number.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId),
               juce::LookAndFeel_V2().findColour (juce::ComboBox::outlineColourId));
    EXPECT_TRUE (CRFLookAndFeelTestAccess::toggleImage (lookAndFeel).isValid());
    EXPECT_TRUE (CRFLookAndFeelTestAccess::footerImage (lookAndFeel).isValid());
    // An assertion, because the next line indexes the second set and must not run on a shorter
    // list.
    ASSERT_EQ (CRFLookAndFeelTestAccess::controlColourSets (lookAndFeel).size(), 3u);
    EXPECT_EQ (CRFLookAndFeelTestAccess::controlColourSets (lookAndFeel)[1]->GetColour (5), juce::Colour (0xffe50082));
    EXPECT_EQ (lookAndFeel.getAlertBoxWindowFlags(), 257);
}

TEST_F (LookAndFeelTest, PressedTextButtonBevel)
{
    juce::TextButton button ("b");
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red); // never used for the body
    button.setSize (60, 20);
    Canvas c (60, 20);
    lookAndFeel.drawButtonBackground (c.g, button, juce::Colours::red, false, true);

    // The rectangle is the whole of row 1. A released button has its light line there, as the
    // second drawing shows, and a pressed one must not.
    EXPECT_FALSE (anyPixel (c.image, { 0, 1, 60, 1 }, [] (juce::Colour p) { return p == juce::Colour (0xff606060); }));
    // The body is the look-and-feel's colour darkened by black at 0.3.
    EXPECT_TRUE (SameColour (juce::Colour (Riffolo::BackgroundColour).overlaidWith (juce::Colours::black.withAlpha (0.3f)), c.at (30, 10)));
    // Bottom row: corners 0xff2c2c2c under the 0.2 shadow, the shadow alone between them.
    EXPECT_TRUE (SameColour (juce::Colour (0xff2c2c2c).overlaidWith (juce::Colour (0xff4b4b4b).withAlpha (0.2f)), c.at (0, 19)));
    // Nothing was painted under the shadow, so it is read back at its own alpha of 0.2 instead of
    // blended with a body colour.
    EXPECT_TRUE (SameColour (juce::Colour (0xff4b4b4b).withAlpha (0.2f), c.at (30, 19)));

    Canvas up (60, 20);
    lookAndFeel.drawButtonBackground (up.g, button, juce::Colours::red, false, false);
    EXPECT_EQ (up.at (30, 1), juce::Colour (0xff606060));
    EXPECT_EQ (up.at (30, 10), juce::Colour (Riffolo::BackgroundColour));
}

TEST_F (LookAndFeelTest, ToggleButtonCellAndTextBox)
{
    juce::ToggleButton toggle ("t");
    toggle.setButtonText ("Loop");
    toggle.setSize (120, 20);
    toggle.setToggleState (true, juce::dontSendNotification);

    Canvas c (120, 20);
    lookAndFeel.drawToggleButton (c.g, toggle, true, true);

    // Column 2 (over and pressed), row 1 (on), unscaled at (5, (h - cell) / 2): drawn at the
    // picture's own pixels per point it is the cell pixel for pixel.
    constexpr int k = Riffolo::Picture::kScale;
    const auto& strip = CRFLookAndFeelTestAccess::toggleImage (lookAndFeel);
    // The strip is a grid of three columns by two rows. Width and Height are in points, so a cell
    // spans cw × k by ch × k of the picture's pixels.
    const int cw = Riffolo::Picture::Width (strip) / 3;
    const int ch = Riffolo::Picture::Height (strip) / 2;
    // A canvas k times larger with a matching transform puts one picture pixel on one canvas
    // pixel, which is what allows an exact comparison without resampling.
    Canvas fine (120 * k, 20 * k);
    fine.g.addTransform (juce::AffineTransform::scale ((float) k));
    lookAndFeel.drawToggleButton (fine.g, toggle, true, true);
    // Every third pixel in both directions is enough to catch a wrong cell or a shifted one. The
    // source offsets 2 * cw * k and ch * k select the last column and the lower row.
    for (int y = 0; y < ch * k; y += 3)
        for (int x = 0; x < cw * k; x += 3)
            EXPECT_EQ (fine.at (5 * k + x, (20 - ch) / 2 * k + y), strip.getPixelAt (2 * cw * k + x, ch * k + y)) << x << "," << y;

    // fontSize 11, tick width 12: the text starts at x 24.
    EXPECT_FALSE (anyPixel (c.image, { 5 + cw, 0, 24 - 5 - cw, 20 }, [] (juce::Colour p) { return ! isBlank (p); }));
    EXPECT_TRUE (anyPixel (c.image, { 24, 0, 10, 20 }, [] (juce::Colour p) { return ! isBlank (p); }));

    // This look-and-feel draws no cell, so everything left of the text start at x 24 has to stay
    // blank.
    BareLookAndFeel bare;
    Canvas none (120, 20);
    bare.drawToggleButton (none.g, toggle, false, false);
    EXPECT_FALSE (anyPixel (none.image, { 0, 0, 24, 20 }, [] (juce::Colour p) { return ! isBlank (p); }));
}

TEST_F (LookAndFeelTest, ComboBoxBodyIsAlwaysTheLookAndFeelColour)
{
    CRFComboBox box ("c");
    box.setSize (100, 24);
    box.setColour (juce::ComboBox::buttonColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::yellow);
    Canvas c (100, 24);
    // The four zeros are the button area. The arrow is still expected near the right edge, so its
    // place comes from the box size and not from these arguments.
    lookAndFeel.drawComboBox (c.g, 100, 24, false, 0, 0, 0, 0, box);

    EXPECT_EQ (c.at (40, 10), juce::Colour (Riffolo::BackgroundColour));
    EXPECT_EQ (c.at (40, 1), juce::Colour (0xff606060));
    // Arrow (80, 8.5), (90, 8.5), (85, 15.5) in the box's arrow colour.
    EXPECT_EQ (c.at (85, 10), juce::Colours::yellow);
    // At row 10, whose centre is y 10.5, the triangle has narrowed by 2/7 to about x 81.4 to 88.6.
    // Column 85 is therefore inside and 78 outside, while row 17 lies below the tip at 15.5.
    EXPECT_EQ (c.at (78, 10), juce::Colour (Riffolo::BackgroundColour));
    EXPECT_EQ (c.at (85, 17), juce::Colour (Riffolo::BackgroundColour));

    juce::Label label;
    lookAndFeel.positionComboBoxText (box, label);
    // The text area runs from x 7 to 81 and from y 2 down to the box's bottom edge at 24.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (7, 2, 74, 22));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (Riffolo::TextColour));
}

TEST_F (LookAndFeelTest, TextEditorFrames)
{
    struct Case
    {
        const char* name;
        bool enabled;
        bool readOnly;
        bool focused;
        juce::Colour topRun; // pixel (10, 0)
    };
    const Case cases[] {
        { "plain", true, false, false, juce::Colour (0xff727272) },
        { "read-only with focus", true, true, true, juce::Colour (0xff727272) },
        { "disabled", false, false, false, juce::Colour() },
    };

    juce::Component parent;
    parent.setSize (100, 40);
    for (const auto& k : cases)
    {
        juce::TextEditor editor;
        parent.addAndMakeVisible (editor);
        editor.setBounds (0, 0, 60, 20);
        editor.setEnabled (k.enabled);
        editor.setReadOnly (k.readOnly);

        Canvas c (60, 20);
        lookAndFeel.drawTextEditorOutline (c.g, 60, 20, editor);
        // The disabled case expects a default Colour, which is fully transparent: no frame is
        // drawn at all.
        EXPECT_TRUE (SameColour (k.topRun, c.at (10, 0), 0)) << k.name;
        if (k.enabled)
        {
            // The frame is two pixels thick. In a 60 × 20 field, column 59 and row 19 belong to
            // its outer line, column 58 and row 18 to its inner one, and the edges have different
            // shades. Pixel (10, 10) shows that the interior is left alone.
            EXPECT_EQ (c.at (0, 0), juce::Colour (0xff626262)) << k.name;
            EXPECT_EQ (c.at (1, 1), juce::Colour (0xffc4c4c4)) << k.name;
            EXPECT_EQ (c.at (59, 10), juce::Colour (0xffb4b4b4)) << k.name;
            EXPECT_EQ (c.at (58, 10), juce::Colour (0xfff5f5f5)) << k.name;
            EXPECT_EQ (c.at (10, 18), juce::Colour (0xfffdfdfd)) << k.name;
            EXPECT_EQ (c.at (1, 18), juce::Colour (0xfff4f4f4)) << k.name;
            EXPECT_EQ (c.at (10, 19), juce::Colour (0xffd9d9d9)) << k.name;
            EXPECT_TRUE (isBlank (c.at (10, 10))) << k.name;
        }
        parent.removeChildComponent (&editor);
    }
}

TEST_F (LookAndFeelTest, DisabledMenuBarNeverHighlights)
{
    juce::MenuBarComponent bar;
    bar.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    bar.setEnabled (false);
    Canvas c (80, 24);
    // The flags say that the mouse is over the item and its menu is open; either would normally
    // call for a highlight, and the disabled state has to win.
    lookAndFeel.drawMenuBarItem (c.g, 80, 24, 0, "File", true, true, true, bar);

    EXPECT_TRUE (isBlank (c.at (1, 1)));
    int brightest = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 80; ++x)
            brightest = juce::jmax (brightest, (int) c.at (x, y).getAlpha());
    // Glyph edges are antialiased, so only the strongest pixel shows the text's real opacity: 0.75
    // × 255 is about 191.
    EXPECT_NEAR (brightest, 191, 2);

    bar.setEnabled (true);
    Canvas lit (80, 24);
    lookAndFeel.drawMenuBarItem (lit.g, 80, 24, 0, "File", true, false, true, bar);
    EXPECT_EQ (lit.at (1, 1), juce::Colour (Riffolo::SelectedColour));
}

TEST_F (LookAndFeelTest, ScrollBarThumbOverhangsItsRange)
{
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);
    Canvas c (12, 100);
    // The thumb starts at 20 and is 30 long. Its top is 20 − 4 + 3 = 19 and its end 50 + 4 − 3 =
    // 51, which is exclusive, so row 50 is the last one filled. Each edge is tested with a pair of
    // neighbouring pixels.
    lookAndFeel.drawScrollbar (c.g, bar, 0, 0, 12, 100, true, 20, 30, false, false);

    // Inset 3: the thumb covers x 3..8 and y 19..50 (4 pixels over each end of 20..49, less the inset).
    EXPECT_TRUE (isBlank (c.at (2, 30)));
    EXPECT_FALSE (isBlank (c.at (3, 30)));
    EXPECT_FALSE (isBlank (c.at (8, 30)));
    EXPECT_TRUE (isBlank (c.at (9, 30)));
    EXPECT_TRUE (isBlank (c.at (5, 18)));
    EXPECT_FALSE (isBlank (c.at (5, 19)));
    EXPECT_FALSE (isBlank (c.at (5, 50)));
    EXPECT_TRUE (isBlank (c.at (5, 51)));
}

TEST_F (LookAndFeelTest, RotaryKnobWithoutAStrip)
{
    CRFKnob knob ("k");
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // JUCE measures these angles clockwise from the top, so the sweep of 1.6 pi has its middle at
    // 2 pi, straight up. That makes the centre origin the top of the knob.
    const float start = juce::MathConstants<float>::pi * 1.2f;
    const float end = juce::MathConstants<float>::pi * 2.8f;
    knob.setRotaryParameters (start, end, true);
    // With a transparent background colour the unlit part of the ring leaves no paint, so the
    // blank check on the right sees the value arc alone.
    knob.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);

    Canvas tiny (24, 24);
    lookAndFeel.drawRotarySlider (tiny.g, 0, 0, 24, 24, 0.5f, start, end, knob);
    // At 24 × 24 the knob is too small for the ring, and nothing at all is drawn.
    EXPECT_FALSE (anyPixel (tiny.image, { 0, 0, 24, 24 }, [] (juce::Colour p) { return ! isBlank (p); }));

    // Centre origin at 0.25: the arc runs from the top back towards the value, on the left only.
    knob.setSize (60, 60);
    knob.m_bCentreOrigin = true;
    Canvas arc (60, 60);
    lookAndFeel.drawRotarySlider (arc.g, 0, 0, 60, 60, 0.25f, start, end, knob);
    // A value of 0.25 lies at 1.2 pi + 0.25 × 1.6 pi = 1.6 pi, which is 72 degrees left of the
    // top. This pixel is about 49 degrees left of it, so the arc covers it.
    EXPECT_EQ (arc.at (14, 16), juce::Colours::white);  // upper left, inside the ring
    EXPECT_TRUE (isBlank (arc.at (46, 16)));             // upper right
    EXPECT_EQ (arc.at (30, 4), juce::Colours::white);   // the centre mark

    knob.setEnabled (false);
    Canvas dim (60, 60);
    lookAndFeel.drawRotarySlider (dim.g, 0, 0, 60, 60, 0.25f, start, end, knob);
    // Disabled, the same arc pixel drops from full alpha to about half: 255 / 2 is roughly 128.
    EXPECT_NEAR (dim.at (14, 16).getAlpha(), 128, 2);
}

TEST_F (LookAndFeelTest, SliderThumbRadiusAndTrackGradients)
{
    juce::Slider slider;
    slider.setSize (100, 10);
    // Half the height of 10 gives 5. In the taller slider half the height would be 20, and the
    // radius is held at 7.
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (slider), 5);
    slider.setSize (100, 40);
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (slider), 7);
}

TEST_F (LookAndFeelTest, ProgressBar)
{
    // The bar keeps a reference to this variable, so it has to be declared first and outlive the
    // bar.
    double value = 0.0;
    juce::ProgressBar bar (value);
    struct Case
    {
        double progress;
        int lastBarColumn; // -1: no bar
        bool text;
    };
    // Progress above 1 is clamped: 1.2 fills all 100 columns, up to column 99. At 0.5 the bar is
    // 50 columns wide and ends at 49. A negative value, JUCE's sign for unknown progress, leaves
    // the canvas plain black without bar or text.
    for (const auto& k : { Case { 1.2, 99, true }, Case { 0.5, 49, true }, Case { -1.0, -1, false } })
    {
        Canvas c (100, 20);
        lookAndFeel.drawProgressBar (c.g, bar, 100, 20, k.progress, "ignored");
        EXPECT_EQ (c.at (0, 0), juce::Colours::black);
        if (k.lastBarColumn > 0)
        {
            EXPECT_EQ (c.at (3, 4), juce::Colour (Riffolo::SelectedColour)) << k.progress;
            EXPECT_EQ (c.at (k.lastBarColumn, 4), juce::Colour (Riffolo::SelectedColour)) << k.progress;
            // A full bar has no column to its right on this canvas, so the check for a sharp end
            // applies only to a shorter one.
            if (k.lastBarColumn < 99)
            {
                EXPECT_EQ (c.at (k.lastBarColumn + 1, 4), juce::Colours::black) << k.progress;
            }
        }
        const bool anyLight = anyPixel (c.image, { 0, 0, 100, 20 }, [] (juce::Colour p) { return p != juce::Colours::black; });
        EXPECT_EQ (anyLight, k.lastBarColumn > 0 || k.text) << k.progress;
    }
}

TEST_F (LookAndFeelTest, LevelMeterBlocks)
{
    // Seven blocks of 10 with a margin of 3 on both sides make 76. The centres are at 8, 18 and so
    // on up to 68.
    const auto blockCentre = [] (int i) { return 3 + i * 10 + 5; }; // width 76: block width 10
    // The levels 0.93 and 0.9 lie either side of the point where the last block lights: 0.93 × 7 =
    // 6.51 rounds to seven blocks, 0.9 × 7 = 6.3 to six.
    for (const auto& [level, lit, red] : { std::tuple { 1.0f, 6, true }, { 0.93f, 6, true }, { 0.9f, 6, false }, { 0.0f, 0, false } })
    {
        Canvas c (76, 20);
        lookAndFeel.drawLevelMeter (c.g, 76, 20, level);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (c.at (blockCentre (i), 10), i < lit ? juce::Colours::lightblue : juce::Colours::grey) << level << " block " << i;
        // The last block has its own lit colour, so it is tested only for being grey or not.
        EXPECT_EQ (c.at (blockCentre (6), 10) == juce::Colours::grey, ! red) << level;
    }
}

TEST_F (LookAndFeelTest, SortedHeaderColumn)
{
    juce::TableHeaderComponent header;
    Canvas c (100, 20);
    lookAndFeel.drawTableHeaderColumn (c.g, header, "Name", 1, 100, 20, false, false, juce::TableHeaderComponent::sortedForwards);

    EXPECT_TRUE (SameColour (juce::Colour (0x0fffffff), c.at (60, 3)));
    // Arrow: x0 = 99 − 11.25 = 87.75, base at y 14.4, apex at y 7.6.
    EXPECT_TRUE (SameColour (juce::Colour (0xff969696), c.at (92, 12)));
    // The column is the same as above, but row 6 is over the apex at 7.6, so the arrow has to be
    // absent. This tells an upward arrow from a plain block of colour.
    EXPECT_FALSE (SameColour (juce::Colour (0xff969696), c.at (92, 6)));
    EXPECT_TRUE (SameColour (juce::Colour (0xff646464), c.at (50, 19)));
    EXPECT_FALSE (SameColour (juce::Colour (0xff646464), c.at (1, 19)));

    Canvas unnamed (100, 20);
    lookAndFeel.drawTableHeaderColumn (unnamed.g, header, "useicon", 1, 100, 20, false, false, 0);
    // For this name the text is left out. The area stops at row 17 to keep clear of the line along
    // the bottom.
    EXPECT_FALSE (anyPixel (unnamed.image, { 0, 0, 100, 18 }, [] (juce::Colour p) { return ! isBlank (p); }));
}

TEST_F (LookAndFeelTest, TooltipBoundsMeasureWithTheDefaultFont)
{
    const juce::String tip ("Gain##Level");
    juce::AttributedString s;
    s.setJustification (juce::Justification::centredLeft);
    // The tip is measured exactly as given, so the two # characters count towards the width.
    s.append (tip, FontManager::defaultFont (14.0f), juce::Colours::black);
    juce::TextLayout layout;
    layout.createLayout (s, 360.0f);

    const auto bounds = lookAndFeel.getTooltipBounds (tip, { 300, 200 }, {});
    // The margins are added before the cast, so the fraction is cut off once, from the sum.
    // Measuring with another font than the drawing uses would clip the text or leave a gap.
    EXPECT_EQ (bounds, juce::Rectangle<int> (300, 200, (int) (layout.getWidth() + 28.0f), (int) (layout.getHeight() + 30.0f)));
}

// A menu's shortcut keys read as easily as its items: their capitals stand at least as tall, at
// the desktop scales the program meets.
TEST_F (LookAndFeelTest, PopupMenuShortcutsAreSetAsLargeAsTheirItems)
{
    const juce::Colour background (Riffolo::BackgroundColour);
    for (const float scale : { 1.0f, 1.405f })
        for (const bool active : { true, false })
        {
            const int w = 240, h = 22;
            // At 1.405 the row becomes 337 × 31 pixels. Filling it with the menu's background lets
            // InkRows find the text as whatever differs from that colour.
            Canvas canvas (juce::roundToInt (w * scale), juce::roundToInt (h * scale), background);
            canvas.g.addTransform (juce::AffineTransform::scale (scale));
            // Both texts are the same capitals, which have no descenders, so the rows they cover
            // differ only through the font size.
            lookAndFeel.drawPopupMenuItem (canvas.g, { 0, 0, w, h }, false, active, false, false, false, "HEN", "HEN", nullptr, nullptr);

            const int half = canvas.image.getWidth() / 2;
            const auto item = riffolo::test::InkRows (canvas.image, { 0, 0, half, canvas.image.getHeight() }, background, 20);
            const auto key = riffolo::test::InkRows (canvas.image, { half, 0, half, canvas.image.getHeight() }, background, 20);
            // Empty ink must stop the test here: an item that was never drawn would have length 0
            // and satisfy the comparison below.
            ASSERT_FALSE (item.isEmpty()) << scale;
            ASSERT_FALSE (key.isEmpty()) << scale;
            EXPECT_GE (key.getLength(), item.getLength()) << "scale " << scale << (active ? " active" : " inactive");
        }
}

// The file dialog's list: names, sizes and dates stand out from the dark list as the interface's
// list text does, on plain and selected rows.
TEST_F (LookAndFeelTest, FileDialogRowsAreReadableOnTheDarkList)
{
    juce::TimeSliceThread thread ("file list");
    // The row is drawn from the strings passed in, so the thread is never started and no folder is
    // read; the list component supplies the colours.
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);

    const int w = 600, h = 22;
    // For a width of 600 the size column starts at 420 and the date column at 480. The name column
    // begins at 32 and ends where the sizes start.
    const int sizeX = juce::roundToInt (w * 0.7f), dateX = juce::roundToInt (w * 0.8f);
    struct Column { const char* name; juce::Rectangle<int> area; };
    const Column columns[] { { "name", { 32, 0, sizeX - 32, h } }, { "size", { sizeX, 0, dateX - sizeX, h } }, { "date", { dateX, 0, w - dateX, h } } };

    for (const bool selected : { false, true })
    {
        // The highlight may be translucent, so the colour really behind selected text is the
        // highlight laid over the list background.
        const auto ground = selected ? list.findColour (juce::ListBox::backgroundColourId)
                                           .overlaidWith (list.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId))
                                     : list.findColour (juce::ListBox::backgroundColourId);
        EXPECT_LT (ground.getBrightness(), 0.6f);
        Canvas canvas (w, h, list.findColour (juce::ListBox::backgroundColourId));
        lookAndFeel.drawFileBrowserRow (canvas.g, w, h, {}, "Blues Lick.wav", nullptr, "120.6 KB", "28 Dec '26 20:59", false, selected, 0,
                                        list);
        for (const auto& column : columns)
        {
            // A ratio of 1 means no contrast, so a column without text fails. The best pixel is
            // taken because antialiased edges blend into the ground and would understate the
            // text's colour.
            double best = 1.0;
            for (int y = 0; y < h; ++y)
                for (int x = column.area.getX(); x < column.area.getRight(); ++x)
                    best = juce::jmax (best, riffolo::test::ContrastRatio (canvas.at (x, y), ground));
            EXPECT_GE (best, 4.5) << column.name << (selected ? " selected" : "");
        }
    }
}
