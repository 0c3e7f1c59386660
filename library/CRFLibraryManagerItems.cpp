// Items: originals in their master lists, aliases in the user's lists, their order and checks.
#include "library/CRFLibraryManager.h"

#include "library/CRFLibraryManagerNodes.h"
#include "library/TimeConverter.h"

#include <algorithm>

using namespace CRFLibraryManagerNodes;

namespace
{
// Gives DateAdded and DateModified the same text format.
juce::String nowText()
{
    return Riffolo::TimeConverter::ConvertTimeToDateTimeString (juce::Time::getCurrentTime());
}
} // namespace

// The count doubles as the next free order: a list of three items, one of them auto change, gives
// 2, which follows 0 and 1.
int CRFLibraryManager::CountNormalItems (const CRFLibData* list) const
{
    int count = 0;

    for (int i = 0; i < list->GetNumChildren(); ++i)
        if (auto* item = dynamic_cast<const CRFItemData*> (list->GetChild (i)); item != nullptr && ! item->IsAutoChange())
            ++count;

    return count;
}

// A new original is first attached to the master list of its type; then, if a normal source list
// is given, an alias goes there. The result is the alias if one was made, otherwise the item
// itself, and null when it was refused. The caller still owns a refused item.
CRFItemData* CRFLibraryManager::AddItem (CRFItemData* item, CRFListData* list, bool notify, bool check)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr)
        return nullptr;

    // Done before anything is attached, so a refusal leaves the tree as it was, and the master
    // list is chosen by the type the item has after conversion.
    if (check && m_pItemChecker != nullptr)
    {
        if (! m_pItemChecker->checkProgramCompatibility (item))
            return nullptr;

        m_pItemChecker->ConvertItemIfNeeded (item->GetXml());
    }

    // An item already in the tree skips the master step and can only gain an alias.
    CRFItemData* result = item->GetParent() != nullptr ? item : nullptr;

    if (item->IsOriginal() && item->GetParent() == nullptr)
    {
        auto* master = GetMasterSourceList (item->GetType(), nullptr);

        if (master == nullptr)
            return nullptr;

        // The order is set before AddChild so that the item does not count itself: with four
        // normal items present it gets 4.
        item->SetOrder (item->IsAutoChange() ? -1 : CountNormalItems (master));
        item->GetXml()->setAttribute ("DateAdded", nowText());
        master->AddChild (item);

        if (notify)
            Notify ([master, item] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemAdded (m, master, item); });

        result = item;
    }

    // A master list is left out because the original already lies in one and needs no alias there.
    if (list != nullptr && list->IsSourceList() && ! list->IsMasterList())
    {
        auto* alias = asItem (CRFLibData::CreateAlias (item, juce::Uuid::null()));
        alias->SetOrder (item->IsAutoChange() ? -1 : CountNormalItems (list));
        list->AddChild (alias);

        if (notify)
            Notify ([list, alias] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemAdded (m, list, alias); });

        CheckSourceListType (list);
        result = alias;
    }

    return result;
}

// Refuses a Type that has no master list. Missing identifiers are filled into the caller's own
// element before the item is built from it.
CRFItemData* CRFLibraryManager::AddItem (juce::XmlElement* xml, CRFListData* list, bool notify, bool check)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (xml == nullptr || GetMasterSourceList (xml->getStringAttribute ("Type"), nullptr) == nullptr)
        return nullptr;

    // No item has the null identifier: text that reads as none gets a fresh one.
    if (const auto id = xml->getStringAttribute ("ID"); juce::Uuid (id).isNull())
    {
        // An OriginalID equal to the unusable ID is dropped, so that the step below sets it to the
        // fresh one and both stay equal. A different OriginalID is kept.
        if (xml->getStringAttribute ("OriginalID") == id)
            xml->removeAttribute ("OriginalID");

        xml->setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    }

    if (xml->getStringAttribute ("OriginalID").isEmpty())
        xml->setAttribute ("OriginalID", xml->getStringAttribute ("ID"));

    auto* item = asItem (CRFLibData::CreateDataWithXml (xml));

    if (item == nullptr)
        return nullptr;

    auto* result = AddItem (item, list, notify, check);

    // A refused item was never attached: it is still ours to release.
    if (item->GetParent() == nullptr)
        item->Release();

    return result;
}

// Takes an item out of its list and releases it; for an original the aliases go first, so that
// none is left pointing at a removed item.
bool CRFLibraryManager::RemoveItem (CRFItemData* item, bool notify)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr)
        return false;

    // Backwards, because each removal shortens the alias list. The aliases are announced to
    // listeners even when the original is removed silently.
    if (item->IsOriginal())
        for (int i = item->GetNumAliases(); --i >= 0;)
            RemoveItem (asItem (item->GetAlias (i)), true);

    auto* list = asList (item->GetParent());

    if (list == nullptr)
        return false;

    // Has to run while the item is still in the list, as its index is the starting point. Removing
    // the second of the orders 0, 1, 2, 3 turns the last two into 1 and 2, while auto change items
    // stay at -1.
    for (int i = list->IndexOfChild (item); i < list->GetNumChildren(); ++i)
    {
        auto* sibling = list->GetChild (i);
        auto* siblingItem = asItem (sibling);
        sibling->SetOrder (siblingItem != nullptr && siblingItem->IsAutoChange() ? -1 : sibling->GetOrder() - 1);
    }

    list->RemoveChild (item);

    // Listeners are called after the item has left the list but before Release, so the pointer
    // they receive is still valid.
    if (notify)
        Notify ([list, item] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemRemoved (m, list, item); });

    item->Release();

    if (! list->IsMasterList())
        CheckSourceListType (list);

    return true;
}

bool CRFLibraryManager::RemoveItem (const juce::Uuid& id, CRFListData* list, bool notify)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr)
        return false;

    auto* item = GetItem (id, {}, list, false);
    return item != nullptr && RemoveItem (item, notify);
}

// Backwards, since RemoveItem shortens the list during the loop.
void CRFLibraryManager::RemoveAllItems (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr)
        return;

    for (int i = list->GetNumChildren(); --i >= 0;)
        if (auto* item = asItem (list->GetChild (i)))
            RemoveItem (item, true);
}

// Takes the tree lock before the provider lock, the same order as GetDataProviderLock; the reverse
// could deadlock with it. A player holding that lock does not see the XML change under it.
bool CRFLibraryManager::ReplaceItemXml (const juce::Uuid& id, const juce::XmlElement* xml)
{
    const juce::ScopedLock tree (GetTreeLock());
    const juce::ScopedLock provider (m_mProviderCritical);

    auto* item = GetItem (id, {}, nullptr, true);

    if (item == nullptr)
        return false;

    // Only an original has its XML replaced; for an alias the call just stamps the date and
    // notifies.
    if (item->IsOriginal())
        item->ReplaceXml (xml);

    UpdateItem (item, true);
    return true;
}

void CRFLibraryManager::UpdateItem (CRFItemData* item, bool notify)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr || item->GetXml() == nullptr)
        return;

    item->GetXml()->setAttribute ("DateModified", nowText());

    if (notify)
        Notify ([item] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemChanged (m, item); });
}

// The check and the Invalid mark both belong to the original, so its aliases share one result. The
// attribute exists only while the check fails.
bool CRFLibraryManager::VerifyItem (CRFItemData* item)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr)
        return false;

    auto* original = asItem (item->GetOriginal (true));
    const bool ok = original->Verify();

    if (ok)
        original->GetXml()->removeAttribute ("Invalid");
    else
        original->GetXml()->setAttribute ("Invalid", 1);

    return ok;
}

// Clears the Icon of a list whose contents changed, except for online lists. Listeners are told
// only if there was an Icon to clear, so repeated calls stay quiet.
void CRFLibraryManager::CheckSourceListType (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr || list->GetXml()->getStringAttribute ("Place") == "Online")
        return;

    if (list->GetXml()->getStringAttribute ("Icon").isNotEmpty())
    {
        list->GetXml()->setAttribute ("Icon", "");
        Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryChanged (m); });
    }
}

// Puts the moved items right after the anchor, in the order given; a null anchor means the front.
// An anchor that is not in the list leaves everything unchanged.
void CRFLibraryManager::ReorderSourceList (const juce::Uuid& listID, const juce::Uuid& anchorID,
                                           const std::vector<juce::Uuid>& moved)
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* list = GetLibraryByID (listID, nullptr, true);

    if (list == nullptr || ! list->IsSourceList())
        return;

    auto isMoved = [&moved] (const juce::Uuid& id) { return std::find (moved.begin(), moved.end(), id) != moved.end(); };

    juce::Uuid anchor = anchorID;
    int position = -1;

    if (! anchor.isNull())
    {
        position = list->IndexOfChild (list->GetChild (anchor));

        if (position < 0)
            return;
    }

    // An anchor that is itself moved cannot mark the place, so the nearest unmoved item before it
    // takes over. In A B C D E with anchor C and C, E moved, B becomes the anchor and the result
    // is A B C E D.
    while (position >= 0 && isMoved (anchor))
    {
        --position;
        anchor = position >= 0 ? list->GetChild (position)->GetID() : juce::Uuid::null();
    }

    std::vector<CRFLibData*> taken;

    for (const auto& id : moved)
    {
        if (auto* child = list->GetChild (id))
        {
            // Retained so that the item survives while it is in no list. An identifier given twice
            // finds nothing the second time, as the item is already out.
            child->Retain();
            list->RemoveChild (child);
            taken.push_back (child);
        }
    }

    // Looked up after the removal, because items taken from before the anchor have shifted its
    // index.
    int insertAt = 0;

    if (! anchor.isNull())
        insertAt = list->GetChild (anchor) != nullptr ? list->IndexOfChild (list->GetChild (anchor)) + 1 : 0;

    // Inserting in reverse at one fixed index brings the items out in their given order.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    {
        list->InsertChild (*it, insertAt);
        (*it)->Release();
    }

    for (int i = 0; i < list->GetNumChildren(); ++i)
    {
        auto* item = asItem (list->GetChild (i));
        list->GetChild (i)->SetOrder (item != nullptr && item->IsAutoChange() ? -1 : 0);
    }

    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryChanged (m, list); });
}

// Passes the identifier on without looking it up, so listeners have to cope with one that is not
// in the library.
void CRFLibraryManager::RequireShowItem (const juce::Uuid& id)
{
    Notify ([id] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemRequiredToShow (m, id); });
}
