#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What the foot switches and the pedal drive (the effect manager).
class CRFFootControllerTarget
{
public:
    virtual ~CRFFootControllerTarget() = default;
    virtual void ToggleFootSWState (int footSwitch) = 0;
    virtual void SetExpPedalValue (int value) = 0;
};

// Who hears of accepted controller events (the device manager's listeners).
class CRFFootControllerEvents
{
public:
    virtual ~CRFFootControllerEvents() = default;
    virtual void FootSwitchChanged (int index, bool state) = 0;
    virtual void ExpPedalChanged (int value, unsigned int raw) = 0;
};

// Turns MIDI controllers and the interface's raw bits and pedal readings into foot-switch toggles
// and calibrated pedal positions, with the pedal calibration (minimum, maximum, polarity).
//
// Threads: not locked by itself; the device manager calls every operation under its device lock.
class CRFFootController
{
public:
    static constexpr int kPedalController = 11;
    static constexpr int kFootSwitch1Controller = 80;
    static constexpr int kFootSwitch2Controller = 81;

    // The pedal position 0-127 of a raw reading; an empty range never divides by zero.
    static int CalibratedValue (int raw, int min, int max, bool polarity) noexcept;

    // Control changes on any channel; other messages are ignored.
    void HandleMidi (const juce::MidiMessage& message, CRFFootControllerTarget* target, CRFFootControllerEvents& events);
    // A target of null skips the effect manager and, for the interface's events, the notifications.
    void HandleGpio (unsigned int bits, CRFFootControllerTarget* target, CRFFootControllerEvents& events);
    void HandleI2c (unsigned int value, CRFFootControllerTarget* target, CRFFootControllerEvents& events);

    int GetMin() const noexcept { return m_iMin; }
    int GetMax() const noexcept { return m_iMax; }
    bool GetPolarity() const noexcept { return m_bPolarity; }
    // Each returns true when the value changed.
    bool SetMin (int value) noexcept { return exchange (m_iMin, value); }
    bool SetMax (int value) noexcept { return exchange (m_iMax, value); }
    bool SetPolarity (bool value) noexcept { return exchange (m_bPolarity, value); }

    unsigned int GetFootSwitchBits() const noexcept { return m_uFootSwitchBits; }
    int GetPedalValue() const noexcept { return m_iPedalValue; }

private:
    template <typename T>
    static bool exchange (T& field, T value) noexcept
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    void HandlePedal (int raw, CRFFootControllerTarget* target, CRFFootControllerEvents& events);

    unsigned int m_uFootSwitchBits = 0;
    int m_iPedalValue = 0;
    int m_iLastRawPedalValue = 0;
    int m_iMin = 10;
    int m_iMax = 255;
    bool m_bPolarity = true;
};
