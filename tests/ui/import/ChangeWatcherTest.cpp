/*
 * Checks that library changes are gathered and written to the cache file once per slow tick, and
 * that mere selection writes nothing. The fixture gives the watcher a callback that notes the path
 * and then really saves the store. Tests call guiIdle100000 themselves in place of a timer and
 * count the noted paths.
 */
#include "support/ImportFixture.h"

#include "library/CRFItemData.h"
#include "library/CRFListData.h"
#include "ui/import/SettingsUpdateChecker.h"
#include "testing/ui/import/UpdateCheckerTestAccess.h"

using riffolo::test::ImportFixture;

class ChangeWatcher : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        watcher = std::make_unique<SettingsUpdateChecker> ([this] (const juce::String& path)
                                                           {
                                                               savedTo.add (path);
                                                               return store->Save (path);
                                                           });
    }

    void TearDown() override
    {
        // The callback uses store through this fixture, so the watcher goes before the base class
        // tears down.
        watcher.reset();
        ImportFixture::TearDown();
    }

    juce::File cache() const { return juce::File (store->getIIILibraryCacheFilePath()); }

    std::unique_ptr<SettingsUpdateChecker> watcher;
    juce::StringArray savedTo;
};

TEST_F (ChangeWatcher, AChangeIsSavedToTheCacheOnceOnTheNextSlowTick)
{
    cache().deleteFile();
    watcher->guiIdle100000();
    EXPECT_TRUE (savedTo.isEmpty()) << "no change, no write";
    EXPECT_FALSE (cache().exists());

    auto* item = store->ImportAnItem (writeTone (folder / "Song.wav"), downloads, false, false);
    ASSERT_NE (item, nullptr);
    // This tick and the two resets below use up anything the import left pending, so later counts
    // belong to the rename alone.
    watcher->guiIdle100000(); // the import itself sent nothing
    savedTo.clear();
    cache().deleteFile();

    // Editing the XML notifies nobody; UpdateItem is what reports the change. It is called twice
    // to show that both reports end in one save.
    item->GetXml()->setAttribute ("Name", "Renamed");
    store->UpdateItem (item, true);
    store->UpdateItem (item, true);
    EXPECT_TRUE (UpdateCheckerTestAccess::isUpdated (*watcher));
    EXPECT_TRUE (savedTo.isEmpty()) << "nothing is written before the tick";

    watcher->guiIdle100000();
    ASSERT_EQ (savedTo, juce::StringArray { store->getIIILibraryCacheFilePath() });
    EXPECT_EQ (cache().getFileName(), ".Libraries3.xml");
    EXPECT_TRUE (cache().loadFileAsString().contains ("Renamed"));

    // Saving has cleared the mark, so a tick without a new change leaves the count at 1.
    watcher->guiIdle100000();
    EXPECT_EQ (savedTo.size(), 1) << "two changes in one period, one save";
}

TEST_F (ChangeWatcher, SelectingAndShowingAreNoChanges)
{
    store->SetSelectedLibrary (downloads, true);
    store->SetActiveSourceList (downloads);
    // A default juce::Uuid is a fresh random id, so it matches no item in the library.
    store->RequireShowItem (juce::Uuid());
    watcher->guiIdle100000();
    EXPECT_TRUE (savedTo.isEmpty());
}

TEST_F (ChangeWatcher, MarkerEventsAndTreeEventsEachMarkTheLibraryChanged)
{
    // The marker handlers are called directly with a null player, so they must mark the change
    // without using it. The last two events go through the store and reach the watcher from there.
    const std::vector<std::function<void (SettingsUpdateChecker&)>> events {
        [] (SettingsUpdateChecker& w) { w.OnRFAudioPlayerSeqDataAdded (nullptr, 0, juce::Uuid()); },
        [] (SettingsUpdateChecker& w) { w.OnRFAudioPlayerSeqDataRemoved (nullptr, 0, juce::Uuid()); },
        [] (SettingsUpdateChecker& w) { w.OnRFAudioPlayerSeqDataChanged (nullptr, 0, juce::Uuid()); },
        [this] (SettingsUpdateChecker&) { store->AddNewSourceList ("Set List", {}, CRFLibraryManager::kFolderMyLibrary, juce::Uuid()); },
        [this] (SettingsUpdateChecker&) { store->UpdateLibrary (downloads); },
    };

    for (size_t i = 0; i < events.size(); ++i)
    {
        // Cleared for each event so that the expected size stays 1; otherwise the fifth event
        // would read 5. The tick uses up the mark, so each event has to set it anew.
        savedTo.clear();
        events[i] (*watcher);
        watcher->guiIdle100000();
        EXPECT_EQ (savedTo.size(), 1) << "event " << i;
    }
}
