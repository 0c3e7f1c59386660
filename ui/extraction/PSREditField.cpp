/*
 * Builds the panel and both speakers, gives them the one mediator and lets it initialise once they
 * are all connected.
 */
#include "ui/extraction/PSREditField.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/SpeakerView.h"
#include "ui/extraction/TestComponent.h"

namespace Riffolo
{
PSREditField::PSREditField()
{
    m_pPanel = std::make_unique<TestComponent>();
    m_pSpeakerL = std::make_unique<SpeakerViewL>();
    m_pSpeakerR = std::make_unique<SpeakerViewR>();
    addAndMakeVisible (*m_pPanel);
    addAndMakeVisible (*m_pSpeakerL);
    addAndMakeVisible (*m_pSpeakerR);
    // setSize calls resized(), which uses all three children, so they must exist by now.
    setSize (842, 510);

    auto mediator = std::make_unique<PSRMediator>();
    auto* m = mediator.get();
    m_pMediator = std::move (mediator);
    setMediator (m);
    m->initialize();
}

PSREditField::~PSREditField()
{
    // The children hold the mediator's plain pointer, so they go before it.
    m_pPanel.reset();
    m_pSpeakerL.reset();
    m_pSpeakerR.reset();
    m_pMediator.reset();
}

void PSREditField::setMediator (PSRMediator* mediator)
{
    m_pPanel->setMediator (mediator);
    m_pSpeakerL->setMediator (mediator);
    m_pSpeakerR->setMediator (mediator);
}

void PSREditField::resized()
{
    // The speakers overlap the panel's sides: the left one ends at 193 while the panel starts at
    // 36. Being added later, they lie in front.
    m_pPanel->setBounds (36, 0, 770, 510);
    m_pSpeakerL->setBounds (0, 53, 193, 279);
    m_pSpeakerR->setBounds (649, 53, 193, 279);
}
} // namespace Riffolo
