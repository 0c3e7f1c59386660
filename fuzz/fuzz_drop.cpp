// A drag's description as the drop targets read it: a program lane takes one library item, a
// library table takes library items and reorders its list by their ids.
#include "FuzzHome.h"
#include "FuzzLibrary.h"

#include "app/CRFUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "ui/extraction/AutoChange.h"
#include "ui/library/CRFLocalLibraryTableListBox.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzLibrary (FuzzHome ("drop").getChildFile ("library"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A description is a string of the program's own: text, never bytes that are not UTF-8.
    const auto* text = reinterpret_cast<const char*> (data);
    if (! juce::CharPointer_UTF8::isValidString (text, (int) size))
        return 0;
    const auto description = juce::String::fromUTF8 (text, (int) size);
    (void) Riffolo::AutoChange::ParseDraggedItem (description);
    if (! CRFLocalLibraryTableListBox::IsLibraryItemsDescription (description))
        return 0;

    // As the local table's drop does it, onto the effect programs' list.
    const auto xml = CRFUtilities::CreateDragSourceDescriptionToXml (description);
    std::vector<juce::Uuid> ids;
    for (auto* entry : xml->getChildWithTagNameIterator ("Item"))
        ids.push_back (juce::Uuid (entry->getStringAttribute ("ID")));
    auto& store = *CRFLibraryManager::GetInstance();
    if (auto* list = store.GetMasterSourceList ("Effect", nullptr))
        store.ReorderSourceList (list->GetID(), juce::Uuid::null(), ids);
    return 0;
}
