#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;
class CRFListData;
class CRFLibraryItemChecker;

// Brings program items of older versions up to the current form, in place, and answers whether an
// item can be used by this version. Static operations only; the caller guards the item.
class CRFDataCompatibleChecker
{
public:
    // Preference migrations; this version has nothing to change.
    static void convertAudioFormatToWMAForciblyIfNeeded (juce::XmlElement* prefs);
    static void convertBufferSizeTo256ForciblyIfNeeded (juce::XmlElement* prefs);

    static void ConvertItemIfNeeded (juce::XmlElement* item);
    static void convertEffectItemIfNeeded (juce::XmlElement* item);
    static void convertPSRItemIfNeeded (juce::XmlElement* item);
    static void convertWrongItemIfNeeded (juce::XmlElement* item);
    static void ConvertWrongEffectPresets (CRFListData* list, const juce::String& savedVersion,
                                           const juce::String& referenceVersion);

    static bool checkProgramCompatibility (CRFItemData* item);
    static bool checkGuitarProgramCompatibility (CRFItemData* item, const juce::String& type);

    // Module rules for programs of the oldest form (no RiffoloVersion).
    static void convertPedal (juce::XmlElement* module, juce::XmlElement* expPedal);
    static void convertMod (juce::XmlElement* module, juce::XmlElement* expPedal);
    static void convertDelay (juce::XmlElement* module, juce::XmlElement* expPedal);
    static void convertReverb (juce::XmlElement* module, juce::XmlElement* expPedal);
    static void convertAmp (juce::XmlElement* module, juce::XmlElement* expPedal);

    // The instrument a part-extraction program's name suggests; 9 when none.
    static int getInstrumentID (const juce::String& name);

    // The library store's hook onto these operations (CRFLibraryManager::SetItemChecker).
    static CRFLibraryItemChecker& GetLibraryItemChecker();
};
