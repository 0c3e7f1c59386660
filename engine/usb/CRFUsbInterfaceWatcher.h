#pragma once

#include "engine/usb/CRFAudioIODevice.h"
#include "engine/usb/CRFCheckUSBDescriptor.h"

// Watches sysfs for the supported interface and tells the device's listener when it is plugged in
// or pulled out, on a thread of its own. Reading the foot switches and the pedal needs a driver
// for the interface; without one they arrive as MIDI controllers.
class CRFUsbInterfaceWatcher : private juce::Thread
{
public:
    CRFUsbInterfaceWatcher (CRFAudioIODevice& device, CRFCheckUSBDescriptor checker, int pollMilliseconds = 1000);
    ~CRFUsbInterfaceWatcher() override;

    void Start() { startThread(); }
    void Stop() { stopThread (2000); }

    bool IsInterfacePresent() const noexcept { return m_bPresent.load(); }

private:
    void run() override;

    CRFAudioIODevice& m_rDevice;
    const CRFCheckUSBDescriptor m_checker;
    const int m_iPollMilliseconds;
    std::atomic<bool> m_bPresent { false };
};
