#pragma once

#include "ui/extraction/MaskedSpeaker.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// A loudspeaker in perspective with a frequency mask over each half of its face and the two band
// labels shown while a mask is pressed. SpeakerViewL and SpeakerViewR differ in picture, face,
// label places and colleague slots.
class SpeakerView : public juce::Component, public PSRColleagueContainer
{
public:
    ~SpeakerView() override;

    void setMediator (PSRMediator* mediator) override;
    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    SpeakerView (bool left);

private:
    bool m_bLeft;
    juce::Image m_imgSpeaker;
    std::unique_ptr<juce::Label> m_pHiLabel, m_pLoLabel;
    std::unique_ptr<MaskedSpeaker> m_pUpper, m_pLower;
    PSRMediator* m_pMediator = nullptr;

    friend struct SpeakerViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpeakerView)
};

class SpeakerViewL : public SpeakerView
{
public:
    SpeakerViewL() : SpeakerView (true) {}
};

class SpeakerViewR : public SpeakerView
{
public:
    SpeakerViewR() : SpeakerView (false) {}
};
} // namespace Riffolo
