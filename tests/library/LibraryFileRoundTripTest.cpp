#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const juce::File kFixtures (RIFFOLO_TEST_DATA_DIR "/library/roundtrip");

class LibraryFileRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
        store = CRFLibraryManager::CreateInstance();
        store->SetDataFolder (folder.get());
        ASSERT_TRUE (kFixtures.getChildFile ("Libraries3.xml").copyFileTo (folder / "Libraries3.xml"));
    }

    void TearDown() override
    {
        CRFLibraryManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    juce::MemoryBlock saved()
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (store->Save (store->getIIILibraryFilePath()));
        EXPECT_TRUE ((folder / "Libraries3.xml").loadFileAsData (bytes));
        return bytes;
    }

    riffolo::test::TempFolder folder;
    CRFLibraryManager* store = nullptr;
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
