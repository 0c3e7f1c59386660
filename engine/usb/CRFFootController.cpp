/*
 * Keeps the last accepted readings and acts mostly on differences from them. Pedal values from
 * MIDI and from the interface share one stored raw value, so a repeat from either source is
 * dropped before calibration. MIDI foot switches toggle on a nonzero value without touching the
 * stored bits, while interface switches toggle when a bit differs from those bits. The target is
 * called before the events.
 */
#include "engine/usb/CRFFootController.h"

int CRFFootController::CalibratedValue (int raw, int min, int max, bool polarity) noexcept
{
    // 64 bits keep both the width of an extreme int range and the product with 128 from
    // overflowing.
    const juce::int64 lo = polarity ? min : max;
    const juce::int64 hi = polarity ? max : min;

    juce::int64 v = 0;
    // Readings below lo keep v at 0. With min 10, max 255 and polarity set, raw 132 gives 122 *
    // 128 / 246 = 63.
    if (raw >= lo)
    {
        const juce::int64 divisor = hi - lo + 1;
        // A range of no width puts every reading at or above it at the top.
        v = divisor == 0 ? 127 : ((std::min ((juce::int64) raw, hi) - lo) * 128) / divisor;
    }

    // Matters when hi lies below lo: lo 255 and hi 10 give -245 * 128 / -244 = 128, one too many.
    v = juce::jlimit ((juce::int64) 0, (juce::int64) 127, v);
    return (int) (polarity ? v : 127 - v);
}

void CRFFootController::HandleMidi (const juce::MidiMessage& message, CRFFootControllerTarget* target,
                                    CRFFootControllerEvents& events)
{
    if (! message.isController())
        return;

    const int controller = message.getControllerNumber();
    const int value = message.getControllerValue();

    if (controller == kFootSwitch1Controller || controller == kFootSwitch2Controller)
    {
        // A release is not an event.
        if (value == 0)
            return;

        const int index = controller == kFootSwitch1Controller ? 0 : 1;
        if (target != nullptr)
            target->ToggleFootSWState (index);
        events.FootSwitchChanged (index, true);
    }
    else if (controller == kPedalController && value != m_iLastRawPedalValue)
    {
        const int pedal = CalibratedValue (value, m_iMin, m_iMax, m_bPolarity);
        m_iPedalValue = pedal;
        m_iLastRawPedalValue = value;
        if (target != nullptr)
            target->SetExpPedalValue (pedal);
        events.ExpPedalChanged (pedal, (unsigned int) value);
    }
}

void CRFFootController::HandleGpio (unsigned int bits, CRFFootControllerTarget* target, CRFFootControllerEvents& events)
{
    // Stored bits 0 and new bits 1 give 1, toggling switch 0; going back to 0 toggles it again.
    // Bits 2 and 3 are only notified.
    const unsigned int changed = bits ^ m_uFootSwitchBits;

    // Both switches at once is read as noise: the stored bits stay as they were.
    if (changed == 0 || (changed & 3u) == 3u)
        return;

    if (target != nullptr)
        for (int i = 0; i < 4; ++i)
        {
            if ((changed & (1u << i)) == 0)
                continue;
            if (i < 2)
                target->ToggleFootSWState (i);
            events.FootSwitchChanged (i, (bits & (1u << i)) != 0);
        }

    // Stored even without a target, so that change is not reported later.
    m_uFootSwitchBits = bits;
}

void CRFFootController::HandleI2c (unsigned int value, CRFFootControllerTarget* target, CRFFootControllerEvents& events)
{
    // Readings beyond the int range cannot come from the interface's converter.
    const int raw = (int) std::min (value, (unsigned int) std::numeric_limits<int>::max());
    // Without a target the reading is not stored, so the same value is still accepted once there
    // is one.
    if (raw == m_iLastRawPedalValue || target == nullptr)
        return;

    HandlePedal (raw, target, events);
}

// Needs a target that is not null; HandleI2c checks this first.
void CRFFootController::HandlePedal (int raw, CRFFootControllerTarget* target, CRFFootControllerEvents& events)
{
    const int pedal = CalibratedValue (raw, m_iMin, m_iMax, m_bPolarity);
    m_iPedalValue = pedal;
    m_iLastRawPedalValue = raw;
    target->SetExpPedalValue (pedal);
    events.ExpPedalChanged (pedal, (unsigned int) raw);
}
