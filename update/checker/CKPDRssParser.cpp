/*
 * Adds writable marks and language choice on top of the read-only feed. Marks are written as
 * attributes into the parser's own XML copy, so they last as long as this object and never reach
 * the caller's document. Reads and writes go through itemAt, which turns a bad index into null.
 */
#include "update/checker/CKPDRssParser.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"

juce::String CKPDRssParser::itemDescriptionAt (int index) const
{
    juce::String language;
    if (auto* resource = CHVLResource::GetInstance())
        language = resource->GetLocalizedString ("Common_Language");

    auto text = itemDescriptionAt (index, language);
    // An empty text counts as missing, so a blank description in the chosen language also falls
    // back to "en".
    return text.isNotEmpty() ? text : itemDescriptionAt (index, "en");
}

juce::String CKPDRssParser::itemDescriptionAt (int index, const juce::String& language) const
{
    if (auto* item = itemAt (index))
        for (auto* description : item->getChildIterator())
            if (description->getTagName() == "description" && description->getStringAttribute ("lang") == language)
                return description->getAllSubText();
    return {};
}

int CKPDRssParser::mark (int index, const char* name) const
{
    auto* item = itemAt (index);
    // 0 stands for no such item, while an item without the attribute reads 1: a fresh item is
    // visible and ticked until setMark says otherwise.
    return item != nullptr ? CHVLNumber::ReadIntAttribute (*item, name, 1) : 0;
}

void CKPDRssParser::setMark (int index, const char* name, bool on)
{
    if (auto* item = itemAt (index))
        item->setAttribute (name, on ? 1 : 0);
}

void CKPDRssParser::setItemVisibleAt (int index, bool visible) { setMark (index, "visible", visible); }
void CKPDRssParser::setItemTickedAt (int index, bool ticked) { setMark (index, "ticked", ticked); }
int CKPDRssParser::itemVisibleAt (int index) const { return mark (index, "visible"); }
int CKPDRssParser::itemTickedAt (int index) const { return mark (index, "ticked"); }

std::vector<int> CKPDRssParser::getVisibleItemIndexes() const
{
    std::vector<int> indexes;
    const auto& all = items();
    for (size_t position = 0; position < all.size(); ++position)
        if (CHVLNumber::ReadIntAttribute (*all[position], "visible", 1) == 1)
            indexes.push_back ((int) position);
    return indexes;
}
