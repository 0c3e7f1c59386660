#pragma once

#include <juce_core/juce_core.h>

// The program's version text.
class CRFGetVersion
{
public:
    // "3.09.0" in full, else the text up to its last "." ("3.09").
    static juce::String getVersion (bool full);
    // "Version " and getVersion (full).
    static juce::String getVersionWithVersionString (bool full);
};
