/*
 * Keeps two x positions, left and right, inside limits that can change at run time, and draws a
 * faint bracket between them. Limits go into the live descriptions, and later positions are
 * clamped against those.
 */
#include "ui/extraction/LandRBar.h"

#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
namespace
{
const IParameter::ParameterDescription kBarParameters[6] {
    { "ValueL", 0.0, 770.0, 185.0 },   { "MinValueL", 0.0, 770.0, 0.0 }, { "MaxValueL", 0.0, 770.0, 770.0 },
    { "ValueR", 0.0, 770.0, 585.0 },   { "MinValueR", 0.0, 770.0, 0.0 }, { "MaxValueR", 0.0, 770.0, 770.0 },
};
} // namespace

LandRBar::LandRBar() : juce::Component ("LandRBar")
{
    for (int i = 0; i < 6; ++i)
        m_aDescriptions[i] = kBarParameters[i];
    m_parameters.addParameterDescriptions (kBarParameters, 6);
    setSize (770, 40);
}

void LandRBar::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    switch (index)
    {
        case 0:
        case 3:
        {
            const auto& d = m_aDescriptions[index];
            // The clamped number goes back to the caller through the reference as well as into the
            // store: with limits of 0 and 770, a push of 800 leaves 770 in both. If the maximum
            // lies below the minimum, jmax makes the minimum the only allowed value.
            value = juce::jlimit (d.minimum, juce::jmax (d.minimum, d.maximum), value);
            m_parameters.setParameter (index, value);
            break;
        }
        case 1:
        case 2:
            // New limits do not move a position already stored; they apply from the next push of
            // it.
            m_aDescriptions[0].minimum = m_parameters.getParameter (1);
            m_aDescriptions[0].maximum = m_parameters.getParameter (2);
            break;
        case 4:
        case 5:
            m_aDescriptions[3].minimum = m_parameters.getParameter (4);
            m_aDescriptions[3].maximum = m_parameters.getParameter (5);
            break;
        default:
            break;
    }
}

const IParameter::ParameterDescription* LandRBar::getParameterDescription (int index)
{
    return index >= 0 && index < 6 ? &m_aDescriptions[index] : PSRPlaceholderDescription();
}

void LandRBar::paint (juce::Graphics& g)
{
    const float l = (float) m_parameters.getParameter (0), r = (float) m_parameters.getParameter (3);
    const float h = (float) getHeight();
    g.setColour (juce::Colour (TextColour).withAlpha (0.3f));
    // The sides and the bottom are drawn as pairs of thin lines, which overlap or lie a pixel
    // apart. With the left position at 185, the second line slants from 184 at the top to 185 at
    // the foot.
    g.drawLine (l, 0.0f, l, h - 1.0f, 1.0f);
    g.drawLine (l - 1.0f, 0.0f, l, h - 1.0f, 1.0f);
    g.drawLine (l, h - 1.0f, r, h - 1.0f, 1.0f);
    g.drawLine (l, h, r, h, 1.0f);
    g.drawLine (r, h - 1.0f, r, 0.0f, 1.0f);
    g.drawLine (r + 1.0f, h - 1.0f, r, 0.0f, 1.0f);
}
} // namespace Riffolo
