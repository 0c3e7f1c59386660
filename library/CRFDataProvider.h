#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;

// How the players fetch and give back library items. Every item handed out carries one reference
// for the caller, returned with DataProviderReleaseItem.
class CRFDataProvider
{
public:
    virtual ~CRFDataProvider() = default;

    virtual CRFItemData* DataProviderGetItem (const juce::Uuid& item, const juce::Uuid& library) = 0;
    virtual void DataProviderReleaseItem (CRFItemData* item) = 0;
    virtual CRFItemData* DataProviderCopyItem (const juce::Uuid& item, const juce::Uuid& library) = 0;
    virtual CRFItemData* DataProviderGetPreviousItemInActiveSourceList (const juce::Uuid& item, const juce::String& type,
                                                                       bool wrap) = 0;
    virtual CRFItemData* DataProviderGetNextItemInActiveSourceList (const juce::Uuid& item, const juce::String& type,
                                                                   bool wrap) = 0;
    virtual juce::Uuid DataProviderGetSelectedLibraryID() = 0;
    virtual void DataProviderUpdateItem (CRFItemData* item) = 0;
    virtual void GetDataProviderLock() = 0;
    virtual void ReleaseDataProviderLock() = 0;
};
