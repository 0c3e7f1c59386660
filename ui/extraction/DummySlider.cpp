/*
 * Draws sliders as a bare thumb picture and ties them to the mediator. A user's change goes from
 * the toolkit slider through its listener callback to the mediator as parameter 0; state comes
 * back through setParameter, which stores the number, adjusts the toolkit slider without
 * notifying, and repaints. Limits should arrive before the value, because the toolkit slider
 * clamps a value to the range it has at that moment.
 */
#include "ui/extraction/DummySlider.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// The horizontal slider takes all four rows; the vertical one takes the first three and so has no
// "Interval".
const IParameter::ParameterDescription kSliderParameters[4] {
    { "Value", 0.0, 1.0, 0.0 },
    { "MinValue", 0.0, 1.0, 0.0 },
    { "MaxValue", 0.0, 1.0, 0.0 },
    { "Interval", 0.0, 1.0, 1.0 },
};
} // namespace

DummySlider::DummySlider()
{
    setRange (0.0, 10.0, 0.0);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    setSize (200, 10);
}

juce::Point<int> DummySlider::thumbPosition()
{
    // The thumb travels the control's length less its own size, so it stays inside at both ends.
    // In a 200-wide slider with a 20-wide thumb and a range of 0 to 10, value 2.5 gives 0.25 * 180
    // = 45. An empty range puts the thumb at the minimum.
    const double span = getMaximum() - getMinimum();
    const double m = span > 0.0 ? (getValue() - getMinimum()) / span : 0.0;
    const int iw = Picture::Width (m_imgTop), ih = Picture::Height (m_imgTop);
    if (getSliderStyle() == juce::Slider::LinearHorizontal)
        return { (int) (m * (getWidth() - iw)), 0 };
    const double d = getHeight() - ih;
    // Y grows downwards, so the fraction is taken off the travel: with a travel of 180, a quarter
    // of the range lies at 135 and the minimum at 180.
    return { 0, (int) (d - m * d) };
}

void DummySlider::paint (juce::Graphics& g)
{
    if (m_imgTop.isNull())
        return;
    const auto style = getSliderStyle();
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearVertical)
        return;

    g.setOpacity (isEnabled() ? 1.0f : 0.5f);
    const auto at = thumbPosition();
    Picture::Draw (g, m_imgTop, at.x, at.y);

    if (hasKeyboardFocus (true))
    {
        // Keyboard focus shows as a translucent wash over the whole control, laid on top of the
        // thumb.
        g.setColour (findColour (juce::Slider::thumbColourId).withAlpha (0.25f));
        g.fillRect (getLocalBounds());
    }
}

// --- DummySliderColleague ---------------------------------------------------------------------

DummySliderColleague::DummySliderColleague (const juce::String& name)
{
    setName (name);
    // The object listens to itself, so mouse, wheel and key changes all arrive in
    // sliderValueChanged.
    addListener (this);
    auto thumb = Picture::Load ("psr_006_sliderBall");
    setTopImage (thumb);
}

DummySliderColleague::~DummySliderColleague()
{
    removeListener (this);
}

void DummySliderColleague::sliderValueChanged (juce::Slider*)
{
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 0, getValue());
}

// --- DummySliderH -----------------------------------------------------------------------------

DummySliderH::DummySliderH (const juce::String& name) : DummySliderColleague (name)
{
    // This second copy of the descriptions is the live one: setParameter moves the limits of its
    // "Value" row, while m_parameters holds the current numbers.
    for (int i = 0; i < 4; ++i)
        m_aDescriptions[i] = kSliderParameters[i];
    m_parameters.addParameterDescriptions (kSliderParameters, 4);
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    setSize (200, 10);
}

bool DummySliderH::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    // Left and right move by one interval, up and down by m_dBigStep intervals. At 95 in a range
    // up to 100 with interval 1, the up key asks for 105 and gets 100. The down key has no lower
    // limit of its own and relies on setValue to clamp. Other keys return false, so that a parent
    // can handle them.
    const double v = getValue(), i = getInterval();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey)
        setValue (juce::jmin (getMaximum(), v + m_dBigStep * i), juce::sendNotificationAsync);
    else if (code == juce::KeyPress::downKey)
        setValue (v - m_dBigStep * i, juce::sendNotificationAsync);
    else if (code == juce::KeyPress::rightKey)
        setValue (juce::jmin (getMaximum(), v + i), juce::sendNotificationSync);
    else if (code == juce::KeyPress::leftKey)
        setValue (juce::jmax (getMinimum(), v - i), juce::sendNotificationSync);
    else
        return false;
    return true;
}

void DummySliderH::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index >= 1 && index <= 3)
    {
        // The limits come one at a time, so the pair can be empty in between. Moving from 0..10 to
        // 20..80, the minimum 20 arrives while the maximum is still 10 and the old range stays;
        // the maximum 80 then applies both.
        const double minimum = m_parameters.getParameter (1), maximum = m_parameters.getParameter (2);
        // The toolkit slider needs a non-empty range; a mediator always pushes min < max.
        if (maximum > minimum)
            setRange (minimum, maximum, juce::jmax (0.0, m_parameters.getParameter (3)));
        m_aDescriptions[0].minimum = minimum;
        m_aDescriptions[0].maximum = maximum;
    }
    else if (index == 0)
    {
        // A notification here would send the mediator's own value back to it through
        // sliderValueChanged.
        setValue (value, juce::dontSendNotification);
    }
    repaint();
}

const IParameter::ParameterDescription* DummySliderH::getParameterDescription (int index)
{
    return index >= 0 && index < 4 ? &m_aDescriptions[index] : PSRPlaceholderDescription();
}


// --- DummySliderV -----------------------------------------------------------------------------

DummySliderV::DummySliderV (const juce::String& name) : DummySliderColleague (name)
{
    m_parameters.addParameterDescriptions (kSliderParameters, 3);
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::TextBoxLeft, true, 80, 20);
    setSize (10, 200);
}

void DummySliderV::setParameter (int index, double& value)
{
    m_parameters.setParameter (index, value);
    if (index == 1 || index == 2)
    {
        // As in the horizontal slider, a range is applied only once it is non-empty. The interval
        // of 0 keeps the movement continuous.
        const double minimum = m_parameters.getParameter (1), maximum = m_parameters.getParameter (2);
        if (maximum > minimum)
            setRange (minimum, maximum, 0.0);
    }
    else if (index == 0)
    {
        setValue (value, juce::dontSendNotification);
    }
    repaint();
}

const IParameter::ParameterDescription* DummySliderV::getParameterDescription (int)
{
    return PSRPlaceholderDescription();
}

} // namespace Riffolo
