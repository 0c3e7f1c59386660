#pragma once

#include <juce_core/juce_core.h>

class CHVLTranslateString
{
public:
    // The file-system path of a file URL ("file:///a%20b", "file://localhost/a"): scheme and host
    // removed, percent escapes decoded as UTF-8. A text without a scheme is taken as a path already;
    // a URL of another scheme gives an empty string. Re-entrant.
    static juce::String removeSchemeFromURL (const juce::String& url);
};
