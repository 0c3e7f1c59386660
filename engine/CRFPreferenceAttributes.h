#pragma once

#include <juce_core/juce_core.h>

// The section and attribute access to the preferences store that the engine's settings interfaces
// share; the application implements it over its preferences. Message thread.
class CRFPreferenceAttributes
{
public:
    virtual ~CRFPreferenceAttributes() = default;

    // A copy of the element replaces the section of its tag name, or is appended.
    virtual void ReplaceSection (const juce::XmlElement& section) = 0;
    virtual int GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                 const juce::String& attribute, int defaultValue) = 0;
    // True when the value starts with 1, t, T, y or Y (after blanks), as the preferences read booleans.
    virtual bool GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                                   const juce::String& attribute, bool defaultValue) = 0;
    virtual void SetAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, int value) = 0;
};
