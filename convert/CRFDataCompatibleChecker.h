#pragma once

#include <juce_core/juce_core.h>

// Brings documents of older versions up to the current form.
class CRFDataCompatibleChecker
{
public:
    // Preference migrations; this version has nothing to change.
    static void convertAudioFormatToWMAForciblyIfNeeded (juce::XmlElement* prefs);
    static void convertBufferSizeTo256ForciblyIfNeeded (juce::XmlElement* prefs);
};
