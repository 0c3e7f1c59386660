/*
 * Holds eight position parameters and tints the zones that are switched on. Parameters 0 to 2 are
 * the switches for left, centre and right, 3 is the overlap, and 4 to 7 are the bounds from which
 * zone() works out its rectangles.
 */
#include "ui/extraction/PositionArea.h"

#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
PositionArea::PositionArea() : juce::Component ("PositionArea")
{
    const ParameterDescription table[] {
        { "Left", 0.0, 1.0, 1.0 },      { "Center", 0.0, 1.0, 0.0 },   { "Right", 0.0, 1.0, 1.0 },
        { "Overwrap", 0.0, 500.0, 30.0 }, { "MinL", 0.0, 1000.0, 110.0 }, { "MaxL", 0.0, 1000.0, 330.0 },
        { "MinR", 0.0, 1000.0, 440.0 }, { "MaxR", 0.0, 1000.0, 660.0 },
    };
    m_parameters.addParameterDescriptions (table, 8);
    setSize (770, 330);
}

// Widens each zone by the overlap on both sides. With the defaults, left covers x 80 to 360,
// centre 300 to 470 and right 410 to 690, so neighbours share 60 points.
juce::Rectangle<int> PositionArea::zone (int which)
{
    auto& p = m_parameters;
    const int o = (int) p.getParameter (3), minL = (int) p.getParameter (4), maxL = (int) p.getParameter (5);
    const int minR = (int) p.getParameter (6), maxR = (int) p.getParameter (7), h = getHeight();
    switch (which)
    {
        case 0:  return { minL - o, 0, maxL - minL + 2 * o, h };
        case 1:  return { maxL - o, 0, minR - maxL + 2 * o, h };
        default: return { minR - o, 0, maxR - minR + 2 * o, h };
    }
}

void PositionArea::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (TextColour).withAlpha ((juce::uint8) 0x23));
    // Where two lit zones overlap, the translucent tint is laid twice and looks stronger.
    for (int i = 0; i < 3; ++i)
        if ((int) m_parameters.getParameter (i) == 1)
            g.fillRect (zone (i));
}

void PositionArea::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    // Only the switches trigger a repaint; a new bound or overlap shows with the next one.
    if (index >= 0 && index <= 2)
        repaint();
}

const IParameter::ParameterDescription* PositionArea::getParameterDescription (int)
{
    return PSRPlaceholderDescription();
}
} // namespace Riffolo
