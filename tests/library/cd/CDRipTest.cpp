/*
 * Checks the whole path of a CD rip on a small disc image: Prepare picks a folder and the checked
 * rows, Run copies the tracks to files and reports to a progress object, and Import turns the
 * finished files into library items. The fixture makes the image, registers it with the CD
 * platform and opens it, so each test starts with a readable disc of two tracks. The other tests
 * cover a read error, a partial selection, refused preparations and a stop in mid-track. The calls
 * must come in the order Prepare, Run, Import, because each uses what the one before left in the
 * ripper.
 */
#include "support/ImportFixture.h"
#include "testing/DiscImage.h"
#include "FailingCDPlatform.h"

#include "audio/file/CRFAudioFile.h"
#include "library/CRFItemData.h"
#include "library/cd/CRFAudioCDRead.h"
#include "library/cd/CRFCDRipper.h"

using riffolo::test::DiscImage;
using riffolo::test::ImportFixture;

namespace
{
// Stands in for the user interface during Run. It keeps track starts and ends as short texts, so
// that a test can compare the whole sequence in one expectation, and it can ask for a stop at a
// chosen percentage.
class RecordingProgress : public CRFCDRipper::Progress
{
public:
    // Turns true once a reported percentage has reached stopAtPercent: with 40, a report of 39
    // lets the run go on and one of 40 or more asks it to end. The default of -1 fails the first
    // condition, so such a run is not stopped from here.
    bool ShouldStop() override { return stopAtPercent >= 0 && lastPercent >= stopAtPercent; }
    void Wait (int) override { ++waits; }
    void TrackStarted (int track) override { events.add ("start " + juce::String (track)); }
    void PercentChanged (int, int percent) override
    {
        percents.push_back (percent);
        lastPercent = percent;
    }
    void TrackFinished (int track, bool ok) override { events.add ("end " + juce::String (track) + (ok ? " ok" : " failed")); }

    int stopAtPercent = -1;
    int lastPercent = -1;
    int waits = 0;
    juce::StringArray events;
    std::vector<int> percents;
};

// Rows as the import pane builds them for an unrecognised disc.
std::unique_ptr<juce::XmlElement> defaultRows (int count)
{
    auto data = std::make_unique<juce::XmlElement> ("Data");
    for (int k = 1; k <= count; ++k)
    {
        auto* row = data->createNewChildElement ("ITEM");
        // Track numbers count from 1, while the flags given to Prepare and the indexes of
        // getChildElement count from 0.
        row->setAttribute ("Track", k);
        row->setAttribute ("Name", "Track " + juce::String (k));
        row->setAttribute ("Artist", "-");
        row->setAttribute ("Album", "-");
        row->setAttribute ("Time", "0:02");
    }
    return data;
}
} // namespace

class CDRip : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        disc = std::make_unique<DiscImage> (folder.get(), std::vector<DiscImage::Track> { { 150, 440.0 }, { 120, 880.0 } });
        // The image has to be registered before OpenFile, which is given just the file name of the
        // cue sheet and not its full path.
        CRFCDPlatform::AddImage (disc->cue);
        ASSERT_EQ (reader.OpenFile (disc->cue.getFileName().toWideCharPointer()), 0);
        rippings = folder / "Music/My Rippings";
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the reader lets go of the disc before its image is taken from
        // the platform.
        reader.CloseFile();
        CRFCDPlatform::RemoveImage (disc->cue);
        ImportFixture::TearDown();
    }

    std::unique_ptr<DiscImage> disc;
    CRFAudioCDRead reader;
    juce::File rippings;
};

TEST_F (CDRip, BothTracksOfAnImageInEveryFormatAreRippedImportedAndReadBack)
{
    // Formats 0 to 3 are the valid ones; another test shows that -1 and 4 are refused. The first
    // two are uncompressed, which the tolerances and the sample comparison below depend on.
    for (int format = 0; format < 4; ++format)
    {
        const auto chosen = CRFCDRipper::GetFormat (format);
        SCOPED_TRACE (chosen.kind.toStdString());
        auto rows = defaultRows (2);
        // Child 1 is the second row, so the first keeps its defaults and the extra attributes must
        // turn up on the second item.
        rows->getChildElement (1)->setAttribute ("Guitarist", "Ada Marlow");
        rows->getChildElement (1)->setAttribute ("Year", "2009");
        rows->getChildElement (1)->setAttribute ("TrackNumber", 2);

        CRFCDRipper ripper;
        ASSERT_EQ (ripper.Prepare (rippings, format, rows.get(), { true, true }), CRFCDRipper::PrepareResult::Ready);
        // The folders of earlier passes still exist, so the number goes up with each pass: format
        // 0 gets "My Ripping CD 1" and format 3 gets "My Ripping CD 4".
        EXPECT_EQ (ripper.GetFolder().getFileName(), "My Ripping CD " + juce::String (format + 1));

        RecordingProgress progress;
        ASSERT_TRUE (ripper.Run (reader, progress));
        EXPECT_EQ (progress.events, (juce::StringArray { "start 1", "end 1 ok", "start 2", "end 2 ok" }));
        EXPECT_EQ (progress.percents.back(), 100);

        std::vector<CRFItemData*> songs;
        // The callback must receive the same item pointers as the returned list, in the same
        // order.
        const auto items = ripper.Import (downloads, [&songs] (CRFItemData* item) { songs.push_back (item); });
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (songs, items);
        EXPECT_TRUE (ripper.GetFailedTrackNames().isEmpty());

        auto* second = items[1]->GetXml();
        EXPECT_EQ (second->getStringAttribute ("Name"), "Track 2");
        EXPECT_EQ (second->getStringAttribute ("Artist"), "-");
        EXPECT_EQ (second->getStringAttribute ("Guitarist"), "Ada Marlow");
        EXPECT_EQ (second->getStringAttribute ("Year"), "2009");
        EXPECT_EQ (second->getStringAttribute ("Genre"), "");
        EXPECT_EQ (second->getIntAttribute ("TrackNumber"), 2);
        // The default of -1 tells a missing attribute from a stored zero: the item must really
        // carry TotalDiscs="0".
        EXPECT_EQ (second->getIntAttribute ("TotalDiscs", -1), 0);
        // The row's text "0:02" has become a number of seconds.
        EXPECT_DOUBLE_EQ (second->getDoubleAttribute ("Time"), 2.0);
        EXPECT_TRUE (second->hasAttribute ("DateModified"));

        for (size_t t = 0; t < 2; ++t)
        {
            const auto file = ripper.GetFolder().getChildFile ("Track " + juce::String ((int) t + 1) + chosen.extension);
            ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
            EXPECT_EQ (items[t]->GetXml()->getStringAttribute ("Path"), file.getFullPathName());

            std::unique_ptr<CRFAudioFile> info (RFCreateAudioFile (file.getFullPathName()));
            ASSERT_NE (info, nullptr);
            const double seconds = (double) disc->TrackLength (t) / 44100.0;
            // A compressed file may differ in length by up to 60 ms, while an uncompressed one
            // must agree within 1 ms, which is about 44 samples.
            EXPECT_NEAR (info->GetMetaDataAsString ("Time").getDoubleValue(), seconds, format < 2 ? 0.001 : 0.06);
        }

        // The uncompressed formats hold the disc's samples, to the last bit of the writer's
        // float-to-16-bit scaling.
        if (format < 2)
        {
            juce::AudioFormatManager formats;
            formats.registerBasicFormats();
            for (size_t t = 0; t < 2; ++t)
            {
                std::unique_ptr<juce::AudioFormatReader> back (formats.createReaderFor (
                    ripper.GetFolder().getChildFile ("Track " + juce::String ((int) t + 1) + chosen.extension)));
                ASSERT_NE (back, nullptr);
                ASSERT_EQ (back->lengthInSamples, disc->TrackLength (t));
                // Both channels are read, but the comparison below uses the left one.
                std::vector<int> left ((size_t) back->lengthInSamples), right (left.size());
                int* channels[2] = { left.data(), right.data() };
                // JUCE delivers integer samples aligned to the top of 32 bits, so a 16-bit value
                // of 1000 arrives as 65536000. The shift by 16 in the comparison brings it back to
                // 1000.
                back->read (channels, 2, 0, (int) left.size(), false);
                for (size_t i = 0; i < left.size(); ++i)
                    ASSERT_NEAR (left[i] >> 16, disc->Left (t, (long long) i), 1) << "track " << t << " sample " << i;
            }
        }
    }
}

TEST_F (CDRip, AReadErrorMidTrackFailsThatTrackOnly)
{
    // Somewhere in the middle of the second track.
    riffolo::test::FailingCDPlatform platform (disc->TrackStart (1) + 30000, disc->TrackStart (1) + 30001);
    // Declared after the platform, so it is opened through the failing discs and destroyed before
    // the platform they refer to.
    CRFAudioCDRead failing;
    ASSERT_EQ (failing.OpenFile (disc->cue.getFileName().toWideCharPointer()), 0);

    auto rows = defaultRows (2);
    CRFCDRipper ripper;
    ASSERT_EQ (ripper.Prepare (rippings, 0, rows.get(), { true, true }), CRFCDRipper::PrepareResult::Ready);
    RecordingProgress progress;
    // Run still returns true when a track fails. The failure shows in the events and later in
    // GetFailedTrackNames, while false is the answer to a requested stop.
    ASSERT_TRUE (ripper.Run (failing, progress));
    EXPECT_EQ (progress.events, (juce::StringArray { "start 1", "end 1 ok", "start 2", "end 2 failed" }));
    EXPECT_FALSE (ripper.GetFolder().getChildFile ("Track 2.wav").exists()) << "the partial file is removed";

    const auto items = ripper.Import (downloads);
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0]->GetXml()->getStringAttribute ("Name"), "Track 1");
    EXPECT_EQ (ripper.GetFailedTrackNames(), juce::StringArray { "Track 2" });
}

TEST_F (CDRip, OnlyTheCheckedRowIsRippedUnderItsNumber)
{
    auto rows = defaultRows (2);
    CRFCDRipper ripper;
    ASSERT_EQ (ripper.Prepare (rippings, 1, rows.get(), { false, true }), CRFCDRipper::PrepareResult::Ready);
    RecordingProgress progress;
    ASSERT_TRUE (ripper.Run (reader, progress));
    // The selected row keeps its own number in the events and in the file name; it is not
    // renumbered to 1.
    EXPECT_EQ (progress.events, (juce::StringArray { "start 2", "end 2 ok" }));
    EXPECT_TRUE (ripper.GetFolder().getChildFile ("Track 2.aif").existsAsFile());
    EXPECT_FALSE (ripper.GetFolder().getChildFile ("Track 1.aif").exists());

    // Each whole percent once, in order.
    for (size_t i = 1; i < progress.percents.size(); ++i)
        EXPECT_GT (progress.percents[i], progress.percents[i - 1]);
}

TEST_F (CDRip, NothingIsMadeWithoutACheckedRowOrARecorder)
{
    auto rows = defaultRows (2);
    CRFCDRipper ripper;
    EXPECT_EQ (ripper.Prepare (rippings, 0, rows.get(), { false, false }), CRFCDRipper::PrepareResult::NothingChecked);
    EXPECT_EQ (ripper.Prepare (rippings, 4, rows.get(), { true, false }), CRFCDRipper::PrepareResult::NoRecorder);
    EXPECT_EQ (ripper.Prepare (rippings, -1, rows.get(), { true, false }), CRFCDRipper::PrepareResult::NoRecorder);
    // A refused preparation must not leave an empty folder behind.
    EXPECT_FALSE (rippings.getChildFile ("My Ripping CD 1").exists());
    EXPECT_TRUE (ripper.GetTracks().empty());
}

TEST_F (CDRip, StoppingMidTrackRemovesTheUnfinishedFile)
{
    auto rows = defaultRows (2);
    juce::File folderUsed;
    {
        CRFCDRipper ripper;
        ASSERT_EQ (ripper.Prepare (rippings, 0, rows.get(), { true, true }), CRFCDRipper::PrepareResult::Ready);
        // Copied because the ripper is gone by the time the files are checked.
        folderUsed = ripper.GetFolder();
        RecordingProgress progress;
        progress.stopAtPercent = 40;
        EXPECT_FALSE (ripper.Run (reader, progress));
        // A stopped track gets no end event, neither ok nor failed, and the second track is not
        // started.
        EXPECT_EQ (progress.events, juce::StringArray { "start 1" });
    }
    EXPECT_FALSE (folderUsed.getChildFile ("Track 1.wav").exists());
    EXPECT_FALSE (folderUsed.getChildFile ("Track 2.wav").exists());
}
