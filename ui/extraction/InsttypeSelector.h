#pragma once

#include "ui/extraction/ImageToggle.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The strip of instrument types under the stereo field: one 60-point cell per type, the cell of
// "Value" lit. A press reports the type of its cell.
class InsttypeSelector : public ImageToggle
{
public:
    InsttypeSelector();
};

// The lower panel's page with the type strip on its background.
class PSRInstrumentSelectView : public juce::Component, public PSRColleagueContainer
{
public:
    PSRInstrumentSelectView();

    void paint (juce::Graphics&) override;
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

private:
    InsttypeSelector m_strip;
    juce::Image m_imgBackground;
    PSRMediator* m_pMediator = nullptr;

    friend struct TestComponentTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRInstrumentSelectView)
};
} // namespace Riffolo
