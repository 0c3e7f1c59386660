/*
 * Takes the library store through loading, repairing, editing, saving and serving the player, on
 * real files in a temporary folder. The fixture hands over a store with nothing loaded, so a test
 * first writes the files it needs, then calls Load, and looks up lists and items by fixed
 * identifiers. Load builds the tree anew, so lists are looked up again after each reload instead
 * of being kept. Listeners live on a test's stack and have to be removed before it ends, unless
 * the store itself is destroyed first. One test starts this same binary as a child process and
 * kills it during its saves.
 */
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "library/CRFFXData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFPSRData.h"
#include "LibraryStoreFixture.h"
#include "support/TempFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace
{
// Two originals in the master list and four playlist entries that carry only an ID and an
// OriginalID. 4444... and 7777... name the item Mine, 5555... names Factory, and 8888... names an
// identifier ending in A that belongs to nothing. The originals come first in the text, so they
// exist by the time an entry looks for them. Many tests rely on these exact identifiers and
// counts.
const char* const kSavedVersionDoc = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root><Version Version="%VERSION%"/><Libraries ID="00000000000000000000000000000000">
  <Folder ID="f073fb1f90c9214aa6466a5a26af966a" Name="Local">
    <Library ID="be83859c0879f25f413476996e41f87a" Name="All Effects" Place="Local" MasterLibrary="Effect">
      <Item ID="11111111111111111111111111111111" Type="Effect_300" Name="Mine" RiffoloVersion="3.09.0"/>
      <Item ID="22222222222222222222222222222222" Type="Effect_300" Name="Factory" Author="Pexa" RiffoloVersion="3.09.0"/>
    </Library>
  </Folder>
  <Folder ID="52edcdf1cc59400ec4f036611a505d63" Name="My Library">
    <Folder ID="555c1b627ba40c65c3a993dbfaead4d0" Name="Guitar Programs">
      <Library ID="33333333333333333333333333333333" Name="Presets" Place="Local">
        <Item ID="44444444444444444444444444444444" OriginalID="11111111111111111111111111111111"/>
        <Item ID="55555555555555555555555555555555" OriginalID="22222222222222222222222222222222"/>
      </Library>
    </Folder>
    <Library ID="66666666666666666666666666666666" Name="Set List" Place="Local">
      <Item ID="77777777777777777777777777777777" OriginalID="11111111111111111111111111111111"/>
      <Item ID="88888888888888888888888888888888" OriginalID="1111111111111111111111111111111A"/>
    </Library>
  </Folder>
</Libraries></Root>)";

juce::String document (const juce::String& version)
{
    return juce::String (kSavedVersionDoc).replace ("%VERSION%", version);
}

class LibraryStore : public LibraryStoreFixture
{
protected:
    // A failed ASSERT leaves only this function. The test is marked as failed but goes on without
    // the file.
    void write (const juce::String& name, const juce::String& text) { ASSERT_TRUE ((folder / name).replaceWithText (text)); }
};

// Counts over all lists together, so one call that adds an original to its master list and an
// alias to a playlist counts as two.
struct CountingListener : CRFLibraryListener
{
    int added = 0, removed = 0;
    void OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData*, CRFItemData*) override { ++added; }
    void OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData*, CRFItemData*) override { ++removed; }
};

// What has to hold after a load, whichever file it came from: the load adds missing lists and
// folders itself. It is used on the template, on old files and on files with no lists at all.
void expectWellKnownTree (CRFLibraryManager& store)
{
    for (const auto& id : { CRFLibraryManager::kListAllMusic, CRFLibraryManager::kListAllEffects, CRFLibraryManager::kListAllPSRs,
                            CRFLibraryManager::kListRhythmPatterns, CRFLibraryManager::kListPSRPresets,
                            CRFLibraryManager::kListMyDownloads, CRFLibraryManager::kListMyRecordings })
        EXPECT_NE (store.GetSourceListByID (id, nullptr, true), nullptr) << id.toString();

    // Place matters here as well as presence: the online list has to be the second child of the
    // root.
    auto* root = store.GetRoot();
    EXPECT_EQ (root->GetChild (1)->GetID(), CRFLibraryManager::kListOnline);

    auto* myLibrary = store.GetFolderByID (CRFLibraryManager::kFolderMyLibrary, nullptr, true);
    // Leaves only this helper when the folder is missing; the calling test carries on.
    ASSERT_NE (myLibrary, nullptr);
    EXPECT_EQ (myLibrary->GetChild (0)->GetID(), CRFLibraryManager::kFolderGuitarPrograms);
    EXPECT_EQ (myLibrary->GetChild (1)->GetID(), CRFLibraryManager::kListPSRPresets);
    EXPECT_EQ (myLibrary->GetChild (2)->GetID(), CRFLibraryManager::kListRhythmPatterns);
    EXPECT_EQ (store.GetSelectedLibraryID(), CRFLibraryManager::kListAllEffects);
}
} // namespace

namespace
{
// Keeps the sequence of notices as text, so a test can compare the whole log with what it expects.
// Added items are not logged, so filling a list leaves no entry for the items themselves.
struct EventLog : CRFLibraryListener
{
    juce::StringArray events;
    void OnRFLibraryChanged (CRFLibraryManager*) override { events.add ("changed"); }
    void OnRFLibraryLibraryAdded (CRFLibraryManager*, CRFListData* l) override { events.add ("list+ " + l->GetName (false)); }
    void OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*) override { events.add ("selected"); }
    void OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData*, CRFItemData* i) override { events.add ("item- " + i->GetName (false)); }
};

// Adds an item without an ID, so the store has to provide one. With autoChange it becomes a
// program-change song, which is of type Music and not an effect. In a playlist the result is an
// alias whose original sits in the master list. The pointer is borrowed and is not released by the
// tests.
CRFItemData* addProgram (CRFLibraryManager& store, CRFListData* list, const juce::String& name, bool autoChange = false)
{
    juce::XmlElement e ("Item");
    e.setAttribute ("Type", autoChange ? "Music" : "Effect_300");
    e.setAttribute ("Name", name);
    if (autoChange)
        e.setAttribute ("AutoChange", 1);
    return store.AddItem (&e, list, false, false);
}
} // namespace

TEST_F (LibraryStore, NothingAtAllUsesTheTemplateWithPresets)
{
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedTemplate);
    expectWellKnownTree (*store);

    // The concrete type Effect_300 and the plain kind Effect both lead to the same master list.
    auto* effects = store->GetMasterSourceList ("Effect_300", nullptr);
    EXPECT_EQ (effects->GetNumChildren(), 2);
    auto* presets = store->GetSourceListByID (CRFLibraryManager::kListPSRPresets, nullptr, true);
    EXPECT_EQ (presets->GetNumChildren(), 2);
    EXPECT_EQ (store->GetSourceListByID (CRFLibraryManager::kListRhythmPatterns, nullptr, true)->GetNumChildren(), 1);

    // Presets are added once: saving drops RequirePresets.
    ASSERT_TRUE (store->Save (store->getIIILibraryFilePath()));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
    // Still two: had the mark survived the save, the second load would have added the presets to
    // the ones already in the file.
    EXPECT_EQ (store->GetMasterSourceList ("Effect", nullptr)->GetNumChildren(), 2);
}

TEST_F (LibraryStore, CandidatesInTurn)
{
    // Leaves a file with no Version element at all, as opposed to an empty one, so the saved
    // version has to read as empty.
    write ("Libraries.xml", document ("").replace ("<Version Version=\"\"/>", ""));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
    EXPECT_TRUE (store->GetSavedLibraryVersion().isEmpty());
    expectWellKnownTree (*store);

    // Libraries.xml is still in the folder, so this shows that the newer file name wins over it.
    write ("Libraries3.xml", document ("3.09.0"));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
    EXPECT_EQ (store->GetSavedLibraryVersion(), "3.09.0");

    // The changed name shows which of the two files was read. The cache is then dated five seconds
    // ahead, because two files written in quick succession may carry the same time.
    write (".Libraries3.xml", document ("3.09.0").replace ("Mine", "FromCache"));
    (folder / ".Libraries3.xml").setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedCacheFile);
    EXPECT_EQ (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false)->GetName (false),
               "FromCache");

    // A leftover cache older than the library file loses to it.
    (folder / ".Libraries3.xml").setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
}

TEST_F (LibraryStore, DamagedLibraryIsKeptAsideBeforeTheTemplateIsUsed)
{
    write ("Libraries3.xml", "<Root><Libraries><Folder");
    // An intact older library lies beside the damaged one. It must not be picked up quietly, since
    // the user would then go on working with old data.
    write ("Libraries2.xml", document ("3.09.0"));

    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedTemplate);
    EXPECT_FALSE ((folder / "Libraries3.xml").existsAsFile());

    const auto aside = folder.get().findChildFiles (juce::File::findFiles, false, "Libraries3.damaged-*.xml");
    // One copy, byte for byte what was written, and the old name is free again. A later save can
    // then write Libraries3.xml without destroying what might still be recovered.
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (aside[0].loadFileAsString(), "<Root><Libraries><Folder");
    // This item exists in Libraries2.xml only, so null shows that the older file was not read.
    EXPECT_EQ (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false), nullptr);
}

TEST_F (LibraryStore, AliasesBindOnlyToEarlierOriginalsOfTheSameIdentifier)
{
    write ("Libraries3.xml", document ("3.09.0"));
    store->Load();
    auto* setList = store->GetSourceListByID (juce::Uuid ("66666666666666666666666666666666"), nullptr, true);
    ASSERT_NE (setList, nullptr);
    ASSERT_EQ (setList->GetNumChildren(), 1); // ...111A names no original

    auto* alias = setList->GetChild (0);
    auto* original = store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false);
    EXPECT_EQ (alias->GetOriginal(), original);
    // The very same element, not an equal one, so an edit through the playlist entry is an edit of
    // the original.
    EXPECT_EQ (alias->GetXml(), original->GetXml());
}

TEST_F (LibraryStore, OldPresetCleanupRemovesOnlyFactoryOriginals)
{
    // 0.2.9 lies below 0.3.0, the version from which the factory programs are left alone.
    write ("Libraries3.xml", document ("0.2.9"));
    store->Load();

    EXPECT_NE (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false), nullptr);
    // Only the original that carries the Author goes. The Presets list disappears whole, including
    // its entry for Mine, while Mine itself and its entry in the Set List stay.
    EXPECT_EQ (store->GetItem (juce::Uuid ("22222222222222222222222222222222"), "Effect", nullptr, false), nullptr);
    EXPECT_EQ (store->GetSourceListByID (juce::Uuid ("33333333333333333333333333333333"), nullptr, true), nullptr);
    EXPECT_EQ (store->GetSourceListByID (juce::Uuid ("66666666666666666666666666666666"), nullptr, true)->GetNumChildren(), 1);

    // 0.10.0 is newer than 0.3.0: nothing is removed.
    write ("Libraries3.xml", document ("0.10.0"));
    store->Load();
    EXPECT_NE (store->GetItem (juce::Uuid ("22222222222222222222222222222222"), "Effect", nullptr, false), nullptr);
}

TEST_F (LibraryStore, SaveAndReloadIsIdentical)
{
    write ("Libraries3.xml", document ("3.09.0"));
    store->Load();
    // The first save brings the hand-written text into the store's own form, so only its result
    // can be compared with a later save.
    ASSERT_TRUE (store->Save (store->getIIILibraryFilePath()));
    const auto first = (folder / "Libraries3.xml").loadFileAsString();

    store->Load();
    ASSERT_TRUE (store->Save (store->getIIILibraryFilePath()));
    // Each save raises SaveCount by one, which is the single difference allowed. Anything else,
    // such as a fresh ID or another attribute order, would make the file change without an edit.
    EXPECT_EQ ((folder / "Libraries3.xml").loadFileAsString(), first.replace ("SaveCount=\"1\"", "SaveCount=\"2\""));

    auto doc = CHVLXml::Parse (first);
    // The document above holds no online list, so the load had to create it, and under its fixed
    // identifier, not a generated one.
    auto* online = store->GetSourceListByID (CRFLibraryManager::kListOnline, nullptr, true);
    EXPECT_EQ (online->GetXml()->getStringAttribute ("ID"), CRFLibraryManager::kListOnline.toString());
    EXPECT_FALSE (doc->getChildByName ("Libraries")->hasAttribute ("RequirePresets"));
}

TEST_F (LibraryStore, SaveFailureIsReportedAndCacheKept)
{
    store->Load();
    write (".Libraries3.xml", "cache");
    write ("plain.txt", "x");
    // The target lies below a plain file, so its folder cannot exist and the write has to fail.
    EXPECT_FALSE (store->Save ((folder / "plain.txt").getChildFile ("x.xml").getFullPathName()));

    (folder / "Libraries3.xml").createDirectory(); // the rename over a folder fails
    // The cache may go only after the library file is in place. In the other order a failed save
    // would leave neither the new library nor the cache with the latest edits.
    EXPECT_FALSE (store->SaveLibraryAndDeleteCache());
    EXPECT_TRUE ((folder / ".Libraries3.xml").existsAsFile());

    (folder / "Libraries3.xml").deleteRecursively();
    // With the obstacle gone the same call succeeds, and only now is the cache deleted.
    EXPECT_TRUE (store->SaveLibraryAndDeleteCache());
    EXPECT_FALSE ((folder / ".Libraries3.xml").existsAsFile());
}

TEST_F (LibraryStore, AddAndRemoveKeepOriginalsAndAliasesConsistent)
{
    store->Load();
    CountingListener listener;
    store->AddListener (&listener);

    auto* downloads = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
    auto* recordings = store->GetSourceListByID (CRFLibraryManager::kListMyRecordings, nullptr, true);
    juce::XmlElement song ("Item");
    song.setAttribute ("Type", "Music");
    song.setAttribute ("Name", "Tune");

    auto* alias = store->AddItem (&song, downloads, true, true);
    ASSERT_NE (alias, nullptr);
    EXPECT_FALSE (alias->IsOriginal());
    // One notice for the original in the master list and one for the alias in the downloads.
    EXPECT_EQ (listener.added, 2);
    auto* original = static_cast<CRFItemData*> (alias->GetOriginal());
    EXPECT_EQ (original->GetParent(), store->GetMasterSourceList ("Music", nullptr));
    EXPECT_TRUE (original->GetXml()->hasAttribute ("DateAdded"));

    // An item that is already in the library is not stored a second time. The same list just gets
    // another alias with an ID of its own, which makes three aliases after the next call: two in
    // the downloads and one in the recordings.
    auto* second = store->AddItem (original, downloads, true, true);
    EXPECT_NE (second->GetID(), alias->GetID());
    store->AddItem (original, recordings, true, true);
    EXPECT_EQ (original->GetNumAliases(), 3);

    // Removing an alias leaves the original; removing the original takes every alias.
    EXPECT_TRUE (store->RemoveItem (second, true));
    EXPECT_EQ (original->GetNumAliases(), 2);
    // Starts again from zero, so that the count below covers only the removal of the original with
    // the two aliases still bound to it.
    listener.removed = 0;
    // Keeps the original alive past its removal, so its count can still be read. The 1 found below
    // is this reference, which means the tree and the aliases have let go of theirs.
    original->Retain();
    EXPECT_TRUE (store->RemoveItem (original, false));
    EXPECT_EQ (listener.removed, 2);
    EXPECT_EQ (downloads->GetNumChildren(), 0);
    EXPECT_EQ (recordings->GetNumChildren(), 0);
    EXPECT_EQ (original->GetReferenceCount(), 1);
    original->Release();
    // The listener is a local variable and the store outlives the test body, so it has to be taken
    // out before it goes out of scope.
    store->RemoveListener (&listener);
}

TEST_F (LibraryStore, ReorderSourceList)
{
    store->Load();
    auto* list = store->GetSourceListByID (store->AddNewSourceList ("Set", "Local", {}, {}), nullptr, true);
    std::vector<juce::Uuid> ids;

    for (const char* name : { "W", "X", "Y", "Z" })
    {
        juce::XmlElement e ("Item");
        e.setAttribute ("Type", "Effect_300");
        e.setAttribute ("Name", name);
        // These are the identifiers of the list's own entries, which is what reordering works
        // with, not those of the originals.
        ids.push_back (store->AddItem (&e, list, false, false)->GetID());
    }

    auto names = [list]
    {
        juce::String s;
        for (int i = 0; i < list->GetNumChildren(); ++i)
            s << list->GetChild (i)->GetName (false);
        return s;
    };

    // The moved items land right behind the anchor, in the order they are named and not the order
    // they had. From WXYZ, Z and W go behind X, which gives XZWY.
    store->ReorderSourceList (list->GetID(), ids[1], { ids[3], ids[0] });
    EXPECT_EQ (names(), "XZWY");
    // A null anchor stands for the front of the list, so Y goes before X.
    store->ReorderSourceList (list->GetID(), juce::Uuid::null(), { ids[2] });
    EXPECT_EQ (names(), "YXZW");
}

TEST_F (LibraryStore, ProviderCopyOfAliasNamesItsOriginal)
{
    write ("Libraries3.xml", document ("3.09.0"));
    store->Load();
    // The first is the Set List entry of the second, so both questions lead to the same original.
    const juce::Uuid aliasID ("77777777777777777777777777777777"), originalID ("11111111111111111111111111111111");
    ASSERT_FALSE (store->GetItem (aliasID, {}, nullptr, true)->IsOriginal());

    // Whether asked for the alias or for its original, the copy is a detached original of its own
    // that names the one original it came from.
    for (const auto& asked : { aliasID, originalID })
    {
        auto* copy = store->DataProviderCopyItem (asked, {});
        ASSERT_NE (copy, nullptr);
        EXPECT_TRUE (copy->IsOriginal());
        EXPECT_EQ (copy->GetParent(), nullptr);
        EXPECT_NE (copy->GetID(), aliasID);
        EXPECT_NE (copy->GetID(), originalID);
        EXPECT_EQ (copy->GetOriginalID(), originalID);
        EXPECT_EQ (copy->GetName (false), "Mine");
        EXPECT_EQ (store->GetItem (copy->GetID(), {}, nullptr, true), nullptr); // not in the tree
        // No list holds the copy, so the reference given to the caller has to be handed back here.
        store->DataProviderReleaseItem (copy);
    }
}

// What the player asks of the store: the selected library, and an item it changed written back with
// its modification time and told to the listeners.
TEST_F (LibraryStore, ProviderNamesTheSelectedLibraryAndUpdatesAnItem)
{
    store->Load();
    auto* list = store->GetSourceListByID (store->AddNewSourceList ("Set", "Local", {}, {}), nullptr, true);
    auto* item = addProgram (*store, list, "A");

    store->SetSelectedLibrary (list, false);
    EXPECT_EQ (store->DataProviderGetSelectedLibraryID(), list->GetID());
    EXPECT_EQ (store->DataProviderGetSelectedLibraryID(), store->GetSelectedLibraryID());

    struct ChangeLog : CRFLibraryListener
    {
        std::vector<CRFItemData*> changed;
        void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData* i) override { changed.push_back (i); }
    } log;
    store->AddListener (&log);
    // Taken away first, so that finding it afterwards can only be the work of the update.
    item->GetXml()->removeAttribute ("DateModified");
    store->DataProviderUpdateItem (item);
    store->RemoveListener (&log);
    // Exactly one notice, and for the same item pointer that was passed in.
    EXPECT_EQ (log.changed, std::vector<CRFItemData*> { item });
    EXPECT_TRUE (item->GetXml()->getStringAttribute ("DateModified").isNotEmpty());
}

TEST_F (LibraryStore, ProviderNeighboursComeFromTheActiveListRetained)
{
    store->Load();
    auto* list = store->GetSourceListByID (store->AddNewSourceList ("Set", "Local", {}, {}), nullptr, true);
    auto* a = addProgram (*store, list, "A");
    auto* b = addProgram (*store, list, "B");
    auto* c = addProgram (*store, list, "C");
    ASSERT_EQ (list->GetNumChildren(), 3);
    // The item does have neighbours in its list, but the search goes by the active list, and none
    // has been set yet.
    EXPECT_EQ (store->DataProviderGetNextItemInActiveSourceList (a->GetID(), {}, true), nullptr) << "no active list";

    store->SetActiveSourceList (list);
    struct Case
    {
        CRFItemData* from;
        bool next, wrap;
        CRFItemData* expected;
    };
    // Fields are the starting item, forward or back, wrapping, and the expected item. In A, B, C
    // the item after C is null without wrapping and A with it, and the item before A is null or C.
    for (const auto& step : { Case { a, true, false, b }, Case { c, true, false, nullptr }, Case { c, true, true, a },
                              Case { b, false, false, a }, Case { a, false, false, nullptr }, Case { a, false, true, c } })
    {
        const auto what = step.from->GetName (false) + (step.next ? " next" : " previous") + (step.wrap ? " wrapping" : "");
        // Read before the call, since the provider returns its item with one reference more. The
        // release below gives that one back, so the next case starts from the same count.
        const int references = step.expected != nullptr ? step.expected->GetReferenceCount() : 0;
        auto* found = step.next ? store->DataProviderGetNextItemInActiveSourceList (step.from->GetID(), {}, step.wrap)
                                : store->DataProviderGetPreviousItemInActiveSourceList (step.from->GetID(), {}, step.wrap);
        EXPECT_EQ (found, step.expected) << what;

        if (found != nullptr)
        {
            EXPECT_EQ (found->GetReferenceCount(), references + 1) << what;
            store->DataProviderReleaseItem (found);
        }
    }
}

TEST_F (LibraryStore, ConcurrentAdditionsAndReads)
{
    store->Load();
    auto* downloads = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
    constexpr int count = 300;
    // Sized before the thread starts, so the writer fills existing places and the storage does not
    // move under the reader.
    std::vector<juce::Uuid> ids ((size_t) count);
    std::atomic<int> published { 0 };

    std::thread writer ([&]
    {
        for (int i = 0; i < count; ++i)
        {
            juce::XmlElement e ("Item");
            e.setAttribute ("Type", "Effect_300");
            e.setAttribute ("Name", juce::String (i));
            auto* alias = store->AddItem (&e, downloads, true, false);
            ids[(size_t) i] = alias != nullptr ? alias->GetID() : juce::Uuid::null();
            // Published after the identifier is in its place. The release store here pairs with
            // the acquire load in the reader, so a reader that sees i + 1 also sees ids 0 to i.
            published.store (i + 1, std::memory_order_release);
        }
    });

    // Every identifier read is one the writer has added: each read must find its item.
    int reads = 0, misses = 0;
    // Ends after the round in which all 300 were seen. As long as nothing is published it spins,
    // because the modulo below needs a divisor above zero.
    for (int seen = 0; seen < count;)
    {
        seen = published.load (std::memory_order_acquire);
        if (seen == 0)
            continue;

        // Walks round through the identifiers published so far and stays below seen: with 3
        // published, read number 7 takes index 1.
        const int index = reads++ % seen;
        // Held over the lookup and the reading of the name, while the writer goes on adding to the
        // same list. The reference that came with the item is given back after the lock is
        // released.
        store->GetDataProviderLock();
        auto* item = store->DataProviderGetItem (ids[(size_t) index], CRFLibraryManager::kListMyDownloads);
        const auto name = item != nullptr ? item->GetName (false) : juce::String();
        store->ReleaseDataProviderLock();
        store->DataProviderReleaseItem (item);
        // The writer named each item after its index, so the name shows that the right item was
        // found and not just some item.
        misses += name == juce::String (index) ? 0 : 1;
    }

    // The thread works on locals of this test, so it has to end before they are checked or go out
    // of scope.
    writer.join();
    EXPECT_EQ (misses, 0);
    EXPECT_GT (reads, 0);
    EXPECT_EQ (downloads->GetNumChildren(), count);
}

// The child is this binary again: it adds one program per save and, after each save that
// returned, records how many programs the library file holds.
TEST_F (LibraryStore, SaveChild)
{
    // Set only by the parent test. In an ordinary run of the suite this test skips itself, as the
    // loop below has no end of its own.
    const char* target = std::getenv ("RIFFOLO_SAVE_CHILD_FOLDER");

    if (target == nullptr)
        GTEST_SKIP() << "runs only as the child of KilledSavesKeepEverythingSavedBefore";

    const juce::File data { juce::String (target) };
    // Replaces the fixture's own temporary folder with the one the parent watches and reads.
    store->SetDataFolder (data);
    store->Load();
    auto* effects = store->GetMasterSourceList ("Effect", nullptr);

    // A big library makes each save long enough to be killed halfway.
    for (int i = effects->GetNumChildren(); i < 3000; ++i)
        addProgram (*store, effects, "filler");

    // Runs until the process is killed. The numbering starts from 0 in each child, which is why
    // the parent removes the programs of one round before the next.
    for (int saved = 0;; ++saved)
    {
        addProgram (*store, effects, "saved " + juce::String (saved));
        // The number is written only after Save has reported success. A kill between the two
        // leaves the record one too low at worst, so it does not claim a save that had not
        // returned.
        if (store->Save (store->getIIILibraryFilePath()))
        {
            const auto text = juce::String (saved);
            CHVLSafeFile::WriteOwnerOnly (data.getChildFile ("saved"), text.toRawUTF8(), text.getNumBytesAsUTF8());
        }
    }
}

TEST_F (LibraryStore, KilledSavesKeepEverythingSavedBefore)
{
    // The child is started from this very executable, with a filter that lets only the endless
    // test run.
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

    for (int round = 0; round < 6; ++round)
    {
        (folder / "saved").deleteFile();
        ::setenv ("RIFFOLO_SAVE_CHILD_FOLDER", folder.get().getFullPathName().toRawUTF8(), 1);
        juce::ChildProcess child;
        // A child process inherits the environment as it is at this moment, so the variable is set
        // just before and removed right after.
        ASSERT_TRUE (child.start (juce::StringArray { self, "--gtest_filter=LibraryStore.SaveChild" }, 0));
        ::unsetenv ("RIFFOLO_SAVE_CHILD_FOLDER");

        // Killed after a different number of saves each round, so at different points of a save.
        auto savedCount = [&] { return (folder / "saved").existsAsFile() ? (folder / "saved").loadFileAsString().getIntValue() : -1; };
        // The count is -1 until the first record appears, so round 0 waits for one finished save
        // and round 2 for the record to reach 6. The loop also ends when the child stops by
        // itself.
        while (savedCount() < round * 3 && child.isRunning())
            juce::Thread::sleep (2);

        // A child that had ended on its own would make the kill below mean nothing, so that counts
        // as a failure.
        ASSERT_TRUE (child.isRunning());
        child.kill();
        // The record is read only once the child is gone, since until then it could still be
        // moving on.
        child.waitForProcessToFinish (10000);
        const int saved = savedCount();

        // Every program of a save that returned is in the library file that a fresh start reads.
        store->Load();
        ASSERT_EQ (store->GetSavedLibraryVersion(), CRFLibraryManager::kLibraryVersion) << "round " << round;
        juce::StringArray names;
        auto* effects = store->GetMasterSourceList ("Effect", nullptr);
        for (int i = 0; i < effects->GetNumChildren(); ++i)
            names.add (effects->GetChild (i)->GetName (false));

        // The record N is written after the program "saved N" was saved, so the end is included.
        // If no save finished, saved is -1 and nothing is checked. A program beyond the record may
        // be there too, from a save that ended just before the kill.
        for (int i = 0; i <= saved; ++i)
            EXPECT_TRUE (names.contains ("saved " + juce::String (i))) << "round " << round << ", save " << i;

        // The next round starts from a library without this round's programs.
        for (int i = effects->GetNumChildren(); --i >= 0;)
            if (effects->GetChild (i)->GetName (false).startsWith ("saved "))
                store->RemoveItem (static_cast<CRFItemData*> (effects->GetChild (i)), false);
        // The next child is another process and sees only what is on disk. Programs left over from
        // this round would have the same names as its own and hide a loss. The removal above runs
        // from the end, so the rows still to be visited keep their index.
        ASSERT_TRUE (store->Save (store->getIIILibraryFilePath()));
    }
}


TEST_F (LibraryStore, LookupsFindItemsByTheirOwnIdentifier)
{
    store->Load();
    auto* set = store->GetSourceListByID (store->AddNewSourceList ("Set", "Local", {}, {}), nullptr, true);
    auto* alias = addProgram (*store, set, "A");
    const auto originalID = alias->GetOriginalID();

    // With no list given the whole library is searched. Within the set only the alias can be
    // found, because the identifier of its original belongs to an item in the master list.
    EXPECT_EQ (store->GetItem (originalID, {}, nullptr, true), alias->GetOriginal());
    EXPECT_EQ (store->GetItem (originalID, {}, set, false), nullptr);
    EXPECT_EQ (store->GetItem (alias->GetID(), {}, set, false), alias);
    EXPECT_EQ (store->GetMasterSourceList ("Effect_300", nullptr)->GetID(), CRFLibraryManager::kListAllEffects);
    // Vusk has no master list under that name, although the node factory accepts it as an old name
    // for PSR.
    EXPECT_EQ (store->GetMasterSourceList ("Vusk", nullptr), nullptr);
    EXPECT_EQ (set->GetParent()->GetID(), CRFLibraryManager::kFolderMyLibrary); // no such parent folder
}

TEST_F (LibraryStore, ListOperations)
{
    store->Load();
    EventLog log;
    store->AddListener (&log);

    auto* allMusic = store->GetSourceListByID (CRFLibraryManager::kListAllMusic, nullptr, true);
    // A master list holds the originals, so its removal is refused. The rhythm pattern list is
    // just as well known to the store, yet may be removed.
    EXPECT_FALSE (store->RemoveLibrary (allMusic, false));
    EXPECT_NE (store->GetSourceListByID (CRFLibraryManager::kListAllMusic, nullptr, true), nullptr);
    EXPECT_TRUE (store->RemoveLibrary (store->GetSourceListByID (CRFLibraryManager::kListRhythmPatterns, nullptr, true), false));

    // Selecting the current selection again with force notifies once and keeps the count.
    auto* effects = store->GetSourceListByID (CRFLibraryManager::kListAllEffects, nullptr, true);
    // Taken before the selection is repeated: taking up and letting go of the same list must
    // cancel out.
    const int count = effects->GetReferenceCount();
    log.events.clear();
    store->SetSelectedLibrary (effects, true);
    EXPECT_EQ (log.events, juce::StringArray ({ "selected" }));
    EXPECT_EQ (effects->GetReferenceCount(), count);

    // The preset list's icon goes once something is added to it; the online list keeps its own.
    auto* presets = store->GetSourceListByID (CRFLibraryManager::kListPSRPresets, nullptr, true);
    presets->GetXml()->setAttribute ("Icon", "-");
    log.events.clear();
    store->CheckSourceListType (presets);
    EXPECT_EQ (presets->GetXml()->getStringAttribute ("Icon"), "");
    EXPECT_EQ (log.events, juce::StringArray ({ "changed" }));
    auto* online = store->GetSourceListByID (CRFLibraryManager::kListOnline, nullptr, true);
    online->GetXml()->setAttribute ("Icon", "x");
    store->CheckSourceListType (online);
    EXPECT_EQ (online->GetXml()->getStringAttribute ("Icon"), "x");

    // Working copies leave program-change songs out and number the rest from 0.
    auto* set = store->GetSourceListByID (store->AddNewSourceList ("Set", "Local", {}, {}), nullptr, true);
    auto* a = addProgram (*store, set, "A");
    auto* song = addProgram (*store, set, "S", true);
    auto* b = addProgram (*store, set, "B");
    // The song gets -1 and uses up no number, so B behind it is 1 and not 2.
    EXPECT_EQ (song->GetOrder(), -1);
    EXPECT_EQ (b->GetOrder(), 1);

    auto* copy = store->DuplicateSourceList (set);
    ASSERT_EQ (copy->GetNumChildren(), 2);
    // Entries of the working copy keep the identifiers of the set's entries, and the copy names
    // the set as its original, so both can be matched up again later. The copy belongs to the
    // caller.
    EXPECT_EQ (copy->GetChild (0)->GetID(), a->GetID());
    EXPECT_EQ (copy->GetChild (1)->GetID(), b->GetID());
    EXPECT_EQ (copy->GetChild (1)->GetOrder(), 1);
    EXPECT_EQ (copy->GetOriginalID(), set->GetID());
    copy->Release();

    // The exchange document round-trips into a temporary list of aliases.
    auto doc = store->CreateXmlFromSoruceList (set);
    // The document holds all three entries, including the song. The song drops out only when a
    // list is built from it, which leaves two.
    ASSERT_EQ (doc->getNumChildElements(), 3);
    auto* temp = store->CreateSourceListFromXml (doc.get());
    EXPECT_EQ (temp->GetName (false), "Temp");
    ASSERT_EQ (temp->GetNumChildren(), 2);
    EXPECT_EQ (temp->GetChild (0)->GetOriginal(), a->GetOriginal());
    EXPECT_EQ (temp->GetChild (0)->GetID(), a->GetID());
    temp->Release();

    // IDs read as juce::Uuid reads them, in any spelling of their hex digits.
    auto* first = doc->getChildElement (0);
    // Copied before the attributes are overwritten below, since the spellings and the comparison
    // are made from it.
    const auto original = first->getStringAttribute ("OriginalID");
    // The first two still name the same identifier, as juce::Uuid pays no heed to case or to a
    // dash. The third does not name it.
    const juce::String spellings[] { original.toUpperCase(), original.substring (0, 8) + "-" + original.substring (8), "not an id" };
    for (const auto& spelling : spellings)
    {
        SCOPED_TRACE (spelling);
        first->setAttribute ("ID", spelling);
        first->setAttribute ("OriginalID", spelling);
        auto* respelt = store->CreateSourceListFromXml (doc.get());
        const bool found = juce::Uuid (spelling) == juce::Uuid (original);
        // An entry whose original is not found is left out without spoiling the rest, so B alone
        // remains.
        ASSERT_EQ (respelt->GetNumChildren(), found ? 2 : 1);
        if (found)
        {
            EXPECT_EQ (respelt->GetChild (0)->GetOriginal(), a->GetOriginal());
            EXPECT_EQ (respelt->GetChild (0)->GetID(), juce::Uuid (spelling));
        }
        respelt->Release();
    }

    store->RemoveListener (&log);
}

TEST_F (LibraryStore, DestructionEmptiesTheOnlineListLastItemFirst)
{
    store->Load();
    auto* online = store->GetSourceListByID (CRFLibraryManager::kListOnline, nullptr, true);
    auto* allEffects = store->GetSourceListByID (CRFLibraryManager::kListAllEffects, nullptr, true);

    for (const char* name : { "1", "2", "3" })
        online->AddChild (CRFLibData::CreateAlias (addProgram (*store, allEffects, name), {}));

    for (int i = 0; i < 3; ++i)
        online->GetChild (i)->GetOriginal()->SetName (juce::String (i + 1));

    EventLog log;
    store->AddListener (&log);
    CRFLibraryManager::DestroyInstance();
    // The store still tells its listeners while it is being destroyed, and it empties the list
    // from the end.
    EXPECT_EQ (log.events, juce::StringArray ({ "item- 3", "item- 2", "item- 1" }));
    // TearDown destroys an instance once more, and the old pointer is dead by now. The log needs
    // no removal, since the store it was registered with is gone.
    store = CRFLibraryManager::CreateInstance();
}

TEST_F (LibraryStore, EveryFactoryProgramReadsAsAProgram)
{
    store->Load();
    auto* effects = store->GetMasterSourceList ("Effect", nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT (effects->GetNumChildren(), 0);

    for (int i = 0; i < effects->GetNumChildren(); ++i)
    {
        // A checked cast, so that an entry of another class fails the test instead of being read
        // as an effect.
        auto* program = dynamic_cast<CRFFXData*> (effects->GetChild (i));
        ASSERT_NE (program, nullptr);
        ASSERT_TRUE (program->extract()) << program->GetName (false);

        const auto& amp = program->program().modules[3]; // the amplifier
        // Compared with the program's own XML, so the check holds for whatever model a factory
        // program uses and shows that the values were read and not left at their defaults.
        EXPECT_EQ (amp.model, program->GetXml()->getChildByName ("Amp")->getIntAttribute ("Model"));
        EXPECT_EQ (amp.numParams, 7);
        EXPECT_GT (amp.params[0], 0.0);
        EXPECT_TRUE (amp.connected);
    }
}

TEST_F (LibraryStore, FactoryPartExtractionProgramsHoldEveryParameter)
{
    // A fresh library, and one saved with the factory programs as they were once shipped
    // (only the last parameter) beside a user's own program that holds one parameter.
    const juce::String broken = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root><Version Version="3.10.0"/><Libraries ID="00000000000000000000000000000000">
  <Folder ID="f073fb1f90c9214aa6466a5a26af966a" Name="Local">
    <Library ID="c17a240d2769d765f8cbcf04f5cfd2e2" Name="All PSRs" Place="Local" MasterLibrary="PSR">
      <Item ID="f6a7b8c9d0e1f2a3b4c5d6e7f8091a2b" Type="PSR_300" Name="Reduce Centre Guitar" Author="Pexa" Instrument="4" Position="1" LoHiBoost="0" Param9="0"/>
      <Item ID="0718293a4b5c6d7e8f90a1b2c3d4e5f6" Type="PSR_300" Name="Reduce Vocal" Author="Pexa" Instrument="8" Position="1" LoHiBoost="0" Param9="0"/>
      <Item ID="99999999999999999999999999999999" Type="PSR_300" Name="Mine" Param3="0.7"/>
    </Library>
  </Folder>
</Libraries></Root>)";

    // The first round runs on an empty folder and gets the programs from the template. The second
    // writes the old file first, so there the load has to complete them.
    for (const bool fresh : { true, false })
    {
        SCOPED_TRACE (fresh ? "template" : "saved with the old factory programs");
        if (! fresh)
            write ("Libraries3.xml", broken);
        store->Load();

        int factory = 0;
        // The same two identifiers occur in the template and in the old file, so one set of checks
        // serves both rounds.
        for (const char* id : { "f6a7b8c9d0e1f2a3b4c5d6e7f8091a2b", "0718293a4b5c6d7e8f90a1b2c3d4e5f6" })
        {
            auto* item = store->GetItem (juce::Uuid (id), "PSR", nullptr, false);
            ASSERT_NE (item, nullptr) << id;
            // The saved file gives these two programs only Param9, so the other eight have to come
            // from the load.
            for (int k = 1; k <= 9; ++k)
                EXPECT_TRUE (item->GetXml()->hasAttribute ("Param" + juce::String (k))) << id << " Param" << k;

            // Having the attributes is not enough, so the program is also read, and its values
            // have to describe a working setting: switched on, with width and gain above zero and
            // a lower band edge below the upper one.
            CRFPSRData program (item->GetXml());
            ASSERT_TRUE (program.Extract());
            EXPECT_EQ (program.params[1], 1.0) << "On/Off";
            EXPECT_EQ (program.params[0], 0.0) << "reduction";
            EXPECT_GT (program.params[3], 0.0) << "width";
            EXPECT_GT (program.params[5], 0.0) << "gain";
            EXPECT_LT (program.params[6], program.params[7]) << "band";
            ++factory;
        }
        EXPECT_EQ (factory, 2);

        if (! fresh)
        {
            // The user's own program is left as it is.
            auto* mine = store->GetItem (juce::Uuid ("99999999999999999999999999999999"), "PSR", nullptr, false);
            ASSERT_NE (mine, nullptr);
            // This program has nothing but Param3 in the file. The completion must not reach it,
            // or a user's own settings would change on loading.
            EXPECT_FALSE (mine->GetXml()->hasAttribute ("Param2"));
        }
    }
}

TEST_F (LibraryStore, CheckRepairsLegacyFoldersAndTheOnlineList)
{
    // Each entry calls for one repair. 8b63... stands beside My Library and has to move into it,
    // a31a... has to go together with its list, and the online list sits in a folder of its own
    // and has to come out to the root, after which that folder is empty and goes as well.
    write ("Libraries3.xml", R"(<Root><Version Version="3.09.0"/><Libraries ID="00000000000000000000000000000000">
      <Folder ID="52edcdf1cc59400ec4f036611a505d63" Name="My Library"/>
      <Folder ID="8b632a2dbfaca99b167d83bf2ebc0fc8" Name="Old"/>
      <Folder ID="a31ab530c079313ade3c8da1e3e2b36b" Name="Gone"><Library ID="99999999999999999999999999999999" Name="x"/></Folder>
      <Folder ID="abcdefabcdefabcdefabcdefabcdefab" Name="Holder">
        <Library ID="6d17071a6f66a08b1577c4c2d345f6ff" Name="Riffolo NET" Place="Online"/>
      </Folder>
    </Libraries></Root>)");
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);

    // Covers the online list too, since it expects that list as the second child of the root.
    expectWellKnownTree (*store);
    auto* old = store->GetFolderByID (juce::Uuid ("8b632a2dbfaca99b167d83bf2ebc0fc8"), nullptr, true);
    ASSERT_NE (old, nullptr);
    EXPECT_EQ (old->GetParent()->GetID(), CRFLibraryManager::kFolderMyLibrary);
    EXPECT_EQ (store->GetFolderByID (juce::Uuid ("a31ab530c079313ade3c8da1e3e2b36b"), nullptr, true), nullptr);
    EXPECT_EQ (store->GetLibraryByID (juce::Uuid ("99999999999999999999999999999999"), nullptr, true), nullptr);
    EXPECT_EQ (store->GetFolderByID (juce::Uuid ("abcdefabcdefabcdefabcdefabcdefab"), nullptr, true), nullptr); // emptied holder goes
}

TEST_F (LibraryStore, DamagedCacheFallsBackToTheLibraryFile)
{
    write ("Libraries3.xml", document ("3.09.0"));
    // The damaged cache is dated later than the library, so by time it would be first choice. Its
    // content has to rule it out, and the good library file beside it is used instead of the
    // template.
    write (".Libraries3.xml", "<Root");
    (folder / ".Libraries3.xml").setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
    EXPECT_NE (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false), nullptr);

    write ("Libraries3.xml", "<Root><Version Version=\"3.09.0\"/></Root>"); // no Libraries element at all
    // Well-formed XML without the expected element does not count as damage: the file is accepted
    // and the missing lists are added.
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedLibraryFile);
    expectWellKnownTree (*store);
}

TEST_F (LibraryStore, CacheAndLibrarySavedWithinOneSecondLoadTheLaterSave)
{
    store->Load();
    auto* effects = store->GetMasterSourceList ("Effect", nullptr);
    const auto cache = juce::File (store->getIIILibraryCacheFilePath());
    const auto library = juce::File (store->getIIILibraryFilePath());
    // One moment for both files in all rounds, so modification times cannot tell which save was
    // the later one.
    const auto sameSecond = juce::Time::getCurrentTime();

    // Which file was written last decides, even when both carry the same time.
    for (const bool cacheLast : { true, false, true })
    {
        // Each round saves "first" to one file and "first" with "last" to the other, so the number
        // of "last" entries shows which save was loaded.
        addProgram (*store, effects, "first");
        ASSERT_TRUE (store->Save ((cacheLast ? library : cache).getFullPathName()));
        addProgram (*store, effects, "last");
        ASSERT_TRUE (store->Save ((cacheLast ? cache : library).getFullPathName()));
        cache.setLastModificationTime (sameSecond);
        library.setLastModificationTime (sameSecond);

        EXPECT_EQ (store->Load(), cacheLast ? CRFLibraryManager::kLoadedCacheFile : CRFLibraryManager::kLoadedLibraryFile);
        // Fetched again, because the load has replaced the tree that the old pointer belonged to.
        effects = store->GetMasterSourceList ("Effect", nullptr);
        int last = 0;
        for (int i = 0; i < effects->GetNumChildren(); ++i)
            last += effects->GetChild (i)->GetName (false) == "last" ? 1 : 0;
        // Round one loads a single "last" from the cache. Round two starts with that one and adds
        // another, so the library gives 2. Both names are then removed, and round three is back at
        // 1.
        EXPECT_EQ (last, cacheLast ? 1 : 2) << (cacheLast ? "cache last" : "library last");

        // Cleared in memory only: the two saves of the next round write this state to both files.
        // Going from the end keeps the indexes of the rows still to come valid.
        if (! cacheLast)
            for (int i = effects->GetNumChildren(); --i >= 0;)
                if (effects->GetChild (i)->GetName (false) == "last" || effects->GetChild (i)->GetName (false) == "first")
                    store->RemoveItem (static_cast<CRFItemData*> (effects->GetChild (i)), false);
    }
}

TEST_F (LibraryStore, LibraryAndCacheAreOwnerOnlyAndInterruptedSavesAreCleanedUp)
{
    store->Load();
    const auto library = juce::File (store->getIIILibraryFilePath());
    const auto cache = juce::File (store->getIIILibraryCacheFilePath());

    // The library is saved first and the cache second, which is why the load further down reports
    // the cache.
    for (const auto& file : { library, cache })
    {
        ASSERT_TRUE (store->Save (file.getFullPathName()));
        struct stat info {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
        // The mask keeps just the permission bits, as st_mode also holds the file type. 0600 means
        // that the owner may read and write and others may do neither.
        EXPECT_EQ (info.st_mode & 0777, 0600u) << file.getFileName();
    }

    // Leftovers are recognised by a dot, the target's name and .tmp with a suffix. For the cache,
    // whose own name starts with a dot, that makes two dots. The third file has no dot in front
    // and another kind of suffix, so it has to stay.
    write (".Libraries3.xml.tmp1a2b", "<Root><Libr");
    write ("..Libraries3.xml.tmp99", "<Ro");
    write ("Libraries3.xml.tmp-not-ours", "keep");
    EXPECT_EQ (store->Load(), CRFLibraryManager::kLoadedCacheFile);
    EXPECT_FALSE ((folder / ".Libraries3.xml.tmp1a2b").existsAsFile());
    EXPECT_FALSE ((folder / "..Libraries3.xml.tmp99").existsAsFile());
    EXPECT_TRUE ((folder / "Libraries3.xml.tmp-not-ours").existsAsFile());
    EXPECT_TRUE (library.existsAsFile());
    EXPECT_TRUE (cache.existsAsFile());
}

TEST_F (LibraryStore, IdentifiersInAnySpellingKeepTheirListEntries)
{
    // Upper case, dashes and braces all name the same original; after a save and a reload the
    // playlist entries still find it.
    const char* const spellings[] = { "ABABABABABABABABABABABABABABABAB", "abababab-abab-abab-abab-abababababab",
                                      "{ABABABAB-ABAB-ABAB-ABAB-ABABABABABAB}" };
    const juce::Uuid id ("abababababababababababababababab");

    for (const char* spelling : spellings)
    {
        // Changes the original's ID and the entries that name it alike. The entry ending in A
        // contains only 31 ones in a row, so it is not touched and is still dropped.
        write ("Libraries3.xml", document ("3.09.0").replace ("11111111111111111111111111111111", spelling));
        store->Load();
        auto* setList = store->GetSourceListByID (juce::Uuid ("66666666666666666666666666666666"), nullptr, true);
        ASSERT_NE (setList, nullptr);
        ASSERT_EQ (setList->GetNumChildren(), 1) << spelling;
        // Adds a second entry for the same original, this time through the store, so an entry read
        // from a file and one made at run time both go through the save.
        store->AddItem (store->GetItem (id, {}, nullptr, true), setList, false, false);

        // The first pass saves what was read in the foreign spelling. The second shows that the
        // file written by the store itself loads to the same two entries.
        for (int pass = 0; pass < 2; ++pass)
        {
            ASSERT_TRUE (store->SaveLibraryAndDeleteCache());
            store->Load();
            setList = store->GetSourceListByID (juce::Uuid ("66666666666666666666666666666666"), nullptr, true);
            ASSERT_EQ (setList->GetNumChildren(), 2) << spelling << ", pass " << pass;
            // Whatever the spelling in the file, the identifier is stored as 32 lower-case digits
            // without dashes.
            EXPECT_EQ (setList->GetChild (1)->GetOriginal()->GetXml()->getStringAttribute ("ID"), id.toString());
        }
    }

    // Added and imported items are stored in the same form.
    store->Load();
    auto* downloads = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
    juce::XmlElement e ("Item");
    e.setAttribute ("Type", "Effect_300");
    e.setAttribute ("ID", "CDCDCDCD-CDCD-CDCD-CDCD-CDCDCDCDCDCD");
    auto* added = store->AddItem (&e, downloads, false, false);
    ASSERT_NE (added, nullptr);
    // The alias shows its original's element, so this is the ID the original was stored under. The
    // given identifier is kept and only its spelling changes.
    EXPECT_EQ (added->GetXml()->getStringAttribute ("ID"), "cdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcd");
    EXPECT_EQ (added->GetXml()->getStringAttribute ("OriginalID"), "cdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcd");

    juce::XmlElement unnamed ("Item");
    unnamed.setAttribute ("Type", "Effect_300");
    // A text that is no identifier must not lead to a null one, under which later entries could
    // not find their original.
    unnamed.setAttribute ("ID", "not an identifier");
    auto* fresh = store->AddItem (&unnamed, downloads, false, false);
    ASSERT_NE (fresh, nullptr);
    EXPECT_FALSE (fresh->GetOriginalID().isNull());
}

TEST_F (LibraryStore, AliasBelowItsOwnOriginalIsRefused)
{
    // Nests an entry inside the very item it names. An alias holds a reference to its original,
    // and a parent holds its children, so accepting it would tie both together in a ring that no
    // release could undo.
    write ("Libraries3.xml", document ("3.09.0").replace (
        R"(Name="Mine" RiffoloVersion="3.09.0"/>)",
        R"(Name="Mine" RiffoloVersion="3.09.0"><Item ID="99999999999999999999999999999999" OriginalID="11111111111111111111111111111111"/></Item>)"));
    store->Load();
    auto* original = store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false);
    ASSERT_NE (original, nullptr);
    EXPECT_EQ (original->GetNumChildren(), 0);
    EXPECT_EQ (original->GetNumAliases(), 2); // the two playlist entries only
    // The refused entry is not moved elsewhere either: its identifier is not to be found in the
    // whole library.
    EXPECT_EQ (store->GetItem (juce::Uuid ("99999999999999999999999999999999"), {}, nullptr, true), nullptr);
}

TEST_F (LibraryStore, HostileLibraryFilesAreKeptAsideAndTheTemplateUsed)
{
    // 50000 folders opened and not closed, so a parser that calls itself for each level would need
    // that many stack frames before it even reaches the missing end.
    std::string deep = "<Root><Libraries>";
    for (int i = 0; i < 50000; ++i)
        deep += "<Folder>";

    // Inputs on which a recursive or careless parser hangs, reads past its buffer or runs out of stack.
    // The first is well formed: it loads as a library without lists, which the check then completes.
    const std::pair<std::string, bool> cases[] = { { "<a><?x?>y</a>", false }, { "<a><b (<?x?>/>", true },
                                                   { "<a>&#x", true }, { "<Root\xff>", true }, { deep, true } };

    for (const auto& [bytes, damaged] : cases)
    {
        // Clears the folder for each case, or the copy set aside in an earlier case would be
        // counted again below.
        for (const auto& file : folder.get().findChildFiles (juce::File::findFiles, false, "*"))
            file.deleteFile();

        // Written as raw bytes, since one case contains 0xFF, which cannot occur in UTF-8 text and
        // might not survive a detour through a string class.
        ASSERT_TRUE ((folder / "Libraries3.xml").replaceWithData (bytes.data(), bytes.size()));
        EXPECT_EQ (store->Load(), damaged ? CRFLibraryManager::kLoadedTemplate : CRFLibraryManager::kLoadedLibraryFile)
            << bytes.substr (0, 40);
        // Only a file that could not be read is set aside. The well-formed one stays under its
        // name, so no copy is expected for it.
        EXPECT_EQ (folder.get().findChildFiles (juce::File::findFiles, false, "Libraries3.damaged-*.xml").size(),
                   damaged ? 1 : 0);
        expectWellKnownTree (*store);
    }
}

TEST (LibraryLayout, TheDefaultColumnLayoutIsTheTextATableHeaderWrites)
{
    const auto& layout = CRFLibraryManager::GetDefaultHeaderLayout();
    const auto xml = CHVLXml::Parse (layout);
    ASSERT_NE (xml, nullptr);
    juce::TableHeaderComponent header;
    // restoreFromString only arranges columns the header already has, so they are added first
    // under the ids from the layout. The wide limits of 1 to 10000 keep a stored width from being
    // changed on the way.
    for (auto* column : xml->getChildIterator())
        header.addColumn (juce::String (column->getIntAttribute ("id")), column->getIntAttribute ("id"),
                          column->getIntAttribute ("width"), 1, 10000);
    header.restoreFromString (layout);
    // Compared as text, so a difference in spacing or attribute order fails too, and a saved
    // header can be checked against the default by plain comparison.
    EXPECT_EQ (header.toString(), layout);
}
