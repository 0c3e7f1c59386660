/*
 * Checks how CRFImageManager finds pictures by group and name, when it reads them and what it
 * returns when it cannot. CountingSource stands in for the real resources: it serves a catalogue
 * and PNG data from memory and records each read, so the tests judge lazy loading by counting.
 * Reading goes in two stages: the first lookup in a group reads the header of each name listed
 * there, and a picture's data is read whole when its pixels are needed. Several tests clear the
 * record after building the manager, so that their counts start at the first lookup.
 */
#include "ui/toolkit/CRFImageManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
juce::MemoryBlock pngOf (int w, int h, juce::Colour colour, bool noisy = false)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    // A fixed seed gives the same bytes on each run. Random pixels hardly compress: 160 by 160
    // with three random bytes each is 76800 bytes, which keeps the PNG above the 65536 that the
    // test of the large picture requires.
    juce::Random random (7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, noisy ? juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u) : colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// A catalogue and its resources in memory, counting every read. A name may hold several versions:
// the n-th read of it returns the n-th version (the last one repeats).
class CountingSource : public CRFImageManager::Source
{
public:
    // Returns a copy because the caller takes ownership, and null as long as setGroups has not
    // been called.
    std::unique_ptr<juce::XmlElement> LoadCatalogue() override
    {
        return catalogue != nullptr ? std::make_unique<juce::XmlElement> (*catalogue) : nullptr;
    }

    // Without a buffer it reports the full size through pSize and returns 0. With one it copies at
    // most size bytes and returns how many. An unknown name gives 0 and a size of -1.
    int Load (const juce::String& name, const juce::String& type, unsigned char* buffer, int size, int* pSize) override
    {
        // Recorded before the lookup, so reads of a missing name count as well.
        reads.push_back ({ name + "." + type, size });
        const auto found = files.find (name);
        if (found == files.end())
        {
            if (pSize != nullptr)
                *pSize = -1;
            return 0;
        }
        auto& versions = found->second;
        // The counter starts at 0 and grows with each read of a known name, even one that asks for
        // the size alone. With two versions the index runs 0, 1, 1 and so on.
        const auto& data = versions[(size_t) juce::jmin ((int) versions.size() - 1, served[name]++)];
        if (pSize != nullptr)
            *pSize = (int) data.getSize();
        // Asking for less than the whole data, as a header read does, yields just its first bytes.
        const int count = juce::jmin (size, (int) data.getSize());
        if (buffer != nullptr && count > 0)
            memcpy (buffer, data.getData(), (size_t) count);
        return buffer != nullptr ? count : 0;
    }

    int readsOf (const juce::String& name) const
    {
        int n = 0;
        for (const auto& r : reads)
            n += r.first == name + ".png";
        return n;
    }

    // Groups as a list of image names each; marked groups carry IsLoadOnlyOne="false".
    void setGroups (const std::vector<std::vector<juce::String>>& groups, const std::vector<bool>& marked)
    {
        // Replaces any earlier catalogue. A group's number is its position among the children, and
        // marked needs an entry for each group.
        catalogue = std::make_unique<juce::XmlElement> ("Images");
        for (size_t g = 0; g < groups.size(); ++g)
        {
            auto* group = catalogue->createNewChildElement ("Group");
            if (marked[g])
                group->setAttribute ("IsLoadOnlyOne", "false");
            for (const auto& name : groups[g])
                group->createNewChildElement ("Image")->setAttribute ("Name", name);
            group->createNewChildElement ("Note"); // no Name: skipped
        }
    }

    std::unique_ptr<juce::XmlElement> catalogue;
    std::map<juce::String, std::vector<juce::MemoryBlock>> files;
    std::map<juce::String, int> served;
    // Name with type, and the number of bytes asked for, which may be more or less than was
    // returned.
    std::vector<std::pair<juce::String, int>> reads;
};

class ImageManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::vector<juce::String>> groups (18);
        groups[17] = { "A", "B", "Missing", "Broken" }; // not preloaded
        groups[3] = { "C" };
        groups[5] = { "D", "D" };
        groups[6] = { "Large" };
        source.setGroups (groups, std::vector<bool> (18, true));
        // setGroups has marked all 18 groups; this takes the mark from group 3 again, which gives
        // the test of an unmarked group its case.
        source.catalogue->getChildElement (3)->removeAttribute ("IsLoadOnlyOne");

        source.files["A"] = { pngOf (4, 3, juce::Colours::red) };
        source.files["B"] = { pngOf (2, 2, juce::Colours::green) };
        source.files["C"] = { pngOf (2, 2, juce::Colours::blue) };
        // 13 is the length of the text without its closing zero.
        source.files["Broken"] = { juce::MemoryBlock ("not a picture", 13) };
        // Two versions, one for each of the two entries named "D" in group 5, so that the entries
        // differ in content.
        source.files["D"] = { pngOf (1, 1, juce::Colours::red), pngOf (1, 1, juce::Colours::blue) };
        source.files["Large"] = { pngOf (160, 160, {}, true) };
    }

    CountingSource source;
};
} // namespace

TEST_F (ImageManagerTest, OutOfRangeGroupsGiveEmptyImagesAndReadNothing)
{
    CRFImageManager manager (source);
    source.reads.clear();

    // The catalogue has the groups 0 to 17, so 18 is the first number past its end.
    for (int group : { -1, 18, 19, 20 })
        EXPECT_FALSE (manager.GetImage (group, "A").isValid()) << group;
    EXPECT_TRUE (source.reads.empty());
}

TEST_F (ImageManagerTest, AGroupIsListedOnceOnFirstUseAndItsPicturesDecodeWhenDrawn)
{
    CRFImageManager manager (source);
    source.reads.clear();

    // This one lookup lists the whole group, so the headers of the other names are read here too.
    const auto a = manager.GetImage (17, "A");
    ASSERT_TRUE (a.isValid());
    // The size is known from the header, although no pixels have been read yet.
    EXPECT_EQ (a.getWidth(), 4);
    EXPECT_TRUE (manager.GetImage (17, "B").isValid());
    EXPECT_FALSE (manager.GetImage (17, "Missing").isValid());
    EXPECT_FALSE (manager.GetImage (17, "a").isValid()); // names are exact
    // Listing reads each name's header once; only B and A's pixels are still unread.
    EXPECT_EQ (source.readsOf ("A"), 1);
    EXPECT_EQ (source.readsOf ("B"), 1);
    EXPECT_EQ (source.readsOf ("Missing"), 1);
    const auto listed = source.reads.size();

    manager.GetImage (17, "A");
    manager.GetImage (17, "Missing");
    EXPECT_EQ (source.reads.size(), listed);
    // False because the group has already been listed.
    EXPECT_FALSE (manager.LoadImageGroup (17));

    // Copies share one picture; drawing it reads its file whole, once.
    EXPECT_EQ (manager.GetImage (17, "A").getPixelData(), a.getPixelData());
    EXPECT_EQ (a.getPixelAt (1, 1), juce::Colours::red);
    EXPECT_EQ (manager.GetImage (17, "A").getPixelAt (2, 2), juce::Colours::red);
    EXPECT_EQ (source.readsOf ("A"), 3); // header, then size and bytes for the decode
}

TEST_F (ImageManagerTest, AnUndecodableResourceIsKeptAsAnEmptyImage)
{
    CRFImageManager manager (source);
    EXPECT_FALSE (manager.GetImage (17, "Broken").isValid());
    const int reads = source.readsOf ("Broken");
    // The exact number of tries is left open; the check below needs the count to stay the same,
    // which shows that the failure is remembered.
    EXPECT_GE (reads, 1);
    EXPECT_FALSE (manager.GetImage (17, "Broken").isValid());
    EXPECT_EQ (source.readsOf ("Broken"), reads);
}

TEST_F (ImageManagerTest, AGroupWithoutTheMarkServesNothing)
{
    CRFImageManager manager (source);
    source.reads.clear();
    EXPECT_FALSE (manager.GetImage (3, "C").isValid());
    EXPECT_EQ (source.readsOf ("C"), 0);
}

TEST_F (ImageManagerTest, TheFirstImageOfANameStays)
{
    CRFImageManager manager (source);
    const auto d = manager.GetImage (5, "D");
    ASSERT_TRUE (d.isValid());
    // Both entries are read while the group is listed, yet the lookup below still returns the
    // picture found first.
    EXPECT_EQ (source.readsOf ("D"), 2);
    EXPECT_EQ (manager.GetImage (5, "D").getPixelData(), d.getPixelData());
}

TEST_F (ImageManagerTest, ALargeResourceIsReadWholeAtItsExactSizeWhenDrawn)
{
    const int size = (int) source.files["Large"][0].getSize();
    // A precondition of the test: the picture must be larger than 65536 bytes.
    ASSERT_GT (size, 65536);

    CRFImageManager manager (source);
    const auto image = manager.GetImage (6, "Large");
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 160);
    EXPECT_EQ (source.readsOf ("Large"), 1); // the header only

    juce::Image canvas (juce::Image::ARGB, 160, 160, true);
    // Drawing is what causes the decode, and with it the two further reads counted below.
    juce::Graphics (canvas).drawImageAt (image, 0, 0);
    std::vector<int> sizes;
    for (const auto& [name, requested] : source.reads)
        if (name == "Large.png")
            sizes.push_back (requested);
    // Header, size query and data make three reads, and the last must ask for exactly the size of
    // the file.
    ASSERT_EQ (sizes.size(), 3u);
    EXPECT_EQ (sizes.back(), size);
    EXPECT_EQ (canvas.getPixelAt (17, 23), image.getPixelAt (17, 23));
}

TEST (ImageManager, ConstructionReadsNoPicture)
{
    CountingSource source;
    // Builds its own catalogue with one picture in each of 20 groups, so that an early read in any
    // of them would show up.
    std::vector<std::vector<juce::String>> groups (20);
    for (int g = 0; g < 20; ++g)
        groups[(size_t) g] = { "G" + juce::String (g) };
    source.setGroups (groups, std::vector<bool> (20, true));

    CRFImageManager manager (source);
    EXPECT_TRUE (source.reads.empty());
}

TEST (ImageManager, WithoutACatalogueEverythingIsEmpty)
{
    CountingSource source;
    // No groups were set, so LoadCatalogue returns null, and lookups must cope with that without
    // reading anything.
    CRFImageManager manager (source);
    EXPECT_FALSE (manager.GetImage (0, "PanelDynamicsGain").isValid());
    EXPECT_FALSE (manager.LoadImageGroup (0));
    EXPECT_TRUE (source.reads.empty());
}

TEST (ImageManager, GroupsOfTheChainSlots)
{
    // Indexed by slot. Slots 1 and 2 share a group in both tables, and slot 9 has the same groups
    // as slot 0; slot 3, for example, gives 10 and 2.
    const int moduleGroups[] { 8, 9, 9, 10, 11, 12, 13, 14, 15, 8 };
    const int bodyGroups[] { 0, 1, 1, 2, 3, 4, 5, 6, 7, 0 };
    CountingSource source;
    const CRFImageManager manager (source);
    for (int slot = 0; slot <= 9; ++slot)
    {
        EXPECT_EQ (CRFImageManager::GroupOfModule (slot), moduleGroups[slot]) << slot;
        EXPECT_EQ (CRFImageManager::GroupOfFxBody (slot), bodyGroups[slot]) << slot;
        EXPECT_EQ (manager.GetGroupModule (slot), moduleGroups[slot]) << slot;
        EXPECT_EQ (manager.GetGroupFxBody (slot), bodyGroups[slot]) << slot;
    }
    // A negative slot gives the same groups as slot 0.
    EXPECT_EQ (CRFImageManager::GroupOfModule (-5), 8);
    EXPECT_EQ (CRFImageManager::GroupOfFxBody (-5), 0);
    EXPECT_EQ (manager.GetGroupFxBody (-5), 0);
}
