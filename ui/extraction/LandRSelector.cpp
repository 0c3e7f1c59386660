#include "ui/extraction/LandRSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
LandRSelector::LandRSelector()
{
    m_aImages[0] = Picture::Load ("psr_005_buttonLandR_off");
    m_aImages[1] = Picture::Load ("psr_005_buttonLandR_on");
    const ParameterDescription table[] {
        { "Value", 0.0, 2.0, 0.0 },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (43, 17);
}

void LandRSelector::paint (juce::Graphics& g)
{
    const int value = (int) m_parameters.getParameter (0);
    if (value == 0 || value == 1)
        Picture::Draw (g, m_aImages[value], 0, 0);
}

void LandRSelector::mouseDown (const juce::MouseEvent&)
{
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 0, 0.0);
}

void LandRSelector::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 0)
        repaint();
}

const IParameter::ParameterDescription* LandRSelector::getParameterDescription (int)
{
    return PSRPlaceholderDescription();
}
} // namespace Riffolo
