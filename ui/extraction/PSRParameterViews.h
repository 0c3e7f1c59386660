#pragma once

#include "ui/extraction/AreaSelector.h"
#include "ui/extraction/DummySlider.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Riffolo
{
// The detail page of the lower panel: band, direction, width, gain and boost sliders with their
// text fields, and the beam type buttons. The text fields belong to the text-edit mediator.
class PSRDetailParameterView : public juce::Component, public PSRColleagueContainer, private juce::Label::Listener
{
public:
    PSRDetailParameterView();
    ~PSRDetailParameterView() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

    DummySliderH& getSlider (int index) noexcept { return *m_apSliders[(size_t) index]; }
    juce::Label& getLabel (int index) noexcept { return *m_apLabels[(size_t) index]; }
    AreaSelector& getAreaSelector() noexcept { return *m_pArea; }

private:
    void labelTextChanged (juce::Label*) override {}

    std::vector<std::unique_ptr<DummySliderH>> m_apSliders;
    std::vector<std::unique_ptr<juce::Label>> m_apLabels;
    std::unique_ptr<AreaSelector> m_pArea;
    juce::Image m_imgBackground;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRDetailParameterView)
};

// The easy page: band and direction sliders with their text fields. Built and registered, but
// the editor keeps it hidden.
class PSREasyParameterView : public juce::Component, public PSRColleagueContainer, private juce::Label::Listener
{
public:
    PSREasyParameterView();
    ~PSREasyParameterView() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

    DummySliderH& getSlider (int index) noexcept { return *m_apSliders[(size_t) index]; }
    juce::Label& getLabel (int index) noexcept { return *m_apLabels[(size_t) index]; }

private:
    void labelTextChanged (juce::Label*) override {}

    std::vector<std::unique_ptr<DummySliderH>> m_apSliders;
    std::vector<std::unique_ptr<juce::Label>> m_apLabels;
    std::unique_ptr<juce::Label> m_pCaption;
    juce::Image m_imgBackground;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSREasyParameterView)
};
} // namespace Riffolo
