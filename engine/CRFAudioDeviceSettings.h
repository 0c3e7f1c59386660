#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The part of the preferences store the audio device manager reads and writes; the application
// implements it over its preferences. Called on the message thread.
class CRFAudioDeviceSettings
{
public:
    virtual ~CRFAudioDeviceSettings() = default;

    // A copy of the section, or null when there is none (nothing is created).
    virtual std::unique_ptr<juce::XmlElement> GetSection (const juce::String& section) = 0;
    // Replaces the section of the element's tag name by the element.
    virtual void ReplaceSection (const juce::XmlElement& section) = 0;
    virtual int GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                 const juce::String& attribute, int defaultValue) = 0;
    // True when the value starts with 1, t, T, y or Y (after blanks), as the preferences read booleans.
    virtual bool GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                                   const juce::String& attribute, bool defaultValue) = 0;
    virtual void SetAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, int value) = 0;
};

// What the device manager asks of the views when no audio device is selected; message thread.
class CRFAudioDeviceAlert
{
public:
    virtual ~CRFAudioDeviceAlert() = default;

    // The alert that asks the user to select an audio device; true when the user wants to.
    virtual bool alertAudioDeviceSelect() = 0;
    // Shows the preferences window (if hidden) on its audio tab.
    virtual void showAudioDevicePreferences() = 0;
};
