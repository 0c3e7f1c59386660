/*
 * Picks the table class from the list's XML: the root tag must be Library, then Place chooses the
 * local or the online table, which the caller receives as a raw pointer.
 */
#include "ui/library/ListFactory.h"

#include "library/CRFListData.h"
#include "ui/library/ListLocal.h"
#include "ui/library/ListOnline.h"

namespace Riffolo
{
ListTemplate* ListFactory::create (CRFListData* list, const juce::String& words)
{
    if (list == nullptr || list->GetXml() == nullptr || list->GetXml()->getTagName() != "Library")
        return nullptr;
    const auto place = list->GetXml()->getStringAttribute ("Place");
    if (place == "Local")
        return new ListLocal (list, words);
    if (place == "Online")
        return new ListOnline (list, words);
    return nullptr;
}
} // namespace Riffolo
