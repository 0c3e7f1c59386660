/*
 * Polls for the interface on its own thread and calls the listener only when presence changes.
 * Presence starts as false, so an interface already plugged in is reported by the first poll, and
 * an absent one is not.
 */
#include "engine/usb/CRFUsbInterfaceWatcher.h"

CRFUsbInterfaceWatcher::CRFUsbInterfaceWatcher (CRFAudioIODevice& device, CRFCheckUSBDescriptor checker,
                                                int pollMilliseconds)
    : juce::Thread ("CRFUsbInterfaceWatcher"),
      m_rDevice (device),
      m_checker (std::move (checker)),
      m_iPollMilliseconds (pollMilliseconds)
{
}

CRFUsbInterfaceWatcher::~CRFUsbInterfaceWatcher()
{
    stopThread (2000);
}

void CRFUsbInterfaceWatcher::run()
{
    while (! threadShouldExit())
    {
        const bool present = m_checker.CheckUSBDevice();

        // The new state is stored even when no listener is set, so that change is not reported
        // later.
        if (present != m_bPresent.exchange (present))
            if (auto* listener = m_rDevice.GetListener())
            {
                if (present)
                    listener->OnRFAudioIODeviceConnected (&m_rDevice);
                else
                    listener->OnRFAudioIODeviceDisconnected (&m_rDevice);
            }

        // Stopping the thread wakes this wait, so a long poll interval does not delay it.
        wait (m_iPollMilliseconds);
    }
}
