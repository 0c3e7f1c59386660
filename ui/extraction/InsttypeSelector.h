#pragma once

#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The strip of instrument types under the stereo field: one 60-point cell per type, the cell of
// "Value" lit. A press reports the type of its cell.
class InsttypeSelector : public juce::Component, public PSRColleague
{
public:
    InsttypeSelector();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override {}

    void setMediator (PSRMediator* mediator) override { m_pMediator = mediator; }
    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }
    double getParameter (int index) override { return m_parameters.getParameter (index); }
    std::string getValueExpression (int index, const double& value) override { return m_parameters.getValueExpression (index, value); }
    const ParameterDescription* getParameterDescription (int index) override { return m_parameters.getParameterDescription (index); }

    const juce::Array<juce::Rectangle<int>>& getCells() const noexcept { return m_aCells; }

private:
    juce::Image m_imgOn, m_imgOff;
    juce::Array<juce::Rectangle<int>> m_aCells;
    juce::Array<int> m_aTypes;
    GenericParameter m_parameters;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InsttypeSelector)
};

// The lower panel's page with the type strip on its background.
class PSRInstrumentSelectView : public juce::Component, public PSRColleagueContainer
{
public:
    PSRInstrumentSelectView();

    void paint (juce::Graphics&) override;
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

    InsttypeSelector& getStrip() noexcept { return m_strip; }

private:
    InsttypeSelector m_strip;
    juce::Image m_imgBackground;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRInstrumentSelectView)
};
} // namespace Riffolo
