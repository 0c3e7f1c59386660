// Scroll bars, linear and rotary sliders without images, the progress bar and the level meter.
#include "ui/toolkit/CRFLookAndFeel.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/FontManager.h"

// Walks the outline clockwise from the top left, giving each corner either a quarter arc or a
// sharp point. cs must not exceed half of w or h, or the straight edges would run backwards;
// drawShinyButtonShape limits it before calling.
void createRoundedPath (juce::Path& path, float x, float y, float w, float h, float cs, bool curveTopLeft, bool curveTopRight,
                        bool curveBottomLeft, bool curveBottomRight)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float d = cs * 2.0f;
    const float right = x + w;
    const float bottom = y + h;

    if (curveTopLeft)
    {
        // Angles are measured clockwise from twelve o'clock, so this arc goes from nine to twelve.
        // With x and y at 0 and cs at 4 it runs from (0, 4) to (4, 0).
        path.startNewSubPath (x, y + cs);
        path.addArc (x, y, d, d, pi * 1.5f, pi * 2.0f);
    }
    else
    {
        path.startNewSubPath (x, y);
    }

    if (curveTopRight)
    {
        path.lineTo (right - cs, y);
        path.addArc (right - d, y, d, d, 0.0f, pi * 0.5f);
    }
    else
    {
        path.lineTo (right, y);
    }

    // The bottom right comes before the bottom left, the reverse of the parameter order, because
    // the path continues down the right side.
    if (curveBottomRight)
    {
        path.lineTo (right, bottom - cs);
        path.addArc (right - d, bottom - d, d, d, pi * 0.5f, pi);
    }
    else
    {
        path.lineTo (right, bottom);
    }

    if (curveBottomLeft)
    {
        path.lineTo (x + cs, bottom);
        path.addArc (x, bottom - d, d, d, pi, pi * 1.5f);
    }
    else
    {
        path.lineTo (x, bottom);
    }

    // Closing the path draws the left side, from the bottom left back up to the starting point.
    path.closeSubPath();
}

// Builds the outline once and uses it for both the gradient fill and the dark stroke, so the two
// match exactly.
void CRFLookAndFeel::drawShinyButtonShape (juce::Graphics& g, float x, float y, float w, float h, float maxCornerSize,
                                           const juce::Colour& baseColour, float strokeWidth, bool flatOnLeft, bool flatOnRight,
                                           bool flatOnTop, bool flatOnBottom)
{
    // A shape hardly larger than its own stroke is left out. This is also what makes a bar slider
    // at its minimum, where the width is 0, draw nothing.
    if (w <= strokeWidth * 1.1f || h <= strokeWidth * 1.1f)
        return;

    // Keeps opposite corners from overlapping: a shape 10 wide and 30 high with a maximum of 8
    // gets corners of 5.
    const float cs = juce::jmin (maxCornerSize, w * 0.5f, h * 0.5f);

    juce::Path outline;
    // A corner is rounded only if neither of the two sides meeting there is flat, so one flat side
    // squares two corners.
    createRoundedPath (outline, x, y, w, h, cs, ! (flatOnLeft || flatOnTop), ! (flatOnRight || flatOnTop),
                       ! (flatOnLeft || flatOnBottom), ! (flatOnRight || flatOnBottom));

    juce::ColourGradient gradient (baseColour.overlaidWith (juce::Colours::white.withAlpha (0.0f)), 0.0f, y,
                                   baseColour.overlaidWith (juce::Colours::blue.withAlpha (0.03f)), 0.0f, y + h, false);
    // The stops at 0.5 and 0.51 lie so close together that the light upper half breaks off in a
    // sharp line at mid height, which gives the glassy look.
    gradient.addColour (0.5, baseColour.overlaidWith (juce::Colours::white.withAlpha (0.2f)));
    gradient.addColour (0.51, baseColour.overlaidWith (juce::Colours::blue.withAlpha (0.07f)));
    g.setGradientFill (gradient);
    g.fillPath (outline);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (outline, juce::PathStrokeType (strokeWidth));
}

// Draws a house-shaped pentagon pointing up and turns it by direction quarter turns clockwise: 1
// points right, 2 down, 3 left and 4 up again. It turns about the centre of its square, so it
// stays in the same box.
void CRFLookAndFeel::drawGlassPointer (juce::Graphics& g, float x, float y, float diameter, const juce::Colour& colour,
                                       float outlineThickness, int direction)
{
    if (diameter <= outlineThickness)
        return;

    const float d = diameter;
    juce::Path p;
    p.startNewSubPath (x + d * 0.5f, y);
    p.lineTo (x + d, y + d * 0.5f);
    p.lineTo (x + d, y + d);
    p.lineTo (x, y + d);
    p.lineTo (x, y + d * 0.5f);
    p.closeSubPath();
    p.applyTransform (juce::AffineTransform::rotation ((float) direction * juce::MathConstants<float>::halfPi, x + d * 0.5f,
                                                       y + d * 0.5f));

    {
        // The gradients are set after the path has been turned and use the unturned box, so the
        // light comes from above whichever way the pointer faces.
        juce::ColourGradient fill (juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f)), 0.0f, y,
                                   juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f)), 0.0f, y + d, false);
        fill.addColour (0.4, juce::Colours::white.overlaidWith (colour));
        g.setGradientFill (fill);
        g.fillPath (p);
    }
    {
        // The shade spreads from the centre to a radius of 0.7 d, about the distance to the
        // corners of the box. It is clear up to half of that, so just the rim darkens.
        juce::ColourGradient shade (juce::Colours::transparentBlack, x + d * 0.5f, y + d * 0.5f,
                                    juce::Colours::black.withAlpha (colour.getFloatAlpha() * 0.5f * outlineThickness),
                                    x - d * 0.2f, y + d * 0.5f, true);
        shade.addColour (0.5, juce::Colours::transparentBlack);
        shade.addColour (0.7, juce::Colours::black.withAlpha (0.09f * outlineThickness));
        g.setGradientFill (shade);
        g.fillPath (p);
    }

    g.setColour (juce::Colours::black.withAlpha (colour.getFloatAlpha() * 0.5f));
    g.strokePath (p, juce::PathStrokeType (outlineThickness));
}

// Layers a vertical colour gradient, a white reflection, a dark rim and an outline. The reflection
// goes under the rim shade, so the edge stays dark where they meet.
void CRFLookAndFeel::drawGlassSphere (juce::Graphics& g, float x, float y, float diameter, const juce::Colour& colour,
                                      float outlineThickness)
{
    if (diameter <= outlineThickness)
        return;

    const float d = diameter;
    juce::Path circle;
    circle.addEllipse (x, y, d, d);

    {
        juce::ColourGradient fill (juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f)), 0.0f, y,
                                   juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f)), 0.0f, y + d, false);
        fill.addColour (0.4, juce::Colours::white.overlaidWith (colour));
        g.setGradientFill (fill);
        g.fillPath (circle);
    }

    // The reflection fades from white at 0.06 d to nothing at 0.3 d, before the ellipse ends at
    // 0.45 d, so its lower edge does not show.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, y + d * 0.06f, juce::Colours::transparentWhite, 0.0f,
                                             y + d * 0.3f, false));
    g.fillEllipse (x + d * 0.2f, y + d * 0.05f, d * 0.6f, d * 0.4f);

    {
        // Here the radius is 0.5 d, the edge of the circle itself, and the darkening begins at 0.7
        // of the way out.
        juce::ColourGradient shade (juce::Colours::transparentBlack, x + d * 0.5f, y + d * 0.5f,
                                    juce::Colours::black.withAlpha (colour.getFloatAlpha() * 0.5f * outlineThickness), x,
                                    y + d * 0.5f, true);
        shade.addColour (0.7, juce::Colours::transparentBlack);
        shade.addColour (0.8, juce::Colours::black.withAlpha (0.1f * outlineThickness));
        g.setGradientFill (shade);
        g.fillPath (circle);
    }

    g.setColour (juce::Colours::black.withAlpha (colour.getFloatAlpha() * 0.5f));
    g.drawEllipse (x, y, d, d, outlineThickness);
}

void CRFLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar& scrollbar, int width, int height,
                                          int buttonDirection, bool, bool, bool isButtonDown)
{
    const float w = (float) width;
    const float h = (float) height;
    juce::Path p;

    // Directions count clockwise from up: 0 up, 1 right, 2 down, 3 left. The corners are fractions
    // of the button's size, so the arrow scales with it; other values draw nothing.
    switch (buttonDirection)
    {
        case 0: p.addTriangle (0.5f * w, 0.3f * h, 0.2f * w, 0.8f * h, 0.8f * w, 0.8f * h); break;
        case 1: p.addTriangle (0.7f * w, 0.5f * h, 0.2f * w, 0.2f * h, 0.2f * w, 0.8f * h); break;
        case 2: p.addTriangle (0.5f * w, 0.7f * h, 0.2f * w, 0.2f * h, 0.8f * w, 0.2f * h); break;
        case 3: p.addTriangle (0.3f * w, 0.5f * h, 0.8f * w, 0.2f * h, 0.8f * w, 0.8f * h); break;
        default: return;
    }

    const auto thumb = scrollbar.findColour (juce::ScrollBar::thumbColourId);
    g.setColour (isButtonDown ? thumb.contrasting (0.2f) : thumb);
    g.fillPath (p);
}

// Fills the groove first, so it shows even when there is no thumb to draw, then paints the thumb
// in two coats.
void CRFLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                    bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (scrollbar.findColour (juce::ScrollBar::backgroundColourId));
    g.fillRect (x, y, width, height);

    // The inset depends on the bar's thickness and also shortens the thumb. At 4 it cancels the
    // overhang below, so a thumb at 100 of size 50 covers 100 to 150; at 3 it covers 99 to 151.
    const int inset = juce::jmin (width, height) > 15 ? 4 : 3;
    if (thumbSize <= 0)
        return;

    // The thumb overhangs its nominal range by 4 pixels at each end.
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<int> (x + inset, thumbStartPosition + inset - 4, width - 2 * inset, thumbSize - 2 * inset + 8)
                           : juce::Rectangle<int> (thumbStartPosition + inset - 4, y + inset, thumbSize - 2 * inset + 8, height - 2 * inset);

    g.setColour (scrollbar.findColour (juce::ScrollBar::thumbColourId));
    g.fillRect (thumb);

    // A second coat over the right (or lower) half, so a translucent thumb shows it denser.
    juce::Graphics::ScopedSaveState state (g);
    // The clip region is intersected with the current one and so can only shrink. In a bar 16 wide
    // the thumb covers 4 to 12 and the second coat falls on 8 to 12.
    if (isScrollbarVertical)
        g.reduceClipRegion (x + width / 2, y, width, height);
    else
        g.reduceClipRegion (x, y + height / 2, width, height);
    g.fillRect (thumb);
}

// Half the smaller side, at most 7: a slider of 100 by 10 gives 5. drawLinearSlider takes both the
// thumb size and the track thickness from it.
int CRFLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    return juce::jmin (7, slider.getWidth() / 2, slider.getHeight() / 2);
}

// Handles the bar style on its own and returns; the other styles get a track, then the thumbs
// their style calls for. Positions arrive as pixels, not as values.
void CRFLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle style,
                                       juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const bool enabled = slider.isEnabled();
    const bool over = (slider.isMouseOverOrDragging()) && enabled;
    const bool buttonDown = slider.isMouseButtonDown();

    if (style == juce::Slider::LinearBar)
    {
        auto base = slider.findColour (juce::Slider::thumbColourId);
        base = base.withMultipliedSaturation (enabled ? 1.0f : 0.5f).withMultipliedSaturation (0.9f);
        if (over || buttonDown)
            base = base.contrasting (0.2f);
        // The bar fills from x to the slider position. With the four sides flat there are no
        // rounded corners, whatever the height.
        drawShinyButtonShape (g, (float) x, (float) y, sliderPos - (float) x, (float) height, 0.0f, base,
                              enabled ? 0.9f : 0.3f, true, true, true, true);
        return;
    }

    const float r = (float) getSliderThumbRadius (slider);
    const auto track = slider.findColour (juce::Slider::trackColourId);
    const auto c1 = track.overlaidWith (juce::Colours::black.withAlpha (enabled ? 0.65f : 0.23f));
    const auto c2 = track.overlaidWith (juce::Colours::black.withAlpha (0.08f));

    juce::Path trackPath;
    if (slider.isHorizontal())
    {
        // The track is as thick as the thumb radius and centred across the slider. With y 0,
        // height 20 and r 7 it covers 6.5 to 13.5, and it extends r / 2 beyond each end of the
        // range.
        const float iy = (float) y + (float) height * 0.5f - r * 0.5f;
        trackPath.addRoundedRectangle ((float) x - r * 0.5f, iy, (float) width + r, r, 5.0f);
        g.setGradientFill (juce::ColourGradient (c1, 0.0f, iy, c2, 0.0f, iy + r - 2.0f, false));
    }
    else
    {
        const float ix = (float) x + (float) width * 0.5f - r * 0.5f;
        trackPath.addRoundedRectangle (ix, (float) y - r * 0.5f, r, (float) height + r, 5.0f);
        g.setGradientFill (juce::ColourGradient (c1, ix, 0.0f, c2, ix + r, 0.0f, false));
    }
    g.fillPath (trackPath);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (trackPath, juce::PathStrokeType (0.35f));

    // Keyboard focus shows as a stronger thumb colour, and pressing contrasts it more than
    // hovering does. A disabled slider gets neither.
    auto knob = slider.findColour (juce::Slider::thumbColourId)
                    .withMultipliedSaturation (slider.hasKeyboardFocus (false) && enabled ? 1.3f : 0.9f);
    const bool pressed = buttonDown && enabled;
    if (over || pressed)
        knob = knob.contrasting (pressed ? 0.2f : 0.1f);
    const float t = enabled ? 0.8f : 0.3f;
    const float d = r * 2.0f;
    const float fx = (float) x;
    const float fy = (float) y;
    const float fw = (float) width;
    const float fh = (float) height;

    switch (style)
    {
        case juce::Slider::LinearHorizontal:
            drawGlassPointer (g, sliderPos - r, fy + fh * 0.5f - r, d, knob, t, 2);
            break;
        case juce::Slider::LinearVertical:
            drawGlassPointer (g, fx + fw * 0.5f - r, sliderPos - r, d, knob, t, 2);
            break;
        // The three-value styles draw the sphere for the current value and fall through to the two
        // limit pointers, which therefore lie over it.
        case juce::Slider::ThreeValueVertical:
            drawGlassSphere (g, fx + fw * 0.5f - r, sliderPos - r, d, knob, t);
            [[fallthrough]];
        case juce::Slider::TwoValueVertical:
            // The minimum sits left of the centre pointing right, the maximum right of it pointing
            // left. The limits keep both in a narrow slider: with fx 0, fw 20 and d 14 they start
            // at 0 and 6.
            drawGlassPointer (g, juce::jmax (0.0f, fx + fw * 0.5f - d), minSliderPos - r, d, knob, t, 1);
            drawGlassPointer (g, juce::jmin (fx + fw * 0.5f, fx + fw - d), maxSliderPos - juce::jmin (fw * 0.4f, r), d, knob, t, 3);
            break;
        case juce::Slider::ThreeValueHorizontal:
            drawGlassSphere (g, sliderPos - r, fy + fh * 0.5f - r, d, knob, t);
            [[fallthrough]];
        case juce::Slider::TwoValueHorizontal:
            // The same arrangement turned on its side: the minimum lies above the centre pointing
            // down, the maximum below it pointing up, as four quarter turns bring it back upright.
            drawGlassPointer (g, minSliderPos - juce::jmin (fh * 0.4f, r), juce::jmax (0.0f, fy + fh * 0.5f - d), d, knob, t, 2);
            drawGlassPointer (g, maxSliderPos - r, juce::jmin (fy + fh * 0.5f, fy + fh - d), d, knob, t, 4);
            break;
        default:
            break;
    }
}

// Draws the full range as a background ring and the value as a second ring over it, in the same
// box and with the same hole. A slider that is not a CRFKnob takes the plain form, with both flags
// off.
void CRFLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto* knob = dynamic_cast<CRFKnob*> (&slider);
    const bool centreOrigin = knob != nullptr && knob->m_bCentreOrigin;
    const bool dragGuide = knob != nullptr && knob->m_bDragGuide;

    // Half the smaller side, less a margin of 2. Knobs under 26 pixels come out at 10 or less and
    // are not drawn.
    const float radius = (float) (juce::jmin (width / 2, height / 2) - 2);
    if (radius <= 10.0f)
        return;

    const float cx = (float) x + (float) width * 0.5f;
    const float cy = (float) y + (float) height * 0.5f;
    const juce::Rectangle<float> box (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);

    juce::Path background;
    background.addPieSegment (box, rotaryStartAngle, rotaryEndAngle, 0.6f);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillPath (background);

    // sliderPos is a proportion from 0 to 1. On a range from -135 to 135 degrees, 0.25 gives -67.5
    // degrees.
    const float valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto value = slider.findColour (juce::Slider::rotarySliderFillColourId).withAlpha (slider.isEnabled() ? 1.0f : 0.5f);
    juce::Path arc;

    if (centreOrigin)
    {
        g.setColour (value);
        // This mark at the top is drawn at every value. At the middle value the arc has no length,
        // and the mark is then what remains visible in the value colour.
        g.fillRect ((float) width * 0.5f - 0.7f, 2.0f, 2.0f, 5.0f);
        // The arc starts at the middle of the range and runs either way, so values below the
        // middle grow anticlockwise.
        arc.addPieSegment (box, rotaryStartAngle + (rotaryEndAngle - rotaryStartAngle) * 0.5f, valueAngle, 0.6f);
    }
    else
    {
        // The guide line appears while the button is held down on the knob, and only for knobs
        // whose arc starts at the beginning of the range.
        if (dragGuide && slider.isMouseOverOrDragging() && slider.isMouseButtonDown())
        {
            g.setColour (value.withAlpha (0.25f));
            g.drawLine (cx + 8.0f, cy - 0.5f, (float) width - 2.0f, cy - 1.0f, 2.0f);
        }
        arc.addPieSegment (box, rotaryStartAngle, valueAngle, 0.6f);
    }

    g.setColour (value);
    g.fillPath (arc);
}

// Returns a new label that the caller takes ownership of. The text editor colours are set on the
// label because it hands them to the editor it opens when the value is edited.
juce::Label* CRFLookAndFeel::createSliderTextBox (juce::Slider&)
{
    auto* label = new juce::Label ("n", {});
    label->setFont (FontManager::sliderTextBox());
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::highlightColourId, juce::Colour (Riffolo::ValueEditHighlightColour));
    label->setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    label->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Riffolo::ValueEditColour));
    return label;
}

void CRFLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar&, int width, int height, double progress,
                                      const juce::String&)
{
    g.fillAll (juce::Colours::black);

    // A negative value is the framework's "unknown progress": no bar and no number.
    if (progress < 0.0)
        return;

    // The bar keeps 3 pixels free on either side: at width 206 a progress of 0.5 gives 100 and 1.0
    // gives 200. The limit stops larger values from running past the right edge.
    const int barWidth = juce::jlimit (0, width - 3, (int) ((double) (width - 6) * progress));
    g.setColour (juce::Colour (Riffolo::SelectedColour));
    g.fillRect (3, 3, barWidth, height - 6);

    // Works out to an eighth of the height less one, so at height 40 the text area starts at y 4
    // and the number sits slightly below the middle.
    const int ty = (int) ((double) height * 0.5 - (double) height * 0.75 * 0.5) - 1;
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Helvetica", (float) height * 0.7f, juce::Font::bold));
    g.drawText (juce::String (juce::roundToInt (progress * 100.0)) + "%", 0, ty, width, height, juce::Justification::centred, false);
}

void CRFLookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.drawRoundedRectangle (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 3.0f, 1.0f);

    // Rounds to whole blocks: a level of 0.6 gives 4.2 and lights four. Levels above 1 light the
    // full row and negative ones none, with no need for a clamp.
    const int lit = juce::roundToInt (level * 7.0f);
    // The division is done in whole pixels so that the blocks are evenly spaced; the remainder
    // stays free at the right. Width 80 gives 74 / 7 = 10, with 4 pixels left over.
    const float blockWidth = (float) ((width - 6) / 7);

    for (int i = 0; i < 7; ++i)
    {
        // The seventh block is the peak light with a colour of its own. It needs lit to reach 7,
        // which happens above a level of about 0.93.
        if (i < 6)
            g.setColour (juce::Colour (i < lit ? Riffolo::MeterOnColour : Riffolo::MeterOffColour));
        else
            g.setColour (lit >= 7 ? juce::Colour (Riffolo::MeterPeakColour).withAlpha (0.8f) : juce::Colour (Riffolo::MeterOffColour));

        // Each block takes the middle 80 percent of its step. With a step of 10 the third one
        // starts at 3 + 20 + 1 = 24 and is 8 wide.
        g.fillRoundedRectangle (3.0f + (float) i * blockWidth + 0.1f * blockWidth, 3.0f, 0.8f * blockWidth, (float) height - 6.0f,
                                0.4f * blockWidth);
    }
}
