#pragma once

#include "engine/CRFPreferenceAttributes.h"

#include <memory>

// The part of the preferences store the audio device manager reads and writes; the application
// implements it over its preferences. Called on the message thread.
class CRFAudioDeviceSettings : public CRFPreferenceAttributes
{
public:
    // A copy of the section, or null when there is none (nothing is created).
    virtual std::unique_ptr<juce::XmlElement> GetSection (const juce::String& section) = 0;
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
