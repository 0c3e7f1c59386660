#pragma once

#include "engine/usb/CRFAudioIODevice.h"

#include <deque>

// A stand-in for the interface's driver link: plugging, unplugging, foot-switch bits and pedal
// readings are queued by the caller and delivered to the device's listener on the simulator's own
// thread, as the hardware's events would be.
class CRFSimulatedAudioIODevice : private juce::Thread
{
public:
    explicit CRFSimulatedAudioIODevice (CRFAudioIODevice& device);
    ~CRFSimulatedAudioIODevice() override;

    // Any thread.
    void PlugIn (juce::uint32 driverVersion);
    void Unplug();
    void SetGpio (unsigned int bits);
    void MovePedal (unsigned int rawValue);

    // Waits until every queued event has been delivered; false on time-out.
    bool WaitUntilDelivered (int timeoutMilliseconds);

private:
    enum class Kind { connect, disconnect, gpio, i2c };
    struct Event
    {
        Kind kind;
        unsigned int value;
    };

    void Post (Event event);
    void run() override;

    CRFAudioIODevice& m_rDevice;
    juce::CriticalSection m_mQueueCritical;
    std::deque<Event> m_aQueue;
    juce::WaitableEvent m_eQueued;
    juce::WaitableEvent m_eDrained { true };
};
