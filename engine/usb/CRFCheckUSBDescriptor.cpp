/*
 * Recognises the supported USB interface among the devices listed in a sysfs folder.
 * CheckUSBDevice() first compares each entry's vendor and product identifiers, then passes the raw
 * descriptors of a match to MatchesDescriptors(). That walks the first configuration, counts
 * interfaces, endpoints and input channels, and requires every count to equal the one in the spec.
 * The spec comes from its built-in defaults or, through Load(), from the settings.
 */
#include "engine/usb/CRFCheckUSBDescriptor.h"

#include "engine/CRFAudioDeviceSettings.h"

namespace
{
constexpr int kDeviceDescriptorLength = 18;
constexpr int kTypeConfiguration = 2;
constexpr int kTypeInterface = 4;
constexpr int kTypeEndpoint = 5;
constexpr int kClassAudio = 1;
constexpr int kClassHid = 3;
constexpr int kSubclassAudioControl = 1;
constexpr int kSubclassAudioStreaming = 2;
// Past the end of the audio-control interface descriptor: the channel counts of its first two
// input terminals.
constexpr int kFirstTerminalChannels = 17;
constexpr int kSecondTerminalChannels = 29;

const juce::String kSection { "USBInterface" };
const juce::String kSettings { "Settings" };
} // namespace

CRFUsbInterfaceSpec CRFUsbInterfaceSpec::Load (CRFAudioDeviceSettings& settings)
{
    CRFUsbInterfaceSpec spec;
    const auto read = [&settings] (const char* name, int& field)
    {
        // The field's current value serves as the default, so a missing setting keeps the built-in
        // number.
        field = settings.GetIntAttribute (kSection, kSettings, name, field);
    };

    read ("VendorID", spec.vendorId);
    read ("ProductID", spec.productId);
    read ("AudioInterfaces", spec.numAudioInterfaces);
    read ("AudioControl", spec.numAudioControl);
    read ("AudioStreaming", spec.numAudioStreaming);
    read ("HidInterfaces", spec.numHidInterfaces);
    read ("HidSubclass0", spec.numHidSubclass0);
    read ("Endpoints", spec.numEndpoints);
    read ("InputChannels", spec.inputChannelSum);
    return spec;
}

CRFCheckUSBDescriptor::CRFCheckUSBDescriptor (CRFUsbInterfaceSpec spec, juce::File devicesFolder)
    : m_spec (spec), m_fDevicesFolder (std::move (devicesFolder))
{
}

int CRFCheckUSBDescriptor::ReadHexId (const juce::File& file)
{
    const auto text = file.loadFileAsString().trim();
    // A file that is missing or unreadable gives empty text and so -1, which is how entries
    // without identifiers drop out. The text is hexadecimal without a prefix: "1209" yields
    // 0x1209.
    if (text.isEmpty() || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return -1;
    return text.getHexValue32();
}

bool CRFCheckUSBDescriptor::CheckUSBDevice() const
{
    if (! m_fDevicesFolder.isDirectory())
        return false;

    // Entries are links to the device folders; interfaces ("1-1:1.0") have no identifiers.
    for (const auto& entry : juce::RangedDirectoryIterator (m_fDevicesFolder, false, "*",
                                                            juce::File::findDirectories | juce::File::findFiles))
    {
        const auto device = entry.getFile();
        if (ReadHexId (device.getChildFile ("idVendor")) != m_spec.vendorId
            || ReadHexId (device.getChildFile ("idProduct")) != m_spec.productId)
            continue;

        juce::MemoryBlock descriptors;
        // A device with the right identifiers but other descriptors does not end the search; a
        // later entry may still match.
        if (device.getChildFile ("descriptors").loadFileAsData (descriptors) && MatchesDescriptors (descriptors))
            return true;
    }

    return false;
}

bool CRFCheckUSBDescriptor::MatchesDescriptors (const juce::MemoryBlock& descriptors) const
{
    const auto* bytes = static_cast<const juce::uint8*> (descriptors.getData());
    const int size = (int) descriptors.getSize();

    const int config = kDeviceDescriptorLength;
    // The 9-byte configuration header must be complete, so at least 18 + 9 = 27 bytes are needed.
    if (size < config + 9 || bytes[config + 1] != kTypeConfiguration)
        return false;

    // Never walk past what was read, whatever the descriptor claims.
    const int totalLength = bytes[config + 2] | (bytes[config + 3] << 8);
    // The total length is little-endian: bytes 0x65, 0x00 give 101, so the walk ends at 18 + 101 =
    // 119 or at the end of the data, whichever is first. Further configurations are not counted.
    const int end = std::min (size, config + totalLength);

    int audio = 0, control = 0, streaming = 0, hid = 0, hid0 = 0, endpoints = 0, channels = 0;

    for (int at = config; at + 2 <= end;)
    {
        const int length = bytes[at];
        const int type = bytes[at + 1];
        // A length below 2 cannot cover its own header, and 0 would keep the loop in place
        // forever. The walk stops here and the counts so far are compared.
        if (length < 2 || at + length > end)
            break;

        if (type == kTypeInterface && length >= 9)
        {
            const int cls = bytes[at + 5];
            const int subclass = bytes[at + 6];

            if (cls == kClassAudio)
            {
                ++audio;
                if (subclass == kSubclassAudioStreaming)
                    ++streaming;

                if (subclass == kSubclassAudioControl)
                {
                    ++control;
                    // The offsets fit a 10-byte audio-control header followed by 12-byte input
                    // terminals, whose channel count is at byte 7: 10 + 7 = 17, then 17 + 12 = 29.
                    // With the interface descriptor at 27 and 9 bytes long, after is 36 and bytes
                    // 53 and 65 are read.
                    const int after = at + length;
                    for (int offset : { kFirstTerminalChannels, kSecondTerminalChannels })
                        if (after + offset < end)
                            channels += bytes[after + offset];
                }
            }
            else if (cls == kClassHid)
            {
                ++hid;
                if (subclass == 0)
                    ++hid0;
            }
        }
        else if (type == kTypeEndpoint)
        {
            ++endpoints;
        }

        // Stepping by the stated length also passes over descriptor types that are not counted
        // here.
        at += length;
    }

    // Equality is exact, so one extra endpoint is enough to reject a device. Alternate settings
    // have interface descriptors of their own and are counted separately.
    return audio == m_spec.numAudioInterfaces && control == m_spec.numAudioControl
           && streaming == m_spec.numAudioStreaming && hid == m_spec.numHidInterfaces && hid0 == m_spec.numHidSubclass0
           && endpoints == m_spec.numEndpoints && channels == m_spec.inputChannelSum;
}
