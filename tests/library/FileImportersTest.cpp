/*
 * Runs the file importers on real files in a temporary folder and checks what reaches the library,
 * the player host and the listeners. CRFPathListImporter is driven through perform() with folders
 * and dropped files. ListedFilesImporter feeds a fixed list to RunImport(), where StoppingProgress
 * decides when to cancel. ListChanges has to be taken off the store again before it goes out of
 * scope, because it lives on the test's stack.
 */
#include "support/ImportFixture.h"
#include "audio/FifoRelease.h"

#include "library/CRFItemData.h"
#include "library/CRFLibraryListener.h"
#include "library/CRFListData.h"
#include "library/import/CRFImportProgress.h"
#include "library/import/CRFPathListImporter.h"
#include "library/import/FileImporterWithProgress.h"

#include <sys/stat.h>
#include <unistd.h>

using riffolo::test::ImportFixture;

namespace
{
class ListChanges : public CRFLibraryListener
{
public:
    // Keeps one entry per notice, so a test can tell a single refresh at the end from one for each
    // song.
    void OnRFLibraryLibraryChanged (CRFLibraryManager*, CRFListData* list) override { changed.push_back (list); }
    std::vector<CRFListData*> changed;
};

// Asks to stop once the given number of files has been reported done.
class StoppingProgress : public CRFImportProgress
{
public:
    explicit StoppingProgress (int stopAfter) : m_stopAfter (stopAfter) {}

    // Depends on SetProgress() being called once per file, as that is where m_done grows. With a
    // limit of 2 the import may go on after the first file but not after the second.
    bool ShouldStop() override { return m_done >= m_stopAfter; }
    void SetProgress (double proportion) override
    {
        ++m_done;
        proportions.push_back (proportion);
    }
    void SetStatus (const juce::String& text) override { statuses.add (text); }

    std::vector<double> proportions;
    juce::StringArray statuses;

private:
    int m_stopAfter;
    int m_done = 0;
};

// Supplies the files and the target list directly, which leaves the loop of the base class as the
// thing under test, and records each Postprocess() call to show that it came exactly once.
class ListedFilesImporter : public FileImporterWithProgress
{
public:
    ListedFilesImporter (std::vector<juce::File> files, CRFListData* list) : m_files (std::move (files)), m_list (list) {}

    std::vector<int> postprocessed; // 1 cancelled, 0 complete

protected:
    void GetFilePaths (std::vector<juce::File>& files) override { files = m_files; }
    CRFListData* GetSourceList() override { return m_list; }
    void Postprocess (bool cancelled) override { postprocessed.push_back (cancelled ? 1 : 0); }

private:
    std::vector<juce::File> m_files;
    CRFListData* m_list;
};

// Sorted, with upper and lower case kept apart, so that comparisons do not depend on the order in
// which a folder is walked.
juce::StringArray names (const CRFListData* list)
{
    juce::StringArray result;
    for (int i = 0; i < list->GetNumChildren(); ++i)
        result.add (list->GetChild (i)->GetXml()->getStringAttribute ("Name"));
    result.sort (false);
    return result;
}
} // namespace

class FileImporters : public ImportFixture
{
};

// Mixes four audio formats, nested folders and a hidden song with files that must not get in. The
// text and the picture are passed over without counting as failures; the broken wave is tried and
// does count.
TEST_F (FileImporters, FolderTreeImportsEveryReadableSongAndNeverLoopsOnALinkCycle)
{
    const auto root = folder / "drop";
    writeTone (root.getChildFile ("Intro.wav"));
    writeTone (root.getChildFile ("Live/Verse.aif"));
    writeTone (root.getChildFile ("Live/Deeper/Solo.wav"));
    writeTone (root.getChildFile ("Live/Encore.mp3"), 44100);
    writeTone (root.getChildFile ("Live/Deeper/Outro.m4a"), 44100);
    writeTone (root.getChildFile (".Hidden Take.wav"));
    root.getChildFile ("Live/notes.txt").replaceWithText ("setlist");
    root.getChildFile ("cover.png").replaceWithText ("not a picture either");
    root.getChildFile ("Live/broken.wav").replaceWithText ("RIFF and nothing more");

    // A link back to the top of the tree, and a song nobody may read.
    ASSERT_EQ (::symlink (root.getFullPathName().toRawUTF8(),
                          root.getChildFile ("Live/Deeper/loop").getFullPathName().toRawUTF8()),
               0);
    const auto locked = writeTone (root.getChildFile ("Locked.wav"));
    ::chmod (locked.getFullPathName().toRawUTF8(), 0);
    // Root can read a file whatever its mode, so the expected numbers follow what this user can
    // really do: seven songs and one failure, or six songs and two failures.
    const bool canStillRead = locked.createInputStream() != nullptr; // running as root

    ListChanges changes;
    store->AddListener (&changes);
    CRFPathListImporter importer ({ root.getFullPathName() }, downloads);
    const auto result = importer.perform();
    store->RemoveListener (&changes);

    juce::StringArray expected { ".Hidden Take", "Encore", "Intro", "Outro", "Solo", "Verse" };
    if (canStillRead)
        expected.add ("Locked");
    expected.sort (false);
    EXPECT_EQ (names (downloads), expected);
    EXPECT_EQ (result.imported, expected.size());
    EXPECT_EQ (result.failed, canStillRead ? 1 : 2); // the broken and the locked wave
    EXPECT_FALSE (result.cancelled);
    // One notice for the whole import, however many songs it brought in.
    ASSERT_EQ (changes.changed.size(), 1u);
    EXPECT_EQ (changes.changed[0], downloads);

    // The direct import leaves the last song in the player and shows it.
    ASSERT_EQ (host.songs.size(), (size_t) expected.size());
    EXPECT_EQ (importer.GetItemToShow(), host.songs.back()->GetID());
}

TEST_F (FileImporters, DroppedFilesGoToAllMusicWithoutAListAndTheLastIsShown)
{
    std::vector<juce::File> songs { writeTone (folder / "One.wav"), writeTone (folder / "Two.wav"),
                                    writeTone (folder / "Three.aif") };
    auto* allMusic = store->GetLibraryByID (CRFLibraryManager::kListAllMusic, nullptr, true);
    // All Music is measured relative to its size beforehand, so songs already in it do not matter.
    const int before = allMusic->GetNumChildren();

    CRFPathListImporter importer ({ songs[0].getFullPathName(), songs[1].getFullPathName(), songs[2].getFullPathName() },
                                  nullptr);
    EXPECT_EQ (importer.perform().imported, 3);
    EXPECT_EQ (allMusic->GetNumChildren(), before + 3);
    ASSERT_EQ (host.songs.size(), 3u);
    // The songs reach the host in the order given, so the last one is the third path.
    EXPECT_EQ (host.songs.back()->GetXml()->getStringAttribute ("Name"), "Three");
    EXPECT_EQ (importer.GetItemToShow(), host.songs.back()->GetID());
}

TEST_F (FileImporters, ARefusedProgramAlertsOnlyForItsLowerCaseExtension)
{
    // Both files hold the same useless text, so the case of the extension is the only difference.
    // Neither is imported, yet only one alert is expected.
    const auto bad = folder / "Broken.rfg";
    bad.replaceWithText ("no program in here");
    const auto shouting = folder / "BROKEN.RFG";
    shouting.replaceWithText ("no program in here");

    CRFPathListImporter importer ({ bad.getFullPathName(), shouting.getFullPathName() }, downloads);
    const auto result = importer.perform();
    EXPECT_EQ (result.imported, 0);
    EXPECT_EQ (host.alerts, 1);
    EXPECT_TRUE (importer.GetItemToShow().isNull());
}

// RunImport() with a progress marks the first song to be shown, while perform() in the tests above
// marks the last.
TEST_F (FileImporters, CancelAfterTwoOfFiveKeepsTwoAndShowsTheFirst)
{
    std::vector<juce::File> files;
    for (int i = 1; i <= 5; ++i)
        files.push_back (writeTone (folder / ("Take " + juce::String (i) + ".wav")));

    ListChanges changes;
    store->AddListener (&changes);
    ListedFilesImporter importer (files, downloads);
    StoppingProgress progress (2);
    const auto result = importer.RunImport (progress);
    store->RemoveListener (&changes);

    EXPECT_TRUE (result.cancelled);
    EXPECT_EQ (result.imported, 2);
    EXPECT_EQ (names (downloads), (juce::StringArray { "Take 1", "Take 2" }));
    // One report per finished file: 1 of 5 is 0.2 and 2 of 5 is 0.4. No third report may follow
    // the cancel.
    EXPECT_EQ (progress.proportions, (std::vector<double> { 0.2, 0.4 }));
    EXPECT_EQ (importer.postprocessed, std::vector<int> { 1 });
    ASSERT_EQ (changes.changed.size(), 1u); // the list is refreshed after a cancel too

    auto* show = downloads->GetChild (importer.GetItemToShow());
    ASSERT_NE (show, nullptr);
    EXPECT_EQ (show->GetXml()->getStringAttribute ("Name"), "Take 1");
}

TEST_F (FileImporters, AnEmptyFileListStillRefreshesTheListAndShowsNothing)
{
    ListChanges changes;
    store->AddListener (&changes);
    ListedFilesImporter importer ({}, downloads);
    // The limit is out of reach, so a cancelled result could not come from the progress.
    StoppingProgress progress (100);
    const auto result = importer.RunImport (progress);
    store->RemoveListener (&changes);

    EXPECT_FALSE (result.cancelled);
    EXPECT_EQ (result.imported, 0);
    EXPECT_EQ (changes.changed.size(), 1u);
    EXPECT_TRUE (importer.GetItemToShow().isNull());
    EXPECT_EQ (importer.postprocessed, std::vector<int> { 0 });
}

TEST_F (FileImporters, FifosNamedLikeSongsAreSkippedInFoldersAndDrops)
{
    const auto root = folder / "drop";
    writeTone (root.getChildFile ("Real.wav"));
    ASSERT_TRUE (root.getChildFile ("Live").createDirectory().wasOk());
    // One FIFO for each extension: the first two lie inside the dropped folder, the last two are
    // handed over by path, which covers both ways in.
    std::vector<juce::File> fifos { root.getChildFile ("pipe.wav"), root.getChildFile ("Live/pipe.mp3"),
                                    folder / "dropped.aif", folder / "dropped.m4a" };
    for (const auto& fifo : fifos)
        ASSERT_TRUE (riffolo::test::makeFifo (fifo)) << fifo.getFullPathName();

    CRFImportLoop::Result result;
    // Opening a FIFO for reading normally blocks until someone writes to it, so an importer that
    // opened one would hang. The helper reports whether the work ended in time.
    const bool inTime = riffolo::test::finishesDespiteFifos (fifos, [&] {
        CRFPathListImporter importer ({ root.getFullPathName(), fifos[2].getFullPathName(), fifos[3].getFullPathName() },
                                      downloads);
        result = importer.perform();
    });
    EXPECT_TRUE (inTime) << "the import waited on a FIFO";
    EXPECT_EQ (names (downloads), juce::StringArray { "Real" });
    EXPECT_EQ (result.imported, 1);
    EXPECT_EQ (result.failed, 0); // never even tried
}
