#pragma once

#include "library/CRFLibData.h"

class CRFItemData;

// The root ("Libraries"), a folder ("Folder") or a source list ("Library").
class CRFListData : public CRFLibData
{
public:
    using CRFLibData::CRFLibData;

    CRFListData* AsList() noexcept final { return this; }

    // The nearest sibling of the start item whose Type is one of types and that switches no
    // programs; see the store's notes on wrapping back to the start.
    CRFItemData* GetNextNoAutoChangeItem (const juce::Uuid& start, const juce::StringArray& types, bool wrap) const;
    CRFItemData* GetPreviousNoAutoChangeItem (const juce::Uuid& start, const juce::StringArray& types, bool wrap) const;

    CRFItemData* SearchItemByOriginalID (const juce::Uuid& id) const;

    // Sorts the children by an attribute's text (case ignored) or number; forwards = ascending.
    void Sort (const juce::String& attribute, bool forwards);
    void SortByNumber (const juce::String& attribute, bool forwards);
    void SortByOrder (bool ascending);

    bool IsFolder() const;
    bool IsSourceList() const;
    bool IsMasterList() const;
    juce::String GetMasterLibrary() const;

private:
    CRFItemData* FindNoAutoChange (const juce::Uuid& start, const juce::StringArray& types, bool wrap,
                                   bool forwards) const;
};
