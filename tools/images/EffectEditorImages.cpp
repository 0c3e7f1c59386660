/*
 * Registers the effect editor's pictures and holds the vector drawing behind each one.
 * AddEffectEditorImages runs four group functions, which add entries by name, kind and size and
 * store a paint lambda in each; drawing happens only when such a lambda is called later. Buttons
 * go through addKeys, which paints the key, picks the ink for the cell's state and hands a small
 * face rectangle to a glyph lambda. Backgrounds and icons paint their whole area themselves. The
 * lambdas outlive the functions that make them, so what they need from there is captured by value.
 */
#include "tools/images/EffectGear.h"
#include "tools/images/ImageAreas.h"
#include "ui/iteminfo/ItemInfoLayout.h"
#include "ui/toolkit/RFColours.h"

// The effect editor's own pictures around the panels: the toolbar and its buttons, the program
// name box, the routing strip and the edit area's grounds, the catalog switches and the item
// information dialog's icons and grounds.
namespace
{
using namespace EffectGear;
using Glyph = std::function<void (juce::Graphics&, juce::Rectangle<float> face, juce::Colour ink, bool on)>;

// Glyph colours by state: addKeys passes kInk for an off cell and kAccent for an on cell, each
// brightened under the mouse.
const juce::Colour kInk { 0xffd0d0d0 };
const juce::Colour kAccent { Riffolo::SelectedColour };

// Fills with a vertical gradient and then brushes over it; the callers pass opaque colours, so the
// reverse order would hide the texture. The seed is handed to Brush, and each caller has its own.
void metal (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom, int seed)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    g.fillRect (r);
    Brush (g, r, 0.035f, seed);
}

// A key: raised with a light top edge and a soft shadow; lit under the mouse, pressed in.
void key (juce::Graphics& g, juce::Rectangle<float> cell, int column, bool on, float radius)
{
    // The extra trim at the right and bottom leaves room for the shadow. In a 30 by 21 cell the
    // body spans 1, 1 to 28, 19, and the shadow, moved by one pixel, ends at 29, 20, still inside
    // the cell.
    const auto body = cell.reduced (1.0f).withTrimmedBottom (1.0f).withTrimmedRight (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (body.translated (1.0f, 1.0f), radius);
    // Only the on state changes the base colours here, from grey to brown; the column goes on to
    // PaintKeyFace.
    auto top = on ? juce::Colour (0xff5a4a2a) : juce::Colour (0xff555555);
    auto bottom = on ? juce::Colour (0xff302610) : juce::Colour (0xff2a2a2a);
    PaintKeyFace (g, body, column, radius, top, bottom, 0.25f, radius);
}

// Paints the shape twice: first in translucent black one pixel lower, then in the ink on top. The
// path's winding rule applies to both passes, so holes in the shape show in its shadow too.
void fill (juce::Graphics& g, const juce::Path& p, juce::Colour ink)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (p, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (ink);
    g.fillPath (p);
}

// The counterpart of fill for open lines, with the same shadow one pixel below. Both passes use
// the same width and round ends, so the shadow keeps the line's outline.
void stroke (juce::Graphics& g, const juce::Path& p, juce::Colour ink, float width)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (ink);
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// A strip of keys: three columns (normal, over, pressed) by rows (off, on).
void addKeys (ImageEntries& entries, const char* name, int w, int h, int rows, Glyph glyph, bool drawKey = true)
{
    // With one row a strip has no on state. Passing drawKey as false leaves out the key, so the
    // glyph stands alone on whatever lies beneath the picture.
    auto& e = AddImageEntry (entries, name, ImageKind::ButtonStrip, w, h, rows);
    // The glyph and the flag are copied into the painter because addKeys has returned by the time
    // it runs; references to its parameters would dangle.
    e.paint = [glyph, drawKey] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
        PaintStripCells (g, entry, [&] (int column, int row) {
            // Always at 0, 0 whatever the column and row, so PaintStripCells has to have moved the
            // origin to the cell before it calls this.
            const auto cell = juce::Rectangle<float> ((float) entry.width, (float) entry.height);
            // The last row is the on state, but only if there is more than one. A single-row strip
            // therefore keeps the off look and its glyph never receives kAccent.
            const bool on = entry.rows > 1 && row == entry.rows - 1;
            if (drawKey)
                key (g, cell, column, on, 3.0f);
            // The margins keep the glyph off the key's edge: a 30 by 21 cell gives a 22 by 15 face
            // at 4, 3. In the pressed column it sits one pixel lower, so the glyph moves with the
            // key.
            const auto face = cell.reduced (4.0f, 3.0f).translated (0.0f, column == 2 ? 1.0f : 0.0f);
            auto ink = on ? kAccent : kInk;
            if (column == 1)
                ink = ink.brighter (0.3f);
            // Glyphs get no column: hover and press reach them only through the ink and the
            // position of the face.
            glyph (g, face, ink, on);
        });
    };
}

juce::Rectangle<float> square (juce::Rectangle<float> face)
{
    // The shorter side wins, so round and square glyphs keep their proportions on a wide key: a 22
    // by 15 face gives a 15 by 15 square, centred at the same point.
    const float s = juce::jmin (face.getWidth(), face.getHeight());
    return face.withSizeKeepingCentre (s, s);
}

void floppy (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool plus)
{
    const auto b = square (f);
    const float s = b.getWidth();
    juce::Path p;
    p.addRoundedRectangle (b.getX(), b.getY(), s, s, 1.5f);
    // Even-odd filling turns the two rectangles added next into holes in the body, through which
    // the key shows. With non-zero winding they could vanish into a solid square.
    p.setUsingNonZeroWinding (false);
    p.addRectangle (b.getX() + s * 0.25f, b.getY() + s * 0.08f, s * 0.5f, s * 0.28f);
    p.addRectangle (b.getX() + s * 0.18f, b.getY() + s * 0.55f, s * 0.64f, s * 0.34f);
    fill (g, p, ink);
    if (plus)
    {
        juce::Path q;
        const auto c = juce::Point<float> (b.getRight() + 1.0f, b.getBottom() - 1.0f);
        q.addRectangle (c.x - 4.0f, c.y - 1.0f, 8.0f, 2.0f);
        q.addRectangle (c.x - 1.0f, c.y - 4.0f, 2.0f, 8.0f);
        // The dark disc goes over the finished floppy to clear a space for the plus sign. The sign
        // has a path of its own with the default winding, so the crossing of its two bars stays
        // filled.
        g.setColour (juce::Colour (0xff1a1a1a));
        g.fillEllipse (c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f);
        fill (g, q, kAccent);
    }
}

void addToolbar (ImageEntries& entries)
{
    // The strip, tiled: brushed metal 25 high.
    auto& bg = AddImageEntry (entries, "BackgroundToolbar", ImageKind::Background, 64, 25);
    // This is repeated sideways, so the gradient is vertical only and both edge lines run the full
    // width; a change of shade from left to right would show at each joint.
    bg.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        metal (g, r, juce::Colour (0xff444444), juce::Colour (0xff262626), 11);
        g.setColour (juce::Colours::white.withAlpha (0.15f));
        g.drawHorizontalLine (0, 0.0f, r.getRight());
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawHorizontalLine (e.height - 1, 0.0f, r.getRight());
    };
    auto& sep = AddImageEntry (entries, "SeparatorToolbar", ImageKind::Background, 2, 17);
    // A dark column beside a light one reads as an engraved groove.
    sep.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillRect (0, 0, 1, e.height);
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.fillRect (1, 0, 1, e.height);
    };

    addKeys (entries, "ToolbarButtonAudition", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool on) {
        // Headphones.
        const auto b = square (f).reduced (0.5f);
        juce::Path arc;
        // JUCE measures these angles clockwise from the top, so the band runs from 94.5 degrees on
        // the left over the top to 94.5 degrees on the right, ending just below the ear line where
        // the cups begin.
        arc.addCentredArc (b.getCentreX(), b.getCentreY() + 1.0f, b.getWidth() * 0.42f, b.getHeight() * 0.42f, 0.0f,
                           -juce::MathConstants<float>::halfPi * 1.05f, juce::MathConstants<float>::halfPi * 1.05f, true);
        stroke (g, arc, ink, 1.6f);
        juce::Path cups;
        cups.addRoundedRectangle (b.getX() - 0.5f, b.getCentreY(), b.getWidth() * 0.26f, b.getHeight() * 0.45f, 1.5f);
        cups.addRoundedRectangle (b.getRight() - b.getWidth() * 0.26f + 0.5f, b.getCentreY(), b.getWidth() * 0.26f,
                                  b.getHeight() * 0.45f, 1.5f);
        fill (g, cups, ink);
        if (on)
        {
            // The glow comes last and so tints the glyph as well; the power button paints its glow
            // first and keeps the glyph clear.
            g.setColour (kAccent.withAlpha (0.25f));
            g.fillEllipse (b.expanded (2.0f));
        }
    });
    addKeys (entries, "ToolbarButtonAuditionRiff", 14, 21, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        juce::Path p;
        // Sized from the centre and not from the face, which is only 6 wide in this 14 pixel cell;
        // the triangle is 7 wide and points down.
        p.addTriangle (f.getCentreX() - 3.5f, f.getCentreY() - 1.5f, f.getCentreX() + 3.5f, f.getCentreY() - 1.5f, f.getCentreX(),
                       f.getCentreY() + 2.5f);
        fill (g, p, ink);
    });
    addKeys (entries, "ToolbarButtonSave", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        floppy (g, f.reduced (1.0f), ink, false);
    });
    addKeys (entries, "ToolbarButtonSaveAs", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        // The plus badge reaches 6 pixels past the floppy's right edge. The shift of 2 to the left
        // brings the pair closer to the middle of the key.
        floppy (g, f.reduced (1.0f).translated (-2.0f, 0.0f), ink, true);
    });
    addKeys (entries, "ToolbarButtonSetToSong", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        // A marker flag on a time line.
        const auto b = square (f);
        juce::Path p;
        p.addRectangle (b.getX(), b.getBottom() - 1.5f, b.getWidth(), 1.5f);
        p.addRectangle (b.getX() + b.getWidth() * 0.3f, b.getY(), 1.5f, b.getHeight());
        // The flag hangs from the right edge of the pole, hence the 1.5 added to its x. It takes
        // the upper half of the pole, with its tip a quarter of the way down.
        p.addTriangle (b.getX() + b.getWidth() * 0.3f + 1.5f, b.getY(), b.getRight(), b.getY() + b.getHeight() * 0.25f,
                       b.getX() + b.getWidth() * 0.3f + 1.5f, b.getY() + b.getHeight() * 0.5f);
        fill (g, p, ink);
    });
    addKeys (entries, "ToolbarButtonUpload", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        const auto b = square (f);
        juce::Path p;
        p.addTriangle (b.getCentreX(), b.getY(), b.getRight() - 1.0f, b.getY() + b.getHeight() * 0.45f, b.getX() + 1.0f,
                       b.getY() + b.getHeight() * 0.45f);
        // The shaft starts at 44 percent of the height while the arrow head ends at 45; the
        // overlap avoids a hairline gap between them. It stops at 78 percent, clear of the base
        // line.
        p.addRectangle (b.getCentreX() - 1.5f, b.getY() + b.getHeight() * 0.44f, 3.0f, b.getHeight() * 0.34f);
        p.addRectangle (b.getX(), b.getBottom() - 1.5f, b.getWidth(), 1.5f);
        fill (g, p, ink);
    });
    addKeys (entries, "ToolbarButtonPower", 30, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool on) {
        const auto b = square (f).reduced (0.5f);
        if (on)
        {
            g.setColour (kAccent.withAlpha (0.3f));
            g.fillEllipse (b.expanded (2.0f));
        }
        juce::Path arc;
        // Runs clockwise from 0.65 radians to the same distance short of a full turn, which leaves
        // a gap of 1.3 radians, about 74 degrees, at the top for the upright bar.
        arc.addCentredArc (b.getCentreX(), b.getCentreY() + 0.5f, b.getWidth() * 0.4f, b.getWidth() * 0.4f, 0.0f, 0.65f,
                           juce::MathConstants<float>::twoPi - 0.65f, true);
        arc.startNewSubPath (b.getCentreX(), b.getY());
        arc.lineTo (b.getCentreX(), b.getCentreY());
        // In the on row the passed ink is ignored, so hovering there changes only the key and not
        // the symbol.
        stroke (g, arc, on ? kAccent.brighter (0.2f) : ink.darker (0.2f), 1.7f);
    });

    addKeys (entries, "ToolbarButtonCatalog", 24, 21, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        // A grid of models.
        juce::Path p;
        const auto b = square (f);
        // Three squares and two gaps of 1.5 fill the width. With a 15 pixel square s is 4, the
        // columns start at 0, 5.5 and 11, and the last one ends at 15.
        const float s = (b.getWidth() - 3.0f) / 3.0f;
        for (int i = 0; i < 9; ++i)
            p.addRectangle (b.getX() + (float) (i % 3) * (s + 1.5f), b.getY() + (float) (i / 3) * (s + 1.5f), s, s);
        fill (g, p, ink);
    });

    // The program and model name boxes: sunken windows that fit the 25-high strip.
    const auto window = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        // Shared by both name boxes, so it captures nothing and takes its size from the entry.
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height).reduced (0.5f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (r.translated (0.5f, 0.5f), 3.0f);
        // Covers the light shape except for a thin rim at the right and bottom, which makes the
        // box look sunk into the strip.
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (r.withTrimmedRight (0.5f).withTrimmedBottom (0.5f), 3.0f);
        const auto glass = r.reduced (1.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d0d0d), 0.0f, glass.getY(), juce::Colour (0xff1d1d1d), 0.0f,
                                                 glass.getBottom(), false));
        g.fillRoundedRectangle (glass, 2.0f);
        // A faint sheen over the upper 45 percent of the glass; it has to follow the gradient,
        // which is opaque.
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRoundedRectangle (glass.withHeight (glass.getHeight() * 0.45f), 2.0f);
    };
    AddImageEntry (entries, "BackgroundProgram", ImageKind::Background, 260, 21).paint = window;
    AddImageEntry (entries, "BackgroundEffectModel", ImageKind::Background, 180, 21).paint = window;
    addKeys (entries, "ToolbarButtonList", 18, 17, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        juce::Path p;
        for (int i = 0; i < 3; ++i)
        {
            // The face is 11 high here, so in the normal column the rows start at 4, 7.6 and 11.2
            // and the last ends at 13.2, inside the face's bottom edge at 14.
            const float y = f.getY() + 1.0f + (float) i * (f.getHeight() - 2.0f) / 2.5f;
            p.addRectangle (f.getX(), y, 2.0f, 2.0f);
            p.addRectangle (f.getX() + 3.5f, y, f.getWidth() - 3.5f, 2.0f);
        }
        fill (g, p, ink);
    }, false);
    addKeys (entries, "SearchIcon", 16, 16, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        // Undoes the unequal margins from addKeys: the 8 by 10 face of a 16 by 16 cell becomes 12
        // by 12, so the glass gets the full square.
        const auto b = square (f.expanded (2.0f, 1.0f));
        juce::Path p;
        p.addEllipse (b.getX() + 0.5f, b.getY() + 0.5f, b.getWidth() * 0.62f, b.getWidth() * 0.62f);
        // The handle starts just inside the rim of the glass, so the two strokes join without a
        // gap.
        p.startNewSubPath (b.getX() + b.getWidth() * 0.56f, b.getY() + b.getWidth() * 0.56f);
        p.lineTo (b.getRight() - 0.5f, b.getBottom() - 0.5f);
        stroke (g, p, ink, 1.7f);
    }, false);
    // Both arrows share one glyph lambda, which copies the flag because the loop variable is gone
    // when it paints.
    for (const bool up : { true, false })
        addKeys (entries, up ? "CommonButtonUp" : "CommonButtonDown", 14, 9, 1, [up] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
            // Growing the face does not move its centre, from which all points are measured. The
            // arrow is 8 wide and 4.5 high, more than the 6 by 3 face that a 14 by 9 cell leaves.
            const auto c = f.expanded (3.0f, 2.0f).getCentre();
            juce::Path p;
            if (up)
                p.addTriangle (c.x - 4.0f, c.y + 2.0f, c.x + 4.0f, c.y + 2.0f, c.x, c.y - 2.5f);
            else
                p.addTriangle (c.x - 4.0f, c.y - 2.5f, c.x + 4.0f, c.y - 2.5f, c.x, c.y + 2.0f);
            fill (g, p, ink);
        }, false);
}

void addRouting (ImageEntries& entries)
{
    // The pedalboard: a dark carpeted tray, tiled along the strip.
    auto& board = AddImageEntry (entries, "BackgroundRouting", ImageKind::Background, 64, 195);
    board.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c2c), 0.0f, 0.0f, juce::Colour (0xff1e1e1e), 0.0f, r.getBottom(), false));
        g.fillRect (r);
        // Grain lies over the gradient but under the edge lines and the foot shade, which are
        // drawn after it.
        Grain (g, r, 0.05f, 21);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawHorizontalLine (0, 0.0f, r.getRight());
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (1, 0.0f, r.getRight());
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        // A translucent band over the last 6 rows darkens the foot of the tray without hiding the
        // grain.
        g.fillRect (0.0f, r.getBottom() - 6.0f, r.getWidth(), 6.0f);
    };
    auto& edit = AddImageEntry (entries, "BackgroundEffectEdit", ImageKind::Background, 770, 215);
    edit.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a2a), 0.0f, 0.0f, juce::Colour (0xff202020), 0.0f, r.getBottom(), false));
        g.fillRect (r);
        // Half the strength used for the pedalboard, and no edge lines.
        Grain (g, r, 0.025f, 22);
    };
    auto& separator = AddImageEntry (entries, "BackgroundEffectSeparator", ImageKind::Background, 770, 5);
    separator.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        // Of the 5 rows, the first is lightened and the last turned black below, so the full
        // brushed gradient shows in the 3 between.
        metal (g, r, juce::Colour (0xff4a4a4a), juce::Colour (0xff202020), 23);
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.drawHorizontalLine (0, 0.0f, r.getRight());
        g.setColour (juce::Colours::black);
        g.drawHorizontalLine (e.height - 1, 0.0f, r.getRight());
    };

    addKeys (entries, "ButtonRoutingPower", 18, 18, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour, bool on) {
        // The lamp has its own red and takes no ink, so hovering shows only on the key; the on row
        // lights it. Its centre follows the face, so it sinks with a pressed key.
        Led (g, f.getCentre(), 3.5f, juce::Colour (0xffe0352b), on);
    });
    addKeys (entries, "ButtonRoutingCatalog", 18, 18, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool) {
        juce::Path p;
        const auto b = square (f.expanded (1.0f));
        // Two squares and one gap of 2 fill the width. The 10 by 12 face is grown to 12 by 14, its
        // square is 12 wide and s is 5, so the squares start at 0 and 7.
        const float s = (b.getWidth() - 2.0f) / 2.0f;
        for (int i = 0; i < 4; ++i)
            p.addRectangle (b.getX() + (float) (i % 2) * (s + 2.0f), b.getY() + (float) (i / 2) * (s + 2.0f), s, s);
        fill (g, p, ink);
    });
}

void addCatalogSwitches (ImageEntries& entries)
{
    // Each pair is the entry's name and the caption drawn on the key.
    const std::pair<const char*, const char*> switches[] {
        { "CatalogButtonCombi", "AMP & CABINET" }, { "CatalogButtonAmp", "AMPLIFIER" }, { "CatalogButtonCabinet", "CABINET" },
    };
    for (const auto& [name, text] : switches)
    {
        // A String of its own for each switch, copied into the glyph lambda, so the caption is
        // there when the painter runs after this loop.
        const juce::String caption (text);
        addKeys (entries, name, 112, 19, 2, [caption] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, bool on) {
            Led (g, { f.getX() + 4.0f, f.getCentreY() }, 2.5f, kAccent, on);
            // The left 11 pixels belong to the lamp. On a 112 wide key the face is 104 wide, which
            // leaves 93 for the centred caption.
            FitText (g, caption, f.withTrimmedLeft (11.0f), 11.0f, 8.0f, true, ink, juce::Justification::centred);
        });
    }
}

void addInfoDialog (ImageEntries& entries)
{
    // Icons of the three kinds of item: a song, an effect program, a part-extraction program.
    for (int kind = 0; kind < 3; ++kind)
    {
        // The order must agree with the tile colours and with the branches on kind in the painter,
        // since all three go by the same index.
        const char* names[] { "InfoIconSong", "InfoIconEffect", "InfoIconPSR" };
        auto& e = AddImageEntry (entries, names[kind], ImageKind::Icon, 48, 48);
        // The index is copied, as the loop has moved on by the time the painter chooses its colour
        // and symbol.
        e.paint = [kind] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
            const auto r = juce::Rectangle<float> ((float) entry.width, (float) entry.height).reduced (3.0f);
            Shadow (g, r, 8.0f);
            const juce::Colour tile[] { juce::Colour (0xff3a6ea8), juce::Colour (0xffc8542a), juce::Colour (0xff4f9a6a) };
            g.setGradientFill (juce::ColourGradient (tile[kind].brighter (0.2f), 0.0f, r.getY(), tile[kind].darker (0.35f), 0.0f,
                                                     r.getBottom(), false));
            g.fillRoundedRectangle (r, 8.0f);
            g.setColour (juce::Colours::white.withAlpha (0.3f));
            // Inset by the corner radius of 8 at both ends, so the highlight stays on the straight
            // part of the top edge and does not stick out over the round corners.
            g.drawHorizontalLine ((int) r.getY(), r.getX() + 8.0f, r.getRight() - 8.0f);
            const auto c = r.getCentre();
            juce::Path p;
            if (kind == 0)
            {
                // Two beamed notes.
                p.addEllipse (c.x - 13.0f, c.y + 4.0f, 10.0f, 7.5f);
                // The second note sits 15 to the right and 3 higher than the first; its stem is
                // shifted by the same amounts, which gives the beam its slope.
                p.addEllipse (c.x + 2.0f, c.y + 1.0f, 10.0f, 7.5f);
                p.addRectangle (c.x - 5.0f, c.y - 12.0f, 2.2f, 20.0f);
                p.addRectangle (c.x + 10.0f, c.y - 15.0f, 2.2f, 20.0f);
                juce::Path beam;
                // The beam runs from the left edge of the first stem to the right edge of the
                // second, at 10 plus 2.2, and so closes both stem tops.
                beam.startNewSubPath (c.x - 5.0f, c.y - 11.0f);
                beam.lineTo (c.x + 12.2f, c.y - 14.0f);
                p.addPath (juce::Path (beam), {});
                g.setColour (juce::Colours::white);
                g.strokePath (beam, juce::PathStrokeType (4.0f));
                fill (g, p, juce::Colours::white);
            }
            else if (kind == 1)
            {
                // A small stompbox.
                Model pedal;
                // Only the colour is set; every other property of the pedal keeps the default that
                // Model gives it.
                pedal.colour = juce::Colour (0xffe8e0d0);
                PaintModule (g, juce::Rectangle<float> (24.0f, 30.0f).withCentre (c), pedal);
            }
            else
            {
                // A waveform split into parts.
                juce::Path wave;
                // 29 points one pixel apart, from 14 left of the centre to 14 right of it.
                for (int i = 0; i <= 28; ++i)
                {
                    const float x = c.x - 14.0f + (float) i;
                    // The height factor cycles through five steps from 3 to 9.4, so the peaks vary
                    // like a recording's. At i = 2 the sine of 1.8 is about 0.97 and the factor
                    // 6.2, which puts the point 6 below the centre.
                    const float y = c.y + std::sin ((float) i * 0.9f) * (3.0f + (float) (i % 5) * 1.6f);
                    if (i == 0)
                        wave.startNewSubPath (x, y);
                    else
                        wave.lineTo (x, y);
                }
                stroke (g, wave, juce::Colours::white, 1.8f);
                // The dividing line is drawn last so that it cuts visibly across the wave.
                g.setColour (kAccent);
                g.fillRect (c.x - 0.75f, c.y - 14.0f, 1.5f, 28.0f);
            }
        };
    }

    // The information form: a row label for each field, the comment well, the button row.
    auto& form = AddImageEntry (entries, "BackgroundItemInfo", ImageKind::Background, ItemInfoLayout::kWidth, ItemInfoLayout::kHeight);
    form.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (r, 8.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff343434), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f, r.getBottom(), false));
        // The black shape beneath stays visible as a one pixel border. The radius shrinks along
        // with the rectangle, from 8 to 7, to keep the border even around the corners.
        g.fillRoundedRectangle (r.reduced (1.0f), 7.0f);
        Grain (g, r.reduced (2.0f), 0.02f, 31);
        g.setColour (juce::Colours::white.withAlpha (0.15f));
        g.drawHorizontalLine (1, 8.0f, r.getRight() - 8.0f);
        // A dark row with a light one directly below forms an engraved rule under the heading
        // area; the same pair is used above the buttons.
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawHorizontalLine (56, 12.0f, r.getRight() - 12.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (57, 12.0f, r.getRight() - 12.0f);
        using namespace ItemInfoLayout;
        const std::pair<const char*, int> rows[] { { "Name", kNameRow },           { "Song", kSongRow },   { "Artist", kArtistRow },
                                                   { "Guitarist", kGuitaristRow }, { "Album", kAlbumRow }, { "Comment", kCommentRow } };
        // The label tops come from ItemInfoLayout, so the labels move when those constants change.
        // Each box spans x 12 to 92, and right alignment sets the text against that edge.
        for (const auto& [label, y] : rows)
            FitText (g, label, { 12.0f, (float) y, 80.0f, (float) kRowHeight }, 12.0f, 9.0f, true, juce::Colour (Riffolo::AnnotationColour),
                     juce::Justification::centredRight);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // Counted from the bottom, so the button row keeps its 48 pixels if the form's height
        // changes.
        g.drawHorizontalLine (e.height - 48, 12.0f, r.getRight() - 12.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (e.height - 47, 12.0f, r.getRight() - 12.0f);
    };
    auto& freeform = AddImageEntry (entries, "BackgroundItemInfoFreeform", ImageKind::Background, ItemInfoLayout::kWidth,
                                    ItemInfoLayout::kHeight);
    // Uses the same shell, size and rule positions as the form above but draws no row labels. A
    // change to the shell has to be made in both painters.
    freeform.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto r = juce::Rectangle<float> ((float) e.width, (float) e.height);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (r, 8.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff343434), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f, r.getBottom(), false));
        g.fillRoundedRectangle (r.reduced (1.0f), 7.0f);
        Grain (g, r.reduced (2.0f), 0.02f, 32);
        g.setColour (juce::Colours::white.withAlpha (0.15f));
        g.drawHorizontalLine (1, 8.0f, r.getRight() - 8.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawHorizontalLine (56, 12.0f, r.getRight() - 12.0f);
        // The well around the description field.
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // Growing the field by 2.5 centres the one pixel frame there, so it covers the band 2 to 3
        // pixels outside the field and never touches it. The conversion to float allows the half
        // pixel.
        g.drawRoundedRectangle (ItemInfoLayout::kDescriptionField.toFloat().expanded (2.5f), 3.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawHorizontalLine (e.height - 48, 12.0f, r.getRight() - 12.0f);
    };
}
} // namespace

// Only registers entries; nothing is drawn here. No group reads what another has added, and each
// painter is set before the next entry is created.
void AddEffectEditorImages (ImageEntries& entries)
{
    addToolbar (entries);
    addRouting (entries);
    addCatalogSwitches (entries);
    addInfoDialog (entries);
}
