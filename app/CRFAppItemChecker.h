#pragma once

#include "library/CRFLibraryHooks.h"

// The program migration the library runs on the items it builds or adds, over the converters.
// Whichever thread the library calls it on; stateless.
class CRFAppItemChecker : public CRFLibraryItemChecker
{
public:
    bool checkProgramCompatibility (CRFItemData* item) override;
    void ConvertItemIfNeeded (juce::XmlElement* item) override;
    void ConvertWrongEffectPresets (CRFListData* list, const juce::String& savedVersion,
                                    const juce::String& referenceVersion) override;
};
