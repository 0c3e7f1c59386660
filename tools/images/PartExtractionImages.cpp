// The part-extraction editor: a dark rack face with a stage floor, the instruments standing on it
// (each with a lit form), two speakers in perspective with their mask covers, the lower panel's
// faces and the small switches and sliders.
#include "tools/images/EffectGear.h"
#include "tools/images/ImageAreas.h"
#include "ui/extraction/PSRPanelLayout.h"
#include "ui/extraction/SpeakerLayout.h"
#include "ui/toolkit/RFColours.h"

namespace
{
using juce::Colour;
using juce::Point;
using juce::Rectangle;

// The gold of selection and the ink of the lettering come from the toolkit's shared colours, so a
// change there recolours the lit forms, LEDs and captions below, while the metal, wood and speaker
// tones stay as written here.
const Colour kAccent (Riffolo::SelectedColour);
const Colour kInk (Riffolo::TextColour);
const Colour kFace (0xff26282b);

// The one way this file puts text on an image: callers choose the box, the starting height, the
// ink and the side, and the remaining two arguments of FitText stay the same for all of them. That
// keeps the lettering alike on plates, keys and panels.
void caption (juce::Graphics& g, const juce::String& text, Rectangle<float> area, float height, Colour ink,
              juce::Justification j = juce::Justification::centred)
{
    EffectGear::FitText (g, text, area, height, 6.0f, true, ink, j);
}

// A sunken well: darker inside, the light edge at the bottom.
void well (juce::Graphics& g, Rectangle<float> r, float radius)
{
    // The rim is not stroked. A dark shape goes down at full size and the gradient covers it again
    // one pixel smaller on each side, so the ring left uncovered is the edge.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (r, radius);
    g.setGradientFill (juce::ColourGradient (Colour (0xff0b0b0b), 0.0f, r.getY(), Colour (0xff1c1c1c), 0.0f, r.getBottom(), false));
    // The inner radius is one less than the outer to keep the ring even round the corners, and the
    // jmax holds it at 0 when a caller passes a radius below 1.
    g.fillRoundedRectangle (r.reduced (1.0f), juce::jmax (0.0f, radius - 1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    // The row is the first one under the well when its bottom is a whole number: the stage rail
    // from y 306, 6 high, gets its light on row 312. It stops a radius short at both ends because
    // the corners curve away there.
    g.drawHorizontalLine ((int) r.getBottom(), r.getX() + radius, r.getRight() - radius);
}

// Anodised aluminium, brushed, with a highlight on its top edge.
void anodised (juce::Graphics& g, Rectangle<float> r, Colour base, int seed)
{
    // Paint order matters: the gradient is opaque and would hide the other two, so the brushing
    // goes over it and the highlight row comes last. The seed picks the brushing, and callers that
    // want two faces to match must pass the same one.
    g.setGradientFill (juce::ColourGradient (base.brighter (0.08f), 0.0f, r.getY(), base.darker (0.12f), 0.0f, r.getBottom(), false));
    g.fillRect (r);
    EffectGear::Brush (g, r, 0.035f, seed);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawHorizontalLine ((int) r.getY(), r.getX(), r.getRight());
}

// --- Instruments --------------------------------------------------------------------------------

enum class Body
{
    // The value decides two things in step: which outline bodyShapes builds and which hardware
    // paintGuitar puts on it. A new kind needs a case in bodyShapes, and without a branch of its
    // own in paintGuitar it gets the solid body's pickups, bridge and knobs.
    SingleCut,
    DoubleCut,
    Vee,
    Hollow,
    Offset,
    Explorer,
    Acoustic,
    Bass,
    Microphone
};

// One row of the instrument table. From it come two images, plain and lit, which differ only in
// the lit flag handed down to the painters.
struct Instrument
{
    // The key the image is registered under. The lit form uses the same key with "_selected"
    // added, so a rename here renames both.
    const char* name;
    const char* caption;
    Body body;
    Colour colour;
    Colour edge;
    // Chooses what stands behind the figure: an amplifier when true, a pool of light on the floor
    // when false.
    bool backing;
};

// The paint functions registered in AddPartExtractionImages keep references to these rows, so the
// table must stay in static storage and can't become a local. The order is also that of the key
// names in paintTypeStrip, which are written out separately: move a row here and the same row must
// move there.
const Instrument kInstruments[9] {
    { "psrguitarSoloClassic", "SOLO CLASSIC", Body::SingleCut, Colour (0xffd4882a), Colour (0xff3a1808), false },
    { "psrguitarSoloModern", "SOLO MODERN", Body::DoubleCut, Colour (0xff2f6fc0), Colour (0xff0e1f3a), false },
    { "psrguitarSoloMetal", "SOLO METAL", Body::Vee, Colour (0xff1c1c1c), Colour (0xffc02828), false },
    { "psrguitarBackingClassic", "BACKING CLASSIC", Body::Hollow, Colour (0xffe0b070), Colour (0xff5a3412), true },
    { "psrguitarBackingModern", "BACKING MODERN", Body::Offset, Colour (0xffb82a2a), Colour (0xff3a0a0a), true },
    { "psrguitarBackingHard", "BACKING METAL", Body::Explorer, Colour (0xffd8d8d8), Colour (0xff202020), true },
    { "psracousticGuitar", "ACOUSTIC GUITAR", Body::Acoustic, Colour (0xffe6c48a), Colour (0xff3c2410), false },
    { "psrbass", "BASS", Body::Bass, Colour (0xff3f7f66), Colour (0xff12261e), false },
    { "psrvocal", "VOCAL", Body::Microphone, Colour (0xffb8bcc2), Colour (0xff2a2c30), false },
};

// The body as separate shapes (filled together they make the outline).
std::vector<juce::Path> bodyShapes (Body body)
{
    // Coordinates are those of the 200 by 344 instrument image, with the neck's axis at x 100. The
    // shapes overlap on purpose, and callers have to treat them as one body by filling them
    // together.
    std::vector<juce::Path> shapes;
    auto ellipse = [&shapes] (float cx, float cy, float rx, float ry) {
        // Turns a centre and two radii into the corner and size JUCE wants: (100, 228, 46, 40)
        // covers x 54 to 146 and y 188 to 268.
        juce::Path p;
        p.addEllipse (cx - rx, cy - ry, rx * 2.0f, ry * 2.0f);
        shapes.push_back (p);
    };
    // A horn of a double cutaway: an upright ellipse leaning outwards.
    auto horn = [&shapes] (float cx, float cy, float rx, float ry, float lean) {
        juce::Path p;
        p.addEllipse (cx - rx, cy - ry, rx * 2.0f, ry * 2.0f);
        // The pivot is the ellipse's lowest point, so the root stays on the body while the tip
        // swings. A negative lean goes left: for (81, 178, 10, 15, -0.3) the pivot is (81, 193)
        // and the tip moves from (81, 163) to about (72, 164).
        p.applyTransform (juce::AffineTransform::rotation (lean, cx, cy + ry));
        shapes.push_back (p);
    };
    // Takes the corners in order round the outline. The first one must open the subpath and the
    // rest are joined by lines, hence the flag.
    auto polygon = [&shapes] (std::initializer_list<Point<float>> points) {
        juce::Path p;
        bool first = true;
        for (auto pt : points)
        {
            if (first)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);
            first = false;
        }
        // Closed before the rounding, so the edge from the last point back to the first belongs to
        // the outline whose corners are softened.
        p.closeSubPath();
        shapes.push_back (p.createPathWithRoundedCorners (6.0f));
    };
    // There is no default, and the microphone adds nothing, so its list comes back empty. An empty
    // outline would leave paintGuitar without bounds to hang the neck on, which is why paintFigure
    // sends that kind to paintMicrophone.
    switch (body)
    {
        case Body::SingleCut:
            ellipse (100, 228, 46, 40);
            ellipse (92, 188, 34, 30);
            break;
        case Body::DoubleCut:
            ellipse (100, 228, 44, 38);
            ellipse (100, 202, 38, 26);
            horn (81, 178, 10, 15, -0.3f);
            horn (120, 172, 10, 18, 0.25f);
            break;
        case Body::Vee:
            // Runs clockwise from the neck joint: right wing, the notch at (100, 226), left wing.
            // The pairs mirror about x 100, such as 44 and 156 or 78 and 122, so a corner moved on
            // one side needs its partner moved too.
            polygon ({ { 92, 150 }, { 108, 150 }, { 156, 276 }, { 122, 270 }, { 100, 226 }, { 78, 270 }, { 44, 276 } });
            break;
        case Body::Hollow:
            ellipse (100, 226, 54, 46);
            ellipse (100, 178, 42, 36);
            break;
        case Body::Offset:
            ellipse (102, 228, 44, 38);
            ellipse (98, 200, 40, 26);
            horn (79, 174, 11, 17, -0.35f);
            horn (122, 178, 10, 14, 0.2f);
            break;
        case Body::Explorer:
            polygon ({ { 90, 150 }, { 112, 150 }, { 150, 176 }, { 128, 196 }, { 164, 268 }, { 84, 268 }, { 46, 226 }, { 62, 200 } });
            break;
        case Body::Acoustic:
            ellipse (100, 224, 56, 48);
            ellipse (100, 164, 42, 36);
            ellipse (100, 196, 40, 20);
            break;
        case Body::Bass:
            ellipse (102, 236, 40, 34);
            ellipse (100, 212, 36, 24);
            horn (82, 190, 9, 14, -0.3f);
            horn (120, 182, 9, 20, 0.25f);
            break;
        case Body::Microphone:
            break;
    }
    return shapes;
}

// Joins the shapes into one path and fills it once. JUCE paths use non-zero winding by default, so
// places where two ellipses overlap are filled and do not cancel out, and a translucent fill would
// not build up there.
void fillShapes (juce::Graphics& g, const std::vector<juce::Path>& shapes, const juce::FillType& fill)
{
    juce::Path all;
    for (const auto& s : shapes)
        all.addPath (s);
    g.setFillType (fill);
    g.fillPath (all);
}

// Not a geometric union: the result still holds each outline whole, including the arcs that run
// inside a neighbour. It suits filling, clipping and measuring, but stroking it would draw those
// inner arcs, so paintGuitar strokes only where the finish will cover them.
juce::Path unionPath (const std::vector<juce::Path>& shapes)
{
    juce::Path all;
    for (const auto& s : shapes)
        all.addPath (s);
    return all;
}

// Paints from back to front in the same 200 by 344 space as the guitars: stand, clip, handle,
// grille, then the band and glint on top. The lit flag adds just a small lamp on the handle.
void paintMicrophone (juce::Graphics& g, const Instrument& in, bool lit)
{
    // Tripod and pole.
    g.setColour (Colour (0xff141414));
    // The pole starts at y 120 and the clip painted later spans 112 to 126, which hides its end.
    // The legs all leave the pole at (100, 250), so that point has to move in all three lines
    // together.
    g.drawLine (100, 120, 100, 262, 4.0f);
    g.drawLine (100, 250, 64, 270, 4.0f);
    g.drawLine (100, 250, 136, 270, 4.0f);
    g.drawLine (100, 250, 100, 272, 4.0f);
    g.setColour (Colour (0xff5a5a5a));
    g.drawLine (99, 122, 99, 258, 1.0f);
    // Clip and body.
    g.setColour (Colour (0xff202020));
    // The clip goes down before the handle, whose lower end at y 118 then overlaps it, and the two
    // join without a gap.
    g.fillRoundedRectangle (92, 112, 16, 14, 3.0f);
    juce::Path handle;
    handle.startNewSubPath (88, 60);
    handle.lineTo (112, 60);
    handle.lineTo (106, 118);
    handle.lineTo (94, 118);
    handle.closeSubPath();
    // Both ends have y 0, which makes the gradient run purely from left to right across the
    // handle's width, 88 to 112, and gives it a round look.
    g.setGradientFill (juce::ColourGradient (Colour (0xff3a3a3e), 88, 0, Colour (0xff101012), 112, 0, false));
    g.fillPath (handle);
    // The grille: a ball of mesh with a chrome band.
    const Rectangle<float> ball (72, 14, 56, 56);
    // A radial gradient with its centre up and to the left of the ball's own centre at (100, 42),
    // so the bright spot sits where the light comes from. The second point only sets the radius,
    // about 54.
    g.setGradientFill (juce::ColourGradient (in.colour.brighter (0.5f), 84, 24, in.colour.darker (0.6f), 120, 64, true));
    g.fillEllipse (ball);
    {
        // The mesh lines are drawn straight across the bounding square and this clip cuts them to
        // the circle. It has to end before the ring is drawn: a stroke 2 wide straddles the ball's
        // edge and would lose its outer half.
        juce::Graphics::ScopedSaveState s (g);
        juce::Path clip;
        clip.addEllipse (ball);
        g.reduceClipRegion (clip);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        for (float x = ball.getX(); x < ball.getRight(); x += 3.0f)
            g.drawLine (x, ball.getY(), x + 6.0f, ball.getBottom(), 0.8f);
        // The second set leans the other way and starts 6 further left, because each line's top is
        // at x + 6. The first one therefore begins at the ball's left edge, x 72, as the first
        // line of the other set does.
        for (float x = ball.getX() - 6.0f; x < ball.getRight(); x += 3.0f)
            g.drawLine (x + 6.0f, ball.getY(), x, ball.getBottom(), 0.8f);
    }
    g.setColour (in.edge);
    g.drawEllipse (ball, 2.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xffeeeeee), 80, 0, Colour (0xff777777), 120, 0, false));
    g.fillRoundedRectangle (80, 58, 40, 6, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.fillEllipse (84, 22, 12, 8);
    if (lit)
    {
        // The lamp lies on the handle, which spans y 60 to 118, so it must follow the handle's
        // fill.
        g.setColour (kAccent.withAlpha (0.9f));
        g.fillEllipse (96, 92, 8, 8);
    }
}

// The cabinet for the backing instruments, painted before the guitar so that the body stands in
// front of it. It covers x 24 to 176 and y 172 to 276; the parts inside are placed from its edges
// and move with it.
void paintAmpBehind (juce::Graphics& g)
{
    const Rectangle<float> cab (24, 172, 152, 104);
    EffectGear::Shadow (g, cab, 5.0f);
    g.setColour (Colour (0xff111111));
    g.fillRoundedRectangle (cab, 5.0f);
    EffectGear::Grain (g, cab.reduced (2.0f), 0.03f, 38);
    const auto plate = Rectangle<float> (cab.getX() + 6, cab.getY() + 6, cab.getWidth() - 12, 16);
    g.setGradientFill (juce::ColourGradient (Colour (0xffc9b27a), 0, plate.getY(), Colour (0xff8c7644), 0, plate.getBottom(), false));
    g.fillRoundedRectangle (plate, 2.0f);
    // Six knobs 12 apart from x 38 to 106, which leaves the right end of the plate free for the
    // LED at x 160.
    for (int i = 0; i < 6; ++i)
    {
        g.setColour (Colour (0xff161616));
        g.fillEllipse (plate.getX() + 8 + (float) i * 12, plate.getCentreY() - 4, 8, 8);
    }
    EffectGear::Led (g, { plate.getRight() - 10, plate.getCentreY() }, 2.5f, Colour (0xffe03020), true);
    // The cloth starts 26 below the top: 6 of margin, 16 of plate and a gap of 4. Taking 32 off
    // the height leaves the same margin of 6 at the bottom as at the sides.
    EffectGear::Weave (g, { cab.getX() + 6, cab.getY() + 26, cab.getWidth() - 12, cab.getHeight() - 32 }, Colour (0xff3b3126));
}

// The fade goes to the same colour at zero alpha, so the light thins out without shifting in hue.
// The radius is 68 and the ellipse reaches 70 to each side, so the glow is gone before the left
// and right ends are cut.
void paintLightPool (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (Colour (0x55fff2cc), 100, 272, Colour (0x00fff2cc), 168, 272, true));
    g.fillEllipse (30, 258, 140, 24);
}

// Builds the guitar from back to front: shadow, headstock and neck, body, gloss, hardware,
// strings, and the tint of a lit one. The body comes from bodyShapes and the neck is measured from
// its bounds, so a changed outline moves the neck's end, while the hardware stands at fixed
// places.
void paintGuitar (juce::Graphics& g, const Instrument& in, bool lit)
{
    const bool bass = in.body == Body::Bass;
    const auto shapes = bodyShapes (in.body);
    const auto outline = unionPath (shapes);
    const auto bounds = outline.getBounds();
    // The neck ends 14 below the top of the body's bounds. For the single cut that top is 188 - 30
    // = 158, so the neck runs to 172 and its end disappears under the body painted later. A horn
    // counts towards the bounds as well, so raising one shortens the neck.
    const float neckTop = bass ? 14.0f : 30.0f, neckBottom = bounds.getY() + 14.0f;
    const float neckW = bass ? 11.0f : 10.0f;

    // Shadow under the body, down and right.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The transform applies to this fill only; the outline itself stays put for the clips further
    // down.
    g.fillPath (outline, juce::AffineTransform::translation (3, 3));

    // Headstock and neck.
    const Rectangle<float> head (100 - 11, neckTop - 22, 22, 26);
    g.setColour (Colour (0xff1a120c));
    g.fillRoundedRectangle (head, 4.0f);
    g.setColour (Colour (0xff3c2a1c));
    g.fillRoundedRectangle (head.reduced (1.5f), 3.0f);
    // Tuners per side, so this count is half the number of strings drawn at the end: 2 gives the
    // bass its 4 and 3 gives the others their 6.
    const int tuners = bass ? 2 : 3;
    for (int i = 0; i < tuners; ++i)
    {
        const float y = head.getY() + 5 + (float) i * (bass ? 10.0f : 7.0f);
        g.setColour (Colour (0xffd8d8d8));
        g.fillEllipse (head.getX() - 4, y, 5, 4);
        g.fillEllipse (head.getRight() - 1, y, 5, 4);
    }
    const Rectangle<float> neck (100 - neckW / 2, neckTop, neckW, neckBottom - neckTop);
    g.setGradientFill (juce::ColourGradient (Colour (0xff5a3a22), neck.getX(), 0, Colour (0xff2e1c10), neck.getRight(), 0, false));
    g.fillRect (neck);
    g.setColour (Colour (0xffb8b8b8).withAlpha (0.8f));
    // Frets draw closer towards the body: the step is 12 less a twentieth of the distance from the
    // nut, so the first, at 6, is followed after 11.7. From a distance of 140 on, the jmax holds
    // the step at 5, which also guarantees that the loop moves forward and ends.
    for (float y = neckTop + 6; y < neckBottom; y += juce::jmax (5.0f, 12.0f - (y - neckTop) * 0.05f))
        g.drawHorizontalLine ((int) y, neck.getX(), neck.getRight());
    g.setColour (Colour (0xffe8e8e8));
    for (float y : { 0.33f, 0.5f, 0.66f })
        g.fillEllipse (99, neckTop + (neckBottom - neckTop) * y, 2.5f, 2.5f);

    // Body: outline first, then the finish over it.
    g.setColour (in.edge);
    // Each shape is stroked on its own, inner arcs included, and the finish is filled over them
    // afterwards. That hides the arcs and the inner half of the 4 wide stroke, leaving a clean
    // edge 2 wide round the whole body. Filling first would leave the arcs visible.
    for (const auto& s : shapes)
        g.strokePath (s, juce::PathStrokeType (4.0f));
    // The single cut wears a sunburst with two fixed colours, radial from (100, 214) with a radius
    // of about 68. The other kinds take a slanting gradient made from the table's colour, lighter
    // at the top left.
    const bool burst = in.body == Body::SingleCut;
    if (burst)
        fillShapes (g, shapes, juce::ColourGradient (Colour (0xfff0c060), 100, 214, Colour (0xff5a1c08), 150, 260, true));
    else
        fillShapes (g, shapes, juce::ColourGradient (in.colour.brighter (0.25f), bounds.getX(), bounds.getY(), in.colour.darker (0.35f),
                                                     bounds.getRight(), bounds.getBottom(), false));
    // Gloss on the upper left.
    {
        // The gloss is filled as a rectangle, so it needs the clip to keep to the body. The scope
        // drops the clip again, since the strings and the bridge work that follow are not bound to
        // the outline.
        juce::Graphics::ScopedSaveState s (g);
        g.reduceClipRegion (outline);
        // Fades out at the centre of the bounds, so the lower right half keeps the plain finish.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.28f), bounds.getX(), bounds.getY(),
                                                 juce::Colours::transparentWhite, bounds.getCentreX(), bounds.getCentreY(), false));
        g.fillRect (bounds);
    }

    // Hardware by kind.
    const float bridgeY = bass ? 252.0f : 246.0f;
    if (in.body == Body::Acoustic)
    {
        g.setColour (Colour (0xff1a0e06));
        // Hole and ring share the centre (100, 196), with radii 14 and 17; both rectangles must be
        // shifted together to keep them concentric.
        g.fillEllipse (86, 182, 28, 28);
        g.setColour (Colour (0xff8a6a40));
        g.drawEllipse (83, 179, 34, 34, 1.5f);
        g.setColour (Colour (0xff2a1608));
        g.fillRoundedRectangle (84, 240, 32, 7, 2.0f);
    }
    else if (in.body == Body::Hollow)
    {
        // The slots start and end at x + 3, that is 77 and 123, equally far from the neck's axis
        // at 100. The control points pull first left and then right, which bends each into an S.
        for (float x : { 74.0f, 120.0f })
        {
            juce::Path f;
            f.startNewSubPath (x + 3, 198);
            f.cubicTo (x - 3, 212, x + 9, 226, x + 3, 242);
            g.setColour (Colour (0xff1a0e06));
            g.strokePath (f, juce::PathStrokeType (2.5f));
        }
        g.setColour (Colour (0xffd0d0d0));
        g.fillRoundedRectangle (90, 206, 20, 8, 1.5f);
        g.fillRoundedRectangle (90, 224, 20, 8, 1.5f);
        g.setColour (Colour (0xff303030));
        g.fillRoundedRectangle (86, 246, 28, 5, 1.5f);
    }
    else
    {
        // The guard is laid before the pickups because they sit on top of it.
        if (in.body == Body::Offset || in.body == Body::Bass)
        {
            juce::Path guard;
            guard.addRoundedRectangle (78, bass ? 206.0f : 190.0f, 36, bass ? 40.0f : 52.0f, 8.0f);
            g.setColour (bass ? Colour (0xff5a2a14) : Colour (0xfff2eee6));
            g.fillPath (guard);
        }
        // Three pickups are thinner and closer than two so that they still end above the bridge at
        // 246: with three they start at 204, 217 and 230 and the last ends at 236; with two the
        // last runs from 224 to 233. The bass has a single one at 222.
        const int pickups = bass ? 1 : (in.body == Body::Offset ? 3 : 2);
        for (int i = 0; i < pickups; ++i)
        {
            const float y = (bass ? 222.0f : 204.0f) + (float) i * (pickups == 3 ? 13.0f : 20.0f);
            g.setColour (Colour (0xff101010));
            g.fillRoundedRectangle (89, y, 22, pickups == 3 ? 6.0f : 9.0f, 2.0f);
            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.drawHorizontalLine ((int) y + 1, 91, 109);
        }
        g.setColour (Colour (0xffc8c8c8));
        g.fillRoundedRectangle (88, bridgeY, 24, 6, 1.5f);
        // The knobs step down and to the right, from (124, 234) to (136, 250), along the lower
        // right of the body.
        for (int i = 0; i < 3; ++i)
        {
            g.setColour (Colour (0xffe0d8c0));
            g.fillEllipse (124 + (float) i * 6, 234 + (float) i * 8, 6, 6);
        }
    }

    // Strings.
    const int strings = bass ? 4 : 6;
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    for (int i = 0; i < strings; ++i)
    {
        // Runs from 0 for the first string to 1 for the last. The strings fan out from 7 wide at
        // the nut, x 96.5 to 103.5, to 12 wide at the bridge, x 94 to 106, both centred on the
        // neck's axis. With 4 or 6 strings the divisor is 3 or 5.
        const float t = (float) i / (float) (strings - 1);
        g.drawLine (96.5f + t * 7.0f, neckTop - 2, 94.0f + t * 12.0f, bridgeY + 2, 0.6f);
    }
    if (lit)
    {
        // A lit rim along the body's top edge.
        juce::Graphics::ScopedSaveState s (g);
        // The accent is filled over the entire outline at low alpha, and being last it tints the
        // finish, the hardware and the strings inside the body. The neck and headstock lie outside
        // the clip and keep their colours.
        g.reduceClipRegion (outline);
        g.setColour (kAccent.withAlpha (0.22f));
        g.fillPath (outline);
    }
}

// Drawn in plain image coordinates, outside the scaling of the figure, so the plates of all
// instruments share one place and size: x 40 to 160, y 282 to 296.
void paintNamePlate (juce::Graphics& g, const Instrument& in, bool lit)
{
    const Rectangle<float> plate (40, 282, 120, 14);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (plate.translated (1.5f, 1.5f), 3.0f);
    g.setColour (lit ? Colour (0xff3a2a08) : Colour (0xff1c1c1c));
    g.fillRoundedRectangle (plate, 3.0f);
    g.setColour (lit ? kAccent : Colour (0xff5a5a5a));
    g.drawRoundedRectangle (plate, 3.0f, 1.0f);
    caption (g, in.caption, plate.reduced (4.0f, 1.0f), 9.0f, lit ? kAccent.brighter (0.3f) : kInk);
}

// Layers one figure: what stands behind it, then for a lit one the halo, then the instrument. The
// halo has to come before the instrument, which covers its dense middle and leaves just the fringe
// showing.
void paintFigure (juce::Graphics& g, const Instrument& in, bool lit)
{
    if (in.backing)
        paintAmpBehind (g);
    else
        paintLightPool (g);

    if (lit)
    {
        // A soft amber halo around the instrument: its silhouette drawn wide at low alpha.
        juce::Image halo (juce::Image::ARGB, 200, 344, true);
        {
            juce::Graphics hg (halo);
            // The silhouette is taken unlit on a cleared transparent image. Only its alpha is used
            // below, so the colours painted here do not reach the result.
            if (in.body == Body::Microphone)
                paintMicrophone (hg, in, false);
            else
                paintGuitar (hg, in, false);
        }
        // Three rounds with offsets 6, 4 and 2, each drawing the silhouette at the nine
        // combinations of -r, 0 and r, 27 passes in all. Passes add up: where all overlap the
        // cover is 1 - 0.93^27, about 0.86, and towards the outside fewer reach, so the edge
        // fades.
        for (int r = 6; r >= 2; r -= 2)
            for (int dx = -r; dx <= r; dx += r)
                for (int dy = -r; dy <= r; dy += r)
                {
                    g.setColour (kAccent.withAlpha (0.07f));
                    // With the last argument true, JUCE uses the image's alpha as a mask for the
                    // current colour and does not draw the picture itself. The offsets pass
                    // through the scaling set by paintInstrument, so the halo shrinks with the
                    // figure.
                    g.drawImageAt (halo, dx, dy, true);
                }
    }
    if (in.body == Body::Microphone)
        paintMicrophone (g, in, lit);
    else
        paintGuitar (g, in, lit);
}

// Ties figure and plate together for one image. The scaling is confined to the inner scope so that
// the plate, painted after it, keeps its size and covers whatever reaches down to it.
void paintInstrument (juce::Graphics& g, const Instrument& in, bool lit)
{
    {
        // A little smaller and lower than drawn, so the tallest instrument clears the
        // reduce/extract switch at the top of the stage.
        juce::Graphics::ScopedSaveState state (g);
        // Scales about the point (100, 0) and then moves down, so y becomes 0.9y + 30 and the axis
        // at x 100 stays. The bass headstock, which starts at -8, lands at 22.8, and the
        // microphone's feet at 272 land at 274.8, above the plate at 282.
        g.addTransform (juce::AffineTransform::scale (0.9f, 0.9f, 100.0f, 0.0f).translated (0.0f, 30.0f));
        paintFigure (g, in, lit);
    }
    paintNamePlate (g, in, lit);
}

// --- Speakers -----------------------------------------------------------------------------------

// The left speaker; the right one is its mirror image (its face runs from x 149 to 2).
void paintSpeaker (juce::Graphics& g)
{
    using namespace SpeakerLayout;
    // The same four corners bound the mask in paintSpeakerCover, so a cover fits the face exactly.
    // The cabinet side, grain, drivers, top light and screws use plain numbers, and have to be
    // adjusted by hand if the corners in SpeakerLayout change.
    const Point<float> lt (kFaceLeftX, kFaceLeftTopY), lb (kFaceLeftX, kFaceLeftBottomY), rt (kFaceRightX, kFaceRightTopY),
        rb (kFaceRightX, kFaceRightBottomY);
    // The cabinet's side to the left of the face, receding.
    juce::Path side;
    side.startNewSubPath (8, 26);
    side.lineTo (lt.x, lt.y);
    side.lineTo (lb.x, lb.y);
    side.lineTo (8, 254);
    side.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillPath (side, juce::AffineTransform::translation (2, 3));
    g.setGradientFill (juce::ColourGradient (Colour (0xff1a1a1a), 8, 0, Colour (0xff2c2c2c), 44, 0, false));
    g.fillPath (side);
    EffectGear::Grain (g, { 8, 20, 36, 240 }, 0.03f, 11);

    juce::Path face;
    face.startNewSubPath (lt);
    face.lineTo (rt);
    face.lineTo (rb);
    face.lineTo (lb);
    face.closeSubPath();
    g.setColour (Colour (0xff0a0a0a));
    // Stroked before the fill, which then covers the inner half: a dark edge 2.5 wide remains
    // outside the face. The curved joints round off its corners.
    g.strokePath (face, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved));
    g.setColour (Colour (0xff202020));
    g.fillPath (face);
    {
        juce::Graphics::ScopedSaveState s (g);
        // Grain is laid over a plain rectangle and the drivers are plain ellipses, so the clip is
        // what keeps them inside the slanted face.
        g.reduceClipRegion (face);
        EffectGear::Grain (g, { 44, 8, 148, 260 }, 0.035f, 12);
        // A driver per half: ellipses squeezed by the perspective.
        auto driver = [&g] (Point<float> c, float rx, float ry, bool horn) {
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.fillEllipse (c.x - rx - 2, c.y - ry - 1, rx * 2 + 5, ry * 2 + 5);
            g.setGradientFill (juce::ColourGradient (Colour (0xff9a9a9a), c.x - rx, c.y - ry, Colour (0xff3a3a3a), c.x + rx, c.y + ry, false));
            g.fillEllipse (c.x - rx, c.y - ry, rx * 2, ry * 2);
            // The share of the radius taken by the dark inside: a horn at 0.62 shows a broad metal
            // rim, a cone at 0.84 a narrow one.
            const float i = horn ? 0.62f : 0.84f;
            g.setGradientFill (juce::ColourGradient (Colour (0xff2a2a2a), c.x, c.y, Colour (0xff080808), c.x + rx * i, c.y, true));
            g.fillEllipse (c.x - rx * i, c.y - ry * i, rx * i * 2, ry * i * 2);
            g.setColour (juce::Colours::white.withAlpha (0.07f));
            // Rings at 0.3, 0.42 and so on up to the dark inside: three for the horn, the last at
            // 0.54, and five for the cone, the last at 0.78.
            for (float k = 0.3f; k < i; k += 0.12f)
                g.drawEllipse (c.x - rx * k, c.y - ry * k, rx * k * 2, ry * k * 2, 0.8f);
            const float d = horn ? 0.22f : 0.3f;
            g.setGradientFill (juce::ColourGradient (Colour (0xff6a6a6a), c.x - rx * d, c.y - ry * d, Colour (0xff151515), c.x + rx * d,
                                                     c.y + ry * d, false));
            g.fillEllipse (c.x - rx * d, c.y - ry * d, rx * d * 2, ry * d * 2);
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            g.fillEllipse (c.x - rx * d * 0.6f, c.y - ry * d * 0.7f, rx * d * 0.6f, ry * d * 0.5f);
        };
        // Both drivers keep the same squeeze, 42 to 48 and 56 to 64 being 0.875 each. A different
        // ratio on one would make it look turned away from the other.
        driver ({ 118, 74 }, 42, 48, true);
        driver ({ 118, 190 }, 56, 64, false);
        // The seam between the halves and the top edge's light.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawLine (kFaceLeftX, kSplitLeftY, kFaceRightX, kSplitRightY, 1.5f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.drawLine (44, 17, 191, 9, 1.0f);
    }
    for (auto c : { Point<float> (50, 24), Point<float> (184, 16), Point<float> (50, 260), Point<float> (184, 230) })
        EffectGear::Screw (g, c, 2.5f);
}

// Paints the left cover; the right one is this same drawing run through mirrored. Fills and lines
// span the whole image and rely on the clip to the face, so the area round the face is left
// untouched.
void paintSpeakerCover (juce::Graphics& g, bool clear)
{
    juce::Path face;
    using namespace SpeakerLayout;
    face.startNewSubPath (kFaceLeftX, kFaceLeftTopY);
    face.lineTo (kFaceRightX, kFaceRightTopY);
    face.lineTo (kFaceRightX, kFaceRightBottomY);
    face.lineTo (kFaceLeftX, kFaceLeftBottomY);
    face.closeSubPath();
    // Declared at function level so the clip holds for both branches, and undone on return, which
    // leaves the caller's context as it was.
    juce::Graphics::ScopedSaveState s (g);
    g.reduceClipRegion (face);
    if (clear)
    {
        // Pressed: a lighter veil with scan lines, the drivers still visible.
        g.setColour (kAccent.withAlpha (0.22f));
        g.fillRect (0, 0, kWidth, kHeight);
        g.setColour (kAccent.withAlpha (0.18f));
        for (int y = 0; y < kHeight; y += 3)
            g.drawHorizontalLine (y, 0, (float) kWidth);
    }
    else
    {
        // Hover: grille cloth in the accent colour over the face.
        g.setColour (kAccent.withAlpha (0.35f));
        g.fillRect (0, 0, kWidth, kHeight);
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        // Vertical and horizontal lines every third pixel form the weave. They are translucent, so
        // the crossings come out darker than the threads.
        for (int x = 0; x < kWidth; x += 3)
            g.drawVerticalLine (x, 0, (float) kHeight);
        for (int y = 0; y < kHeight; y += 3)
            g.drawHorizontalLine (y, 0, (float) kWidth);
    }
}

// Runs a painter with x replaced by width - x, so in an image 200 wide a point at 44 lands on 156.
// The width must be that of the image, or the result slides sideways. Highlights and lettering are
// flipped too, so it suits only drawings without text.
void mirrored (juce::Graphics& g, float width, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Graphics::ScopedSaveState s (g);
    g.addTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (width, 0.0f));
    paint (g);
}

// --- The stage and the lower panels -----------------------------------------------------------

// The back wall and the lower strip behind the parameter pages: the stage's ground, and beside a
// wide stage the backdrop that goes on from it (the same seed brushes both alike, row by row).
void paintStageGround (juce::Graphics& g, float w, float h, int seed)
{
    // The upper metal covers the full height first and the lower strip is laid over it from row
    // 330 down. The strip has the next seed so that its brushing does not repeat the wall's.
    anodised (g, { 0, 0, w, h }, Colour (0xff2a2c30), seed);
    anodised (g, { 0, 330, w, h - 330 }, Colour (0xff1e2023), seed + 1);
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (330, 0, w);
}

// Builds the stage from the ground up: wall and strip, floor with its perspective lines and light,
// rail, then the scale. The floor follows the image width, but the scale and title use fixed
// positions that belong to a width of 770.
void paintStage (juce::Graphics& g, const ImageEntry& e)
{
    const float w = (float) e.width, h = (float) e.height;
    paintStageGround (g, w, h, 7);
    // The stage: a dark floor in perspective, lit in the middle.
    juce::Path floor;
    // At a width of 770 the far edge runs from 120 to 650 at y 150 and the near edge from 0 to 770
    // at y 330, where it meets the lower strip.
    floor.startNewSubPath (120, 150);
    floor.lineTo (w - 120, 150);
    floor.lineTo (w, 330);
    floor.lineTo (0, 330);
    floor.closeSubPath();
    g.setGradientFill (juce::ColourGradient (Colour (0xff141517), 0, 150, Colour (0xff24262a), 0, 330, false));
    g.fillPath (floor);
    {
        juce::Graphics::ScopedSaveState s (g);
        g.reduceClipRegion (floor);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        for (int i = 0; i <= 16; ++i)
        {
            // The same share of the far and the near edge is joined for each line, so they spread
            // towards the viewer: the line at t 0.5 goes straight down at x 385, while the first
            // and last follow the floor's sides.
            const float t = (float) i / 16.0f;
            g.drawLine (120 + t * (w - 240), 150, t * w, 330, 1.0f);
        }
        // Gaps grow towards the viewer, because each is 0.22 of the distance from row 140: 160,
        // 164.4, then about 169.8. The start has to stay below that row on the screen, since at y
        // 140 the step would be 0 and the loop would not end.
        for (float y = 160; y < 330; y += (y - 140) * 0.22f)
            g.drawHorizontalLine ((int) y, 0, w);
        // A radial glow of radius 260 round the middle of the floor near its front. The rectangle
        // is cut to the floor by the clip still in force.
        g.setGradientFill (juce::ColourGradient (Colour (0x30fff0d0), w / 2, 300, Colour (0x00fff0d0), w / 2 + 260, 300, true));
        g.fillRect (0.0f, 150.0f, w, 180.0f);
    }
    // The back wall's edge and the rail the L&R switch runs on.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawHorizontalLine (150, 120, w - 120);
    well (g, { 150, 306, w - 300, 6 }, 3.0f);
    // Floor scale: the three sections of the stereo image.
    const struct { float x; const char* text; } marks[] { { 266, "L" }, { 385, "C" }, { 504, "R" } };
    // The letters stand in the middle of their sections: L between 195 and 337.5 at about 266, C
    // at 385, half of 770, and R between 432.5 and 575 at about 504. Moving a boundary in the next
    // loop means moving its letter.
    for (auto m : marks)
        caption (g, m.text, { m.x - 10, 316, 20, 12 }, 10.0f, kInk.withAlpha (0.7f));
    // The four section boundaries mirror about x 385. The cast drops the halves, so 337.5 and
    // 432.5 are drawn on columns 337 and 432.
    for (float x : { 195.0f, 337.5f, 432.5f, 575.0f })
    {
        g.setColour (kInk.withAlpha (0.35f));
        g.drawVerticalLine ((int) x, 316, 328);
    }
    // The unit's name, small, at the top left of the face.
    caption (g, "PART EXTRACTION", { 170, 8, 140, 14 }, 10.0f, kInk.withAlpha (0.8f), juce::Justification::centredLeft);
}

// A printed slider track with its caption above.
void track (juce::Graphics& g, Rectangle<float> r, const juce::String& text, bool captionLeft)
{
    // The groove is 4 high and centred in the slider's bounds, whatever their height; the ticks
    // below hang from the bottom of those bounds and not from the groove.
    well (g, r.withSizeKeepingCentre (r.getWidth(), 4.0f), 2.0f);
    g.setColour (kInk.withAlpha (0.35f));
    for (int i = 0; i <= 10; ++i)
    {
        // The scale is inset 4.5 at both ends, half the width of the 9 pixel thumb image, so the
        // end ticks stand under the thumb's centre at its stops. A track 109 wide gets its eleven
        // ticks 10 apart.
        const float x = r.getX() + 4.5f + (r.getWidth() - 9.0f) * (float) i / 10.0f;
        g.drawVerticalLine ((int) x, r.getBottom(), r.getBottom() + (i % 5 == 0 ? 3.0f : 2.0f));
    }
    // An empty caption leaves a track with its scale only, which the first two tracks of the
    // detail page make use of.
    if (text.isNotEmpty())
    {
        if (captionLeft)
            caption (g, text, { r.getX() - 78, r.getY() - 2, 74, 14 }, 9.0f, kInk, juce::Justification::centredRight);
        else
            caption (g, text, { r.getX(), r.getY() - 12, r.getWidth(), 11 }, 9.0f, kInk, juce::Justification::centredLeft);
    }
}

// The ground shared by the three lower pages. It must be painted first, as its metal is opaque;
// the pages differ in the seed, and so in their brushing.
void lowerFace (juce::Graphics& g, float w, float h, int seed)
{
    anodised (g, { 0, 0, w, h }, kFace, seed);
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (0, 0, w);
    // Rack ears with their screws.
    for (float x : { 0.0f, w - 12.0f })
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // The ears start at y 1 to leave the black dividing row at the top in one tone across the
        // full width.
        g.fillRect (x, 1.0f, 12.0f, h - 1.0f);
        EffectGear::Screw (g, { x + 6.0f, 16.0f }, 3.0f);
        EffectGear::Screw (g, { x + 6.0f, h - 14.0f }, 3.0f);
    }
}

// The page switch of the lower panel.
void pageKey (juce::Graphics& g, const juce::String& text)
{
    // The key follows the panel layout, but the word PAGE beneath it is placed by plain numbers,
    // so moving the key in the layout calls for moving that caption as well.
    const auto key = PSRPanelLayout::kPageKey.toFloat();
    EffectGear::Shadow (g, key, 3.0f);
    PaintKeyFace (g, key, 0, 3.0f, Colour (0xff4a4c50), Colour (0xff2a2c30), 0.0f, 3.0f);
    caption (g, text, key.reduced (3.0f, 1.0f), 8.0f, kInk);
    caption (g, "PAGE", { 17, 24, 39, 10 }, 7.0f, kInk.withAlpha (0.6f));
}

// The well is one pixel larger than the label on each side, which puts its dark rim outside and
// leaves the label's own bounds for the text.
void textWell (juce::Graphics& g, Rectangle<int> r)
{
    well (g, r.toFloat().expanded (1.0f), 2.0f);
}

// Printed ground of the detail page. Tracks and wells take their places from PSRPanelLayout, while
// the captions beside them and the dividing lines are fixed, so a shift in the layout has to be
// repeated for those.
void paintDetailBackground (juce::Graphics& g, const ImageEntry& e)
{
    lowerFace (g, (float) e.width, (float) e.height, 19);
    pageKey (g, "DETAIL");
    caption (g, "BAND", { 62, 8, 40, 12 }, 9.0f, kAccent, juce::Justification::centredRight);
    // The band's two tracks stand uncaptioned over their frequency wells.
    const char* const trackCaptions[6] { "", "", "DIRECTION", "WIDTH", "GAIN", "LO/HI BOOST" };
    // Captions are matched to sliders by index, so the order of kDetailSliders in the layout
    // decides which track gets which word.
    for (int i = 0; i < 6; ++i)
        track (g, PSRPanelLayout::kDetailSliders[i].bounds.toFloat(), trackCaptions[i], false);
    for (const auto& place : PSRPanelLayout::kDetailLabels)
        textWell (g, place.bounds.toRectangle());
    caption (g, "LOW", { 62, 29, 54, 14 }, 8.0f, kInk, juce::Justification::centredRight);
    caption (g, "HIGH", { 204, 29, 38, 14 }, 8.0f, kInk, juce::Justification::centredRight);
    caption (g, "BEAM", { 62, 58, 40, 17 }, 9.0f, kAccent, juce::Justification::centredRight);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawVerticalLine (360, 8, 74);
    g.drawVerticalLine (560, 8, 74);
}

// Same build as the detail page with three captioned tracks. Here too the words go by the index of
// the slider in the layout.
void paintEasyBackground (juce::Graphics& g, const ImageEntry& e)
{
    lowerFace (g, (float) e.width, (float) e.height, 14);
    pageKey (g, "EASY");
    const char* const trackCaptions[3] { "LOW", "HIGH", "DIRECTION" };
    for (int i = 0; i < 3; ++i)
        track (g, PSRPanelLayout::kEasySliders[i].bounds.toFloat(), trackCaptions[i], false);
    for (const auto& place : PSRPanelLayout::kEasyLabels)
        textWell (g, place.bounds.toRectangle());
}

// Paints only the bay for the keys, 3 larger than the strip on each side. The keys are separate
// images of exactly the strip's size, so both depend on the same layout rectangle.
void paintSelectBackground (juce::Graphics& g, const ImageEntry& e)
{
    lowerFace (g, (float) e.width, (float) e.height, 21);
    pageKey (g, "INSTR");
    // The strip sits in a sunken bay.
    well (g, PSRPanelLayout::kInstrumentStrip.toFloat().expanded (3.0f), 4.0f);
    caption (g, "INSTRUMENT", { 126, 54, 522, 14 }, 9.0f, kInk.withAlpha (0.8f));
}

// The type strip: one key per instrument, 60 points a cell, the last cut at the strip's edge.
void paintTypeStrip (juce::Graphics& g, const ImageEntry& e, bool lit)
{
    // Two lines per key, in the order of kInstruments. An empty second line marks a name that
    // stands alone.
    const char* const names[9][2] { { "SOLO", "CLASSIC" },   { "SOLO", "MODERN" },   { "SOLO", "METAL" },
                                    { "BACKING", "CLASSIC" }, { "BACKING", "MODERN" }, { "BACKING", "METAL" },
                                    { "ACOUSTIC", "" },      { "BASS", "" },         { "VOCAL", "" } };
    for (int i = 0; i < 9; ++i)
    {
        const float x = (float) i * 60.0f;
        // Cells are 60 wide and a key takes 56 of that. The ninth cell starts at 480, so in a
        // strip narrower than 540 its key is shortened to end 2 before the right edge, and would
        // come out negative if the strip were under 484 wide.
        const auto key = Rectangle<float> (x + 2, 2, juce::jmin (56.0f, (float) e.width - x - 4), (float) e.height - 5);
        EffectGear::Shadow (g, key, 3.0f);
        PaintKeyFace (g, key, lit ? 2 : 0, 3.0f, lit ? Colour (0xff5a4414) : Colour (0xff4a4c50),
                      lit ? Colour (0xff2a2006) : Colour (0xff2a2c30), 0.0f, 3.0f);
        EffectGear::Led (g, { key.getX() + 7, key.getY() + 7 }, 2.0f, kAccent, lit);
        const Colour ink = lit ? kAccent.brighter (0.3f) : kInk;
        // Tests the first character of the second line. A single name goes in one taller box,
        // moved down by 6 to clear the LED; a pair goes in two rows 10 apart.
        if (names[i][1][0] == 0)
            caption (g, names[i][0], key.reduced (3, 4).withTrimmedTop (6), 8.5f, ink);
        else
        {
            caption (g, names[i][0], { key.getX() + 2, key.getY() + 9, key.getWidth() - 4, 10 }, 8.0f, ink);
            caption (g, names[i][1], { key.getX() + 2, key.getY() + 19, key.getWidth() - 4, 10 }, 8.0f, ink);
        }
    }
}

// Both keys are in each image and one of them is lit, so the two images together show the two
// positions of a single switch.
void paintReduceExtract (juce::Graphics& g, const ImageEntry& e, bool reduce)
{
    const Rectangle<float> r (0, 0, (float) e.width, (float) e.height);
    well (g, r, 5.0f);
    for (int half = 0; half < 2; ++half)
    {
        // True for exactly one half: with reduce set it is the left one, since true == true, and
        // without it the right one, since false == false.
        const bool lit = (half == 0) == reduce;
        // The keys cover x 2 to 65 and 66 to 129, which in the 131 wide image leaves a rim of 2 at
        // both ends and a gap of 1 between them.
        const auto key = Rectangle<float> (2.0f + (float) half * 64.0f, 2.0f, 63.0f, (float) e.height - 4.0f);
        PaintKeyFace (g, key, lit ? 2 : 0, 4.0f, lit ? Colour (0xff6a4c10) : Colour (0xff45474b), lit ? Colour (0xff3a2806) : Colour (0xff26282c),
                      0.0f, 3.0f);
        EffectGear::Led (g, { key.getX() + 8, key.getCentreY() }, 2.2f, kAccent, lit);
        caption (g, half == 0 ? "REDUCE" : "EXTRACT", key.withTrimmedLeft (13).reduced (2, 2), 9.5f,
                 lit ? kAccent.brighter (0.3f) : kInk.withAlpha (0.75f));
    }
}

// The key is 3 smaller than the image and starts at 1, so 2 pixels remain at the right and bottom
// for its shadow. The caption gives up 10 on the left to the LED.
void paintLandR (juce::Graphics& g, const ImageEntry& e, bool lit)
{
    const Rectangle<float> key (1, 1, (float) e.width - 3, (float) e.height - 3);
    EffectGear::Shadow (g, key, 3.0f);
    PaintKeyFace (g, key, lit ? 2 : 0, 3.0f, lit ? Colour (0xff6a4c10) : Colour (0xff505256), lit ? Colour (0xff3a2806) : Colour (0xff2c2e32),
                  0.0f, 3.0f);
    EffectGear::Led (g, { key.getX() + 6, key.getCentreY() }, 2.0f, kAccent, lit);
    caption (g, "L&R", key.withTrimmedLeft (10).reduced (1, 1), 9.0f, lit ? kAccent.brighter (0.3f) : kInk);
}

// The six beam shapes: a wedge from the listener, narrow to wide, soft edges in the first three
// cells and hard edges in the last three.
void paintBeamButtons (juce::Graphics& g, const ImageEntry& e, bool lit)
{
    for (int i = 0; i < 6; ++i)
    {
        // Keys 36 wide at steps of 40: the last starts at 200 and ends at 236, the width the image
        // is registered with. A different step or count needs a different image width.
        const auto key = Rectangle<float> ((float) i * 40.0f, 0.0f, 36.0f, (float) e.height);
        PaintKeyFace (g, key.reduced (0.5f), lit ? 2 : 0, 3.0f, lit ? Colour (0xff6a4c10) : Colour (0xff45474b),
                      lit ? Colour (0xff3a2806) : Colour (0xff26282c), 0.0f, 3.0f);
        // The width repeats after three keys: 3, 7 and 11, which times 1.4 reaches 4.2, 9.8 and
        // 15.4 to each side of the centre. The widest still fits in the half key of 18.
        const float spread = 3.0f + (float) (i % 3) * 4.0f;
        juce::Path wedge;
        const float cx = key.getCentreX(), bottom = key.getBottom() - 3.0f, top = key.getY() + 3.0f;
        wedge.addTriangle (cx, bottom, cx - spread * 1.4f, top, cx + spread * 1.4f, top);
        const Colour ink = lit ? kAccent.brighter (0.2f) : kInk.withAlpha (0.7f);
        // A soft beam fades from its tip to a tenth of the ink's alpha at the wide end; a hard one
        // has an even fill with a full line round it.
        if (i < 3)
        {
            g.setGradientFill (juce::ColourGradient (ink, cx, bottom, ink.withAlpha (0.1f), cx, top, false));
            g.fillPath (wedge);
        }
        else
        {
            g.setColour (ink.withAlpha (0.5f));
            g.fillPath (wedge);
            g.setColour (ink);
            g.strokePath (wedge, juce::PathStrokeType (1.0f));
        }
    }
}

// Drawn with fixed numbers for the 9 by 10 image: the ball reaches y 8.5 and its shadow, 1 lower,
// y 9.5, which is why the image is one taller than it is wide.
void paintThumb (juce::Graphics& g, const ImageEntry&)
{
    const Rectangle<float> r (0.5f, 0.5f, 8.0f, 8.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (r.translated (0.5f, 1.0f));
    g.setGradientFill (juce::ColourGradient (Colour (0xffffe0a0), 2, 1, Colour (0xffb07000), 7, 8, false));
    g.fillEllipse (r);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (r, 0.8f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillEllipse (2.5f, 2.0f, 2.5f, 2.0f);
}

// A triangle pointing down, held half a pixel inside the image so its edges are not cut off. In
// the 8 by 5 image the tip is at (4, 4.5).
void paintSelectButton (juce::Graphics& g, const ImageEntry& e)
{
    juce::Path p;
    p.addTriangle (0.5f, 0.5f, (float) e.width - 0.5f, 0.5f, (float) e.width / 2.0f, (float) e.height - 0.5f);
    g.setColour (kInk);
    g.fillPath (p);
}

// Registers one image and adapts a painter that takes no style to the signature the entry expects.
// The painter is copied into the entry because it runs after this call has returned; anything it
// captures by reference must live as long as the entry.
template <typename F>
void add (ImageEntries& entries, const juce::String& name, int w, int h, F paint)
{
    auto& e = AddImageEntry (entries, name, ImageKind::Background, w, h);
    e.paint = [paint] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) { paint (g, entry); };
}
} // namespace

// Registers every image of the editor under the key it is looked up by. Nothing is painted here:
// each entry receives its size and a function that paints it on demand, and the on and off forms
// are the same painter with a flag fixed.
void AddPartExtractionImages (ImageEntries& entries)
{
    for (const auto& in : kInstruments)
    {
        // The capture refers to the row of the static table and not to a loop copy, because the
        // loop variable is itself a reference. Looping by value would leave it dangling.
        add (entries, in.name, 200, 344, [&in] (juce::Graphics& g, const ImageEntry&) { paintInstrument (g, in, false); });
        add (entries, juce::String (in.name) + "_selected", 200, 344, [&in] (juce::Graphics& g, const ImageEntry&) { paintInstrument (g, in, true); });
    }
    add (entries, "psr_008_buttonSelect", 8, 5, paintSelectButton);
    // Size taken from the layout, so the key images fill the bay that paintSelectBackground leaves
    // for them.
    const auto strip = PSRPanelLayout::kInstrumentStrip;
    add (entries, "psr_insttype_button_on", strip.width, strip.height, [] (juce::Graphics& g, const ImageEntry& e) { paintTypeStrip (g, e, true); });
    add (entries, "psr_insttype_button_off", strip.width, strip.height, [] (juce::Graphics& g, const ImageEntry& e) { paintTypeStrip (g, e, false); });
    // For this switch "on" means REDUCE is lit and "off" means EXTRACT is lit; neither image is
    // dark on both sides.
    add (entries, "psr_006_buttonReduceExtract_on", 131, 24, [] (juce::Graphics& g, const ImageEntry& e) { paintReduceExtract (g, e, true); });
    add (entries, "psr_006_buttonReduceExtract_off", 131, 24, [] (juce::Graphics& g, const ImageEntry& e) { paintReduceExtract (g, e, false); });
    add (entries, "psr_006_sliderBall", 9, 10, paintThumb);
    add (entries, "psr_buttonArea_on", 236, 17, [] (juce::Graphics& g, const ImageEntry& e) { paintBeamButtons (g, e, true); });
    add (entries, "psr_buttonArea_off", 236, 17, [] (juce::Graphics& g, const ImageEntry& e) { paintBeamButtons (g, e, false); });
    add (entries, "psr_005_buttonLandR_on", 43, 17, [] (juce::Graphics& g, const ImageEntry& e) { paintLandR (g, e, true); });
    add (entries, "psr_005_buttonLandR_off", 43, 17, [] (juce::Graphics& g, const ImageEntry& e) { paintLandR (g, e, false); });
    add (entries, "psr_000_BackgroundImage", 770, 415, paintStage);
    // Uses seed 7 and height 415 like the stage image, so the brushing and the edge at row 330 run
    // on from one to the other. Change either in one place and the seam shows.
    add (entries, "psr_000_BackgroundSide", 32, 415, [] (juce::Graphics& g, const ImageEntry& e) {
        paintStageGround (g, (float) e.width, (float) e.height, 7);
    });
    // The three pages share one size, that of the panel, so any of them fills the same area.
    add (entries, "psr_019_expertBackground", PSRPanelLayout::kWidth, PSRPanelLayout::kHeight, paintDetailBackground);
    add (entries, "psr_019_instrumentSelectBackground", PSRPanelLayout::kWidth, PSRPanelLayout::kHeight, paintSelectBackground);
    add (entries, "psr_014_easyBackground", PSRPanelLayout::kWidth, PSRPanelLayout::kHeight, paintEasyBackground);
    add (entries, "psr_001_speackerL", SpeakerLayout::kWidth, SpeakerLayout::kHeight, [] (juce::Graphics& g, const ImageEntry&) { paintSpeaker (g); });
    // The right speaker has no drawing of its own: a change to paintSpeaker shows on both sides.
    // The width given to mirrored has to be the width registered here.
    add (entries, "psr_002_speackerR", SpeakerLayout::kWidth, SpeakerLayout::kHeight,
         [] (juce::Graphics& g, const ImageEntry&) { mirrored (g, (float) SpeakerLayout::kWidth, [] (juce::Graphics& m) { paintSpeaker (m); }); });
    // Gives four covers: left and right for hovering with the plain names, and left and right for
    // pressing with "-Clear" added. The flag is captured by value, as the loop is over by the time
    // an image is painted.
    for (bool clear : { false, true })
    {
        const juce::String suffix = clear ? "-Clear" : "";
        add (entries, "SpeakerCover_L" + suffix, SpeakerLayout::kWidth, SpeakerLayout::kHeight, [clear] (juce::Graphics& g, const ImageEntry&) { paintSpeakerCover (g, clear); });
        add (entries, "SpeakerCover_R" + suffix, SpeakerLayout::kWidth, SpeakerLayout::kHeight, [clear] (juce::Graphics& g, const ImageEntry&) {
            mirrored (g, (float) SpeakerLayout::kWidth, [clear] (juce::Graphics& m) { paintSpeakerCover (m, clear); });
        });
    }
}
