#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class CRFItemData;

// What the marker list needs of the library to turn program ids into items: the library
// implements it over its data provider (the player sits below the library and sees items only as
// pointers). Items handed out carry one reference for the caller. Any thread.
class CRFSeqItemResolver
{
public:
    virtual ~CRFSeqItemResolver() = default;

    // The item with this id, or null.
    virtual CRFItemData* GetItem (const juce::Uuid& id) = 0;
    virtual void RetainItem (CRFItemData* item) = 0;
    virtual void ReleaseItem (CRFItemData* item) = 0;
    // Adds the program element to the library's master list ("Effect" or "PSR"); the new item, or null.
    virtual CRFItemData* ImportItem (const juce::XmlElement& program, const juce::String& masterList) = 0;
    // A copy of the item's element, or null.
    virtual std::unique_ptr<juce::XmlElement> CopyItemXml (CRFItemData* item) = 0;
    virtual juce::Uuid GetItemID (CRFItemData* item) = 0;
    virtual bool IsGuitarProgram (CRFItemData* item) = 0;
    virtual bool IsPSRProgram (CRFItemData* item) = 0;
};
