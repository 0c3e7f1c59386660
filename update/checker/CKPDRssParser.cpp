#include "update/checker/CKPDRssParser.h"

#include "base/CHVLResource.h"

juce::String CKPDRssParser::itemDescriptionAt (int index) const
{
    juce::String language;
    if (auto* resource = CHVLResource::GetInstance())
        language = resource->GetLocalizedString ("Common_Language");

    auto text = itemDescriptionAt (index, language);
    return text.isNotEmpty() ? text : itemDescriptionAt (index, "en");
}

juce::String CKPDRssParser::itemDescriptionAt (int index, const juce::String& language) const
{
    if (auto* item = itemAt (index))
        for (auto* description : item->getChildWithTagNameIterator ("description"))
            if (description->getStringAttribute ("lang") == language)
                return description->getAllSubText();
    return {};
}

int CKPDRssParser::mark (int index, const char* name) const
{
    auto* item = itemAt (index);
    return item != nullptr ? item->getIntAttribute (name, 1) : 0;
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
    int position = 0;
    if (auto* feedChannel = channel())
        for (auto* item : feedChannel->getChildWithTagNameIterator ("item"))
        {
            if (item->getIntAttribute ("visible", 1) == 1)
                indexes.push_back (position);
            ++position;
        }
    return indexes;
}
