/*
 * Serves program items to the effect manager: it tests and migrates them, copies them, builds new
 * ones from XML and steps through a list. Copies and new items leave with a reference that the
 * receiver gives back through ReleaseItem, while parent lists and neighbours are plain pointers
 * into the tree. A node that turns out to be of the wrong kind in copyAs or CreateItem is released
 * at once and reported as null. Null items and lists are accepted throughout.
 */
#include "library/CRFLibraryProgramHost.h"

#include "library/CRFFXData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"

namespace
{
// A copy of a program item under its own identifier, as the program class; null when the copy
// is of another kind (it is then released).
template <typename Program>
Program* copyAs (CRFItemData* item)
{
    auto* copy = CRFLibData::CreateCopy (item, item->GetID());
    if (auto* program = dynamic_cast<Program*> (copy))
        return program;
    if (copy != nullptr)
        copy->Release();
    return nullptr;
}
} // namespace

bool CRFLibraryProgramHost::IsGuitarProgram (CRFItemData* item)
{
    return item != nullptr && item->IsEffect();
}

bool CRFLibraryProgramHost::IsPSRProgram (CRFItemData* item)
{
    return item != nullptr && item->IsPSR();
}

bool CRFLibraryProgramHost::AcceptProgram (CRFItemData* item)
{
    if (item == nullptr)
        return false;
    if (m_pChecker == nullptr)
        return true;
    // The check comes before the conversion, so a refused item keeps its element as it was.
    if (! m_pChecker->checkProgramCompatibility (item))
        return false;
    // Converts the item's own element in place, not a copy, so the change shows in the library's
    // item too.
    if (auto* xml = item->GetXml())
        m_pChecker->ConvertItemIfNeeded (xml);
    return true;
}

CRFFXProgramItem* CRFLibraryProgramHost::CopyGuitarProgram (CRFItemData* item)
{
    // The kind test also keeps a null item away from copyAs, which reads the identifier without
    // checking.
    return IsGuitarProgram (item) ? copyAs<CRFFXData> (item) : nullptr;
}

CRFPSRProgramItem* CRFLibraryProgramHost::CopyPSRProgram (CRFItemData* item)
{
    return IsPSRProgram (item) ? copyAs<CRFPSRData> (item) : nullptr;
}

CRFItemData* CRFLibraryProgramHost::CreateItem (const juce::XmlElement& element)
{
    // CreateDataWithXml takes a non-const pointer; the local copy keeps the caller's element
    // unchanged.
    juce::XmlElement copy (element);
    auto* node = CRFLibData::CreateDataWithXml (&copy);
    // An element for a folder or a list also gives a node, but not an item; that node is released
    // below.
    if (auto* item = dynamic_cast<CRFItemData*> (node))
        return item;
    if (node != nullptr)
        node->Release();
    return nullptr;
}

void CRFLibraryProgramHost::ReleaseItem (CRFItemData* item)
{
    if (item != nullptr)
        item->Release();
}

template <typename Node>
Node* CRFLibraryProgramHost::HandOut (const juce::XmlElement& element, bool newIDs, const char* type)
{
    auto* node = dynamic_cast<Node*> (CreateItem (element));
    if (node == nullptr)
        return nullptr;

    if (newIDs)
    {
        // One new value serves as both identifiers, so the item no longer refers to the one the
        // element came from. Without newIDs it keeps the identifiers in the element.
        const auto id = CRFLibUtilities::GenerateNewID();
        node->setID (id);
        node->setOriginalID (id);
    }

    node->GetXml()->setAttribute ("RiffoloVersion", m_sVersion);
    // Replaces whatever Type the element carried, so an older guitar program leaves as Effect_300.
    node->GetXml()->setAttribute ("Type", type);
    return node;
}

CRFFXData* CRFLibraryProgramHost::HandOutGuitarProgram (const juce::XmlElement& element, bool newIDs)
{
    return HandOut<CRFFXData> (element, newIDs, "Effect_300");
}

CRFPSRData* CRFLibraryProgramHost::HandOutPSRProgram (const juce::XmlElement& element, bool newIDs)
{
    return HandOut<CRFPSRData> (element, newIDs, "PSR_300");
}

CRFListData* CRFLibraryProgramHost::GetParentList (CRFItemData* item)
{
    // No reference is added; a caller that keeps the list has to call RetainList and later
    // ReleaseList.
    return item != nullptr ? dynamic_cast<CRFListData*> (item->GetParent()) : nullptr;
}

void CRFLibraryProgramHost::RetainList (CRFListData* list)
{
    if (list != nullptr)
        list->Retain();
}

void CRFLibraryProgramHost::ReleaseList (CRFListData* list)
{
    if (list != nullptr)
        list->Release();
}

juce::Uuid CRFLibraryProgramHost::GetListOriginalID (CRFListData* list)
{
    // The original identifier is the one CRFLibraryManager::GetLibraryByID matches, so the list
    // can be looked up again with it.
    return list != nullptr ? list->GetOriginalID() : juce::Uuid::null();
}

CRFItemData* CRFLibraryProgramHost::GetNeighbourProgram (CRFListData* list, const juce::Uuid& current, bool psr,
                                                        bool forwards)
{
    if (list == nullptr)
        return nullptr;

    const auto& types = psr ? CRFItemData::getAllPSRTypes() : CRFItemData::getAllEffectTypes();
    // The walk wraps: in a list A, B, C of plain programs, forwards from C gives A and backwards
    // from A gives C.
    auto* item = forwards ? list->GetNextNoAutoChangeItem (current, types, true)
                          : list->GetPreviousNoAutoChangeItem (current, types, true);

    // Coming back to the current item is no step.
    return item != nullptr && item->GetID() != current ? item : nullptr;
}
