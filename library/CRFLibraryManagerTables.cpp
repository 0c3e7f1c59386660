/*
 * Holds the fixed data of the library: the built-in folders and source lists, their identifiers as
 * juce::Uuid constants, and the column layout a list starts with. Rows refer to their parent by
 * identifier text, so the tables describe a small tree. The constants repeat the same identifiers
 * for code that looks a node up, and the two sets have to agree. The layout is built as XML on the
 * first request and kept as text from then on.
 */
#include "library/CRFLibraryManager.h"
#include "library/CRFLibraryManagerTables.h"

// The flags are positional: cantDelete, cantEdit, cantEditName, cantMove. My Library, with true,
// false, true, true, can be edited but not deleted, renamed or moved. A new row needs the array
// size changed here and in the header.
const tagRFSpecialFolder kRFSpecialFolders[3] = {
    { "f073fb1f90c9214aa6466a5a26af966a", "Local", "LibraryTreeItem_MasterLibrary", nullptr, true, true, true, true },
    { "52edcdf1cc59400ec4f036611a505d63", "My Library", "LibraryTreeItem_MyLibrary", nullptr, true, false, true, true },
    { "555c1b627ba40c65c3a993dbfaead4d0", "Guitar Programs", "LibraryTreeItem_GuitarPrograms",
      "52edcdf1cc59400ec4f036611a505d63", true, true, true, true },
};

// Five flags here, the last being createdWhenMissing, which is false only for the iTunes list. The
// three rows under Local name a type family as their master library; Riffolo NET has no parent row
// and so belongs at the root.
const tagRFSpecialSourceList kRFSpecialSourceLists[9] = {
    { "e77c5a0c07441f49e696b0e6b1943279", "All Music", "Local", "LibraryTreeItem_AllMusic",
      "f073fb1f90c9214aa6466a5a26af966a", "Music", "", true, true, true, true, true },
    { "be83859c0879f25f413476996e41f87a", "All Effects", "Local", "LibraryTreeItem_AllGuitarPrograms",
      "f073fb1f90c9214aa6466a5a26af966a", "Effect", "", true, true, true, true, true },
    { "c17a240d2769d765f8cbcf04f5cfd2e2", "All PSRs", "Local", "LibraryTreeItem_AllPSRPrograms",
      "f073fb1f90c9214aa6466a5a26af966a", "PSR", "", true, true, true, true, true },
    { "6d17071a6f66a08b1577c4c2d345f6ff", "Riffolo NET", "Online", "LibraryTreeItem_RiffoloNET", nullptr, "", "",
      true, true, true, true, true },
    { "fc2707f4a9ebcdd0292ee7c4373d0dcc", "Rhythm Patterns", "Local", "LibraryTreeItem_RhythmPatterns",
      "52edcdf1cc59400ec4f036611a505d63", "", "", false, false, true, true, true },
    { "e6199d48c83b079cd60549db5b060b00", "PSR Presets", "Local", "LibraryTreeItem_PSRPrograms",
      "52edcdf1cc59400ec4f036611a505d63", "", "-", false, false, true, true, true },
    { "304d4d27c8cf982bf581e7da1df0919d", "My Downloads", "Local", "LibraryTreeItem_MyDownloads",
      "52edcdf1cc59400ec4f036611a505d63", "", "", true, false, true, true, true },
    { "b433343e6babf25fef9a2b1442faac38", "My Recordings", "Local", "LibraryTreeItem_MyRecordings",
      "52edcdf1cc59400ec4f036611a505d63", "", "", true, false, true, true, true },
    { "2af74c816552a7feae9f1fd02ea9bdea", "iTunes Library", "Local", "LibraryTreeItem_iTunesLibrary",
      "52edcdf1cc59400ec4f036611a505d63", "", "", false, false, true, false, false },
};

// Each value must stay equal to the id in its table row, or a lookup by the constant asks for a
// different node than the table describes. These objects are constructed at run time, so
// initialisers of globals in other source files must not count on them; the tables hold only
// literals and are ready earlier.
const juce::Uuid CRFLibraryManager::kFolderLocal { "f073fb1f90c9214aa6466a5a26af966a" };
const juce::Uuid CRFLibraryManager::kFolderMyLibrary { "52edcdf1cc59400ec4f036611a505d63" };
const juce::Uuid CRFLibraryManager::kFolderGuitarPrograms { "555c1b627ba40c65c3a993dbfaead4d0" };
const juce::Uuid CRFLibraryManager::kListAllMusic { "e77c5a0c07441f49e696b0e6b1943279" };
const juce::Uuid CRFLibraryManager::kListAllEffects { "be83859c0879f25f413476996e41f87a" };
const juce::Uuid CRFLibraryManager::kListAllPSRs { "c17a240d2769d765f8cbcf04f5cfd2e2" };
const juce::Uuid CRFLibraryManager::kListOnline { "6d17071a6f66a08b1577c4c2d345f6ff" };
const juce::Uuid CRFLibraryManager::kListRhythmPatterns { "fc2707f4a9ebcdd0292ee7c4373d0dcc" };
const juce::Uuid CRFLibraryManager::kListPSRPresets { "e6199d48c83b079cd60549db5b060b00" };
const juce::Uuid CRFLibraryManager::kListMyDownloads { "304d4d27c8cf982bf581e7da1df0919d" };
const juce::Uuid CRFLibraryManager::kListMyRecordings { "b433343e6babf25fef9a2b1442faac38" };
const juce::Uuid CRFLibraryManager::kListITunes { "2af74c816552a7feae9f1fd02ea9bdea" };

// In the form TableHeaderComponent::toString() writes, so the list views restore it directly.
const juce::String& CRFLibraryManager::GetDefaultHeaderLayout()
{
    // Initialised once, even when several threads call at the same time, so the returned reference
    // stays good until the program exits.
    static const juce::String layout = []
    {
        struct Column
        {
            int id, visible, width;
        };

        // The row order is the column order on screen, not the id order: column 10 comes third and
        // 15 follows 19. Eight of the 22 columns are visible, with widths adding up to 609 pixels.
        static const Column columns[] = { { 1, 1, 46 },  { 2, 1, 16 },   { 10, 1, 154 }, { 3, 0, 70 },   { 11, 0, 100 },
                                          { 12, 1, 123 }, { 13, 0, 100 }, { 14, 1, 100 }, { 16, 0, 100 }, { 17, 1, 37 },
                                          { 18, 1, 90 },  { 19, 1, 43 },  { 15, 0, 100 }, { 20, 0, 100 }, { 21, 0, 100 },
                                          { 22, 0, 100 }, { 23, 0, 100 }, { 24, 0, 100 }, { 25, 0, 100 }, { 26, 0, 100 },
                                          { 100, 0, 100 }, { 101, 0, 100 } };

        juce::XmlElement doc ("TABLELAYOUT");
        // Sorted by the column with id 1, ascending.
        doc.setAttribute ("sortedCol", 1);
        doc.setAttribute ("sortForwards", 1);

        for (const auto& column : columns)
        {
            // The new element is appended, which keeps the order of the table, and belongs to doc,
            // so it is not deleted here.
            auto* e = doc.createNewChildElement ("COLUMN");
            e->setAttribute ("id", column.id);
            e->setAttribute ("visible", column.visible);
            e->setAttribute ("width", column.width);
        }

        // The text a table header's toString() writes, so a new list reads like a saved one.
        return doc.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }();

    return layout;
}
