/*
 * Imports a music library in property list form, written by the tests themselves, and checks the
 * resulting list and the digest kept for it. The fixture stores the path of the library file in
 * the settings, where the importer finds it; each test then writes that file, or leaves it out. A
 * completed import stores the digest under "Hash", and shouldImport() uses it to tell whether the
 * file has changed since.
 */
#include "support/ImportFixture.h"
#include "audio/FifoRelease.h"

#include "library/CRFListData.h"
#include "library/import/CRFImportProgress.h"
#include "library/import/CRFItunesLibraryImporter.h"

using riffolo::test::ImportFixture;

namespace
{
class Progress : public CRFImportProgress
{
public:
    // The default limit is 1 << 30, about a thousand million files, so a Progress made without an
    // argument never cancels.
    explicit Progress (int stopAfter = 1 << 30) : m_stopAfter (stopAfter) {}
    bool ShouldStop() override { return m_done >= m_stopAfter; }
    void SetProgress (double) override { ++m_done; }
    void SetStatus (const juce::String&) override {}

private:
    int m_stopAfter;
    int m_done = 0;
};

// Only spaces are escaped, so "Blue Train.wav" becomes "Blue%20Train.wav". Test files need names
// without other characters that a URL or XML would have to escape.
juce::String fileUrl (const juce::File& file)
{
    return "file://localhost" + file.getFullPathName().replace (" ", "%20");
}

// A property list with "Tracks" behind another key, as the music player writes it.
juce::String plist (const juce::StringArray& locations)
{
    juce::String tracks;
    // Track IDs count up from 100 in the order of the locations, which is the order the import is
    // expected to keep.
    int id = 100;
    for (const auto& location : locations)
    {
        // Every track carries the name "ignored", so a song named after its file shows that this
        // entry was not used.
        tracks << "<key>" << id << "</key><dict><key>Track ID</key><integer>" << id
               << "</integer><key>Name</key><string>ignored</string><key>Location</key><string>" << location
               << "</string></dict>\n";
        ++id;
    }

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Major Version</key><integer>1</integer><key>Application Version</key><string>12.0</string>"
           "<key>Tracks</key><dict>\n"
           + tracks + "</dict><key>Playlists</key><array/></dict></plist>\n";
}
} // namespace

class ItunesLibraryImport : public ImportFixture
{
protected:
    // The path is stored before any file exists there; a test that writes none therefore runs with
    // a missing library file.
    void SetUp() override
    {
        ImportFixture::SetUp();
        libraryFile = folder / "Music Library.xml";
        settings.SetAttribute ("ITunes", "Settings", "LibraryPath", libraryFile.getFullPathName());
    }

    CRFListData* itunesList() { return store->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, false); }

    juce::File libraryFile;
};

TEST_F (ItunesLibraryImport, ImportsLocalFilesInTrackOrderAndSkipsTheRest)
{
    const auto spaced = writeTone (folder / "My Songs/Blue Train.wav");
    const auto second = writeTone (folder / "My Songs/Second.aif");
    // Two of the four locations can be imported. The stream is not a local file and Gone.wav was
    // never written, so two are skipped.
    libraryFile.replaceWithText (plist ({ fileUrl (spaced), "http://example.org/stream.mp3",
                                          fileUrl (folder / "My Songs/Gone.wav"), fileUrl (second) }));

    std::vector<juce::File> files;
    int skipped = 0;
    auto document = juce::parseXML (libraryFile);
    // Reads the tracks directly first, so that a parsing error shows up apart from an error in the
    // import itself.
    ASSERT_TRUE (CRFItunesLibraryImporter::ReadTrackFiles (*document, files, &skipped));
    EXPECT_EQ (files, (std::vector<juce::File> { spaced, second }));
    EXPECT_EQ (skipped, 2);

    CRFItunesLibraryImporter importer ("Music");
    Progress progress;
    const auto result = importer.RunImport (progress);
    EXPECT_EQ (result.imported, 2);
    EXPECT_EQ (importer.GetNumSkippedLocations(), 2);
    ASSERT_NE (itunesList(), nullptr);
    ASSERT_EQ (itunesList()->GetNumChildren(), 2);
    EXPECT_EQ (itunesList()->GetChild (0)->GetXml()->getStringAttribute ("Name"), "Blue Train");

    // The digest is kept: nothing to offer until the file changes, whatever the letter case.
    const auto hash = settings.GetStringAttribute ("ITunes", "Settings", "Hash", {});
    EXPECT_EQ (hash, CRFItunesLibraryImporter::ComputeDigest (libraryFile));
    EXPECT_FALSE (CRFItunesLibraryImporter::shouldImport());
    // The same digest in capitals still has to count as a match.
    settings.SetAttribute ("ITunes", "Settings", "Hash", hash.toUpperCase());
    EXPECT_FALSE (CRFItunesLibraryImporter::shouldImport());

    // A single added line break changes the digest, although the tracks stay the same.
    libraryFile.appendText ("\n");
    EXPECT_TRUE (CRFItunesLibraryImporter::shouldImport());
}

TEST_F (ItunesLibraryImport, ANewImportReplacesTheListAndACancelOffersItAgain)
{
    std::vector<juce::String> locations;
    for (int i = 1; i <= 4; ++i)
        locations.push_back (fileUrl (writeTone (folder / ("Track " + juce::String (i) + ".wav"))));
    libraryFile.replaceWithText (plist (juce::StringArray (locations.data(), (int) locations.size())));

    {
        // The block ends the first importer before the second is made.
        CRFItunesLibraryImporter importer ("Music");
        Progress progress;
        importer.RunImport (progress);
    }
    ASSERT_EQ (itunesList()->GetNumChildren(), 4);

    CRFItunesLibraryImporter importer ("Music");
    // Constructing the importer is enough to empty the list; RunImport() has not been called yet.
    EXPECT_EQ (itunesList()->GetNumChildren(), 0); // emptied at once
    // Stops after one of the four tracks, which leaves one song in the list.
    Progress progress (1);
    EXPECT_TRUE (importer.RunImport (progress).cancelled);
    EXPECT_EQ (itunesList()->GetNumChildren(), 1);
    // The fallback "unset" comes back only if there is no Hash entry, so a missing entry fails
    // here too.
    EXPECT_EQ (settings.GetStringAttribute ("ITunes", "Settings", "Hash", "unset"), "");
    EXPECT_TRUE (CRFItunesLibraryImporter::shouldImport());
}

TEST_F (ItunesLibraryImport, AMissingOrForeignFileImportsNothingAndKeepsTheDigest)
{
    // A digest from an earlier import, which each round below must leave as it is.
    settings.SetAttribute ("ITunes", "Settings", "Hash", "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE (CRFItunesLibraryImporter::shouldImport()); // no file at the path

    // Three kinds of bad library: no file at all, a list without "Tracks", and XML that breaks off
    // in the middle of a tag.
    for (const auto& text : { juce::String(), juce::String ("<plist><dict><key>Playlists</key><array/></dict></plist>"),
                                     juce::String ("<plist><dict><key>Tracks</key") })
    {
        if (text.isEmpty())
            libraryFile.deleteFile();
        else
            libraryFile.replaceWithText (text);

        CRFItunesLibraryImporter importer ("Music");
        Progress progress;
        EXPECT_EQ (importer.RunImport (progress).imported, 0);
        EXPECT_EQ (itunesList()->GetNumChildren(), 0);
        EXPECT_EQ (settings.GetStringAttribute ("ITunes", "Settings", "Hash", {}), "0123456789abcdef0123456789abcdef");
    }
}

TEST_F (ItunesLibraryImport, FifoLocationsAndAFifoLibraryFileAreSkippedWithoutBlocking)
{
    const auto song = writeTone (folder / "Song.wav");
    std::vector<juce::File> fifos { folder / "pipe.wav", folder / "pipe.mp3", folder / "pipe.aif", folder / "pipe.m4a" };
    juce::StringArray locations { fileUrl (song) };
    for (const auto& fifo : fifos)
    {
        ASSERT_TRUE (riffolo::test::makeFifo (fifo));
        locations.add (fileUrl (fifo));
    }
    libraryFile.replaceWithText (plist (locations));

    CRFImportLoop::Result result;
    // Starts at a value no import can report, so a count that was never taken cannot pass.
    int skipped = -1;
    const auto fifoLibrary = folder / "Fifo Library.xml";
    ASSERT_TRUE (riffolo::test::makeFifo (fifoLibrary));
    // Added after the locations were written: the helper knows about this FIFO too, but it is not
    // a track, so the skipped count stays at 4.
    fifos.push_back (fifoLibrary);
    const bool inTime = riffolo::test::finishesDespiteFifos (fifos, [&] {
        CRFItunesLibraryImporter importer ("Music");
        Progress progress;
        result = importer.RunImport (progress);
        skipped = importer.GetNumSkippedLocations();

        // Points the settings at the FIFO so that shouldImport() meets it as the library file. Its
        // answer is not used; what matters is that it returns.
        settings.SetAttribute ("ITunes", "Settings", "LibraryPath", fifoLibrary.getFullPathName());
        CRFItunesLibraryImporter::shouldImport();
    });
    EXPECT_TRUE (inTime) << "the import waited on a FIFO";
    EXPECT_EQ (result.imported, 1);
    EXPECT_EQ (skipped, 4);
    ASSERT_NE (itunesList(), nullptr);
    EXPECT_EQ (itunesList()->GetNumChildren(), 1);
}
