#pragma once

#include <juce_core/juce_core.h>

// Compares a feed's version with the one the version file records. Stateless; any thread.
class CLocalVersion
{
public:
    // The recorded version of the product titled title (blanks removed from the title), or "".
    static juce::String getLocalVersionString (const juce::String& title);
    // True when latest is not newer than the recorded version, or nothing is recorded.
    static bool compareWithLatest (const juce::String& title, const juce::String& latest);
    // The same comparison on two version texts; an empty installed text counts as not installed.
    static bool isNotNewer (const juce::String& installed, const juce::String& latest);
};
