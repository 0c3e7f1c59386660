/*
 * Reads generated disc images through the CD reader and compares the samples with the values the
 * image itself computes for its tones. A test builds a DiscImage, and Open lists it with the
 * platform and opens it by name. SelectTrack or ExtractData then sets the region that
 * ReadAudioData delivers, with positions counted from the region's start. The image gives 16-bit
 * values and the reader returns them in the upper half of an int, hence the factor 65536
 * throughout. One CD frame is 588 samples, from which the expected positions are derived.
 */
#include "testing/DiscImage.h"
#include "FailingCDPlatform.h"
#include "support/TempFolder.h"

#include "library/cd/CRFAudioCDRead.h"

#include <gtest/gtest.h>

using riffolo::test::DiscImage;

namespace
{
// A reader opened on an image listed with the drives, unlisted again afterwards.
class CDReadFixture : public ::testing::Test
{
protected:
    // The image has to be listed before OpenFile, which looks the name up among the available
    // discs. The file is remembered first, so TearDown can take it off the list even if opening
    // fails.
    void Open (const DiscImage& disc)
    {
        m_image = disc.cue;
        CRFCDPlatform::AddImage (disc.cue);
        ASSERT_EQ (reader.OpenFile (disc.cue.getFileName().toWideCharPointer()), 0);
    }

    void TearDown() override
    {
        // Closed before its image leaves the list. This also runs for a test that never opened
        // anything, with the reader closed and m_image empty.
        reader.CloseFile();
        CRFCDPlatform::RemoveImage (m_image);
    }

    // Reads the whole region in chunks of the given size.
    std::vector<int> ReadAllLeft (unsigned int chunk)
    {
        // One chunk of spare room, because the last read still asks for a full chunk and the part
        // beyond the region is filled with silence. With 88200 samples and chunks of 8191, the
        // eleventh read starts at 81910 and writes up to 90101.
        std::vector<int> left ((size_t) reader.GetNumSamples() + chunk), right (left.size());
        unsigned int done = 0;
        while (done < (unsigned int) reader.GetNumSamples())
        {
            int* channels[2] = { left.data(), right.data() };
            const auto n = reader.ReadAudioData (channels, chunk, done);
            EXPECT_GT (n, 0u);
            for (unsigned int i = done; i < done + n; ++i)
                EXPECT_EQ (right[i], (left[i] >> 16) / 2 * 65536) << i;
            done += n;
        }
        left.resize (done);
        return left;
    }

    riffolo::test::TempFolder folder;
    CRFAudioCDRead reader;
    juce::File m_image;
};
} // namespace

TEST_F (CDReadFixture, ClosedReaderAnswersEmptyAndSilent)
{
    EXPECT_EQ (reader.GetSampleRate(), 44100u);
    EXPECT_EQ (reader.GetBitsPerSample(), 16);
    EXPECT_EQ (reader.GetNumChannels(), 2);
    EXPECT_STREQ (reader.GetFormatUniqueID(), "CDDA");
    EXPECT_EQ (reader.GetNumTracks(), 0);
    EXPECT_FALSE (reader.SelectTrack (0));
    EXPECT_TRUE (reader.GetMarkers().empty());
    EXPECT_EQ (reader.GetDriveIndex(), -1);

    // Filled with ones, so the zeros checked below prove that the read wrote silence although it
    // returned 0.
    int left[8] = { 1, 1, 1, 1, 1, 1, 1, 1 }, right[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    int* channels[2] = { left, right };
    EXPECT_EQ (reader.ReadAudioData (channels, 8, 0), 0u);
    EXPECT_EQ (left[7], 0);
    EXPECT_EQ (right[0], 0);

    // Nothing to open: an unknown name, an index beyond the list.
    EXPECT_EQ (reader.OpenFile (L"No Such Disc"), 1);
    EXPECT_EQ (reader.OpenFile (CRFAudioCDRead::GetAvailableCDNames().size()), 1);
    EXPECT_EQ (reader.OpenFile (-1), 1);
    EXPECT_FALSE (reader.IsOpen());
}

TEST_F (CDReadFixture, TracksReadSampleExactAgainstTheirTones)
{
    const DiscImage disc (folder.get(), { { 150, 440.0 }, { 97, 660.0 } });
    Open (disc);
    ASSERT_EQ (reader.GetNumTracks(), 2);
    EXPECT_EQ (reader.GetDiscStart(), 0);
    EXPECT_EQ (reader.GetDiscEnd(), disc.TrackStart (1) + disc.TrackLength (1));
    EXPECT_EQ (reader.GetMarkers(), CAudioPlayerInput::MarkerList { 0 });

    for (size_t t = 0; t < 2; ++t)
    {
        // Selecting a track also puts the position back to 0, which ReadAllLeft relies on because
        // it never seeks itself.
        ASSERT_TRUE (reader.SelectTrack ((int) t));
        EXPECT_EQ (reader.GetNumSamples(), disc.TrackLength (t));
        EXPECT_EQ (reader.GetStartOffsetSamples(), disc.TrackStart (t));

        // A chunk size that never lines up with the CD frames.
        const auto left = ReadAllLeft (8191);
        ASSERT_EQ ((long long) left.size(), disc.TrackLength (t));
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_EQ (left[i], disc.Left (t, (long long) i) * 65536) << "track " << t << " sample " << i;
        EXPECT_FALSE (reader.AudioDataReadErrorOccured());
    }

    EXPECT_FALSE (reader.SelectTrack (2));
    EXPECT_FALSE (reader.SelectTrack (-1));
    EXPECT_EQ (reader.GetStartOffsetSamples(), disc.TrackStart (1)) << "a refused selection keeps the region";
}

TEST_F (CDReadFixture, FramesAreBufferedAndTheRegionEndIsSilence)
{
    const DiscImage disc (folder.get(), { { 10, 440.0 } });
    Open (disc);
    ASSERT_TRUE (reader.SelectTrack (0));

    std::vector<int> left (2000, 7), right (2000, 7);
    int* channels[2] = { left.data(), right.data() };
    EXPECT_EQ (reader.ReadAudioData (channels, 1000, 0), 1000u);
    // Samples 0 to 999 touch frames 0 and 1, so there are two disc reads. The second frame reaches
    // to sample 1175, which leaves exactly the 176 samples requested next.
    EXPECT_EQ (reader.GetNumPlatformReads(), 2);
    EXPECT_EQ (reader.ReadAudioData (channels, 176, 1000), 176u);
    EXPECT_EQ (reader.GetNumPlatformReads(), 2) << "the rest of the second frame needs no disc read";
    EXPECT_EQ (left[1175], disc.Left (0, 1175) * 65536);

    // Across the end: the real samples, then silence at the caller's offset.
    EXPECT_EQ (reader.SetCurSamplePosition (5880 - 100), 5780);
    // Only 100 samples are left from 5780 to the end at 5880. They go to left[50] to left[149],
    // and the other 200 of the 300 requested are zeroed up to left[349].
    EXPECT_EQ (reader.ReadAudioData (channels, 300, 50), 100u);
    EXPECT_EQ (left[149], disc.Left (0, 5879) * 65536);
    EXPECT_EQ (left[150], 0);
    EXPECT_EQ (left[349], 0);

    // Positions are clamped to the region, and the end itself is a valid position from which a
    // read gives 0 samples and silence.
    EXPECT_EQ (reader.SetCurSamplePosition (1 << 30), 5880);
    EXPECT_EQ (reader.ReadAudioData (channels, 64, 0), 0u);
    EXPECT_EQ (left[63], 0);
    EXPECT_EQ (reader.SetCurSamplePosition (-5), 0);
}

TEST_F (CDReadFixture, RegionsAreClampedToTheSpan)
{
    const DiscImage disc (folder.get(), { { 20, 440.0 } });
    Open (disc);
    const long long span = 20 * DiscImage::kSectorSamples;

    // With a span of 11760 samples, an end before the start means up to the end of the disc, a
    // negative start becomes 0, and a region wholly behind the disc becomes an empty one at its
    // end.
    struct Case { long long start, end, regionStart, regionEnd; };
    for (const auto& c : { Case { 5000, 1000, 5000, span }, Case { -10, 100, 0, 100 }, Case { 100, span + 50, 100, span },
                           Case { span + 10, span + 20, span, span } })
    {
        reader.ExtractData (c.start, c.end);
        EXPECT_EQ (reader.GetStartOffsetSamples(), c.regionStart) << c.start << ".." << c.end;
        EXPECT_EQ (reader.GetStartOffsetSamples() + reader.GetNumSamples(), c.regionEnd) << c.start << ".." << c.end;
        EXPECT_EQ (reader.GetCurSamplePosition(), 0);
    }
}

TEST_F (CDReadFixture, AnEnhancedCDEndsItsAudioBeforeTheSessionGap)
{
    // The last audio track runs 100 frames into the gap that precedes the data session.
    const DiscImage disc (folder.get(), { { 30, 440.0 }, { 11400 + 100, 550.0 } }, 30);
    Open (disc);
    ASSERT_EQ (reader.GetNumTracks(), 2);
    EXPECT_EQ (reader.GetDiscEnd(), disc.DataStart() - CRFAudioCDRead::kSessionGapSamples);
    ASSERT_TRUE (reader.SelectTrack (1));
    // The second track has 11500 frames, of which the 11400 of the gap are cut off. That leaves
    // 100 frames, or 58800 samples.
    EXPECT_EQ (reader.GetNumSamples(), 100 * DiscImage::kSectorSamples);
}

TEST_F (CDReadFixture, AReadErrorIsReportedAndGivesSilence)
{
    const DiscImage disc (folder.get(), { { 10, 440.0 } });
    // The failing range is around sample 2000, which lies in the fourth frame, as 3 * 588 = 1764.
    // A frame is read as a whole, so all of it is lost.
    riffolo::test::FailingCDPlatform platform (2000, 2001);
    Open (disc);
    ASSERT_TRUE (reader.SelectTrack (0));

    // A failed frame still counts as delivered samples, so the read runs on to the end and later
    // samples keep their place.
    const auto left = ReadAllLeft (4096);
    EXPECT_TRUE (reader.AudioDataReadErrorOccured());
    // The whole frame lies within the first chunk of 4096 and is tried just once.
    EXPECT_EQ (platform.failures.load(), 1);
    EXPECT_NE (left[1763], 0);
    EXPECT_EQ (left[1764], 0) << "the failed frame (1764..2351) is silence";
    EXPECT_EQ (left[2000], 0);
    EXPECT_EQ (left[2352], disc.Left (0, 2352) * 65536);

    ASSERT_TRUE (reader.SelectTrack (0));
    EXPECT_FALSE (reader.AudioDataReadErrorOccured()) << "a new region starts clean";
}
