/*
 * Answers what kind of item a node is and how its attributes read in a list cell. Lookups go
 * through GetXml, so an alias reports its original's values, and a node without an element gives
 * empty text or false, apart from its identifiers. GetDisplayString sends track and disc numbers
 * to CreateTrackDiscString, formats times through TimeConverter and returns other attributes as
 * stored.
 */
#include "library/CRFItemData.h"

#include "base/CHVLNumber.h"
#include "library/CRFLibUtilities.h"
#include "library/TimeConverter.h"

juce::String CRFItemData::GetType() const
{
    auto* xml = GetXml();
    return xml != nullptr ? xml->getStringAttribute ("Type") : juce::String();
}

bool CRFItemData::IsEffect() const
{
    return getAllEffectTypes().contains (GetType());
}

bool CRFItemData::IsPSR() const
{
    return getAllPSRTypes().contains (GetType());
}

bool CRFItemData::IsAutoChange() const
{
    auto* xml = GetXml();
    return xml != nullptr && xml->getBoolAttribute ("AutoChange", false);
}

const juce::StringArray& CRFItemData::getAllEffectTypes()
{
    static const juce::StringArray types { CRFLibUtilities::kTypeEffect, CRFLibUtilities::kTypeEffectEx,
                                           CRFLibUtilities::kTypeEffect300 };
    return types;
}

const juce::StringArray& CRFItemData::getAllPSRTypes()
{
    static const juce::StringArray types { CRFLibUtilities::kTypePSR, CRFLibUtilities::kTypePSR200,
                                           CRFLibUtilities::kTypePSR300 };
    return types;
}

void CRFItemData::online (bool isOnline)
{
    // For an alias this writes to the element it shares with its original, so the place changes
    // for both.
    if (auto* xml = GetXml())
        xml->setAttribute ("Place", isOnline ? "Online" : "Local");
}

juce::String CRFItemData::GetDisplayString (const juce::String& attribute) const
{
    auto* xml = GetXml();

    // Both identifiers come from the node, not the element: an alias shares its original's
    // element, whose ID is the original's.
    if (attribute == "ID")
        return GetID().toString();

    if (attribute == "OriginalID")
        return GetOriginalID().toString();

    if (xml == nullptr)
        return {};

    if (attribute == "Time")
    {
        const double seconds = Riffolo::TimeConverter::RoundSecondIfNeeded (CHVLNumber::ReadDoubleAttribute (*xml, "Time", 0.0));
        return Riffolo::TimeConverter::ConvertSecondToTimeString (seconds, Riffolo::TimeConverter::kNoFraction);
    }

    // Either attribute of the pair gives the same combined text.
    if (attribute == "TrackNumber" || attribute == "TotalTracks")
        return CreateTrackDiscString ("TrackNumber", "TotalTracks");

    if (attribute == "DiscNumber" || attribute == "TotalDiscs")
        return CreateTrackDiscString ("DiscNumber", "TotalDiscs");

    return xml->getStringAttribute (attribute);
}

juce::String CRFItemData::CreateTrackDiscString (const juce::String& numberAttribute,
                                                 const juce::String& totalAttribute) const
{
    auto* xml = GetXml();

    if (xml == nullptr)
        return {};

    const auto numberText = xml->getStringAttribute (numberAttribute);
    const auto totalText = xml->getStringAttribute (totalAttribute);
    const int number = CHVLNumber::ReadInt (numberText);
    const int total = CHVLNumber::ReadInt (totalText);

    if (number <= 0 || numberText.isEmpty())
        return {};

    // A total below the number is dropped: 3 of 12 gives "3 / 12", 3 of 2 gives "3". The stored
    // texts are joined, not the parsed numbers.
    if (total >= number && total > 0 && totalText.isNotEmpty())
        return numberText + " / " + totalText;

    return numberText;
}
