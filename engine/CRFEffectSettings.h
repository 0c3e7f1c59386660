#pragma once

#include <juce_core/juce_core.h>

// The part of the preferences store the effect manager reads and writes (the store sits above the
// engine; the application implements this over it). Message thread.
class CRFEffectSettings
{
public:
    virtual ~CRFEffectSettings() = default;

    // Copies of every top-level element of the document with this tag, in document order.
    virtual juce::OwnedArray<juce::XmlElement> GetSections (const juce::String& tag) = 0;
    // A copy of the element replaces the section of its tag, or is appended.
    virtual void ReplaceSection (const juce::XmlElement& section) = 0;

    virtual int GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                 const juce::String& attribute, int defaultValue) = 0;
    virtual bool GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                                   const juce::String& attribute, bool defaultValue) = 0;
    virtual void SetAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, int value) = 0;

    virtual int getCountingStartCountVolume() = 0;
    virtual int getCountingStartRecTiming() = 0;
    virtual void setCountingStartThreshold (double threshold) = 0;
    virtual void setCountingStartCountVolume (int volume) = 0;
    virtual void setCountingStartRecTiming (int timing) = 0;
};
