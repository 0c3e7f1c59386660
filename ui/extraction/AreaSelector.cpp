/*
 * Draws a strip of image cells and lights the one that stands for the current value. A press goes
 * through kOrder to the mediator, and the picture changes when a value comes back through
 * setParameter.
 */
#include "ui/extraction/AreaSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
AreaSelector::AreaSelector()
{
    m_imgOn = Picture::Load ("psr_buttonArea_on");
    m_imgOff = Picture::Load ("psr_buttonArea_off");
    const int w = Picture::Width (m_imgOn), h = Picture::Height (m_imgOn);
    // Cells are 36 wide on a step of 40, so the 4 pixels between them belong to no cell. A
    // 237-pixel image gives six, starting at 0 to 200.
    for (int x = 0; x < w; x += 40)
        m_aCells.add ({ x, 0, 36, h });

    const ParameterDescription table[] {
        { "Value", 0.0, (double) juce::jmax (0, m_aCells.size() - 1), 0.0 },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (237, 17);
}

void AreaSelector::paint (juce::Graphics& g)
{
    const int value = (int) m_parameters.getParameter (0);
    // kOrder is its own inverse (value 0 gives cell 2, cell 2 gives value 0), so one table serves
    // painting and pressing.
    const int lit = value >= 0 && value < 6 ? kOrder[value] : -1;
    for (int i = 0; i < m_aCells.size(); ++i)
        Picture::DrawPart (g, i == lit ? m_imgOn : m_imgOff, m_aCells[i], m_aCells[i]);
}

int AreaSelector::cellAt (juce::Point<int> point) const
{
    for (int i = 0; i < m_aCells.size(); ++i)
        if (m_aCells[i].contains (point))
            return i;
    return -1;
}

void AreaSelector::mouseDown (const juce::MouseEvent& e)
{
    if (m_pMediator == nullptr)
        return;
    const int cell = cellAt (e.getPosition());
    if (cell >= 0 && cell < 6)
        m_pMediator->setParameterFrom (this, 0, (double) kOrder[cell]);
}

void AreaSelector::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 0)
        repaint();
}
} // namespace Riffolo
