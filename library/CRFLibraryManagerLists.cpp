// Source lists and folders: the well-known ones from the tables, the user's own, and a source
// list as a document of its own.
#include "library/CRFLibraryManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryManagerNodes.h"
#include "library/CRFLibraryManagerTables.h"

#include <map>
#include <vector>

using namespace CRFLibraryManagerNodes;

namespace
{
// A list's items by ID, open addressing over one flat table: a search result looks up every one
// of its entries, and node-based maps spend more on allocating than on finding.
class ItemIndex
{
public:
    // Sizes the table once for the whole list. Nothing grows it later, so an index is good only
    // while the list's children stay as they were.
    explicit ItemIndex (const CRFListData& list)
    {
        // A power of two that is at least twice the child count: 8 children fit 16 slots, 9 need
        // 32. The table is thus at most half full, and the probe loops, which have no other bound,
        // must reach an empty slot.
        size_t size = 16;
        while (size < 2 * (size_t) list.GetNumChildren())
            size <<= 1;
        m_apSlots.assign (size, nullptr);
        m_iMask = size - 1;

        for (int i = 0; i < list.GetNumChildren(); ++i)
            if (auto* item = asItem (list.GetChild (i)))
                Insert (item);
    }

    // Walks on from the ID's home slot, wrapping at the end. An empty slot means the ID is absent,
    // and its null is returned as the answer.
    CRFItemData* Find (const juce::Uuid& id) const noexcept
    {
        for (size_t slot = Slot (id);; slot = (slot + 1) & m_iMask)
            if (auto* item = m_apSlots[slot]; item == nullptr || item->GetID() == id)
                return item;
    }

private:
    // The mask replaces a modulo, which works only because the table size is a power of two.
    size_t Slot (const juce::Uuid& id) const noexcept { return (size_t) id.hash() & m_iMask; }

    void Insert (CRFItemData* item) noexcept
    {
        for (size_t slot = Slot (item->GetID());; slot = (slot + 1) & m_iMask)
        {
            if (m_apSlots[slot] == nullptr)
            {
                m_apSlots[slot] = item;
                return;
            }
            if (m_apSlots[slot]->GetID() == item->GetID())
                return; // the first child of an ID wins
        }
    }

    // Borrowed pointers: the index takes no reference, so the tree must stay locked while it is in
    // use.
    std::vector<CRFItemData*> m_apSlots;
    size_t m_iMask = 0;
};

// An ID as juce::Uuid reads it, without its temporary block for the common form of 32 hex digits.
juce::Uuid readID (const juce::String& text)
{
    // Other lengths, such as an ID with dashes or an empty text, are left to juce::Uuid.
    if (text.length() != 32)
        return juce::Uuid (text);

    juce::uint8 bytes[16];
    auto p = text.getCharPointer();

    for (auto& byte : bytes)
    {
        const int high = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());
        const int low = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

        // One character that is no hex digit sends the whole text back to juce::Uuid, so both ways
        // agree on odd input.
        if (high < 0 || low < 0)
            return juce::Uuid (text);

        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        byte = (juce::uint8) (high * 16 + low);
    }

    return juce::Uuid (bytes);
}
} // namespace

// Makes a list that hangs nowhere yet; the caller attaches it and tells the listeners. A null id
// asks for a new one.
CRFListData* CRFLibraryManager::CreateSourceList (const juce::String& name, const juce::String& place,
                                                  const juce::Uuid& id)
{
    // Kept as one text so that ID and OriginalID are equal even when the ID has just been
    // generated.
    const auto listID = (id.isNull() ? CRFLibUtilities::GenerateNewID() : id).toString();
    juce::XmlElement xml ("Library");
    xml.setAttribute ("ID", listID);
    xml.setAttribute ("OriginalID", listID);
    // An empty name falls back to the localized default, or stays empty when there is no resource
    // instance.
    xml.setAttribute ("Name", name.isNotEmpty() ? name
                                                : CHVLResource::GetInstance() != nullptr
                                                      ? CHVLResource::GetInstance()->GetLocalizedString (
                                                            "LibraryTreeItem_NewSourceListDefaultName")
                                                      : juce::String());
    xml.setAttribute ("Place", place);
    xml.setAttribute ("Icon", "");
    return new CRFListData (&xml);
}

// As CreateSourceList, but a folder gets neither an OriginalID nor a Place.
CRFListData* CRFLibraryManager::CreateFolder (const juce::String& name, const juce::Uuid& id)
{
    juce::XmlElement xml ("Folder");
    xml.setAttribute ("ID", (id.isNull() ? CRFLibUtilities::GenerateNewID() : id).toString());
    xml.setAttribute ("Name", name.isNotEmpty() ? name
                                                : CHVLResource::GetInstance() != nullptr
                                                      ? CHVLResource::GetInstance()->GetLocalizedString (
                                                            "LibraryTreeItem_NewFolderDefaultName")
                                                      : juce::String());
    xml.setAttribute ("Icon", "");
    return new CRFListData (&xml);
}

namespace
{
// Writes only the flags that are set. A missing one counts as false, as RemoveLibrary reads
// CantDelete.
void setFlags (juce::XmlElement* xml, bool cantDelete, bool cantEdit, bool cantEditName, bool cantMove)
{
    const std::pair<const char*, bool> flags[] = {
        { "CantDelete", cantDelete }, { "CantEdit", cantEdit }, { "CantEditName", cantEditName }, { "CantMove", cantMove }
    };

    for (const auto& [name, set] : flags)
        if (set)
            xml->setAttribute (name, 1);
}
} // namespace

CRFListData* CRFLibraryManager::CreateSpecialFolder (const juce::Uuid& id)
{
    const juce::ScopedLock tree (GetTreeLock());

    for (const auto& row : kRFSpecialFolders)
    {
        // Compared as parsed IDs, so the way the table spells an ID does not matter here.
        if (juce::Uuid (row.id) != id)
            continue;

        auto* folder = CreateFolder (row.name, id);
        auto* xml = folder->GetXml();
        // Puts the table's own spelling back over the one CreateFolder wrote from the parsed ID.
        // FindData compares ID texts, not parsed IDs, so the spelling counts.
        xml->setAttribute ("ID", row.id);
        xml->setAttribute ("LocalizedKey", row.localizedKey);
        xml->setAttribute ("Icon", "");
        setFlags (xml, row.cantDelete, row.cantEdit, row.cantEditName, row.cantMove);

        return AttachSpecialNode (folder, row.parent);
    }

    // An ID without a row in the table creates nothing, and callers get null.
    return nullptr;
}

CRFListData* CRFLibraryManager::CreateSpecialSourceList (const juce::Uuid& id)
{
    const juce::ScopedLock tree (GetTreeLock());

    for (const auto& row : kRFSpecialSourceLists)
    {
        if (juce::Uuid (row.id) != id)
            continue;

        auto* list = CreateSourceList (row.name, row.place, id);
        auto* xml = list->GetXml();
        xml->setAttribute ("LocalizedKey", row.localizedKey);
        xml->setAttribute ("Icon", row.icon);

        // Left out when the row has an empty text; the row's pointer itself must not be null. The
        // loader takes items below a list with an empty master library as aliases, and below
        // others as originals.
        if (*row.masterLibrary != 0)
            xml->setAttribute ("MasterLibrary", row.masterLibrary);

        setFlags (xml, row.cantDelete, row.cantEdit, row.cantEditName, row.cantMove);

        return AttachSpecialNode (list, row.parent);
    }

    return nullptr;
}

// Hangs a new node below its table parent. A parent that is not in the tree is not created: the
// node goes to the root instead.
CRFListData* CRFLibraryManager::AttachSpecialNode (CRFListData* node, const char* parentID)
{
    auto* parent = parentID != nullptr ? FindListNode (juce::Uuid (parentID), "Folder") : nullptr;

    if (parent == nullptr)
        parent = m_pRoot;

    // Without a root the node is returned unattached and no listener hears of it.
    if (parent == nullptr)
        return node;

    parent->AddChild (node);
    Notify ([node] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryAdded (m, node); });
    return node;
}

// Creates only what the tree lacks, so repeated calls do not add the folder twice. Null means that
// the table does not know the ID either.
CRFListData* CRFLibraryManager::GetOrCreateSpecialFolder (const juce::Uuid& id)
{
    if (auto* folder = FindListNode (id, "Folder"))
        return folder;

    return CreateSpecialFolder (id);
}

CRFListData* CRFLibraryManager::GetOrCreateSpecialSourceList (const juce::Uuid& id)
{
    if (auto* list = FindListNode (id, "Library"))
        return list;

    return CreateSpecialSourceList (id);
}

juce::Uuid CRFLibraryManager::AddNewSourceList (const juce::String& name, const juce::String& place,
                                                const juce::Uuid& parentID, const juce::Uuid& id)
{
    // The tree lock is taken before the provider lock; code that needs both must keep this order,
    // or two threads can block each other.
    const juce::ScopedLock tree (GetTreeLock());
    const juce::ScopedLock provider (m_mProviderCritical);

    auto* parent = GetFolderByID (parentID, nullptr, true);

    if (parent == nullptr)
        parent = GetFolderByID (kFolderMyLibrary, nullptr, true);

    // Checked before the list is made, so a failure leaves no node behind. The null ID tells the
    // caller.
    if (parent == nullptr)
        return juce::Uuid::null();

    auto* list = CreateSourceList (name, place, id);
    list->GetXml()->setAttribute ("TableHeaderLayout", GetDefaultHeaderLayout());
    parent->AddChild (list);
    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryAdded (m, list); });
    // The caller needs this when it passed a null id and the list got a generated one.
    return list->GetID();
}

// Returns an unattached copy holding aliases of the source's items, without telling listeners. An
// empty types array lets items of every type through.
CRFListData* CRFLibraryManager::DuplicateSourceList (CRFListData* source, const juce::StringArray& types)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (source == nullptr)
        return nullptr;

    auto* copy = asList (CRFLibData::CreateCopy (source, juce::Uuid::null()));

    if (copy == nullptr)
        return nullptr;

    int count = 0;

    for (int i = 0; i < source->GetNumChildren(); ++i)
    {
        auto* child = asItem (source->GetChild (i));

        if (child == nullptr || child->IsAutoChange())
            continue;

        if (! types.isEmpty() && ! types.contains (child->GetType()))
            continue;

        auto* alias = CRFLibData::CreateAlias (child, child->GetID());
        // Counts only the items kept: if the second of three children is skipped, the others get
        // orders 0 and 1.
        alias->SetOrder (count++);
        copy->AddChild (alias);
    }

    return copy;
}

bool CRFLibraryManager::RemoveLibrary (CRFListData* node, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());

    // force overrides CantDelete, but a null node is refused either way.
    if (node == nullptr || (! force && node->GetXml()->getBoolAttribute ("CantDelete", false)))
        return false;

    if (auto* parent = node->GetParent())
        parent->RemoveChild (node);

    // Sent once the node is out of the tree but before its release, so listeners can still read
    // it.
    Notify ([node] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryRemoved (m, node); });
    // Gives up the reference the tree held. The caller must not use the pointer afterwards unless
    // it holds a reference of its own.
    node->Release();
    return true;
}

bool CRFLibraryManager::MoveLibrary (CRFListData* node, CRFListData* newParent)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (node == nullptr || newParent == nullptr)
        return false;

    // Detached first so that the node never has two parents. Nothing is released here: the new
    // parent takes over the reference.
    if (auto* parent = node->GetParent())
        parent->RemoveChild (node);

    newParent->AddChild (node);
    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryChanged (m); });
    return true;
}

// Changes nothing itself; callers edit the list first and then call this to tell the listeners.
void CRFLibraryManager::UpdateLibrary (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());
    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryChanged (m, list); });
}

std::unique_ptr<juce::XmlElement> CRFLibraryManager::CreateXmlFromSoruceList (const CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr || list->GetXml() == nullptr)
        return nullptr;

    // Only the tag and attributes come from the list's element. The items are written from the
    // child nodes, which hold the current IDs and order.
    auto doc = std::make_unique<juce::XmlElement> (list->GetXml()->getTagName());

    for (int i = 0; i < list->GetXml()->getNumAttributes(); ++i)
        doc->setAttribute (list->GetXml()->getAttributeName (i), list->GetXml()->getAttributeValue (i));

    // Prepending from the last item keeps long lists linear.
    for (int i = list->GetNumChildren(); --i >= 0;)
    {
        auto* child = list->GetChild (i);

        if (child->GetXml() == nullptr)
            continue;

        auto* copy = new juce::XmlElement (*child->GetXml());

        // An alias is written with its own ID and that of its original, by which
        // CreateSourceListFromEntries finds the original again.
        if (! child->IsOriginal())
        {
            copy->setAttribute ("ID", child->GetID().toString());
            copy->setAttribute ("OriginalID", child->GetOriginalID().toString());
        }

        // The node's order replaces any Order the copied element brought along.
        copy->setAttribute ("Order", child->GetOrder());
        doc->prependChildElement (copy);
    }

    return doc;
}

CRFListData* CRFLibraryManager::CreateSourceListFromXml (juce::XmlElement* xml)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (xml == nullptr)
        return nullptr;

    std::vector<ListEntry> entries;
    for (auto* child : xml->getChildWithTagNameIterator ("Item"))
    {
        // Converts the caller's element in place, before its type and IDs are read.
        if (m_pItemChecker != nullptr)
            m_pItemChecker->ConvertItemIfNeeded (child);
        entries.push_back (readEntry (*child));
    }

    // Pointers are taken only after entries is complete, since a growing vector would move its
    // elements and leave them dangling.
    std::vector<const ListEntry*> chosen;
    chosen.reserve (entries.size());
    for (const auto& entry : entries)
        chosen.push_back (&entry);
    return CreateSourceListFromEntries (xml->getStringAttribute ("OriginalID"), chosen);
}

CRFLibraryManager::ListEntry CRFLibraryManager::readEntry (const juce::XmlElement& item)
{
    ListEntry entry;
    entry.isItem = item.hasTagName ("Item");
    entry.type = item.getStringAttribute ("Type");
    entry.originalID = readID (item.getStringAttribute ("OriginalID"));
    const auto& idText = item.getStringAttribute ("ID");
    // An entry without an ID gets the null ID, which is passed on to CreateAlias as it is.
    entry.id = idText.isEmpty() ? juce::Uuid::null() : readID (idText);
    entry.order = CHVLNumber::ReadIntAttribute (item, "Order", -1);
    return entry;
}

CRFLibraryManager::ListEntry CRFLibraryManager::ReadListEntry (const juce::XmlElement& child)
{
    // A song is never converted; anything else is read as its converted copy would be.
    if (m_pItemChecker != nullptr && child.hasTagName ("Item")
        && child.getStringAttribute ("Type") != CRFLibUtilities::kTypeMusic)
    {
        // The element is const and stays as it was, so the conversion works on a copy. Songs skip
        // the cost of that copy.
        juce::XmlElement converted (child);
        m_pItemChecker->ConvertItemIfNeeded (&converted);
        return readEntry (converted);
    }
    return readEntry (child);
}

// Turns entries into a temporary list of aliases with a fresh ID. The list is not attached to the
// tree, and entries whose original is not found are dropped without notice.
CRFListData* CRFLibraryManager::CreateSourceListFromEntries (const juce::String& originalID,
                                                            const std::vector<const ListEntry*>& entries)
{
    const juce::ScopedLock tree (GetTreeLock());

    juce::XmlElement element ("Library");
    element.setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    element.setAttribute ("OriginalID", originalID);
    element.setAttribute ("Name", "Temp");
    auto* list = new CRFListData (&element);

    // Each master source list is indexed once for the whole result: looking every entry up in
    // the list would make a large result quadratic. The first child of an ID wins, as in GetItem.
    std::map<CRFListData*, ItemIndex> indices;
    // Points at a string inside an entry, so findOriginal must be given strings that outlive the
    // loop, not temporaries.
    const juce::String* lastType = nullptr;
    CRFListData* lastStart = nullptr;
    const auto findOriginal = [&] (const juce::Uuid& id, const juce::String& type) -> CRFItemData*
    {
        // Entries of one list mostly share their Type.
        if (lastType == nullptr || *lastType != type)
        {
            lastStart = GetLookupStart (type);
            lastType = &type;
        }
        auto* start = lastStart;
        // Without a single source list to index for this type, the lookup goes through GetItem.
        if (start == nullptr || ! start->IsSourceList())
            return GetItem (id, type, nullptr, true);

        // Built at the first entry that needs this list. The tree lock is held throughout and
        // aliases go only into the new list, so the index stays valid.
        auto found = indices.find (start);
        if (found == indices.end())
            found = indices.emplace (start, ItemIndex (*start)).first;
        return found->second.Find (id);
    };

    for (const auto* entry : entries)
    {
        if (entry == nullptr || ! entry->isItem)
            continue;

        auto* original = findOriginal (entry->originalID, entry->type);

        if (original == nullptr || original->IsAutoChange())
            continue;

        auto* alias = CRFLibData::CreateAlias (original, entry->id);
        // Keeps the order as read, so dropped entries leave gaps: of orders 1, 2 and 3 with the
        // second missing, 1 and 3 remain.
        alias->SetOrder (entry->order);
        list->AddChild (alias);
    }

    return list;
}
