#pragma once

#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The small L&R switch on the stereo field: lit while the position is left and right. Every press
// reports 0 and the mediator decides; the movable field drags it sideways.
class LandRSelector : public juce::Component, public PSRColleague
{
public:
    LandRSelector();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LandRSelector)
};
} // namespace Riffolo
