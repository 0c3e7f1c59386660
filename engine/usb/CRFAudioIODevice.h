#pragma once

#include "engine/usb/CRFAudioIODeviceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>

// Stands for the supported USB interface: its name, the listener its events go to and the version
// of its driver (major number in the upper 16 bits, minor in the lower; 0 when none is reported).
// The event sources (CRFUsbInterfaceWatcher, CRFSimulatedAudioIODevice) deliver to the listener.
//
// Threads: SetListener on the message thread before any source starts; the listener and the
// version are read on the source's thread.
class CRFAudioIODevice
{
public:
    explicit CRFAudioIODevice (const juce::String& name) : m_sName (name) {}
    virtual ~CRFAudioIODevice() = default;

    void SetListener (CRFAudioIODeviceListener* listener) noexcept { m_pListener = listener; }
    CRFAudioIODeviceListener* GetListener() const noexcept { return m_pListener.load(); }

    const juce::String& GetName() const noexcept { return m_sName; }

    void SetDriverVersion (juce::uint32 version) noexcept { m_uDriverVersion = version; }
    juce::uint32 GetDriverVersion() const noexcept { return m_uDriverVersion.load(); }

    // "1.05" for major 1, minor 5; "2.10" for major 2, minor 10.
    static juce::String FormatDriverVersion (juce::uint32 version);

private:
    const juce::String m_sName;
    std::atomic<CRFAudioIODeviceListener*> m_pListener { nullptr };
    std::atomic<juce::uint32> m_uDriverVersion { 0 };

    JUCE_DECLARE_NON_COPYABLE (CRFAudioIODevice)
};
