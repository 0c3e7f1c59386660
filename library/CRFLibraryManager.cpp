// The store's construction and teardown, where its files live, and the selection the views share.
#include "library/CRFLibraryManager.h"

#include "base/CHVLPath.h"
#include "library/CRFLibraryManagerNodes.h"

using namespace CRFLibraryManagerNodes;

CRFLibraryManager::CRFLibraryManager() = default;

CRFLibraryManager::~CRFLibraryManager()
{
    const juce::ScopedLock tree (GetTreeLock());

    // Counting down keeps the indices still to be visited valid while RemoveItem takes children
    // out of the list.
    if (auto* online = FindListNode (kListOnline, "Library"))
        for (int i = online->GetNumChildren(); --i >= 0;)
            RemoveItem (asItem (online->GetChild (i)), true);

    // Each of these pointers holds a reference of its own, so a node that is both selected and
    // active is released once for each. The root goes last.
    for (CRFLibData* held : { (CRFLibData*) m_pSelectedLibrary, (CRFLibData*) m_pActiveSourceList,
                              (CRFLibData*) m_pSelectedItem, (CRFLibData*) m_pRoot })
        if (held != nullptr)
            held->Release();
}

void CRFLibraryManager::SetDataFolder (const juce::File& folder)
{
    m_fDataFolder = folder;
}

juce::File CRFLibraryManager::GetDataFolder() const
{
    // A default-constructed File means that no folder was set.
    if (m_fDataFolder != juce::File())
        return m_fDataFolder;

    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
}

juce::String CRFLibraryManager::getIIILibraryFilePath() const
{
    return GetDataFolder().getChildFile ("Libraries3.xml").getFullPathName();
}

juce::String CRFLibraryManager::getIIILibraryCacheFilePath() const
{
    return GetDataFolder().getChildFile (".Libraries3.xml").getFullPathName();
}

juce::String CRFLibraryManager::GetLibraryFilePath (bool version2) const
{
    return GetDataFolder().getChildFile (version2 ? "Libraries2.xml" : "Libraries.xml").getFullPathName();
}

juce::String CRFLibraryManager::GetLibraryCacheFilePath() const
{
    return GetDataFolder().getChildFile (".Libraries.xml").getFullPathName();
}

// ---------------------------------------------------------------------------------------------
// Selection

void CRFLibraryManager::SetSelectedLibrary (CRFListData* node, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* previous = m_pSelectedLibrary;

    // With force, the same node passes through again, so listeners are told although the selection
    // has not changed.
    if (node == previous && ! force)
        return;

    // Retained before the previous node is released: in a forced reselection both are the same
    // node, and the reverse order could drop its last reference.
    if (node != nullptr)
        node->Retain();

    m_pSelectedLibrary = node;
    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibrarySelectedLibraryChanged (m); });

    // Released only after the listeners have run, so the old node stays alive during the
    // notification, while the manager already reports the new one.
    if (previous != nullptr)
        previous->Release();
}

bool CRFLibraryManager::SetSelectedLibraryByID (const juce::Uuid& id, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());

    // An unknown identifier leaves the current selection as it was and returns false.
    if (auto* node = GetLibraryByID (id, nullptr, true))
    {
        SetSelectedLibrary (node, force);
        return true;
    }

    return false;
}

juce::Uuid CRFLibraryManager::GetSelectedLibraryID()
{
    const juce::ScopedLock tree (GetTreeLock());
    return m_pSelectedLibrary != nullptr ? m_pSelectedLibrary->GetID() : juce::Uuid::null();
}

CRFListData* CRFLibraryManager::GetSelectedSourceList (bool editable)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (m_pSelectedLibrary == nullptr || ! m_pSelectedLibrary->IsSourceList())
        return nullptr;

    // A list without the CantEdit attribute counts as editable.
    if (editable && m_pSelectedLibrary->GetXml()->getBoolAttribute ("CantEdit", false))
        return nullptr;

    // No reference is added for the caller; the pointer rests on the one the selection holds.
    return m_pSelectedLibrary;
}

void CRFLibraryManager::SetActiveSourceList (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    // This return also protects the count: the old list is released before the new one is
    // retained, which would be unsafe if both were the same.
    if (list == m_pActiveSourceList)
        return;

    if (m_pActiveSourceList != nullptr)
        m_pActiveSourceList->Release();

    if (list != nullptr)
        list->Retain();

    m_pActiveSourceList = list;
    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryActiveSourceListChanged (m, list); });
}

void CRFLibraryManager::SetSelectedItem (const juce::Uuid& id)
{
    const juce::ScopedLock tree (GetTreeLock());
    // Taken after the tree lock, the order the whole class keeps so that two threads cannot block
    // each other.
    const juce::ScopedLock provider (m_mProviderCritical);

    // The empty type and null list put no limit on the search by the caller. When nothing is
    // found, item is null and the selection is cleared.
    auto* item = GetItem (id, {}, nullptr, true);

    // Retaining first lets the item already selected be chosen again without its count reaching
    // zero in between.
    if (item != nullptr)
        item->Retain();

    if (m_pSelectedItem != nullptr)
        m_pSelectedItem->Release();

    m_pSelectedItem = item;
}
