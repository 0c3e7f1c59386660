// The check and repair after a load, and the factory presets.
#include "library/CRFLibraryManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManagerNodes.h"
#include "library/CRFLibraryManagerTables.h"

#include <utility>

using namespace CRFLibraryManagerNodes;

namespace
{
// A preset document of the bundle; null without a bundle or when it does not parse.
std::unique_ptr<juce::XmlElement> loadPresetXml (const juce::String& name)
{
    auto* resource = CHVLResource::GetInstance();
    return resource != nullptr ? resource->LoadXml (name, "xml") : nullptr;
}
} // namespace

bool CRFLibraryManager::OlderThanPresets() const
{
    // Compared as numbers, so 0.10.0 is not older than 0.3.0; a library without a version is.
    return m_sSavedVersion.trim().isEmpty() || ! CRFLibUtilities::compareVersions (m_sSavedVersion, "0.3.0");
}

// Runs in a fixed order: outdated presets go first, missing folders, lists and programs are filled
// in, then nodes are moved to their places, and the selection is checked last. The tree lock is
// held throughout, so the methods called here take it a second time on the same thread.
void CRFLibraryManager::CheckLibrary()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (m_pRoot == nullptr)
        return;

    // A folder that exists just has its LocalizedKey written again; a missing one is created under
    // the fixed identifier of its row.
    for (const auto& row : kRFSpecialFolders)
    {
        if (auto* folder = FindListNode (juce::Uuid (row.id), "Folder"))
            folder->GetXml()->setAttribute ("LocalizedKey", row.localizedKey);
        else
            CreateSpecialFolder (juce::Uuid (row.id));
    }

    // A list of all PSRs still marked as master of the Vusk type is changed to PSR before the
    // steps below look up and add PSR items.
    if (auto* psrs = FindListNode (kListAllPSRs, "Library"))
        if (psrs->GetMasterLibrary() == CRFLibUtilities::kTypeVusk)
            psrs->GetXml()->setAttribute ("MasterLibrary", CRFLibUtilities::kTypePSR);

    // Removal has to come before the presets are added: for a library older than 0.3.0 the reverse
    // order would take the fresh programs away again. Completing comes third, so it does not work
    // on copies that are about to go.
    RemoveOldPresetGuitarPrograms();
    RemoveOldPresetPSRPrograms();
    CompletePresetPSRPrograms();

    // The patterns are installed when the list is empty, so a list that still holds something
    // keeps its contents as they are.
    if (auto* rhythm = GetOrCreateSpecialSourceList (kListRhythmPatterns); rhythm != nullptr && rhythm->GetNumChildren() == 0)
        AddPresetRhythmPatterns();

    // A root without the attribute reads as false, so programs are installed here just for a
    // library that asks for them.
    if (m_pRoot->GetXml()->getBoolAttribute ("RequirePresets", false))
    {
        AddPresetGuitarPrograms();
        AddPresetPSRPrograms();
    }

    // In contrast to the folders above, a missing list is created only if its row says so;
    // otherwise it stays absent.
    for (const auto& row : kRFSpecialSourceLists)
    {
        if (auto* list = FindListNode (juce::Uuid (row.id), "Library"))
            list->GetXml()->setAttribute ("LocalizedKey", row.localizedKey);
        else if (row.createdWhenMissing)
            CreateSpecialSourceList (juce::Uuid (row.id));
    }

    auto* myLibrary = FindListNode (kFolderMyLibrary, "Folder");

    // The parent test makes this repeatable: once the folder lies in My Library, later checks
    // leave it where it is.
    if (auto* moved = FindListNode (juce::Uuid (kRFFolderMovedIntoMyLibrary), "Folder"))
        if (myLibrary != nullptr && moved->GetParent() != myLibrary)
            MoveLibrary (moved, myLibrary);

    // The online list stays put under the one parent named by kRFOnlineListKeptUnder. From any
    // other parent it goes to index 1 of the root, the second place.
    if (auto* online = GetOrCreateSpecialSourceList (kListOnline))
    {
        auto* former = asList (online->GetParent());

        if (former != nullptr && former->GetID() != juce::Uuid (kRFOnlineListKeptUnder))
        {
            former->RemoveChild (online);
            m_pRoot->InsertChild (online, 1);

            // A parent left empty by the move is dropped too, except the root. RemoveChild leaves
            // the node alive, so Release has to follow it to give up the reference.
            if (former->GetNumChildren() == 0 && former != m_pRoot)
            {
                if (auto* grandParent = former->GetParent())
                    grandParent->RemoveChild (former);

                former->Release();
            }
        }
    }

    // The folder leaves the tree in one step with whatever is still in it, without the handling of
    // single items that RemoveItem does.
    if (auto* removed = FindListNode (juce::Uuid (kRFFolderRemovedOnLoad), "Folder"))
    {
        if (auto* parent = removed->GetParent())
            parent->RemoveChild (removed);

        removed->Release();
    }

    // The positions rise on purpose: putting a node at 2 does not disturb those already at 0 and 1
    // under the same parent. In another order a later insertion could push an earlier one along.
    const std::pair<juce::Uuid, int> placed[] = { { kFolderGuitarPrograms, 0 }, { kListPSRPresets, 1 }, { kListRhythmPatterns, 2 } };

    for (const auto& [id, position] : placed)
    {
        // These getters create what is missing, so a preset folder or list removed above as
        // outdated is created again here at the latest.
        auto* node = id == kFolderGuitarPrograms ? GetOrCreateSpecialFolder (id) : GetOrCreateSpecialSourceList (id);

        if (node != nullptr && node->GetParent() != nullptr)
            node->GetParent()->ReorderChild (node, position);
    }

    // Runs after the presets are in, so effects installed by this same check are handed to the
    // converter as well.
    if (m_pItemChecker != nullptr)
        m_pItemChecker->ConvertWrongEffectPresets (GetMasterSourceList (CRFLibUtilities::kTypeEffect, nullptr),
                                                   m_sSavedVersion, kLibraryVersion);

    // Checked at the end because the steps above can remove lists. A selection that can no longer
    // be found by its identifier falls back to the list of all effects.
    if (m_pSelectedLibrary == nullptr || GetLibraryByID (m_pSelectedLibrary->GetID(), nullptr, true) == nullptr)
        if (auto* effects = GetLibraryByID (kListAllEffects, nullptr, true))
            SetSelectedLibrary (effects, false);
}

// Tries the author attribute first and parses the preset document only if that fails. A null item,
// an alias or a document that does not load gives false, and RemoveOldPresetList then removes the
// alias alone and keeps the original.
bool CRFLibraryManager::IsFactoryPreset (const CRFItemData* original, const juce::String& resourceName)
{
    if (original == nullptr || ! original->IsOriginal())
        return false;

    if (original->GetXml()->getStringAttribute ("Author") == kFactoryAuthor)
        return true;

    auto doc = loadPresetXml (resourceName);

    if (doc == nullptr)
        return false;

    // Identifiers are compared as text in the form Uuid::toString writes, 32 hex digits without
    // dashes; the same identifier written with dashes in the document would not match.
    const auto id = original->GetID().toString();
    bool found = false;

    // A std::function, because the lambda calls itself by name. The shared flag ends the descent
    // as soon as one match is found.
    std::function<void (const juce::XmlElement&)> search = [&] (const juce::XmlElement& e)
    {
        if (e.hasTagName ("Item") && e.getStringAttribute ("ID") == id)
            found = true;

        for (auto* child : e.getChildIterator())
            if (! found)
                search (*child);
    };

    search (*doc);
    return found;
}

// Empties the list from the end and then removes the list itself. Originals lying directly in it
// are passed over by the loop.
void CRFLibraryManager::RemoveOldPresetList (CRFListData* list, const juce::String& resourceName)
{
    // Going backwards keeps the entries not yet visited below the index. With five entries,
    // removing an original whose aliases sit at 4 and 2 leaves three; the index 3 is then past the
    // end and the null test skips it, and 2 is the next entry.
    for (int i = list->GetNumChildren(); --i >= 0;)
    {
        // Removing an original takes every alias of it, so the list may shrink by more than one.
        auto* alias = asItem (list->GetChild (i));

        if (alias == nullptr || alias->IsOriginal())
            continue;

        // Only factory presets go: a user's own program here loses just this entry.
        auto* original = asItem (alias->GetOriginal (true));

        if (IsFactoryPreset (original, resourceName))
            RemoveItem (original, false);
        else
            RemoveItem (alias, false);
    }

    RemoveLibrary (list, false);
}

// Acts just for a library older than the presets. The lists are emptied and removed one by one,
// backwards because the folder shrinks, and the folder itself goes last.
void CRFLibraryManager::RemoveOldPresetGuitarPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* folder = OlderThanPresets() ? FindListNode (kFolderGuitarPrograms, "Folder") : nullptr;

    if (folder == nullptr)
        return;

    for (int l = folder->GetNumChildren(); --l >= 0;)
        if (auto* list = asList (folder->GetChild (l)))
            RemoveOldPresetList (list, "PresetGuitarPrograms");

    RemoveLibrary (folder, true);
}

void CRFLibraryManager::RemoveOldPresetPSRPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (auto* list = OlderThanPresets() ? FindListNode (kListPSRPresets, "Library") : nullptr)
        RemoveOldPresetList (list, "PresetPSRPrograms");
}

// Each pattern is an original among all music, and the rhythm list refers to it through an alias
// made by AddItem.
void CRFLibraryManager::AddPresetRhythmPatterns()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = loadPresetXml ("PresetRhythmPatterns");

    if (doc == nullptr)
        return;

    auto* allMusic = GetOrCreateSpecialSourceList (kListAllMusic);
    auto* rhythm = GetOrCreateSpecialSourceList (kListRhythmPatterns);

    if (allMusic == nullptr || rhythm == nullptr)
        return;

    for (auto* pattern : doc->getChildIterator())
    {
        // The offsets are normalised before AddItem builds an item from this element: the start
        // becomes 0 and the end is written back as a plain integer, with 0 as the default.
        pattern->setAttribute ("StartOffset", 0);
        pattern->setAttribute ("EndOffset", CHVLNumber::ReadIntAttribute (*pattern, "EndOffset", 0));

        const juce::Uuid id (pattern->getStringAttribute ("ID"));
        auto* song = GetItem (id, CRFLibUtilities::kTypeMusic, allMusic, false);

        // A song already in the library under this identifier is used again, so a second run does
        // not add a second original.
        if (song == nullptr)
            song = AddItem (pattern, allMusic, true, true);

        if (song == nullptr)
            continue;

        bool present = false;

        for (int i = 0; i < rhythm->GetNumChildren() && ! present; ++i)
            present = rhythm->GetChild (i)->GetID() == song->GetID();

        if (! present)
            AddItem (song, rhythm, true, true);
    }

    rhythm->GetXml()->setAttribute ("TableHeaderLayout", doc->getStringAttribute ("TableHeaderLayout"));
}

// Needs both sections of the document and changes nothing when either is absent. The originals go
// in first, because the source lists refer to them by identifier and can alias only what is
// already in the library.
void CRFLibraryManager::AddPresetGuitarPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = loadPresetXml ("PresetGuitarPrograms");

    if (doc == nullptr)
        return;

    auto* originals = doc->getChildByName ("Original");
    auto* sourceLists = doc->getChildByName ("SourceLists");

    if (originals == nullptr || sourceLists == nullptr)
        return;

    auto* allEffects = GetOrCreateSpecialSourceList (kListAllEffects);

    if (allEffects == nullptr || GetOrCreateSpecialFolder (kFolderGuitarPrograms) == nullptr)
        return;

    for (auto* program : originals->getChildIterator())
    {
        // The old copy has to go before the new one comes, as AddItem does not look for an equal
        // identifier. RemoveItem takes the aliases of the old copy along, in whatever list they
        // are.
        if (auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), {}, allEffects, false))
            RemoveItem (existing, false);

        AddItem (program, allEffects, true, true);
    }

    for (auto* source : sourceLists->getChildIterator())
    {
        const juce::Uuid listID (source->getStringAttribute ("ID"));
        AddNewSourceList (source->getStringAttribute ("Name"), "Local", kFolderGuitarPrograms, listID);

        auto* list = FindListNode (listID, "Library");

        if (list == nullptr)
            continue;

        // The attributes are copied as they are, and one absent from the document becomes an empty
        // string.
        for (const char* attribute : { "ID", "OriginalID", "Icon", "TableHeaderLayout" })
            list->GetXml()->setAttribute (attribute, source->getStringAttribute (attribute));

        // Numbers the normal programs only. References to a normal, an auto change and another
        // normal program get the orders 0, -1 and 1; a reference without an original is skipped
        // and uses no number.
        int count = 0;

        for (auto* reference : source->getChildIterator())
        {
            const juce::Uuid originalID (reference->getStringAttribute ("OriginalID"));
            auto* original = GetItem (originalID, {}, nullptr, true);

            if (original == nullptr)
                continue;

            // The alias is attached directly, not through AddItem, which would not use the
            // identifier given in the document and would call CheckSourceListType, which empties
            // the Icon copied above.
            auto* alias = CRFLibData::CreateAlias (original, juce::Uuid (reference->getStringAttribute ("ID")));
            alias->SetOrder (asItem (alias)->IsAutoChange() ? -1 : count++);
            list->AddChild (alias);
        }
    }
}

// A program already in the library gains just an alias in the preset list and keeps its own
// settings. A new one becomes an original in its master list plus an alias here.
void CRFLibraryManager::AddPresetPSRPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = loadPresetXml ("PresetPSRPrograms");
    auto* templates = doc != nullptr ? doc->getChildByName ("Templates") : nullptr;

    if (templates == nullptr)
        return;

    auto* allPSRs = GetOrCreateSpecialSourceList (kListAllPSRs);
    auto* presets = GetOrCreateSpecialSourceList (kListPSRPresets);

    if (allPSRs == nullptr || presets == nullptr)
        return;

    for (auto* program : templates->getChildIterator())
    {
        if (auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), CRFLibUtilities::kTypePSR, nullptr, false))
            AddItem (existing, presets, false, true);
        else
            AddItem (program, presets, true, true);
    }

    presets->GetXml()->setAttribute ("TableHeaderLayout", templates->getStringAttribute ("TableHeaderLayout"));
}

void CRFLibraryManager::CompletePresetPSRPrograms()
{
    // Earlier factory programs were installed with some parameters missing, which read as 0 (off).
    // Such a copy takes its parameters from the shipped program again.
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = loadPresetXml ("PresetPSRPrograms");
    auto* templates = doc != nullptr ? doc->getChildByName ("Templates") : nullptr;

    if (templates == nullptr)
        return;

    for (auto* program : templates->getChildIterator())
    {
        auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), CRFLibUtilities::kTypePSR, nullptr, false);
        auto* xml = existing != nullptr ? existing->GetXml() : nullptr;

        // A program of another author is left alone even if it carries a shipped identifier.
        if (xml == nullptr || xml->getStringAttribute ("Author") != kFactoryAuthor)
            continue;

        // An edited copy was written whole; one that lacks a parameter is the shipped one unedited.
        bool complete = true;

        for (int k = 1; k <= 9; ++k)
            complete = complete && xml->hasAttribute ("Param" + juce::String (k));

        // All nine are written, not just the missing ones: a copy with Param1 to Param7 gets
        // Param1 to Param9 from the shipped program. This goes straight to the XML, so
        // DateModified stays and no listener is called.
        if (! complete)
            for (int k = 1; k <= 9; ++k)
                xml->setAttribute ("Param" + juce::String (k), program->getStringAttribute ("Param" + juce::String (k)));
    }
}
