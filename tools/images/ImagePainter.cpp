/*
 * Draws one image entry into a new ARGB picture, with coordinates in points throughout.
 * PaintImageEntry sizes the image, sets the scale, then hands over to the entry's own paint
 * function or picks a painter by kind. For strips it first moves clip and origin to each cell or
 * frame, so those painters work from 0, 0. Bevels, fitted text and module faces are shared
 * helpers; colours come mainly from the style, with the family colour as accent. Nothing is kept
 * between calls, and later fills cover earlier ones, so the order of drawing matters.
 */
#include "tools/images/ImagePainter.h"

#include <cmath>

namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;

// The knob's sweep: seven o'clock to five o'clock.
constexpr float kKnobStart = -0.75f * kPi;
// Angles are in radians clockwise from twelve o'clock, as addPieSegment takes them: 135 degrees to
// each side, 270 in all, with the middle value pointing straight up.
constexpr float kKnobEnd = 0.75f * kPi;

// Fills the whole shape with the outline colour and then a body one point smaller, which leaves
// the outline showing as a rim. A raised box runs from light at the top to dark at the bottom; a
// sunken one runs the other way and gets a dark top line.
void bevelBox (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour body, const ImageStyle& style, float radius,
               bool sunken)
{
    g.setColour (style.outline);
    g.fillRoundedRectangle (r, radius);

    const auto inner = r.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (sunken ? body.darker (0.3f) : body.brighter (0.12f), inner.getX(), inner.getY(),
                                             sunken ? body.brighter (0.05f) : body.darker (0.25f), inner.getX(),
                                             inner.getBottom(), false));
    // The inner radius is one less so that the rim keeps its width round the corners; the floor of
    // 0 covers a radius below 1.
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, radius - 1.0f));

    g.setColour (sunken ? style.bevelDark : style.bevelLight);
    // The line stops short of both ends by the radius to stay off the rounded corners. For a cell
    // reduced by 0.5 the inner top is 1.5, which the cast turns into row 1.
    g.drawHorizontalLine ((int) inner.getY(), inner.getX() + radius, inner.getRight() - radius);
}

void centredText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, const juce::Font& font,
                  juce::Colour colour)
{
    g.setFont (font);
    g.setColour (colour);
    // Text that is too wide may wrap to two lines and be squeezed to 70 % of its width before it
    // is cut short.
    g.drawFittedText (text, area, juce::Justification::centred, 2, 0.7f);
}

// Sizes are mostly fractions of r, so one drawing serves several icon sizes. Info and Warning are
// solid shapes with the mark painted over them in the face colour; None leaves the picture
// transparent.
void paintGlyph (juce::Graphics& g, ImageGlyph glyph, juce::Rectangle<float> r, juce::Colour colour, const ImageStyle& style)
{
    switch (glyph)
    {
        case ImageGlyph::Info:
        {
            g.setColour (colour);
            g.fillEllipse (r.reduced (1.0f));
            g.setColour (style.face);
            g.fillRoundedRectangle (r.getCentreX() - r.getWidth() * 0.07f, r.getY() + r.getHeight() * 0.42f,
                                    r.getWidth() * 0.14f, r.getHeight() * 0.38f, 1.5f);
            // The dot takes both its sides from the width, so it stays round even when r is not
            // square.
            g.fillEllipse (r.getCentreX() - r.getWidth() * 0.09f, r.getY() + r.getHeight() * 0.18f, r.getWidth() * 0.18f,
                           r.getWidth() * 0.18f);
            break;
        }
        case ImageGlyph::Warning:
        {
            juce::Path triangle;
            triangle.addTriangle (r.getCentreX(), r.getY() + 1.5f, r.getRight() - 1.0f, r.getBottom() - 2.0f, r.getX() + 1.0f,
                                  r.getBottom() - 2.0f);
            g.setColour (colour);
            g.fillPath (juce::Path (triangle).createPathWithRoundedCorners (2.5f));
            g.setColour (style.face);
            // In a 32 point icon the bar runs from about 10.2 to 21.1 and the dot below it from
            // 22.7 to 27.2, which keeps both clear of the triangle's base at 30.
            g.fillRoundedRectangle (r.getCentreX() - r.getWidth() * 0.06f, r.getY() + r.getHeight() * 0.32f,
                                    r.getWidth() * 0.12f, r.getHeight() * 0.34f, 1.5f);
            g.fillEllipse (r.getCentreX() - r.getWidth() * 0.07f, r.getY() + r.getHeight() * 0.71f, r.getWidth() * 0.14f,
                           r.getWidth() * 0.14f);
            break;
        }
        case ImageGlyph::Hand:
        case ImageGlyph::Grab:
        {
            // Four crossing arrows for "can be moved"; a closed square for "being moved".
            const float s = r.getWidth();
            juce::Path p;
            if (glyph == ImageGlyph::Hand)
            {
                p.addArrow ({ r.getCentreX(), r.getCentreY(), r.getCentreX(), r.getY() + 1 }, 2.0f, s * 0.3f, s * 0.25f);
                p.addArrow ({ r.getCentreX(), r.getCentreY(), r.getCentreX(), r.getBottom() - 1 }, 2.0f, s * 0.3f, s * 0.25f);
                p.addArrow ({ r.getCentreX(), r.getCentreY(), r.getX() + 1, r.getCentreY() }, 2.0f, s * 0.3f, s * 0.25f);
                p.addArrow ({ r.getCentreX(), r.getCentreY(), r.getRight() - 1, r.getCentreY() }, 2.0f, s * 0.3f, s * 0.25f);
            }
            else
            {
                p.addRoundedRectangle (r.reduced (s * 0.22f), 2.0f);
            }
            g.setColour (style.outline);
            // The stroke comes before the fill: the fill then hides its inner half, and the lines
            // where the arrows cross, leaving about 1.25 points of dark edge that keeps a white
            // cursor visible on a light surface.
            g.strokePath (p, juce::PathStrokeType (2.5f));
            g.setColour (colour);
            g.fillPath (p);
            break;
        }
        case ImageGlyph::None:
        default:
            break;
    }
}

// Draws one cell of a button strip with its origin at 0, 0. The column gives the mouse state and
// the row the switch state, and the two combine freely, so a lit button also has its pressed look.
void paintButtonCell (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style, int column, int row)
{
    const auto cell = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    const auto accent = style.familyColour (e.family);
    // Only the last row of a strip with several rows counts as on: row 1 of 2, or row 2 of 3. A
    // single row has no on state and gets no lamp.
    const bool on = e.rows > 1 && row == e.rows - 1;
    const bool pressed = column == 2;

    juce::Colour body = style.background;
    if (column == 1)
        body = body.brighter (0.25f);
    if (pressed)
        body = body.darker (0.35f);

    // Low buttons get a smaller radius so that the corners do not swallow the sides: a cell 16
    // high uses 4.8, and from 20 up the style's 6 applies.
    const float radius = juce::jmin (style.cornerRadius, cell.getHeight() * 0.3f);
    bevelBox (g, cell.reduced (0.5f), body, style, radius, pressed);

    // A lamp shows the on row; pressing moves the face down by one pixel.
    const auto face = cell.reduced (3.0f).translated (0.0f, pressed ? 1.0f : 0.0f);
    // The lamp is 22 % of the face's shorter side, kept between 3 and 8. A cell 24 high has a face
    // of 18 and so a lamp of about 4.
    const float lamp = juce::jlimit (3.0f, 8.0f, juce::jmin (face.getWidth(), face.getHeight()) * 0.22f);

    if (e.rows > 1)
    {
        const auto lampArea = juce::Rectangle<float> (lamp, lamp).withCentre ({ face.getCentreX(), face.getY() + lamp * 0.5f + 1.0f });
        g.setColour (on ? accent.brighter (0.4f) : style.socket);
        g.fillEllipse (lampArea);
        if (on)
        {
            g.setColour (accent.withAlpha (0.35f));
            // The glow is a larger, mostly transparent disc laid over the lamp, reaching 2 points
            // beyond it.
            g.fillEllipse (lampArea.expanded (2.0f));
        }
    }

    if (e.caption.isNotEmpty())
    {
        // The caption gives up the lamp's height plus one point, so the two do not overlap. The
        // area comes from the shifted face, so the text moves down with a press.
        const auto textArea = e.rows > 1 ? face.withTrimmedTop (lamp + 1.0f) : face;
        centredText (g, e.caption, textArea.toNearestInt(), style.font (juce::jmin (12.0f, face.getHeight() * 0.55f), true),
                     on ? style.selected : style.text);
    }
    else if (e.rows <= 1)
    {
        // A foot switch: a round metal cap.
        const float d = juce::jmin (face.getWidth(), face.getHeight()) * 0.7f;
        const auto cap = juce::Rectangle<float> (d, d).withCentre (face.getCentre());
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0e0e0), cap.getX(), cap.getY(), juce::Colour (0xff6a6a6a),
                                                 cap.getRight(), cap.getBottom(), false));
        g.fillEllipse (cap);
        g.setColour (style.outline);
        g.drawEllipse (cap, 1.0f);
    }
}

// Draws one frame for a proportion from 0 to 1. Everything is sized from the shorter side and
// centred, so a frame that is not square still shows a round knob.
void paintKnobFrame (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style, float proportion)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    const float size = juce::jmin (area.getWidth(), area.getHeight());
    const auto ring = juce::Rectangle<float> (size, size).withCentre (area.getCentre()).reduced (1.0f);
    const auto accent = style.familyColour (e.family);
    const float angle = kKnobStart + proportion * (kKnobEnd - kKnobStart);

    // Value arc around the cap.
    juce::Path track;
    // The last argument is the size of the hole. In a 50 point frame the ring's radius is 24 and
    // the hole's 19.7, so the arc is about 4.3 thick and clears the cap, whose radius is 17.
    track.addPieSegment (ring, kKnobStart, kKnobEnd, 0.82f);
    g.setColour (style.socket);
    g.fillPath (track);

    juce::Path value;
    // Same ring and start as the track, so the value covers it exactly up to the angle; at
    // proportion 0 the arc has no length and only the track shows.
    value.addPieSegment (ring, kKnobStart, angle, 0.82f);
    g.setColour (accent);
    g.fillPath (value);

    // The cap.
    const auto cap = ring.reduced (size * 0.14f);
    g.setColour (style.outline);
    g.fillEllipse (cap);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5c5c5c), cap.getX(), cap.getY(), juce::Colour (0xff1e1e1e),
                                             cap.getX(), cap.getBottom(), false));
    g.fillEllipse (cap.reduced (1.0f));

    // Pointer.
    const auto centre = cap.getCentre();
    const float r = cap.getWidth() * 0.5f;
    // Sine goes with x and minus cosine with y because the angle starts at the top and y grows
    // downwards. At proportion 0.5 the angle is 0 and the tip lies straight above the centre.
    const juce::Point<float> tip (centre.x + std::sin (angle) * (r - 2.0f), centre.y - std::cos (angle) * (r - 2.0f));
    const juce::Point<float> base (centre.x + std::sin (angle) * r * 0.25f, centre.y - std::cos (angle) * r * 0.25f);
    g.setColour (style.text.brighter (0.3f));
    g.drawLine ({ base, tip }, juce::jmax (1.5f, size * 0.05f));
}

void paintSliderTrack (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    bevelBox (g, area.reduced (0.5f), style.face, style, style.smallRadius, true);

    // The groove is 4 points thick and stops 4 points short of both ends of the travel. The scale
    // marks below use the same 4 and 8, so change them together or the end marks leave the
    // groove's ends.
    const auto groove = e.vertical ? area.withSizeKeepingCentre (4.0f, area.getHeight() - 8.0f)
                                   : area.withSizeKeepingCentre (area.getWidth() - 8.0f, 4.0f);
    g.setColour (style.socket);
    g.fillRoundedRectangle (groove, 2.0f);

    // Scale marks every tenth of the travel.
    g.setColour (style.annotation.withAlpha (0.6f));
    // Eleven marks bound ten steps. On a vertical track 108 high they fall at 4, 14 and so on to
    // 104; other lengths give fractions, which the casts round down.
    for (int i = 0; i <= 10; ++i)
    {
        if (e.vertical)
        {
            const float y = 4.0f + (area.getHeight() - 8.0f) * (float) i / 10.0f;
            g.drawHorizontalLine ((int) y, 2.0f, 6.0f);
            g.drawHorizontalLine ((int) y, area.getRight() - 6.0f, area.getRight() - 2.0f);
        }
        else
        {
            const float x = 4.0f + (area.getWidth() - 8.0f) * (float) i / 10.0f;
            g.drawVerticalLine ((int) x, 2.0f, 5.0f);
            g.drawVerticalLine ((int) x, area.getBottom() - 5.0f, area.getBottom() - 2.0f);
        }
    }
}

void paintSliderThumb (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    bevelBox (g, area.reduced (0.5f), juce::Colour (0xff8a8a8a), style, style.smallRadius, false);
    // The coloured line lies across the direction of travel, so it marks the thumb's middle: level
    // on a vertical slider, upright on a horizontal one.
    g.setColour (style.familyColour (e.family));
    if (e.vertical)
        g.fillRect (area.withSizeKeepingCentre (area.getWidth() - 6.0f, 2.0f));
    else
        g.fillRect (area.withSizeKeepingCentre (2.0f, area.getHeight() - 6.0f));
}

// Lays the plate of a panel: outline, shaded body, accent stripe and a light line under the
// stripe.
void paintFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, const ImageStyle& style)
{
    g.setColour (style.outline);
    g.fillRoundedRectangle (area, style.cornerRadius);
    const auto inner = area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (style.background.brighter (0.08f), 0.0f, inner.getY(), style.face,
                                             0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, style.cornerRadius - 1.0f);
    g.setColour (accent.withAlpha (0.85f));
    // The stripe is narrowed by the corner radius at both ends so that it does not stick out of
    // the rounded corners.
    g.fillRect (inner.withHeight (3.0f).reduced (style.cornerRadius, 0.0f));
    g.setColour (style.bevelLight.withAlpha (0.6f));
    // For an area starting at 0 the stripe fills rows 1 to 3 and this line takes row 4, so a new
    // stripe height must be carried over to the 3 here.
    g.drawHorizontalLine ((int) inner.getY() + 3, inner.getX() + style.cornerRadius, inner.getRight() - style.cornerRadius);
}

// Draws only the surroundings of the controls: a dark well and a label for each, never a knob or
// slider itself.
void paintPanel (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    const auto accent = style.familyColour (e.family);
    paintFace (g, area, accent, style);

    // Sockets and labels under every control.
    for (const auto& control : e.controls)
    {
        const auto r = control.bounds.toFloat();
        g.setColour (style.socket.withAlpha (0.8f));
        // The well reaches 3 points beyond the control's bounds, round for knobs and rounded boxes
        // for the rest, so a rim stays visible round a control that fills its bounds.
        if (control.kind == ImageKind::KnobStrip)
            g.fillEllipse (r.expanded (3.0f));
        else
            g.fillRoundedRectangle (r.expanded (3.0f), style.smallRadius + 2.0f);

        if (control.label.isNotEmpty())
        {
            // The label starts 4 points below the control, one below its well, and may overhang by
            // 20 on each side: a control 50 wide gets 90 for its text.
            const auto labelArea = juce::Rectangle<int> (control.bounds.getX() - 20, control.bounds.getBottom() + 4,
                                                         control.bounds.getWidth() + 40, 13);
            centredText (g, control.label.toUpperCase(), labelArea, style.font (10.0f, true), style.annotation);
        }
    }

    // Model name at the bottom left, with the family colour as an underline.
    const auto nameArea = juce::Rectangle<int> (14, e.height - 30, e.width / 2, 20);
    g.setFont (style.font (16.0f, true));
    g.setColour (style.text);
    g.drawText (e.caption.toUpperCase(), nameArea, juce::Justification::centredLeft, true);
    g.setColour (accent);
    // Measures the same capitals in the same font as the name above, capped at the name area's
    // width, so the underline does not outrun a shortened name. An empty caption gives a width of
    // 0 and no line.
    g.fillRect (14, e.height - 9, juce::jmin (e.width / 2, style.font (16.0f, true).getStringWidth (e.caption.toUpperCase())), 2);
}

// Shared by module buttons and by both halves of a combination, so a change here shows in all of
// them. It works from r rather than the entry, which lets two faces sit side by side.
void paintModuleFace (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, juce::Colour accent,
                      const ImageStyle& style)
{
    g.setColour (style.outline);
    g.fillRoundedRectangle (r, style.cornerRadius);
    const auto inner = r.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (accent.brighter (0.15f), 0.0f, inner.getY(), accent.darker (0.55f), 0.0f,
                                             inner.getBottom(), false));
    g.fillRoundedRectangle (inner, style.cornerRadius - 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.drawHorizontalLine ((int) inner.getY() + 1, inner.getX() + 4.0f, inner.getRight() - 4.0f);

    // A small knob row stands for the controls; the name sits below it.
    const float d = juce::jmin (8.0f, inner.getWidth() / 5.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The centres lie at 25, 50 and 75 % of the width. A dot is at most a fifth of the width,
        // less than the quarter between centres, so the dots cannot touch on a narrow face.
        const float x = inner.getX() + inner.getWidth() * (0.25f + 0.25f * (float) i) - d * 0.5f;
        g.setColour (style.socket);
        g.fillEllipse (x, inner.getY() + 6.0f, d, d);
    }

    centredText (g, caption, inner.withTrimmedTop (6.0f + d).reduced (2.0f, 2.0f).toNearestInt(), style.font (10.5f, true),
                 juce::Colours::white.withAlpha (0.92f));
}

// A plain shaded surface with square corners; the dark row 0 and light row 1 form a groove along
// its top edge. It also serves as the fallback for kinds without a painter.
void paintBackground (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setGradientFill (juce::ColourGradient (style.background.brighter (0.05f), 0.0f, 0.0f, style.background.darker (0.3f), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    g.setColour (style.outline.withAlpha (0.6f));
    g.drawHorizontalLine (0, 0.0f, area.getRight());
    g.setColour (style.bevelLight.withAlpha (0.5f));
    g.drawHorizontalLine (1, 0.0f, area.getRight());
}
} // namespace

juce::Image PaintImageEntry (const ImageEntry& e, const ImageStyle& style)
{
    // Entries are laid out in points; the file holds kPixelsPerPoint pixels per point so that pictures
    // stay sharp on scaled screens, and a one-point line is a whole number of pixels.
    const auto size = e.fileSize() * kPixelsPerPoint;
    // Each side is at least one pixel, so an entry of size 0 still gives a valid image. The image
    // starts cleared, which leaves transparent whatever no painter touches, and the software type
    // draws in memory with JUCE's own renderer rather than the platform's.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    // From here on the painters work in points; clips and origins set later go through the scale
    // as well.
    g.addTransform (juce::AffineTransform::scale ((float) kPixelsPerPoint));

    if (e.paint)
    {
        // The entry's own function replaces the kind's painter but not its size, which still comes
        // from kind and rows. It gets the whole picture, so for a strip it has to place the cells
        // itself, for instance with PaintStripCells.
        e.paint (g, e, style);
        return image;
    }

    switch (e.kind)
    {
        case ImageKind::ButtonStrip:
            PaintStripCells (g, e, [&] (int column, int row) { paintButtonCell (g, e, style, column, row); });
            break;

        case ImageKind::KnobStrip:
            for (int frame = 0; frame < e.rows; ++frame)
            {
                juce::Graphics::ScopedSaveState state (g);
                // The clip is set before the origin moves, because both are given in the strip's
                // coordinates. With frames 48 high, frame 3 is clipped to 144 up to 192 and then
                // painted from 0; the saved state undoes both for the next frame.
                g.reduceClipRegion (0, frame * e.height, e.width, e.height);
                g.setOrigin (0, frame * e.height);
                // Dividing by rows - 1 puts the last frame exactly at 1: of 101 frames, frame 50
                // gives 0.5 and frame 100 gives 1. A strip of one frame shows the minimum, which
                // avoids dividing by 0.
                paintKnobFrame (g, e, style, e.rows > 1 ? (float) frame / (float) (e.rows - 1) : 0.0f);
            }
            break;

        case ImageKind::SliderTrack:  paintSliderTrack (g, e, style); break;
        case ImageKind::SliderThumb:  paintSliderThumb (g, e, style); break;
        case ImageKind::Panel:        paintPanel (g, e, style); break;

        case ImageKind::ModuleButton:
            paintModuleFace (g, juce::Rectangle<float> ((float) e.width, (float) e.height).reduced (0.5f), e.caption,
                             style.familyColour (e.family), style);
            break;

        case ImageKind::Combination:
        {
            // The amplifier on the left, its cabinet on the right, as the routing strip composes them.
            const float half = (float) e.width * 0.5f;
            // At a width of 100 the faces cover 0.5 to 49.5 and 50.5 to 99.5, leaving a gap of one
            // point. The two family colours are fixed here, so the entry's own family has no
            // effect.
            paintModuleFace (g, { 0.5f, 0.5f, half - 1.0f, (float) e.height - 1.0f }, e.caption,
                             style.familyColour (ImageFamily::Amp), style);
            paintModuleFace (g, { half + 0.5f, 0.5f, half - 1.0f, (float) e.height - 1.0f }, e.secondCaption,
                             style.familyColour (ImageFamily::Cabinet), style);
            break;
        }

        case ImageKind::Icon:
            paintGlyph (g, e.glyph, juce::Rectangle<float> ((float) e.width, (float) e.height),
                        e.glyph == ImageGlyph::Warning ? style.selected : juce::Colour (0xff5aa0e0), style);
            break;

        case ImageKind::Cursor:
            paintGlyph (g, e.glyph, juce::Rectangle<float> ((float) e.width, (float) e.height), juce::Colours::white, style);
            break;

        case ImageKind::MeterBack:
        {
            const auto area = juce::Rectangle<float> ((float) e.width, (float) e.height);
            g.setColour (style.outline);
            g.fillRoundedRectangle (area, 1.5f);
            g.setColour (style.socket);
            g.fillRoundedRectangle (area.reduced (1.0f), 1.0f);
            g.setColour (style.bevelLight.withAlpha (0.4f));
            // Drawn last, over the outline's bottom row, so that the lower edge catches the light
            // and the well looks sunk in.
            g.drawHorizontalLine (e.height - 1, 1.0f, (float) e.width - 1.0f);
            break;
        }

        case ImageKind::Background:
        default:
            paintBackground (g, e, style);
            break;
    }

    return image;
}
