/*
 * Passes the library's three item checks and conversions straight to the static functions of
 * CRFDataCompatibleChecker, keeping no state, so results and edits to the items are entirely the
 * converter's.
 */
#include "app/CRFAppItemChecker.h"

#include "convert/CRFDataCompatibleChecker.h"

bool CRFAppItemChecker::checkProgramCompatibility (CRFItemData* item)
{
    return CRFDataCompatibleChecker::checkProgramCompatibility (item);
}

void CRFAppItemChecker::ConvertItemIfNeeded (juce::XmlElement* item)
{
    CRFDataCompatibleChecker::ConvertItemIfNeeded (item);
}

void CRFAppItemChecker::ConvertWrongEffectPresets (CRFListData* list, const juce::String& savedVersion,
                                                   const juce::String& referenceVersion)
{
    CRFDataCompatibleChecker::ConvertWrongEffectPresets (list, savedVersion, referenceVersion);
}
