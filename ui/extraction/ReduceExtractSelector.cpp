#include "ui/extraction/ReduceExtractSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
ReduceExtractSelector::ReduceExtractSelector()
{
    m_aImages[0] = Picture::Load ("psr_006_buttonReduceExtract_on");
    m_aImages[1] = Picture::Load ("psr_006_buttonReduceExtract_off");
    const ParameterDescription table[] {
        { "Value", 0.0, 2.0, 1.0 },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (131, 24);
}

void ReduceExtractSelector::paint (juce::Graphics& g)
{
    const int value = (int) m_parameters.getParameter (0);
    if (value == 0 || value == 1)
        Picture::Draw (g, m_aImages[value], 0, 0);
}

void ReduceExtractSelector::mouseDown (const juce::MouseEvent&)
{
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 0, 0.0);
}

void ReduceExtractSelector::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 0)
        repaint();
}

const IParameter::ParameterDescription* ReduceExtractSelector::getParameterDescription (int)
{
    return PSRPlaceholderDescription();
}
} // namespace Riffolo
