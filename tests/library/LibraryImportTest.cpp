/*
 * Feeds one file at a time from a temporary folder to the store's import and checks what the
 * library holds afterwards. A test writes its input, calls ImportAnItem with the downloads list as
 * target, and then looks at the returned alias, at the original behind it and at the child counts
 * of the lists. A null result means the file was refused, and then the counts have to be what they
 * were before.
 */
#include "support/ImportFixture.h"

namespace
{
class LibraryImport : public riffolo::test::ImportFixture
{
protected:
    // One second of a 440 Hz tone, no metadata.
    juce::File writeWave (const juce::String& name) { return writeTone (folder / name, 44100); }
};
} // namespace

TEST_F (LibraryImport, WaveWithoutMetadataIsNamedAfterItsFile)
{
    auto* alias = store->ImportAnItem (writeWave ("Morning Jam.wav"), downloads, false, true);
    ASSERT_NE (alias, nullptr);
    EXPECT_FALSE (alias->IsOriginal());

    // The alias hands out its original's element, so marks that VerifyItem sets on the original
    // can be read through this pointer later on.
    auto* song = alias->GetXml();
    EXPECT_EQ (song->getStringAttribute ("Name"), "Morning Jam");
    EXPECT_EQ (song->getStringAttribute ("Type"), "Music");
    EXPECT_FALSE (song->hasAttribute ("TrackNumber"));
    EXPECT_NEAR (song->getDoubleAttribute ("Time"), 1.0, 0.01);
    EXPECT_TRUE (song->hasAttribute ("DateAdded"));
    EXPECT_EQ (alias->GetOriginal()->GetParent(), store->GetMasterSourceList ("Music", nullptr));
    EXPECT_TRUE (store->VerifyItem (alias));

    // The file goes away: the original is marked, and unmarked once it is back.
    const auto path = song->getStringAttribute ("Path");
    // The path is taken from the item itself, so the test moves exactly the file that the item
    // points at.
    juce::File (path).moveFileTo (folder / "moved.wav");
    EXPECT_FALSE (store->VerifyItem (alias));
    EXPECT_EQ (song->getIntAttribute ("Invalid"), 1);
    (folder / "moved.wav").moveFileTo (juce::File (path));
    EXPECT_TRUE (store->VerifyItem (alias));
    EXPECT_FALSE (song->hasAttribute ("Invalid"));
}

TEST_F (LibraryImport, UnsupportedFilesAddNothing)
{
    const int before = store->GetMasterSourceList ("Music", nullptr)->GetNumChildren();
    auto text = folder / "notes.txt";
    text.replaceWithText ("not audio");
    EXPECT_EQ (store->ImportAnItem (text, downloads, false, true), nullptr);

    // The extension promises audio, so only a look at the content can refuse this one.
    auto fakeWave = folder / "broken.wav";
    fakeWave.replaceWithText ("RIFF....WAVE but nothing else");
    EXPECT_EQ (store->ImportAnItem (fakeWave, downloads, false, true), nullptr);
    // An import fills two lists, so both are counted: an original left behind without its alias
    // would show as before + 1 here.
    EXPECT_EQ (store->GetMasterSourceList ("Music", nullptr)->GetNumChildren(), before);
    EXPECT_EQ (downloads->GetNumChildren(), 0);
}

TEST_F (LibraryImport, SameProgramFileTwiceGivesTwoOriginals)
{
    // Both imports read the same ID from the file, so the second has to be given another one to
    // stand beside the first.
    auto program = folder / "Lead.rfg";
    program.replaceWithText (R"(<Item ID="abababababababababababababababab" Type="Effect_300" Name="Lead"/>)");

    auto* first = store->ImportAnItem (program, downloads, false, true);
    auto* second = store->ImportAnItem (program, downloads, false, true);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first->GetOriginalID(), second->GetOriginalID());
    EXPECT_EQ (first->GetOriginal()->GetParent(), second->GetOriginal()->GetParent());
}

TEST_F (LibraryImport, AProgramFileImportsOnlyAsTheKindItsNamePromises)
{
    const auto song = writeWave ("Song.wav");
    struct Case
    {
        const char* name;
        juce::String text;
        bool imported;
    };
    // An .rfg file has to hold an Effect_300 and a .psr file a PSR_300. The first row holds a
    // valid song that exists on disk, yet is refused for its extension.
    const Case cases[] = {
        { "Song.rfg", R"(<Item Type="Music" Name="Song" Path=")" + song.getFullPathName() + R"("/>)", false },
        { "Rhythm.rfg", R"(<Item Type="PSR_300" Name="Rhythm"/>)", false },
        { "Lead.psr", R"(<Item Type="Effect_300" Name="Lead"/>)", false },
        { "Lead.rfg", R"(<Item Type="Effect_300" Name="Lead"/>)", true },
        { "Rhythm.psr", R"(<Item Type="PSR_300" Name="Rhythm"/>)", true },
        { "Hangs.rfg", R"(<Item Type="Effect_300"><?x?>y</Item>)", true },
        { "Overreads.rfg", "<Item>&#x", false },
    };

    const int songs = store->GetMasterSourceList ("Music", nullptr)->GetNumChildren();
    for (const auto& c : cases)
    {
        const auto file = folder / c.name;
        ASSERT_TRUE (file.replaceWithText (c.text));
        EXPECT_EQ (store->ImportAnItem (file, downloads, false, true) != nullptr, c.imported) << c.name;
    }
    EXPECT_EQ (store->GetMasterSourceList ("Music", nullptr)->GetNumChildren(), songs);
}
