#pragma once

#include <juce_core/juce_core.h>

// Small text helpers shared by the programs. Stateless; any thread.
class CHVLStringAssistance
{
public:
    // The pieces of text between occurrences of separator (matched ignoring letter case), each
    // trimmed of blanks; empty pieces are left out, so "a  b" split at " " gives "a" and "b".
    static juce::StringArray split (const juce::String& text, const char* separator);
};
