/*
 * Registers the sidebar's and the header's pictures together with the functions that paint them.
 * AddSidebarImages fills the list through addTools and addHeader, which mostly use addStrip for
 * buttons with several states and addPicture for single images. Both adapt a simple painter,
 * working in a rectangle that starts at the origin, to the form an entry stores. Small helpers for
 * wells, keys, lamps, captions and glow are shared by all of them. Positions come largely from
 * SidebarLayout, and segmentBounds and barIn are used for the background, the lit segments and the
 * glass cover, so those three line up when laid over each other.
 */
#include "tools/images/ImageAreas.h"
#include "ui/sidebar/SidebarLayout.h"
#include "ui/toolkit/RFColours.h"

#include <cmath>

// The sidebar tools and the header: the tools' panels on one seamless background (tuner, pickup,
// metronome and drum player faces at their real heights), the tuner's lit segments, glass cover,
// note window letters and power-on light, the tools' buttons and selector faces, the slider groove,
// the arrow cursor; the header strip, its labels, editor switches, link and panic buttons and the
// level meters.
namespace
{
const juce::Colour kInk { 0xffd4d4d4 };
const juce::Colour kDimInk { 0xff9a9a9a };
const juce::Colour kAccent { Riffolo::SelectedColour };
const juce::Colour kLedRed { 0xffff3b2f };
const juce::Colour kLedGreen { 0xff4cff6a };

using SidebarLayout::kToolHeights;
namespace Tuner = SidebarLayout::Tuner;

// The colour each tuner segment lights in, left to right.
const juce::uint32 kSegmentColours[Tuner::kNumSegments] {
    // The colours mirror each other about index 5, the green centre. There are eleven; a larger
    // kNumSegments would leave the extra entries zero, which is a fully transparent colour.
    0xffff3326, 0xffff4d26, 0xffff6a1f, 0xffffa21a, 0xffd8e62a, 0xff4cff6a,
    0xffd8e62a, 0xffffa21a, 0xffff6a1f, 0xffff4d26, 0xffff3326,
};

// A segment's picture where the view places it: the pictures run side by side from the left edge.
juce::Rectangle<int> segmentBounds (int index)
{
    // The left edge is the sum of the widths before it, so segment 2 starts at kSegmentsLeft plus
    // the widths of segments 0 and 1. Changing one width moves every segment to its right.
    int x = Tuner::kSegmentsLeft;
    for (int i = 0; i < index; ++i)
        x += Tuner::kSegments[i].width;
    const auto& s = Tuner::kSegments[index];
    // The adjustment shifts this segment alone and isn't carried into the sum for later ones.
    // Every segment ends at the shared bottom line, so a smaller y makes a taller picture. The
    // result is relative to the tuner's top left corner.
    return { x + s.xAdjustment, s.y, s.width, Tuner::kSegmentBottom - s.y };
}

// The lit bar inside a segment's picture, leaving room for its glow.
juce::Rectangle<float> barIn (juce::Rectangle<float> cell)
{
    // Both tunerFace and tunerSegment go through this function, so a lit bar covers its dark
    // counterpart exactly. A picture 8 pixels wide or less, or 6 high or less, would have no bar
    // left.
    return cell.reduced (4.0f, 3.0f);
}

// Draws one line for each pixel row, light or dark by chance. The further v is from 0.5, the
// stronger the line: v 0.8 with strength 0.03 gives white at 0.018 opacity. The fixed seed repeats
// the same pattern each time.
void brush (juce::Graphics& g, juce::Rectangle<float> area, float strength, int seed)
{
    juce::Random random (seed);
    for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
    {
        const float v = random.nextFloat();
        g.setColour ((v > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (strength * std::abs (v - 0.5f) * 2.0f));
        g.drawHorizontalLine (y, area.getX(), area.getRight());
    }
}

void smallCaps (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
                juce::Justification justification = juce::Justification::centredLeft, juce::Colour ink = kDimInk)
{
    // The extra kerning spreads the capitals by 6% of the font height, which keeps captions of 7
    // or 8 pixels readable. The widths depend on the named font being installed, since JUCE falls
    // back to another if it isn't.
    g.setFont (juce::Font ("Liberation Sans", height, juce::Font::bold).withExtraKerningFactor (0.06f));
    // The dark copy one pixel lower must come before the coloured text, or it would cover it.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawText (text.toUpperCase(), area.translated (0.0f, 1.0f), justification, false);
    g.setColour (ink);
    g.drawText (text.toUpperCase(), area, justification, false);
}

// A sunken display: black glass with a dark rim and a faint reflection along its top.
void displayWell (juce::Graphics& g, juce::Rectangle<float> r, float radius = 2.5f)
{
    // The layers go from back to front: a faint light copy one pixel lower that shows as a lip
    // under the well, the black rim, then the glass one pixel inside it.
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f), radius);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (r, radius);
    const auto inner = r.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0c0d), 0.0f, inner.getY(), juce::Colour (0xff151719), 0.0f,
                                             inner.getBottom(), false));
    // The inner corner is one pixel tighter to stay parallel to the rim. The limit keeps it from
    // going negative for a radius under 1.
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, radius - 1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawHorizontalLine ((int) inner.getY(), inner.getX() + 1.0f, inner.getRight() - 1.0f);
}

// A glowing shape: a soft halo of the colour under the bright shape.
void glowFill (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float halo = 3.0f)
{
    // Strokes of 2.7, 1.8 and 0.9 times the halo width are laid over each other, widest first.
    // Each adds 10%, so the glow builds up to about 27% next to the shape and fades outwards. Half
    // of each stroke lies outside the outline: a halo of 3 reaches about 4 pixels, and the picture
    // needs that much margin.
    for (int k = 3; k >= 1; --k)
    {
        g.setColour (colour.withAlpha (0.10f));
        g.strokePath (shape, juce::PathStrokeType (halo * (float) k * 0.9f, juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
    }
    g.setColour (colour);
    g.fillPath (shape);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    const auto b = shape.getBounds();
    // The highlight follows the bounding box, not the outline, one pixel below its top. The
    // minimum width keeps it visible on shapes under 3 pixels wide.
    g.fillRect (b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (1.0f, b.getWidth() - 2.0f), 1.0f);
}

// The glow reaches 2.5 pixels beyond the lamp, so a 5 pixel lamp needs a space of 10 when on. An
// unlit lamp keeps a dark shade of its own colour and a weaker reflection.
void led (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour, bool on)
{
    const auto r = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (r.expanded (1.0f));
    if (on)
    {
        g.setColour (colour.withAlpha (0.25f));
        g.fillEllipse (r.expanded (2.5f));
        g.setColour (colour.withAlpha (0.4f));
        g.fillEllipse (r.expanded (1.2f));
    }
    // The radial gradient starts up and to the left of the middle, which makes the lamp look like
    // a dome lit from that side.
    g.setGradientFill (juce::ColourGradient (on ? colour.brighter (0.6f) : colour.darker (2.2f), r.getX() + r.getWidth() * 0.35f,
                                             r.getY() + r.getHeight() * 0.3f, on ? colour : colour.darker (3.0f), r.getRight(),
                                             r.getBottom(), true));
    g.fillEllipse (r);
    g.setColour (juce::Colours::white.withAlpha (on ? 0.7f : 0.25f));
    g.fillEllipse (r.getX() + r.getWidth() * 0.25f, r.getY() + r.getHeight() * 0.2f, r.getWidth() * 0.3f, r.getHeight() * 0.25f);
}

// A raised key: shadow down and right, a light top edge; column 1 is lit by the mouse, 2 pressed in.
void keyCap (juce::Graphics& g, juce::Rectangle<float> cell, int column, float radius, juce::Colour top = juce::Colour (0xff575757),
             juce::Colour bottom = juce::Colour (0xff2a2a2a))
{
    // The extra pixel taken off the right and the bottom is for the shadow. In a 36 by 22 cell the
    // key covers 1 to 34 by 1 to 20, and its shadow ends at 35 and 21, still inside the cell.
    const auto body = cell.reduced (1.0f).withTrimmedBottom (1.0f).withTrimmedRight (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (body.translated (1.0f, 1.0f), radius);
    PaintKeyFace (g, body, column, radius, top, bottom, 0.2f, radius * 0.5f);
}

using CellPainter = std::function<void (juce::Graphics&, juce::Rectangle<float> cell, int column, int row)>;

// Turns a painter for one cell into a painter for the whole strip. The cell passed on starts at
// the origin each time, so painters use plain coordinates and rely on PaintStripCells to place
// them. The painter is held by value because it is called after this function has returned.
ImageEntry& addStrip (ImageEntries& entries, const char* name, int w, int h, int rows, CellPainter painter)
{
    auto& e = AddImageEntry (entries, name, ImageKind::ButtonStrip, w, h, rows);
    e.group = 19;
    e.paint = [painter] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
        PaintStripCells (g, entry, [&] (int column, int row) {
            painter (g, juce::Rectangle<float> ((float) entry.width, (float) entry.height), column, row);
        });
    };
    return e;
}

// The single picture counterpart of addStrip: the painter gets the whole picture as a rectangle at
// the origin. No group is set here, so a caller that needs one sets it through the returned
// reference.
ImageEntry& addPicture (ImageEntries& entries, const char* name, int w, int h,
                        std::function<void (juce::Graphics&, juce::Rectangle<float>)> painter)
{
    auto& e = AddImageEntry (entries, name, ImageKind::Background, w, h);
    e.paint = [painter] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
        painter (g, juce::Rectangle<float> ((float) entry.width, (float) entry.height));
    };
    return e;
}

// ---- The sidebar background --------------------------------------------------------------------

// One tool's face: dark anodised plate with a light top edge, a dark seam at its foot and two screws.
void toolPanel (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& title, int seed)
{
    // The panel is painted from its own top, and the gradient is tied to r, so each tool shows the
    // full range of shading whatever its height.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34363a), 0.0f, r.getY(), juce::Colour (0xff24262a), 0.0f,
                                             r.getBottom(), false));
    g.fillRect (r);
    brush (g, r, 0.03f, seed);
    // The light line takes the first pixel row and the dark one the last. Where two panels meet,
    // dark lies directly over light, which reads as a groove between plates.
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawHorizontalLine ((int) r.getY(), r.getX(), r.getRight());
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.drawHorizontalLine ((int) r.getBottom() - 1, r.getX(), r.getRight());
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawVerticalLine ((int) r.getRight() - 1, r.getY(), r.getBottom());

    // With a screw 4 pixels wide, the offsets of 5 and 9 leave the same 5 pixel distance to either
    // side edge.
    for (float x : { r.getX() + 5.0f, r.getRight() - 9.0f })
    {
        const juce::Rectangle<float> screw (x, r.getY() + 4.0f, 4.0f, 4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillEllipse (screw.translated (0.5f, 0.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8a8a8a), screw.getX(), screw.getY(), juce::Colour (0xff3a3a3a),
                                                 screw.getRight(), screw.getBottom(), false));
        g.fillEllipse (screw);
        g.setColour (juce::Colour (0xff202020));
        g.drawLine (screw.getX() + 1.0f, screw.getCentreY(), screw.getRight() - 1.0f, screw.getCentreY(), 0.8f);
    }
    smallCaps (g, title, { r.getX() + 56.0f, r.getY() + 14.0f, 130.0f, 20.0f }, 11.0f, juce::Justification::centredLeft, kInk);
}

// The layout rectangles are relative to the tool, so each one is moved down by top. A rectangle
// left unmoved would be right only for the first tool, whose top is 0.
void tunerFace (juce::Graphics& g, float top)
{
    // The meter window the glass cover frames, with every segment drawn dark.
    displayWell (g, { 9.0f, top + 43.0f, 182.0f, 25.0f }, 3.0f);
    for (int i = 0; i < Tuner::kNumSegments; ++i)
    {
        const auto cell = segmentBounds (i).toFloat().translated (0.0f, top);
        // Lowering saturation and brightness keeps the hue, so a dark segment looks like the unlit
        // form of the colour tunerSegment shows.
        g.setColour (juce::Colour (kSegmentColours[i]).withSaturation (0.35f).withBrightness (0.16f));
        g.fillRoundedRectangle (barIn (cell), 1.0f);
    }
    smallCaps (g, "Calib.", { 14.0f, top + 73.0f, 58.0f, 18.0f }, 8.5f);
    // The well is one pixel larger all round than the field, so its rim stays visible when
    // something the size of the field is placed on it.
    displayWell (g, Tuner::kPitchField.toFloat().expanded (1.0f).translated (0.0f, top));
    // The note window.
    displayWell (g, Tuner::kNoteWindow.toFloat().translated (0.0f, top));
    smallCaps (g, "Note", { 122.0f, top + 92.0f, 60.0f, 10.0f }, 7.0f, juce::Justification::centredLeft);
}

void pickupFace (juce::Graphics& g, float top)
{
    smallCaps (g, "Type", { 14.0f, top + 44.0f, 40.0f, 20.0f }, 8.5f);
    smallCaps (g, "Tone", { 14.0f, top + 66.0f, 40.0f, 18.0f }, 8.5f);
}

// The captions use fixed offsets from top, while the two wells come from the layout. A field moved
// in the layout leaves its caption behind.
void metronomeFace (juce::Graphics& g, float top)
{
    smallCaps (g, "Tempo", { 14.0f, top + 44.0f, 42.0f, 18.0f }, 8.5f);
    displayWell (g, SidebarLayout::Metronome::kTempoField.toFloat().expanded (1.0f).translated (0.0f, top));
    smallCaps (g, "Beat", { 14.0f, top + 67.0f, 42.0f, 17.0f }, 8.5f);
    displayWell (g, SidebarLayout::Metronome::kBeatSelector.toFloat().expanded (1.0f).translated (0.0f, top));
    smallCaps (g, "Level", { 14.0f, top + 88.0f, 42.0f, 18.0f }, 8.5f);
    smallCaps (g, "Sound", { 14.0f, top + 110.0f, 42.0f, 20.0f }, 8.5f);
}

void drumFace (juce::Graphics& g, float top)
{
    smallCaps (g, "Pattern", { 14.0f, top + 41.0f, 42.0f, 22.0f }, 8.0f);
    smallCaps (g, "Level", { 14.0f, top + 66.0f, 42.0f, 18.0f }, 8.5f);
}

// Stacks the four tools with a running top, so tool 2 starts at the sum of the first two heights.
// The titles, kToolHeights and the switch must keep the same order.
void sidebarBackground (juce::Graphics& g, juce::Rectangle<float> area)
{
    const char* titles[4] { "Tuner", "Pickup", "Metronome", "Drum Player" };
    float top = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const auto h = (float) kToolHeights[i];
        // Adding the index to the seed gives each panel its own grain, so the brushing doesn't
        // visibly repeat down the sidebar.
        toolPanel (g, { 0.0f, top, area.getWidth(), h }, titles[i], 0x51de + i);
        switch (i)
        {
            case 0: tunerFace (g, top); break;
            case 1: pickupFace (g, top); break;
            case 2: metronomeFace (g, top); break;
            default: drumFace (g, top); break;
        }
        top += h;
    }
}

// ---- Tuner -------------------------------------------------------------------------------------

void tunerSegment (juce::Graphics& g, juce::Rectangle<float> cell, juce::Colour colour)
{
    juce::Path bar;
    bar.addRoundedRectangle (barIn (cell), 1.0f);
    // With a halo of 1.4 the widest stroke reaches about 1.9 pixels beyond the bar. That fits in
    // the margins of 4 and 3 that barIn leaves, so the glow isn't cut off at the picture's edge.
    glowFill (g, bar, colour, 1.4f);
}

void tunerCover (juce::Graphics& g, juce::Rectangle<float> r)
{
    // A bezel round the window (7, 40) .. (193, 70): the window itself stays clear.
    juce::Path frame;
    // The even-odd rule makes the window a hole, because it lies inside the outer outline. With
    // the non-zero rule the bezel's fill would cover the segments beneath it.
    frame.setUsingNonZeroWinding (false);
    frame.addRoundedRectangle (r, 4.0f);
    // These are the cover's own coordinates. With the cover at (7, 40), the window's corner falls
    // on (9, 43) and its height is 25, the same as the well in tunerFace, so change the two
    // together.
    const juce::Rectangle<float> window (2.0f, 3.0f, r.getWidth() - 4.0f, 25.0f);
    frame.addRoundedRectangle (window, 2.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a6c70), 0.0f, 0.0f, juce::Colour (0xff1e1f22), 0.0f, r.getBottom(),
                                             false));
    g.fillPath (frame);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (window.expanded (0.5f), 2.5f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawHorizontalLine (0, 4.0f, r.getRight() - 4.0f);

    // Glass: a faint reflection over the upper half and scale ticks under the segments.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), 0.0f, window.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, window.getCentreY(), false));
    // The fill stops at half the window's height, where the gradient has also faded to nothing, so
    // the reflection has no visible lower edge.
    g.fillRect (window.reduced (1.0f).withHeight (window.getHeight() * 0.5f));
    for (int i = 0; i < Tuner::kNumSegments; ++i)
    {
        // segmentBounds answers in the tuner's coordinates. Subtracting the cover's corner turns
        // that into the cover's own, which puts each tick under the middle of its segment.
        const auto cell = segmentBounds (i).toFloat().translated ((float) -Tuner::kCover.x, (float) -Tuner::kCover.y);
        // The first, the middle and the last tick are brighter and 3 pixels high instead of 2.
        // They hold for eleven segments; another count needs other indices.
        const bool major = i == 0 || i == 5 || i == 10;
        g.setColour (kInk.withAlpha (major ? 0.75f : 0.4f));
        // Ticks are measured up from the window's bottom, so both lengths stand on the same line.
        g.fillRect (cell.getCentreX() - 0.5f, window.getBottom() - (major ? 3.0f : 2.0f), 1.0f, major ? 3.0f : 2.0f);
    }
}

void noteStrip (juce::Graphics& g, juce::Rectangle<float> r)
{
    // The order of the letters fixes the rows: C is row 0 and B row 6. Code that picks a note from
    // this picture depends on it.
    const char* letters = "CDEFGAB";
    // addTools makes the picture seven letters high, so a row here is exactly kNoteLetter.height.
    const float rowHeight = r.getHeight() / 7.0f;
    for (int row = 0; row < 7; ++row)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font ("DejaVu Sans Mono", 15.0f, juce::Font::bold), juce::String::charToString (letters[row]), 0.0f,
                              (float) row * rowHeight, r.getWidth(), rowHeight, juce::Justification::centred, 1);
        juce::Path path;
        // The letter becomes a path because glowFill strokes the outline for the halo, which plain
        // text drawing doesn't offer.
        glyphs.createPath (path);
        glowFill (g, path, kLedRed, 0.9f);
    }
}

void sharpSign (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path p;
    const float w = r.getWidth(), h = r.getHeight();
    // The positions scale with the picture, but the bars stay 1.2 pixels thick. All four share one
    // path, and JUCE's default non-zero rule keeps the crossings filled.
    p.addRectangle (w * 0.28f, 1.0f, 1.2f, h - 2.0f);
    p.addRectangle (w * 0.62f, 1.0f, 1.2f, h - 2.0f);
    p.addRectangle (1.0f, h * 0.32f, w - 2.0f, 1.2f);
    p.addRectangle (1.0f, h * 0.62f, w - 2.0f, 1.2f);
    // A halo of 0.7 reaches just under 1 pixel beyond the bars, which is why they stop 1 pixel
    // short of the edges.
    glowFill (g, p, kLedRed, 0.7f);
}

void meterLight (juce::Graphics& g, juce::Rectangle<float> r)
{
    // The window lit at power-on: a warm backlight brightest at the centre.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff2d0).withAlpha (0.55f), r.getCentreX(), r.getCentreY(),
                                             juce::Colour (Riffolo::SelectedColour).withAlpha (0.0f), r.getX(), r.getCentreY(), true));
    // The gradient's radius is half the width, so the light has faded out by the left and right
    // ends while the middle stays bright.
    g.fillRoundedRectangle (r, 3.0f);
}

// ---- Tool buttons and faces --------------------------------------------------------------------

void arrowGlyph (juce::Graphics& g, juce::Rectangle<float> r, bool up, juce::Colour ink)
{
    // The triangle has a fixed size of 6 by 3 and is only centred in r. A taller or wider
    // rectangle moves the arrow but doesn't enlarge it.
    juce::Path p;
    const float cx = r.getCentreX(), cy = r.getCentreY();
    if (up)
        p.addTriangle (cx - 3.0f, cy + 1.5f, cx + 3.0f, cy + 1.5f, cx, cy - 1.5f);
    else
        p.addTriangle (cx - 3.0f, cy - 1.5f, cx + 3.0f, cy - 1.5f, cx, cy + 1.5f);
    g.setColour (ink);
    g.fillPath (p);
}

void selectorBox (juce::Graphics& g, juce::Rectangle<float> r)
{
    displayWell (g, r.reduced (0.5f), 3.0f);
    // The drop-down arrow at the right.
    const auto arrow = juce::Rectangle<float> (r.getRight() - 13.0f, r.getY(), 10.0f, r.getHeight());
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // For a face 127 pixels wide, the arrow's area starts at 114 and this divider stands at 112.
    g.drawVerticalLine ((int) arrow.getX() - 2, r.getY() + 3.0f, r.getBottom() - 3.0f);
    arrowGlyph (g, arrow, false, kAccent);
}

using Icon = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

void faceWithIcon (juce::Graphics& g, juce::Rectangle<float> r, const Icon& icon, const juce::String& label)
{
    selectorBox (g, r);
    // The icon gets 18 pixels of width and the height less 6, which is 14 for a face 20 pixels
    // high. The icon painters below fit themselves to that box.
    icon (g, { r.getX() + 4.0f, r.getY() + 3.0f, 18.0f, r.getHeight() - 6.0f });
    g.setFont (juce::Font ("Liberation Sans", 11.0f, juce::Font::plain));
    g.setColour (kInk);
    // The label starts at 25, clear of the icon that ends at 22. Taking 40 from the width ends it
    // at 112 on a 127 pixel face, just at the selector's divider, and a longer label is cut there.
    g.drawText (label, juce::Rectangle<float> (r.getX() + 25.0f, r.getY(), r.getWidth() - 40.0f, r.getHeight()),
                juce::Justification::centredLeft, false);
}

// A pickup seen from above: black cover, chrome pole pieces.
void coil (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour cover)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (cover);
    g.fillRoundedRectangle (r.reduced (0.6f), 1.6f);
    const int poles = 6;
    for (int i = 0; i < poles; ++i)
    {
        // The poles stand in the middle of six equal parts of the width, less 1.5 pixels at each
        // end. For a coil 18 wide they are 2.5 apart, at 2.75, 5.25 and so on up to 15.25.
        const float x = r.getX() + 1.5f + (r.getWidth() - 3.0f) * ((float) i + 0.5f) / (float) poles;
        g.setColour (juce::Colour (0xffd8d8d8));
        g.fillEllipse (x - 0.9f, r.getCentreY() - 0.9f, 1.8f, 1.8f);
    }
}

void singleCoil (juce::Graphics& g, juce::Rectangle<float> r)
{
    coil (g, r.withSizeKeepingCentre (r.getWidth(), 5.0f), juce::Colour (0xffefe9d8));
}

void humbucker (juce::Graphics& g, juce::Rectangle<float> r)
{
    const float h = 5.0f;
    // Two coils of 5 pixels with a gap of 1 make a block 11 high, centred on the rectangle.
    coil (g, { r.getX(), r.getCentreY() - h - 0.5f, r.getWidth(), h }, juce::Colour (0xff1c1c1c));
    coil (g, { r.getX(), r.getCentreY() + 0.5f, r.getWidth(), h }, juce::Colour (0xff1c1c1c));
}

// The icon shows what the pickup is turned into, not what it starts as: true, used for "Hum >
// Single", draws one coil. The flag is copied into the returned function, which outlives this
// call.
Icon conversion (bool toSingle)
{
    return [toSingle] (juce::Graphics& g, juce::Rectangle<float> r) {
        if (toSingle)
            singleCoil (g, r);
        else
            humbucker (g, r);
    };
}

void halfTone (juce::Graphics& g, juce::Rectangle<float> r)
{
    // Two single coils together, between two pickup positions.
    coil (g, { r.getX(), r.getCentreY() - 5.5f, r.getWidth(), 4.5f }, juce::Colour (0xffefe9d8));
    // The coils are 4.5 high and 2 pixels apart, a wider gap than the humbucker's, so together
    // with the light covers they read as two separate pickups.
    coil (g, { r.getX(), r.getCentreY() + 1.0f, r.getWidth(), 4.5f }, juce::Colour (0xffefe9d8));
}

void phaseOut (juce::Graphics& g, juce::Rectangle<float> r)
{
    // The slash comes after the coils so that it crosses over them; everything else is shared with
    // the half tone icon.
    halfTone (g, r);
    g.setColour (kAccent);
    g.drawLine (r.getX() + 2.0f, r.getBottom(), r.getRight() - 2.0f, r.getY(), 1.4f);
}

void clickIcon (juce::Graphics& g, juce::Rectangle<float> r)
{
    // A metronome's pyramid with its pendulum.
    juce::Path body;
    body.addTriangle (r.getCentreX(), r.getY(), r.getRight() - 3.0f, r.getBottom(), r.getX() + 3.0f, r.getBottom());
    g.setColour (juce::Colour (0xff8b5a36));
    g.fillPath (body);
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    // The rod leans 3.5 pixels to the right and stops short of the tip, and it is drawn last so
    // that it shows in front of the body.
    g.drawLine (r.getCentreX(), r.getBottom() - 1.0f, r.getCentreX() + 3.5f, r.getY() + 2.5f, 1.1f);
}

void stickIcon (juce::Graphics& g, juce::Rectangle<float> r)
{
    // A drumstick across a rim.
    g.setColour (juce::Colour (0xff9a9a9a));
    g.fillRoundedRectangle (r.getX() + 1.0f, r.getBottom() - 4.0f, r.getWidth() - 2.0f, 3.0f, 1.0f);
    g.setColour (juce::Colour (0xffe0c18a));
    // The stick ends at the level of the rim's top edge, 4 pixels above the bottom, so it seems to
    // rest on it.
    g.drawLine (r.getX() + 2.0f, r.getY() + 1.0f, r.getRight() - 2.0f, r.getBottom() - 4.0f, 1.8f);
}

void cowbellIcon (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path bell;
    // The bell is 6 pixels wide at the top and 12 at the bottom, whatever the rectangle's width.
    // Only its height follows r.
    bell.startNewSubPath (r.getCentreX() - 3.0f, r.getY() + 1.0f);
    bell.lineTo (r.getCentreX() + 3.0f, r.getY() + 1.0f);
    bell.lineTo (r.getCentreX() + 6.0f, r.getBottom() - 1.0f);
    bell.lineTo (r.getCentreX() - 6.0f, r.getBottom() - 1.0f);
    bell.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9c27a), r.getX(), r.getY(), juce::Colour (0xff7a6530), r.getRight(),
                                             r.getBottom(), false));
    g.fillPath (bell);
}

void hiHatIcon (juce::Graphics& g, juce::Rectangle<float> r)
{
    // The two cymbals lie 3 pixels apart, with the upper one drawn first. The rod comes last and
    // so passes in front of both.
    for (float y : { r.getCentreY() - 2.0f, r.getCentreY() + 1.0f })
    {
        g.setColour (juce::Colour (0xffd4b45a));
        g.fillEllipse (r.getX() + 1.0f, y - 1.2f, r.getWidth() - 2.0f, 2.6f);
    }
    g.setColour (juce::Colour (0xff9a9a9a));
    g.fillRect (r.getCentreX() - 0.5f, r.getY(), 1.0f, r.getHeight());
}

void drumIcon (juce::Graphics& g, juce::Rectangle<float> r)
{
    // A snare from the side: shell, both heads and the tension rods.
    const auto shell = r.withSizeKeepingCentre (r.getWidth(), r.getHeight() * 0.55f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc2392c), shell.getX(), shell.getY(), juce::Colour (0xff6e1b14),
                                             shell.getX(), shell.getBottom(), false));
    g.fillRect (shell);
    g.setColour (juce::Colour (0xffe8e8e8));
    g.fillEllipse (shell.getX(), shell.getY() - 2.0f, shell.getWidth(), 4.0f);
    g.setColour (juce::Colour (0xffb0b0b0));
    g.fillRect (shell.getX(), shell.getBottom() - 1.0f, shell.getWidth(), 1.5f);
    // Rods stand at one, two and three quarters of the width. The loop leaves out 0 and 4, which
    // would fall on the shell's edges.
    for (int i = 1; i < 4; ++i)
        g.fillRect (shell.getX() + shell.getWidth() * (float) i / 4.0f - 0.5f, shell.getY() + 1.0f, 1.0f, shell.getHeight() - 2.0f);
}

void addTools (ImageEntries& entries)
{
    // The height must be the same sum that sidebarBackground steps through, otherwise the last
    // panel would be cut off or leave an empty strip below.
    addPicture (entries, "BackgroundSidebar", SidebarLayout::kWidth,
                kToolHeights[0] + kToolHeights[1] + kToolHeights[2] + kToolHeights[3], sidebarBackground);

    for (int i = 0; i < Tuner::kNumSegments; ++i)
    {
        // Colour and bounds are worked out here, in the loop. The painter keeps its own copy of
        // the colour, as it runs when i no longer exists.
        const auto colour = juce::Colour (kSegmentColours[i]);
        const auto b = segmentBounds (i);
        addPicture (entries, Tuner::kSegments[i].image, b.getWidth(), b.getHeight(),
                    [colour] (juce::Graphics& g, juce::Rectangle<float> r) { tunerSegment (g, r, colour); });
    }
    addPicture (entries, "TunerMeterCover", Tuner::kCover.width, Tuner::kCover.height, tunerCover);
    addPicture (entries, "TunerMeterLed", Tuner::kLight.width, Tuner::kLight.height, meterLight);
    addPicture (entries, "TunerLedNote", Tuner::kNoteLetter.width, 7 * Tuner::kNoteLetter.height, noteStrip);
    addPicture (entries, "TunerLedSharp", Tuner::kSharpSign.width, Tuner::kSharpSign.height, sharpSign);

    // Power: a small rubber key with its lamp; row 1 lit.
    addStrip (entries, "MetronomeButtonPower", 36, 22, 2, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int row) {
        keyCap (g, cell, column, 3.5f);
        // A pressed key moves its lamp and caption down one pixel, so they sink together with the
        // cap. The other keys with captions below do the same.
        const float dy = column == 2 ? 1.0f : 0.0f;
        led (g, { 9.0f, cell.getCentreY() + dy - 0.5f }, 5.0f, kLedRed, row == 1);
        smallCaps (g, "On", { 14.0f, dy, 19.0f, cell.getHeight() - 1.0f }, 8.0f, juce::Justification::centred,
                   row == 1 ? kInk : kDimInk);
    });
    // The step buttons' "CommonButtonUp" and "CommonButtonDown" are the editor's (one picture each).

    auto& cursor = AddImageEntry (entries, "MouseCursorMacStandard", ImageKind::Cursor, 16, 22);
    // The outline is given in fixed pixels for the 16 by 22 picture, with the tip at (1, 0.5). The
    // shadow, one pixel right and down, still fits inside.
    cursor.paint = [] (juce::Graphics& g, const ImageEntry&, const ImageStyle&) {
        juce::Path arrow;
        arrow.startNewSubPath (1.0f, 0.5f);
        arrow.lineTo (1.0f, 16.5f);
        arrow.lineTo (5.0f, 12.8f);
        arrow.lineTo (8.0f, 19.5f);
        arrow.lineTo (10.5f, 18.5f);
        arrow.lineTo (7.6f, 11.9f);
        arrow.lineTo (12.8f, 11.9f);
        arrow.closeSubPath();
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillPath (arrow, juce::AffineTransform::translation (1.0f, 1.0f));
        // White fill first, black outline last: the outline straddles the edge, so filling
        // afterwards would hide its inner half.
        g.setColour (juce::Colours::white);
        g.fillPath (arrow);
        g.setColour (juce::Colours::black);
        g.strokePath (arrow, juce::PathStrokeType (1.0f));
    };

    auto& groove = addPicture (entries, "SliderSidebarBack", 129, 15, [] (juce::Graphics& g, juce::Rectangle<float> r) {
        const auto slot = juce::Rectangle<float> (4.0f, r.getCentreY() - 2.0f, r.getWidth() - 8.0f, 4.0f);
        for (int i = 0; i <= 10; ++i)
        {
            // Eleven ticks run from 2 pixels inside one end of the slot to 2 inside the other. In
            // this 129 pixel picture they stand at x 6, 17.7 and so on up to 123.
            const float x = slot.getX() + 2.0f + (slot.getWidth() - 4.0f) * (float) i / 10.0f;
            g.setColour (kDimInk.withAlpha (i % 5 == 0 ? 0.6f : 0.3f));
            // Ticks 0, 5 and 10 start at the top edge and the others one pixel lower. All end at y
            // 3, above the slot that begins at 5.5.
            g.fillRect (x - 0.5f, i % 5 == 0 ? 0.0f : 1.0f, 1.0f, i % 5 == 0 ? 3.0f : 2.0f);
        }
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 2.0f);
        g.setColour (juce::Colour (0xff070707));
        g.fillRoundedRectangle (slot, 2.0f);
    });
    groove.group = 18;

    // Tap: a key with the beat light, which flashes while pressed.
    addStrip (entries, "MetronomeButtonTap", 48, 20, 1, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int) {
        keyCap (g, cell, column, 3.5f);
        const float dy = column == 2 ? 1.0f : 0.0f;
        led (g, { 9.0f, cell.getCentreY() + dy - 0.5f }, 5.0f, kLedGreen, column == 2);
        smallCaps (g, "Tap", { 14.0f, dy, 30.0f, cell.getHeight() - 1.0f }, 9.0f, juce::Justification::centred, kInk);
    });
    addStrip (entries, "MetronomeButtonAccent", 48, 18, 2, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int row) {
        keyCap (g, cell, column, 3.0f);
        const float dy = column == 2 ? 1.0f : 0.0f;
        // Row 1 lights the lamp, and the caption below brightens with it, so the state shows in
        // two places.
        led (g, { 8.0f, cell.getCentreY() + dy - 0.5f }, 4.5f, kAccent, row == 1);
        smallCaps (g, "Accent", { 12.5f, dy, 33.0f, cell.getHeight() - 1.0f }, 7.0f, juce::Justification::centred,
                   row == 1 ? kInk : kDimInk);
    });

    struct Face
    {
        const char* name;
        const char* label;
        Icon icon;
    };
    // Each row gives the picture's name, the words painted on it and the icon. A new selector face
    // needs only a new row here.
    const Face faces[] {
        { "ComboBoxMetronomeClick", "Click", clickIcon },
        { "ComboBoxMetronomeSideStick", "Side Stick", stickIcon },
        { "ComboBoxMetronomeCowbell", "Cowbell", cowbellIcon },
        { "ComboBoxMetronomeHiHat", "Hi-Hat", hiHatIcon },
        { "ComboBoxPickupSingle", "Hum > Single", conversion (true) },
        { "ComboBoxPickupHumbacker", "Single > Hum", conversion (false) },
        { "ComboBoxPickupHalfTone", "Half Tone", halfTone },
        { "ComboBoxPickupPhaseOut", "Phase Out", phaseOut },
    };
    for (const auto& face : faces)
    {
        // The label and the icon are copied into the painter because faces is a local array that
        // is gone by the time the picture is painted.
        const juce::String label (face.label);
        const Icon icon = face.icon;
        addPicture (entries, face.name, 127, 20,
                    [label, icon] (juce::Graphics& g, juce::Rectangle<float> r) { faceWithIcon (g, r, icon, label); });
    }

    addStrip (entries, "DrumPlayerButtonRhythm", 129, 22, 1, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int) {
        selectorBox (g, cell);
        // Only the state under the pointer gets the coloured outline. The pressed state shows
        // itself by the drum moving down one pixel.
        if (column == 1)
        {
            g.setColour (kAccent.withAlpha (0.5f));
            g.drawRoundedRectangle (cell.reduced (1.0f), 3.0f, 1.0f);
        }
        drumIcon (g, { 5.0f, 4.0f + (column == 2 ? 1.0f : 0.0f), 15.0f, cell.getHeight() - 8.0f });
    });
}

// ---- The header --------------------------------------------------------------------------------

constexpr int kMeterWidth = 72; // 36 segments of 2 pixels
constexpr int kMeterHeight = 6;

// Lit and unlit strips share the same cells, so a part of the lit picture laid over the unlit one
// at the same place lines up segment by segment.
void meterStrip (juce::Graphics& g, juce::Rectangle<float> r, bool lit)
{
    const int segments = 36;
    const float e = r.getWidth() / (float) segments;
    for (int i = 0; i < segments; ++i)
    {
        // -40 .. 0 dB over the bar: green, amber from -12 dB, red over the last 2 dB.
        const double db = -40.0 + 40.0 * ((double) i + 0.5) / (double) segments;
        // Each segment is judged at its middle, in steps of about 1.11 dB. Segment 24 is at -12.8
        // and still green, 25 at -11.7 is the first amber one and 34 at -1.7 the first red: 25
        // green, 9 amber and 2 red.
        const auto colour = db >= -2.0 ? juce::Colour (0xffff3b2f) : db >= -12.0 ? kAccent : kLedGreen;
        // A cell is 2 pixels wide for a 72 pixel bar. The 0.6 taken off leaves the gap that
        // separates the segments.
        const juce::Rectangle<float> cell ((float) i * e, 0.0f, e - 0.6f, r.getHeight());
        if (lit)
        {
            g.setColour (colour);
            g.fillRect (cell);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.fillRect (cell.withHeight (1.0f));
        }
        else
        {
            g.setColour (colour.withSaturation (0.3f).withBrightness (0.18f));
            g.fillRect (cell);
        }
    }
}

void headerBackground (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3e4044), 0.0f, 0.0f, juce::Colour (0xff222326), 0.0f, r.getBottom(), false));
    g.fillRect (r);
    brush (g, r, 0.035f, 0x4ead);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawHorizontalLine (0, 0.0f, r.getRight());
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine ((int) r.getBottom() - 1, 0.0f, r.getRight());
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // Over the black bottom row lies a second, fainter dark row, so the edge fades into the strip
    // instead of ending hard.
    g.drawHorizontalLine ((int) r.getBottom() - 2, 0.0f, r.getRight());
}

void editorButton (ImageEntries& entries, const char* name, const char* caption)
{
    // The painter keeps the caption's pointer, not a copy of the text, so the characters must stay
    // alive as long as the entry. The string literals passed by addHeader do.
    addStrip (entries, name, 96, 24, 2, [caption] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int row) {
        keyCap (g, cell, column, 3.5f, row == 1 ? juce::Colour (0xff4a4a4a) : juce::Colour (0xff5a5a5a),
                row == 1 ? juce::Colour (0xff1e1e1e) : juce::Colour (0xff2c2c2c));
        const float dy = column == 2 ? 1.0f : 0.0f;
        led (g, { 9.0f, cell.getCentreY() - 0.5f + dy }, 4.5f, kAccent, row == 1);
        // The caption box runs from 14, past the lamp, to 3 pixels before the right edge: 79
        // pixels on a 96 pixel button.
        smallCaps (g, caption, { 14.0f, dy, cell.getWidth() - 17.0f, cell.getHeight() - 1.0f }, 9.0f, juce::Justification::centred,
                   row == 1 ? kAccent.brighter (0.2f) : kInk);
    });
}

void labelPicture (ImageEntries& entries, const char* name, const char* caption)
{
    // Right alignment makes the three captions end at the same x, however long each word is. As in
    // editorButton, only the pointer to the caption is kept.
    addPicture (entries, name, 38, 14, [caption] (juce::Graphics& g, juce::Rectangle<float> r) {
        smallCaps (g, caption, r, 8.5f, juce::Justification::centredRight, kInk);
    });
}

// The header's knobs: a dark cap with a white pointer over a value arc, from the start or, for the
// pan, from the top centre.
void panKnobFrame (juce::Graphics& g, juce::Rectangle<float> area, float proportion, juce::Colour fill)
{
    // Angles count clockwise from the top, so the travel is 135 degrees to either side and a
    // proportion of 0.5 gives 0, straight up. A proportion of 0.25 gives -67.5 degrees.
    constexpr float start = -0.75f * juce::MathConstants<float>::pi, end = 0.75f * juce::MathConstants<float>::pi;
    const auto ring = area.reduced (1.0f);
    const float angle = start + proportion * (end - start);
    juce::Path track;
    track.addPieSegment (ring, start, end, 0.8f);
    g.setColour (juce::Colour (0xff141414));
    g.fillPath (track);
    juce::Path value;
    // The arc starts at the top, not at the beginning of the travel: values below 0.5 grow to the
    // left and those above to the right. At 0.5 nothing is filled.
    value.addPieSegment (ring, 0.0f, angle, 0.8f);
    g.setColour (fill);
    g.fillPath (value);
    g.setColour (kDimInk);
    // The centre mark is drawn at y 0, so the caller must have moved the origin to the frame's
    // top; area alone doesn't place it.
    g.fillRect (area.getCentreX() - 0.5f, 0.0f, 1.0f, 2.0f);

    const auto cap = ring.reduced (4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (cap.translated (1.0f, 1.0f));
    g.setColour (juce::Colours::black);
    g.fillEllipse (cap);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff606060), cap.getX(), cap.getY(), juce::Colour (0xff1c1c1c), cap.getX(),
                                             cap.getBottom(), false));
    g.fillEllipse (cap.reduced (1.0f));
    const auto c = cap.getCentre();
    const float r = cap.getWidth() * 0.5f;
    g.setColour (juce::Colours::white);
    // Sine and negative cosine turn the clockwise angle into screen directions, where y grows
    // downwards. For the 30 pixel knob the cap's radius is 10, and the pointer runs from 2 to 8.5
    // pixels from its centre.
    g.drawLine (c.x + std::sin (angle) * r * 0.2f, c.y - std::cos (angle) * r * 0.2f, c.x + std::sin (angle) * (r - 1.5f),
                c.y - std::cos (angle) * (r - 1.5f), 1.6f);
}

void addKnobs (ImageEntries& entries)
{
    // 101 frames give one for each percent. The odd number also puts frame 50 exactly in the
    // centre, which an even count couldn't do.
    constexpr int frames = 101;
    auto& level = AddImageEntry (entries, "KnobHeaderLevel", ImageKind::KnobStrip, 30, 30, frames);
    level.group = 17;
    for (const auto& [name, colour] : { std::pair<const char*, juce::Colour> { "KnobHeaderPan", juce::Colour (0xffe8e8e8) },
                                        std::pair<const char*, juce::Colour> { "KnobHeaderPanLinked", kAccent } })
    {
        auto& pan = AddImageEntry (entries, name, ImageKind::KnobStrip, 30, 30, frames);
        pan.group = 17;
        // Before C++20 a lambda can't capture a structured binding directly, so the colour is
        // first copied into an ordinary variable.
        const auto fill = colour;
        pan.paint = [fill] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
            for (int frame = 0; frame < e.rows; ++frame)
            {
                juce::Graphics::ScopedSaveState state (g);
                // The clip is given in the strip's coordinates, so it must be set before the
                // origin moves; afterwards the offset would count twice. The saved state undoes
                // both before the next frame.
                g.reduceClipRegion (0, frame * e.height, e.width, e.height);
                g.setOrigin (0, frame * e.height);
                // Frame 50 of 101 gives 50/100, the centre position. There must be more than one
                // row, as the divisor is the row count less one.
                panKnobFrame (g, { (float) e.width, (float) e.height }, (float) frame / (float) (e.rows - 1), fill);
            }
        };
    }
}

void addHeader (ImageEntries& entries)
{
    addKnobs (entries);
    addPicture (entries, "BackgroundHeader", 970, 40, headerBackground);
    labelPicture (entries, "LabelMusic", "Music");
    labelPicture (entries, "LabelGuitar", "Guitar");
    labelPicture (entries, "LabelMaster", "Master");

    addPicture (entries, "LevelMeterOff", kMeterWidth, kMeterHeight,
                [] (juce::Graphics& g, juce::Rectangle<float> r) { meterStrip (g, r, false); });
    addPicture (entries, "LevelMeterOn", kMeterWidth, kMeterHeight,
                [] (juce::Graphics& g, juce::Rectangle<float> r) { meterStrip (g, r, true); });
    // The back is 6 pixels wider than a bar, which leaves 3 on each side, and its height holds two
    // bars of 6.
    addPicture (entries, "LevelMeterBack", kMeterWidth + 6, 18, [] (juce::Graphics& g, juce::Rectangle<float> r) {
        displayWell (g, r, 2.5f);
        // The -12 dB mark between the two bars.
        const float mark = 3.0f + (float) kMeterWidth * 28.0f / 40.0f;
        // The scale covers 40 dB, and -12 lies 28 dB above its low end: 3 + 72 * 28 / 40 puts the
        // mark at 53.4. A change of the range in meterStrip has to be repeated here.
        g.setColour (kDimInk.withAlpha (0.7f));
        g.fillRect (mark - 0.5f, r.getCentreY() - 1.0f, 1.0f, 2.0f);
    });

    addStrip (entries, "ButtonPSRLink", 44, 20, 2, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int row) {
        keyCap (g, cell, column, 3.0f);
        const float dy = column == 2 ? 1.0f : 0.0f;
        // Two chain links.
        g.setColour (row == 1 ? kAccent : kDimInk);
        g.drawRoundedRectangle ({ 5.0f, 7.0f + dy, 8.0f, 5.0f }, 2.5f, 1.3f);
        // The second link starts 3 pixels before the first one ends, and the overlap makes them
        // look joined.
        g.drawRoundedRectangle ({ 10.0f, 7.0f + dy, 8.0f, 5.0f }, 2.5f, 1.3f);
        smallCaps (g, "Link", { 19.0f, dy, 23.0f, cell.getHeight() - 1.0f }, 8.0f, juce::Justification::centred,
                   row == 1 ? kAccent.brighter (0.2f) : kInk);
    });
    editorButton (entries, "EditorButtonEffect", "Effects");
    editorButton (entries, "EditorButtonPSR", "Part Extract");

    // Panic: the red stop button.
    addStrip (entries, "HeaderButtonPanic", 24, 24, 1, [] (juce::Graphics& g, juce::Rectangle<float> cell, int column, int) {
        // The extra half pixel taken off the right and the bottom keeps the shadow, which is
        // shifted by one pixel, inside the 24 pixel cell.
        const auto ring = cell.reduced (1.5f).withTrimmedBottom (0.5f).withTrimmedRight (0.5f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillEllipse (ring.translated (1.0f, 1.0f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8a8a8a), ring.getX(), ring.getY(), juce::Colour (0xff2a2a2a),
                                                 ring.getRight(), ring.getBottom(), false));
        g.fillEllipse (ring);
        auto cap = ring.reduced (3.0f).translated (0.0f, column == 2 ? 0.7f : 0.0f);
        auto red = column == 1 ? juce::Colour (0xffff4a3a) : juce::Colour (0xffd92b1e);
        // When pressed, the gradient turns round: the top becomes the darker end, so the cap looks
        // hollow instead of domed.
        g.setGradientFill (juce::ColourGradient (column == 2 ? red.darker (0.4f) : red.brighter (0.35f), cap.getX(), cap.getY(),
                                                 column == 2 ? red : red.darker (0.5f), cap.getX(), cap.getBottom(), false));
        g.fillEllipse (cap);
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        // The exclamation mark is placed from the cap, not from the cell, so it moves down with
        // the cap when the button is pressed.
        g.fillRoundedRectangle (cap.getCentreX() - 1.0f, cap.getY() + 3.0f, 2.0f, cap.getHeight() * 0.45f, 1.0f);
        g.fillEllipse (cap.getCentreX() - 1.1f, cap.getBottom() - 5.0f, 2.2f, 2.2f);
    });
}
} // namespace

// The two calls share nothing but the list, and they only register pictures; the painting happens
// later, when an entry's paint function is called.
void AddSidebarImages (ImageEntries& entries)
{
    addTools (entries);
    addHeader (entries);
}
