/*
 * Draws a switch or a strip of cells from two pictures and reports presses to the mediator.
 * Whether m_aCells is empty decides between the two throughout. A press does not change "Value"
 * itself: the picture changes when the mediator answers through setParameter.
 */
#include "ui/extraction/ImageToggle.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
ImageToggle::ImageToggle (const ImageToggleLook& look)
{
    m_aImages[0] = Picture::Load (look.images[0]);
    m_aImages[1] = Picture::Load (look.images[1]);
    double maxValue = 2.0;
    if (look.cellWidth > 0)
    {
        const int w = Picture::Width (m_aImages[1]), h = Picture::Height (m_aImages[1]);
        // A started cell counts as a whole one: a picture 130 wide with cells of 60 gives cells at
        // 0, 60 and 120, and the largest "Value" is 2.
        for (int x = 0; x < w; x += look.cellWidth)
            m_aCells.add ({ x, 0, look.cellWidth, h });
        maxValue = (double) juce::jmax (0, m_aCells.size() - 1);
    }
    const ParameterDescription table[] {
        { "Value", 0.0, maxValue, look.value },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (look.width, look.height);
}

void ImageToggle::paint (juce::Graphics& g)
{
    const int value = (int) m_parameters.getParameter (0);
    if (m_aCells.isEmpty())
    {
        // The test also guards the array index, since "Value" is stored without clamping.
        if (value == 0 || value == 1)
            Picture::Draw (g, m_aImages[value], 0, 0);
        return;
    }
    for (int i = 0; i < m_aCells.size(); ++i)
    {
        // The last cell is cut at the picture's edge.
        const auto cell = m_aCells[i].getIntersection (Picture::Bounds (m_aImages[1]));
        Picture::DrawPart (g, m_aImages[i == value ? 1 : 0], cell, cell);
    }
}

void ImageToggle::mouseDown (const juce::MouseEvent& e)
{
    if (m_pMediator == nullptr)
        return;
    if (m_aCells.isEmpty())
    {
        m_pMediator->setParameterFrom (this, 0, 0.0);
        return;
    }
    // A press to the right of the last cell reports nothing.
    for (int i = 0; i < m_aCells.size(); ++i)
        if (m_aCells[i].contains (e.getPosition()))
        {
            m_pMediator->setParameterFrom (this, 0, (double) i);
            return;
        }
}

void ImageToggle::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    // Painting reads only "Value", so new limits need no repaint.
    if (index == 0)
        repaint();
}

// A switch's values have no words of their own.
std::string ImageToggle::getValueExpression (int index, const double& value)
{
    // A strip formats the number itself, such as " 2.0" for cell 2.
    return m_aCells.isEmpty() ? std::string() : m_parameters.getValueExpression (index, value);
}

const IParameter::ParameterDescription* ImageToggle::getParameterDescription (int index)
{
    return m_aCells.isEmpty() ? PSRPlaceholderDescription() : m_parameters.getParameterDescription (index);
}
} // namespace Riffolo
