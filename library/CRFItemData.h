#pragma once

#include "library/CRFLibData.h"

// An item of the library: the base of songs and programs, and the class of every alias.
class CRFItemData : public CRFLibData
{
public:
    using CRFLibData::CRFLibData;

    CRFItemData* AsItem() noexcept final { return this; }

    // Whether the item can be used; songs check their file.
    virtual bool Verify() const { return true; }

    juce::String GetType() const;
    bool IsEffect() const;
    bool IsPSR() const;
    bool IsAutoChange() const;

    static const juce::StringArray& getAllEffectTypes();
    static const juce::StringArray& getAllPSRTypes();

    // Sets Place to "Online" or "Local".
    void online (bool isOnline);

    // The text a list cell shows for an attribute.
    juce::String GetDisplayString (const juce::String& attribute) const;
    // "3 / 12", "3" or empty from a number and a total attribute.
    juce::String CreateTrackDiscString (const juce::String& numberAttribute, const juce::String& totalAttribute) const;
};
