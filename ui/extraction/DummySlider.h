#pragma once

#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// A slider that draws only its thumb picture: the track is printed in the background behind it.
// Mouse handling and snapping are the toolkit slider's.
class DummySlider : public juce::Slider
{
public:
    DummySlider();

    void setTopImage (juce::Image& image) { m_imgTop = image; repaint(); }

    // Where the thumb's top-left corner is drawn for the current value.
    juce::Point<int> thumbPosition();

    void paint (juce::Graphics&) override;
    void resized() override { juce::Slider::resized(); }

private:
    juce::Image m_imgTop;
};

// The horizontal image slider of the parameter views; a colleague of the mediator. Values set by
// the mediator are silent; the user's changes (mouse, wheel, keys) are reported.
class DummySliderH : public DummySlider, public PSRColleague, private juce::Slider::Listener
{
public:
    explicit DummySliderH (const juce::String& name = {});
    ~DummySliderH() override;

    bool keyPressed (const juce::KeyPress&) override;

    void setMediator (PSRMediator* mediator) override { m_pMediator = mediator; }
    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 4; }
    double getParameter (int index) override { return m_parameters.getParameter (index); }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    void sliderValueChanged (juce::Slider*) override;

    GenericParameter m_parameters;
    ParameterDescription m_aDescriptions[4];
    PSRMediator* m_pMediator = nullptr;
    double m_dBigStep = 10.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DummySliderH)
};

// The vertical variant (continuous, minimum at the bottom).
class DummySliderV : public DummySlider, public PSRColleague, private juce::Slider::Listener
{
public:
    explicit DummySliderV (const juce::String& name = {});
    ~DummySliderV() override;

    void setMediator (PSRMediator* mediator) override { m_pMediator = mediator; }
    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }
    double getParameter (int index) override { return m_parameters.getParameter (index); }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    void sliderValueChanged (juce::Slider*) override;

    GenericParameter m_parameters;
    PSRMediator* m_pMediator = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DummySliderV)
};
} // namespace Riffolo
