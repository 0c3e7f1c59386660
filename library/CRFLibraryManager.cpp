#include "library/CRFLibraryManager.h"

#include "audio/file/CRFAudioFile.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManagerTables.h"
#include "library/CRFSongData.h"
#include "library/TimeConverter.h"

#include <memory>

namespace
{
juce::String nowText()
{
    return Riffolo::TimeConverter::ConvertTimeToDateTimeString (juce::Time::getCurrentTime());
}

CRFListData* asList (CRFLibData* node)
{
    return dynamic_cast<CRFListData*> (node);
}

CRFItemData* asItem (CRFLibData* node)
{
    return dynamic_cast<CRFItemData*> (node);
}

// The Type family whose master list holds an item's original.
juce::String masterFamily (const juce::String& type)
{
    if (type == CRFLibUtilities::kTypeEffectEx || type == CRFLibUtilities::kTypeEffect300)
        return CRFLibUtilities::kTypeEffect;

    if (type == CRFLibUtilities::kTypePSR200 || type == CRFLibUtilities::kTypePSR300)
        return CRFLibUtilities::kTypePSR;

    return type;
}

const char* const songAttributeKeys[] = {
    "Album",      "AlbumArtist", "Artist",     "BPM",        "BitRate",     "Category",  "Comment",         "Compilation",
    "Composer",   "DateAdded",   "DateModified", "Description", "DiscNumber", "Encoder", "EpisodeID",       "Equalizer",
    "FxProgram",  "Genre",       "Grouping",   "Guitarist",  "Kind",        "LastPlayed", "LastSkipped",    "MyRating",
    "Name",       "Order",       "PlayCount",  "ReleaseDate", "SampleRate", "Season",    "Show",            "Size",
    "SKipCount",  "SortAlbum",   "SortAlbumArtist", "SortArtist", "SortComposer", "SortName", "SortShow",  "Time",
    "TotalDiscs", "TotalTracks", "TrackNumber", "Year",      "StartTime",   "EndTime",
};
} // namespace

CRFLibraryManager::CRFLibraryManager() = default;

CRFLibraryManager::~CRFLibraryManager()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (auto* online = FindListNode (kListOnline, "Library"))
        for (int i = online->GetNumChildren(); --i >= 0;)
            RemoveItem (asItem (online->GetChild (i)), true);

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
// Lookups

CRFListData* CRFLibraryManager::GetLibraryByID (const juce::Uuid& id, CRFListData* from, bool recursive)
{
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

        if (recursive && child->IsFolder())
            if (auto* found = GetLibraryByID (id, child, true))
                return found;
    }

    return nullptr;
}

CRFListData* CRFLibraryManager::GetFolderByID (const juce::Uuid& id, CRFListData* from, bool recursive)
{
    auto* node = GetLibraryByID (id, from, recursive);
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

    std::function<CRFListData*(CRFLibData*)> search = [&] (CRFLibData* node) -> CRFListData*
    {
        auto* list = asList (node);

        if (list == nullptr)
            return nullptr;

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
    const juce::ScopedLock tree (GetTreeLock());

    if (auto* list = FindListNode (id, "Library"))
        return list;

    return create ? CreateSpecialSourceList (id) : nullptr;
}

CRFItemData* CRFLibraryManager::GetItem (const juce::Uuid& id, const juce::String& type, CRFListData* list,
                                          bool recursive)
{
    const juce::ScopedLock tree (GetTreeLock());
    CRFListData* start = list;

    if (start == nullptr)
    {
        const auto family = type == CRFLibUtilities::kTypeVusk ? juce::String (CRFLibUtilities::kTypePSR)
                                                                : masterFamily (type);

        if (family == CRFLibUtilities::kTypeMusic)
            start = GetLibraryByID (kListAllMusic, nullptr, true);
        else if (family == CRFLibUtilities::kTypeEffect)
            start = GetLibraryByID (kListAllEffects, nullptr, true);
        else if (family == CRFLibUtilities::kTypePSR)
            start = GetLibraryByID (kListAllPSRs, nullptr, true);
        else
            start = m_pRoot;
    }

    if (start == nullptr)
        return nullptr;

    std::function<CRFItemData*(CRFListData*)> search = [&] (CRFListData* node) -> CRFItemData*
    {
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
    const auto family = masterFamily (type);

    std::function<CRFListData*(CRFLibData*)> search = [&] (CRFLibData* node) -> CRFListData*
    {
        auto* list = asList (node);

        if (list == nullptr)
            return nullptr;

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

// ---------------------------------------------------------------------------------------------
// Lists and folders

CRFListData* CRFLibraryManager::CreateSourceList (const juce::String& name, const juce::String& place,
                                                  const juce::Uuid& id)
{
    const auto listID = (id.isNull() ? CRFLibUtilities::GenerateNewID() : id).toString();
    juce::XmlElement xml ("Library");
    xml.setAttribute ("ID", listID);
    xml.setAttribute ("OriginalID", listID);
    xml.setAttribute ("Name", name.isNotEmpty() ? name
                                                : CHVLResource::GetInstance() != nullptr
                                                      ? CHVLResource::GetInstance()->GetLocalizedString (
                                                            "LibraryTreeItem_NewSourceListDefaultName")
                                                      : juce::String());
    xml.setAttribute ("Place", place);
    xml.setAttribute ("Icon", "");
    return new CRFListData (&xml);
}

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
        if (juce::Uuid (row.id) != id)
            continue;

        auto* folder = CreateFolder (row.name, id);
        auto* xml = folder->GetXml();
        xml->setAttribute ("ID", row.id);
        xml->setAttribute ("LocalizedKey", row.localizedKey);
        xml->setAttribute ("Icon", "");
        setFlags (xml, row.cantDelete, row.cantEdit, row.cantEditName, row.cantMove);

        auto* parent = row.parent != nullptr ? FindListNode (juce::Uuid (row.parent), "Folder") : nullptr;

        if (parent == nullptr)
            parent = m_pRoot;

        if (parent == nullptr)
            return folder;

        parent->AddChild (folder);
        Notify ([folder] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryAdded (m, folder); });
        return folder;
    }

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

        if (*row.masterLibrary != 0)
            xml->setAttribute ("MasterLibrary", row.masterLibrary);

        setFlags (xml, row.cantDelete, row.cantEdit, row.cantEditName, row.cantMove);

        auto* parent = row.parent != nullptr ? FindListNode (juce::Uuid (row.parent), "Folder") : nullptr;

        if (parent == nullptr)
            parent = m_pRoot;

        if (parent == nullptr)
            return list;

        parent->AddChild (list);
        Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryAdded (m, list); });
        return list;
    }

    return nullptr;
}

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
    const juce::ScopedLock tree (GetTreeLock());
    const juce::ScopedLock provider (m_mProviderCritical);

    auto* parent = GetFolderByID (parentID, nullptr, true);

    if (parent == nullptr)
        parent = GetFolderByID (kFolderMyLibrary, nullptr, true);

    if (parent == nullptr)
        return juce::Uuid::null();

    auto* list = CreateSourceList (name, place, id);
    list->GetXml()->setAttribute ("TableHeaderLayout", GetDefaultHeaderLayout());
    parent->AddChild (list);
    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryAdded (m, list); });
    return list->GetID();
}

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
        alias->SetOrder (count++);
        copy->AddChild (alias);
    }

    return copy;
}

bool CRFLibraryManager::RemoveLibrary (CRFListData* node, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (node == nullptr || (! force && node->GetXml()->getBoolAttribute ("CantDelete", false)))
        return false;

    if (auto* parent = node->GetParent())
        parent->RemoveChild (node);

    Notify ([node] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryRemoved (m, node); });
    node->Release();
    return true;
}

bool CRFLibraryManager::MoveLibrary (CRFListData* node, CRFListData* newParent)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (node == nullptr || newParent == nullptr)
        return false;

    if (auto* parent = node->GetParent())
        parent->RemoveChild (node);

    newParent->AddChild (node);
    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryChanged (m); });
    return true;
}

void CRFLibraryManager::UpdateLibrary (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());
    Notify ([list] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryLibraryChanged (m, list); });
}

// ---------------------------------------------------------------------------------------------
// Selection

void CRFLibraryManager::SetSelectedLibrary (CRFListData* node, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* previous = m_pSelectedLibrary;

    if (node == previous && ! force)
        return;

    if (node != nullptr)
        node->Retain();

    m_pSelectedLibrary = node;
    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibrarySelectedLibraryChanged (m); });

    if (previous != nullptr)
        previous->Release();
}

bool CRFLibraryManager::SetSelectedLibraryByID (const juce::Uuid& id, bool force)
{
    const juce::ScopedLock tree (GetTreeLock());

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

    if (editable && m_pSelectedLibrary->GetXml()->getBoolAttribute ("CantEdit", false))
        return nullptr;

    return m_pSelectedLibrary;
}

void CRFLibraryManager::SetActiveSourceList (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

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
    const juce::ScopedLock provider (m_mProviderCritical);

    auto* item = GetItem (id, {}, nullptr, true);

    if (item != nullptr)
        item->Retain();

    if (m_pSelectedItem != nullptr)
        m_pSelectedItem->Release();

    m_pSelectedItem = item;
}

// ---------------------------------------------------------------------------------------------
// Items

int CRFLibraryManager::CountNormalItems (const CRFLibData* list) const
{
    int count = 0;

    for (int i = 0; i < list->GetNumChildren(); ++i)
        if (auto* item = dynamic_cast<const CRFItemData*> (list->GetChild (i)); item != nullptr && ! item->IsAutoChange())
            ++count;

    return count;
}

CRFItemData* CRFLibraryManager::AddItem (CRFItemData* item, CRFListData* list, bool notify, bool check)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr)
        return nullptr;

    if (check && m_pItemChecker != nullptr)
    {
        if (! m_pItemChecker->checkProgramCompatibility (item))
            return nullptr;

        m_pItemChecker->ConvertItemIfNeeded (item->GetXml());
    }

    CRFItemData* result = item->GetParent() != nullptr ? item : nullptr;

    if (item->IsOriginal() && item->GetParent() == nullptr)
    {
        auto* master = GetMasterSourceList (item->GetType(), nullptr);

        if (master == nullptr)
            return nullptr;

        item->SetOrder (item->IsAutoChange() ? -1 : CountNormalItems (master));
        item->GetXml()->setAttribute ("DateAdded", nowText());
        master->AddChild (item);

        if (notify)
            Notify ([master, item] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemAdded (m, master, item); });

        result = item;
    }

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

CRFItemData* CRFLibraryManager::AddItem (juce::XmlElement* xml, CRFListData* list, bool notify, bool check)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (xml == nullptr || GetMasterSourceList (xml->getStringAttribute ("Type"), nullptr) == nullptr)
        return nullptr;

    // No item has the null identifier: text that reads as none gets a fresh one.
    if (const auto id = xml->getStringAttribute ("ID"); juce::Uuid (id).isNull())
    {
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

bool CRFLibraryManager::RemoveItem (CRFItemData* item, bool notify)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item == nullptr)
        return false;

    if (item->IsOriginal())
        for (int i = item->GetNumAliases(); --i >= 0;)
            RemoveItem (asItem (item->GetAlias (i)), true);

    auto* list = asList (item->GetParent());

    if (list == nullptr)
        return false;

    for (int i = list->IndexOfChild (item); i < list->GetNumChildren(); ++i)
    {
        auto* sibling = list->GetChild (i);
        auto* siblingItem = asItem (sibling);
        sibling->SetOrder (siblingItem != nullptr && siblingItem->IsAutoChange() ? -1 : sibling->GetOrder() - 1);
    }

    list->RemoveChild (item);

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

void CRFLibraryManager::RemoveAllItems (CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr)
        return;

    for (int i = list->GetNumChildren(); --i >= 0;)
        if (auto* item = asItem (list->GetChild (i)))
            RemoveItem (item, true);
}

bool CRFLibraryManager::ReplaceItemXml (const juce::Uuid& id, const juce::XmlElement* xml)
{
    const juce::ScopedLock tree (GetTreeLock());
    const juce::ScopedLock provider (m_mProviderCritical);

    auto* item = GetItem (id, {}, nullptr, true);

    if (item == nullptr)
        return false;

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
            child->Retain();
            list->RemoveChild (child);
            taken.push_back (child);
        }
    }

    int insertAt = 0;

    if (! anchor.isNull())
        insertAt = list->GetChild (anchor) != nullptr ? list->IndexOfChild (list->GetChild (anchor)) + 1 : 0;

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

void CRFLibraryManager::RequireShowItem (const juce::Uuid& id)
{
    Notify ([id] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryItemRequiredToShow (m, id); });
}

std::unique_ptr<juce::XmlElement> CRFLibraryManager::CreateXmlFromSoruceList (const CRFListData* list)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (list == nullptr || list->GetXml() == nullptr)
        return nullptr;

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

        if (! child->IsOriginal())
        {
            copy->setAttribute ("ID", child->GetID().toString());
            copy->setAttribute ("OriginalID", child->GetOriginalID().toString());
        }

        copy->setAttribute ("Order", child->GetOrder());
        doc->prependChildElement (copy);
    }

    return doc;
}

CRFListData* CRFLibraryManager::CreateSourceListFromXml (const juce::XmlElement* xml)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (xml == nullptr)
        return nullptr;

    juce::XmlElement element ("Library");
    element.setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    element.setAttribute ("OriginalID", xml->getStringAttribute ("OriginalID"));
    element.setAttribute ("Name", "Temp");
    auto* list = new CRFListData (&element);

    for (auto* child : xml->getChildWithTagNameIterator ("Item"))
    {
        juce::XmlElement copy (*child);

        if (m_pItemChecker != nullptr)
            m_pItemChecker->ConvertItemIfNeeded (&copy);

        auto* original = GetItem (juce::Uuid (copy.getStringAttribute ("OriginalID")), copy.getStringAttribute ("Type"),
                                  nullptr, true);

        if (original == nullptr || original->IsAutoChange())
            continue;

        const auto idText = copy.getStringAttribute ("ID");
        auto* alias = CRFLibData::CreateAlias (original, idText.isEmpty() ? juce::Uuid::null() : juce::Uuid (idText));
        alias->SetOrder (copy.getIntAttribute ("Order", -1));
        list->AddChild (alias);
    }

    return list;
}

// ---------------------------------------------------------------------------------------------
// Import of one file

CRFItemData* CRFLibraryManager::ImportAnItem (const juce::File& file, CRFListData* list, bool, bool notify)
{
    const auto type = CRFLibUtilities::GetFileType (file);

    if (type == CRFLibUtilities::kTypeMusic)
        return importASong (file, list, false, notify);

    if (type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypePSR)
        return internalImportAnItem (file, list, false, notify);

    return nullptr;
}

CRFItemData* CRFLibraryManager::importASong (const juce::File& file, CRFListData* list, bool, bool notify)
{
    const auto id = CRFLibUtilities::GenerateNewID().toString();
    juce::XmlElement song ("Item");
    song.setAttribute ("ID", id);
    song.setAttribute ("OriginalID", id);
    song.setAttribute ("Type", CRFLibUtilities::kTypeMusic);
    song.setAttribute ("Path", file.getFullPathName());

    if (! UpdateSongAttributes (&song))
        return nullptr;

    const juce::ScopedLock tree (GetTreeLock());
    auto* item = asItem (CRFLibData::CreateDataWithXml (&song));
    auto* result = AddItem (item, list, notify, true);

    if (item->GetParent() == nullptr)
        item->Release();

    return result;
}

bool CRFLibraryManager::UpdateSongAttributes (juce::XmlElement* song)
{
    if (song == nullptr)
        return false;

    std::unique_ptr<CRFAudioFile> reader (RFCreateAudioFile (song->getStringAttribute ("Path")));

    if (reader == nullptr)
        return false;

    for (const char* key : songAttributeKeys)
    {
        const auto value = reader->GetMetaDataAsString (juce::String (key));

        if (value.isNotEmpty())
            song->setAttribute (key, value);
        else
            song->removeAttribute (key);
    }

    if (song->getStringAttribute ("Name").isEmpty())
        song->setAttribute ("Name", CRFLibUtilities::RemoveAudioFileExtension (
                                        juce::File (song->getStringAttribute ("Path")).getFileName()));

    return true;
}

CRFItemData* CRFLibraryManager::internalImportAnItem (const juce::File& file, CRFListData* list, bool, bool notify)
{
    auto xml = CHVLXml::ParseFile (file);

    if (xml == nullptr || ! xml->hasTagName ("Item"))
        return nullptr;

    const juce::ScopedLock tree (GetTreeLock());

    if (m_pItemChecker != nullptr)
        m_pItemChecker->ConvertItemIfNeeded (xml.get());

    // A program file holds what its name promises: a ".rfg" that says it is a song is refused.
    const auto fileType = CRFLibUtilities::GetFileType (file);
    const auto itemType = xml->getStringAttribute ("Type");

    if (masterFamily (itemType == CRFLibUtilities::kTypeVusk ? juce::String (CRFLibUtilities::kTypePSR) : itemType) != fileType)
        return nullptr;

    auto* master = GetMasterSourceList (fileType, nullptr);
    const auto idText = xml->getStringAttribute ("ID");

    if (master != nullptr && idText.isNotEmpty() && master->GetChild (juce::Uuid (idText)) != nullptr)
    {
        // The same program imported twice becomes a second original, never a merge.
        const auto fresh = CRFLibUtilities::GenerateNewID().toString();
        xml->setAttribute ("ID", fresh);
        xml->setAttribute ("OriginalID", fresh);
    }

    return AddItem (xml.get(), list, notify, true);
}

// ---------------------------------------------------------------------------------------------
// CRFDataProvider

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

void CRFLibraryManager::DataProviderReleaseItem (CRFItemData* item)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (item != nullptr)
        item->Release();
}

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
    const juce::ScopedLock tree (GetTreeLock());

    if (m_pActiveSourceList == nullptr)
        return nullptr;

    auto* start = GetItem (item, type, m_pActiveSourceList, false);
    auto* neighbour = start != nullptr ? asItem (start->GetPreviousSibling (wrap)) : nullptr;

    if (neighbour != nullptr)
        neighbour->Retain();

    return neighbour;
}

CRFItemData* CRFLibraryManager::DataProviderGetNextItemInActiveSourceList (const juce::Uuid& item,
                                                                           const juce::String& type, bool wrap)
{
    const juce::ScopedLock tree (GetTreeLock());

    if (m_pActiveSourceList == nullptr)
        return nullptr;

    auto* start = GetItem (item, type, m_pActiveSourceList, false);
    auto* neighbour = start != nullptr ? asItem (start->GetNextSibling (wrap)) : nullptr;

    if (neighbour != nullptr)
        neighbour->Retain();

    return neighbour;
}

juce::Uuid CRFLibraryManager::DataProviderGetSelectedLibraryID()
{
    return GetSelectedLibraryID();
}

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

void CRFLibraryManager::ReleaseDataProviderLock()
{
    m_mProviderCritical.exit();
    GetTreeLock().exit();
}
