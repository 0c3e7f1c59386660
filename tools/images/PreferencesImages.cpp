/*
 * Draws the preferences window's pictures with JUCE vector calls and registers each one in the
 * list that AddPreferencesImages is given. That function creates an entry with a name, a kind and
 * a size, then stores a painting function in it. Nothing is drawn until that function is called
 * with a graphics context and the entry. The painters take their sizes from the entry, whose width
 * and height describe one cell, so a strip's context must be three cells wide, or as many frames
 * high as the entry has rows. The grain comes from fixed seeds, so repeated runs give the same
 * texture.
 */
#include "tools/images/EffectGear.h"
#include "tools/images/ImageAreas.h"
#include "ui/preferences/PedalSettingsLayout.h"
#include "ui/toolkit/RFColours.h"

// The preferences window's pictures: the tab strip's background with its name plate and the four
// tab icons (one row of three cells: normal, pointer over, pressed), each a small drawn symbol lit
// from the top left.
namespace
{
using Symbol = void (*) (juce::Graphics&, juce::Rectangle<float>, juce::Colour);

// The working image is twice the rounded width of the box: paintTab's 30 pixel box gives a 60 by
// 60 image. Only the width is read, so the box should be square.
void gear (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    // Eight flat-topped teeth round a hub with a hole, drawn at twice the size and scaled down so
    // the small teeth keep clean edges.
    const int size = juce::roundToInt (r.getWidth()) * 2;
    // The last argument clears the image to transparent, so only the gear itself is laid over the
    // button when the image is drawn.
    juce::Image big (juce::Image::ARGB, size, size, true);
    {
        // The block ends the life of bg before big is drawn below, so nothing is still painting
        // into the image when it is read.
        juce::Graphics bg (big);
        const auto centre = juce::Point<float> ((float) size, (float) size) * 0.5f;
        // For a 60 pixel image the tips lie 28.8 from the centre and the roots 21.6, which keeps
        // the teeth 1.2 pixels inside the image edge.
        const float outer = (float) size * 0.48f, root = (float) size * 0.36f;
        const float pitch = juce::MathConstants<float>::twoPi / 8.0f;
        juce::Path p;
        for (int i = 0; i < 8; ++i)
        {
            const float a = pitch * (float) i;
            // JUCE measures these angles clockwise from the top, so tooth 0 points straight up.
            // With a pitch of 45 degrees it leaves the root at -10.8, is flat from -6.75 to 6.75
            // and is back at the root at 10.8. The fifth point, at 22.5, is halfway through the
            // gap, so the gap follows the root circle more closely than one straight line would.
            const juce::Point<float> points[] { centre.getPointOnCircumference (root, a - pitch * 0.24f),
                                                centre.getPointOnCircumference (outer, a - pitch * 0.15f),
                                                centre.getPointOnCircumference (outer, a + pitch * 0.15f),
                                                centre.getPointOnCircumference (root, a + pitch * 0.24f),
                                                centre.getPointOnCircumference (root, a + pitch * 0.5f) };
            // Only the first point of tooth 0 starts the outline, and it is found by its address.
            // The loop must therefore take pt by reference: a copy would never match, and the path
            // would begin at the origin instead.
            for (const auto& pt : points)
                i == 0 && &pt == points ? p.startNewSubPath (pt) : p.lineTo (pt);
        }
        p.closeSubPath();
        p.addEllipse (juce::Rectangle<float> ((float) size * 0.30f, (float) size * 0.30f).withCentre (centre));
        // With the even-odd rule the hub ellipse, which lies inside the outline, counts as a
        // second crossing and is left empty. The non-zero rule could fill the hole.
        p.setUsingNonZeroWinding (false);
        bg.setColour (c);
        bg.fillPath (p);
    }
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (big, r, juce::RectanglePlacement::stretchToFit);
}

// Every position and length is a fraction of the width, the vertical ones too, so the symbol keeps
// its shape only in a square box. The three solid parts are centred on 0.5 of the width.
void plug (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    // A jack plug: sleeve, tip and a cable.
    g.setColour (c);
    const float w = r.getWidth();
    g.fillRoundedRectangle (r.getX() + w * 0.38f, r.getY() + w * 0.30f, w * 0.24f, w * 0.36f, 2.0f);
    // This bar ends at 0.32 and the sleeve starts at 0.30, so the small overlap leaves no gap
    // between them.
    g.fillRect (r.getX() + w * 0.46f, r.getY() + w * 0.06f, w * 0.08f, w * 0.26f);
    g.fillEllipse (r.getX() + w * 0.44f, r.getY() + w * 0.02f, w * 0.12f, w * 0.08f);
    juce::Path cable;
    cable.startNewSubPath (r.getX() + w * 0.5f, r.getY() + w * 0.66f);
    // The first control point lies straight below the start, so the cable leaves the sleeve
    // vertically before it bends to the lower left.
    cable.cubicTo (r.getX() + w * 0.5f, r.getY() + w * 0.9f, r.getX() + w * 0.2f, r.getY() + w * 0.8f,
                   r.getX() + w * 0.12f, r.getY() + w * 0.96f);
    g.strokePath (cable, juce::PathStrokeType (w * 0.07f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void record (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    g.setColour (c);
    g.drawEllipse (r.reduced (r.getWidth() * 0.08f), r.getWidth() * 0.07f);
    // The red moves 15% of the way towards c, so the dot follows the state's tint slightly and
    // still reads as red.
    g.setColour (juce::Colour (0xffd8382c).interpolatedWith (c, 0.15f));
    g.fillEllipse (r.reduced (r.getWidth() * 0.26f));
}

void globe (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = r.reduced (r.getWidth() * 0.08f);
    const float t = r.getWidth() * 0.06f;
    g.setColour (c);
    g.drawEllipse (b, t);
    // Only the sides are drawn in, so this ellipse touches the globe at both poles and reads as a
    // meridian. In a 30 pixel box the globe is 25.2 wide and the meridian about 11.1.
    g.drawEllipse (b.reduced (b.getWidth() * 0.28f, 0.0f), t);
    g.drawLine (b.getX(), b.getCentreY(), b.getRight(), b.getCentreY(), t);
    g.drawLine (b.getCentreX(), b.getY(), b.getCentreX(), b.getBottom(), t);
}

// Calls the symbol twice in each cell, first as a translucent black shadow and then in the state's
// colour. The symbol functions know nothing of states; they see only a box and a colour.
void paintTab (juce::Graphics& g, const ImageEntry& e, Symbol symbol)
{
    for (int column = 0; column < 3; ++column)
    {
        const auto cell = juce::Rectangle<float> ((float) (column * e.width), 0.0f, (float) e.width, (float) e.height);
        // The symbol stays 30 by 30 whatever the cell size. In a 40 by 39 cell that leaves 5
        // pixels at the sides and 4.5 above and below, enough for the 2 pixel shadow.
        const auto box = cell.withSizeKeepingCentre (30.0f, 30.0f);
        const auto colour = column == 1 ? juce::Colour (0xffffd27a) : column == 2 ? juce::Colour (0xffb07a10)
                                                                             : juce::Colour (0xffd0d0d0);
        // A soft shadow down and right, then the symbol.
        {
            // setOrigin moves the context relative to where it is. Without the saved state the
            // offset would also shift the coloured symbol and grow by 2 pixels with each column.
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (juce::Point<int> (2, 2));
            symbol (g, box, juce::Colours::black.withAlpha (0.35f));
        }
        symbol (g, box, colour);
    }
}

void paintHeader (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4a), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    juce::Random grain (7);
    // One speck for every six pixels: 620 by 69 gives 7130. Each is a single pixel of white at
    // under 3% opacity, so the grain is felt more than seen.
    for (int i = 0; i < e.width * e.height / 6; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (grain.nextFloat() * 0.03f));
        g.fillRect ((float) grain.nextInt (e.width), (float) grain.nextInt (e.height), 1.0f, 1.0f);
    }
    // The edge lines come after the grain so that no speck lands on them. They take the first and
    // the last pixel row, 0 and 68 for a height of 69.
    g.setColour (juce::Colour (0x40ffffff));
    g.drawHorizontalLine (0, 0.0f, area.getRight());
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (e.height - 1, 0.0f, area.getRight());

}

// The seed picks the grain pattern, so panels given different seeds don't repeat the same specks.
// The area must be at least one pixel each way, because nextInt needs a positive limit.
void brushedPanel (juce::Graphics& g, juce::Rectangle<float> area, int seed)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a3a), 0.0f, area.getY(), juce::Colour (0xff232323), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    juce::Random grain (seed);
    // One speck per eight square pixels: the calibration panel, 388 by 292 after its inset, gets
    // 14162.
    for (int i = 0; i < (int) (area.getWidth() * area.getHeight() / 8.0f); ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (grain.nextFloat() * 0.025f));
        // Specks are two pixels wide and one high, which gives the surface a horizontal direction
        // like brushed metal.
        g.fillRect (area.getX() + (float) grain.nextInt ((int) area.getWidth()), area.getY() + (float) grain.nextInt ((int) area.getHeight()), 2.0f, 1.0f);
    }
    g.setColour (juce::Colour (0x50ffffff));
    g.drawRect (area, 1.0f);
}

// The text is drawn twice, dark and one pixel lower, then light on top. The reverse order would
// put the shadow over the letters. Text that doesn't fit is cut off without an ellipsis.
void engraved (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, float size,
               juce::Justification j = juce::Justification::centredLeft)
{
    g.setFont (juce::Font (size, juce::Font::bold));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawText (text, r.translated (0.0f, 1.0f), j, false);
    g.setColour (juce::Colour (0xffd8d8d8));
    g.drawText (text, r, j, false);
}

// Beyond the four tabs of the strip, the unit's name plate.
void namePlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    // A thin plate riveted flat onto the panel: no shadow of a key, a dark rim and a light top edge.
    const auto plate = juce::Rectangle<float> (area.getRight() - 128.0f, 20.0f, 116.0f, 29.0f);
    // The plate is placed from the right edge: in the 620 pixel header it covers x 492 to 608 and
    // y 20 to 49.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3d41), 0.0f, plate.getY(), juce::Colour (0xff2e2f33), 0.0f,
                                             plate.getBottom(), false));
    g.fillRect (plate);
    // The brushing is kept one pixel inside the plate, so the rim drawn next stays an even line.
    EffectGear::Brush (g, plate.reduced (1.0f), 0.05f, 141);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRect (plate, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawHorizontalLine ((int) plate.getY() + 1, plate.getX() + 1.0f, plate.getRight() - 1.0f);
    // The screws sit 8 pixels in from each end at half height, x 500 and 600 in the 620 pixel
    // header.
    for (const float x : { plate.getX() + 8.0f, plate.getRight() - 8.0f })
        EffectGear::Screw (g, { x, plate.getCentreY() }, 2.5f);
    engraved (g, "RIFFOLO", plate.withTrimmedTop (2.0f).withHeight (15.0f), 12.0f, juce::Justification::centred);
    g.setFont (juce::Font (7.5f, juce::Font::bold));
    g.setColour (juce::Colour (0xff8e8e8e));
    g.drawText ("PREFERENCES", plate.withTrimmedTop (16.0f).withHeight (10.0f), juce::Justification::centred, false);
}

// Draws the empty field of a drop-down menu. The faint outline one pixel lower suggests light
// catching the bottom lip of a recess.
void menuWell (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xff141414));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colour (0x30ffffff));
    g.drawRoundedRectangle (r.translated (0.0f, 1.0f), 3.0f, 1.0f);
    // The menu's arrow.
    juce::Path arrow;
    // The arrow hangs from the right edge, covering 14 to 6 pixels inside it, so wells of
    // different widths show it at the same distance.
    const float x = r.getRight() - 10.0f, y = r.getCentreY();
    arrow.addTriangle (x - 4.0f, y - 2.0f, x + 4.0f, y - 2.0f, x, y + 3.0f);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.fillPath (arrow);
}

void paintPedalBackground (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRoundedRectangle (all, 8.0f);
    // The inset leaves a 4 pixel border of the darker rounded base showing round the brushed
    // panel.
    brushedPanel (g, all.reduced (4.0f), 11);
    engraved (g, "FOOT SWITCH & EXPRESSION PEDAL", { 50.0f, 8.0f, 330.0f, 20.0f }, 13.0f);
    // Left: the foot switches.
    g.setColour (juce::Colour (0x40000000));
    // This translucent group box spans x 26 to 226 and the right one 238 to 372, both from y 36 to
    // 320, so a 12 pixel strip of panel separates them.
    g.fillRoundedRectangle (26.0f, 36.0f, 200.0f, 284.0f, 6.0f);
    engraved (g, "ASSIGN", { 36.0f, 38.0f, 120.0f, 16.0f }, 11.0f);
    engraved (g, "PROGRAM UP / DOWN", { 62.0f, 58.0f, 144.0f, 14.0f }, 11.0f);
    engraved (g, "BYPASS / EFFECT PARAM", { 62.0f, 76.0f, 150.0f, 14.0f }, 11.0f);
    engraved (g, "SW 1", { 38.0f, 94.0f, 85.0f, 12.0f }, 10.0f);
    engraved (g, "SW 2", { 128.0f, 94.0f, 85.0f, 12.0f }, 10.0f);
    // The wells take their rectangles from PedalSettingsLayout, but the captions above them are
    // fixed numbers here. If a well moves in the layout, its caption has to be moved by hand.
    menuWell (g, PedalSettingsLayout::kWellFootSW1Target.toFloat());
    menuWell (g, PedalSettingsLayout::kWellFootSW2Target.toFloat());
    engraved (g, "TAP FACTOR", { 38.0f, 133.0f, 170.0f, 12.0f }, 10.0f);
    menuWell (g, PedalSettingsLayout::kWellFootSW1Factor.toFloat());
    menuWell (g, PedalSettingsLayout::kWellFootSW2Factor.toFloat());
    // Right: the expression pedal.
    g.setColour (juce::Colour (0x40000000));
    g.fillRoundedRectangle (238.0f, 36.0f, 134.0f, 284.0f, 6.0f);
    engraved (g, "EXP PEDAL", { 246.0f, 56.0f, 110.0f, 14.0f }, 11.0f);
    menuWell (g, PedalSettingsLayout::kWellExpPedalTarget.toFloat());
    // Takes x and width from the knob, so the caption stays centred over it when the knob moves
    // sideways. Its height on the panel is fixed at y 100 to 112.
    const auto caption = [] (PedalSettingsLayout::Box knob) { return juce::Rectangle<float> ((float) knob.x, 100.0f, (float) knob.w, 12.0f); };
    engraved (g, "MIN", caption (PedalSettingsLayout::kKnobExpPedalMin), 10.0f, juce::Justification::centred);
    engraved (g, "MAX", caption (PedalSettingsLayout::kKnobExpPedalMax), 10.0f, juce::Justification::centred);
}

// Row 0 is the empty button and row 1 adds the dot. The columns change the rim or the dot: column
// 1 has a lighter rim, column 2 a darker dot.
void paintRadio (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const auto cell = juce::Rectangle<float> ((float) (column * e.width), (float) (row * e.height), (float) e.width,
                                                      (float) e.height).reduced (1.0f);
            g.setColour (juce::Colour (0xff101010));
            g.fillEllipse (cell);
            g.setColour (column == 1 ? juce::Colour (0xff8a8a8a) : juce::Colour (0xff5a5a5a));
            g.drawEllipse (cell, 1.0f);
            if (row == 1)
            {
                g.setColour (juce::Colour (column == 2 ? 0xffc08000 : Riffolo::SelectedColour));
                g.fillEllipse (cell.reduced (3.0f));
            }
        }
}

// The row decides whether the lamp is lit. The column only moves the cell, so all three states of
// a row look alike.
void paintLed (juce::Graphics& g, const ImageEntry& e, juce::Colour lit)
{
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const auto cell = juce::Rectangle<float> ((float) (column * e.width), (float) (row * e.height), (float) e.width,
                                                      (float) e.height);
            const auto lens = cell.reduced (3.0f);
            if (row == 1)
            {
                // The halo is painted first so that the dark ring and the lens cover its middle.
                // The gradient runs to the cell's corner, about 12.7 pixels for an 18 pixel cell,
                // so some glow remains where the circle ends at 9.
                g.setGradientFill (juce::ColourGradient (lit.withAlpha (0.55f), lens.getCentreX(), lens.getCentreY(),
                                                         lit.withAlpha (0.0f), cell.getX(), cell.getY(), true));
                g.fillEllipse (cell);
            }
            g.setColour (juce::Colour (0xff0c0c0c));
            g.fillEllipse (lens.expanded (1.0f));
            // The lens is shaded from its upper left to its lower right. An unlit lens uses very
            // dark shades of the same colour, so red and green can still be told apart when off.
            g.setGradientFill (juce::ColourGradient (row == 1 ? lit.brighter (0.6f) : lit.darker (2.2f), lens.getX() + 3.0f,
                                                     lens.getY() + 3.0f, row == 1 ? lit : lit.darker (3.0f), lens.getRight(),
                                                     lens.getBottom(), false));
            g.fillEllipse (lens);
        }
}

// Paints the frames one below another, each e.height tall. Only the treadle changes between them.
void paintExpressionPedal (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    for (int frame = 0; frame < e.rows; ++frame)
    {
        const auto cell = juce::Rectangle<float> (0.0f, (float) (frame * e.height), (float) e.width, (float) e.height);
        // Runs from 0 in the first frame to 1 in the last: with 10 rows, frame 3 gives 3/9. The
        // lower limit of 1 avoids dividing by zero when there is a single row.
        const float t = (float) frame / (float) juce::jmax (1, e.rows - 1);
        // The base, then the treadle tilting from heel down (frame 0) to toe down.
        auto base = cell.withTrimmedTop (cell.getHeight() - 22.0f).reduced (6.0f, 2.0f);
        g.setColour (juce::Colour (0xff181818));
        g.fillRoundedRectangle (base, 4.0f);
        // The tilt is shown only as a shortening of the treadle, by its absolute value. Frame 0 is
        // drawn at 72% height and frame 9 at 90%, with the tallest picture at frame 7, where the
        // tilt is about 0.016.
        const float tilt = juce::jmap (t, -0.28f, 0.10f);
        juce::Path treadle;
        // The outline is centred on the origin so that the flip and the scaling below work about
        // the treadle's middle. Moving it into the cell comes last; scaling after the move would
        // shift it as well.
        treadle.addRoundedRectangle (-34.0f, -46.0f, 68.0f, 92.0f, 6.0f);
        auto place = juce::AffineTransform::verticalFlip (0.0f).scaled (1.0f, 1.0f - std::abs (tilt))
                         .translated (cell.getCentreX(), cell.getY() + 54.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4c4c4c), cell.getX(), cell.getY(), juce::Colour (0xff202020),
                                                 cell.getX(), cell.getBottom(), false));
        g.fillPath (treadle, place);
        g.setColour (juce::Colour (0xff0a0a0a));
        // Seven grooves 12 pixels apart, from y -38 to 37 in the treadle's own coordinates. They
        // go through the same transform as the treadle and so shorten with it.
        for (int i = 0; i < 7; ++i)
        {
            juce::Path groove;
            groove.addRectangle (-26.0f, -38.0f + (float) i * 12.0f, 52.0f, 3.0f);
            g.fillPath (groove, place);
        }
        g.setColour (juce::Colour (0x60ffffff));
        g.strokePath (treadle, juce::PathStrokeType (1.0f), place);
    }
}

void paintCalibrationBackground (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRoundedRectangle (all, 8.0f);
    brushedPanel (g, all.reduced (4.0f), 13);
    engraved (g, "EXPRESSION PEDAL CALIBRATION", { 46.0f, 6.0f, 304.0f, 22.0f }, 13.0f);
}

// The step counts from 0 to 3, while the dots show 1 to 4. Steps 0 and 3 draw the pedal level and
// without an arrow.
void paintCalibrationStep (juce::Graphics& g, const ImageEntry& e, int step)
{
    const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    // Four numbered dots, the current one lit, and the pedal's position for the step. The last step
    // serves a completed and a failed calibration alike: its note tells them apart.
    for (int i = 0; i < 4; ++i)
    {
        // The dots start at x 10, 36, 62 and 88, so the last one ends at 106. In the 216 pixel
        // picture that is exactly where the pedal's area begins.
        const auto dot = juce::Rectangle<float> (10.0f + (float) i * 26.0f, 8.0f, 18.0f, 18.0f);
        g.setColour (i == step ? juce::Colour (Riffolo::SelectedColour) : juce::Colour (0xff505050));
        g.fillEllipse (dot);
        g.setColour (i == step ? juce::Colours::black : juce::Colour (0xffbbbbbb));
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawText (juce::String (i + 1), dot, juce::Justification::centred, false);
    }
    const auto pedal = juce::Rectangle<float> (all.getRight() - 110.0f, 6.0f, 96.0f, all.getHeight() - 12.0f);
    g.setColour (juce::Colour (0xff161616));
    g.fillRoundedRectangle (pedal.withTrimmedTop (pedal.getHeight() - 10.0f), 3.0f);
    // The angle is in radians, about 10 degrees, and positive turns clockwise on screen. Step 1
    // therefore lowers the right end and step 2 the left.
    const float angle = step == 1 ? 0.18f : step == 2 ? -0.18f : 0.0f;
    juce::Path treadle;
    treadle.addRoundedRectangle (-40.0f, -7.0f, 80.0f, 14.0f, 4.0f);
    g.setColour (juce::Colour (0xff5a5a5a));
    // Rotation comes before the move because the bar is centred on the origin; the other way round
    // it would swing about the picture's corner.
    g.fillPath (treadle, juce::AffineTransform::rotation (angle).translated (pedal.getCentreX(), pedal.getBottom() - 24.0f));
    if (step == 1 || step == 2)
    {
        juce::Path arrow;
        // The downward arrow stands over the end that is lowered, so this choice and the sign of
        // the angle must change together.
        const float x = step == 1 ? pedal.getRight() - 10.0f : pedal.getX() + 10.0f;
        arrow.addArrow ({ x, pedal.getY() + 2.0f, x, pedal.getY() + 22.0f }, 3.0f, 10.0f, 8.0f);
        g.setColour (juce::Colour (Riffolo::SelectedColour));
        g.fillPath (arrow);
    }
}

void paintLoginStatus (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    // The half pixel inset puts the one pixel outline on pixel centres, which keeps its straight
    // edges sharp and inside the picture.
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height).reduced (0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8e8e8), 0.0f, 0.0f, juce::Colour (0xffc8c8c8), 0.0f,
                                             area.getBottom(), false));
    g.fillRoundedRectangle (area, 5.0f);
    g.setColour (juce::Colour (0xff101010));
    g.drawRoundedRectangle (area, 5.0f, 1.0f);
}

// The circle and the tick are both measured from the width alone, so the entry has to be square,
// as its 21 by 21 registration is.
void paintCheckMark (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const float w = (float) e.width;
    g.setColour (juce::Colour (0xff3a9a2a));
    g.fillEllipse (1.0f, 1.0f, w - 2.0f, w - 2.0f);
    juce::Path tick;
    tick.startNewSubPath (w * 0.27f, w * 0.52f);
    tick.lineTo (w * 0.44f, w * 0.69f);
    tick.lineTo (w * 0.74f, w * 0.33f);
    g.setColour (juce::Colours::white);
    g.strokePath (tick, juce::PathStrokeType (w * 0.13f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

// Each reference from AddImageEntry is used up before the next entry is added, so the code doesn't
// rely on references staying valid while the list grows. Keep that order when adding pictures.
void AddPreferencesImages (ImageEntries& entries)
{
    AddImageEntry (entries, "BackgroundPreferencesHeader", ImageKind::Background, 620, 69).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style) {
            paintHeader (g, e, style);
            namePlate (g, { (float) e.width, (float) e.height });
        };
    // The four tab entries differ only in name and symbol. Each is registered with the size of one
    // 40 by 39 cell, and paintTab fills three of them side by side.
    AddImageEntry (entries, "PrefsTabButtonGeneral", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, gear); };
    AddImageEntry (entries, "PrefsTabButtonHardware", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, plug); };
    AddImageEntry (entries, "PrefsTabButtonRec", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, record); };
    AddImageEntry (entries, "PrefsTabButtonNetwork", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, globe); };

    AddImageEntry (entries, "BackgroundPedalSettings", ImageKind::Background, PedalSettingsLayout::kWidth,
                   PedalSettingsLayout::kHeight).paint = paintPedalBackground;
    auto& radio = AddImageEntry (entries, "FootSWButtonAssignment", ImageKind::ButtonStrip, 14, 14);
    // paintRadio and paintLed loop over e.rows and draw their lit state in row 1, so two rows are
    // needed for that state to appear.
    radio.rows = 2;
    radio.paint = paintRadio;
    auto& red = AddImageEntry (entries, "FootSWLedRed", ImageKind::ButtonStrip, 18, 18);
    red.rows = 2;
    red.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintLed (g, e, juce::Colour (0xffff3020)); };
    auto& green = AddImageEntry (entries, "FootSWLedGreen", ImageKind::ButtonStrip, 18, 18);
    green.rows = 2;
    green.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintLed (g, e, juce::Colour (0xff40ff40)); };
    auto& pedal = AddImageEntry (entries, "ExpressionPedal", ImageKind::KnobStrip, 98, 124);
    pedal.rows = 10;
    pedal.paint = paintExpressionPedal;
    AddImageEntry (entries, "BackgroundCalibration", ImageKind::Background, 396, 300).paint = paintCalibrationBackground;
    // The painter runs after this loop has ended, so step is captured by value. The name counts
    // from 1: step 0 becomes CalibrationStep1.
    for (int step = 0; step < 4; ++step)
        AddImageEntry (entries, "CalibrationStep" + juce::String (step + 1), ImageKind::Background, 216, 76).paint =
            [step] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintCalibrationStep (g, e, step); };
    AddImageEntry (entries, "BackgroundLoginStatus", ImageKind::Background, 376, 34).paint = paintLoginStatus;
    AddImageEntry (entries, "PrefsCheckMarkLoggedIn", ImageKind::Icon, 21, 21).paint = paintCheckMark;
}
