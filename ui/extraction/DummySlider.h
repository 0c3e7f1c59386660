#pragma once

#include "ui/extraction/PSRParameterColleague.h"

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

// An image slider as a colleague of the mediator: values set by the mediator are silent; the
// user's changes (mouse, wheel, keys) are reported.
class DummySliderColleague : public DummySlider, public PSRParameterColleague, private juce::Slider::Listener
{
public:
    ~DummySliderColleague() override;

    std::string getValueExpression (int, const double&) override { return {}; }

protected:
    explicit DummySliderColleague (const juce::String& name);

private:
    void sliderValueChanged (juce::Slider*) override;
};

// The horizontal image slider of the parameter views.
class DummySliderH : public DummySliderColleague
{
public:
    explicit DummySliderH (const juce::String& name = {});

    bool keyPressed (const juce::KeyPress&) override;

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 4; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    ParameterDescription m_aDescriptions[4];
    double m_dBigStep = 10.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DummySliderH)
};

// The vertical variant (continuous, minimum at the bottom).
class DummySliderV : public DummySliderColleague
{
public:
    explicit DummySliderV (const juce::String& name = {});

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 3; }
    const ParameterDescription* getParameterDescription (int index) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DummySliderV)
};
} // namespace Riffolo
