#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// A faint bracket along the bottom of the stereo field between the L and R pictures of L&R. It
// takes no mouse input; "ValueL" and "ValueR" are kept inside their live limits.
class LandRBar : public PSRParameterColleague, public juce::Component
{
public:
    LandRBar();

    void paint (juce::Graphics&) override;
    bool hitTest (int, int) override { return false; }

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 6; }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    ParameterDescription m_aDescriptions[6];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LandRBar)
};
} // namespace Riffolo
