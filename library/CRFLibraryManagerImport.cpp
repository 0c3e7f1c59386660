// Import of one file: a song with the metadata its reader gives, or a program file.
#include "library/CRFLibraryManager.h"

#include "audio/file/CRFAudioFile.h"
#include "base/CHVLXml.h"
#include "library/CRFLibraryManagerNodes.h"

#include <memory>

using namespace CRFLibraryManagerNodes;

namespace
{
// Each entry is both the key asked of the reader and the name of the attribute written, so
// changing a spelling, even that of SKipCount, changes both sides.
const char* const songAttributeKeys[] = {
    "Album",      "AlbumArtist", "Artist",     "BPM",        "BitRate",     "Category",  "Comment",         "Compilation",
    "Composer",   "DateAdded",   "DateModified", "Description", "DiscNumber", "Encoder", "EpisodeID",       "Equalizer",
    "FxProgram",  "Genre",       "Grouping",   "Guitarist",  "Kind",        "LastPlayed", "LastSkipped",    "MyRating",
    "Name",       "Order",       "PlayCount",  "ReleaseDate", "SampleRate", "Season",    "Show",            "Size",
    "SKipCount",  "SortAlbum",   "SortAlbumArtist", "SortArtist", "SortComposer", "SortName", "SortShow",  "Time",
    "TotalDiscs", "TotalTracks", "TrackNumber", "Year",      "StartTime",   "EndTime",
};
} // namespace

// The file type picks the reader: music goes to importASong, effects and PSR programs to
// internalImportAnItem, and other files give null.
CRFItemData* CRFLibraryManager::ImportAnItem (const juce::File& file, CRFListData* list, bool, bool notify)
{
    const auto type = CRFLibUtilities::GetFileType (file);

    if (type == CRFLibUtilities::kTypeMusic)
        return importASong (file, list, false, notify);

    if (type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypePSR)
        return internalImportAnItem (file, list, false, notify);

    return nullptr;
}

// Builds the item in a local element whose ID and OriginalID are equal. The file is read before
// the tree lock is taken, so a slow file does not hold up other users of the tree.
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

    // The test is on the item and not on the result, which is an alias when a user's list was
    // given. Without a parent the item was refused and no list owns it, so it is released here.
    if (item->GetParent() == nullptr)
        item->Release();

    return result;
}

// Returns false and leaves the element untouched when no reader can be made for its Path.
// Otherwise the listed attributes are refreshed; others, such as ID and Path, stay.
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

        // An empty value removes the attribute, so metadata deleted from the file does not linger
        // from an earlier read.
        if (value.isNotEmpty())
            song->setAttribute (key, value);
        else
            song->removeAttribute (key);
    }

    // Runs after the loop, which may just have removed Name; the file name then stands in for it.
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

    // Conversion comes before Type and ID are read below, because it works on this element and the
    // checks must see its result.
    if (m_pItemChecker != nullptr)
        m_pItemChecker->ConvertItemIfNeeded (xml.get());

    // A program file holds what its name promises: a ".rfg" that says it is a song is refused.
    const auto fileType = CRFLibUtilities::GetFileType (file);
    const auto itemType = xml->getStringAttribute ("Type");

    if (itemFamily (itemType) != fileType)
        return nullptr;

    auto* master = GetMasterSourceList (fileType, nullptr);
    const auto idText = xml->getStringAttribute ("ID");

    // A file without an ID is not handled here, since AddItem gives it a new one.
    if (master != nullptr && idText.isNotEmpty() && master->GetChild (juce::Uuid (idText)) != nullptr)
    {
        // The same program imported twice becomes a second original, never a merge.
        const auto fresh = CRFLibUtilities::GenerateNewID().toString();
        xml->setAttribute ("ID", fresh);
        xml->setAttribute ("OriginalID", fresh);
    }

    return AddItem (xml.get(), list, notify, true);
}
