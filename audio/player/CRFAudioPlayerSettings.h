#pragma once

#include <juce_core/juce_core.h>

// The part of the preferences store the song player reads and writes (section "Player",
// subsection "Settings"); the application implements it over its preferences. Message thread.
class CRFAudioPlayerSettings
{
public:
    virtual ~CRFAudioPlayerSettings() = default;

    virtual int GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                 const juce::String& attribute, int defaultValue) = 0;
    virtual void SetAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, int value) = 0;
};
