/*
 * Adding a program copies the element, gives it new identifiers, puts it into the master list
 * under the tree lock and then hands the item to the effect manager. Reading goes the other way:
 * the effect manager lends the current program, a small reader takes what it needs, and the
 * reference is given back. Both paths serve effects and PSR programs, chosen by one flag.
 */
#include "app/CRFProgramLibrary.h"

#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "library/CRFPSRData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"

namespace CRFProgramLibrary
{
bool AddProgram (const juce::XmlElement& program, bool effect)
{
    auto* library = CRFLibraryManager::GetInstance();
    auto* effects = CRFEffectManager::GetInstance();
    const auto& kinds = effect ? CRFItemData::getAllEffectTypes() : CRFItemData::getAllPSRTypes();
    if (library == nullptr || effects == nullptr || ! kinds.contains (program.getStringAttribute ("Type")))
        return false;

    // The caller's element stays unchanged; only the copy gets the new identifiers.
    juce::XmlElement copy (program);
    const auto id = CRFLibUtilities::GenerateNewID().toString();
    copy.setAttribute ("ID", id);
    // Both attributes get the same value, so the new entry counts as its own original and not as
    // an alias of the program it was copied from.
    copy.setAttribute ("OriginalID", id);

    CRFItemData* item = nullptr;
    {
        // Held from the list lookup until the item is retained, so the tree cannot change under
        // either pointer.
        const juce::ScopedLock tree (library->GetTreeLock());
        auto* master = library->GetMasterSourceList (effect ? CRFLibUtilities::kTypeEffect : CRFLibUtilities::kTypePSR, nullptr);
        if (master == nullptr)
            return false;
        library->SetSelectedLibrary (master, false);
        item = library->AddItem (&copy, master, true, true);
        if (item == nullptr)
            return false;
        // This reference keeps the item valid once the lock is gone; DataProviderReleaseItem below
        // gives it back.
        item->Retain();
    }
    const bool current = effect ? effects->SetGuitarProgram (item, true) : effects->SetPSRProgram (item, true);
    library->RequireShowItem (item->GetID());
    library->DataProviderReleaseItem (item);
    // False here means only that the program did not become current: the item has been added and
    // stays in the library.
    return current;
}

namespace
{
// Reads the current program's copy, which the effect manager hands out with one reference.
template <typename Read>
auto withCurrentProgram (bool effect, Read&& read) -> decltype (read (std::declval<CRFItemData&>()))
{
    auto* effects = CRFEffectManager::GetInstance();
    CRFItemData* item = nullptr;
    if (effects != nullptr)
        item = effect ? static_cast<CRFItemData*> (effects->GetGuitarProgram (true))
                      : static_cast<CRFItemData*> (effects->GetPSRProgram (true));
    if (item == nullptr || item->GetXml() == nullptr)
    {
        if (item != nullptr)
            item->Release();
        // Yields the empty value of the reader's result type: a null pointer or an empty string.
        return {};
    }
    // The result is built before the release and must own its data, because the item may be gone
    // afterwards. Both readers below return a copy.
    auto result = read (*item);
    item->Release();
    return result;
}
} // namespace

std::unique_ptr<juce::XmlElement> GetCurrentProgram (bool effect)
{
    return withCurrentProgram (effect, [] (CRFItemData& item) { return std::make_unique<juce::XmlElement> (*item.GetXml()); });
}

juce::String GetCurrentProgramName (bool effect)
{
    return withCurrentProgram (effect, [] (CRFItemData& item) { return item.GetName (true); });
}
} // namespace CRFProgramLibrary
