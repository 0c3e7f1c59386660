/*
 * Follows a feed from its text to the list of releases on offer. CHVLXml turns the text into a
 * tree, CRssParser and CKPDRssParser read single fields from it, and CRssDataSource keeps the
 * items that fit the platform, are newer than the version recorded in CVersion and are not marked
 * invisible. CVersion, CRssDataSource and CHVLResource are single shared instances, so each
 * CreateInstance here is paired with a DestroyInstance to keep one test's state out of the next.
 * The fixture loads CVersion before it sets a feed, since the filter compares against it.
 */
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "base/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "update/checker/CKPDRssParser.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CVersion.h"
#include "update/checker/UpdateTestSupport.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void. A null
    // root therefore reaches the caller after the failure is noted.
    auto root = CHVLXml::Parse (text);
    EXPECT_NE (root, nullptr);
    return root;
}

// A bundle whose only text is the language code, for the description's language choice.
class LanguageBundle
{
public:
    // The text file and the variable are in place before CreateInstance, so the new instance finds
    // this bundle. The folder is "en" for every language, as the tests vary the Common_Language
    // text and not the folder name.
    explicit LanguageBundle (const juce::String& language)
    {
        m_folder.get().getChildFile ("en").createDirectory();
        m_folder.get().getChildFile ("en/LocalizableStrings.xml")
            .replaceWithText ("<LocalizableStrings><Common_Language Text=\"" + language + "\"/></LocalizableStrings>");
        m_environment.set ("RIFFOLO_RESOURCE_DIR", m_folder.get().getFullPathName().toStdString());
        CHVLResource::CreateInstance();
    }
    // Runs before the members are destroyed, so the shared instance is gone while its folder still
    // exists.
    ~LanguageBundle() { CHVLResource::DestroyInstance(); }

private:
    TempFolder m_folder;
    ScopedEnvironment m_environment;
};

// Installed for these tests are Riffolo 3.9.0 and Riffolo Drums 1.0; any other title counts as
// unrecorded.
class DataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeVersionFile ("Riffolo=\"3.9.0\" RiffoloDrums=\"1.0\"");
        auto* version = CVersion::CreateInstance();
        version->SetKeepExistingFile (true);
        version->createFile ("Pexa", "Version");
        version->Load();
        m_source = CRssDataSource::CreateInstance();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the source never outlives the versions it
        // compares with.
        CRssDataSource::DestroyInstance();
        CVersion::DestroyInstance();
        versionFile().deleteFile();
    }

    void set (const juce::String& items)
    {
        auto root = parse (feed (items));
        // The tree is freed when this function returns, while the tests go on reading items, so
        // the source cannot depend on the caller's tree.
        m_source->setDataSource (root.get());
    }

    juce::StringArray visibleTitles()
    {
        // Walks the indexes the source itself reports, so hidden items never show up here.
        juce::StringArray titles;
        for (int i = 0; i < m_source->getNumItems(); ++i)
            titles.add (m_source->getItemContentAt ("title", i));
        return titles;
    }

    // Not owned: it points to the shared instance and is valid only between SetUp and TearDown.
    CRssDataSource* m_source = nullptr;
};
} // namespace

TEST (RssParser, ReadsFieldsAndAnswersEmptyForWhatIsMissing)
{
    // The second item has markup inside its title and neither category nor enclosure, to show what
    // missing parts give.
    auto root = parse (feed (item ("Riffolo", "Linux", "3.10.0", "https://example.org/a%20b.zip", "2048")
                             + "<item><title>Nested <b>bold</b> title</title></item>"));
    const CRssParser parser (root.get());

    EXPECT_EQ (parser.numItems(), 2);
    EXPECT_EQ (parser.channelTitle(), "Releases");
    EXPECT_EQ (parser.channelLink(), "https://example.org");
    EXPECT_EQ (parser.itemTitleAt (0), "Riffolo");
    // The address comes back as written, with %20 not decoded.
    EXPECT_EQ (parser.itemEnclosureUrlAt (0), "https://example.org/a%20b.zip");
    EXPECT_EQ (parser.itemEnclosureLengthAt (0), "2048");
    EXPECT_EQ (parser.itemEnclosureVersionAt (0), "3.10.0");
    EXPECT_EQ (parser.itemPubDateAt (0), "2026-12-01 10:00:00");
    // The text of nested elements is joined in order: "Nested ", "bold" and " title".
    EXPECT_EQ (parser.itemTitleAt (1), "Nested bold title");
    EXPECT_EQ (parser.itemEnclosureUrlAt (1), "");
    EXPECT_EQ (parser.itemCategoryAt (1), "");
    // One past the last index and a negative index are answered, not treated as errors.
    EXPECT_EQ (parser.itemTitleAt (2), "");
    EXPECT_EQ (parser.itemTitleAt (-1), "");

    // A parser without a tree acts like a feed without items, so callers need not test for null
    // first.
    const CRssParser empty (nullptr);
    EXPECT_EQ (empty.numItems(), 0);
    // Items count only inside a channel; this one hangs directly under rss.
    auto noChannel = parse ("<rss><item><title>x</title></item></rss>");
    EXPECT_EQ (CRssParser (noChannel.get()).numItems(), 0);
}

TEST (RssParser, TheChannelDescriptionIsTheChannelsOwnChild)
{
    auto root = parse (feed (item ("Riffolo", "Linux", "3.10.0", "https://example.org/a.zip", "2048")));
    EXPECT_EQ (CRssParser (root.get()).channelDescription(), "All");

    // An item's description is not the channel's.
    auto bare = parse ("<rss><channel><item><description>one</description></item></channel></rss>");
    EXPECT_EQ (CRssParser (bare.get()).channelDescription(), "");
}

TEST (RssParser, DescriptionFollowsTheLanguageOfTheTexts)
{
    const auto items = "<item><description>no language</description><description lang=\"en\">English</description>"
                       "<description lang=\"ja\">Japanese</description></item>"
                       "<item><description lang=\"de\">German</description></item>"
                       "<item><description lang=\"EN\">capitals</description><description>plain</description></item>";
    auto root = parse (feed (items));
    // Built before any bundle exists and used with three of them, so the language must be looked
    // up at each call and not kept from construction.
    const CKPDRssParser parser (root.get());

    {
        LanguageBundle japanese ("ja");
        EXPECT_EQ (parser.itemDescriptionAt (0), "Japanese");
        // This item has German only, and a language that was not asked for is not offered as a
        // substitute.
        EXPECT_EQ (parser.itemDescriptionAt (1), "");
        EXPECT_EQ (parser.itemDescriptionAt (2), ""); // "EN" is not "en"
    }
    {
        // Item 0 has no French text, so the English one steps in.
        LanguageBundle french ("fr");
        EXPECT_EQ (parser.itemDescriptionAt (0), "English");
    }
    {
        // Here the descriptions without a lang attribute are chosen, which the Japanese and French
        // rounds passed over.
        LanguageBundle none ("");
        EXPECT_EQ (parser.itemDescriptionAt (0), "no language");
        EXPECT_EQ (parser.itemDescriptionAt (2), "plain");
    }
}

TEST_F (DataSourceTest, ShowsOnlyNewerReleasesOfThisPlatform)
{
    // Riffolo 3.9.0 is installed, so 3.10.0 is newer because 10 is greater than 9 as a number,
    // while 3.9 equals 3.9.0 and drops out. "Riffolo Drums" is looked up as RiffoloDrums, where
    // 1.1 beats 1.0.
    set (item ("Mac build", "Mac", "9.0")              // another platform
         + item ("Riffolo", "linux", "3.10.0")         // letter case of the category does not matter
         + item ("Riffolo", " Linux", "4.0")           // blanks around it do
         + item ("Riffolo", "", "4.0")
         + item ("Riffolo", "LINUX", "3.9")            // same version
         + item ("Riffolo Drums", "Linux", "1.1")      // blanks removed for the lookup
         + item ("Riffolo Bass", "Linux", "99"));      // not installed
    EXPECT_EQ (visibleTitles().joinIntoString ("|"), "Riffolo|Riffolo Drums");
    // Index 1 is the second visible item, though it is the sixth in the feed.
    EXPECT_EQ (m_source->getItemContentAt ("version", 1), "1.1");
}

TEST_F (DataSourceTest, IndexesCountVisibleItemsOnly)
{
    // The hidden item comes first, so an index that counted the whole feed would be off by one in
    // the lines below.
    set (item ("Riffolo", "Mac", "4.0", "https://example.org/hidden.zip")
         + item ("Riffolo", "Linux", "4.0", "https://example.org/first.zip", "1024000")
         + item ("Riffolo", "Linux", "4.1", "https://example.org/second.zip"));
    ASSERT_EQ (m_source->getNumItems(), 2);
    EXPECT_EQ (m_source->getItemContentAt ("url", 0), "https://example.org/first.zip");
    EXPECT_EQ (m_source->getItemContentAt ("size", 0), "1024000");
    EXPECT_EQ (m_source->getItemContentAt ("date", 0), "2026-12-01 10:00:00");
    EXPECT_EQ (m_source->getItemContentAt ("description", 1), "About Riffolo");
    EXPECT_EQ (m_source->getItemContentAt ("url", 2), "");
    EXPECT_EQ (m_source->getItemContentAt ("url", -1), "");
    EXPECT_EQ (m_source->getItemContentAt ("unknown", 0), "");

    m_source->setAdditionalItemAttribute (1, "ticked", "0");
    m_source->setAdditionalItemAttribute (0, "visible", "0"); // only "ticked" can be set
    // Without a mark in the feed an item starts ticked.
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 0), "1");
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 1), "0");
    EXPECT_EQ (m_source->getItemAttributeAt ("visible", 0), "1");
    EXPECT_EQ (m_source->getItemAttributeAt ("other", 0), "");
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 2), "");
    // The setter stores only 0 or 1, so 7 reads back as 1.
    m_source->setAdditionalItemAttribute (1, "ticked", "7");
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 1), "1");
}

TEST_F (DataSourceTest, MarksStartFromEachNewFeed)
{
    // The first item arrives unticked and the second invisible, which makes the third one index 1.
    const auto items = item ("Riffolo", "Linux", "4.0", "https://example.org/a", "1", " ticked=\"0\"")
                       + item ("Riffolo", "Linux", "4.0", "https://example.org/b", "1", " visible=\"0\"")
                       + item ("Riffolo", "Linux", "4.0", "https://example.org/c");
    set (items);
    ASSERT_EQ (m_source->getNumItems(), 2);
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 0), "0");
    EXPECT_EQ (m_source->getItemContentAt ("url", 1), "https://example.org/c");

    // Unticks an item as a user would; setting the same feed again must drop that mark and return
    // to the feed's own values.
    m_source->setAdditionalItemAttribute (1, "ticked", "0");
    set (items);
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 1), "1");
}

TEST (DataSource, IsEmptyBeforeAnyFeed)
{
    // No CVersion is created here: with no feed there is nothing to compare.
    auto* source = CRssDataSource::CreateInstance();
    EXPECT_EQ (source->getNumItems(), 0);
    EXPECT_EQ (source->getItemContentAt ("title", 0), "");
    EXPECT_EQ (source->getItemAttributeAt ("ticked", 0), "");
    CRssDataSource::DestroyInstance();
}

TEST (RssParser, TagsMatchOnlyInTheirOwnLetterCase)
{
    // In each pair the tag in the wrong letter case comes first, so a search that ignored case
    // would return the wrong one.
    auto root = parse ("<rss><Channel><item><title>wrong channel</title></item></Channel>"
                       "<channel><ITEM><title>upper</title></ITEM>"
                       "<item><Title>T</Title><title>right</title><Enclosure url=\"https://x/a\"/>"
                       "<enclosure url=\"https://x/b\"/><description lang=\"en\">one</description></item></channel></rss>");
    const CKPDRssParser parser (root.get());
    ASSERT_EQ (parser.numItems(), 1);
    EXPECT_EQ (parser.itemTitleAt (0), "right");
    EXPECT_EQ (parser.itemEnclosureUrlAt (0), "https://x/b");

    auto descriptions = parse (feed ("<item><DESCRIPTION lang=\"en\">shout</DESCRIPTION><description lang=\"en\">plain</description></item>"));
    // Given the language as an argument, the parser needs no resource bundle.
    EXPECT_EQ (CKPDRssParser (descriptions.get()).itemDescriptionAt (0, "en"), "plain");
}

TEST_F (DataSourceTest, MarksAndVersionsBeyondIntDoNotWrapAround)
{
    // 4294967297 wraps to 1 in a plain 32-bit reading.
    set (item ("Riffolo", "Linux", "4.0", "https://example.org/a.zip", "10", " visible=\"4294967297\"")
         + item ("Riffolo", "Linux", "4.0", "https://example.org/b.zip", "10", " ticked=\"4294967296\"")
         + item ("Riffolo", "Linux", "3.4294967305.0")); // a field beyond int is newer than 9, not 9
    // The first of the three items is hidden: its mark does not count as 1, although wrapping
    // would have made it 1.
    ASSERT_EQ (m_source->getNumItems(), 2);
    EXPECT_EQ (m_source->getItemContentAt ("url", 0), "https://example.org/b.zip");
    // 4294967296 is 2 to the power of 32 and would wrap to 0; a mark from the feed stops at the
    // largest int instead.
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 0), "2147483647");
    m_source->setAdditionalItemAttribute (0, "ticked", "4294967296");
    // The setter sees a value other than 0 and stores 1, where a wrapped reading would have stored
    // 0.
    EXPECT_EQ (m_source->getItemAttributeAt ("ticked", 0), "1");
    // 4294967305 is 4294967296 + 9. Wrapped, the version would be 3.9.0, the same as the installed
    // one, and the item would be missing.
    EXPECT_EQ (m_source->getItemContentAt ("version", 1), "3.4294967305.0");
}

TEST_F (DataSourceTest, UnrecordedProductsAreOfferedOnlyWhenAsked)
{
    const auto items = item ("Riffolo Bass", "Linux", "1.0") + item ("Riffolo", "Linux", "3.9.0");
    set (items);
    EXPECT_EQ (m_source->getNumItems(), 0);
    m_source->setOfferUnrecordedProducts (true);
    // The feed is set again after the switch, so the items are filtered under the new setting.
    set (items);
    EXPECT_EQ (visibleTitles().joinIntoString ("|"), "Riffolo Bass"); // a recorded product still compares
}
