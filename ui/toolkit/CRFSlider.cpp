#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/RFPicture.h"

CRFSlider::CRFSlider (const juce::String& name, const juce::Image& thumb, const juce::Image& track, const juce::Image& fill)
    : juce::Slider (name),
      m_imgThumb (thumb),
      m_imgTrack (track),
      m_imgFill (fill)
{
    SetSizeByImage();
    setWantsKeyboardFocus (true);
}

CRFSlider::~CRFSlider() = default;

void CRFSlider::SetImage (const juce::Image& thumb, const juce::Image& track, const juce::Image& fill, bool resize)
{
    m_imgThumb = thumb;
    m_imgTrack = track;
    m_imgFill = fill;
    if (resize)
        SetSizeByImage();
    repaint();
}

void CRFSlider::SetSizeByImage()
{
    for (const auto* image : { &m_imgTrack, &m_imgFill, &m_imgThumb })
        if (image->isValid())
        {
            setSize (Riffolo::Picture::Width (*image), Riffolo::Picture::Height (*image));
            return;
        }
}

void CRFSlider::SetHint (const juce::String& hint)
{
    m_sHint = TranslateLinefeed (hint);
    if (getTooltip().isEmpty())
        setTooltip ({});
}

void CRFSlider::SetMouseDragSensitivity (int pixels)
{
    m_iDragSensitivity = pixels;
    setMouseDragSensitivity (pixels);
}

void CRFSlider::setTooltip (const juce::String& text)
{
    juce::Slider::setTooltip (ComposeTip (m_sHint, TranslateLinefeed (text)));
    UpdateTooltipWithoutTimer (getTooltip());
}

void CRFSlider::setEnabled (bool enabled)
{
    juce::Slider::setEnabled (enabled);
    SetTooltipVisible (enabled);
}

juce::String CRFSlider::getTextFromValue (double value)
{
    return juce::Slider::getTextFromValue (value).dropLastCharacters (m_iDroppedCharacters);
}

void CRFSlider::valueChanged()
{
    repaint();
}

void CRFSlider::paint (juce::Graphics& g)
{
    if (! m_imgThumb.isValid() && ! m_imgTrack.isValid() && ! m_imgFill.isValid())
    {
        juce::Slider::paint (g);
        return;
    }

    const double range = getMaximum() - getMinimum();
    const double p = range > 0.0 ? (juce::jlimit (getMinimum(), getMaximum(), getValue()) - getMinimum()) / range : 0.0;
    const bool enabled = isEnabled();
    const bool vertical = getSliderStyle() == juce::Slider::LinearVertical;

    int trackLength = getWidth();
    g.setOpacity (enabled ? 1.0f : 0.5f);
    if (m_imgTrack.isValid())
    {
        Riffolo::Picture::Draw (g, m_imgTrack, 0, 0);
        trackLength = vertical ? Riffolo::Picture::Height (m_imgTrack) : Riffolo::Picture::Width (m_imgTrack);
    }

    if (m_imgFill.isValid())
    {
        const int w = (int) ((double) Riffolo::Picture::Width (m_imgFill) * p);
        const juce::Rectangle<int> filled (w, Riffolo::Picture::Height (m_imgFill));
        g.setOpacity (enabled ? 0.8f : 0.4f);
        Riffolo::Picture::DrawPart (g, m_imgFill, filled, filled);
    }

    if (m_imgThumb.isValid())
    {
        g.setOpacity (enabled ? 1.0f : 0.5f);
        if (getSliderStyle() == juce::Slider::LinearHorizontal)
        {
            Riffolo::Picture::Draw (g, m_imgThumb, (int) ((double) (trackLength - Riffolo::Picture::Width (m_imgThumb)) * p), 0);
        }
        else if (vertical)
        {
            const double travel = (double) (trackLength - Riffolo::Picture::Height (m_imgThumb));
            Riffolo::Picture::Draw (g, m_imgThumb, m_iThumbX, (int) (travel - p * travel));
        }
    }
}

void CRFSlider::step (double delta)
{
    const double target = delta > 0.0 ? juce::jmin (getMaximum(), getValue() + delta) : juce::jmax (getMinimum(), getValue() + delta);
    juce::Slider::setValue (target, juce::sendNotificationAsync);
}

bool CRFSlider::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled() || ! getWantsKeyboardFocus())
        return false;

    const int code = key.getKeyCode();
    const double interval = getInterval();

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        const double delta = code == juce::KeyPress::rightKey ? interval : -interval;
        const double end = delta > 0.0 ? getMaximum() : getMinimum();

        // Repeats single steps until the shown text changes: the tooltip, or the value text when the
        // view updates the tooltip only later (its listeners are told asynchronously).
        for (;;)
        {
            const auto tipBefore = getTooltip();
            const auto textBefore = getTextFromValue (getValue());
            step (delta);
            const bool changed = tipBefore != getTooltip() || textBefore != getTextFromValue (getValue());
            if (! m_bStepUntilTextChanges || changed || getValue() == end || interval <= 0.0)
                break;
        }
    }
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const double delta = interval * m_dKeyStepFactor;
        if (code == juce::KeyPress::upKey)
            juce::Slider::setValue (juce::jmin (getMaximum(), getValue() + delta), juce::sendNotificationAsync);
        else
            juce::Slider::setValue (getValue() - delta, juce::sendNotificationAsync);
    }
    else
    {
        setVelocityBasedMode (false);
        return false;
    }

    if (! isMouseOver (true))
        ShowTooltipForciblyIfNotUnuderMouseComp (kForcedTipTicks);
    return true;
}

void CRFSlider::focusOfChildComponentChanged (FocusChangeType cause)
{
    if (cause == focusChangedByTabKey)
        UpdateTooltipWithoutTimer (getTooltip());
    juce::Slider::focusOfChildComponentChanged (cause);
}

void CRFSlider::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);
}

void CRFSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
}

void CRFSlider::mouseDrag (const juce::MouseEvent& e)
{
    m_bVelocityMode = e.mods.isShiftDown();
    setVelocityBasedMode (m_bVelocityMode);
    setVelocityModeParameters (m_bVelocityMode ? 0.1 : 1.0, m_bVelocityMode ? 2 : 1, 0.0, true,
                               juce::ModifierKeys::ctrlAltCommandModifiers);
    juce::Slider::mouseDrag (e);
    ShowTooltipForciblyIfInterval (true);
}

void CRFSlider::mouseUp (const juce::MouseEvent& e)
{
    m_bVelocityMode = false;
    setVelocityBasedMode (false);
    e.source.enableUnboundedMouseMovement (false);
    juce::Slider::mouseUp (e);
}

void CRFSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    juce::Slider::mouseDoubleClick (e);
}

void CRFSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);
    ShowTooltipForciblyIfInterval (true);
}
