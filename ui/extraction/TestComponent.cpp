/*
 * Puts the panel together in stages. The constructor creates the controls, hands seven of them to
 * the movable field and pushes starting values; resized() sets fixed places; setMediator()
 * registers the modules and connects the facade. The field knows its controls by row number, and
 * setMediator() asks for them by the same number, so the constructor's row table and the module
 * table must change together.
 */
#include "ui/extraction/TestComponent.h"

#include "ui/extraction/DummySlider.h"
#include "ui/extraction/InsttypeSelector.h"
#include "ui/extraction/LandRBar.h"
#include "ui/extraction/LandRSelector.h"
#include "ui/extraction/LookAndFeelPSR.h"
#include "ui/extraction/MovableField.h"
#include "ui/extraction/PSRFacade.h"
#include "ui/extraction/PSRInstrumentSelector.h"
#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRParameterViews.h"
#include "ui/extraction/PositionArea.h"
#include "ui/extraction/ReduceExtractSelector.h"
#include "ui/extraction/ToggledContainer.h"

namespace Riffolo
{
namespace
{
// Gives the value a variable of its own, because setParameter() takes a non-const reference and a
// literal cannot bind to it. Whatever the colleague writes back is dropped.
void push (PSRColleague& colleague, int index, double value)
{
    colleague.setParameter (index, value);
}
} // namespace

TestComponent::TestComponent()
{
    m_pEasy = std::make_unique<PSREasyParameterView>();
    m_pDetail = std::make_unique<PSRDetailParameterView>();
    m_pField = std::make_unique<MovableField>();
    m_pField->setName ("movableField");
    addAndMakeVisible (*m_pEasy);
    addAndMakeVisible (*m_pDetail);
    addAndMakeVisible (*m_pField);
    const char* const sliderNames[4] { "sliderSpeakerRHi", "sliderSpeakerRLo", "sliderSpeakerLHi", "sliderSpeakerLLo" };
    for (size_t i = 0; i < 4; ++i)
    {
        m_apSpeakerSliders[i] = std::make_unique<DummySliderV> (sliderNames[i]);
        addAndMakeVisible (*m_apSpeakerSliders[i]);
    }
    m_pReduceExtract = std::make_unique<ReduceExtractSelector>();
    m_pBar = std::make_unique<LandRBar>();
    m_pSelectView = std::make_unique<PSRInstrumentSelectView>();
    m_pToggle = std::make_unique<ToggledContainer>();
    m_pArea = std::make_unique<PositionArea>();
    addAndMakeVisible (*m_pReduceExtract);
    addAndMakeVisible (*m_pBar);
    addAndMakeVisible (*m_pSelectView);
    addAndMakeVisible (*m_pToggle);
    addAndMakeVisible (*m_pArea);
    for (auto& picture : m_apPictures)
    {
        picture = std::make_unique<PSRInstrumentSelector>();
        picture->setSize (200, 362);
        addAndMakeVisible (*picture);
    }
    m_pLandR = std::make_unique<LandRSelector>();
    addAndMakeVisible (*m_pLandR);

    // Undoes addAndMakeVisible() for the speaker sliders, which keep their bounds but are not
    // shown.
    for (auto& slider : m_apSpeakerSliders)
        slider->setVisible (false);

    m_pLookAndFeel = std::make_unique<LookAndFeelPSR>();
    setLookAndFeel (m_pLookAndFeel.get());
    // Calls resized() at once, so every control must exist by now. It also gives the field the 770
    // by 330 that the next lines read.
    setSize (770, 510);

    // The pictures may lie anywhere across the field, on a fixed line each.
    const int w = m_pField->getWidth(), h = m_pField->getHeight();
    // Whole-number division: a height of 330 gives 206 - 25 = 181 for the pictures and 309 + 1 =
    // 310 for the switch. Equal lower and upper y limits below pin each control to its line.
    const int pictureY = h * 5 / 8 - 25, switchY = h * 15 / 16 + 1;
    // Row order becomes the field's object number: 0 to 2 are the left, centre and right pictures,
    // 3 is the L&R switch, 4 the single picture, 5 and 6 the L&R pair. The picture slots run in a
    // different order, so look a slot up here before using it.
    MovableField::RegisterInfo rows[7] {
        { m_apPictures[5].get(), 0, w, pictureY, pictureY }, { m_apPictures[3].get(), 0, w, pictureY, pictureY },
        { m_apPictures[4].get(), 0, w, pictureY, pictureY }, { m_pLandR.get(), 0, w, switchY, switchY },
        { m_apPictures[2].get(), 0, w, pictureY, pictureY }, { m_apPictures[1].get(), 0, w, pictureY, pictureY },
        { m_apPictures[0].get(), 0, w, pictureY, pictureY },
    };
    m_pField->registerInfos (rows, 7);
    m_pField->updated();

    push (*m_apPictures[5], 0, 1.0);
    push (*m_apPictures[3], 0, 8.0);
    push (*m_apPictures[4], 0, 4.0);
    // These numbers count from one: 2, 3 and 1 mean slots 1, 2 and 0, the L&R left, single and L&R
    // right pictures.
    for (int number : { 2, 3, 1 })
        push (*m_apPictures[(size_t) (number - 1)], 4, 0.0);

    for (int i = 0; i < 7; ++i)
        push (*m_pField->getObject (i), 3, i == 3 ? 304.0 : 0.0);
    // One range serves all six pictures, as they have the same size and limits. A span of 600, for
    // example, would give positions 150, 300 and 450. The switch is narrower, so it gets the
    // middle of its own range.
    const auto* range = m_pField->getObject (0)->getParameterDescription (1);
    const double a = range->minimum, b = range->maximum, span = b - a;
    const auto* switchRange = m_pField->getObject (3)->getParameterDescription (1);
    const double positions[7] { span / 4, span / 2, span * 3 / 4, (switchRange->minimum + switchRange->maximum) / 2,
                                span / 2, span / 4, span * 3 / 4 };
    for (int i = 0; i < 7; ++i)
        push (*m_pField->getObject (i), 0, positions[i]);

    // Half the picture's width plus its position, taken from the left and right pictures. With a
    // width of 200 and a span of 600 the two values are 100 + 150 = 250 and 100 + 450 = 550.
    push (*m_pBar, 0, m_apPictures[5]->getWidth() / 2 + span / 4);
    push (*m_pBar, 3, m_apPictures[4]->getWidth() / 2 + span * 3 / 4);

    // Slots 3 to 5 and the bar start hidden, which leaves the single picture, the L&R pair and the
    // switch showing.
    m_apPictures[5]->setVisible (false);
    m_apPictures[3]->setVisible (false);
    m_apPictures[4]->setVisible (false);
    m_pBar->setVisible (false);
}

// The explicit resets matter: by declaration order the pictures and the switch would be deleted
// before the field that refers to them.
TestComponent::~TestComponent()
{
    // Children go in creation order; the field first lets go of the controls it listens to.
    m_pEasy.reset();
    m_pDetail.reset();
    m_pField.reset();
    for (auto& slider : m_apSpeakerSliders)
        slider.reset();
    m_pReduceExtract.reset();
    m_pBar.reset();
    m_pSelectView.reset();
    m_pToggle.reset();
    m_pArea.reset();
    for (auto& picture : m_apPictures)
        picture.reset();
    m_pLandR.reset();
    // Detached before it is deleted, as a look and feel must not go while a component still uses
    // it.
    setLookAndFeel (nullptr);
    m_pLookAndFeel.reset();
}

// The layout is in fixed numbers and does not scale with the component: the field takes y 0 to 330
// and the lower pages 330 to 410.
void TestComponent::resized()
{
    // The toggle gets the same rectangle as the pages and lies above them, having been added
    // later. Its hitTest() claims only the small region, so the pages still get the other clicks.
    for (juce::Component* page : { (juce::Component*) m_pEasy.get(), (juce::Component*) m_pDetail.get(),
                                   (juce::Component*) m_pSelectView.get(), (juce::Component*) m_pToggle.get() })
        page->setBounds (0, 330, 770, 80);
    m_pField->setBounds (0, 0, 770, 330);
    m_pArea->setBounds (0, 0, 770, 330);
    m_apSpeakerSliders[0]->setBounds (671, 140, 10, 60);
    m_apSpeakerSliders[1]->setBounds (671, 205, 10, 60);
    m_apSpeakerSliders[2]->setBounds (112, 144, 10, 60);
    m_apSpeakerSliders[3]->setBounds (112, 208, 10, 60);
    m_pReduceExtract->setBounds (319, 4, 131, 24);
    m_pBar->setBounds (0, 311, 770, 8);
    const juce::Point<int> places[6] { { 180, 41 }, { 159, 41 }, { 150, 41 }, { 460, 41 }, { 436, 41 }, { 144, 41 } };
    for (size_t i = 0; i < 6; ++i)
        m_apPictures[i]->setBounds (places[i].x, places[i].y, 200, 362);
    m_pLandR->setBounds (355, 298, 43, 17);
    // Once registered, the field places the movable controls.
    m_pField->updated();
}

void TestComponent::setMediator (PSRMediator* mediator)
{
    m_pMediator = mediator;
    m_pSelectView->setMediator (mediator);
    m_pDetail->setMediator (mediator);
    // The easy page is never shown, but its controls still follow the engine.
    m_pEasy->setMediator (mediator);
    m_pEasy->setVisible (false);
    // The order sets the page numbers: 0 is the instrument strip, 1 the detail sliders.
    m_pToggle->addComponent (m_pSelectView.get());
    m_pToggle->addComponent (m_pDetail.get());
    if (mediator == nullptr)
        return;

    auto* field = m_pField.get();
    // Each of the field's seven controls is registered twice, once as the field's colleague and
    // once as the control itself. The left picture, for example, is row 0 under kModulePictureL
    // and slot 5 under kModuleInstrumentL.
    const PSRMediator::RegistInfo rows[18] {
        { PSRMediator::kModulePictureL, field->getColleague (0) },
        { PSRMediator::kModulePictureC, field->getColleague (1) },
        { PSRMediator::kModulePictureR, field->getColleague (2) },
        { PSRMediator::kModuleLandRSwitchPicture, field->getColleague (3) },
        { PSRMediator::kModuleFreePicture, field->getColleague (4) },
        { PSRMediator::kModuleLandRPictureL, field->getColleague (5) },
        { PSRMediator::kModuleLandRPictureR, field->getColleague (6) },
        { PSRMediator::kModuleInstrumentL, m_apPictures[5].get() },
        { PSRMediator::kModuleInstrumentC, m_apPictures[3].get() },
        { PSRMediator::kModuleInstrumentR, m_apPictures[4].get() },
        { PSRMediator::kModuleLandRSelector, m_pLandR.get() },
        { PSRMediator::kModuleInstrumentSingle, m_apPictures[2].get() },
        { PSRMediator::kModuleInstrumentLandRL, m_apPictures[1].get() },
        { PSRMediator::kModuleInstrumentLandRR, m_apPictures[0].get() },
        { PSRMediator::kModuleReduceExtract, m_pReduceExtract.get() },
        { PSRMediator::kModulePageSwitch, m_pToggle.get() },
        { PSRMediator::kModuleLandRBar, m_pBar.get() },
        { PSRMediator::kModulePositionArea, m_pArea.get() },
    };
    mediator->registerColleagues (rows, 18);
    // Comes last, so that what the facade passes to its delegate finds the colleagues registered.
    PSRFacade::getInstance()->setDelegate (mediator);
}
} // namespace Riffolo
