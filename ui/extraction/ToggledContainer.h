#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The page switch of the lower panel: a small region ("regionToggling") that steps through the
// pages; only the page of "Value" is visible. Clicks elsewhere pass to the pages below.
class ToggledContainer : public juce::Component, public PSRParameterColleague
{
public:
    ToggledContainer();
    ~ToggledContainer() override;

    // Appends a page (not owned, not a child) and shows page 0.
    void addComponent (juce::Component* page);

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }

private:
    void showPage (int index);

    juce::Array<juce::Component*> m_apPages;
    juce::Component m_region { "regionToggling" };

    friend struct ToggledContainerTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggledContainer)
};
} // namespace Riffolo
