/*
 * Formats a packed driver version as text, zero-padding minor numbers below 10.
 */
#include "engine/usb/CRFAudioIODevice.h"

juce::String CRFAudioIODevice::FormatDriverVersion (juce::uint32 version)
{
    const auto major = version >> 16;
    const auto minor = version & 0xffffu;
    return juce::String (major) + "." + (minor <= 9 ? "0" : "") + juce::String (minor);
}
