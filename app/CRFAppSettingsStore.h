#pragma once

#include "audio/player/CRFAudioPlayerSettings.h"
#include "engine/CRFAudioDeviceSettings.h"
#include "engine/CRFEffectSettings.h"
#include "library/CRFLibraryHooks.h"
#include "online/CRFOnLineSettings.h"

// The preferences store as the engine and the library see it: each reads and writes its own
// sections through the interface it declares, the application hands them this one object.
// Any thread the callers use; every call goes through the store's own lock.
class CRFAppSettingsStore : public CRFEffectSettings,
                            public CRFAudioDeviceSettings,
                            public CRFLibrarySettings,
                            public CRFAudioPlayerSettings,
                            public CRFOnLineSettings
{
public:
    // CRFEffectSettings (the int attribute pair serves the song player too)
    juce::OwnedArray<juce::XmlElement> GetSections (const juce::String& tag) override;
    void ReplaceSection (const juce::XmlElement& section) override;
    int GetIntAttribute (const juce::String& section, const juce::String& parameter, const juce::String& attribute,
                         int defaultValue) override;
    bool GetBoolAttribute (const juce::String& section, const juce::String& parameter, const juce::String& attribute,
                           bool defaultValue) override;
    void SetAttribute (const juce::String& section, const juce::String& parameter, const juce::String& attribute,
                       int value) override;
    int getCountingStartCountVolume() override;
    int getCountingStartRecTiming() override;
    void setCountingStartThreshold (double threshold) override;
    void setCountingStartCountVolume (int volume) override;
    void setCountingStartRecTiming (int timing) override;

    // CRFAudioDeviceSettings
    std::unique_ptr<juce::XmlElement> GetSection (const juce::String& section) override;

    // CRFLibrarySettings (the string getter serves the online client too)
    juce::String GetStringAttribute (const juce::String& section, const juce::String& element,
                                     const juce::String& attribute, const juce::String& fallback) override;
    void SetAttribute (const juce::String& section, const juce::String& element, const juce::String& attribute,
                       const juce::String& value) override;

    // CRFOnLineSettings. The store cannot drop a section, so a removed one stays as an empty element
    // of that tag: every read of it answers its default, and nothing it held is saved again.
    void RemoveSections (const juce::String& tag) override;
    void AddSection (const juce::XmlElement& section) override;
};
