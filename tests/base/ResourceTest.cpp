/*
 * Checks how resources and localized texts are found in a bundle, and how the data and music
 * folders are derived from the environment. The Bundle fixture writes a small bundle to a
 * temporary folder and points RIFFOLO_RESOURCE_DIR at it; loaderFor then sets the language and
 * creates the CHVLResource instance. That order matters, because the loader is made for the
 * environment it finds. The instance is shared by the whole process, so it has to be destroyed
 * before the next test sets up its own bundle.
 */
#include "ScopedEnvironment.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace
{
// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper; the
// calling test carries on. The text is written without a byte order mark and with its line ends
// unchanged, so file sizes equal the text length for plain ASCII.
void write (const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

// Entries keep their order and may repeat a key, which the duplicate test relies on. Texts go in
// unescaped, so they must not contain XML special characters.
juce::String texts (std::initializer_list<std::pair<const char*, const char*>> entries)
{
    juce::String xml ("<LocalizableStrings>");
    for (const auto& [key, text] : entries)
        xml << "<" << key << " Text=\"" << text << "\"/>";
    return xml + "</LocalizableStrings>";
}

// A bundle with English and German texts and a few resources, and the loader made over it.
class Bundle : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto& root = m_folder.get();
        // The English file holds the odd cases: blanks around a text, a key given twice, a key the
        // German file lacks, and an element without a Text attribute, which is spliced in before
        // the closing tag.
        write (root.getChildFile ("en/LocalizableStrings.xml"),
               texts ({ { "Language", "en" }, { "Greeting", "  Hello  " }, { "Twice", "first" }, { "Twice", "second" },
                        { "OnlyEnglish", "English" } })
                   .replace ("</LocalizableStrings>", "<NoText/></LocalizableStrings>"));
        write (root.getChildFile ("de/LocalizableStrings.xml"), texts ({ { "Language", "de" }, { "Greeting", "Hallo" } }));
        // Each of the three copies names its own place, so a test can tell which one was found.
        write (root.getChildFile ("Common.xml"), "<Common Where=\"top\"/>");
        write (root.getChildFile ("de/Common.xml"), "<Common Where=\"de\"/>");
        write (root.getChildFile ("en/Common.xml"), "<Common Where=\"en\"/>");
        write (root.getChildFile ("Broken.xml"), "<Open>");
        write (root.getChildFile ("NotAnImage.png"), "text, not pixels");
        ASSERT_TRUE (root.getChildFile ("Empty.xml").create());
        ASSERT_TRUE (root.getChildFile ("Rhythm Patterns").createDirectory());

        juce::Image image (juce::Image::ARGB, 3, 2, true);
        image.setPixelAt (1, 1, juce::Colours::red);
        juce::MemoryOutputStream png;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
        ASSERT_TRUE (root.getChildFile ("Dot.png").replaceWithData (png.getData(), png.getDataSize()));

        // With the other locale variables cleared, LANGUAGE alone decides, whatever the machine
        // running the tests is set to.
        m_environment.set ("RIFFOLO_RESOURCE_DIR", root.getFullPathName().toStdString())
            .clear ("LC_ALL").clear ("LC_MESSAGES").clear ("LANG");
    }

    void TearDown() override { CHVLResource::DestroyInstance(); }

    // Call this before using the loader; the reference is valid until DestroyInstance, which
    // TearDown calls at the latest.
    CHVLResource& loaderFor (const char* language)
    {
        m_environment.set ("LANGUAGE", language);
        return *CHVLResource::CreateInstance();
    }

    // Members are destroyed in reverse order, so the environment object goes before the folder its
    // variable points to.
    riffolo::test::TempFolder m_folder;
    ScopedEnvironment m_environment;
};
} // namespace

TEST_F (Bundle, TextsOfThePreferredLanguageComeFirst)
{
    auto& german = loaderFor ("de_AT");
    EXPECT_EQ (german.GetLocalizedString ("Greeting"), "Hallo") << "de_AT falls back to de";
    EXPECT_EQ (german.GetLocalizedString ("Language"), "de");
    EXPECT_EQ (german.GetLocalizedString ("OnlyEnglish"), "") << "no fallback to another language's file";
}

TEST_F (Bundle, UnknownLanguageFallsBackToEnglish)
{
    // The bundle has no fr folder, so the texts come from en.
    auto& loader = loaderFor ("fr");
    EXPECT_EQ (loader.GetLocalizedString ("Language"), "en");
    EXPECT_EQ (loader.GetLocalizedString ("greeting"), "Hello  ") << "key case ignored; only leading blanks go";
    // Of two entries with the same key, the first counts.
    EXPECT_EQ (loader.GetLocalizedString ("Twice"), "first");
    // An entry without a text and an absent key look the same to the caller: both give an empty
    // string.
    EXPECT_EQ (loader.GetLocalizedString ("NoText"), "");
    EXPECT_EQ (loader.GetLocalizedString ("Missing"), "");

    const auto common = loader.LoadXml ("Common", "xml");
    ASSERT_NE (common, nullptr);
    EXPECT_EQ (common->getStringAttribute ("Where"), "top") << "the common copy before the English one";
}

TEST_F (Bundle, LoadReportsSizesAndCopiesAtMostTheBuffer)
{
    auto& loader = loaderFor ("fr");
    int size = 0;
    // Passing no buffer only asks for the size: nothing is copied, but the full 21 bytes are
    // reported.
    EXPECT_EQ (loader.Load ("Common", "xml", nullptr, 0, &size), 0);
    EXPECT_EQ (size, 21);

    // Eight zeroed bytes with a limit of 7 leave a terminating zero, so the buffer can be read as
    // a string.
    unsigned char buffer[8] = {};
    EXPECT_EQ (loader.Load ("Common", "xml", buffer, 7, &size), 7);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (buffer)), "<Common");

    // The return value is 0 for both a missing and an empty file; only the size tells them apart,
    // -1 against 0.
    EXPECT_EQ (loader.Load ("Missing", "xml", buffer, 8, &size), 0);
    EXPECT_EQ (size, -1);
    EXPECT_EQ (loader.Load ("Empty", "xml", nullptr, 0, &size), 0);
    EXPECT_EQ (size, 0);
}

TEST_F (Bundle, XmlImagesAndPathsFailQuietly)
{
    auto& loader = loaderFor ("de");
    const auto common = loader.LoadXml ("Common", "xml");
    ASSERT_NE (common, nullptr);
    // Taken with the fr case above, this gives the search order: the chosen language's folder
    // first, then the bundle root, and the root still ahead of en.
    EXPECT_EQ (common->getStringAttribute ("Where"), "de") << "the language's copy before the common one";

    // Malformed, empty and missing files all end in a null pointer, so callers need a single
    // check.
    EXPECT_EQ (loader.LoadXml ("Broken", "xml"), nullptr);
    EXPECT_EQ (loader.LoadXml ("Empty", "xml"), nullptr);
    EXPECT_EQ (loader.LoadXml ("Missing", "xml"), nullptr);

    const auto dot = loader.LoadImage ("Dot", "png");
    ASSERT_TRUE (dot.isValid());
    EXPECT_EQ (dot.getWidth(), 3);
    EXPECT_EQ (dot.getPixelAt (1, 1), juce::Colours::red);
    EXPECT_FALSE (loader.LoadImageHVL ("NotAnImage", "png").isValid());
    EXPECT_FALSE (loader.LoadImage ("Missing", "png").isValid());

    // An empty extension adds no dot, and folders are found as well as files.
    EXPECT_EQ (loader.GetFullPath ("Rhythm Patterns", ""), m_folder.get().getChildFile ("Rhythm Patterns").getFullPathName());
    EXPECT_EQ (loader.GetFullPath ("Missing", "xml"), "");

    loader.DisposeBuffer();
    EXPECT_NE (loader.LoadXml ("Common", "xml"), nullptr) << "the buffer grows again after disposal";
}

TEST_F (Bundle, LoadsFromSeveralThreadsNeverMixTheirBytes)
{
    // Resources of different sizes, so a shared buffer in use by two loads would show.
    for (int i = 0; i < 4; ++i)
        write (m_folder / ("Sized" + juce::String (i) + ".xml"),
               "<Sized Index=\"" + juce::String (i) + "\" Padding=\"" + juce::String::repeatedString ("x", 1000 * (i + 1)) + "\"/>");

    auto& loader = loaderFor ("en");
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;

    // The thread number is captured by value, because the loop variable changes while the threads
    // start; the loader and the counter are shared by reference.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&, t] {
            for (int round = 0; round < 300; ++round)
            {
                // Threads in the same round ask for four different files, which makes overlapping
                // loads differ in both content and size.
                const int index = (t + round) % 4;
                const auto xml = loader.LoadXml ("Sized" + juce::String (index), "xml");
                // Bytes from another load would show as a parse failure, a foreign index or a
                // padding of the wrong length. File 2, for example, must have 3000 characters.
                if (xml == nullptr || xml->getIntAttribute ("Index", -1) != index
                    || xml->getStringAttribute ("Padding").length() != 1000 * (index + 1))
                    ++wrong;
                // Disposal in rounds 0, 50, 100 and so on falls among the loads of the other
                // threads, so the buffer must not vanish while one of them uses it.
                if (round % 50 == 0)
                    loader.DisposeBuffer();
            }
        });

    // Joining first ensures that all counts are in and that no thread still uses the loader when
    // TearDown destroys it.
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (wrong, 0);
}

TEST (ShippedResources, EnglishTextsParseWithUniqueKeys)
{
    ScopedEnvironment environment;
    // The test needs this variable to find the real resources folder and fails straight away
    // without it.
    const char* source = std::getenv ("RIFFOLO_SOURCE_DIR");
    ASSERT_NE (source, nullptr);
    environment.set ("RIFFOLO_RESOURCE_DIR", std::string (source) + "/resources").set ("LANGUAGE", "en");

    const auto file = CHVLResource::GetBundleFolder().getChildFile ("en/LocalizableStrings.xml");
    const auto xml = juce::parseXML (file);
    // Fatal, because the loop below dereferences the parsed document.
    ASSERT_NE (xml, nullptr) << file.getFullPathName();

    juce::StringArray keys;
    for (const auto* entry : xml->getChildIterator())
    {
        // The comparison ignores case, as the lookup does. Two keys that differ only in case would
        // otherwise hide one another.
        EXPECT_FALSE (keys.contains (entry->getTagName(), true)) << "duplicate key " << entry->getTagName();
        EXPECT_TRUE (entry->hasAttribute ("Text")) << entry->getTagName();
        keys.add (entry->getTagName());
    }

    auto* loader = CHVLResource::CreateInstance();
    EXPECT_EQ (loader->GetLocalizedString ("Language"), "en");
    // There is no fixture here, so the test has to drop the shared instance itself.
    CHVLResource::DestroyInstance();
}

namespace
{
juce::String home() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName(); }
bool isFolder (const juce::String& path) { return juce::File (path).isDirectory(); }
} // namespace

TEST (Path, ApplicationDataFolderUnderTheUserDataHome)
{
    ScopedEnvironment environment;
    // Without the variable, the default under the home folder applies.
    environment.clear ("XDG_DATA_HOME");

    const auto path = CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo");
    EXPECT_EQ (path, home() + "/.local/share/Pexa/Riffolo");
    EXPECT_TRUE (isFolder (path));

    // The last part looks like a file name, so its path is returned but no folder of that name may
    // be made, even though creation is requested.
    const auto version = CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Version.XML");
    EXPECT_EQ (version, home() + "/.local/share/Pexa/Version.XML");
    EXPECT_FALSE (juce::File (version).exists()) << "a file name does not become a folder";

    // Empty names add no path parts, not even a trailing slash.
    EXPECT_EQ (CHVLPath::GetApplicationDataPath (true, false, "", ""), home() + "/.local/share");

    riffolo::test::TempFolder dataHome;
    environment.set ("XDG_DATA_HOME", dataHome.get().getFullPathName().toStdString());
    EXPECT_EQ (CHVLPath::GetApplicationDataPath (true, false, "Pexa", "Riffolo"), dataHome.get().getFullPathName() + "/Pexa/Riffolo");
    EXPECT_FALSE (isFolder (dataHome.get().getFullPathName() + "/Pexa")) << "nothing created without create";

    // A relative value in XDG_DATA_HOME does not count, and the default is used again.
    environment.set ("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ (CHVLPath::GetUserDataFolder(), home() + "/.local/share");
}

TEST (Path, MusicFolderFollowsTheXdgMusicDirectory)
{
    ScopedEnvironment environment;
    environment.clear ("XDG_MUSIC_DIR").clear ("XDG_CONFIG_HOME");
    // The music default is expected only when neither the variable nor this file names a folder,
    // so both are removed first.
    juce::File (home() + "/.config/user-dirs.dirs").deleteFile();

    EXPECT_EQ (CHVLPath::GetMusicFolderPath (false, "Pexa", "Riffolo"), home() + "/Music/Pexa/Riffolo");

    // $HOME inside the file must be replaced by the home folder, and the comment line must be
    // passed over.
    write (juce::File (home() + "/.config/user-dirs.dirs"), "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    const auto fromUserDirs = CHVLPath::GetMusicFolderPath (true, "Pexa", "Riffolo");
    EXPECT_EQ (fromUserDirs, home() + "/Musik/Pexa/Riffolo");
    EXPECT_TRUE (isFolder (fromUserDirs));

    // The file still says Musik at this point, so the result shows that the variable takes
    // precedence.
    environment.set ("XDG_MUSIC_DIR", "/srv/music");
    EXPECT_EQ (CHVLPath::GetMusicFolderPath (false, "", ""), "/srv/music");
    juce::File (home() + "/.config/user-dirs.dirs").deleteFile();
}

TEST (Path, MakeDirectoryRecursivelyCreatesEveryMissingParent)
{
    riffolo::test::TempFolder folder;
    const auto deep = folder.get().getFullPathName() + "/a/b c/d";
    CHVLPath::MakeDirectoryRecursively (deep);
    ASSERT_TRUE (isFolder (deep));

    struct stat status {};
    ASSERT_EQ (stat (deep.toRawUTF8(), &status), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask (0);
    umask (mask);
    // The mode is 0755 less the bits of the mask: 022 leaves 0755, 077 leaves 0700.
    EXPECT_EQ (status.st_mode & 0777, 0755u & ~mask);

    CHVLPath::MakeDirectoryRecursively (deep); // everything exists: no change, nothing reported
    EXPECT_TRUE (isFolder (deep));
}

TEST (Path, UniqueNamesTakeTheFirstFreeNumber)
{
    riffolo::test::TempFolder folder;
    const auto path = folder.get().getFullPathName();
    EXPECT_EQ (CHVLPath::GetUniqueNameByNumbering (path, "", "", 0), "0");

    // A folder takes number 1 and a file number 2; both count as used, so 3 is the first free one.
    ASSERT_TRUE ((folder / "My Ripping CD 1").createDirectory());
    ASSERT_TRUE ((folder / "My Ripping CD 2").create());
    EXPECT_EQ (CHVLPath::GetUniqueNameByNumbering (path, "My Ripping CD ", "", 1), "My Ripping CD 3");

    ASSERT_TRUE ((folder / "My Ripping CD 1").deleteRecursively());
    EXPECT_EQ (CHVLPath::GetUniqueNameByNumbering (path, "My Ripping CD ", "", 1), "My Ripping CD 1") << "a gap is reused";
    // Counting begins at the given number, and nothing here is called Take 7.wav, so 7 is returned
    // at once. The result is a bare name without the folder.
    EXPECT_EQ (CHVLPath::GetUniqueNameByNumbering (path, "Take ", ".wav", 7), "Take 7.wav");
}

TEST_F (Bundle, TheStaticTextIsTheRunningBundlesAndEmptyWithoutOne)
{
    EXPECT_EQ (CHVLResource::Text ("Greeting"), "") << "no bundle loaded";
    // Called only to create the instance that the static Text then reads from.
    loaderFor ("de");
    EXPECT_EQ (CHVLResource::Text ("Greeting"), "Hallo");
    EXPECT_EQ (CHVLResource::Text ("Missing"), "");
    // TearDown calls this again afterwards, so destroying an instance that is already gone must do
    // no harm.
    CHVLResource::DestroyInstance();
    EXPECT_EQ (CHVLResource::Text ("Greeting"), "");
}
