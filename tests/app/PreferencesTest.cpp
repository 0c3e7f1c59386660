/*
 * Checks the preferences store against real files in a data folder that is emptied before each
 * test. A test writes a current or an old store file, or none, loads the store over a small
 * template, and looks at the values in memory and at what is on disk. Releasing the store saves
 * it, so reload() doubles as a round trip through the file. Further tests cover damaged files,
 * failing writes, number parsing, locales and listeners, and two plain tests at the end check the
 * version text and the shipped template.
 */
#include "app/CRFGetVersion.h"
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <locale>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// FromTemplate is an attribute that the tests' own files never contain, so finding it shows that
// Recording3 came from here. Loop is 1 here, so the tests that expect it to be read from a file
// store 0.
const char* const fixtureTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<Preferences>
  <Recording3><Settings CountVolume="90" Timing="0" FromTemplate="1"/></Recording3>
  <Player><Settings Loop="1"/></Player>
</Preferences>)";

// Can be compared, so a test checks a whole list of notifications at once, their order and number
// included.
struct Notification
{
    juce::String section, parameter, attribute;
    bool operator== (const Notification& o) const
    {
        return section == o.section && parameter == o.parameter && attribute == o.attribute;
    }
};

// Keeps the names just as the store passes them. The store is given a plain pointer, so a test
// removes the listener before it goes out of scope.
struct RecordingListener : Riffolo::PreferencesListener
{
    std::vector<Notification> heard;
    void attributeChanged (const juce::String& s, const juce::String& p, const juce::String& a) override
    {
        heard.push_back ({ s, p, a });
    }
};

// Returns the permission bits alone, or -1 when stat fails, so a missing file cannot match an
// expected mode.
int fileMode (const juce::File& f)
{
    struct stat info {};
    return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
}

// A store in the private home's data folder, with a resource bundle the test writes.
class PreferencesStore : public ::testing::Test
{
protected:
    // Neither the resources nor the store are created here. A test can still write store files or
    // change the bundle before its first load().
    void SetUp() override
    {
        dataFolder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
        ASSERT_TRUE (dataFolder.deleteRecursively());
        ASSERT_TRUE (dataFolder.createDirectory().wasOk());
        setBundle (fixtureTemplate);
    }

    void TearDown() override
    {
        // Both are checked because a test may have released the store itself or never loaded one.
        // The store goes first, as its release still saves.
        if (Preferences::GetInstance() != nullptr)
            Preferences::DestroyInstance();
        if (CHVLResource::GetInstance() != nullptr)
            CHVLResource::DestroyInstance();
        unsetenv ("RIFFOLO_RESOURCE_DIR");
    }

    // Null for a bundle without the template.
    void setBundle (const char* templateText)
    {
        // Emptied first, so that a template from an earlier call does not remain when null is
        // passed.
        bundle.get().deleteRecursively();
        bundle.get().createDirectory();
        if (templateText != nullptr)
        {
            ASSERT_TRUE ((bundle / "PreferencesTemplate.xml").replaceWithText (templateText));
        }
        setenv ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toRawUTF8(), 1);
    }

    Preferences& load()
    {
        // The resource instance stays across reload(); only the store is created anew.
        if (CHVLResource::GetInstance() == nullptr)
            CHVLResource::CreateInstance();
        auto* prefs = Preferences::CreateInstance();
        prefs->Load();
        return *prefs;
    }

    // Releases the store (which saves it) and loads it again.
    Preferences& reload()
    {
        Preferences::DestroyInstance();
        return load();
    }

    juce::File currentFile() const { return dataFolder.getChildFile ("Preferences3.xml"); }
    juce::File oldFile() const { return dataFolder.getChildFile ("Preferences.xml"); }

    riffolo::test::TempFolder bundle;
    juce::File dataFolder;
};
} // namespace

// With no store file the sections come from the template, and the ITunes path, which the template
// lacks, is filled in by the load. Reading a missing section with false as the second argument
// gives null.
TEST_F (PreferencesStore, FirstStartHoldsTheTemplateAndSaveAppendsTheVersionOwnerOnly)
{
    auto& prefs = load();
    EXPECT_EQ (prefs.GetFile(), currentFile());
    EXPECT_NE (prefs.GetSection ("Player", false), nullptr);
    EXPECT_EQ (prefs.GetIntAttribute ("Recording3", "Settings", "FromTemplate", 0), 1);
    EXPECT_EQ (prefs.GetSection ("Autoload", false), nullptr);
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    EXPECT_EQ (prefs.GetStringAttribute ("ITunes", "Settings", "LibraryPath", {}),
               home + "/Music/iTunes/iTunes Music Library.xml");
    EXPECT_FALSE (currentFile().exists()); // loading writes nothing

    ASSERT_TRUE (prefs.Save());
    EXPECT_EQ (fileMode (currentFile()), 0600);
    const auto saved = CHVLXml::ParseFile (currentFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "Preferences");
    // The fixture template has no Version element, so the save has to add it, and it must come
    // after all the sections.
    const auto* last = saved->getChildElement (saved->getNumChildElements() - 1);
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->getTagName(), "Version");
    EXPECT_EQ (last->getStringAttribute ("Version"), "3.09.0");
    EXPECT_EQ (dataFolder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1); // no temporary file left
}

// The file's recording3 counts as the template's Recording3 because tags match without regard to
// case. Only Player is therefore taken from the template.
TEST_F (PreferencesStore, RoundTripKeepsTheStoresSectionsAndAddsOnlyMissingOnes)
{
    ASSERT_TRUE (currentFile().replaceWithText (R"(<Preferences>
  <recording3><Settings CountVolume="75"/></recording3>
  <ITunes><Settings LibraryPath="/my/library.xml"/></ITunes>
  <Custom Flag="yes"/>
</Preferences>)"));

    auto& prefs = load();
    EXPECT_EQ (prefs.getCountingStartCountVolume(), 75);
    // Merging works on whole sections: the file's Recording3 does not gain the attributes that
    // only the template's has.
    EXPECT_FALSE (prefs.GetParam ("Recording3", "Settings", false)->hasAttribute ("FromTemplate"));
    EXPECT_EQ (prefs.GetIntAttribute ("Player", "Settings", "Loop", 0), 1);
    EXPECT_EQ (prefs.GetStringAttribute ("ITunes", "Settings", "LibraryPath", {}), "/my/library.xml");
    // An empty parameter name addresses the section element itself, here the Flag attribute of
    // Custom.
    EXPECT_TRUE (prefs.GetBoolAttribute ("Custom", "", "Flag", false));

    prefs.SetAttribute ("Custom", "Values", "Text", juce::String ("a \"quoted\" <text>"));
    prefs.SetAttribute ("Custom", "Values", "Int", -42);
    // 0.1 has no exact binary form, so the exact comparison after the reload holds only if enough
    // digits were written to give back the same double.
    prefs.SetAttribute ("Custom", "Values", "Double", 0.1);
    prefs.SetAttribute ("Custom", "Values", "Bool", true);
    prefs.setCountingStartThreshold (0.25);
    prefs.SetAttribute ("DefaultWebsite", "", "URL", juce::String ("https://example.org/"));

    auto& again = reload();
    EXPECT_EQ (again.GetStringAttribute ("Custom", "Values", "Text", {}), "a \"quoted\" <text>");
    EXPECT_EQ (again.GetIntAttribute ("Custom", "Values", "Int", 0), -42);
    EXPECT_EQ (again.GetDoubleAttribute ("Custom", "Values", "Double", 0.0), 0.1);
    // Booleans are stored as 1, which the boolean rules read back as true.
    EXPECT_EQ (again.GetStringAttribute ("Custom", "Values", "Bool", {}), "1");
    EXPECT_EQ (again.getCountingStartThreshold(), 0.25);
    EXPECT_EQ (again.GetSection ("DefaultWebsite", false)->getStringAttribute ("URL"), "https://example.org/");
    EXPECT_EQ (again.GetStringAttribute ("ITunes", "Settings", "LibraryPath", {}), "/my/library.xml");
}

// Unlike a first start, taking over the old store writes the current file during the load. The two
// song identifiers are dropped on the way, while AutoloadSong stays, and the old file keeps its
// content.
TEST_F (PreferencesStore, TheOldStoreIsTakenOverOnce)
{
    const juce::String oldText (R"(<Preferences>
  <Autoload SongID="0123456789abcdef0123456789abcdef" SongSourceListID="fedcba9876543210fedcba9876543210" AutoloadSong="1"/>
  <Recording3><Settings CountVolume="60"/></Recording3>
</Preferences>)");
    ASSERT_TRUE (oldFile().replaceWithText (oldText));
    const auto oldContent = oldFile().loadFileAsString();

    auto& prefs = load();
    EXPECT_TRUE (currentFile().existsAsFile());
    EXPECT_EQ (fileMode (currentFile()), 0600);
    EXPECT_EQ (oldFile().loadFileAsString(), oldContent);
    EXPECT_EQ (prefs.getCountingStartCountVolume(), 60);
    EXPECT_NE (prefs.GetSection ("Player", false), nullptr);
    auto* autoload = prefs.GetSection ("Autoload", false);
    ASSERT_NE (autoload, nullptr);
    EXPECT_FALSE (autoload->hasAttribute ("SongID"));
    EXPECT_FALSE (autoload->hasAttribute ("SongSourceListID"));
    EXPECT_TRUE (autoload->hasAttribute ("AutoloadSong"));

    // With the current store present the old one is left alone.
    prefs.SetAttribute ("Autoload", "", "SongID", juce::String ("00000000000000000000000000000001"));
    auto& again = reload();
    EXPECT_EQ (again.GetStringAttribute ("Autoload", "", "SongID", {}), "00000000000000000000000000000001");
}

TEST_F (PreferencesStore, ADamagedStoreIsCopiedAsideAndTheStoreStartsFromTheTemplate)
{
    const juce::String damaged ("<Preferences><UserInfo><Settings UserName=\"me\"");
    ASSERT_TRUE (currentFile().replaceWithText (damaged));
    // Number 1 is taken, so the new copy must get number 2 and leave the earlier one as it is.
    ASSERT_TRUE (dataFolder.getChildFile ("Preferences3 damaged 1.xml").replaceWithText ("an earlier copy"));

    auto& prefs = load();
    const auto copy = prefs.GetDamagedFileCopy();
    EXPECT_EQ (copy, dataFolder.getChildFile ("Preferences3 damaged 2.xml"));
    EXPECT_EQ (copy.loadFileAsString(), damaged);
    EXPECT_EQ (fileMode (copy), 0600);
    EXPECT_EQ (dataFolder.getChildFile ("Preferences3 damaged 1.xml").loadFileAsString(), "an earlier copy");

    // The root itself must not turn up as a section inside the new document.
    EXPECT_EQ (prefs.GetSection ("Preferences", false), nullptr);
    EXPECT_NE (prefs.GetSection ("Player", false), nullptr);
    EXPECT_EQ (prefs.GetStringAttribute ("UserInfo", "Settings", "UserName", "none"), "none");

    ASSERT_TRUE (prefs.Save());
    EXPECT_NE (CHVLXml::ParseFile (currentFile()), nullptr);
    // The save has put a readable file in place, so the next load finds no damage and reports an
    // empty file.
    EXPECT_EQ (reload().GetDamagedFileCopy(), juce::File());
}

TEST_F (PreferencesStore, HostileStoreFilesTakeTheDamagedPath)
{
    // 50000 open elements, none of them closed: a parser that calls itself for each level would
    // need as many stack frames.
    std::string deep = "<Preferences>";
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";

    // Inputs on which a recursive or careless parser hangs, reads past its buffer or runs out of stack.
    const std::string cases[] = { "<a><b (<?x?>/>", "<a>&#x", "<Preferences\xff>", deep,
                                  "<Libraries><Player><Settings Loop=\"0\"/></Player></Libraries>" };

    for (const auto& bytes : cases)
    {
        // Each release in the loop saves a store, and each load leaves a copy. Clearing the folder
        // gives every case the same start.
        for (const auto& file : dataFolder.findChildFiles (juce::File::findFiles, false, "*"))
            file.deleteFile();
        ASSERT_TRUE (currentFile().replaceWithData (bytes.data(), bytes.size()));

        auto& prefs = load();
        // Sizes are compared and not text, since the bytes need not be valid text.
        EXPECT_EQ (prefs.GetDamagedFileCopy().getSize(), (juce::int64) bytes.size()) << bytes.substr (0, 30);
        EXPECT_NE (prefs.GetSection ("Player", false), nullptr);
        Preferences::DestroyInstance();
    }

    // Well formed, though the framework's own parser never returns on it.
    ASSERT_TRUE (currentFile().replaceWithText ("<Preferences><a><?x?>y</a><Player><Settings Loop=\"0\"/></Player></Preferences>"));
    auto& prefs = load();
    EXPECT_EQ (prefs.GetDamagedFileCopy(), juce::File());
    // The template's Loop is 1 and the default given here is true, so false can come only from the
    // file.
    EXPECT_FALSE (prefs.GetBoolAttribute ("Player", "Settings", "Loop", true));
}

TEST_F (PreferencesStore, TemporaryCopiesOfAnInterruptedSaveAreRemovedAtLoad)
{
    ASSERT_TRUE (currentFile().replaceWithText ("<Preferences><Player><Settings Loop=\"0\"/></Player></Preferences>"));
    // The leading dot is part of the pattern: this name is removed at load, while the one below,
    // without the dot, belongs to someone else and stays.
    const auto leftover = dataFolder.getChildFile (".Preferences3.xml.tmp5e1f");
    const auto unrelated = dataFolder.getChildFile ("Preferences3.xml.tmp");
    ASSERT_TRUE (leftover.replaceWithText ("<Preferences><Pla"));
    ASSERT_TRUE (unrelated.replaceWithText ("not ours"));

    auto& prefs = load();
    EXPECT_FALSE (leftover.existsAsFile());
    EXPECT_TRUE (unrelated.existsAsFile());
    EXPECT_FALSE (prefs.GetBoolAttribute ("Player", "Settings", "Loop", true));
    ASSERT_TRUE (prefs.Save());
    EXPECT_EQ (dataFolder.findChildFiles (juce::File::findFiles, false, ".Preferences3.xml.tmp*").size(), 0);
}

TEST_F (PreferencesStore, TheMusicLibraryPathStartsInTheUsersMusicFolder)
{
    const auto music = bundle / "My Music";
    setenv ("XDG_MUSIC_DIR", music.getFullPathName().toRawUTF8(), 1);
    auto& prefs = load();
    // Needed only while loading, when the path is put into the store. It is unset before the
    // checks, so that later tests do not see it.
    unsetenv ("XDG_MUSIC_DIR");
    EXPECT_EQ (prefs.GetStringAttribute ("ITunes", "Settings", "LibraryPath", {}),
               music.getFullPathName() + "/iTunes/iTunes Music Library.xml");
}


// When no copy could be made, the damaged file is the only one left, so the store must refuse to
// write over it for as long as it lives.
TEST_F (PreferencesStore, ADamagedStoreThatCannotBeCopiedAsideIsNeverOverwritten)
{
    // 20 times 22 characters make 440 bytes, well above the limit of 64, so the copy cannot be
    // completed.
    const auto damaged = juce::String::repeatedString ("<Preferences><Section>", 20);
    ASSERT_TRUE (currentFile().replaceWithText (damaged));

    {
        // The limit ends with this block. The save below could therefore write again, and its
        // refusal comes from the store and not from the disk.
        const riffolo::test::FileSizeLimit limit (64);
        load();
    }

    auto& prefs = *Preferences::GetInstance();
    EXPECT_EQ (prefs.GetDamagedFileCopy(), juce::File());
    EXPECT_EQ (prefs.getCountingStartCountVolume(), 90); // the store still works in memory
    EXPECT_FALSE (prefs.Save());
    Preferences::DestroyInstance(); // nor does the final save touch it
    EXPECT_EQ (currentFile().loadFileAsString(), damaged);
}

TEST_F (PreferencesStore, EveryReadFallsBackToItsDefaultAndNeverCreates)
{
    setBundle (nullptr); // a bundle without the template: the store works with what it has
    auto& prefs = load();

    EXPECT_EQ (prefs.GetStringAttribute ("Nope", "Settings", "A", "dflt"), "dflt");
    EXPECT_EQ (prefs.GetIntAttribute ("Nope", "Settings", "A", 7), 7);
    EXPECT_EQ (prefs.GetDoubleAttribute ("Nope", "Settings", "A", 2.5), 2.5);
    EXPECT_TRUE (prefs.GetBoolAttribute ("Nope", "Settings", "A", true));
    EXPECT_EQ (prefs.GetSection ("Nope", false), nullptr);
    EXPECT_EQ (prefs.GetSection ("Recording3", false), nullptr);

    EXPECT_TRUE (prefs.IsAutoRecStopEnabled());
    // This is 0.53 rounded to a float and then widened to a double, so the exact comparison needs
    // all these digits.
    EXPECT_EQ (prefs.getCountingStartThreshold(), 0.5299999713897705);
    EXPECT_EQ (prefs.getCountingStartCountVolume(), 90);
    EXPECT_EQ (prefs.getCountingStartRecTiming(), 0);
    // Asked again after the getters above: returning a default must not have created the section.
    EXPECT_EQ (prefs.GetSection ("Recording3", false), nullptr);
}

TEST_F (PreferencesStore, StoredTextIsReadByTheNumberAndBooleanRules)
{
    auto& prefs = load();

    // The default applies only to a missing attribute; a value that is not a number reads as 0.
    const struct { const char* text; int asInt; double asDouble; bool asBool; } cases[] = {
        { "1", 1, 1.0, true },
        { "  -12abc", -12, -12.0, false },
        { "+7", 7, 7.0, false },
        { "yes", 0, 0.0, true },
        { " True", 0, 0.0, true },
        { "0", 0, 0.0, false },
        { "no", 0, 0.0, false },
        { "", 0, 0.0, false },
        { "0.53", 0, 0.53, false },
        { "99999999999", 2147483647, 99999999999.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        prefs.SetAttribute ("Case", "Value", "V", juce::String (c.text));
        EXPECT_EQ (prefs.GetStringAttribute ("Case", "Value", "V", "dflt"), c.text);
        // The defaults 55, 5.5 and the opposite boolean differ from every expected result, so a
        // default returned by mistake would show.
        EXPECT_EQ (prefs.GetIntAttribute ("Case", "Value", "V", 55), c.asInt);
        EXPECT_EQ (prefs.GetDoubleAttribute ("Case", "Value", "V", 5.5), c.asDouble);
        EXPECT_EQ (prefs.GetBoolAttribute ("Case", "Value", "V", ! c.asBool), c.asBool);
    }

    // Tags match without regard to case, attribute names exactly.
    EXPECT_EQ (prefs.GetStringAttribute ("CASE", "value", "V", "dflt"), "99999999999");
    EXPECT_EQ (prefs.GetStringAttribute ("Case", "Value", "v", "dflt"), "dflt");
}

// Three writes and two reads give three notifications, so reads tell nothing. The empty parameter
// name reaches the listeners as it was written.
TEST_F (PreferencesStore, EveryWriteTellsEveryListenerTheWritersNames)
{
    auto& prefs = load();
    RecordingListener first, second;
    prefs.AddListener (&first);
    prefs.AddListener (&second);

    EXPECT_EQ (prefs.GetIntAttribute ("Recording3", "Settings", "CountVolume", 90), 90);
    prefs.setCountingStartCountVolume (75);
    prefs.setCountingStartCountVolume (75); // unchanged values are told too
    prefs.SetAttribute ("DefaultWebsite", "", "URL", juce::String ("x"));
    EXPECT_EQ (prefs.GetIntAttribute ("Recording3", "Settings", "CountVolume", 90), 75);

    const std::vector<Notification> expected = {
        { "Recording3", "Settings", "CountVolume" },
        { "Recording3", "Settings", "CountVolume" },
        { "DefaultWebsite", "", "URL" },
    };
    EXPECT_EQ (first.heard, expected);
    EXPECT_EQ (second.heard, expected);

    // Direct changes and whole-section replacements notify nobody.
    juce::XmlElement section ("Player");
    section.createNewChildElement ("Settings")->setAttribute ("Loop", 0);
    // The new section replaces the template's, so Loop goes from 1 to 0 while the number of
    // notifications stays at three.
    prefs.ReplaceSection (&section);
    EXPECT_EQ (prefs.GetIntAttribute ("Player", "Settings", "Loop", 1), 0);
    EXPECT_EQ (first.heard.size(), 3u);

    // The listeners end with this test body, but the store lives on until TearDown() and must not
    // keep pointers to them.
    prefs.RemoveListener (&first);
    prefs.RemoveListener (&second);
}

namespace
{
// Only the decimal point changes; the inherited grouping is empty, so no thousands separators
// appear.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST_F (PreferencesStore, NumbersUseADecimalPointWhateverTheLocale)
{
    // The locale takes over the facet and deletes it with its last copy. It is set before the
    // load, so both writing and reading run under it.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimals));

    auto& prefs = load();
    prefs.SetAttribute ("Numbers", "Settings", "Half", 0.5);
    prefs.SetAttribute ("Numbers", "Settings", "Big", 1234.25);
    ASSERT_TRUE (prefs.Save());
    const auto text = currentFile().loadFileAsString();
    auto& again = reload();
    const double half = again.GetDoubleAttribute ("Numbers", "Settings", "Half", 0.0);

    // Put back once the last number has been read, as the global locale would otherwise carry over
    // into later tests.
    std::locale::global (previous);
    EXPECT_TRUE (text.contains ("Half=\"0.5\"")) << text;
    EXPECT_TRUE (text.contains ("Big=\"1234.25\"")) << text;
    EXPECT_EQ (half, 0.5);
}

TEST_F (PreferencesStore, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    auto& prefs = load();
    prefs.SetAttribute ("Custom", "Settings", "Value", 1);
    ASSERT_TRUE (prefs.Save());
    const auto before = currentFile().loadFileAsString();

    // 4096 characters cannot fit under the limit of 64 bytes set below, whatever else the file
    // holds.
    prefs.SetAttribute ("Custom", "Settings", "Value", juce::String::repeatedString ("x", 4096));

    // Starts as true, so that only a save reporting its failure can satisfy the check.
    bool written = true;
    {
        const riffolo::test::FileSizeLimit limit (64); // the write fails part of the way through
        written = prefs.Save();
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (currentFile().loadFileAsString(), before);
    // Just the old store file is left: the failed save has removed its temporary copy.
    EXPECT_EQ (dataFolder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST (CRFGetVersion, FullAndShortForms)
{
    EXPECT_EQ (CRFGetVersion::getVersion (true), "3.09.0");
    EXPECT_EQ (CRFGetVersion::getVersion (false), "3.09");
    EXPECT_EQ (CRFGetVersion::getVersionWithVersionString (true), "Version 3.09.0");
    EXPECT_EQ (CRFGetVersion::getVersionWithVersionString (false), "Version 3.09");
}

// Reads the real resource folder and not the fixture's. Autoload must stay out because a first
// start is expected to have none, and Version because the save adds it behind the sections.
TEST (PreferencesTemplate, TheShippedTemplateHoldsOnlySectionsAndNoAutoload)
{
    const auto shipped = juce::parseXML (juce::File (RIFFOLO_TEST_RESOURCE_DIR).getChildFile ("PreferencesTemplate.xml"));
    ASSERT_NE (shipped, nullptr);
    EXPECT_GT (shipped->getNumChildElements(), 0);

    for (auto* section : shipped->getChildIterator())
    {
        EXPECT_FALSE (section->isTextElement());
        EXPECT_FALSE (section->getTagName().equalsIgnoreCase ("Autoload"));
        EXPECT_FALSE (section->getTagName().equalsIgnoreCase ("Version"));
    }
}
