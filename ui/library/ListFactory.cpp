#include "ui/library/ListFactory.h"

#include "library/CRFListData.h"
#include "ui/library/ListLocal.h"

namespace Riffolo
{
ListTemplate* ListFactory::create (CRFListData* list, const juce::String& words)
{
    if (list == nullptr || list->GetXml() == nullptr || list->GetXml()->getTagName() != "Library")
        return nullptr;
    const auto place = list->GetXml()->getStringAttribute ("Place");
    if (place == "Local")
        return new ListLocal (list, words);
    // The online table arrives with the online library.
    return nullptr;
}
} // namespace Riffolo
