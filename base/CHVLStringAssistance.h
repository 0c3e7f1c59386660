#pragma once

#include <juce_core/juce_core.h>

// Small text helpers shared by the programs. Stateless; any thread.
class CHVLStringAssistance
{
public:
    // The pieces of text between occurrences of separator (matched ignoring letter case), each
    // trimmed of blanks; empty pieces are left out, so "a  b" split at " " gives "a" and "b".
    static juce::StringArray split (const juce::String& text, const char* separator);

    // A name written without blanks, in words: a blank where a lower-case letter or a digit meets a
    // capital, where a letter meets a digit or a digit a letter, and before the last capital of a
    // run that begins a word ("LFOTrigger" is "LFO Trigger", "1Octave" "1 Octave", "PreLPF" "Pre LPF").
    static juce::String wordsOf (const juce::String& joinedName);
};
