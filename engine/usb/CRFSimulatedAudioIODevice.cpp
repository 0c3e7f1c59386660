/*
 * Passes events from any calling thread to the device's listener through a locked queue that one
 * thread empties in order. Post adds an event and wakes that thread; run takes one at a time and
 * calls the listener outside the lock. The drained event ties the two together: Post clears it,
 * and run sets it once a delivery leaves the queue empty.
 */
#include "engine/usb/CRFSimulatedAudioIODevice.h"

#include <optional>

CRFSimulatedAudioIODevice::CRFSimulatedAudioIODevice (CRFAudioIODevice& device)
    : juce::Thread ("CRFSimulatedAudioIODevice"), m_rDevice (device)
{
    startThread();
}

CRFSimulatedAudioIODevice::~CRFSimulatedAudioIODevice()
{
    // The exit flag must be set before the signal, so that the woken thread sees it and leaves.
    // Events still queued are dropped.
    signalThreadShouldExit();
    m_eQueued.signal();
    stopThread (2000);
}

void CRFSimulatedAudioIODevice::PlugIn (juce::uint32 driverVersion)
{
    Post ({ Kind::connect, driverVersion });
}

void CRFSimulatedAudioIODevice::Unplug()
{
    Post ({ Kind::disconnect, 0 });
}

void CRFSimulatedAudioIODevice::SetGpio (unsigned int bits)
{
    Post ({ Kind::gpio, bits });
}

void CRFSimulatedAudioIODevice::MovePedal (unsigned int rawValue)
{
    Post ({ Kind::i2c, rawValue });
}

void CRFSimulatedAudioIODevice::Post (Event event)
{
    {
        const juce::ScopedLock lock (m_mQueueCritical);
        m_aQueue.push_back (event);
        // Cleared under the same lock as the push, so run cannot signal an empty queue between the
        // two and release a waiter too early.
        m_eDrained.reset();
    }
    m_eQueued.signal();
}

bool CRFSimulatedAudioIODevice::WaitUntilDelivered (int timeoutMilliseconds)
{
    // The event is manual-reset and starts unsignalled: it stays set for later waiters, but before
    // a first delivery this waits out the time.
    return m_eDrained.wait (timeoutMilliseconds);
}

void CRFSimulatedAudioIODevice::run()
{
    while (! threadShouldExit())
    {
        std::optional<Event> event;
        {
            const juce::ScopedLock lock (m_mQueueCritical);
            if (! m_aQueue.empty())
            {
                event = m_aQueue.front();
                m_aQueue.pop_front();
            }
        }

        if (! event.has_value())
        {
            m_eQueued.wait (50);
            continue;
        }

        // Without a listener the event is discarded and still counts as delivered.
        if (auto* listener = m_rDevice.GetListener())
        {
            switch (event->kind)
            {
                case Kind::connect:
                    // Set before the call, so the listener can already read the version.
                    m_rDevice.SetDriverVersion (event->value);
                    listener->OnRFAudioIODeviceConnected (&m_rDevice);
                    break;
                case Kind::disconnect: listener->OnRFAudioIODeviceDisconnected (&m_rDevice); break;
                case Kind::gpio:       listener->OnRFAudioIODeviceRawGpio (&m_rDevice, event->value); break;
                case Kind::i2c:        listener->OnRFAudioIODeviceRawI2c (&m_rDevice, 0, event->value); break;
            }
        }

        // Checked after the callback, so a waiter is released only when the last delivery has
        // finished.
        const juce::ScopedLock lock (m_mQueueCritical);
        if (m_aQueue.empty())
            m_eDrained.signal();
    }
}
