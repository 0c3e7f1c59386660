#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// A transparent overlay over the stereo field that shades the lit zones (left, centre, right) of
// the current position. It takes no mouse input.
class PositionArea : public juce::Component, public PSRParameterColleague
{
public:
    PositionArea();

    void paint (juce::Graphics&) override;
    bool hitTest (int, int) override { return false; }

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 8; }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

    // The zones as painted: left, centre, right (whether lit or not).
    juce::Rectangle<int> zone (int which);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PositionArea)
};
} // namespace Riffolo
