/*
 * Covers the three layers behind "is this release newer": splitting a string into fields,
 * comparing two versions field by field, and the version file that records what is installed.
 * CVersion is one shared instance that writes its changes when it is destroyed, so the file tests
 * open it, change it, destroy it and only then look at the disk. Whether it may replace an
 * existing file is set before it is loaded.
 */
#include "base/CHVLStringAssistance.h"
#include "update/checker/CLocalVersion.h"
#include "update/checker/CVersion.h"
#include "update/checker/UpdateTestSupport.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

TEST (StringAssistance, SplitsTrimsAndDropsEmptyPieces)
{
    // The expected pieces are joined by "|", so a piece that should have been dropped would show
    // as an extra bar.
    struct Case { const char* text; const char* separator; const char* expected; };
    const Case cases[] = {
        { "", " ", "" },
        { "  Riffolo  ", " ", "Riffolo" },
        { "Riffolo  silent", " ", "Riffolo|silent" },
        { " 1. 2 .", ".", "1|2" },
        { "aXbxc", "x", "a|b|c" }, // the separator ignores letter case
        { "3.09.0", ".", "3|09|0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CHVLStringAssistance::split (c.text, c.separator).joinIntoString ("|"), juce::String (c.expected))
            << c.text;
}

TEST (VersionComparison, NumericPerFieldWithMissingFieldsAsZero)
{
    // True means there is nothing to offer. That is also the answer when the installed version has
    // no field at all, so a product that is not installed never looks outdated.
    struct Case { const char* installed; const char* latest; bool notNewer; };
    const Case cases[] = {
        { "3.9.0", "3.10.0", false },
        { "2", "2.0.0", true },
        { "2.0.0", "2", true },
        { "1.0.0", "1.0.0.1", false },
        { "1.2", "1.1.9", true },
        { "3.09.0", "3.9.0", true },
        { "", "99", true },       // not installed
        { " . ", "99", true },    // no field at all
        { "1.0", "1.0b2", true }, // 0b2 reads as 0
        { "12", "12rc", true },
        { "1.0", " 1 . 1 ", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CLocalVersion::isNotNewer (c.installed, c.latest), c.notNewer) << c.installed << " vs " << c.latest;
}

class VersionFileTest : public ::testing::Test
{
protected:
    // Removes the whole folder, so a test also covers creating it.
    void SetUp() override { versionFile().getParentDirectory().deleteRecursively(); }
    void TearDown() override
    {
        // Some tests leave the instance open. It goes before the folder is deleted, because
        // destroying it can write the file again.
        while (CVersion::GetInstance() != nullptr)
            CVersion::DestroyInstance();
        versionFile().getParentDirectory().deleteRecursively();
    }

    // Returns the shared instance, which the caller must not delete and must not use after
    // DestroyInstance.
    static CVersion* open (bool keepExisting)
    {
        auto* version = CVersion::CreateInstance();
        version->SetKeepExistingFile (keepExisting);
        version->createFile ("Pexa", "Version");
        version->Load();
        return version;
    }
};

TEST_F (VersionFileTest, MissingFileIsCreatedAsAnEmptyVersionDocumentWithCrLf)
{
    // Keeping an existing file does not prevent a missing one from being created.
    open (true);
    CVersion::DestroyInstance();

    // Compared as raw bytes, so the line ends are checked as stored.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (versionFile().loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Version/>\r\n");
}

TEST_F (VersionFileTest, TheMainProgramsEntriesAreWrittenAndReadBack)
{
    auto* version = open (false);
    version->SetAttribute ("Riffolo", juce::String ("3.9.0"));
    version->SetAttribute ("Count", 7);
    // Nothing calls Save here; destroying the instance is what writes the entries.
    CVersion::DestroyInstance();

    const auto text = versionFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<Version Riffolo=\"3.9.0\" Count=\"7\"/>\r\n"));
    // Once the CR LF pairs are taken out, any line feed left would be a lone one.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    version = open (true);
    EXPECT_EQ (version->GetStringAttribute ("Riffolo", "x"), "3.9.0");
    EXPECT_EQ (version->GetIntAttribute ("Count", 0), 7);
    EXPECT_EQ (version->GetIntAttribute ("Missing", -1), -1);
}

TEST_F (VersionFileTest, UpdateProgramsNeverRewriteAnExistingFile)
{
    // The double blank and the single quotes would not survive a rewrite, so even saving the same
    // values would be noticed.
    writeVersionFile ("Riffolo=\"3.9.0\"  Extra = 'kept as written'");
    const auto before = versionFile().loadFileAsString();

    auto* version = open (true);
    EXPECT_EQ (version->GetStringAttribute ("Riffolo", {}), "3.9.0");
    // Changes the copy in memory only: Save refuses, and destroying the instance does not write
    // either.
    version->SetAttribute ("Riffolo", juce::String ("0"));
    EXPECT_FALSE (version->Save());
    CVersion::DestroyInstance();

    EXPECT_EQ (versionFile().loadFileAsString(), before);
}

TEST_F (VersionFileTest, AFileThatDoesNotParseIsNeitherReadNorWritten)
{
    versionFile().getParentDirectory().createDirectory();
    versionFile().replaceWithText ("<Version Riffolo=\"3.9.0\"");

    // Opened in the mode that may write, so it is the failed parse that protects the file.
    auto* version = open (false);
    EXPECT_FALSE (version->HasDocument());
    EXPECT_EQ (version->GetStringAttribute ("Riffolo", "none"), "none");
    version->SetAttribute ("Riffolo", juce::String ("1"));
    CVersion::DestroyInstance();

    EXPECT_EQ (versionFile().loadFileAsString(), "<Version Riffolo=\"3.9.0\"");
}

TEST_F (VersionFileTest, AFolderInTheWayIsRemovedOnlyWhenEmpty)
{
    versionFile().createDirectory();
    open (true);
    CVersion::DestroyInstance();
    EXPECT_TRUE (versionFile().existsAsFile());

    versionFile().deleteFile();
    versionFile().getChildFile ("keep").create();
    // The folder now has a child and stays. The document exists in memory, but it has nowhere to
    // be saved.
    auto* version = open (true);
    EXPECT_TRUE (version->HasDocument());
    EXPECT_FALSE (version->Save());
    CVersion::DestroyInstance();
    EXPECT_TRUE (versionFile().getChildFile ("keep").existsAsFile());
}

TEST_F (VersionFileTest, LookupRemovesBlanksFromTheTitleOnly)
{
    writeVersionFile ("RiffoloSoftware=\"3.9.0\"");
    open (true);
    EXPECT_EQ (CLocalVersion::getLocalVersionString ("Riffolo Software"), "3.9.0");
    EXPECT_EQ (CLocalVersion::getLocalVersionString (" Riffolo  Soft ware "), "3.9.0");
    // Blanks are removed from the title, but its letter case must match the attribute.
    EXPECT_EQ (CLocalVersion::getLocalVersionString ("riffolo software"), "");
    EXPECT_FALSE (CLocalVersion::compareWithLatest ("Riffolo Software", "3.10"));
    // An unrecorded product compares as not newer, even against 99.
    EXPECT_TRUE (CLocalVersion::compareWithLatest ("Other", "99"));
}
