#pragma once

#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The reduce/extract switch: "Value" 0 shows the extract picture, 1 the reduce picture. A press
// asks the mediator to toggle; the new mode comes back as "Value".
class ReduceExtractSelector : public juce::Component, public PSRColleague
{
public:
    ReduceExtractSelector();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override {}

    void setMediator (PSRMediator* mediator) override { m_pMediator = mediator; }
    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }
    double getParameter (int index) override { return m_parameters.getParameter (index); }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    juce::Image m_aImages[2];
    GenericParameter m_parameters;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReduceExtractSelector)
};
} // namespace Riffolo
