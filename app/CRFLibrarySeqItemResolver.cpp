/*
 * Calls that need the library fetch the singleton anew, so no pointer to it is kept between calls.
 * Importing and copying XML run under the library's tree lock, while the id and kind queries ask
 * the item directly and turn a null item into a null id or false. A reference taken by RetainItem
 * or ImportItem goes back through ReleaseItem.
 */
#include "app/CRFLibrarySeqItemResolver.h"

#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"

namespace
{
CRFLibraryManager* library() { return CRFLibraryManager::GetInstance(); }
} // namespace

CRFLibrarySeqItemResolver& CRFLibrarySeqItemResolver::Get() noexcept
{
    static CRFLibrarySeqItemResolver resolver;
    return resolver;
}

CRFItemData* CRFLibrarySeqItemResolver::GetItem (const juce::Uuid& id)
{
    auto* store = library();
    return store != nullptr && ! id.isNull() ? store->DataProviderGetItem (id, juce::Uuid::null()) : nullptr;
}

void CRFLibrarySeqItemResolver::RetainItem (CRFItemData* item)
{
    if (item != nullptr)
        item->Retain();
}

void CRFLibrarySeqItemResolver::ReleaseItem (CRFItemData* item)
{
    // With the library gone the reference is dropped on the item itself, so the holder's count
    // still balances.
    if (auto* store = library())
        store->DataProviderReleaseItem (item);
    else if (item != nullptr)
        item->Release();
}

CRFItemData* CRFLibrarySeqItemResolver::ImportItem (const juce::XmlElement& program, const juce::String& masterList)
{
    // Only a program of the list's own family: a marker's element never becomes a song or a list.
    const auto type = program.getStringAttribute ("Type");
    // Any name but the effect list's selects the PSR family here; the condition below also tests
    // the name itself, so an unknown list is refused even for a valid PSR type.
    const auto& family = masterList == CRFLibUtilities::kTypeEffect ? CRFItemData::getAllEffectTypes()
                                                                    : CRFItemData::getAllPSRTypes();
    auto* store = library();
    if (store == nullptr || ! family.contains (type)
        || (masterList != CRFLibUtilities::kTypeEffect && masterList != CRFLibUtilities::kTypePSR))
        return nullptr;

    // Held from the list lookup to the Retain, so no other thread that takes this lock can remove
    // the new item before the caller's reference counts.
    const juce::ScopedLock tree (store->GetTreeLock());
    auto* master = store->GetMasterSourceList (masterList, nullptr);
    if (master == nullptr)
        return nullptr;

    // The library checks the program and converts it as it does for a program file.
    juce::XmlElement copy (program);
    auto* item = store->AddItem (&copy, master, true, true);
    if (item != nullptr)
        item->Retain();
    return item;
}

std::unique_ptr<juce::XmlElement> CRFLibrarySeqItemResolver::CopyItemXml (CRFItemData* item)
{
    auto* store = library();
    if (store == nullptr || item == nullptr || item->GetXml() == nullptr)
        return nullptr;
    const juce::ScopedLock tree (store->GetTreeLock());
    // A deep copy, so the caller can read it after the lock is gone and whatever happens to the
    // item.
    return std::make_unique<juce::XmlElement> (*item->GetXml());
}

juce::Uuid CRFLibrarySeqItemResolver::GetItemID (CRFItemData* item)
{
    return item != nullptr ? item->GetID() : juce::Uuid::null();
}

bool CRFLibrarySeqItemResolver::IsGuitarProgram (CRFItemData* item)
{
    return item != nullptr && item->IsEffect();
}

bool CRFLibrarySeqItemResolver::IsPSRProgram (CRFItemData* item)
{
    return item != nullptr && item->IsPSR();
}
