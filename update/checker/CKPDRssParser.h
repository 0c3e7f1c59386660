#pragma once

#include "update/checker/CRssParser.h"

#include <vector>

// The update feed with two marks per item, "visible" and "ticked", kept as integer attributes on
// the items of its own copy (absent reads as 1), and descriptions chosen by language.
// Not thread safe: written on the message thread only.
class CKPDRssParser : public CRssParser
{
public:
    using CRssParser::CRssParser;

    // The description in the language of the localised texts ("Common_Language"), else in "en".
    juce::String itemDescriptionAt (int index) const override;
    // The first description whose "lang" is exactly language; "" when none is.
    juce::String itemDescriptionAt (int index, const juce::String& language) const;

    void setItemVisibleAt (int index, bool visible);
    void setItemTickedAt (int index, bool ticked);
    int itemVisibleAt (int index) const;
    int itemTickedAt (int index) const;
    // Positions of the items whose "visible" is exactly 1, ascending.
    std::vector<int> getVisibleItemIndexes() const;

private:
    int mark (int index, const char* name) const;
    void setMark (int index, const char* name, bool on);
};
