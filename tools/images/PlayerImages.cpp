/*
 * Registers the player's pictures as named entries in an ImageEntries collection, each with its
 * size and a paint function that draws it in code. AddPlayerImages runs five add functions, one
 * per group of pictures, and they only store the paint functions; no drawing happens during
 * registration. Keys go through addKeyStrip, which draws the key body and hands the glyph lambda a
 * face rectangle, an ink colour and a row. Backgrounds draw straight from the entry's own width
 * and height. Stored lambdas capture what they need by value, because they outlive the function
 * that made them.
 */
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

#include <cmath>

// The song player's pictures: the transport bar (buttons on a brushed metal strip, the time
// display's glass, the zoom scale), the tempo and pitch editors, the song information icons, the
// artwork placeholder, the timeline's ruler, waveform well, lanes, play-head and drop hint.
namespace
{
using Glyph = std::function<void (juce::Graphics&, juce::Rectangle<float> face, juce::Colour ink, int row)>;

const juce::Colour kMetalTop { 0xff4a4a4a };
const juce::Colour kMetalBottom { 0xff262626 };
const juce::Colour kInk { 0xffd8d8d8 };
// Marks the "on" state across the pictures: keys that have a second row switch from kInk to this
// colour there, apart from the record key, which uses kRecord.
const juce::Colour kAccent { Riffolo::SelectedColour };
const juce::Colour kRecord { 0xffe0352b };

// Fine horizontal brushing, the same for every run.
void brush (juce::Graphics& g, juce::Rectangle<float> area, float strength)
{
    // The fixed seed makes the noise repeat exactly, so a picture painted twice comes out the
    // same. A seed taken from the clock would make the brushing change with each repaint.
    juce::Random random (0x5eed);
    for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
    {
        // One random value decides both colour and strength of a row: above 0.5 is white,
        // otherwise black, and the distance from 0.5 scales the alpha from 0 up to strength. With
        // strength 0.035, a value of 0.9 gives white at 0.035 * 0.4 * 2 = 0.028.
        const float v = random.nextFloat();
        g.setColour ((v > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (strength * std::abs (v - 0.5f) * 2.0f));
        g.drawHorizontalLine (y, area.getX(), area.getRight());
    }
}

// Fills the area with a vertical gradient, then brushes it, then rules a dark line on the top row
// and a light one just under it. The two lines come last so that the brushing does not streak
// them.
void metalPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRect (area);
    brush (g, area, 0.035f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawHorizontalLine ((int) area.getY() + 1, area.getX(), area.getRight());
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawHorizontalLine ((int) area.getY(), area.getX(), area.getRight());
}

// A raised key with a light top edge and a soft shadow; column 1 is lit by the mouse, column 2 pressed in.
void keyCap (juce::Graphics& g, juce::Rectangle<float> cell, int column, float radius)
{
    // The inset leaves room for the shadow inside the cell. For a 34 x 30 cell the body spans 1 to
    // 33 across and 1 to 28 down, and the shadow, moved by 1 and 1.5, ends at 34 and 29.5. A
    // larger offset would spill into the next cell of the strip.
    const auto body = cell.reduced (1.0f, 1.0f).withTrimmedBottom (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (body.translated (1.0f, 1.5f), radius);
    auto top = juce::Colour (0xff5a5a5a), bottom = juce::Colour (0xff2c2c2c);
    PaintKeyFace (g, body, column, radius, top, bottom, 0.25f, radius);
}

// Draws every cell of a strip of three columns by rows: the key and its glyph.
ImageEntry& addKeyStrip (ImageEntries& entries, const char* name, int w, int h, int rows, Glyph glyph, float radius = 4.0f)
{
    // Here w and h are the size of a single cell, not of the whole strip; the paint function below
    // builds each cell from entry.width and entry.height.
    auto& e = AddImageEntry (entries, name, ImageKind::ButtonStrip, w, h, rows);
    // The glyph and radius are copied into the stored lambda. Capturing them by reference would
    // leave it pointing at parameters that are gone once addKeyStrip returns.
    e.paint = [glyph, radius] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
        PaintStripCells (g, entry, [&] (int column, int row) {
            // The cell starts at 0, 0 for every column and row, so keyCap and the glyphs work in
            // cell coordinates and rely on PaintStripCells to place them in the strip.
            const auto cell = juce::Rectangle<float> ((float) entry.width, (float) entry.height);
            keyCap (g, cell, column, radius);
            // The glyph gets the cell less 4 px on each side, so a 34 x 30 key leaves a face of 26
            // x 22. In the pressed column the face moves down 1 px, so that the glyph sinks with
            // the key.
            auto face = cell.reduced (4.0f).translated (0.0f, column == 2 ? 1.0f : 0.0f);
            glyph (g, face, column == 1 ? kInk.brighter (0.3f) : kInk, row);
        });
    };
    return e;
}

// Adds a triangle whose bounding box starts at x whichever way it points; right only chooses the
// side of the tip. Callers can therefore set triangles side by side by adding the width to x. It
// is centred vertically on cy.
void triangle (juce::Path& p, float x, float cy, float w, float h, bool right)
{
    if (right)
        p.addTriangle (x, cy - h / 2, x + w, cy, x, cy + h / 2);
    else
        p.addTriangle (x + w, cy - h / 2, x, cy, x + w, cy + h / 2);
}

// Fills the path twice, first in translucent black 1 px lower and then in the ink, so the shadow
// shows only along the lower edges. Only the filled area is drawn, so outlines must be turned into
// filled shapes before they get here.
void fillGlyph (juce::Graphics& g, const juce::Path& p, juce::Colour ink)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (p, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (ink);
    g.fillPath (p);
}

// Prints bold text centred in the area, over a copy 1 px lower that serves as its shadow. The last
// argument of drawText turns off the ellipsis, so text that is too wide is not shortened with dots
// and the area has to be chosen wide enough.
void caption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height, juce::Colour ink,
              const juce::String& face = "Liberation Sans")
{
    g.setFont (juce::Font (face, height, juce::Font::bold));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawText (text, area.translated (0.0f, 1.0f), juce::Justification::centred, false);
    g.setColour (ink);
    g.drawText (text, area, juce::Justification::centred, false);
}

// A small lamp at the left of a key; lit on the "on" row.
void lamp (juce::Graphics& g, juce::Rectangle<float> face, bool on)
{
    // The 5 px lamp is centred 3.5 px inside the face, so it covers 1 to 6 px from the face's left
    // edge. The halo adds 2 px around it and reaches 1 px outside the face, which is still on the
    // key. Captions beside a lamp trim 8 px from the left to clear both.
    const auto r = juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ face.getX() + 3.5f, face.getCentreY() });
    if (on)
    {
        g.setColour (kAccent.withAlpha (0.35f));
        g.fillEllipse (r.expanded (2.0f));
    }
    g.setColour (on ? kAccent.brighter (0.3f) : juce::Colour (0xff161616));
    g.fillEllipse (r);
}

// Adds the transport keys, the footer separator, the time display's glass, the zoom scale and the
// volume slider's groove and thumb. Each entry's paint is assigned before the next entry is added,
// so the code does not depend on an older reference into entries staying valid.
void addTransport (ImageEntries& entries)
{
    // Row 0 shows the play triangle and row 1 the two pause bars. The bars use the accent colour
    // instead of the ink passed in, so under the mouse only the key itself changes on that row.
    addKeyStrip (entries, "TransportButtonPlayPause", 40, 30, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int row) {
        juce::Path p;
        const float cx = f.getCentreX(), cy = f.getCentreY();
        if (row == 0)
            triangle (p, cx - 5.0f, cy, 11.0f, 13.0f, true);
        else
        {
            p.addRectangle (cx - 6.0f, cy - 6.5f, 4.0f, 13.0f);
            p.addRectangle (cx + 2.0f, cy - 6.5f, 4.0f, 13.0f);
        }
        fillGlyph (g, p, row == 0 ? ink : kAccent);
    });
    addKeyStrip (entries, "TransportButtonStop", 34, 30, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
        juce::Path p;
        p.addRectangle (juce::Rectangle<float> (10.0f, 10.0f).withCentre (f.getCentre()));
        fillGlyph (g, p, ink);
    });
    addKeyStrip (entries, "TransportButtonREW", 34, 30, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
        juce::Path p;
        // The first triangle ends at the centre line and the second starts there, so the pair
        // spans 8 px to either side and touches without overlapping.
        triangle (p, f.getCentreX() - 8.0f, f.getCentreY(), 8.0f, 10.0f, false);
        triangle (p, f.getCentreX(), f.getCentreY(), 8.0f, 10.0f, false);
        fillGlyph (g, p, ink);
    });
    addKeyStrip (entries, "TransportButtonQuickREW", 34, 30, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
        juce::Path p;
        // The bar takes the 2 px before the first triangle's tip, from 9 to 7 px left of centre.
        // The triangles are 7 px wide here instead of 8, which keeps the whole glyph at 16 px, the
        // same as the plain pair.
        p.addRectangle (f.getCentreX() - 9.0f, f.getCentreY() - 5.0f, 2.0f, 10.0f);
        triangle (p, f.getCentreX() - 7.0f, f.getCentreY(), 7.0f, 10.0f, false);
        triangle (p, f.getCentreX(), f.getCentreY(), 7.0f, 10.0f, false);
        fillGlyph (g, p, ink);
    });
    addKeyStrip (entries, "TransportButtonFF", 34, 30, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
        juce::Path p;
        triangle (p, f.getCentreX() - 8.0f, f.getCentreY(), 8.0f, 10.0f, true);
        triangle (p, f.getCentreX(), f.getCentreY(), 8.0f, 10.0f, true);
        fillGlyph (g, p, ink);
    });
    // The ink is ignored, since this key stays red in every column. Row 0 is a darkened dot; row 1
    // brightens it and lays a halo 3 px wider beneath, drawn first so that the shadow and dot
    // cover its middle.
    addKeyStrip (entries, "TransportButtonRec", 34, 30, 2, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour, int row) {
        const auto dot = juce::Rectangle<float> (11.0f, 11.0f).withCentre (f.getCentre());
        if (row == 1)
        {
            g.setColour (kRecord.withAlpha (0.4f));
            g.fillEllipse (dot.expanded (3.0f));
        }
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (dot.translated (0.0f, 1.0f));
        g.setColour (row == 1 ? kRecord.brighter (0.3f) : kRecord.darker (0.55f));
        g.fillEllipse (dot);
    });

    // The text is copied into a juce::String by an init-capture, which gives each stored lambda
    // its own string and avoids capturing the structured binding directly, something C++17 does
    // not allow.
    for (auto [name, text] : { std::pair { "PSRButton", "PSR" }, std::pair { "AutoChangeButton", "AUTO" } })
        addKeyStrip (entries, name, 56, 26, 2, [text = juce::String (text)] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int row) {
            lamp (g, f, row == 1);
            caption (g, text, f.withTrimmedLeft (8.0f), 11.0f, row == 1 ? kAccent : ink);
        });

    auto& sep = AddImageEntry (entries, "SeparatorFooter", ImageKind::Background, 2, 28);
    sep.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillRect (0, 0, 1, e.height);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRect (1, 0, 1, e.height);
    };

    // The time display's glass: sunken, lit from above.
    auto& time = AddImageEntry (entries, "BackgroundSongTime", ImageKind::Background, 136, 40);
    time.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto well = juce::Rectangle<float> (0.0f, 4.0f, (float) e.width, (float) e.height - 8.0f);
        // The light rounded shape sits 1 px lower and is then covered by the black well, so only a
        // thin line along the bottom edge stays visible. That line makes the well look sunken, and
        // it would disappear if the two fills were swapped.
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (well.translated (0.0f, 1.0f), 3.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (well, 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c0c0c), 0.0f, well.getY(), juce::Colour (0xff1c1c1c), 0.0f,
                                                 well.getBottom(), false));
        // Shrinking the gradient by 1 px leaves the black fill showing as a rim all round. The
        // faint white band that follows covers the upper part, 0.4 of the well's height, as the
        // reflection on the glass.
        g.fillRoundedRectangle (well.reduced (1.0f), 2.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRect (well.reduced (2.0f).withHeight (well.getHeight() * 0.4f));
    };

    // The zoom scale: a small magnifier at each end of the slider's place.
    auto& zoom = AddImageEntry (entries, "BackgroundZoom", ImageKind::Background, 144, 24);
    zoom.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto magnifier = [&g] (float cx, float cy, float r, bool plus) {
            g.setColour (juce::Colour (0xffa8a8a8));
            g.drawEllipse (cx - r, cy - r, 2 * r, 2 * r, 1.6f);
            // The handle starts at 0.7 of the radius on both axes, which is almost exactly on the
            // ring at 45 degrees, and runs out to 1.6 of it.
            g.drawLine (cx + r * 0.7f, cy + r * 0.7f, cx + r * 1.6f, cy + r * 1.6f, 2.0f);
            g.drawLine (cx - r * 0.5f, cy, cx + r * 0.5f, cy, 1.4f);
            if (plus)
                g.drawLine (cx, cy - r * 0.5f, cx, cy + r * 0.5f, 1.4f);
        };
        // The centre is raised 1.5 px because the handle hangs below the ring. At height 24 it
        // lies at 10.5, so the ring's outline starts at 6 and the handle ends at 17.7, which puts
        // the whole glyph near the middle. The x positions are fixed for a width of 144.
        magnifier (12.0f, (float) e.height / 2 - 1.5f, 4.5f, false);
        magnifier (134.0f, (float) e.height / 2 - 1.5f, 4.5f, true);
    };
    auto& track = AddImageEntry (entries, "SliderSongVolumeBack", ImageKind::Background, 100, 14);
    track.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto groove = juce::Rectangle<float> (2.0f, (float) e.height / 2 - 2.0f, (float) e.width - 4.0f, 4.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (groove.translated (0.0f, 1.0f), 2.0f);
        g.setColour (juce::Colour (0xff0a0a0a));
        g.fillRoundedRectangle (groove, 2.0f);
    };
    auto& thumb = AddImageEntry (entries, "SliderSidebarTop", ImageKind::Background, 12, 14);
    thumb.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        // The body stops short of the right and bottom edges so that its shadow, moved 1 px both
        // ways, still fits: in a 12 x 14 image the body ends at 11, 12 and the shadow at 12, 13.
        const auto body = juce::Rectangle<float> (1.0f, 1.0f, (float) e.width - 2.0f, (float) e.height - 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillRoundedRectangle (body.translated (1.0f, 1.0f), 2.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe6e6e6), 0.0f, body.getY(), juce::Colour (0xff8a8a8a), 0.0f,
                                                 body.getBottom(), false));
        g.fillRoundedRectangle (body, 2.5f);
        g.setColour (juce::Colour (0xff404040));
        g.drawLine (body.getCentreX(), body.getY() + 3.0f, body.getCentreX(), body.getBottom() - 3.0f, 1.0f);
    };
}

void addTempoPitch (ImageEntries& entries)
{
    auto& back = AddImageEntry (entries, "BackgroundTempoPitch", ImageKind::Background, 200, 52);
    back.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        metalPanel (g, { 0.0f, 0.0f, (float) e.width, (float) e.height }, juce::Colour (0xff383838), juce::Colour (0xff242424));
        // The well the value sits in.
        const auto well = juce::Rectangle<float> (153.0f, 12.0f, 42.0f, 28.0f);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (well.translated (0.0f, 1.0f), 3.0f);
        g.setColour (juce::Colour (0xff0e0e0e));
        g.fillRoundedRectangle (well, 3.0f);
    };
    for (auto [name, text] : { std::pair { "TempoButton", "TEMPO" }, std::pair { "PitchButton", "PITCH" } })
        addKeyStrip (entries, name, 44, 18, 2, [text = juce::String (text)] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int row) {
            // An 18 px high key leaves a face only 10 px high, which is tight for 9.5 px text, so
            // the caption takes back 2 px on each side and gets 14.
            caption (g, text, f.expanded (2.0f, 2.0f), 9.5f, row == 1 ? kAccent : ink);
        }, 3.0f);

    // Registers one small key with a printed symbol. The symbols outside ASCII are written as
    // UTF-8 bytes and must go through fromUTF8, as juce::String's plain char constructor expects
    // ASCII. Capturing entries by reference is fine here because textKey is only called inside
    // this function, while the inner lambda is stored and so owns copies of the text and face.
    const auto textKey = [&entries] (const char* name, const char* text, float size, const char* face) {
        addKeyStrip (entries, name, 29, 26, 2, [text = juce::String::fromUTF8 (text), size, face = juce::String (face)] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int row) {
            caption (g, text, f.expanded (3.0f), size, row == 1 ? kAccent : ink, face);
        }, 3.0f);
    };
    textKey ("TempoButtonMinus", "\xe2\x88\x92", 17.0f, "DejaVu Sans");
    textKey ("TempoButtonZero", "0", 14.0f, "Liberation Sans");
    textKey ("TempoButtonPlus", "+", 17.0f, "DejaVu Sans");
    textKey ("PitchButtonFlat", "\xe2\x99\xad", 16.0f, "DejaVu Sans");
    textKey ("PitchButtonSharp", "\xe2\x99\xaf", 16.0f, "DejaVu Sans");
}

// Song information icons: a note on a page (the welcome view), a magnifier over a list, a
// pencil, an arrow up into a tray.
void songIcon (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int kind)
{
    // All measures are fractions of the shorter side, so the same drawing serves both sizes. The
    // 38 x 28 key passes 28 x 18 and gives s = 18; the 16 px icon passes 13 x 13 and gives s = 13.
    // Whatever space is left on the longer side is split evenly.
    const float s = juce::jmin (f.getWidth(), f.getHeight());
    const auto box = juce::Rectangle<float> (s, s).withCentre (f.getCentre());
    // Line thickness follows the size but never falls below 1.2 px, so thin strokes stay visible.
    // The lower limit takes over when s is under about 11.
    const float w = juce::jmax (1.2f, s * 0.11f);
    juce::Path p;
    switch (kind)
    {
        case 0: // note
        {
            p.addEllipse (box.getX() + s * 0.12f, box.getY() + s * 0.62f, s * 0.36f, s * 0.28f);
            p.addRectangle (box.getX() + s * 0.40f, box.getY() + s * 0.08f, w, s * 0.68f);
            p.addTriangle (box.getX() + s * 0.40f, box.getY() + s * 0.08f, box.getX() + s * 0.86f, box.getY() + s * 0.22f,
                           box.getX() + s * 0.40f, box.getY() + s * 0.36f);
            break;
        }
        case 1: // magnifier
        {
            juce::Path ring;
            ring.addEllipse (box.getX() + s * 0.1f, box.getY() + s * 0.1f, s * 0.55f, s * 0.55f);
            // The ring is stroked into p as an outline, because fillGlyph would fill a plain
            // ellipse as a solid disc.
            juce::PathStrokeType (w * 1.2f).createStrokedPath (p, ring);
            p.addLineSegment ({ box.getX() + s * 0.58f, box.getY() + s * 0.58f, box.getRight() - s * 0.08f, box.getBottom() - s * 0.08f }, w * 1.8f);
            break;
        }
        case 2: // pencil
        {
            juce::Path pencil;
            pencil.addRectangle (-s * 0.1f, -s * 0.42f, s * 0.2f, s * 0.66f);
            pencil.addTriangle (-s * 0.1f, s * 0.26f, s * 0.1f, s * 0.26f, 0.0f, s * 0.44f);
            // The pencil is built upright around 0, 0 with its tip down, then turned by 0.75
            // radians, about 43 degrees, so the tip points to the lower left, and only then moved
            // to the centre. Moving it first would swing it around the picture's origin.
            p.addPath (pencil, juce::AffineTransform::rotation (0.75f).translated (box.getCentreX(), box.getCentreY()));
            break;
        }
        default: // upload
        {
            p.addTriangle (box.getCentreX(), box.getY() + s * 0.06f, box.getX() + s * 0.2f, box.getY() + s * 0.42f,
                           box.getRight() - s * 0.2f, box.getY() + s * 0.42f);
            p.addRectangle (box.getCentreX() - w, box.getY() + s * 0.4f, 2 * w, s * 0.3f);
            // The tray is made of three bars: this base and two side walls of thickness w. The
            // arrow's shaft ends at 0.7 of the height and the base begins at 0.84, which leaves a
            // gap between them.
            p.addRectangle (box.getX() + s * 0.08f, box.getBottom() - s * 0.16f, s * 0.84f, w);
            p.addRectangle (box.getX() + s * 0.08f, box.getY() + s * 0.62f, w, s * 0.3f);
            p.addRectangle (box.getRight() - s * 0.08f - w, box.getY() + s * 0.62f, w, s * 0.3f);
            break;
        }
    }
    fillGlyph (g, p, ink);
}

void addSongInfo (ImageEntries& entries)
{
    // Both arrays run in parallel, and their index is the kind passed to songIcon. Their order
    // must match the cases there; index 3 reaches the upload drawing through the default case.
    const char* large[] { "SongSelectIcon", "RivEzaSearchIcon", "EditIcon", "UploadIcon" };
    const char* mini[] { "SongSelectIconMini", "SearchIconMini", "EditIconMini", "UploadIconMini" };
    for (int kind = 0; kind < 4; ++kind)
    {
        addKeyStrip (entries, large[kind], 38, 28, 1, [kind] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
            songIcon (g, f.reduced (1.0f), ink, kind);
        });
        // Compact: the glyph alone, no key, lit under the mouse.
        auto& e = AddImageEntry (entries, mini[kind], ImageKind::ButtonStrip, 16, 16, 1);
        // This strip is painted as a single picture: the loop places the three columns itself at x
        // = 0, 16 and 32, where addKeyStrip leaves that to PaintStripCells. With no key body, the
        // state shows in the glyph alone: accent under the mouse, darker and 1 px lower when
        // pressed.
        e.paint = [kind] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
            for (int column = 0; column < 3; ++column)
            {
                const auto cell = juce::Rectangle<float> ((float) (column * entry.width), 0.0f, (float) entry.width, (float) entry.height);
                songIcon (g, cell.reduced (1.5f).translated (0.0f, column == 2 ? 1.0f : 0.0f),
                          column == 1 ? kAccent : kInk.darker (column == 2 ? 0.3f : 0.0f), kind);
            }
        };
    }

    // No cover: a record in its sleeve.
    auto& art = AddImageEntry (entries, "ArtworkCommon", ImageKind::Background, 200, 200);
    art.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        const auto area = juce::Rectangle<float> ((float) e.width, (float) e.height);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a3a), 0.0f, 0.0f, juce::Colour (0xff1a1a1a), area.getRight(),
                                                 area.getBottom(), false));
        g.fillRect (area);
        brush (g, area, 0.03f);
        // The margin is 0.14 of the width, so at 200 px the disc measures 144 px. Grooves, shine
        // and label are all sized from the disc and scale with it; the spindle hole and the shadow
        // offset are fixed in pixels.
        const auto disc = area.reduced (area.getWidth() * 0.14f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (disc.translated (3.0f, 4.0f));
        g.setColour (juce::Colour (0xff0d0d0d));
        g.fillEllipse (disc);
        // Draws ten faint rings, from 0.95 of the disc's size down to about 0.41. The limit of 0.4
        // keeps them outside the label, which takes up 0.34.
        for (float r = 0.95f; r > 0.4f; r -= 0.06f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.05f));
            g.drawEllipse (disc.withSizeKeepingCentre (disc.getWidth() * r, disc.getHeight() * r), 1.0f);
        }
        juce::Path shine;
        // Angles run clockwise from the top in radians, so -0.9 to -0.3 is a wedge at the upper
        // left. The inner 0.45 of the wedge is left open, which keeps the shine clear of the
        // label.
        shine.addPieSegment (disc.reduced (4.0f), -0.9f, -0.3f, 0.45f);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillPath (shine);
        const auto label = disc.withSizeKeepingCentre (disc.getWidth() * 0.34f, disc.getHeight() * 0.34f);
        g.setColour (kAccent.darker (0.2f));
        g.fillEllipse (label);
        g.setColour (juce::Colour (0xff0d0d0d));
        g.fillEllipse (label.withSizeKeepingCentre (6.0f, 6.0f));
    };
    auto& well = AddImageEntry (entries, "BackgroundArtwork", ImageKind::Background, 90, 90);
    well.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.fillAll (juce::Colour (0xff101010));
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (e.height - 1, 0.0f, (float) e.width);
    };
    // Remove the cover: normal, mouse over, pressed, one above the other.
    auto& remove = AddImageEntry (entries, "ArtworkButtonRemove", ImageKind::KnobStrip, 16, 16, 3);
    remove.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        for (int frame = 0; frame < 3; ++frame)
        {
            const auto r = juce::Rectangle<float> (0.0f, (float) (frame * e.height), (float) e.width, (float) e.height).reduced (1.0f);
            g.setColour (juce::Colours::black.withAlpha (0.4f));
            g.fillEllipse (r.translated (0.5f, 1.0f));
            g.setColour (frame == 1 ? juce::Colour (0xff6a6a6a) : frame == 2 ? juce::Colour (0xff2a2a2a) : juce::Colour (0xff4a4a4a));
            g.fillEllipse (r);
            g.setColour (frame == 1 ? kAccent : kInk);
            const auto c = r.getCentre();
            g.drawLine (c.x - 3.0f, c.y - 3.0f, c.x + 3.0f, c.y + 3.0f, 1.6f);
            g.drawLine (c.x + 3.0f, c.y - 3.0f, c.x - 3.0f, c.y + 3.0f, 1.6f);
        }
    };
}

// Adds the backgrounds of the timeline and song information panel, the play-head in two parts and
// the two drop hints. Most fills stretch with the entry's size, but the lanes and the drop hint's
// page use fixed pixel positions.
void addTimeline (ImageEntries& entries)
{
    auto& ruler = AddImageEntry (entries, "BackgroundTimeScale", ImageKind::Background, 970, 28);
    ruler.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        metalPanel (g, { 0.0f, 0.0f, (float) e.width, (float) e.height }, juce::Colour (0xff343434), juce::Colour (0xff1e1e1e));
    };
    auto& wave = AddImageEntry (entries, "BackgroundWaveform", ImageKind::Background, 970, 100);
    wave.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff121212), 0.0f, 0.0f, juce::Colour (0xff202020), 0.0f,
                                                 (float) e.height, false));
        g.fillAll();
    };
    // Two lanes, each a sunken groove of 19 px, 1 px apart, with a 15-px foot below.
    auto& lanes = AddImageEntry (entries, "BackgroundAutoChange", ImageKind::Background, 970, 54);
    lanes.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.fillAll (juce::Colour (0xff1c1c1c));
        for (int lane = 0; lane < 2; ++lane)
        {
            // Lanes start every 20 px and are 19 px high, so they cover rows 0 to 18 and 20 to 38.
            // The light line falls on the row right below each, 19 and 39, and forms the groove's
            // lower edge.
            const auto r = juce::Rectangle<float> (0.0f, lane * 20.0f, (float) e.width, 19.0f);
            g.setColour (juce::Colour (0xff101010));
            g.fillRect (r);
            g.setColour (juce::Colours::white.withAlpha (0.08f));
            g.drawHorizontalLine ((int) r.getBottom(), 0.0f, (float) e.width);
        }
    };
    auto& info = AddImageEntry (entries, "BackgroundSongInfo", ImageKind::Background, 770, 160);
    info.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a2a), 0.0f, 0.0f, juce::Colour (0xff161616), 0.0f,
                                                 (float) e.height, false));
        g.fillAll();
        brush (g, { 0.0f, 0.0f, (float) e.width, (float) e.height }, 0.025f);
    };
    // The play-head: a cap on top and a thin lit line below it.
    auto& head = AddImageEntry (entries, "SongPosition", ImageKind::Background, 9, 145);
    head.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        // With the odd width of 9 the centre is 4.5, so the core line covers exactly x = 4 to 5
        // and stays one sharp pixel, with the glow reaching 1 px further on each side. An even
        // width would smear the core over two columns.
        const float cx = (float) e.width / 2;
        g.setColour (kAccent.withAlpha (0.25f));
        g.fillRect (cx - 1.5f, 0.0f, 3.0f, (float) e.height);
        g.setColour (kAccent);
        g.fillRect (cx - 0.5f, 0.0f, 1.0f, (float) e.height);
    };
    // The play-head's cap is this separate entry, while SongPosition holds only the line.
    auto& handle = AddImageEntry (entries, "SongPositionButton", ImageKind::Background, 13, 17);
    handle.paint = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
        juce::Path p;
        p.addRoundedRectangle (1.0f, 1.0f, (float) e.width - 2.0f, 9.0f, 2.0f);
        // The triangle starts at y = 9, 1 px above the lower edge of the rounded block, so the two
        // shapes overlap and no gap shows between them. The tip ends at 16 of 17 px, which leaves
        // the last pixel for the shadow.
        p.addTriangle (1.0f, 9.0f, (float) e.width - 1.0f, 9.0f, (float) e.width / 2, (float) e.height - 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillPath (p, juce::AffineTransform::translation (1.0f, 1.0f));
        g.setGradientFill (juce::ColourGradient (kAccent.brighter (0.4f), 0.0f, 0.0f, kAccent.darker (0.3f), 0.0f,
                                                 (float) e.height, false));
        g.fillPath (p);
    };
    // The drop hint's glyph at the left; the hint text runs to its right.
    for (auto [name, lit] : { std::pair { "DragSongIconOff", false }, std::pair { "DragSongIconOn", true } })
    {
        auto& drop = AddImageEntry (entries, name, ImageKind::Background, 300, 64);
        drop.paint = [lit = lit] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
            const auto colour = lit ? kAccent : juce::Colour (0xff8c8c8c);
            // The dashed page takes only x = 14 to 58 of the 300 px width; the area to its right
            // is left unpainted for the text. Its height follows the entry, 64 - 12 = 52.
            const auto page = juce::Rectangle<float> (14.0f, 6.0f, 44.0f, (float) e.height - 12.0f);
            juce::Path outline;
            outline.addRoundedRectangle (page, 4.0f);
            juce::Path dashed;
            const float dashes[] { 5.0f, 3.0f };
            // Dashes are 5 px long with 3 px gaps, and the final 2 is the number of values in the
            // array. The result is itself an outline to be filled, which is why fillPath follows
            // and not strokePath.
            juce::PathStrokeType (2.0f).createDashedStroke (dashed, outline, dashes, 2);
            g.setColour (colour);
            g.fillPath (dashed);
            juce::Path arrow;
            arrow.addArrow ({ page.getCentreX(), page.getY() + 8.0f, page.getCentreX(), page.getBottom() - 10.0f }, 5.0f, 16.0f, 12.0f);
            fillGlyph (g, arrow, colour);
            juce::ignoreUnused (e);
        };
    }
}
// The grey modal frame: one framed panel drawn at 28 x 28, cut into corners of 12 and edges of 4
// that repeat without a seam (the edges change only across their width).
constexpr int kFrameCorner = 12, kFrameTile = 4, kFrameSize = 2 * kFrameCorner + kFrameTile;

// Paints the whole panel as nested rounded shapes, from the outside in: dark rim, grey band, light
// line, dark edge and well. For the edges to repeat without a seam, every curve must end within
// the 12 px corner. The outer shapes finish curving at 8 px and the inner two at 10, so pixels 12
// to 16 stay uniform along each edge. Larger radii or insets must keep to that limit.
void paintFramePanel (juce::Graphics& g)
{
    const auto area = juce::Rectangle<float> ((float) kFrameSize, (float) kFrameSize);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (area, 8.0f);
    const auto band = area.reduced (1.0f);
    g.setColour (juce::Colour (0xff4c4c4e));
    g.fillRoundedRectangle (band, 7.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawRoundedRectangle (band.reduced (0.5f), 6.5f, 1.0f);
    const auto well = area.reduced (8.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (well.expanded (1.0f), 3.0f);
    g.setColour (juce::Colour (0xff1e1e1e));
    g.fillRoundedRectangle (well, 2.0f);
}

void addModalFrame (ImageEntries& entries)
{
    // Here e is the start of the far corner, 12 + 4 = 16, and a corner of 12 from there ends at
    // 28, the full panel size. The eight pieces leave out the 4 x 4 centre.
    constexpr int c = kFrameCorner, t = kFrameTile, e = kFrameCorner + kFrameTile;
    AddSheetPieces (entries,
                    { { "BackgroundModalTopLeftGray", 0, 0, c, c },      { "BackgroundModalTopMiddleGray", c, 0, t, c },
                      { "BackgroundModalTopRightGray", e, 0, c, c },     { "BackgroundModalBottomLeftGray", 0, e, c, c },
                      { "BackgroundModalBottomMiddleGray", c, e, t, c }, { "BackgroundModalBottomRightGray", e, e, c, c },
                      { "BackgroundModalMiddleLeftGray", 0, c, c, t },   { "BackgroundModalMiddleRightGray", e, c, c, t } },
                    kFrameCorner, kFrameCorner, paintFramePanel);

    // The take preview's four keys; each button prints its own name on it.
    addKeyStrip (entries, "PreviewControllerButton", 80, 30, 1, [] (juce::Graphics&, juce::Rectangle<float>, juce::Colour, int) {});
    addKeyStrip (entries, "CatalogButtonCancel", 90, 28, 1, [] (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour ink, int) {
        caption (g, "Cancel", f, 13.0f, ink);
    });
}
} // namespace

// The entry point, and the only function here visible outside the file. It appends to whatever
// entries already holds, and no group reads what another has added.
void AddPlayerImages (ImageEntries& entries)
{
    addModalFrame (entries);
    addTransport (entries);
    addTempoPitch (entries);
    addSongInfo (entries);
    addTimeline (entries);
}
