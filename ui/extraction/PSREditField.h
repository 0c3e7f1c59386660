#pragma once

#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
class SpeakerViewL;
class SpeakerViewR;
class TestComponent;

// The editor panel between its two speakers; it owns the mediator, registers every container
// with it and initialises it.
class PSREditField : public juce::Component, public PSRColleagueContainer
{
public:
    PSREditField();
    ~PSREditField() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

private:
    std::unique_ptr<TestComponent> m_pPanel;
    std::unique_ptr<SpeakerViewL> m_pSpeakerL;
    std::unique_ptr<SpeakerViewR> m_pSpeakerR;
    std::unique_ptr<PSRMediator> m_pMediator;

    friend struct PSREditFieldTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSREditField)
};
} // namespace Riffolo
