/*
 * Builds small old-format libraries as XML text, runs the converter on them and checks the counts
 * it returns, the names of the files it writes and the markers inside them. The string helpers
 * nest: markers go into a song, songs into a library, and the fixture's input file receives the
 * result before a converter is constructed on it. Output goes to the host's folder, which the
 * fixture helpers list and parse. A progress object passed to the conversion records the status
 * texts and can end the run early.
 */
#include "support/ImportFixture.h"

#include "base/CHVLXml.h"
#include "library/import/CRFImportProgress.h"
#include "library/import/LibraryRivEzaConverter.h"

using riffolo::test::ImportFixture;
using Riffolo::LibraryRivEzaConverter;

namespace
{
constexpr const char* kEffectA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1";
constexpr const char* kEffectB = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa2";
constexpr const char* kPsrA = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1";
// Absent from oldLibrary, so a marker that refers to it has a program that can't be found.
constexpr const char* kMissing = "ccccccccccccccccccccccccccccccc9";

// Counts progress reports and asks for a stop once the count reaches the limit. With a limit of 1,
// ShouldStop is false until the first SetProgress call and true from then on, as the count never
// goes down.
class Progress : public CRFImportProgress
{
public:
    // The default limit is about a billion reports, so a test that passes no argument runs to the
    // end.
    explicit Progress (int stopAfter = 1 << 30) : m_stopAfter (stopAfter) {}
    bool ShouldStop() override { return m_done >= m_stopAfter; }
    void SetProgress (double) override { ++m_done; }
    void SetStatus (const juce::String& text) override { statuses.add (text); }
    juce::StringArray statuses;

private:
    int m_stopAfter;
    int m_done = 0;
};

// Attributes are pasted in as raw XML, so the caller supplies the quotes. Colour starts at 9,
// outside the 0 to 4 that converted markers get, so a 9 in the output shows that the marker was
// not recoloured.
juce::String marker (const juce::String& id, const juce::String& attributes)
{
    return "<Data ID=\"" + id + "\" Time=\"1.5\" Colour=\"9\" " + attributes + "/>";
}

// The name is not escaped, so it must be legal inside an XML attribute. ParentPath is always
// present so that a test can check that it is dropped, and extra can add attributes such as Path.
juce::String song (const juce::String& name, const juce::String& markers, const juce::String& extra = {})
{
    return "<Item Type=\"Music\" Name=\"" + name + "\" ParentPath=\"/old\" " + extra + "><Seq>" + markers + "</Seq></Item>";
}

// The old library layout: the master folder with All Music, All Effects and All PSRs.
juce::String oldLibrary (const juce::String& songs)
{
    // OriginalID is the value that a marker's EffectID or VuskID refers to. The names Crunch,
    // Clean and No Guitar are what the tests expect in the child element of a converted marker.
    return "<RiffoloLibrary><Libraries><Folder ID=\"F073FB1F90C9214AA6466A5A26AF966A\">"
           "<Library ID=\"e77c5a0c07441f49e696b0e6b1943279\">" + songs + "</Library>"
           "<Library ID=\"be83859c0879f25f413476996e41f87a\">"
           "<Item Type=\"Effect_300\" Name=\"Crunch\" OriginalID=\"" + juce::String (kEffectA) + "\"/>"
           "<Item Type=\"Effect_300\" Name=\"Clean\" OriginalID=\"" + juce::String (kEffectB) + "\"/></Library>"
           "<Library ID=\"c17a240d2769d765f8cbcf04f5cfd2e2\">"
           "<Item Type=\"PSR_300\" Name=\"No Guitar\" OriginalID=\"" + juce::String (kPsrA) + "\"/></Library>"
           "</Folder></Libraries></RiffoloLibrary>";
}
} // namespace

class RivEzaConversion : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        old = folder / "data/Libraries.xml";
        // Only the directory is made here, since replaceWithText needs it to exist. The file
        // itself is left to each test.
        old.getParentDirectory().createDirectory();
    }

    // The caller owns the parsed document and must check it for null before using it.
    std::unique_ptr<juce::XmlElement> Written (const juce::String& fileName)
    {
        return CHVLXml::ParseFile (host.rivEzaFolder.getChildFile (fileName));
    }

    juce::StringArray WrittenNames()
    {
        juce::StringArray names;
        // Subfolders are not searched, so a file that landed in one would be missing from the
        // list.
        for (const auto& file : host.rivEzaFolder.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (file.getFileName());
        // Directory order is not defined, hence the sort. It is case-sensitive: capitals come
        // before small letters, and "Same 2.riveza" before "Same.riveza" because a space sorts
        // before a dot.
        names.sort (false);
        return names;
    }

    juce::File old;
};

TEST_F (RivEzaConversion, MarkersGetTheirProgramsAndColoursAndSplitMarkersBecomeTwo)
{
    juce::String markers;
    for (int i = 0; i < 6; ++i)
        markers << marker ("1000000000000000000000000000000" + juce::String (i), "EffectID=\"" + juce::String (kEffectA) + "\" Flags=\"0\"");
    // Both programs exist, so this marker is the one that gets split.
    markers << marker ("20000000000000000000000000000000",
                       "EffectID=\"" + juce::String (kEffectB) + "\" VuskID=\"" + kPsrA + "\" VuskOnOff=\"1\" Flags=\"4\"");
    // Only the VuskID can be found here, which gives a copy for it while the marker keeps both
    // references.
    markers << marker ("30000000000000000000000000000000",
                       "EffectID=\"" + juce::String (kMissing) + "\" VuskID=\"" + kPsrA + "\" VuskOnOff=\"0\"");
    markers << marker ("40000000000000000000000000000000", "VuskID=\"" + juce::String (kMissing) + "\"");
    old.replaceWithText (oldLibrary (song ("Night Drive", markers)));

    LibraryRivEzaConverter converter (old, host.rivEzaFolder);
    EXPECT_EQ (converter.getNumAutoChangeSongs(), 1);
    Progress progress;
    const auto result = converter.Convert (progress);
    EXPECT_EQ (result.written, 1);
    EXPECT_EQ (progress.statuses, juce::StringArray { "Night Drive" });

    auto document = Written ("Night Drive.riveza");
    ASSERT_NE (document, nullptr);
    EXPECT_FALSE (document->hasAttribute ("ParentPath"));
    // The raw text is read as well, because parsing would hide the XML declaration and the CRLF
    // line ending.
    const auto text = host.rivEzaFolder.getChildFile ("Night Drive.riveza").loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    auto* seq = document->getChildByName ("Seq");
    // Six effect markers, two from the split, two from the marker with the missing effect and one
    // left alone make 11. The assertion also guards the fixed indexes used below.
    ASSERT_EQ (seq->getNumChildElements(), 11);

    // Six effect markers take the five colours in turn.
    for (int i = 0; i < 6; ++i)
    {
        auto* m = seq->getChildElement (i);
        EXPECT_EQ (m->getIntAttribute ("Colour"), i % 5);
        ASSERT_NE (m->getFirstChildElement(), nullptr);
        EXPECT_EQ (m->getFirstChildElement()->getStringAttribute ("Name"), "Crunch");
    }

    // The split: first the part-extraction copy with a new ID, then the effect marker itself.
    auto* copy = seq->getChildElement (6);
    auto* split = seq->getChildElement (7);
    // The copy needs its own ID, since the effect marker keeps the old one.
    EXPECT_NE (copy->getStringAttribute ("ID"), "20000000000000000000000000000000");
    EXPECT_EQ (copy->getStringAttribute ("ID").length(), 32);
    EXPECT_FALSE (copy->hasAttribute ("EffectID"));
    EXPECT_EQ (copy->getStringAttribute ("VuskOnOff"), "1");
    EXPECT_EQ (copy->getIntAttribute ("Flags"), 4);
    // Part-extraction copies take colours from a count of their own: this first one gets 0
    // although six effect markers came before it, and the next copy gets 1.
    EXPECT_EQ (copy->getIntAttribute ("Colour"), 0);
    EXPECT_EQ (copy->getFirstChildElement()->getStringAttribute ("Name"), "No Guitar");
    EXPECT_EQ (split->getStringAttribute ("ID"), "20000000000000000000000000000000");
    EXPECT_FALSE (split->hasAttribute ("VuskID"));
    EXPECT_FALSE (split->hasAttribute ("VuskOnOff"));
    EXPECT_EQ (split->getIntAttribute ("Colour"), 1); // the sixth effect marker wrapped to 0
    EXPECT_EQ (split->getFirstChildElement()->getStringAttribute ("Name"), "Clean");

    // Effect missing: a part-extraction copy before it, the marker itself unchanged.
    auto* copy2 = seq->getChildElement (8);
    auto* kept = seq->getChildElement (9);
    EXPECT_EQ (copy2->getFirstChildElement()->getStringAttribute ("Name"), "No Guitar");
    EXPECT_EQ (copy2->getIntAttribute ("Colour"), 1);
    EXPECT_EQ (kept->getStringAttribute ("ID"), "30000000000000000000000000000000");
    EXPECT_TRUE (kept->hasAttribute ("EffectID"));
    EXPECT_TRUE (kept->hasAttribute ("VuskID"));
    EXPECT_EQ (kept->getNumChildElements(), 0);
    EXPECT_EQ (kept->getIntAttribute ("Colour"), 9);

    // A program not found leaves the marker as it was.
    EXPECT_EQ (seq->getChildElement (10)->getNumChildElements(), 0);
    EXPECT_EQ (seq->getChildElement (10)->getIntAttribute ("Colour"), 9);
}

TEST_F (RivEzaConversion, NamesAreNumberedLegalAndNeverHidden)
{
    const auto effect = marker ("10000000000000000000000000000000", "EffectID=\"" + juce::String (kEffectA) + "\"");
    // Loop markers refer to no program, so they alone don't make a song worth writing, but they
    // don't keep a song out when an effect marker is there too.
    const auto loopStart = marker ("50000000000000000000000000000000", "Flags=\"1\"");
    const auto loopEnd = marker ("50000000000000000000000000000001", "Flags=\"0\"");
    old.replaceWithText (oldLibrary (song ("Same", effect) + song ("Same", effect)
                                     + song ("", effect, "Path=\"/songs/Take Five.wav\"") + song ("", effect)
                                     + song ("AC/DC", effect) + song ("Loop Only", loopStart + loopEnd)
                                     + song ("Loop Plus", loopStart + loopEnd + effect)
                                     + "<Item Type=\"Music\" Name=\"No Markers\"/>"));

    LibraryRivEzaConverter converter (old, host.rivEzaFolder);
    Progress progress;
    // Eight items go in and six come out: "Loop Only" has no program and "No Markers" has no
    // sequence.
    EXPECT_EQ (converter.Convert (progress).written, 6);
    // The second "Same" gets a number, the slash is removed from "AC/DC", and an empty name falls
    // back to the file name in Path, or to "Untitled Song" when there is no Path.
    EXPECT_EQ (WrittenNames().joinIntoString ("|"), (juce::StringArray { "ACDC.riveza", "Loop Plus.riveza", "Same 2.riveza", "Same.riveza",
                                                    "Take Five.riveza", "Untitled Song.riveza" }).joinIntoString ("|"));

    // A second run keeps the first run's files.
    LibraryRivEzaConverter again (old, host.rivEzaFolder);
    Progress second;
    EXPECT_EQ (again.Convert (second).written, 6);
    EXPECT_EQ (WrittenNames().size(), 12);
}

// On macOS and Linux, JUCE takes a path that starts with a tilde as absolute, so getChildFile with
// such a name would point outside the output folder.
TEST_F (RivEzaConversion, NamesWithALeadingTildeStayInTheFolder)
{
    const auto effect = marker ("10000000000000000000000000000000", "EffectID=\"" + juce::String (kEffectA) + "\"");
    old.replaceWithText (oldLibrary (song ("~x", effect) + song ("~nobody", effect) + song ("~/evil", effect)
                                     + song ("~", effect, "Path=\"/songs/~Take Six.wav\"")));

    LibraryRivEzaConverter converter (old, host.rivEzaFolder);
    Progress progress;
    EXPECT_EQ (converter.Convert (progress).written, 4);
    // "~/evil" loses both the tilde and the slash. "~" has nothing left, so the name comes from
    // Path, whose own leading tilde is dropped too.
    EXPECT_EQ (WrittenNames().joinIntoString ("|"),
               (juce::StringArray { "Take Six.riveza", "evil.riveza", "nobody.riveza", "x.riveza" }).joinIntoString ("|"));
}

TEST_F (RivEzaConversion, CancelKeepsWhatWasWritten)
{
    const auto effect = marker ("10000000000000000000000000000000", "EffectID=\"" + juce::String (kEffectA) + "\"");
    old.replaceWithText (oldLibrary (song ("One", effect) + song ("Two", effect) + song ("Three", effect)));

    LibraryRivEzaConverter converter (old, host.rivEzaFolder);
    // The first progress report triggers the stop, so "One" is finished and kept while "Two" and
    // "Three" are not written.
    Progress progress (1);
    const auto result = converter.Convert (progress);
    EXPECT_TRUE (result.cancelled);
    EXPECT_EQ (WrittenNames(), juce::StringArray { "One.riveza" });
}

TEST_F (RivEzaConversion, FailedWritesAreCounted)
{
    const auto effect = marker ("10000000000000000000000000000000", "EffectID=\"" + juce::String (kEffectA) + "\"");
    old.replaceWithText (oldLibrary (song ("One", effect) + song ("Two", effect)));
    // A plain file where the folder should be: no document can be written.
    host.rivEzaFolder.getParentDirectory().createDirectory();
    host.rivEzaFolder.replaceWithText ("in the way");

    LibraryRivEzaConverter converter (old, host.rivEzaFolder);
    Progress progress;
    const auto result = converter.Convert (progress);
    EXPECT_EQ (result.written, 0);
    // Both songs are counted, so the first failure does not end the run.
    EXPECT_EQ (result.failed, 2);
}

// Uses exportAsFiles instead of Convert and checks the alert that the host recorded. The exact
// list comparison also proves that no second alert followed.
TEST_F (RivEzaConversion, NothingToConvertIsSaidWithoutAWindow)
{
    struct Case
    {
        const char* what;
        juce::String text; // empty: no old library
        const char* alert;
    };
    const auto plain = marker ("10000000000000000000000000000000", "Flags=\"0\"");
    // The last text never closes its root element. Because the file exists, it is reported like a
    // library without usable songs, not like a missing one.
    for (const auto& c : { Case { "no file", {}, "NoOldLibrary" },
                           Case { "markers without programs", oldLibrary (song ("Plain", plain)), "NoAutoChangeSongs" },
                           Case { "not a library", "<RiffoloLibrary><Libraries/>", "NoAutoChangeSongs" } })
    {
        // The host is shared by all the cases, so an alert from the previous one would otherwise
        // still be in the list.
        host.shown.clear();
        if (c.text.isEmpty())
            old.deleteFile();
        else
            old.replaceWithText (c.text);

        LibraryRivEzaConverter converter (old, host.rivEzaFolder);
        converter.exportAsFiles();
        EXPECT_EQ (host.shown, juce::StringArray { c.alert }) << c.what;
        EXPECT_TRUE (WrittenNames().isEmpty()) << c.what;
    }
}
