#include "LibraryStoreFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
const juce::File kFixtures (RIFFOLO_TEST_DATA_DIR "/library/roundtrip");

class LibraryFileRoundTrip : public LibraryStoreFixture
{
protected:
    void SetUp() override
    {
        LibraryStoreFixture::SetUp();
        ASSERT_TRUE (kFixtures.getChildFile ("Libraries3.xml").copyFileTo (folder / "Libraries3.xml"));
    }

    juce::MemoryBlock saved()
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (store->Save (store->getIIILibraryFilePath()));
        EXPECT_TRUE ((folder / "Libraries3.xml").loadFileAsData (bytes));
        return bytes;
    }
};
} // namespace

// The fixture holds what a writer has to get right: escapes, non-ASCII text, wrapped attribute
// lines, text children, canonical identifiers, dropped aliases and unknown items. Expected.xml is
// what the library wrote for it before loading and saving stopped copying the tree.
TEST_F (LibraryFileRoundTrip, LoadThenSaveWritesTheKnownBytes)
{
    store->LoadLibrary();
    juce::MemoryBlock expected;
    ASSERT_TRUE (kFixtures.getChildFile ("Expected.xml").loadFileAsData (expected));
    const auto bytes = saved();
    EXPECT_TRUE (bytes == expected) << bytes.toString();

    // Saved twice, only the save count moves.
    store->LoadLibrary();
    EXPECT_EQ (saved().toString(), bytes.toString().replace ("SaveCount=\"42\"", "SaveCount=\"43\""));
}

// A save count that no number can hold, or a negative one, is taken in range and still grows.
TEST_F (LibraryFileRoundTrip, AHostileSaveCountStaysInRangeAndGrows)
{
    const auto original = (folder / "Libraries3.xml").loadFileAsString();
    for (const auto& [stored, written] : { std::pair<juce::String, juce::String> { juce::String::repeatedString ("3", 60), "4611686018427387904" },
                                           { "9223372036854775807", "4611686018427387904" },
                                           { "-9223372036854775808", "1" } })
    {
        ASSERT_TRUE ((folder / "Libraries3.xml").replaceWithText (original.replace ("SaveCount=\"41\"", "SaveCount=\"" + stored + "\"")));
        CRFLibraryManager::DestroyInstance();
        store = CRFLibraryManager::CreateInstance();
        store->SetDataFolder (folder.get());
        store->LoadLibrary();
        EXPECT_TRUE (saved().toString().contains ("SaveCount=\"" + written + "\"")) << stored;
    }
}

// After the full load with its check and the factory presets, the file is what the element tree
// of the same library writes.
TEST_F (LibraryFileRoundTrip, SaveWritesWhatTheDocumentTreeWrites)
{
    store->Load();
    juce::MemoryOutputStream tree;
    store->CreateDocument()->writeTo (tree, juce::XmlElement::TextFormat());
    const auto reference = tree.toString();
    ASSERT_TRUE (reference.contains ("SaveCount=\"42\""));
    EXPECT_GT (reference.length(), 5000);

    EXPECT_EQ (saved().toString(), reference.replace ("SaveCount=\"42\"", "SaveCount=\"43\""));
}

// The tree is built while the file is read: a file cut short after some of its items leaves none
// of them behind, and the next candidate is read.
TEST_F (LibraryFileRoundTrip, AFileCutShortAfterItsFirstItemsLeavesNothingOfThem)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (kFixtures.getChildFile ("Libraries3.xml").loadFileAsData (bytes));
    const auto text = bytes.toString();
    const auto cut = text.indexOf ("<Item ID=\"9b9b");
    ASSERT_GT (cut, 0);
    ASSERT_TRUE ((folder / ".Libraries3.xml").replaceWithText (text.substring (0, cut)));

    EXPECT_EQ (store->LoadLibrary(), CRFLibraryManager::kLoadedLibraryFile);
    EXPECT_EQ (folder.get().findChildFiles (juce::File::findFiles, false, ".Libraries3.damaged-*.xml").size(), 1);
    EXPECT_NE (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false), nullptr);

    ASSERT_TRUE ((folder / "Libraries3.xml").replaceWithText (text.substring (0, cut)));
    EXPECT_EQ (store->LoadLibrary(), CRFLibraryManager::kLoadedTemplate);
    EXPECT_EQ (store->GetItem (juce::Uuid ("11111111111111111111111111111111"), "Effect", nullptr, false), nullptr);
    EXPECT_EQ (store->GetItem (juce::Uuid ("55555555555555555555555555555555"), "Music", nullptr, false), nullptr);
}

// Orders are set as items load: each counts the items up to it in its list that switch no
// programs, aliases reading their original's AutoChange.
TEST_F (LibraryFileRoundTrip, LoadedItemsCountTheirOrderInTheirList)
{
    store->LoadLibrary();

    const struct
    {
        const char* list;
        std::vector<std::pair<const char*, int>> orders;
    } cases[] = {
        { "be83859c0879f25f413476996e41f87a",
          { { "11111111111111111111111111111111", 1 }, { "22222222222222222222222222222222", 2 }, { "33333333333333333333333333333333", 3 } } },
        { "f26a9ff82a94d0b48d9bc8b3f29b6ff5", { { "55555555555555555555555555555555", 0 } } },
        { "88888888888888888888888888888888",
          { { "99999999999999999999999999999998", 0 }, { "9c9c9c9c9c9c9c9c9c9c9c9c9c9c9c9c", 1 },
            { "9a9a9a9a9a9a9a9a9a9a9a9a9a9a9a9a", 2 }, { "9b9b9b9b9b9b9b9b9b9b9b9b9b9b9b9b", 3 } } },
    };

    for (const auto& c : cases)
    {
        auto* list = store->GetLibraryByID (juce::Uuid (c.list), nullptr, true);
        ASSERT_NE (list, nullptr) << c.list;
        ASSERT_EQ (list->GetNumChildren(), (int) c.orders.size()) << c.list;

        for (int i = 0; i < list->GetNumChildren(); ++i)
        {
            EXPECT_EQ (list->GetChild (i)->GetID(), juce::Uuid (c.orders[(size_t) i].first)) << c.list << " " << i;
            EXPECT_EQ (list->GetChild (i)->GetOrder(), c.orders[(size_t) i].second) << c.list << " " << i;
        }
    }
}
