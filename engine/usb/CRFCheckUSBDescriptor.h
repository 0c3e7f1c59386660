#pragma once

#include <juce_core/juce_core.h>

class CRFAudioDeviceSettings;

// What identifies the supported interface: its vendor and product identifiers and the counts its
// first configuration descriptor must show. These are properties of the hardware, so they are
// settings (section "USBInterface", element "Settings") with these defaults.
struct CRFUsbInterfaceSpec
{
    int vendorId = 0x1209;
    int productId = 0x7266;
    int numAudioInterfaces = 3;   // interface class 1
    int numAudioControl = 1;      // class 1, subclass 1
    int numAudioStreaming = 2;    // class 1, subclass 2
    int numHidInterfaces = 1;     // class 3
    int numHidSubclass0 = 1;      // class 3, subclass 0
    int numEndpoints = 3;         // descriptor type 5
    int inputChannelSum = 4;      // channels of the first two input terminals

    static CRFUsbInterfaceSpec Load (CRFAudioDeviceSettings& settings);
};

// Tells whether the supported interface is attached, from the USB devices the kernel lists in sysfs.
// Stateless apart from its configuration; any thread.
class CRFCheckUSBDescriptor
{
public:
    static constexpr const char* kDefaultDevicesFolder = "/sys/bus/usb/devices";

    explicit CRFCheckUSBDescriptor (CRFUsbInterfaceSpec spec = {},
                                    juce::File devicesFolder = juce::File (kDefaultDevicesFolder));
    virtual ~CRFCheckUSBDescriptor() = default;

    // True when some listed device has the identifiers and a matching configuration descriptor 0.
    bool CheckUSBDevice() const;

    // The descriptor check alone: `descriptors` is the device descriptor followed by the
    // configuration descriptors, as sysfs gives them.
    bool MatchesDescriptors (const juce::MemoryBlock& descriptors) const;

private:
    static int ReadHexId (const juce::File& file);

    CRFUsbInterfaceSpec m_spec;
    juce::File m_fDevicesFolder;
};
