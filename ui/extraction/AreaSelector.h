#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Six lit or unlit image buttons of the beam type, exactly one lit. Cell i stands for value
// kOrder[i]. Presses go to the mediator; the value changes only when the mediator pushes it.
class AreaSelector : public juce::Component, public PSRParameterColleague
{
public:
    static constexpr int kOrder[6] = { 2, 1, 0, 5, 4, 3 };

    AreaSelector();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }

    const juce::Array<juce::Rectangle<int>>& getCells() const noexcept { return m_aCells; }
    // The cell a point lies in, or -1 (in a gap or outside).
    int cellAt (juce::Point<int> point) const;

private:
    juce::Image m_imgOn, m_imgOff;
    juce::Array<juce::Rectangle<int>> m_aCells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AreaSelector)
};
} // namespace Riffolo
