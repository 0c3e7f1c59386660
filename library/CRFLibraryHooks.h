#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;
class CRFListData;

// The program migration the store runs on items it builds or adds. The converters live above the
// library; the application installs them (CRFLibraryManager::SetItemChecker). Without one, items
// pass unchanged.
class CRFLibraryItemChecker
{
public:
    virtual ~CRFLibraryItemChecker() = default;

    virtual bool checkProgramCompatibility (CRFItemData* item) = 0;
    virtual void ConvertItemIfNeeded (juce::XmlElement* item) = 0;
    virtual void ConvertWrongEffectPresets (CRFListData* list, const juce::String& savedVersion,
                                            const juce::String& referenceVersion) = 0;
};

// The preference values the store reads and writes, in the preferences store's own addressing.
class CRFLibrarySettings
{
public:
    virtual ~CRFLibrarySettings() = default;

    virtual juce::String GetStringAttribute (const juce::String& section, const juce::String& element,
                                             const juce::String& attribute, const juce::String& fallback) = 0;
    virtual void SetAttribute (const juce::String& section, const juce::String& element,
                               const juce::String& attribute, const juce::String& value) = 0;
};
