/*
 * Carries a value both ways between one control and one engine parameter. A user's change arrives
 * in a JUCE listener callback, goes to the engine through the handle, refreshes the tooltip and
 * ends in onSet. An engine change is posted as a message and shown on the message thread. Each
 * constructor fills one of the four control pointers, and the other methods branch on which one is
 * set. A slider or button must outlive its attachment, because the destructor unregisters from it.
 */
#include "ui/core/ParameterAttachment.h"

#include "engine/CRFEffectManager.h"
#include "ui/core/DragValueEditLabel.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFTextButton.h"

#include <cmath>

namespace Riffolo
{
namespace
{
// Snaps to the step from the minimum, except the default, which may lie between two steps.
juce::NormalisableRange<double> snappedRange (double lowest, double highest, double step, double initial)
{
    // The lower bound on the span keeps the value-to-position division below from dividing by zero
    // when both ends are equal.
    const double span = juce::jmax (highest - lowest, 1.0e-9);
    return juce::NormalisableRange<double> (
        lowest, highest, [span] (double start, double, double p) { return start + p * span; },
        [span] (double start, double, double v) { return (v - start) / span; },
        [highest, step, initial] (double start, double, double v) {
            // The default passes unrounded only on an exact match. With a range of 0 to 10, step 4
            // and default 5, 5 stays 5 while 5.1 becomes 4.
            if (v == initial || step <= 0.0)
                return juce::jlimit (start, highest, v);
            // The limit is applied after rounding, since the last step can overshoot: in that same
            // range 10 rounds to 12 and is brought back to 10.
            return juce::jlimit (start, highest, start + std::round ((v - start) / step) * step);
        });
}
} // namespace

ParameterAttachment::ParameterAttachment (juce::Slider& slider, ParameterHandle handle, Options options)
    : m_handle (std::move (handle)), m_options (options), m_pSlider (&slider)
{
    // Only the listener is set up here; the owner calls applyRange and show to fill the control.
    slider.addListener (this);
}

ParameterAttachment::ParameterAttachment (CRFTextButton& button, ParameterHandle handle)
    : m_handle (std::move (handle)), m_pSwitch (&button)
{
    button.addListener (this);
}

ParameterAttachment::ParameterAttachment (juce::ToggleButton& toggle, ParameterHandle handle)
    : m_handle (std::move (handle)), m_pToggle (&toggle)
{
    toggle.addListener (this);
}

ParameterAttachment::ParameterAttachment (DragValueEditLabel& field, ParameterHandle handle, double quantum)
    : m_handle (std::move (handle)), m_pField (&field), m_dQuantum (quantum)
{
}

ParameterAttachment::~ParameterAttachment()
{
    // The effect manager is left only if followEngine joined it.
    if (m_bFollowing)
        m_handle.effects().RemoveListener (this);
    if (m_pSlider != nullptr)
        m_pSlider->removeListener (this);
    if (m_pSwitch != nullptr)
        m_pSwitch->removeListener (this);
    if (m_pToggle != nullptr)
        m_pToggle->removeListener (this);
}

// Goes before show, because a JUCE slider limits a value to the range it has at that moment. Call
// it again when the handle comes to mean another module, as the range is copied into the control.
void ParameterAttachment::applyRange()
{
    if (m_pField != nullptr)
        m_pField->setRange (m_handle.minimum(), m_handle.maximum(), m_handle.interval(), m_dQuantum);
    if (m_pSlider == nullptr)
        return;
    const double initial = m_handle.initial();
    switch (m_options.range)
    {
        case Range::kParameter: m_pSlider->setRange (m_handle.minimum(), m_handle.maximum(), m_handle.interval()); break;
        case Range::kSnapped:
            m_pSlider->setNormalisableRange (snappedRange (m_handle.minimum(), m_handle.maximum(), m_handle.interval(), initial));
            break;
        // The parameter's own limits are not used here, so the engine receives the slider's 0 to 1
        // as it is.
        case Range::kFineLevel: m_pSlider->setRange (0.0, 1.0, 0.0001); break;
    }
    // The modifier makes a single click with Alt held reset the slider as well.
    m_pSlider->setDoubleClickReturnValue (true, initial, juce::ModifierKeys::altModifier);
}

// A switch without multiple states is put in state 0 whatever the value; with them the value is
// truncated, so 2.9 shows state 2. A field is left alone, as only show fills it.
void ParameterAttachment::showValue (double value)
{
    if (m_pSlider != nullptr)
    {
        if (auto* knob = dynamic_cast<CRFKnob*> (m_pSlider))
            knob->setValue (value, false, false);
        else
            m_pSlider->setValue (value, juce::dontSendNotification);
    }
    else if (m_pSwitch != nullptr)
        m_pSwitch->SetState (m_bMultipleStates ? (int) value : 0);
    else if (m_pToggle != nullptr)
        m_pToggle->setToggleState (value != 0.0, juce::dontSendNotification);
}

void ParameterAttachment::showValue() { showValue (m_handle.value()); }

void ParameterAttachment::setTooltip()
{
    // A tick box says what it does, not its value.
    if (m_pSlider != nullptr)
        m_pSlider->setTooltip (m_handle.text());
    else if (m_pSwitch != nullptr)
        m_pSwitch->setTooltip (m_handle.text());
}

void ParameterAttachment::show()
{
    if (m_pField != nullptr)
    {
        // A field displays the value text itself, so it needs no tooltip.
        m_pField->setText (m_handle.text(), false);
        return;
    }
    showValue();
    setTooltip();
}

void ParameterAttachment::setValue (double value)
{
    showValue (value);
    // The engine must have the value before setTooltip, which reads the text back from it. Neither
    // onSet nor the panel notice is called here; those belong to the listener callbacks.
    m_handle.set (value);
    setTooltip();
}

void ParameterAttachment::sliderValueChanged (juce::Slider* slider)
{
    // The engine is set first, so the notice, the tooltip and onSet all find the new value there.
    m_handle.set (slider->getValue());
    if (m_options.panelNotices)
        m_handle.effects().notifyValue (m_handle.unit(), m_handle.module(), m_handle.model(), m_handle.param());
    setTooltip();
    if (onSet)
        onSet();
}

void ParameterAttachment::sliderDragStarted (juce::Slider*)
{
    if (m_options.panelNotices)
        m_handle.effects().notifyValueChangeGestureStart (m_handle.unit(), m_handle.module(), m_handle.model(), m_handle.param());
}

void ParameterAttachment::sliderDragEnded (juce::Slider*)
{
    if (m_options.panelNotices)
        m_handle.effects().notifyValueChangeGestureStop (m_handle.unit(), m_handle.module(), m_handle.model(), m_handle.param());
}

void ParameterAttachment::buttonClicked (juce::Button*)
{
    // A switch still shows its old state, which is why the value is inverted, whereas JUCE has
    // already flipped a tick box before this call. A switch kept in state 0 sets 1 on each click.
    if (m_pSwitch != nullptr)
    {
        m_handle.set (m_pSwitch->GetState() != 0 ? 0.0 : 1.0);
        setTooltip();
    }
    else if (m_pToggle != nullptr)
        m_handle.set (m_pToggle->getToggleState() ? 1.0 : 0.0);
    if (onSet)
        onSet();
}

void ParameterAttachment::followEngine (std::function<void()> changed, Follow what)
{
    m_changed = std::move (changed);
    m_follow = what;
    // A further call replaces the callback and the scope without registering a second time.
    if (! m_bFollowing)
        m_handle.effects().AddListener (this);
    m_bFollowing = true;
}

void ParameterAttachment::OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int param, int, double, double)
{
    // The message carries no value, so show reads whatever the engine holds when it is handled.
    // JUCE drops a posted message whose listener has been deleted in the meantime.
    if (unit == m_handle.unit() && (m_follow == Follow::kWholeUnit || param == m_handle.param()))
        postMessage (new juce::Message());
}

void ParameterAttachment::handleMessage (const juce::Message&)
{
    if (m_changed)
        m_changed();
    else
        show();
}
} // namespace Riffolo
