/*
 * Builds small disc images on disk and checks that the CD reader gives back the length, track
 * markers, tags and sample values they were made from. Each sample's value follows from its sector
 * and frame, so a read at the wrong place or in the wrong byte order shows up as a wrong number.
 * DiscImage writes the BIN file first and then the cue sheet that names it; the cdrdao test builds
 * its own pair with big-endian samples. Later tests cover data tracks, a disc that shrinks after
 * opening, and sheets that must be turned down before libcdio parses them.
 */
#include "AudioTestUtil.h"
#include "support/TempFolder.h"

#include "audio/file/CAudioCDRead.h"
#include "audio/file/CCdImageSheet.h"
#include "audio/file/CCdTextInfoRead.h"
#include "audio/file/CDiscUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace audiotest;

namespace
{
// Stereo frames in one audio sector: 588 frames of 4 bytes make the 2352 bytes used for sizes
// below.
constexpr int kSectorFrames = 588;

// A disc image: a BIN file of 16-bit stereo samples and its cue sheet with CD-TEXT.
// Every sample holds (sector * 7 + frame) for the left and its negative for the right.
struct DiscImage
{
    juce::File cue, bin;

    // With dataFirst, track 01 is taken by a data track at sector 0, so the caller's tracks must
    // start at number 2.
    DiscImage (const juce::File& folder, int sectors, const juce::String& tracks, bool dataFirst = false)
    {
        bin = folder.getChildFile ("disc.bin");
        Bytes samples;
        samples.reserve ((size_t) sectors * 2352);
        for (int s = 0; s < sectors; ++s)
            for (int f = 0; f < kSectorFrames; ++f)
            {
                // The largest image here has 400 sectors, so the value peaks at 399 * 7 + 587 =
                // 3380 and fits 16 bits with either sign.
                const int16_t v = (int16_t) (s * 7 + f);
                // The cast through uint16_t keeps a negative value's sign bits from spreading into
                // the 64-bit argument.
                le (samples, (uint64_t) (uint16_t) v, 2);
                le (samples, (uint64_t) (uint16_t) -v, 2);
            }
        writeFile (bin, samples);
        cue = folder.getChildFile ("disc.cue");
        juce::String text;
        // TITLE and PERFORMER stand before any TRACK line, which makes them the disc's own text.
        // The BIN file is named without a folder, so both files have to sit side by side.
        text << "TITLE \"Disc Title\"\nPERFORMER \"Disc Artist\"\nFILE \"disc.bin\" BINARY\n";
        if (dataFirst)
            text << "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
        text << tracks;
        cue.replaceWithText (text);
    }
};

// The start time is minutes:seconds:frames with 75 frames, or sectors, to the second: "00:02:00"
// is sector 150.
juce::String audioTrack (int number, const char* title, const char* msf)
{
    return juce::String::formatted ("  TRACK %02d AUDIO\n    TITLE \"%s\"\n    PERFORMER \"Artist %d\"\n    INDEX 01 %s\n",
                                    number, title, number, msf);
}
} // namespace

TEST (DiscUtil, CddbIdentity)
{
    // The starts fall at seconds 2, 200 and 400, whose digits add up to 2 + 2 + 4 = 8. From second
    // 2 to the lead-out at 600 there are 598 s, or 0x256, and there are 3 tracks: 08, 0256, 03.
    EXPECT_EQ (CDiscUtil::ComputeCDDBID ({ 150, 15000, 30000 }, 45000), 0x08025603u);
    // Both starts lie within the first 75 sectors, thus in second 0, and their digit sum is 0.
    EXPECT_EQ (CDiscUtil::ComputeCDDBID ({ 10, 20 }, 300), 0u) << "a zero checksum gives no identity";
    EXPECT_EQ (CDiscUtil::ComputeCDDBID ({}, 300), 0u);
}

TEST (AudioCD, ImageWithTwoTracksAndCdText)
{
    riffolo::test::TempFolder temp;
    const DiscImage disc (temp.get(), 300, audioTrack (1, "Track One", "00:00:00") + audioTrack (2, "Track Two", "00:02:00"));
    CAudioCDRead reader;
    ASSERT_EQ (reader.OpenFile (wide (disc.cue).c_str()), 0);
    EXPECT_STREQ (reader.GetFormatUniqueID(), "CD");
    EXPECT_EQ (reader.GetNumSamples(), 300 * kSectorFrames);
    EXPECT_EQ (reader.GetSampleRate(), 44100u);
    // Markers are frame positions counted from the start of the disc's audio, not sectors.
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 0, 150 * kSectorFrames }));
    const MetadataTag& m = *reader.GetMetadataTagPtr();
    // A CD-TEXT disc title fills both the album and the title, and the disc performer fills both
    // artist fields.
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Album), L"Disc Title");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Title), L"Disc Title");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Artist), L"Disc Artist");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::AlbumArtist), L"Disc Artist");
    // Starts at blocks 150 and 300, lead-out 450: seconds 2 and 4, 4 s of play, 2 tracks.
    EXPECT_EQ (reader.GetMediaUniqueID(), 0x06000402u);

    // Frame 1000 is frame 412 of sector 1, so the read starts inside a sector and runs on into
    // sector 3.
    reader.SetCurSamplePosition (1000);
    std::vector<int> left (1200), right (1200);
    int* p[2] = { left.data(), right.data() };
    EXPECT_EQ (reader.ReadAudioData (p, 1200, 0), 1200u);
    // Index 175 is the last frame of sector 1 (value 7 + 587 = 594) and 176 the first of sector 2
    // (value 14), so a slip at the sector boundary would show.
    for (int i : { 0, 175, 176, 1199 })
    {
        const int frame = 1000 + i;
        const int value = (frame / kSectorFrames) * 7 + frame % kSectorFrames;
        // The reader puts a 16-bit sample in the upper half of a 32-bit integer, hence the factor
        // 65536.
        EXPECT_EQ (left[(size_t) i], value * 65536) << i;
        EXPECT_EQ (right[(size_t) i], -value * 65536) << i;
    }
    EXPECT_FALSE (reader.AudioDataReadErrorOccured());

    // A length of 0 takes everything from the start position to the end: 176400 - 44100 = 132300
    // frames.
    reader.ExtractData (44100, 0);
    EXPECT_EQ (reader.GetAbsStartSample(), 44100);
    EXPECT_EQ (reader.GetNumSamples(), 300 * kSectorFrames - 44100);
    // Markers are counted from the new start, so 88200 becomes 44100; the one at 0 lies before it
    // and drops out.
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 150 * kSectorFrames - 44100 }));

    // The sheet states no language for its text, and a request for Japanese still has to find it.
    // Tracks are numbered from 1.
    CCdTextInfoRead japanese (CCdTextInfoRead::kLanguageJapanese);
    ASSERT_EQ (japanese.OpenDrive (wide (disc.cue).c_str()), 0);
    wchar_t text[64];
    japanese.GetTitle (text, 64, 2);
    EXPECT_STREQ (text, L"Track Two");
    japanese.GetPerformer (text, 64, 1);
    EXPECT_STREQ (text, L"Artist 1");
}

TEST (AudioCD, CdrdaoTocImage)
{
    // cdrdao keeps its samples big-endian; the reader hands them out in the same values.
    riffolo::test::TempFolder temp;
    const juce::File bin = temp / "toc.bin";
    Bytes samples;
    for (int s = 0; s < 200; ++s)
        for (int f = 0; f < kSectorFrames; ++f)
        {
            const int16_t v = (int16_t) (s * 7 + f);
            be (samples, (uint64_t) (uint16_t) v, 2);
            be (samples, (uint64_t) (uint16_t) -v, 2);
        }
    writeFile (bin, samples);
    const juce::File toc = temp / "disc.toc";
    // libcdio takes a TOC file's FILE names as given, so the BIN file is named in full.
    const juce::String name = bin.getFullPathName();
    // The first track takes 00:01:00, or 75 sectors, and the second starts there and takes
    // 00:01:50, or 125, which adds up to the file's 200.
    toc.replaceWithText (juce::String ("CD_DA\n"
                                       "CD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Toc Disc\"\n    PERFORMER \"Toc Artist\"\n  }\n}\n")
                         + "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"First\"\n  }\n}\nFILE \"" + name + "\" 0 00:01:00\n"
                         + "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Second\"\n  }\n}\nFILE \"" + name + "\" 00:01:00 00:01:50\n");
    CAudioCDRead reader;
    ASSERT_EQ (reader.OpenFile (wide (toc).c_str()), 0);
    EXPECT_EQ (reader.GetNumSamples(), 200 * kSectorFrames);
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 0, 75 * kSectorFrames }));
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Album), L"Toc Disc");
    // Sector 100 lies 25 sectors into the second track, so the offset in its FILE line must be
    // honoured to reach the value 703.
    reader.SetCurSamplePosition (100 * kSectorFrames + 3);
    std::vector<int> left (4), right (4);
    int* p[2] = { left.data(), right.data() };
    ASSERT_EQ (reader.ReadAudioData (p, 4, 0), 4u);
    EXPECT_EQ (left[0], (100 * 7 + 3) * 65536);
    EXPECT_EQ (right[0], -(100 * 7 + 3) * 65536);
}

TEST (AudioCD, DataTrackFirstAndMissingDiscs)
{
    riffolo::test::TempFolder temp;
    // Sectors 0 to 149 are data. The audio starts at sector 150 and the third track at 300.
    const DiscImage disc (temp.get(), 400, audioTrack (2, "Audio", "00:02:00") + audioTrack (3, "More", "00:04:00"), true);
    CAudioCDRead reader (false);
    ASSERT_EQ (reader.OpenFile (wide (disc.cue).c_str()), 0);
    // Positions count from the first audio sector: 400 - 150 = 250 sectors remain, and the last
    // track starts 150 sectors into them.
    EXPECT_EQ (reader.GetNumSamples(), 250 * kSectorFrames);
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 0, 150 * kSectorFrames }));
    EXPECT_TRUE (reader.GetMetadataTagPtr()->IsEmpty (MetadataTag::Album)) << "CD text was not wanted";

    // A sheet or device that does not exist gives 1. A sheet that exists but whose BIN file is
    // missing gives 2, as the last check shows.
    EXPECT_EQ (reader.OpenFile (wide (temp / "none.cue").c_str()), 1);
    EXPECT_EQ (reader.OpenFile (L"/dev/no-such-drive"), 1);
    const juce::File broken = temp / "broken.cue";
    broken.replaceWithText ("FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    EXPECT_EQ (reader.OpenFile (wide (broken).c_str()), 2);
}

TEST (AudioCD, FailedReadRaisesTheErrorFlag)
{
    riffolo::test::TempFolder temp;
    const DiscImage disc (temp.get(), 300, audioTrack (1, "One", "00:00:00"));
    CAudioCDRead reader (false);
    ASSERT_EQ (reader.OpenFile (wide (disc.cue).c_str()), 0);
    // The image shrinks to 10 sectors after a successful open, so the failure belongs to the read
    // at sector 200 and not to the opening.
    ASSERT_EQ (::truncate (disc.bin.getFullPathName().toRawUTF8(), 2352 * 10), 0);
    reader.SetCurSamplePosition (200 * kSectorFrames);
    // The buffers start at 5, so a zero afterwards proves that the reader cleared them.
    std::vector<int> left (588, 5), right (588, 5);
    int* p[2] = { left.data(), right.data() };
    EXPECT_EQ (reader.ReadAudioData (p, 588, 0), 0u);
    EXPECT_TRUE (reader.AudioDataReadErrorOccured()) << "a failed read is never silence passed as audio";
    EXPECT_EQ (left[0], 0);
}

// libcdio blocks for ever on a FIFO and crashes on some malformed sheets: such sheets never reach it.
// A cue sheet's samples come from the file of its own name with ".bin"; %BIN% stands for it.
TEST (AudioCD, SheetsThatWouldHangOrCrashTheReaderAreRefused)
{
    riffolo::test::TempFolder temp, elsewhere;
    const Bytes silence (2352 * 400, 0);
    writeFile (elsewhere / "outside.bin", silence);
    (temp / "sub").createDirectory();
    writeFile ((temp / "sub").getChildFile ("inner.bin"), silence);
    const juce::File tocData = writeFile (temp / "toc data.bin", silence);
    // The TOC case needs its FIFO in advance because the TOC names it in full; the one for the cue
    // case is made in the loop.
    ASSERT_EQ (::mkfifo ((temp / "fifo toc.bin").getFullPathName().toRawUTF8(), 0600), 0);
    const juce::String track = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

    const struct
    {
        const char* name;
        juce::String text;
        // Expected from both the check of the sheet and the opening: true means IsSafe accepts it
        // and OpenFile returns 0.
        bool safe;
    } cases[] = {
        { "good.cue", "FILE \"%BIN%\" BINARY\n" + track, true },
        { "sub.cue", "FILE \"sub/inner.bin\" BINARY\n" + track, true },
        { "good.toc", "CD_DA\nTRACK AUDIO\nFILE \"" + tocData.getFullPathName() + "\" 0 00:01:00\n", true },
        { "fifo.cue", "FILE \"%BIN%\" BINARY\n" + track, false },
        { "fifo.toc", "CD_DA\nTRACK AUDIO\nFILE \"" + (temp / "fifo toc.bin").getFullPathName() + "\" 0 00:01:00\n", false },
        { "track91.cue", "FILE \"%BIN%\" BINARY\n  TRACK 91 AUDIO\n    INDEX 01 00:00:00\n", false },
        { "gap.cue", "FILE \"%BIN%\" BINARY\n" + track + "  TRACK 03 AUDIO\n    INDEX 01 00:00:30\n", false },
        { "nofile.cue", track, false },
        { "dot.toc", "CD_DA\nTRACK\nFILE . 0\n", false },
        { "folder.toc", "CD_DA\nTRACK AUDIO\nFILE \"" + temp.get().getFullPathName() + "\" 0\n", false },
        { "outside.cue", "FILE \"" + (elsewhere / "outside.bin").getFullPathName() + "\" BINARY\n" + track, false },
        { "up.cue", "FILE \"../" + elsewhere.get().getFileName() + "/outside.bin\" BINARY\n" + track, false },
    };

    for (const auto& c : cases)
    {
        const juce::File sheet = temp / c.name;
        const juce::File data = sheet.withFileExtension ("bin");
        // Every cue sheet gets a data file under its own name, even those that name another one,
        // so a refusal comes from the sheet's contents or from the FIFO and not from absent
        // samples.
        if (sheet.hasFileExtension ("cue"))
        {
            if (juce::String (c.name).startsWith ("fifo"))
                ASSERT_EQ (::mkfifo (data.getFullPathName().toRawUTF8(), 0600), 0);
            else
                writeFile (data, silence);
        }
        ASSERT_TRUE (sheet.replaceWithText (c.text.replace ("%BIN%", data.getFileName())));

        std::string why;
        // The check is called by itself first, then through the reader, which shows that the
        // reader applies the same verdict before it opens a disc.
        EXPECT_EQ (CCdImageSheet::IsSafe (sheet.getFullPathName().toStdString(), &why), c.safe) << c.name << ": " << why;
        CAudioCDRead reader (false);
        const int opened = reader.OpenFile (wide (sheet).c_str());
        EXPECT_EQ (opened == 0, c.safe) << c.name << ": " << opened;
    }
}
