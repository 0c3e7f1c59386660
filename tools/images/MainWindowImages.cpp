/*
 * Paints the welcome view's backdrop and buttons as vector drawings and registers them, together
 * with the about background and the close button, in the caller's list of image entries.
 * AddMainWindowImages walks a table that pairs each button's name, cell size and caption with an
 * icon function. When a button is painted, paintWelcomeButton draws its three cells side by side
 * and calls that function once per cell with a box and an ink colour. The icon functions know
 * nothing of button states: they scale their shapes to the box and pass most of them through
 * stroke or fill, which add the dark copy underneath.
 */
#include "tools/images/EffectGear.h"
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

#include <cmath>

// The main window's own pictures: backgrounds of the about and the welcome views, the
// welcome buttons (one row of three cells) and the common close button. Loaded by name.
namespace
{
// The captions keep this colour in all three cells; the icons have it in the normal cell and
// change to the accent in the other two.
const juce::Colour kInk { 0xffd8d8d8 };
const juce::Colour kAccent { Riffolo::SelectedColour };

using Icon = void (*) (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);

// The welcome view: an amplifier's front, black tolex in a piped frame, with a dark plate behind
// the title.
void paintWelcomeBackground (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    // Painted from back to front: cloth, cabinet edge, piping, plate, then the plate's screws and
    // light. The plate must come after the piping and before its fittings.
    const auto area = juce::Rectangle<float> ((float) e.width, (float) e.height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2e2e2e), 0.0f, 0.0f, juce::Colour (0xff1c1c1c), 0.0f, area.getBottom(), false));
    g.fillRect (area);
    EffectGear::Grain (g, area, 0.04f, 46);
    // The cabinet's edge: dark all round, lit along the top.
    g.setColour (juce::Colours::black);
    g.drawRect (area, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawHorizontalLine (1, 1.0f, area.getRight() - 1.0f);
    // Piping: a thin light cord inset from the edge, its shadow below it.
    const auto piping = area.reduced (42.0f, 48.0f).withTrimmedBottom (-16.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (piping.translated (0.0f, 1.5f), 10.0f, 2.0f);
    g.setColour (juce::Colour (0xffa9a294));
    g.drawRoundedRectangle (piping, 10.0f, 1.5f);
    // The plate the title and the subtitle are printed on.
    const auto plate = juce::Rectangle<float> (80.0f, 64.0f, area.getWidth() - 160.0f, 84.0f);
    EffectGear::Shadow (g, plate, 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3b3e), 0.0f, plate.getY(), juce::Colour (0xff25262a), 0.0f, plate.getBottom(), false));
    g.fillRoundedRectangle (plate, 4.0f);
    EffectGear::Brush (g, plate.reduced (2.0f), 0.035f, 47);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawHorizontalLine ((int) plate.getY() + 1, plate.getX() + 4.0f, plate.getRight() - 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (plate, 4.0f, 1.0f);
    // The points lie 9 pixels in from each corner along both axes, so the screws keep their place
    // if the plate is resized.
    for (const auto at : { plate.getTopLeft().translated (9, 9), plate.getTopRight().translated (-9, 9),
                           plate.getBottomLeft().translated (9, -9), plate.getBottomRight().translated (-9, -9) })
        EffectGear::Screw (g, at, 3.0f);
    // The jewel light on the plate's right, lit: the amplifier is on.
    EffectGear::Led (g, { plate.getRight() - 40.0f, plate.getCentreY() }, 7.0f, juce::Colour (0xffd83a2a), true);
}

// A welcome button: a raised pad with its picture above its caption and an LED that lights
// under the mouse; pressed, it sinks a pixel and darkens.
void paintWelcomeButton (juce::Graphics& g, const ImageEntry& e, Icon icon)
{
    for (int column = 0; column < 3; ++column)
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip is given in the strip's coordinates and so must come before the origin moves;
        // after the move the column offset would count twice. It keeps shadows out of the
        // neighbouring cell.
        g.reduceClipRegion (column * e.width, 0, e.width, e.height);
        g.setOrigin (column * e.width, 0);
        const auto cell = juce::Rectangle<float> ((float) e.width, (float) e.height);
        // Leaves 2 pixels at the left and top and 4 at the right and bottom for the shadow. In a
        // cell of 140 by 84 the body is 134 by 78; pressed, it moves down to end at 81, still
        // inside.
        const auto body = cell.reduced (2.0f).withTrimmedRight (2.0f).withTrimmedBottom (2.0f).translated (0.0f, column == 2 ? 1.0f : 0.0f);
        // A pressed key lies flat, so it throws no shadow.
        if (column != 2)
            EffectGear::Shadow (g, body, 6.0f);
        PaintKeyFace (g, body, column, 6.0f, juce::Colour (0xff55565a), juce::Colour (0xff2a2b2e), 0.12f, 6.0f);
        EffectGear::Grain (g, body.reduced (2.0f), 0.025f, 48 + column);
        const auto ink = column == 0 ? kInk : kAccent;
        // Picks the layout from the cell's shape: 260 by 52 is wide, as 260 exceeds 104, while 140
        // by 84 is not, as 140 is below 168. A resized button may therefore change its layout.
        const bool wide = e.width > 2 * e.height;
        if (wide)
        {
            // One line: the picture at the left, the caption beside it.
            auto row = body.reduced (14.0f, 8.0f);
            // Takes a square off the left and shrinks the row by it, so the caption gets what is
            // left. In the 260 by 52 cell the row is 226 by 30 and the icon box 30 by 30.
            icon (g, row.removeFromLeft (row.getHeight()), ink);
            EffectGear::FitText (g, e.caption.toUpperCase(), row.withTrimmedLeft (8.0f), 13.0f, 9.0f, true, kInk, juce::Justification::centredLeft);
        }
        else
        {
            auto inside = body.reduced (8.0f, 6.0f);
            const auto captionArea = inside.removeFromBottom (18.0f);
            // The caption's strip has already been taken off, so this is the room above it: 118 by
            // 48 in a 140 by 84 cell. The icon gets the centred square less 2 pixels a side, 44 by
            // 44.
            icon (g, inside.withSizeKeepingCentre (inside.getHeight(), inside.getHeight()).reduced (2.0f), ink);
            EffectGear::FitText (g, e.caption.toUpperCase(), captionArea, 11.0f, 8.0f, true, kInk, juce::Justification::centred);
        }
        // Placed from the body rather than the cell, so the LED sinks with the key.
        EffectGear::Led (g, { body.getRight() - 11.0f, body.getY() + 11.0f }, 3.0f, kAccent, column != 0);
    }
}

// Every icon is drawn as strokes of the same weight inside its box, with a dark copy a pixel below.
void stroke (juce::Graphics& g, const juce::Path& p, juce::Colour ink, float weight = 2.5f)
{
    // Round joints and ends keep corners and open line ends soft at all the weights used, from 1.5
    // to 5 pixels.
    const juce::PathStrokeType type (weight, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (p, type, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (ink);
    g.strokePath (p, type);
}

// The counterpart of stroke for solid shapes, with the same shadow strength and offset, so that
// lines and solid parts of one icon match.
void fill (juce::Graphics& g, const juce::Path& p, juce::Colour ink)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (p, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (ink);
    g.fillPath (p);
}

// A note with its flag: a song.
juce::Path note (juce::Rectangle<float> b)
{
    // Returns the outline alone, so the caller chooses the box and the colour. The stem ends at
    // 0.85 of the height, the middle of the head, and overlaps the head between 0.42 and 0.45 of
    // the width. The flag is a closed shape of two curves, leaving the stem at the top and coming
    // back to it at 0.3.
    juce::Path p;
    p.addEllipse (b.getX(), b.getBottom() - b.getHeight() * 0.3f, b.getWidth() * 0.45f, b.getHeight() * 0.3f);
    const float stem = b.getX() + b.getWidth() * 0.42f;
    p.addRectangle (stem, b.getY(), b.getWidth() * 0.1f, b.getHeight() * 0.85f);
    p.startNewSubPath (stem, b.getY());
    p.quadraticTo (b.getRight(), b.getY() + b.getHeight() * 0.15f, b.getRight() - b.getWidth() * 0.05f, b.getY() + b.getHeight() * 0.5f);
    p.quadraticTo (b.getRight() - b.getWidth() * 0.2f, b.getY() + b.getHeight() * 0.3f, stem, b.getY() + b.getHeight() * 0.3f);
    p.closeSubPath();
    return p;
}

void dropIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    // A note falling into an open tray.
    juce::Path tray;
    // removeFromBottom shortens the temporary that reduced returns, so b keeps its full size for
    // the note and the arrow. The path is left open at the top, which is what makes it a tray.
    const auto t = b.reduced (b.getWidth() * 0.08f, 0.0f).removeFromBottom (b.getHeight() * 0.32f);
    tray.startNewSubPath (t.getX(), t.getY());
    tray.lineTo (t.getX(), t.getBottom());
    tray.lineTo (t.getRight(), t.getBottom());
    tray.lineTo (t.getRight(), t.getY());
    stroke (g, tray, ink);
    // The note takes the upper half of the box and so ends above the tray, whose rim is at 0.68 of
    // the height.
    fill (g, note (b.withSizeKeepingCentre (b.getWidth() * 0.4f, b.getHeight() * 0.5f).withY (b.getY())), ink);
    juce::Path arrow;
    // In a 44-pixel box the arrow runs from 2 to 38 while the tray's rim is near 30, so the tip
    // reaches into the tray. Its thickness and head are fixed in pixels and don't scale with the
    // box.
    arrow.addArrow ({ b.getCentreX() + b.getWidth() * 0.3f, b.getY() + 2.0f, b.getCentreX() + b.getWidth() * 0.3f, t.getBottom() - 6.0f }, 2.0f, 8.0f, 7.0f);
    fill (g, arrow, ink);
}

void folderIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    // Flattened to 0.72 of the height, as a folder is wider than tall: 44 by about 32 in a
    // 44-pixel box.
    const auto f = b.withSizeKeepingCentre (b.getWidth(), b.getHeight() * 0.72f);
    juce::Path p;
    p.startNewSubPath (f.getX(), f.getBottom());
    p.lineTo (f.getX(), f.getY());
    p.lineTo (f.getX() + f.getWidth() * 0.38f, f.getY());
    p.lineTo (f.getX() + f.getWidth() * 0.48f, f.getY() + f.getHeight() * 0.16f);
    p.lineTo (f.getRight(), f.getY() + f.getHeight() * 0.16f);
    p.lineTo (f.getRight(), f.getBottom());
    p.closeSubPath();
    stroke (g, p, ink);
    juce::Path flap;
    flap.startNewSubPath (f.getX(), f.getY() + f.getHeight() * 0.34f);
    flap.lineTo (f.getRight(), f.getY() + f.getHeight() * 0.34f);
    stroke (g, flap, ink, 2.0f);
    // The reduced box would start at 0.24 of the folder's height and cross the flap's line at
    // 0.34. Moved down by 0.12 it spans 0.36 to 0.88, just below the line.
    fill (g, note (f.reduced (f.getWidth() * 0.36f, f.getHeight() * 0.24f).translated (0.0f, f.getHeight() * 0.12f)), ink);
}

void recentIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    // A clock face with a turning arrow round it.
    const auto c = b.reduced (b.getWidth() * 0.1f);
    juce::Path ring;
    // Angles run clockwise from the top. The arc sweeps 5.5 of the circle's 6.28 radians and
    // leaves a gap of about 45 degrees at the left, before the arrowhead.
    ring.addCentredArc (c.getCentreX(), c.getCentreY(), c.getWidth() / 2, c.getHeight() / 2, 0.0f, -1.2f, 4.3f, true);
    stroke (g, ring, ink);
    juce::Path head;
    // Must equal the arc's start angle, or the head comes away from the ring. The sine gives x and
    // the cosine, subtracted because y grows downwards, gives y: a point at the upper left.
    const float a = -1.2f, r = c.getWidth() / 2;
    const juce::Point<float> tip (c.getCentreX() + r * std::sin (a), c.getCentreY() - r * std::cos (a));
    head.addTriangle (tip.x - 6.0f, tip.y - 1.0f, tip.x + 3.0f, tip.y - 6.0f, tip.x + 2.0f, tip.y + 5.0f);
    fill (g, head, ink);
    juce::Path hands;
    hands.startNewSubPath (c.getCentreX(), c.getY() + c.getHeight() * 0.22f);
    hands.lineTo (c.getCentre());
    hands.lineTo (c.getCentreX() + c.getWidth() * 0.22f, c.getCentreY() + c.getHeight() * 0.1f);
    stroke (g, hands, ink);
}

void libraryIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    // A record half out of its sleeve, two more sleeves behind.
    const float side = b.getHeight() * 0.78f;
    const auto sleeve = juce::Rectangle<float> (b.getX() + b.getWidth() * 0.02f, b.getBottom() - side, side, side);
    // Counts down so the farthest sleeve is drawn first. It is shifted by 8 pixels at 0.35 of the
    // ink's alpha, the nearer one by 4 at 0.55.
    for (int i = 2; i >= 1; --i)
    {
        juce::Path back;
        back.addRectangle (sleeve.translated (4.0f * (float) i, -4.0f * (float) i));
        stroke (g, back, ink.withMultipliedAlpha (0.75f - 0.2f * (float) i), 1.5f);
    }
    // Slides the record out to the right. In a 44-pixel box it ends near 48, past the box, which
    // the 118-pixel room of the button allows.
    const auto disc = sleeve.reduced (2.0f).translated (sleeve.getWidth() * 0.42f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (disc.translated (0.0f, 1.0f));
    g.setColour (juce::Colour (0xff141414));
    g.fillEllipse (disc);
    g.setColour (ink.withAlpha (0.3f));
    for (float k : { 0.84f, 0.66f })
        g.drawEllipse (disc.withSizeKeepingCentre (disc.getWidth() * k, disc.getHeight() * k), 1.0f);
    // Three tenths of the way from accent to ink. When the ink is the accent itself, the label is
    // pure accent.
    g.setColour (kAccent.interpolatedWith (ink, 0.3f));
    g.fillEllipse (disc.withSizeKeepingCentre (disc.getWidth() * 0.34f, disc.getHeight() * 0.34f));
    g.setColour (juce::Colour (0xff141414));
    g.fillEllipse (disc.withSizeKeepingCentre (3.0f, 3.0f));
    juce::Path front;
    front.addRectangle (sleeve);
    g.setColour (juce::Colour (0xff34353a));
    g.fillPath (front);
    stroke (g, front, ink);
    fill (g, note (sleeve.reduced (sleeve.getWidth() * 0.3f)), ink);
}

void discIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    const auto d = b.reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (d.translated (0.0f, 1.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8e8ee), d.getX(), d.getY(), juce::Colour (0xff8a8c96), d.getRight(), d.getBottom(), false));
    g.fillEllipse (d);
    // The sheen of the data side.
    const juce::Colour sheen[] { juce::Colour (0x6060c0ff), juce::Colour (0x60ff60c0), juce::Colour (0x60ffe060) };
    for (int i = 0; i < 3; ++i)
    {
        juce::Path wedge;
        // Wedges 0.3 radians wide start every 0.35, leaving thin gaps: 0.4 to 0.7, 0.75 to 1.05,
        // 1.1 to 1.4. The inner cut at 0.36 keeps them clear of the hub, which takes 0.3 of the
        // disc.
        wedge.addPieSegment (d, 0.4f + (float) i * 0.35f, 0.7f + (float) i * 0.35f, 0.36f);
        g.setColour (sheen[i]);
        g.fillPath (wedge);
    }
    // The ink appears in the rim alone, so that is where this icon shows the button's state.
    g.setColour (ink.withAlpha (0.9f));
    g.drawEllipse (d, 1.5f);
    const auto hub = d.withSizeKeepingCentre (d.getWidth() * 0.3f, d.getHeight() * 0.3f);
    g.setColour (juce::Colour (0xffb8b8c0));
    g.fillEllipse (hub);
    g.setColour (juce::Colour (0xff2a2b2e));
    g.fillEllipse (hub.withSizeKeepingCentre (hub.getWidth() * 0.45f, hub.getHeight() * 0.45f));
}

void jackIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    // A guitar cable's jack plug, pointing up and right: just the guitar, no song.
    juce::Graphics::ScopedSaveState state (g);
    // Everything below is laid out along a level axis and turned as a whole; the negative angle,
    // about 34 degrees, lifts the right end. The saved state ends the rotation here, so the
    // caption and LED drawn afterwards stay upright.
    g.addTransform (juce::AffineTransform::rotation (-0.6f, b.getCentreX(), b.getCentreY()));
    const float axis = b.getCentreY(), w = b.getWidth() * 1.15f, x0 = b.getCentreX() - w / 2;
    juce::Path cable;
    cable.startNewSubPath (x0 - w * 0.05f, axis);
    cable.lineTo (x0 + w * 0.28f, axis);
    stroke (g, cable, ink, 5.0f);
    juce::Path sleeve;
    // Lengths are fractions of w from x0, and neighbours meet or overlap: cable to 0.28, sleeve
    // 0.26 to 0.6, shaft 0.6 to 0.9, tip from 0.87. Move one and its neighbour must follow.
    sleeve.addRoundedRectangle (x0 + w * 0.26f, axis - w * 0.12f, w * 0.34f, w * 0.24f, 2.5f);
    fill (g, sleeve, ink);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    for (int k = 1; k < 4; ++k)
        g.fillRect (x0 + w * (0.29f + 0.075f * (float) k), axis - w * 0.1f, 1.5f, w * 0.2f);
    juce::Path shaft;
    shaft.addRectangle (x0 + w * 0.6f, axis - w * 0.055f, w * 0.3f, w * 0.11f);
    shaft.addEllipse (x0 + w * 0.87f, axis - w * 0.07f, w * 0.14f, w * 0.14f);
    fill (g, shaft, ink.brighter (0.2f));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (x0 + w * 0.8f, axis - w * 0.055f, 1.5f, w * 0.11f);
}

void demoIcon (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour ink)
{
    juce::Path play;
    const auto c = b.reduced (2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (c.translated (0.0f, 1.0f), 2.0f);
    g.setColour (ink);
    g.drawEllipse (c, 2.0f);
    // The corners at 0.38, 0.38 and 0.76 average about 0.51, so the triangle's weight sits in the
    // middle of the ring although its box lies to the right.
    play.addTriangle (c.getX() + c.getWidth() * 0.38f, c.getY() + c.getHeight() * 0.26f, c.getX() + c.getWidth() * 0.38f,
                      c.getY() + c.getHeight() * 0.74f, c.getX() + c.getWidth() * 0.76f, c.getCentreY());
    fill (g, play, ink);
}
} // namespace

void AddMainWindowImages (ImageEntries& entries)
{
    // The return type has to be spelled out: a plain deduced type would return a copy, and the
    // painters assigned to it below would be lost.
    auto add = [&entries] (const char* name, ImageKind kind, int width, int height, const char* caption = "") -> ImageEntry& {
        auto& e = AddImageEntry (entries, name, kind, width, height);
        e.caption = caption;
        return e;
    };

    add ("BackgroundAbout", ImageKind::Background, 500, 420);
    add ("BackgroundWelcome", ImageKind::Background, 672, 480).paint = paintWelcomeBackground;

    // Three cells and two 29-pixel gaps after x 97 per row; the demo song button ends under the third.
    const struct
    {
        const char* name;
        // The size of one cell; three 140 by 84 cells make a strip of 420 by 84. For the layout,
        // 97 + 3 * 140 + 2 * 29 = 575, which leaves 97 at the right of the 672-pixel background.
        int width, height;
        const char* caption;
        Icon icon;
    } buttons[] { { "WelcomeButtonDragAndDrop", 140, 84, "Drop a song here", dropIcon },
                  { "WelcomeButtonFolder", 140, 84, "Open an audio file", folderIcon },
                  { "WelcomeButtonOpenRecent", 140, 84, "Open recent", recentIcon },
                  { "WelcomeButtoniTunes", 140, 84, "Music library", libraryIcon },
                  { "WelcomeButtonAudioCD", 140, 84, "Audio CD", discIcon },
                  { "WelcomeButtonBlank", 140, 84, "Start without a song", jackIcon },
                  { "WelcomeButtonDemoSong", 260, 52, "Play the demo song", demoIcon } };
    // The painter copies the icon's function pointer, because the table is gone when this function
    // returns.
    for (const auto& b : buttons)
        add (b.name, ImageKind::ButtonStrip, b.width, b.height, b.caption).paint =
            [icon = b.icon] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintWelcomeButton (g, e, icon); };
    add ("CommonButtonClose", ImageKind::ButtonStrip, 22, 22, "X");
}
