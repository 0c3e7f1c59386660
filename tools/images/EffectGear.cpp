/*
 * Draws pictures of effect gear with plain JUCE vector calls: full panels with wells for their
 * controls, and small module pictures. PaintPanel and PaintModule pick a painter by the model's
 * shape, and PaintStack puts a small amp over a small cabinet. The painters work back to front, so
 * a later fill hides part of an earlier one and the order of calls is part of the look. Control
 * bounds and several fixed positions share the coordinates of the panel area, which is therefore
 * taken to start at 0, 0. Nothing is remembered between calls: the textures come from random
 * generators seeded by the model name or a constant, so a repaint gives the same specks.
 */
#include "tools/images/EffectGear.h"

#include <cmath>

namespace EffectGear
{
namespace
{
const juce::String kSans { "Liberation Sans" };
const juce::String kMono { "DejaVu Sans Mono" };

// Both the measuring in FittedHeight and the drawing in FitText get their font here, so the
// measured width belongs to the text that is drawn.
juce::Font sans (float height, bool bold)
{
    return juce::Font (kSans, height, bold ? juce::Font::bold : juce::Font::plain);
}

// Decides between dark and light ink on a painted surface. The limit lies a little above the
// middle, so a grey of 0.5 still counts as dark and gets light ink.
bool isLight (juce::Colour c)
{
    return c.getPerceivedBrightness() > 0.55f;
}

// Dark well with a lit lower-right rim: light comes from the top left.
void socket (juce::Graphics& g, juce::Rectangle<float> r, bool round, float corner)
{
    // The well reaches 4 px past the control on each side, so a dark border stays visible around
    // whatever covers the bounds. The corner value has no effect when round is set.
    const auto well = r.expanded (4.0f);
    juce::Path p;
    if (round)
        p.addEllipse (well);
    else
        p.addRoundedRectangle (well, corner + 3.0f);

    // The same path is filled three times: white moved down right, black moved up left, then the
    // ink in place. The last fill covers all but the thin crescents that make the rim, so it has
    // to come after the other two.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillPath (p, juce::AffineTransform::translation (1.0f, 1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillPath (p, juce::AffineTransform::translation (-1.0f, -1.0f));
    g.setColour (juce::Colour (kSocketInk));
    g.fillPath (p);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

// Takes the direction of travel from the bounds alone: taller than wide is vertical, and a square
// counts as horizontal.
void sliderSlot (juce::Graphics& g, juce::Rectangle<float> r)
{
    socket (g, r, false, 2.0f);
    // The groove: a dark slot with a lit lower edge.
    const bool vertical = r.getHeight() > r.getWidth();
    // The groove is 4 px thick and stops 5 px short of each end. A slider of 20 by 100 gets a
    // groove of 4 by 90.
    const auto groove = vertical ? r.withSizeKeepingCentre (4.0f, r.getHeight() - 10.0f) : r.withSizeKeepingCentre (r.getWidth() - 10.0f, 4.0f);
    g.setColour (juce::Colour (0xff050505));
    g.fillRoundedRectangle (groove, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    if (vertical)
        g.drawVerticalLine ((int) groove.getRight(), groove.getY() + 2.0f, groove.getBottom() - 2.0f);
    else
        g.drawHorizontalLine ((int) groove.getBottom(), groove.getX() + 2.0f, groove.getRight() - 2.0f);
}

// The printed scale around a knob: eleven ticks over its sweep.
void scale (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour ink)
{
    // The radius comes from the width alone, so the bounds of a knob are expected to be square.
    const auto c = r.getCentre();
    // Ticks start 6 px outside the knob while its well ends at 4 px, which leaves 2 px between
    // them. A 40 px knob gives an inner radius of 26 and an outer one of 30.
    const float inner = r.getWidth() * 0.5f + 6.0f;
    const float outer = inner + 4.0f;
    g.setColour (ink.withAlpha (0.75f));
    for (int i = 0; i <= 10; ++i)
    {
        // The angle runs clockwise from straight up, which is why x uses the sine and y the
        // negated cosine. Tick 0 is at -135 degrees, tick 5 at the top and tick 10 at +135, with
        // 27 degrees between neighbours.
        const float a = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float) i / 10.0f);
        // The two ends and the middle reach 1.5 px further out, and the same three ticks get the
        // thicker line below.
        const float len = (i == 0 || i == 5 || i == 10) ? outer + 1.5f : outer;
        g.drawLine (c.x + std::sin (a) * inner, c.y - std::cos (a) * inner, c.x + std::sin (a) * len, c.y - std::cos (a) * len,
                    i % 5 == 0 ? 1.6f : 1.0f);
    }
}

// The foot switch's chrome nut around its dark well.
void bezel (juce::Graphics& g, juce::Rectangle<float> r)
{
    // The ring extends 7 px and the socket drawn at the end covers the inner 4 of them, so 3 px of
    // chrome remain visible. Drawing the socket earlier would bury it under the ring.
    const auto ring = r.expanded (7.0f);
    // The corner follows the shorter side, so the nut keeps its form at different sizes: a 40 px
    // square switch has a ring of 54 px and a corner of 16.2.
    const float corner = juce::jmin (ring.getWidth(), ring.getHeight()) * 0.3f;
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (ring.translated (1.5f, 2.0f), corner);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeeeeee), ring.getX(), ring.getY(), juce::Colour (0xff5e5e5e),
                                             ring.getRight(), ring.getBottom(), false));
    g.fillRoundedRectangle (ring, corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (ring, corner, 1.0f);
    socket (g, r, false, 3.0f);
}

// Goes through the whole list once per kind to get the stacking order, then once more for the
// labels. The order of the list decides only which control of the same kind is painted later.
void labelsAndSockets (juce::Graphics& g, const std::vector<Control>& controls, juce::Colour ink)
{
    // Switches first, knobs last: where the tables let two controls touch, the knob's well stays whole.
    for (const auto kind : { ImageKind::ButtonStrip, ImageKind::SliderTrack, ImageKind::KnobStrip })
        for (const auto& c : controls)
        {
            const auto r = c.bounds.toFloat();
            // Kinds other than knob and slider are folded into ButtonStrip. Without this, a
            // control of another kind would match none of the three passes and get no well.
            const auto own = c.kind == ImageKind::KnobStrip || c.kind == ImageKind::SliderTrack ? c.kind : ImageKind::ButtonStrip;
            if (own != kind)
                continue;
            if (kind == ImageKind::KnobStrip)
            {
                scale (g, r, ink);
                socket (g, r, true, 0.0f);
            }
            else if (kind == ImageKind::SliderTrack)
                sliderSlot (g, r);
            else if (c.bypass)
                bezel (g, r);
            else
                socket (g, r, false, 3.0f);
        }

    // Labels have their own loop after all the wells, so the well or tick scale of a neighbour
    // cannot paint over a text.
    for (const auto& c : controls)
    {
        const auto r = c.bounds.toFloat();
        if (c.label.isNotEmpty())
        {
            // Centred under the control, kept inside the panel.
            auto area = juce::Rectangle<float> (r.getCentreX() - 36.0f, r.getBottom() + 6.0f, 72.0f, 13.0f);
            // A control centred at x = 20 would have its label start at -16. The area moves to 2
            // with its width unchanged, so that text sits right of the control's centre.
            area.setX (juce::jmax (2.0f, area.getX()));
            FitText (g, c.label.toUpperCase(), area, 10.0f, 8.0f, true, ink, juce::Justification::centred);
        }
    }
}

// Finds the lowest y that the controls between x0 and x1 take up, labels included. Controls that
// merely touch the range do not count. With no match the result is 0, so the callers combine it
// with a minimum of their own.
float controlsBottom (const std::vector<Control>& controls, float x0, float x1, bool withSwitches = true)
{
    // A label starts 6 px under its control and is 13 px high, 19 in all, so 20 clears it by one.
    // A control without a label gets 4 px, the reach of its well. Changing the label position in
    // labelsAndSockets means changing this figure too.
    float bottom = 0.0f;
    for (const auto& c : controls)
        if (c.bounds.getRight() > x0 && c.bounds.getX() < x1 && (withSwitches || ! c.bypass))
            bottom = juce::jmax (bottom, (float) c.bounds.getBottom() + (c.label.isNotEmpty() ? 20.0f : 4.0f));
    return bottom;
}

// --- Stompbox ---------------------------------------------------------------------------------

void enclosure (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour colour, float radius, int seed)
{
    Shadow (g, body, radius);
    // The darker shape is filled at full size and the paint 1 px smaller on top, so the difference
    // stays as an edge line. The paint radius is also 1 less, to keep both curves parallel.
    g.setColour (colour.darker (0.7f));
    g.fillRoundedRectangle (body, radius);
    const auto paint = body.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.12f), paint.getX(), paint.getY(), colour.darker (0.18f),
                                             paint.getX(), paint.getBottom(), false));
    g.fillRoundedRectangle (paint, radius - 1.0f);
    {
        // The clip holds the square specks and the rectangular gloss inside the rounded corners.
        // The state is restored at the closing brace, so what follows is not clipped.
        juce::Graphics::ScopedSaveState s (g);
        juce::Path clip;
        clip.addRoundedRectangle (paint, radius - 1.0f);
        g.reduceClipRegion (clip);
        Grain (g, paint, 0.03f, seed);
        // Gloss: a soft band of light across the upper part.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), paint.getX(), paint.getY(),
                                                 juce::Colours::white.withAlpha (0.0f), paint.getX(),
                                                 paint.getY() + paint.getHeight() * 0.45f, false));
        // The gradient has faded to zero alpha at 45 percent of the height and stays there, so
        // filling the whole area leaves the lower part unchanged.
        g.fillRect (paint);
    }
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // The edge light starts and ends one radius in from the sides, because the top edge is
    // straight only between the two corner curves.
    g.drawHorizontalLine ((int) paint.getY(), paint.getX() + radius, paint.getRight() - radius);
}

void paintStompPanel (juce::Graphics& g, juce::Rectangle<float> area, const Model& m, const std::vector<Control>& controls)
{
    g.setColour (juce::Colour (0xff222222));
    g.fillRect (area);
    Grain (g, area, 0.04f, 3);

    // The right and bottom margins are 5 px against 2 on the other sides, since Shadow falls up to
    // 3 px down and to the right and has to fit in the area.
    const auto body = area.reduced (2.0f).withTrimmedRight (3.0f).withTrimmedBottom (3.0f);
    // The hash of the name seeds the grain: models with different names normally get different
    // specks, and one model keeps its own at each repaint.
    enclosure (g, body, m.colour, 16.0f, m.name.hashCode());
    const auto ink = isLight (m.colour) ? juce::Colour (0xff1a1a1a) : juce::Colour (0xfff0f0f0);

    // Corner screws where no control sits.
    for (auto p : { juce::Point<float> (body.getRight() - 14.0f, body.getY() + 14.0f),
                    juce::Point<float> (body.getRight() - 14.0f, body.getBottom() - 14.0f),
                    juce::Point<float> (body.getX() + 14.0f, body.getBottom() - 14.0f) })
        Screw (g, p, 5.0f);

    // A rubber-trimmed stomp area along the bottom: where the foot goes.
    // The foot switch stands on it, so it starts below the other controls only.
    const float top = juce::jmax (controlsBottom (controls, 0.0f, area.getRight(), false) + 8.0f, 118.0f);
    // The pad begins 8 px under the lowest control that is not a bypass switch, but not above y =
    // 118. A labelled knob ending at 100 gives 100 + 20 + 8 = 128, while one ending at 80 gives
    // 108 and the minimum applies. It stops 10 px above the lower edge of the body.
    const auto foot = juce::Rectangle<float> (body.getX() + 34.0f, top, body.getWidth() - 68.0f, body.getBottom() - top - 10.0f);
    g.setColour (m.colour.darker (0.35f).withAlpha (0.7f));
    g.fillRoundedRectangle (foot, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawHorizontalLine ((int) foot.getBottom(), foot.getX() + 8.0f, foot.getRight() - 8.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawHorizontalLine ((int) foot.getY(), foot.getX() + 8.0f, foot.getRight() - 8.0f);

    // Called after the pad is painted, because the bezel of a foot switch stands on the pad and
    // would otherwise be covered.
    labelsAndSockets (g, controls, ink);

    // The LED above the first foot switch, or beside it when another control or its label is there;
    // the name takes the foot area right of the switches.
    auto nameArea = foot.reduced (16.0f, 6.0f);
    bool ledDrawn = false;
    // One loop does two jobs: each bypass switch on the pad pushes the left edge of the name area,
    // and the first bypass switch also gets the LED. The name can therefore be drawn only after
    // the loop.
    for (const auto& c : controls)
        if (c.bypass)
        {
            const auto r = c.bounds.toFloat();
            // A switch whose top is above the pad takes no room from the name. The 1 px tolerance
            // lets a switch that starts right at the pad's edge count as standing on it.
            if (r.getY() >= foot.getY() - 1.0f)
                nameArea.setLeft (juce::jmax (nameArea.getX(), r.getRight() + 24.0f));
            // The check comes after the name area is adjusted, so a second or third switch still
            // makes room for itself although it gets no LED.
            if (ledDrawn)
                continue;
            juce::Point<float> spot { r.getCentreX(), r.getY() - 19.0f };
            // Trimming by a negative amount extends the bounds 24 px downwards, enough for the 19
            // px of a label, and the expansion adds 8 px all round. If the spot above the switch
            // falls in such a zone, the LED moves to the right of the switch at half its height.
            for (const auto& other : controls)
                if (&other != &c && other.bounds.toFloat().withTrimmedBottom (-24.0f).expanded (8.0f).contains (spot))
                    spot = { r.getRight() + 20.0f, r.getCentreY() };
            Led (g, spot, 5.0f, juce::Colour (0xffe0352b), false);
            ledDrawn = true;
        }

    FitText (g, m.name.toUpperCase(), nameArea, 40.0f, 14.0f, true, ink, juce::Justification::centred);
}

// --- Amplifier head ---------------------------------------------------------------------------

void tolex (juce::Graphics& g, juce::Rectangle<float> r, float radius, int seed)
{
    Shadow (g, r, radius);
    g.setColour (juce::Colour (0xff0c0c0c));
    g.fillRoundedRectangle (r, radius);
    const auto inner = r.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2725), 0.0f, inner.getY(), juce::Colour (0xff181614), 0.0f,
                                             inner.getBottom(), false));
    g.fillRoundedRectangle (inner, radius - 1.0f);
    // This state lasts until the function returns, so the specks and the edge light below are both
    // clipped to the rounded shape, and the caller gets its old clip back.
    juce::Graphics::ScopedSaveState s (g);
    juce::Path clip;
    clip.addRoundedRectangle (inner, radius - 1.0f);
    g.reduceClipRegion (clip);
    // Leather grain: short dark and light specks.
    juce::Random random (seed);
    // One speck for 14 square pixels keeps the density equal at any size. An inner area of 700 by
    // 300 takes 15000 specks, so the painting cost grows with the area.
    const int specks = (int) (inner.getWidth() * inner.getHeight() / 14.0f);
    for (int i = 0; i < specks; ++i)
    {
        // The generator is read in a fixed order: x, y, tone, width. Moving or adding a read
        // changes the whole pattern for a given seed.
        const float x = inner.getX() + random.nextFloat() * inner.getWidth();
        const float y = inner.getY() + random.nextFloat() * inner.getHeight();
        g.setColour ((random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f));
        g.fillRect (x, y, 1.0f + random.nextFloat() * 1.5f, 1.0f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawHorizontalLine ((int) inner.getY(), inner.getX() + radius, inner.getRight() - radius);
}

void piping (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    g.setColour (juce::Colour (0xffd8cfb8).withAlpha (0.55f));
    g.drawRoundedRectangle (r, radius, 1.2f);
}

void plate (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, int seed)
{
    g.setColour (juce::Colours::black);
    // A black shape 1 px larger lies under the plate and remains visible as its outline.
    g.fillRoundedRectangle (r.expanded (1.0f), 3.0f);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.15f), 0.0f, r.getY(), colour.darker (0.12f), 0.0f, r.getBottom(),
                                             false));
    g.fillRoundedRectangle (r, 3.0f);
    {
        juce::Graphics::ScopedSaveState s (g);
        // Brush draws whole pixel rows, so the clip is rounded to whole pixels as well. The inner
        // scope ends the clip before the edge lines are drawn.
        g.reduceClipRegion (r.toNearestInt());
        Brush (g, r, 0.05f, seed);
    }
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.drawHorizontalLine ((int) r.getY(), r.getX() + 3.0f, r.getRight() - 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // The bottom edge itself is the first row past the plate, so the dark line is moved up by one
    // to lie on it.
    g.drawHorizontalLine ((int) r.getBottom() - 1, r.getX() + 3.0f, r.getRight() - 3.0f);
}

void jewel (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour colour)
{
    const auto r = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    // The layers go from metal rim to black ring to glow to lens. The glow is wider than the rim
    // and translucent, so it tints the metal around the jewel as light would; painted before the
    // rim it would be mostly hidden.
    g.setColour (juce::Colour (0xff9a9a9a));
    g.fillEllipse (r.expanded (2.5f));
    g.setColour (juce::Colours::black);
    g.fillEllipse (r.expanded (1.0f));
    g.setColour (colour.withAlpha (0.35f));
    g.fillEllipse (r.expanded (5.0f));
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.6f), r.getX(), r.getY(), colour.darker (0.4f), r.getRight(),
                                             r.getBottom(), true));
    g.fillEllipse (r);
    // Facets.
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // Six spokes from the centre, 60 degrees apart, suggest cut glass. They go over the lens and
    // under the bright highlight.
    for (int i = 0; i < 6; ++i)
    {
        const float a = (float) i * juce::MathConstants<float>::twoPi / 6.0f;
        g.drawLine (c.x, c.y, c.x + std::cos (a) * radius, c.y + std::sin (a) * radius, 0.6f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.fillEllipse (c.x - radius * 0.55f, c.y - radius * 0.6f, radius * 0.5f, radius * 0.4f);
}

void paintAmpPanel (juce::Graphics& g, juce::Rectangle<float> area, const Model& m, const std::vector<Control>& controls)
{
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRect (area);
    // The 3 px left free at the right and bottom are the distance Shadow reaches.
    const auto head = area.withTrimmedRight (3.0f).withTrimmedBottom (3.0f);
    tolex (g, head, 10.0f, m.name.hashCode());

    // The control plate across the front holds every control.
    const float plateBottom = juce::jmax (controlsBottom (controls, 0.0f, area.getRight()) + 2.0f, 112.0f);
    // The height subtracts the top offset again, so the plate ends exactly at plateBottom. With
    // the head at y = 0 and the minimum of 112, it runs from 5 to 112. Switches count here, unlike
    // on the stompbox, because they sit on the plate too.
    const auto plateArea = juce::Rectangle<float> (head.getX() + 1.0f, head.getY() + 5.0f, head.getWidth() - 2.0f,
                                                   plateBottom - head.getY() - 5.0f);
    // Adding 1 to the hash gives the brushed metal another random sequence than the covering
    // around it.
    plate (g, plateArea, m.colour, m.name.hashCode() + 1);
    const auto ink = isLight (m.colour) ? juce::Colour (0xff1c1c1c) : juce::Colour (0xffece6d8);
    for (auto p : { juce::Point<float> (plateArea.getX() + 8.0f, plateArea.getY() + 6.0f),
                    juce::Point<float> (plateArea.getRight() - 8.0f, plateArea.getY() + 6.0f),
                    juce::Point<float> (plateArea.getRight() - 8.0f, plateArea.getBottom() - 7.0f) })
        Screw (g, p, 3.0f);

    labelsAndSockets (g, controls, ink);

    // The jewel light beside the power toggle.
    float jewelX = 96.0f;
    // With several bypass switches the last one in the list places the jewel, and with none it
    // stays at 96.
    for (const auto& c : controls)
        if (c.bypass)
            jewelX = (float) c.bounds.getRight() + 22.0f;
    // A transparent second colour stands for no choice and falls back to red. The grille cloth
    // below treats it the same way, with brown.
    jewel (g, { jewelX, plateArea.getY() + 20.0f }, 6.0f, m.secondColour.isTransparent() ? juce::Colour (0xffd02a1e) : m.secondColour);

    // The model name on the plate, right of the controls.
    float right = 0.0f;
    for (const auto& c : controls)
        right = juce::jmax (right, (float) c.bounds.getRight());
    // The area starts 26 px right of the last control and ends 18 px before the plate's edge. With
    // controls up to 500 and a plate up to 696, it begins at 526 and is 152 wide.
    const auto nameArea = juce::Rectangle<float> (right + 26.0f, plateArea.getY() + 18.0f, plateArea.getRight() - right - 44.0f, 44.0f);
    FitText (g, m.name.toUpperCase(), nameArea, 30.0f, 12.0f, true, ink, juce::Justification::centredLeft);
    g.setColour (ink.withAlpha (0.5f));
    g.fillRect (nameArea.getX(), nameArea.getBottom() + 2.0f, juce::jmin (nameArea.getWidth(), 120.0f), 1.5f);

    // Grille cloth below the plate, with the maker's badge.
    const auto grille = juce::Rectangle<float> (head.getX() + 12.0f, plateArea.getBottom() + 9.0f, head.getWidth() - 24.0f,
                                                head.getBottom() - plateArea.getBottom() - 21.0f);
    // The badge is 8 px lower than the grille and its text area loses 4 more, so a grille of 12 px
    // or less would leave no height for the text. The whole front is skipped then.
    if (grille.getHeight() > 12.0f)
    {
        Weave (g, grille, m.secondColour.isTransparent() ? juce::Colour (0xff5a4a36) : m.secondColour.withSaturation (0.3f).darker (0.3f));
        piping (g, grille.expanded (3.0f), 4.0f);
        const auto badge = juce::Rectangle<float> (120.0f, juce::jmin (26.0f, grille.getHeight() - 8.0f))
                               .withCentre ({ grille.getX() + 90.0f, grille.getCentreY() });
        Shadow (g, badge, 4.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8e2d0), 0.0f, badge.getY(), juce::Colour (0xffa89f88), 0.0f,
                                                 badge.getBottom(), false));
        g.fillRoundedRectangle (badge, 4.0f);
        FitText (g, m.shortName, badge.reduced (6.0f, 2.0f), 18.0f, 9.0f, true, juce::Colour (0xff2a2218),
                 juce::Justification::centred);
    }
}

// --- Cabinet ----------------------------------------------------------------------------------

void speakerCones (juce::Graphics& g, juce::Rectangle<float> grille, int count, float alpha)
{
    // Four speakers form a square of two by two unless the grille is at least twice as wide as it
    // is high. Other counts go in a single row. The minimum of 1 keeps the integer division on the
    // next line defined for a count of 0, where the loop then draws nothing.
    const int columns = count == 4 && grille.getWidth() < grille.getHeight() * 2.0f ? 2 : juce::jmax (1, count);
    // Rounds up so that a partly filled row still counts: 4 speakers in 2 columns give (4 + 1) / 2
    // = 2 rows.
    const int rows = (count + columns - 1) / columns;
    const float cw = grille.getWidth() / (float) columns;
    const float ch = grille.getHeight() / (float) rows;
    const float d = juce::jmin (cw, ch) * 0.86f;
    for (int i = 0; i < count; ++i)
    {
        // Remainder and quotient turn the index into column and row, and the half puts the centre
        // in the middle of the cell. In a square of four, index 3 is column 1, row 1, so 1.5 cells
        // from the left and from the top.
        const auto centre = juce::Point<float> (grille.getX() + cw * ((float) (i % columns) + 0.5f),
                                                grille.getY() + ch * ((float) (i / columns) + 0.5f));
        const auto r = juce::Rectangle<float> (d, d).withCentre (centre);
        g.setColour (juce::Colours::black.withAlpha (alpha));
        g.fillEllipse (r);
        g.setColour (juce::Colours::black.withAlpha (alpha * 0.8f));
        g.drawEllipse (r.reduced (d * 0.12f), 1.0f);
        g.fillEllipse (r.withSizeKeepingCentre (d * 0.3f, d * 0.3f));
        g.setColour (juce::Colours::white.withAlpha (alpha * 0.18f));
        g.drawEllipse (r.reduced (1.0f), 1.0f);
    }
}

void paintCabinetPanel (juce::Graphics& g, juce::Rectangle<float> area, const Model& m, const std::vector<Control>& controls)
{
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRect (area);
    const auto box = area.withTrimmedRight (3.0f).withTrimmedBottom (3.0f);
    tolex (g, box, 8.0f, m.name.hashCode());

    // The top rail carries the switch and the name; the grille fills the front.
    const float rail = juce::jmax (controlsBottom (controls, 0.0f, area.getRight()) + 4.0f, 46.0f);
    // The wells and labels lie on the rail, whose lower limit was computed from these same
    // controls and is at least y = 46, so the grille painted later starts below them.
    labelsAndSockets (g, controls, juce::Colour (0xffe0d8c4));
    float right = 0.0f;
    for (const auto& c : controls)
        right = juce::jmax (right, (float) c.bounds.getRight());
    const auto nameArea = juce::Rectangle<float> (right + 20.0f, 8.0f, 420.0f, rail - 12.0f);
    FitText (g, m.name.toUpperCase(), nameArea, 20.0f, 11.0f, true, juce::Colour (0xffe8e0cc), juce::Justification::centredLeft);
    // The layout text is optional and has its own area at the right end of the rail, aligned to
    // the right.
    if (m.layout.isNotEmpty())
        FitText (g, m.layout.toUpperCase(), { box.getRight() - 150.0f, 8.0f, 130.0f, rail - 12.0f }, 13.0f, 9.0f, true,
                 juce::Colour (0xffb8ae98), juce::Justification::centredRight);

    // Starts 6 px under the rail and ends 14 px above the bottom of the box, the same margin as at
    // the sides.
    const auto grille = juce::Rectangle<float> (box.getX() + 14.0f, rail + 6.0f, box.getWidth() - 28.0f, box.getBottom() - rail - 20.0f);
    Weave (g, grille, m.secondColour);
    // The cones are painted over the cloth with low alpha, so the threads show through and the
    // speakers seem to lie behind them. Painted before the cloth they would disappear.
    speakerCones (g, grille.reduced (8.0f, 4.0f), m.speakers, 0.28f);
    piping (g, grille.expanded (3.0f), 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRect (grille, 1.0f);
}

// --- Rack unit --------------------------------------------------------------------------------

void segmentText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour glow)
{
    // Glass over dark, the lit text with a blurred copy under it.
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (area.expanded (2.0f), 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c0f0c), 0.0f, area.getY(), juce::Colour (0xff161a16), 0.0f,
                                             area.getBottom(), false));
    g.fillRoundedRectangle (area, 2.0f);
    const float h = FittedHeight (text, area.getWidth() - 10.0f, area.getHeight() * 0.55f, 9.0f, false);
    g.setFont (juce::Font (kMono, h, juce::Font::plain));
    // Nine faint copies, up to 1.5 px away, stand in for a blur. Where all nine overlap, the glow
    // builds up to 1 - 0.88^9, about 0.68, and it thins out to a single 0.12 at the fringe.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            g.setColour (glow.withAlpha (0.12f));
            g.drawText (text, area.translated ((float) dx * 1.5f, (float) dy * 1.5f), juce::Justification::centred, false);
        }
    g.setColour (glow.brighter (0.4f));
    g.drawText (text, area, juce::Justification::centred, false);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    // The reflection is painted after the text because it belongs to the glass in front of it.
    g.fillRoundedRectangle (area.withHeight (area.getHeight() * 0.45f), 2.0f);
}

void paintRackPanel (juce::Graphics& g, juce::Rectangle<float> area, const Model& m, const std::vector<Control>& controls)
{
    g.setColour (juce::Colour (0xff141414));
    g.fillRect (area);
    const auto face = area.withTrimmedRight (2.0f).withTrimmedBottom (2.0f);
    Shadow (g, face, 2.0f);
    g.setGradientFill (juce::ColourGradient (m.colour.brighter (0.08f), 0.0f, face.getY(), m.colour.darker (0.1f), 0.0f,
                                             face.getBottom(), false));
    g.fillRect (face);
    Brush (g, face, 0.045f, m.name.hashCode());
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawHorizontalLine ((int) face.getY(), face.getX(), face.getRight());

    // The ears with their slotted holes and screws.
    const float ear = 18.0f;
    for (auto x : { face.getX(), face.getRight() - ear })
    {
        const auto e = juce::Rectangle<float> (x, face.getY(), ear, face.getHeight());
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.fillRect (e);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The line marks the inner edge of the ear, which is the right edge for the left ear and
        // the left edge for the right one.
        g.drawVerticalLine ((int) (x < face.getCentreX() ? e.getRight() : e.getX()), face.getY(), face.getBottom());
        for (auto y : { 108.0f, face.getBottom() - 24.0f })
        {
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            // A radius of 3.5 is half the height of 7, so both ends of the slot are half circles.
            // The screw goes over it and leaves the ends visible.
            g.fillRoundedRectangle (e.getCentreX() - 5.0f, y - 3.5f, 10.0f, 7.0f, 3.5f);
            Screw (g, { e.getCentreX(), y }, 4.0f);
        }
    }

    const bool light = isLight (m.colour);
    const auto ink = light ? juce::Colour (0xff202020) : juce::Colour (0xffd8d8d8);
    labelsAndSockets (g, controls, ink);

    // Display of the model, clear of the controls on its left.
    float left = ear + 8.0f;
    float firstKnob = face.getRight();
    // Splits the controls at x = 150: those starting before it push the display to the right, the
    // others limit how far it may extend. A switch ending at 70 and a first knob at 160 give left
    // = 82 and firstKnob = 146, so the display is 64 wide.
    for (const auto& c : controls)
    {
        if (c.bounds.getX() < 150)
            left = juce::jmax (left, (float) c.bounds.getRight() + 12.0f);
        else
            firstKnob = juce::jmin (firstKnob, (float) c.bounds.getX() - 14.0f);
    }
    // The width stays between 60 and 150. With no control on the right, firstKnob is still the
    // right edge of the face and the display takes the upper limit if the face is wide enough.
    const auto display = juce::Rectangle<float> (left, 22.0f, juce::jlimit (60.0f, 150.0f, firstKnob - left), 40.0f);
    segmentText (g, m.shortName.toUpperCase(), display, m.secondColour);

    // The name at the left, small; vents at the right.
    FitText (g, m.name.toUpperCase(), { ear + 10.0f, face.getBottom() - 26.0f, 170.0f, 16.0f }, 12.0f, 9.0f, true, ink,
             juce::Justification::centredLeft);
    float right = 0.0f;
    for (const auto& c : controls)
        right = juce::jmax (right, (float) c.bounds.getRight());
    // Vents start 20 px after the last control but not before x = 650, so models with few controls
    // have their vents in the same place.
    const float ventX = juce::jmax (right + 20.0f, 650.0f);
    // Slots are 11 px apart and begin at least 30 px above the bottom. A face ending at 130 gets
    // seven, from y = 30 to y = 96.
    for (float y = 30.0f; y < face.getBottom() - 30.0f; y += 11.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillRoundedRectangle (ventX, y, face.getRight() - ear - 14.0f - ventX, 4.0f, 2.0f);
        g.setColour (juce::Colours::white.withAlpha (light ? 0.5f : 0.12f));
        g.drawHorizontalLine ((int) y + 4, ventX + 2.0f, face.getRight() - ear - 16.0f);
    }
}

// --- Module pictures --------------------------------------------------------------------------

void miniKnob (juce::Graphics& g, juce::Point<float> c, float d)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c).translated (0.7f, 0.9f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4a), c.x, c.y - d * 0.5f, juce::Colour (0xff111111), c.x,
                                             c.y + d * 0.5f, false));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c));
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    // The pointer goes up and to the left for about 0.42 of the diameter, so its end stays inside
    // the rim at 0.5. The minimum thickness keeps it visible on very small knobs.
    g.drawLine (c.x, c.y, c.x - d * 0.22f, c.y - d * 0.36f, juce::jmax (0.8f, d * 0.12f));
}

void footswitch (juce::Graphics& g, juce::Point<float> c, float d)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c).translated (0.8f, 1.0f));
    // A radial gradient with its centre up and to the left makes the cap look domed, lit from the
    // same side as the other parts.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0f0f0), c.x - d * 0.4f, c.y - d * 0.4f, juce::Colour (0xff5a5a5a),
                                             c.x + d * 0.4f, c.y + d * 0.4f, true));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (juce::Rectangle<float> (d, d).withCentre (c), 0.8f);
    g.setColour (juce::Colour (0xff8a8a8a));
    g.fillEllipse (juce::Rectangle<float> (d * 0.45f, d * 0.45f).withCentre (c));
}

void moduleStomp (juce::Graphics& g, juce::Rectangle<float> a, const Model& m)
{
    // The module painters take no control list. They place a typical set of parts by fractions of
    // the size, so one drawing works at different scales, with minimum sizes where a part would
    // vanish.
    const auto body = a.reduced (a.getWidth() * 0.08f, a.getHeight() * 0.03f).withTrimmedBottom (2.0f).withTrimmedRight (1.0f);
    enclosure (g, body, m.colour, juce::jmax (3.0f, body.getWidth() * 0.12f), m.name.hashCode());
    const float w = body.getWidth();
    miniKnob (g, { body.getX() + w * 0.28f, body.getY() + body.getHeight() * 0.2f }, w * 0.24f);
    miniKnob (g, { body.getX() + w * 0.72f, body.getY() + body.getHeight() * 0.2f }, w * 0.24f);
    // The LED is lit here, while the full panel draws it dark.
    Led (g, { body.getCentreX(), body.getY() + body.getHeight() * 0.42f }, juce::jmax (1.5f, w * 0.055f), juce::Colour (0xffe0352b), true);
    // A stripe of a darker shade where a name would be printed.
    g.setColour (m.colour.darker (0.45f).withAlpha (0.6f));
    g.fillRoundedRectangle (body.getX() + w * 0.15f, body.getY() + body.getHeight() * 0.52f, w * 0.7f, body.getHeight() * 0.07f, 1.0f);
    footswitch (g, { body.getCentreX(), body.getY() + body.getHeight() * 0.79f }, w * 0.34f);
}

void moduleAmp (juce::Graphics& g, juce::Rectangle<float> a, const Model& m)
{
    const auto head = a.reduced (1.0f).withTrimmedBottom (1.0f);
    tolex (g, head, juce::jmax (2.0f, head.getWidth() * 0.07f), m.name.hashCode());
    const float w = head.getWidth();
    const auto plateArea = juce::Rectangle<float> (head.getX() + 2.0f, head.getY() + 2.5f, w - 4.0f, head.getHeight() * 0.3f);
    plate (g, plateArea, m.colour, 7);
    // A narrow picture gets fewer knobs, so they do not run into each other. The loop divides by
    // the count minus one, so at least two are needed.
    const int knobs = w > 60.0f ? 6 : 4;
    // Spreads the knobs evenly from 14 to 86 percent of the plate width. Four knobs land at 0.14,
    // 0.38, 0.62 and 0.86.
    for (int i = 0; i < knobs; ++i)
        miniKnob (g, { plateArea.getX() + plateArea.getWidth() * (0.14f + 0.72f * (float) i / (float) (knobs - 1)), plateArea.getCentreY() },
                  juce::jmin (plateArea.getHeight() * 0.6f, w * 0.13f));
    const auto grille = juce::Rectangle<float> (head.getX() + 3.0f, plateArea.getBottom() + 3.0f, w - 6.0f,
                                                head.getBottom() - plateArea.getBottom() - 6.0f);
    Weave (g, grille, m.secondColour.isTransparent() ? juce::Colour (0xff5a4a36) : m.secondColour.withSaturation (0.3f).darker (0.3f));
    piping (g, grille, 2.0f);
    const auto badge = juce::Rectangle<float> (w * 0.46f, juce::jmax (3.0f, grille.getHeight() * 0.16f))
                           .withCentre ({ grille.getX() + grille.getWidth() * 0.32f, grille.getY() + grille.getHeight() * 0.22f });
    g.setColour (juce::Colour (0xffe0d8c0));
    g.fillRoundedRectangle (badge, 1.0f);
}

void moduleCabinet (juce::Graphics& g, juce::Rectangle<float> a, const Model& m)
{
    const auto box = a.reduced (1.0f).withTrimmedBottom (1.0f);
    tolex (g, box, juce::jmax (2.0f, box.getWidth() * 0.07f), m.name.hashCode());
    // Both margins come from the width, so the frame is equally thick on all sides even if the box
    // is not square.
    const auto grille = box.reduced (box.getWidth() * 0.1f, box.getWidth() * 0.1f);
    Weave (g, grille, m.secondColour);
    // No more than four cones are drawn, so a cabinet with eight speakers shows four that can
    // still be recognised. They are darker than on the panel, 0.5 against 0.28, to stand out at
    // this size.
    speakerCones (g, grille.reduced (1.0f), juce::jmin (m.speakers, 4), 0.5f);
    piping (g, grille, 2.0f);
}

void moduleRack (juce::Graphics& g, juce::Rectangle<float> a, const Model& m)
{
    // A two-unit face seen from the front: ears, a lit display, knobs, a power switch.
    const auto face = a.reduced (0.5f, a.getHeight() * 0.12f).withTrimmedBottom (1.5f);
    Shadow (g, face, 1.5f);
    g.setGradientFill (juce::ColourGradient (m.colour.brighter (0.1f), 0.0f, face.getY(), m.colour.darker (0.15f), 0.0f,
                                             face.getBottom(), false));
    g.fillRect (face);
    Brush (g, face, 0.05f, 5);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawHorizontalLine ((int) face.getY(), face.getX(), face.getRight());
    const float ear = juce::jmax (3.0f, face.getWidth() * 0.09f);
    for (auto x : { face.getX(), face.getRight() - ear })
    {
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (x, face.getY(), ear, face.getHeight());
        Screw (g, { x + ear * 0.5f, face.getY() + face.getHeight() * 0.2f }, ear * 0.3f);
        Screw (g, { x + ear * 0.5f, face.getBottom() - face.getHeight() * 0.2f }, ear * 0.3f);
    }
    const auto inner = face.reduced (ear + 2.0f, 0.0f);
    const auto display = juce::Rectangle<float> (inner.getX(), face.getY() + face.getHeight() * 0.15f, inner.getWidth() * 0.62f,
                                                 face.getHeight() * 0.32f);
    g.setColour (juce::Colours::black);
    g.fillRect (display);
    g.setColour (m.secondColour.withAlpha (0.35f));
    g.fillRect (display.reduced (1.0f));
    g.setColour (m.secondColour.brighter (0.4f));
    // Three short bars stand in for lit text, since real letters would be unreadable here. Each is
    // 22 percent of the display wide and they start 30 percent apart.
    for (int i = 0; i < 3; ++i)
        g.fillRect (display.getX() + 2.0f + (float) i * display.getWidth() * 0.3f, display.getCentreY() - 1.0f,
                    display.getWidth() * 0.22f, 2.0f);
    Led (g, { inner.getRight() - inner.getWidth() * 0.14f, display.getCentreY() }, juce::jmax (1.2f, inner.getWidth() * 0.06f),
         m.secondColour, true);
    // The count belongs to the spacing below, which puts the centres at 0.17, 0.50 and 0.83 of the
    // width. Changing it means changing those factors.
    const int knobs = 3;
    for (int i = 0; i < knobs; ++i)
        miniKnob (g, { inner.getX() + inner.getWidth() * (0.17f + 0.33f * (float) i), face.getBottom() - face.getHeight() * 0.27f },
                  juce::jmin (inner.getWidth() * 0.24f, face.getHeight() * 0.3f));
}
} // namespace

void Shadow (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    for (int i = 3; i >= 1; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillRoundedRectangle (r.translated ((float) i, (float) i), radius + (float) i * 0.5f);
    }
}

// Scatters single pixels, one for 9 square pixels, so 300 by 180 takes 6000 fills. It sets no clip
// of its own; a caller with rounded corners has to set one, as enclosure does.
void Grain (juce::Graphics& g, juce::Rectangle<float> area, float strength, int seed)
{
    juce::Random random (seed);
    const int specks = (int) (area.getWidth() * area.getHeight() / 9.0f);
    for (int i = 0; i < specks; ++i)
    {
        // The alpha varies from 0 to twice the strength and averages the strength itself, so a
        // strength above 0.5 could ask for more than full opacity.
        g.setColour ((random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (strength * random.nextFloat() * 2.0f));
        g.fillRect (area.getX() + random.nextFloat() * area.getWidth(), area.getY() + random.nextFloat() * area.getHeight(), 1.0f, 1.0f);
    }
}

void Brush (juce::Graphics& g, juce::Rectangle<float> area, float strength, int seed)
{
    juce::Random random (seed);
    for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
    {
        // One random value per row sets both tone and opacity: above 0.5 is white, otherwise
        // black, and the distance from 0.5 gives the force. With a strength of 0.05, a value of
        // 0.75 gives white at 0.025 and a value of 0.5 leaves the row unchanged.
        const float v = random.nextFloat();
        g.setColour ((v > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (strength * std::abs (v - 0.5f) * 2.0f));
        g.drawHorizontalLine (y, area.getX(), area.getRight());
    }
}

void Screw (juce::Graphics& g, juce::Point<float> c, float radius)
{
    const auto r = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (r.translated (0.6f, 0.8f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe2e2e2), r.getX(), r.getY(), juce::Colour (0xff6c6c6c), r.getRight(),
                                             r.getBottom(), false));
    g.fillEllipse (r);
    g.setColour (juce::Colour (0xff3a3a3a));
    g.drawLine (c.x - radius * 0.7f, c.y + radius * 0.3f, c.x + radius * 0.7f, c.y - radius * 0.3f, juce::jmax (0.6f, radius * 0.3f));
}

void Led (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour colour, bool lit)
{
    const auto r = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    g.setColour (juce::Colour (0xff8c8c8c));
    g.fillEllipse (r.expanded (radius * 0.45f));
    g.setColour (juce::Colours::black);
    g.fillEllipse (r.expanded (radius * 0.15f));
    // The glow goes over the holder and under the lens, so it lights the metal without washing out
    // the LED itself.
    if (lit)
    {
        g.setColour (colour.withAlpha (0.35f));
        g.fillEllipse (r.expanded (radius * 0.9f));
    }
    // An unlit LED keeps its hue but is strongly darkened, so its colour can still be told.
    const auto lens = lit ? colour.brighter (0.3f) : colour.darker (0.75f);
    g.setGradientFill (juce::ColourGradient (lens.brighter (0.5f), r.getX(), r.getY(), lens, r.getCentreX(), r.getCentreY(), true));
    g.fillEllipse (r);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.8f : 0.35f));
    g.fillEllipse (c.x - radius * 0.5f, c.y - radius * 0.6f, radius * 0.5f, radius * 0.45f);
}

void Weave (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cloth)
{
    // The clip cuts the threads at the edge of the cloth, where the light line one pixel beside a
    // dark one could stick out. The caller's clip returns when the function ends.
    juce::Graphics::ScopedSaveState s (g);
    g.reduceClipRegion (area.toNearestInt());
    g.setGradientFill (juce::ColourGradient (cloth.brighter (0.1f), 0.0f, area.getY(), cloth.darker (0.25f), 0.0f, area.getBottom(), false));
    g.fillRect (area);
    // Two sets of threads, a light and a dark line per pitch.
    for (float x = area.getX(); x < area.getRight(); x += 3.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        g.drawVerticalLine ((int) x, area.getY(), area.getBottom());
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.drawVerticalLine ((int) x + 1, area.getY(), area.getBottom());
    }
    for (float y = area.getY(); y < area.getBottom(); y += 3.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.drawHorizontalLine ((int) y, area.getX(), area.getRight());
    }
    // Inner shadow under the frame.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, area.getY(), juce::Colours::transparentBlack,
                                             0.0f, area.getY() + 8.0f, false));
    g.fillRect (area.withHeight (8.0f));
}

// Looks for the largest size, in steps of 0.5 down from height, at which the text fits the width.
// It gives up at minHeight, so the text may still be too wide and the caller has to deal with
// that. A height already at or below minHeight is returned unchanged.
float FittedHeight (const juce::String& text, float width, float height, float minHeight, bool bold)
{
    float h = height;
    while (h > minHeight && sans (h, bold).getStringWidthFloat (text) > width)
        h -= 0.5f;
    return h;
}

// Shrinks the text first, then shortens it, so words are lost only when the smallest size is not
// enough. The text is taken by value because it may be cut here.
void FitText (juce::Graphics& g, juce::String text, juce::Rectangle<float> area, float height, float minHeight, bool bold,
              juce::Colour ink, juce::Justification justification)
{
    // The height of the area limits the size too. In a low area the size can therefore start under
    // minHeight, and the text is then not shrunk but only shortened.
    const float limit = juce::jmin (height, area.getHeight());
    float h = FittedHeight (text, area.getWidth(), limit, minHeight, bold);
    // Still too wide at the smallest size: drop words from the end.
    while (sans (h, bold).getStringWidthFloat (text) > area.getWidth() && text.containsChar (' '))
        text = text.upToLastOccurrenceOf (" ", false, false).trimEnd();
    // Reached with a single long word or when dropping words was not enough. It removes one
    // character at a time and stops at the last one, so a text does not vanish completely.
    while (sans (h, bold).getStringWidthFloat (text) > area.getWidth() && text.length() > 1)
        text = text.dropLastCharacters (1);
    g.setFont (sans (h, bold));
    // The copy 1 px lower contrasts with the ink, black under light ink and white under dark,
    // which makes the letters look printed into the surface. It is drawn first so the ink stays on
    // top.
    g.setColour ((ink.getPerceivedBrightness() > 0.5f ? juce::Colours::black : juce::Colours::white).withAlpha (0.35f));
    g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
    g.setColour (ink);
    g.drawText (text, area, justification, false);
}

void PaintPanel (juce::Graphics& g, juce::Rectangle<float> area, const Model& m, const std::vector<Control>& controls)
{
    // There is no default case, so a value outside these four paints nothing. A new shape needs a
    // painter here and another in PaintModule.
    switch (m.shape)
    {
        case Shape::Stompbox: paintStompPanel (g, area, m, controls); break;
        case Shape::AmpHead:  paintAmpPanel (g, area, m, controls); break;
        case Shape::Cabinet:  paintCabinetPanel (g, area, m, controls); break;
        case Shape::Rack:     paintRackPanel (g, area, m, controls); break;
    }
}

void PaintModule (juce::Graphics& g, juce::Rectangle<float> area, const Model& m)
{
    switch (m.shape)
    {
        case Shape::Stompbox: moduleStomp (g, area, m); break;
        case Shape::AmpHead:  moduleAmp (g, area, m); break;
        case Shape::Cabinet:  moduleCabinet (g, area, m); break;
        case Shape::Rack:     moduleRack (g, area, m); break;
    }
}

void PaintStack (juce::Graphics& g, juce::Rectangle<float> area, const Model& amp, const Model& cabinet)
{
    // Rounding puts the seam on a whole pixel. The cabinet starts 1 px higher and is painted
    // second, so no gap shows: a height of 100 gives a head of 40 and a cabinet from 39 to 100.
    // The shape of the two models is not looked at.
    const float headHeight = std::round (area.getHeight() * 0.4f);
    moduleAmp (g, area.withHeight (headHeight), amp);
    moduleCabinet (g, area.withTrimmedTop (headHeight - 1.0f), cabinet);
}
} // namespace EffectGear
