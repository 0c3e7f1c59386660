#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// How an image toggle looks and answers. A switch (no cell width) draws the picture of "Value" 0 or
// 1, nothing for any other value, and every press reports 0 for the mediator to decide. A strip
// cuts its pictures into cells of the cell width, draws the cell of "Value" lit and reports the
// cell pressed.
struct ImageToggleLook
{
    const char* images[2]; // a switch: for "Value" 0 and 1; a strip: an unlit and a lit cell
    int width;
    int height;
    double value;          // "Value" at the start
    int cellWidth = 0;
};

// A control drawn from pictures that the mediator switches through "Value" (its first parameter).
class ImageToggle : public juce::Component, public PSRParameterColleague
{
public:
    explicit ImageToggle (const ImageToggleLook& look);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }
    std::string getValueExpression (int index, const double& value) override;
    const ParameterDescription* getParameterDescription (int index) override;

    // A strip's cells; none for a switch.
    const juce::Array<juce::Rectangle<int>>& getCells() const noexcept { return m_aCells; }

private:
    juce::Image m_aImages[2];
    juce::Array<juce::Rectangle<int>> m_aCells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageToggle)
};
} // namespace Riffolo
