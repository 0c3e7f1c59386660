/*
 * Shows a bounded value as one slice of a tall image and turns keys and drags into changes of it.
 * The value lives in the juce::Slider base; paint asks GetFrameIndex for the slice and lays focus
 * marks under and over it. mouseDrag enters a fine drag state that mouseUp must leave, restoring
 * the sensitivity and the mouse bounds.
 */
#include "ui/toolkit/CRFKnob.h"

#include "ui/toolkit/RFPicture.h"

#include <cmath>

CRFKnob::CRFKnob (const juce::String& name, const juce::Image& filmstrip, int frames)
    : CRFValueControl (name)
{
    SetImage (filmstrip, frames);
}

CRFKnob::~CRFKnob() = default;

void CRFKnob::SetImage (const juce::Image& filmstrip, int frames)
{
    m_imgFilmstrip = filmstrip;
    m_iFrames = frames;
    // An invalid strip or a frame count of 0 is stored but leaves the size alone. The division
    // drops a remainder: 6500 pixels in 101 frames give a height of 64.
    if (filmstrip.isValid() && frames > 0)
        setSize (Riffolo::Picture::Width (filmstrip), Riffolo::Picture::Height (filmstrip) / frames);
}

void CRFKnob::setValue (double value, bool sendUpdate, bool synchronous)
{
    // NaN never equals the current value: taken, it would read as a change at every refresh.
    if (! std::isfinite (value))
        return;
    juce::Slider::setValue (value, ! sendUpdate ? juce::dontSendNotification
                                                : (synchronous ? juce::sendNotificationSync : juce::sendNotificationAsync));
}

void CRFKnob::setTooltip (const juce::String& text)
{
    juce::Slider::setTooltip (ComposeTip (m_sHint, text));
    NameForScreenReader (*this, getTooltip());
}

int CRFKnob::GetFrameIndex() const
{
    const double range = getMaximum() - getMinimum();
    // One frame, or an empty range, shows the first frame.
    if (m_iFrames <= 1 || range <= 0.0)
        return 0;

    const double p = (getValue() - getMinimum()) / range;
    // Truncation splits the range into nearly equal parts, and the small subtraction brings the
    // maximum below the frame count. With 101 frames, p = 0.5 gives 50.49 and frame 50, p = 1
    // gives 100.99 and frame 100. With 2 frames, p = 0 gives -1, which the limit below lifts to 0.
    const int index = (int) ((double) m_iFrames * p - 1.0 / (double) (m_iFrames - 1));
    return juce::jlimit (0, m_iFrames - 1, index);
}

juce::Rectangle<int> CRFKnob::focusRectangle() const
{
    const int frameHeight = Riffolo::Picture::Height (m_imgFilmstrip) / m_iFrames;
    return { m_ptFramePosition.x + m_rFocusAdjustment.getX(), m_ptFramePosition.y + m_rFocusAdjustment.getY(),
             getWidth() + m_rFocusAdjustment.getWidth(), frameHeight + m_rFocusAdjustment.getHeight() };
}

juce::Rectangle<float> CRFKnob::focusDisc() const
{
    // The knobs are round: the mark is the circle the focus area holds, so no square shows round them.
    const auto area = focusRectangle().toFloat();
    const float d = juce::jmin (area.getWidth(), area.getHeight());
    return area.withSizeKeepingCentre (d, d);
}

void CRFKnob::PaintFocusOnBackground (juce::Graphics& g)
{
    if (! hasKeyboardFocus (true) || ! m_imgFilmstrip.isValid())
        return;
    g.setColour (m_cFocusColour.withAlpha (m_fFocusAlpha));
    g.fillEllipse (focusDisc());
}

void CRFKnob::PaintFocusOnTop (juce::Graphics& g)
{
    if (! hasKeyboardFocus (true) || ! m_imgFilmstrip.isValid())
        return;
    // This one covers the frame, so it stays faint: the default alpha of 0.35 becomes 0.07.
    g.setColour (m_cFocusColour.withAlpha (m_fFocusAlpha * 0.2f));
    g.fillEllipse (focusDisc());
}

void CRFKnob::paint (juce::Graphics& g)
{
    if (! m_imgFilmstrip.isValid() || m_iFrames < 1)
    {
        juce::Slider::paint (g);
        return;
    }

    const int frameHeight = Riffolo::Picture::Height (m_imgFilmstrip) / m_iFrames;
    const int w = Riffolo::Picture::Width (m_imgFilmstrip);
    const juce::Rectangle<int> frame (0, GetFrameIndex() * frameHeight, w, frameHeight);
    const juce::Rectangle<int> place (m_ptFramePosition.x, m_ptFramePosition.y, w, frameHeight);

    if (isEnabled())
    {
        PaintFocusOnBackground (g);
        // The focus mark leaves a translucent colour set, and JUCE draws images with the opacity
        // of the current colour; without this a focused knob would fade.
        g.setOpacity (1.0f);
        Riffolo::Picture::DrawPart (g, m_imgFilmstrip, frame, place);
        PaintFocusOnTop (g);
    }
    else
    {
        g.setOpacity (0.5f);
        Riffolo::Picture::DrawPart (g, m_imgFilmstrip, frame, place);
    }
}

bool CRFKnob::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled() || ! getWantsKeyboardFocus())
        return false;

    const int code = key.getKeyCode();
    const bool raise = code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey;
    const bool lower = code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey;
    if (! raise && ! lower)
        return false;

    const bool vertical = code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    const double step = getInterval() * (vertical ? m_dKeyStepFactor : 1.0);
    // Raising stops at the maximum here; lowering may pass the minimum, and juce::Slider::setValue
    // then limits it to the range.
    const double target = raise ? juce::jmin (getMaximum(), getValue() + step) : getValue() - step;

    juce::Slider::setValue (snapValue (target, juce::Slider::notDragging), juce::sendNotificationAsync);

    ShowTipAfterKey();
    return true;
}

void CRFKnob::focusOfChildComponentChanged (FocusChangeType cause)
{
    // The callback also comes when a child gains the focus; the false argument admits only the
    // knob itself.
    if (cause == focusChangedByTabKey && hasKeyboardFocus (false))
        UpdateTooltipWithoutTimer (getTooltip());
    juce::Slider::focusOfChildComponentChanged (cause);
}

void CRFKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown() && ! m_bFineDrag)
    {
        // Restart the gesture at ten times the sensitivity from where the mouse is now.
        juce::Slider::mouseUp (e);
        m_bFineDrag = true;
        // JUCE takes this as the drag distance in pixels for the whole range, so 250 becomes 2500.
        // The mouseDown below makes the current value and position the new start. The flag keeps
        // later drag events from restarting again, so the fine drag lasts until release even if
        // Shift is let go.
        setMouseDragSensitivity (m_iDragSensitivity * 10);
        e.source.enableUnboundedMouseMovement (true, false);
        juce::Slider::mouseDown (e);
        m_ptFineDragStart = e.getPosition();
    }

    juce::Slider::mouseDrag (e);
    ShowTooltipForciblyIfInterval (true);
}

void CRFKnob::mouseUp (const juce::MouseEvent& e)
{
    if (m_bFineDrag)
    {
        m_bFineDrag = false;
        setMouseDragSensitivity (m_iDragSensitivity);
        e.source.enableUnboundedMouseMovement (false);
    }
    juce::Slider::mouseUp (e);
}
