/*
 * Sets up the image toggle as a strip of instrument types and places it on a page with its own
 * background. The page only hosts the strip; it is the strip that exchanges values with the
 * mediator.
 */
#include "ui/extraction/InsttypeSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPanelLayout.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
// The cell width of 60 at the end is what makes this a strip instead of a switch.
InsttypeSelector::InsttypeSelector()
    : ImageToggle ({ { "psr_insttype_button_off", "psr_insttype_button_on" }, 522, 37, 0.0, 60 })
{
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
        // The strip is registered under its module number; a null mediator is stored and registers
        // nothing.
        const PSRMediator::RegistInfo row { PSRMediator::kModuleInsttypeSelector, &m_strip };
        mediator->registerColleagues (&row, 1);
    }
}
} // namespace Riffolo
