/*
 * Steps through the lower panel's pages, with the current page number held in parameter 0. A click
 * moves on by itself and reports to the mediator, while setParameter() takes a page number from
 * outside without reporting it, so the two do not echo each other.
 */
#include "ui/extraction/ToggledContainer.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPanelLayout.h"

namespace Riffolo
{
ToggledContainer::ToggledContainer()
{
    addAndMakeVisible (m_region);
    // The region is a child and receives the clicks itself; listening to it brings them to
    // mouseDown() here.
    m_region.addMouseListener (this, false);
    const ParameterDescription table[] {
        { "Value", 0.0, 1.0, 0.0 },
        { "MinValue", 0.0, 1.0, 0.0 },
        { "MaxValue", 0.0, 1.0, 0.0 },
    };
    m_parameters.addParameterDescriptions (table, 3);
    setSize (770, 80);
}

ToggledContainer::~ToggledContainer()
{
    m_region.removeMouseListener (this);
}

void ToggledContainer::addComponent (juce::Component* page)
{
    if (page == nullptr)
        return;
    m_apPages.add (page);
    const double n = (double) m_apPages.size();
    // The maximum of "Value" is the page count, which mouseDown() uses as its modulus, and not the
    // last page number. With two pages it is 2, while "MaxValue" defaults to 1.
    const ParameterDescription table[] {
        { "Value", 0.0, n, 0.0 },
        { "MinValue", 0.0, n, 0.0 },
        { "MaxValue", 0.0, n, n - 1.0 },
    };
    m_parameters.clearParameterDescriptions();
    m_parameters.addParameterDescriptions (table, 3);
    showPage (0);
}

// An index that matches no page hides them all.
void ToggledContainer::showPage (int index)
{
    for (int i = 0; i < m_apPages.size(); ++i)
        m_apPages[i]->setVisible (i == index);
}

bool ToggledContainer::hitTest (int x, int y)
{
    return m_region.getBounds().contains (x, y);
}

void ToggledContainer::mouseDown (const juce::MouseEvent&)
{
    const int n = (int) m_parameters.getParameterDescription (0)->maximum;
    if (n <= 0)
        return;
    // Wraps round: with two pages, 0 goes to 1 and 1 goes to (1 + 1) % 2 = 0.
    double value = (double) (((int) m_parameters.getParameter (0) + 1) % n);
    m_parameters.setParameter (0, value);
    showPage ((int) value);
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 0, value);
}

void ToggledContainer::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 0)
        showPage ((int) value);
}

void ToggledContainer::resized()
{
    m_region.setBounds (PSRPanelLayout::kPageKey.toRectangle());
    // The pages get their bounds elsewhere; this only makes them lay out their contents again.
    for (auto* page : m_apPages)
        page->resized();
}
} // namespace Riffolo
