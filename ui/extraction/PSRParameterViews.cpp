#include "ui/extraction/PSRParameterViews.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
struct Place
{
    const char* name;
    juce::Rectangle<int> bounds;
};

const Place kDetailSliders[6] {
    { "sliderDetailEqLo", { 107, 13, 118, 10 } },      { "sliderDetailEqHi", { 225, 13, 118, 10 } },
    { "sliderDetailDirection", { 376, 21, 118, 10 } }, { "sliderDetailWidth", { 376, 48, 118, 10 } },
    { "sliderDetailGain", { 576, 21, 118, 10 } },      { "sliderDetailLoHiBoost", { 576, 48, 118, 10 } },
};
const Place kDetailLabels[6] {
    { "TextEditFreqLow", { 120, 29, 80, 14 } },  { "TextEditFreqHi", { 244, 29, 80, 14 } },
    { "TextEditDirection", { 503, 19, 40, 14 } }, { "TextEditWidth", { 503, 46, 40, 14 } },
    { "TextEditGain", { 703, 19, 40, 14 } },     { "TextEditLoHiBoost", { 703, 47, 40, 14 } },
};
const Place kEasySliders[3] {
    { "sliderEqLo", { 167, 36, 118, 10 } },
    { "sliderEqHi", { 285, 36, 118, 10 } },
    { "sliderEasyDirection", { 463, 36, 119, 10 } },
};
const Place kEasyLabels[3] {
    { "TextEditEasyFreqLow", { 185, 52, 80, 14 } },
    { "TextEditEasyFreqHi", { 303, 52, 80, 14 } },
    { "TextEditEasyDirection", { 482, 52, 80, 14 } },
};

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
    label->setEditable (true, true, false);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (TextColour));
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::black);
    label->addListener (listener);
    label->setWantsKeyboardFocus (true);
    return label;
}
} // namespace

PSRDetailParameterView::PSRDetailParameterView()
{
    for (const auto& place : kDetailSliders)
        addAndMakeVisible (*m_apSliders.emplace_back (makeSlider (place.name)));
    m_pArea = std::make_unique<AreaSelector>();
    addAndMakeVisible (*m_pArea);
    for (const auto& place : kDetailLabels)
        addAndMakeVisible (*m_apLabels.emplace_back (makeLabel (place.name, this)));

    // Focus order: each slider before its text, the beam buttons after the band.
    juce::Component* order[13] { m_apSliders[0].get(), m_apLabels[0].get(), m_apSliders[1].get(), m_apLabels[1].get(),
                                 m_pArea.get(),        m_apSliders[2].get(), m_apLabels[2].get(), m_apSliders[3].get(),
                                 m_apLabels[3].get(),  m_apSliders[4].get(), m_apLabels[4].get(), m_apSliders[5].get(),
                                 m_apLabels[5].get() };
    for (int i = 0; i < 13; ++i)
    {
        order[i]->setWantsKeyboardFocus (true);
        order[i]->setExplicitFocusOrder (i + 1);
    }
    m_imgBackground = Picture::Load ("psr_019_expertBackground");
    setSize (770, 80);
}

PSRDetailParameterView::~PSRDetailParameterView()
{
    if (m_pMediator != nullptr)
        for (auto& label : m_apLabels)
            m_pMediator->removeLabelComponent (label.get());
    for (auto& label : m_apLabels)
        label->removeListener (this);
}

void PSRDetailParameterView::paint (juce::Graphics& g)
{
    Picture::DrawInto (g, m_imgBackground, { 0, 0, 770, 80 });
}

void PSRDetailParameterView::resized()
{
    for (size_t i = 0; i < 6; ++i)
    {
        m_apSliders[i]->setBounds (kDetailSliders[i].bounds);
        m_apLabels[i]->setBounds (kDetailLabels[i].bounds);
    }
    m_pArea->setBounds (107, 58, 237, 17);
}

void PSRDetailParameterView::setMediator (PSRMediator* mediator)
{
    m_pMediator = mediator;
    if (mediator == nullptr)
        return;
    const PSRMediator::RegistInfo rows[] {
        { PSRMediator::kModuleAreaSelector, m_pArea.get() },
        { PSRMediator::kModuleDetailEqLo, m_apSliders[0].get() },
        { PSRMediator::kModuleDetailEqHi, m_apSliders[1].get() },
        { PSRMediator::kModuleDetailDirection, m_apSliders[2].get() },
        { PSRMediator::kModuleDetailWidth, m_apSliders[3].get() },
        { PSRMediator::kModuleDetailGain, m_apSliders[4].get() },
        { PSRMediator::kModuleDetailLoHiBoost, m_apSliders[5].get() },
    };
    mediator->registerColleagues (rows, 7);
    for (auto& label : m_apLabels)
        mediator->addLabelComponent (label.get());
}

// --- PSREasyParameterView ---------------------------------------------------------------------

PSREasyParameterView::PSREasyParameterView()
{
    for (const auto& place : kEasySliders)
        addAndMakeVisible (*m_apSliders.emplace_back (makeSlider (place.name)));
    m_pCaption = std::make_unique<juce::Label> (juce::String(), "new label");
    addChildComponent (*m_pCaption);
    for (const auto& place : kEasyLabels)
        addAndMakeVisible (*m_apLabels.emplace_back (makeLabel (place.name, this)));
    juce::Component* order[6] { m_apSliders[0].get(), m_apLabels[0].get(), m_apSliders[1].get(),
                                m_apLabels[1].get(),  m_apSliders[2].get(), m_apLabels[2].get() };
    for (int i = 0; i < 6; ++i)
        order[i]->setExplicitFocusOrder (i + 1);
    m_imgBackground = Picture::Load ("psr_014_easyBackground");
    setSize (770, 80);
}

PSREasyParameterView::~PSREasyParameterView()
{
    if (m_pMediator != nullptr)
        for (auto& label : m_apLabels)
            m_pMediator->removeLabelComponent (label.get());
    for (auto& label : m_apLabels)
        label->removeListener (this);
}

void PSREasyParameterView::paint (juce::Graphics& g)
{
    Picture::DrawInto (g, m_imgBackground, { 0, 0, 770, 80 });
}

void PSREasyParameterView::resized()
{
    for (size_t i = 0; i < 3; ++i)
    {
        m_apSliders[i]->setBounds (kEasySliders[i].bounds);
        m_apLabels[i]->setBounds (kEasyLabels[i].bounds);
    }
    m_pCaption->setBounds (592, 8, 150, 24);
}

void PSREasyParameterView::setMediator (PSRMediator* mediator)
{
    m_pMediator = mediator;
    if (mediator == nullptr)
        return;
    const PSRMediator::RegistInfo rows[] {
        { PSRMediator::kModuleEasyDirection, m_apSliders[2].get() },
        { PSRMediator::kModuleEasyEqLo, m_apSliders[0].get() },
        { PSRMediator::kModuleEasyEqHi, m_apSliders[1].get() },
    };
    mediator->registerColleagues (rows, 3);
    for (auto& label : m_apLabels)
        mediator->addLabelComponent (label.get());
}
} // namespace Riffolo
