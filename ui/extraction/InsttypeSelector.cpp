#include "ui/extraction/InsttypeSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPanelLayout.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
InsttypeSelector::InsttypeSelector()
{
    m_imgOn = Picture::Load ("psr_insttype_button_on");
    m_imgOff = Picture::Load ("psr_insttype_button_off");
    const int w = Picture::Width (m_imgOn), h = Picture::Height (m_imgOn);
    for (int x = 0, i = 0; x < w; x += 60, ++i)
    {
        m_aCells.add ({ x, 0, 60, h });
        m_aTypes.add (i);
    }
    const ParameterDescription table[] {
        { "Value", 0.0, (double) juce::jmax (0, m_aCells.size() - 1), 0.0 },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (522, 37);
}

void InsttypeSelector::paint (juce::Graphics& g)
{
    const int value = (int) m_parameters.getParameter (0);
    const int lit = value >= 0 && value < m_aTypes.size() ? m_aTypes[value] : -1;
    for (int i = 0; i < m_aCells.size(); ++i)
    {
        // The last cell is cut at the picture's edge.
        const auto cell = m_aCells[i].getIntersection (Picture::Bounds (m_imgOn));
        Picture::DrawPart (g, m_aTypes[i] == lit ? m_imgOn : m_imgOff, cell, cell);
    }
}

void InsttypeSelector::mouseDown (const juce::MouseEvent& e)
{
    if (m_pMediator == nullptr)
        return;
    for (int i = 0; i < m_aCells.size(); ++i)
        if (m_aCells[i].contains (e.getPosition()))
        {
            m_pMediator->setParameterFrom (this, 0, (double) m_aTypes[i]);
            return;
        }
}

void InsttypeSelector::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 0)
        repaint();
}

// --- PSRInstrumentSelectView ------------------------------------------------------------------

PSRInstrumentSelectView::PSRInstrumentSelectView() : juce::Component ("PSRInstrumentSelectView")
{
    m_imgBackground = Picture::Load ("psr_019_instrumentSelectBackground");
    addAndMakeVisible (m_strip);
    setSize (770, 80);
}

void PSRInstrumentSelectView::paint (juce::Graphics& g)
{
    Picture::DrawInto (g, m_imgBackground, { 0, 0, 770, 80 });
}

void PSRInstrumentSelectView::resized()
{
    m_strip.setBounds (PSRPanelLayout::kInstrumentStrip.toRectangle());
}

void PSRInstrumentSelectView::setMediator (PSRMediator* mediator)
{
    m_pMediator = mediator;
    if (mediator != nullptr)
    {
        const PSRMediator::RegistInfo row { PSRMediator::kModuleInsttypeSelector, &m_strip };
        mediator->registerColleagues (&row, 1);
    }
}
} // namespace Riffolo
