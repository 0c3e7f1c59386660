#pragma once

#include "ui/extraction/AreaSelector.h"
#include "ui/extraction/DummySlider.h"
#include "ui/extraction/PSRColleague.h"
#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPanelLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Riffolo
{
// One page of the lower panel on its background picture: sliders with their text fields, which
// belong to the text-edit mediator while the page is registered.
class PSRParameterPage : public juce::Component, public PSRColleagueContainer, private juce::Label::Listener
{
public:
    ~PSRParameterPage() override;

    void paint (juce::Graphics&) override;

    juce::Label& getLabel (int index) noexcept { return *m_apLabels[(size_t) index]; }

protected:
    PSRParameterPage() = default;

    // Keeps the mediator and, when there is one, registers the page's colleagues and text fields.
    void registerWith (PSRMediator* mediator, const PSRMediator::RegistInfo* rows, int count);
    DummySliderH& addSlider (const char* name);
    juce::Label& addLabel (const char* name);
    // Puts the first count sliders and text fields where the layout places them.
    void placeFields (const PSRPanelLayout::Place* sliders, const PSRPanelLayout::Place* labels, size_t count);
    // Gives the components the tab order they are listed in, from 1.
    void setFocusOrder (std::initializer_list<juce::Component*> order);

    std::vector<std::unique_ptr<DummySliderH>> m_apSliders;
    std::vector<std::unique_ptr<juce::Label>> m_apLabels;
    juce::Image m_imgBackground;
    PSRMediator* m_pMediator = nullptr;

private:
    void labelTextChanged (juce::Label*) override {}
    friend struct PSRParameterPageTestAccess;
};

// The detail page of the lower panel: band, direction, width, gain and boost sliders with their
// text fields, and the beam type buttons.
class PSRDetailParameterView : public PSRParameterPage
{
public:
    PSRDetailParameterView();

    void resized() override;
    void setMediator (PSRMediator* mediator) override;

private:
    std::unique_ptr<AreaSelector> m_pArea;

    friend struct PSRParameterPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRDetailParameterView)
};

// The easy page: band and direction sliders with their text fields. Built and registered, but
// the editor keeps it hidden.
class PSREasyParameterView : public PSRParameterPage
{
public:
    PSREasyParameterView();

    void resized() override;
    void setMediator (PSRMediator* mediator) override;

private:
    std::unique_ptr<juce::Label> m_pCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSREasyParameterView)
};
} // namespace Riffolo
