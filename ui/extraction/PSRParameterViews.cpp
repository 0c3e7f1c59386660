/*
 * Builds the two slider-and-text pages of the lower panel and connects them to the mediator. The
 * constructors create the controls in the order of the layout tables, and from then on a control
 * is known by its index: placing, tab order and registration all rely on it. Setting the mediator
 * hands over the sliders as colleagues under their slot numbers, then the text fields. The page
 * keeps ownership of its controls, and its destructor takes the text fields back from the
 * mediator, which therefore has to outlive a registered page.
 */
#include "ui/extraction/PSRParameterViews.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPanelLayout.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
using PSRPanelLayout::kDetailLabels;
using PSRPanelLayout::kDetailSliders;
using PSRPanelLayout::kEasyLabels;
using PSRPanelLayout::kEasySliders;

// The background is transparent so that the slider track drawn in the page picture stays visible
// beneath the control.
std::unique_ptr<DummySliderH> makeSlider (const char* name)
{
    auto slider = std::make_unique<DummySliderH> (name);
    slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    slider->setColour (juce::Slider::thumbColourId, juce::Colour (SelectedColour));
    slider->setColour (juce::Slider::trackColourId, juce::Colour (SelectedColour));
    slider->setWantsKeyboardFocus (true);
    return slider;
}

std::unique_ptr<juce::Label> makeLabel (const char* name, juce::Label::Listener* listener)
{
    auto label = std::make_unique<juce::Label> (name, "label");
    label->setFont (FontManager::menuLabel());
    label->setJustificationType (juce::Justification::centred);
    // One click or a double click opens the editor; the last false means that losing the focus
    // keeps the typed text instead of discarding it.
    label->setEditable (true, true, false);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (TextColour));
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::black);
    label->addListener (listener);
    label->setWantsKeyboardFocus (true);
    return label;
}
} // namespace

// The labels are still alive here, since members are destroyed only after this body, so the
// mediator can still look them up while letting go of them.
PSRParameterPage::~PSRParameterPage()
{
    if (m_pMediator != nullptr)
        for (auto& label : m_apLabels)
            m_pMediator->removeLabelComponent (label.get());
    for (auto& label : m_apLabels)
        label->removeListener (this);
}

void PSRParameterPage::paint (juce::Graphics& g)
{
    Picture::DrawInto (g, m_imgBackground, { 0, 0, 770, 80 });
}

// The call order fixes the slider's index. The returned reference stays good when the vector
// grows, because the vector moves only the owning pointers.
DummySliderH& PSRParameterPage::addSlider (const char* name)
{
    auto& slider = *m_apSliders.emplace_back (makeSlider (name));
    addAndMakeVisible (slider);
    return slider;
}

juce::Label& PSRParameterPage::addLabel (const char* name)
{
    auto& label = *m_apLabels.emplace_back (makeLabel (name, this));
    addAndMakeVisible (label);
    return label;
}

// Indexes are not checked: count may exceed neither the tables nor the controls already added.
void PSRParameterPage::placeFields (const PSRPanelLayout::Place* sliders, const PSRPanelLayout::Place* labels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        m_apSliders[i]->setBounds (sliders[i].bounds.toRectangle());
        m_apLabels[i]->setBounds (labels[i].bounds.toRectangle());
    }
}

// Numbering starts at 1 because JUCE reads 0 as no explicit order. On the detail page the 13
// components get 1 to 13, with the area selector fifth.
void PSRParameterPage::setFocusOrder (std::initializer_list<juce::Component*> order)
{
    int next = 1;
    for (auto* component : order)
        component->setExplicitFocusOrder (next++);
}

// The callers pass a local array, so rows is valid only during this call.
void PSRParameterPage::registerWith (PSRMediator* mediator, const PSRMediator::RegistInfo* rows, int count)
{
    m_pMediator = mediator;
    if (mediator == nullptr)
        return;
    mediator->registerColleagues (rows, count);
    for (auto& label : m_apLabels)
        mediator->addLabelComponent (label.get());
}

// --- PSRDetailParameterView -------------------------------------------------------------------

PSRDetailParameterView::PSRDetailParameterView()
{
    for (const auto& place : kDetailSliders)
        addSlider (place.name);
    m_pArea = std::make_unique<AreaSelector>();
    addAndMakeVisible (*m_pArea);
    for (const auto& place : kDetailLabels)
        addLabel (place.name);

    // Focus order: each slider before its text, the beam buttons after the band.
    m_pArea->setWantsKeyboardFocus (true);
    setFocusOrder ({ m_apSliders[0].get(), m_apLabels[0].get(), m_apSliders[1].get(), m_apLabels[1].get(), m_pArea.get(),
                     m_apSliders[2].get(), m_apLabels[2].get(), m_apSliders[3].get(), m_apLabels[3].get(),
                     m_apSliders[4].get(), m_apLabels[4].get(), m_apSliders[5].get(), m_apLabels[5].get() });
    m_imgBackground = Picture::Load ("psr_019_expertBackground");
    // Setting the size calls resized() at once, which indexes the sliders and labels and uses
    // m_pArea, so this has to stay after all of them are built.
    setSize (770, 80);
}

void PSRDetailParameterView::resized()
{
    placeFields (kDetailSliders, kDetailLabels, 6);
    m_pArea->setBounds (107, 58, 237, 17);
}

// Each index follows kDetailSliders, for example 3 is the width slider. Reordering that table
// means changing these rows too, and the count below has to match them.
void PSRDetailParameterView::setMediator (PSRMediator* mediator)
{
    const PSRMediator::RegistInfo rows[] {
        { PSRMediator::kModuleAreaSelector, m_pArea.get() },
        { PSRMediator::kModuleDetailEqLo, m_apSliders[0].get() },
        { PSRMediator::kModuleDetailEqHi, m_apSliders[1].get() },
        { PSRMediator::kModuleDetailDirection, m_apSliders[2].get() },
        { PSRMediator::kModuleDetailWidth, m_apSliders[3].get() },
        { PSRMediator::kModuleDetailGain, m_apSliders[4].get() },
        { PSRMediator::kModuleDetailLoHiBoost, m_apSliders[5].get() },
    };
    registerWith (mediator, rows, 7);
}

// --- PSREasyParameterView ---------------------------------------------------------------------

PSREasyParameterView::PSREasyParameterView()
{
    for (const auto& place : kEasySliders)
        addSlider (place.name);
    m_pCaption = std::make_unique<juce::Label> (juce::String(), "new label");
    // Added without being made visible, though resized() still gives it a place.
    addChildComponent (*m_pCaption);
    for (const auto& place : kEasyLabels)
        addLabel (place.name);
    setFocusOrder ({ m_apSliders[0].get(), m_apLabels[0].get(), m_apSliders[1].get(), m_apLabels[1].get(),
                     m_apSliders[2].get(), m_apLabels[2].get() });
    m_imgBackground = Picture::Load ("psr_014_easyBackground");
    setSize (770, 80);
}

void PSREasyParameterView::resized()
{
    placeFields (kEasySliders, kEasyLabels, 3);
    m_pCaption->setBounds (592, 8, 150, 24);
}

void PSREasyParameterView::setMediator (PSRMediator* mediator)
{
    // The slots are not in slider order: direction comes first here but is index 2 in
    // kEasySliders.
    const PSRMediator::RegistInfo rows[] {
        { PSRMediator::kModuleEasyDirection, m_apSliders[2].get() },
        { PSRMediator::kModuleEasyEqLo, m_apSliders[0].get() },
        { PSRMediator::kModuleEasyEqHi, m_apSliders[1].get() },
    };
    registerWith (mediator, rows, 3);
}
} // namespace Riffolo
