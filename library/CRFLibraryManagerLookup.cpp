// Finding lists, folders and items in the tree by identifier and by type.
#include "library/CRFLibraryManager.h"

#include "library/CRFLibraryManagerNodes.h"

#include <functional>

using namespace CRFLibraryManagerNodes;

// Goes depth first in child order and matches the original identifier, so an alias of a list can
// be the answer as well as the list itself. The start node is not tested, only what lies below it.
CRFListData* CRFLibraryManager::GetLibraryByID (const juce::Uuid& id, CRFListData* from, bool recursive)
{
    // Each recursive call takes the lock again, which works because a juce::CriticalSection is
    // re-entrant.
    const juce::ScopedLock tree (GetTreeLock());
    auto* start = from != nullptr ? from : m_pRoot;

    if (start == nullptr)
        return nullptr;

    for (int i = 0; i < start->GetNumChildren(); ++i)
    {
        auto* child = asList (start->GetChild (i));

        if (child == nullptr)
            continue;

        if (child->GetOriginalID() == id)
            return child;

        // Only folders are entered, so a list below a source list is not found here; FindListNode
        // does look there.
        if (recursive && child->IsFolder())
            if (auto* found = GetLibraryByID (id, child, true))
                return found;
    }

    return nullptr;
}

CRFListData* CRFLibraryManager::GetFolderByID (const juce::Uuid& id, CRFListData* from, bool recursive)
{
    auto* node = GetLibraryByID (id, from, recursive);
    // The first node with the identifier decides: if that is a source list the answer is null, and
    // no later folder is tried.
    return node != nullptr && node->IsFolder() ? node : nullptr;
}

CRFListData* CRFLibraryManager::GetSourceListByID (const juce::Uuid& id, CRFListData* from, bool recursive)
{
    auto* node = GetLibraryByID (id, from, recursive);
    return node != nullptr && node->IsSourceList() ? node : nullptr;
}

CRFListData* CRFLibraryManager::FindListNode (const juce::Uuid& id, const juce::String& tag)
{
    const juce::ScopedLock tree (GetTreeLock());

    // A std::function, because the lambda has to call itself by name. The root is tested too,
    // unlike in GetLibraryByID.
    std::function<CRFListData*(CRFLibData*)> search = [&] (CRFLibData* node) -> CRFListData*
    {
        auto* list = asList (node);

        if (list == nullptr)
            return nullptr;

        // Compares the node's own identifier, not the original one, so an alias is found only
        // under its own.
        if (list->GetID() == id && list->GetTagName() == tag)
            return list;

        for (int i = 0; i < list->GetNumChildren(); ++i)
            if (auto* found = search (list->GetChild (i)))
                return found;

        return nullptr;
    };

    return m_pRoot != nullptr ? search (m_pRoot) : nullptr;
}

CRFListData* CRFLibraryManager::GetSpecialSourceListByID (const juce::Uuid& id, bool create)
{
    // Held over both the search and the creation, so two threads cannot both find the list missing
    // and create it twice.
    const juce::ScopedLock tree (GetTreeLock());

    if (auto* list = FindListNode (id, "Library"))
        return list;

    return create ? CreateSpecialSourceList (id) : nullptr;
}

CRFListData* CRFLibraryManager::GetLookupStart (const juce::String& type)
{
    // A Vusk type, for example, becomes the PSR family and starts at the list of all PSRs. Types
    // outside the three families start at the root. The result is null when the family's list is
    // not in the tree.
    const auto family = itemFamily (type);

    if (family == CRFLibUtilities::kTypeMusic)
        return GetLibraryByID (kListAllMusic, nullptr, true);
    if (family == CRFLibUtilities::kTypeEffect)
        return GetLibraryByID (kListAllEffects, nullptr, true);
    if (family == CRFLibUtilities::kTypePSR)
        return GetLibraryByID (kListAllPSRs, nullptr, true);
    return m_pRoot;
}

CRFItemData* CRFLibraryManager::GetItem (const juce::Uuid& id, const juce::String& type, CRFListData* list,
                                          bool recursive)
{
    const juce::ScopedLock tree (GetTreeLock());
    CRFListData* start = list != nullptr ? list : GetLookupStart (type);

    if (start == nullptr)
        return nullptr;

    std::function<CRFItemData*(CRFListData*)> search = [&] (CRFListData* node) -> CRFItemData*
    {
        // A source list answers from its direct children, whatever recursive says. A folder as the
        // start with recursive false finds nothing.
        if (node->IsSourceList())
            return asItem (node->GetChild (id));

        if (! recursive)
            return nullptr;

        for (int i = 0; i < node->GetNumChildren(); ++i)
            if (auto* child = asList (node->GetChild (i)))
                if (auto* found = search (child))
                    return found;

        return nullptr;
    };

    return search (start);
}

CRFListData* CRFLibraryManager::GetMasterSourceList (const juce::String& type, CRFLibData* from)
{
    const juce::ScopedLock tree (GetTreeLock());
    // masterFamily, not itemFamily: a Vusk type stays Vusk here, while GetItem looks for it among
    // the PSRs.
    const auto family = masterFamily (type);

    std::function<CRFListData*(CRFLibData*)> search = [&] (CRFLibData* node) -> CRFListData*
    {
        auto* list = asList (node);

        if (list == nullptr)
            return nullptr;

        // A source list ends its branch whether it matches or not; its children are not visited.
        if (list->IsSourceList())
            return list->GetMasterLibrary() == family ? list : nullptr;

        for (int i = 0; i < list->GetNumChildren(); ++i)
            if (auto* found = search (list->GetChild (i)))
                return found;

        return nullptr;
    };

    auto* start = from != nullptr ? from : m_pRoot;
    return start != nullptr ? search (start) : nullptr;
}
