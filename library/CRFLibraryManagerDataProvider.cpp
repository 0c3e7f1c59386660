// Item access for the players (CRFDataProvider): retained items and copies, under the tree lock.
#include "library/CRFLibraryManager.h"

#include "library/CRFLibraryManagerNodes.h"

using namespace CRFLibraryManagerNodes;

namespace
{
using Sibling = CRFLibData* (CRFLibData::*) (bool) const noexcept;

// The item beside one of the active source list, retained for the caller; null when there is none.
CRFItemData* retainedNeighbour (CRFLibraryManager& store, const juce::Uuid& item, const juce::String& type,
                                Sibling sibling, bool wrap)
{
    // The lock covers the lookup and the Retain together; otherwise the neighbour could be removed
    // and released between the two.
    const juce::ScopedLock tree (store.GetTreeLock());
    auto* list = store.GetActiveSourceList();

    if (list == nullptr)
        return nullptr;

    // The item is looked up in the active list alone, so one that is playing from another list has
    // no neighbour here.
    auto* start = store.GetItem (item, type, list, false);
    auto* neighbour = start != nullptr ? asItem ((start->*sibling) (wrap)) : nullptr;

    if (neighbour != nullptr)
        neighbour->Retain();

    return neighbour;
}
} // namespace

// A null library identifier searches without a list. A given library has to exist and be a source
// list, or the result is null with no wider search. The item comes back retained and has to be
// returned through DataProviderReleaseItem.
CRFItemData* CRFLibraryManager::DataProviderGetItem (const juce::Uuid& item, const juce::Uuid& library)
{
    const juce::ScopedLock tree (GetTreeLock());
    CRFItemData* found = nullptr;

    if (library.isNull())
        found = GetItem (item, {}, nullptr, true);
    else if (auto* list = GetLibraryByID (library, nullptr, true); list != nullptr && list->IsSourceList())
        found = GetItem (item, {}, list, false);

    if (found != nullptr)
        found->Retain();

    return found;
}

// Gives back one Retain from the getters above; a null item is accepted.
void CRFLibraryManager::DataProviderReleaseItem (CRFItemData* item)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item != nullptr)
        item->Release();
}

// More lenient than DataProviderGetItem: a library that is unknown or not a source list is treated
// as none given, and the search goes on without it. The caller gets a separate copy, so later
// changes to the library item do not reach it.
CRFItemData* CRFLibraryManager::DataProviderCopyItem (const juce::Uuid& item, const juce::Uuid& library)
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* list = library.isNull() ? nullptr : GetLibraryByID (library, nullptr, true);

    if (list != nullptr && ! list->IsSourceList())
        list = nullptr;

    auto* found = GetItem (item, {}, list, true);
    return found != nullptr ? asItem (CRFLibData::CreateCopy (found, juce::Uuid::null())) : nullptr;
}

CRFItemData* CRFLibraryManager::DataProviderGetPreviousItemInActiveSourceList (const juce::Uuid& item,
                                                                               const juce::String& type, bool wrap)
{
    return retainedNeighbour (*this, item, type, &CRFLibData::GetPreviousSibling, wrap);
}

CRFItemData* CRFLibraryManager::DataProviderGetNextItemInActiveSourceList (const juce::Uuid& item,
                                                                           const juce::String& type, bool wrap)
{
    return retainedNeighbour (*this, item, type, &CRFLibData::GetNextSibling, wrap);
}

juce::Uuid CRFLibraryManager::DataProviderGetSelectedLibraryID()
{
    return GetSelectedLibraryID();
}

// UpdateItem takes the tree lock itself, stamps DateModified and tells the listeners.
void CRFLibraryManager::DataProviderUpdateItem (CRFItemData* item)
{
    UpdateItem (item, true);
}

void CRFLibraryManager::GetDataProviderLock()
{
    // Tree first, provider second: the order every operation of the store follows.
    GetTreeLock().enter();
    m_mProviderCritical.enter();
}

// Leaves in the reverse order of GetDataProviderLock. It has to be called on the thread that
// entered, once for each call there.
void CRFLibraryManager::ReleaseDataProviderLock()
{
    m_mProviderCritical.exit();
    GetTreeLock().exit();
}
