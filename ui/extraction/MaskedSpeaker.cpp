/*
 * Draws a movable cover over a speaker face seen in perspective and turns drags on it into
 * parameter values. A drag is projected onto the face's left edge, scaled to the parameter limits
 * and reported; the cover moves when the mediator pushes "Value" back through setParameter. Hover
 * and press states travel the same way. The geometry works with a fraction of the face height, 0
 * at the bottom and 1 at the top, while the parameters keep the mediator's own units.
 */
#include "ui/extraction/MaskedSpeaker.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
MaskedSpeaker::MaskedSpeaker()
{
    const ParameterDescription table[] {
        { "Value", 0.0, 1.0, 0.0 },    { "MinValue", 0.0, 1.0, 0.0 }, { "MaxValue", 0.0, 1.0, 1.0 },
        { "Interval", 0.0, 1.0, 1.0 }, { "State", 0.0, 2.0, 0.0 },    { "TypeReverse", 0.0, 1.0, 1.0 },
    };
    m_parameters.addParameterDescriptions (table, 6);
    m_pCursor = std::make_unique<MouseCursorState> (this);
    setSize (193, 279);
    setValue (0.5f);
}

MaskedSpeaker::~MaskedSpeaker() = default;

juce::Image MaskedSpeaker::getFromResource (const juce::String& name)
{
    return Picture::Load (name);
}

void MaskedSpeaker::setAreaInfo (const AreaInfo& area)
{
    m_area = area;
    // One picture per drawn state. Where none is valid, paint fills the cover with that state's
    // colour instead.
    for (int i = 0; i < 3; ++i)
        m_aImages[i] = getFromResource (m_area.imageName[i]);
    // The area has to be stored before this call, which takes its bounds and corners from it. The
    // edge starts at the upper bound until the next push of "Value".
    setValue (m_area.upperBound);
    updateLabel();
}

// The cover always lies over the passband, between this edge and the middle of the face: the band
// is what both modes act on (kept or taken out), whichever mode the unit is in.
bool MaskedSpeaker::isReversed()
{
    return m_area.type == 1;
}

void MaskedSpeaker::setValue (float value)
{
    m_fValue = juce::jlimit (m_area.lowerBound, juce::jmax (m_area.lowerBound, m_area.upperBound), value);
    valueToPath (m_valuePath, m_fValue);
    // The area that answers the mouse keeps at least 0.2 of the face height from its bound, so a
    // nearly closed cover can still be grabbed. With an upper bound of 1 and a reversed cover at
    // 0.95, the drawn part starts at 0.95 but the hit area at 0.8.
    if (isReversed())
        valueToPath (m_hitPath, juce::jmin (m_area.upperBound - 0.2f, m_fValue));
    else
        valueToPath (m_hitPath, juce::jmax (m_area.lowerBound + 0.2f, m_fValue));
    repaint();
}

void MaskedSpeaker::valueToPath (juce::Path& path, float v)
{
    const auto& a = m_area;
    // The two sides are interpolated separately because they differ in height. A left side from
    // 200 at the bottom to 40 at the top puts the fraction 0.25 at 200 - 40 = 160.
    const float yL = a.leftBottomY + v * (a.leftTopY - a.leftBottomY);
    const float yR = a.rightBottomY + v * (a.rightTopY - a.rightBottomY);
    path.clear();
    path.startNewSubPath (a.leftX, yL);
    if (! isReversed())
    {
        path.lineTo (a.leftX, a.leftBottomY);
        path.lineTo (a.rightX, a.rightBottomY);
    }
    else
    {
        path.lineTo (a.leftX, a.leftTopY);
        path.lineTo (a.rightX, a.rightTopY);
    }
    path.lineTo (a.rightX, yR);
    path.closeSubPath();
}

double MaskedSpeaker::projectToEdge (juce::Point<float> p) const
{
    // The top and bottom edges, extended, meet at a vanishing point (vx, vy); the line from there
    // through the mouse is followed to the left edge. Take a left side from y 0 to 200 at x 0 and
    // a right side from 50 to 150 at x 100: t is 2 and the point is (200, 100). A mouse at (100,
    // 75) then projects to y 50, which is the fraction 0.75. The two edges must not be parallel,
    // or t has no value.
    const auto& a = m_area;
    const double t = (double) (a.leftBottomY - a.leftTopY)
                     / ((double) (a.rightTopY - a.leftTopY) - (double) (a.rightBottomY - a.leftBottomY));
    const double vx = a.leftX + t * (a.rightX - a.leftX);
    const double vy = a.leftTopY + t * (a.rightTopY - a.leftTopY);
    const double y = (p.y - vy) * (vx - a.leftX) / (vx - p.x) + vy;
    return (y - a.leftBottomY) / (double) (a.leftTopY - a.leftBottomY);
}

int MaskedSpeaker::drawnState()
{
    // The clamp keeps the state a valid index into the area's three-entry tables.
    return juce::jlimit (0, 2, (int) m_parameters.getParameter (4));
}

// The label shows in the states whose label colour is not clear; it follows the state and the area
// as they change, so that painting only draws.
void MaskedSpeaker::updateLabel()
{
    if (m_pLabel == nullptr)
        return;
    const juce::Colour label (m_area.labelColour[drawnState()]);
    if (label.getAlpha() != 0)
        m_pLabel->setColour (juce::Label::textColourId, label);
    m_pLabel->setVisible (label.getAlpha() != 0);
}

void MaskedSpeaker::setLabel (juce::Label* label)
{
    m_pLabel = label;
    updateLabel();
}

void MaskedSpeaker::paint (juce::Graphics& g)
{
    const int s = drawnState();
    g.setColour (juce::Colour (m_area.outlineColour[s]));
    g.strokePath (m_valuePath, juce::PathStrokeType (2.0f));
    if (m_aImages[s].isValid())
    {
        // The clip to the cover's shape ends with this scope.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (m_valuePath);
        // The outline colour set above would fade the picture.
        g.setOpacity (1.0f);
        Picture::DrawPart (g, m_aImages[s], getLocalBounds(), getLocalBounds());
    }
    else
    {
        g.setColour (juce::Colour (m_area.fillColour[s]));
        g.fillPath (m_valuePath);
    }
}

bool MaskedSpeaker::hitTest (int x, int y)
{
    // Outside the hit path the mouse goes to whatever lies behind the speaker.
    return m_hitPath.contains ((float) x, (float) y);
}

void MaskedSpeaker::report (int id, double value)
{
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, id, value);
}

// The cursor follows the mouse at once; the drawn state waits for the mediator's answer.
void MaskedSpeaker::reportMouseState (MouseCursorState::SelectState cursor, double state)
{
    m_pCursor->setMouseState (cursor);
    report (4, state);
}

void MaskedSpeaker::mouseEnter (const juce::MouseEvent&)
{
    reportMouseState (MouseCursorState::kDragAvailable, 1.0);
    repaint();
}

void MaskedSpeaker::mouseExit (const juce::MouseEvent&)
{
    reportMouseState (MouseCursorState::kNone, 0.0);
    repaint();
}

void MaskedSpeaker::mouseDown (const juce::MouseEvent&)
{
    reportMouseState (MouseCursorState::kDragging, 2.0);
    repaint();
}

void MaskedSpeaker::mouseUp (const juce::MouseEvent&)
{
    reportMouseState (MouseCursorState::kDragAvailable, 1.0);
}

void MaskedSpeaker::mouseDrag (const juce::MouseEvent& e)
{
    const double r = projectToEdge (e.position);
    const double minimum = m_parameters.getParameter (1), maximum = m_parameters.getParameter (2);
    // The fraction becomes a value in the mediator's units: with limits of 100 and 1100, 0.25
    // reports 350. The drag leaves the drawn edge alone; the answer moves it.
    report (0, minimum + r * (maximum - minimum));
}

void MaskedSpeaker::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 4)
        updateLabel();
    // New limits are only stored and take effect with the next push of "Value", "State" or
    // "TypeReverse", so they belong before the value.
    if (index == 0 || index == 4 || index == 5)
    {
        const double minimum = m_parameters.getParameter (1), maximum = m_parameters.getParameter (2);
        // This reverses the scaling in mouseDrag: 350 between 100 and 1100 gives 0.25. With an
        // empty range there is nothing to divide by, so the edge keeps its fraction and only the
        // paths are rebuilt.
        if (maximum > minimum)
            setValue ((float) ((m_parameters.getParameter (0) - minimum) / (maximum - minimum)));
        else
            setValue (m_fValue);
        repaint();
    }
}

const IParameter::ParameterDescription* MaskedSpeaker::getParameterDescription (int)
{
    return PSRPlaceholderDescription();
}
} // namespace Riffolo
