/*
 * Moves songs between files, the library and the player. ImportSong and OpenSongItem add an item
 * and load it, taking it out again if the player refuses it; RetargetCurrentSong swaps the file
 * under the loaded song and restores the old element on failure. The current song counts only when
 * it is a CRFPlayerSongItem; any other kind is treated as no song. Library work takes the tree
 * lock, which must be let go before the player is asked to load.
 */
#include "app/CRFPlayerSongLibrary.h"

#include "app/CRFPlayerSongItem.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"

namespace CRFPlayerSongLibrary
{
namespace
{
CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
CRFLibraryManager* library() { return CRFLibraryManager::GetInstance(); }

std::shared_ptr<CRFPlayerSongItem> currentSong()
{
    auto* p = player();
    return p != nullptr ? std::dynamic_pointer_cast<CRFPlayerSongItem> (p->GetSong()) : nullptr;
}

// Called without the tree lock: the player takes its own lock first and the item's second.
bool load (std::shared_ptr<CRFPlayerSongItem> song)
{
    auto* p = player();
    return p != nullptr && song != nullptr && p->SetSong (std::move (song), false);
}

// A new item of the library becomes the song, or leaves the library again.
bool loadOrRemove (CRFLibraryManager& store, CRFItemData* added)
{
    std::shared_ptr<CRFPlayerSongItem> song;
    {
        // The item is wrapped, and so retained, under the tree lock, which ends with this block.
        // Calling the player while still holding it would reverse the player's lock order and
        // could deadlock.
        const juce::ScopedLock tree (store.GetTreeLock());
        song = CRFPlayerSongItem::Create (added);
    }
    // Passed by value, so this function keeps its own reference and the item is still valid for
    // the removal below.
    if (load (song))
        return true;
    const juce::ScopedLock tree (store.GetTreeLock());
    // The tree was unlocked during the load, so the item may already have been removed elsewhere;
    // without a parent there is nothing left to take out.
    if (song != nullptr && song->GetItem()->GetParent() != nullptr)
        store.RemoveItem (song->GetItem(), true);
    return false;
}
} // namespace

bool ImportSong (const juce::File& file)
{
    auto* store = library();
    if (store == nullptr || player() == nullptr || ! file.existsAsFile())
        return false;

    // A file the library could read but the player cannot play stays out of the library.
    auto* item = store->importASong (file, nullptr, false, true);
    return item != nullptr && loadOrRemove (*store, item);
}

bool OpenSongItem (const juce::XmlElement& item)
{
    auto* store = library();
    if (store == nullptr || player() == nullptr || item.getStringAttribute ("Type") != CRFLibUtilities::kTypeMusic)
        return false;

    // A song read from a file is a new song of this library: fresh identifiers, whatever it names.
    juce::XmlElement copy (item);
    const auto id = CRFLibUtilities::GenerateNewID().toString();
    // Equal values make the song its own original; GetSongItem looks for a separate original only
    // when the two differ.
    copy.setAttribute ("ID", id);
    copy.setAttribute ("OriginalID", id);

    auto* added = store->AddItem (&copy, nullptr, true, true);
    return added != nullptr && loadOrRemove (*store, added);
}

bool IsCurrentSongInLibrary()
{
    auto* store = library();
    const auto song = currentSong();
    if (store == nullptr || song == nullptr)
        return false;
    const juce::ScopedLock tree (store->GetTreeLock());
    auto* master = store->GetMasterSourceList (CRFLibUtilities::kTypeMusic, nullptr);
    // Compared by pointer as well as by id, so a song the player still holds after its removal
    // does not count, nor does another item that carries the same id.
    return master != nullptr && master->GetChild (song->GetID()) == song->GetItem();
}

bool RetargetCurrentSong (const juce::File& file)
{
    auto* store = library();
    auto* p = player();
    const auto song = currentSong();
    if (store == nullptr || p == nullptr || song == nullptr || ! file.existsAsFile() || ! IsCurrentSongInLibrary())
        return false;

    // The markers and program changes stay; the file, its tags and its length are the new file's.
    p->StoreSongAttributes();
    const auto before = song->CopyXml();
    auto after = std::make_unique<juce::XmlElement> (*before);
    after->setAttribute ("Path", file.getFullPathName());
    // With these gone, the old file's title and end cannot carry over to the new one.
    after->removeAttribute ("Name");
    after->removeAttribute ("EndOffset");
    // Only the copy has changed so far, so a refusal leaves the library item as it was.
    if (! store->UpdateSongAttributes (after.get()))
        return false;

    // Serves both the change and its undo. The tree lock lasts only for the call, so load() below
    // runs without it.
    const auto replace = [&] (const juce::XmlElement& xml) {
        const juce::ScopedLock tree (store->GetTreeLock());
        song->GetItem()->ReplaceXml (&xml);
        store->UpdateItem (song->GetItem(), true);
    };
    // The player is given the same song object again, so its item must carry the new path before
    // the load.
    replace (*after);
    if (load (song))
        return true;
    // The old file stays the song's when the new one does not load.
    replace (*before);
    return false;
}

std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file)
{
    auto* store = library();
    if (store == nullptr || ! file.existsAsFile())
        return nullptr;
    auto* recordings = store->GetSpecialSourceListByID (CRFLibraryManager::kListMyRecordings, true);
    auto* item = store->importASong (file, recordings, false, true);
    const juce::ScopedLock tree (store->GetTreeLock());
    // A failed import gives a null item, which Create turns into a null result. The player is not
    // involved, so its current song stays.
    return CRFPlayerSongItem::Create (item);
}

std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid& originalId)
{
    auto* store = library();
    if (store == nullptr)
        return nullptr;
    const juce::ScopedLock tree (store->GetTreeLock());
    auto* master = store->GetMasterSourceList (CRFLibUtilities::kTypeMusic, nullptr);
    if (master == nullptr)
        return nullptr;
    auto* item = dynamic_cast<CRFItemData*> (master->GetChild (id));
    // The exact id wins; the original's id is tried only when no child matches and one was given.
    if (item == nullptr && ! originalId.isNull())
        item = master->SearchItemByOriginalID (originalId);
    return CRFPlayerSongItem::Create (item);
}

CRFItemData* GetSongItem()
{
    auto* store = library();
    const auto song = currentSong();
    if (store == nullptr || song == nullptr)
        return nullptr;
    const auto original = song->GetOriginalID();
    // The original is preferred when the ids differ; if the library does not find it, the item the
    // player holds is returned instead.
    if (! original.isNull() && original != song->GetID())
        if (auto* item = store->GetItem (original, CRFLibUtilities::kTypeMusic, nullptr, true))
            return item;
    return song->GetItem();
}

bool UpdateSongAttributes (CRFItemData* edited)
{
    const auto song = currentSong();
    auto* p = player();
    // An edit is accepted under the song's own id or its original's, so editing some other song
    // leaves the player alone.
    if (edited == nullptr || song == nullptr || p == nullptr || edited->GetXml() == nullptr
        || (edited->GetID() != song->GetID() && edited->GetID() != song->GetOriginalID()))
        return false;
    // The identity, the file and the player's own state stay the player's.
    static const juce::StringArray kKept { "ID", "OriginalID", "Path", "StartTime", "EndTime", "PitchChange", "TempoChange" };
    // When the player holds the edited item itself, its element already has the changes and only
    // the notification is needed.
    if (edited != song->GetItem())
    {
        const auto& xml = *edited->GetXml();
        // Values are added or overwritten, never removed: an edited Name is copied, an edited
        // PitchChange is skipped, and an attribute missing from the edited item stays on the song.
        for (int i = 0; i < xml.getNumAttributes(); ++i)
            if (! kKept.contains (xml.getAttributeName (i)))
                song->SetAttribute (xml.getAttributeName (i), xml.getAttributeValue (i));
    }
    p->NotifySongAttributesUpdated();
    return true;
}

void StoreCurrentSong()
{
    if (auto* p = player())
        p->StoreSongAttributes();
}

std::unique_ptr<juce::XmlElement> SaveInformation()
{
    const auto song = currentSong();
    if (song == nullptr)
        return nullptr;
    // Must precede the copy, or the saved element would lack what the player has not yet written
    // back.
    StoreCurrentSong();
    return song->CopyXml();
}
} // namespace CRFPlayerSongLibrary
