/*
 * Turns raw 16-bit stereo captures into WAVE, AIFF, AAC and MP3 files and checks the result, the
 * bookkeeping and the fate of the source. A test usually records a take with capture, gets a
 * converter from the factory, calls RunThread, which has done its work when it returns, and then
 * CloseOutput, whose answer tells whether the file is complete. Destroying the converter comes
 * before the target is opened or the source looked for. CRFRecordingIdentity is state shared by
 * the whole process, so the test that sets it also clears it.
 */
#include "audio/converter/CRFAACFileConverter.h"
#include "audio/converter/CRFAudioFileConverter.h"
#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/converter/CRFMP3FileConverter.h"
#include "audio/converter/CRFRawPcmAudioPlayer.h"
#include "audio/converter/CRFRecordingIdentity.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/MetadataTag.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "testing/audio/RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace recordingtest;

namespace
{
// A raw capture as the song player's recorder writes it.
juce::File capture (const juce::File& file, const Block& audio)
{
    // The capture has no header, so rate and channel count are known only by convention. Stop
    // comes before the return because callers convert the file at once.
    auto recorder = RFCreateAudioRecorder ("PCM", file.getFullPathName(), 44100.0, 2, 360.0);
    recorder->Start();
    pushAll (*recorder, audio);
    recorder->Stop();
    return file;
}

// The caller owns the result and should check it for null before use.
std::unique_ptr<CAudioPlayerInput> open (const juce::File& file)
{
    return std::unique_ptr<CAudioPlayerInput> (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()));
}

// Counts the finish notices. The counter is atomic so that it stays right whichever thread
// delivers them.
struct FinishCount : CRFAudioFileConverterListener
{
    void OnRFAudioFileConverterFinished (CRFAudioFileConverter*) override { ++count; }
    std::atomic<int> count { 0 };
};
} // namespace

// Names are matched with their case, and the unknown or empty ones give null. The converters made
// here are temporaries destroyed within the statement; with deletion off they leave the source for
// the next case.
TEST (AudioFileConverter, FactoryTakesOnlyTheExactFormatNames)
{
    riffolo::test::TempFolder folder;
    const auto source = capture (folder / "take.pcm", ramp (2, 100, 0));
    struct { const char* name; bool made; } cases[] {
        { "WAVE", true }, { "AIFF", true }, { "AAC", true }, { "MP3", true },
        { "aac", false }, { "wave", false }, { "Mp3", false }, { "PCM", false }, { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RFCreateAudioFileConverter (c.name, source.getFullPathName(), (folder / (juce::String ("out-") + c.name)).getFullPathName(),
                                               nullptr, nullptr, false) != nullptr, c.made) << c.name;

    // A destination that cannot be created gives no converter and never takes the take with it.
    for (const char* name : { "WAVE", "AIFF", "AAC", "MP3" })
    {
        // Deletion is switched on here on purpose: a converter that fails while being set up must
        // not remove the only copy of the recording.
        EXPECT_EQ (RFCreateAudioFileConverter (name, source.getFullPathName(), (folder / "missing/out").getFullPathName(), nullptr, nullptr, true),
                   nullptr) << name;
        EXPECT_TRUE (source.existsAsFile()) << name;
    }
}

// The MP3 encoder takes an index instead of a rate. Rates outside its table, such as 200, 0 or -5,
// fall back to 10, the index of 32 kbit/s, while the default rate gives 20, the index of 192.
TEST (AudioFileConverter, BitRatesMapToTheEncodersSettings)
{
    struct { int kbit; int option; } mp3[] {
        { 32, 10 }, { 40, 11 }, { 64, 14 }, { 128, 18 }, { 192, 20 }, { 320, 23 }, { 200, 10 }, { 0, 10 }, { -5, 10 },
    };
    for (const auto& c : mp3)
        EXPECT_EQ (CRFMP3FileConverter::QualityOptionForBitRate (c.kbit), c.option) << c.kbit;
    EXPECT_EQ (CRFMP3FileConverter::QualityOptionForBitRate (CRFMP3FileConverter::kDefaultBitRate), 20);

    riffolo::test::TempFolder folder;
    const auto source = capture (folder / "take.pcm", ramp (2, 100, 0));
    // AAC takes the rate itself, in bits per second: 64 becomes 64000. A missing attribute, 0 and
    // 5000 all end at 128000.
    struct { int kbit; int bitRate; } aac[] { { -1, 128000 }, { 64, 64000 }, { 320, 320000 }, { 5000, 128000 }, { 0, 128000 } };
    for (const auto& c : aac)
    {
        juce::XmlElement settings ("Settings");
        // A negative entry stands for no settings at all; below, a null pointer is then passed in
        // place of the element.
        if (c.kbit >= 0)
            settings.setAttribute ("BitRate", c.kbit);
        CRFAACFileConverter converter (source.getFullPathName(), (folder / "out.m4a").getFullPathName(), c.kbit >= 0 ? &settings : nullptr,
                                       nullptr, false);
        ASSERT_TRUE (converter.IsSuccessfullyCreated());
        EXPECT_EQ (converter.GetBitRate(), c.bitRate) << c.kbit;
    }
}

// The length is exactly two blocks, so the converter has to notice the end on a block boundary,
// without a short last block to tell it.
TEST (AudioFileConverter, CaptureConvertsSampleExactlyToWaveAndAiff)
{
    riffolo::test::TempFolder folder;
    const Block audio = ramp (2, 2 * CRFAudioFileConverter::kBlockSize, 1);
    const auto source = capture (folder / "take.pcm", audio);
    for (const char* format : { "WAVE", "AIFF" })
    {
        const auto target = folder / (juce::String ("take.") + format);
        auto converter = RFCreateAudioFileConverter (format, source.getFullPathName(), target.getFullPathName(), nullptr, nullptr, false);
        ASSERT_NE (converter, nullptr);
        FinishCount finished;
        converter->AddListener (&finished);
        CRFBlockingProgressHost host;
        EXPECT_TRUE (converter->RunThread (7, &host));
        EXPECT_DOUBLE_EQ (host.GetLastProgress(), 1.0);
        EXPECT_EQ (finished.count, 1);
        EXPECT_EQ (converter->GetFramesWritten(), 2 * CRFAudioFileConverter::kBlockSize);
        // Closed explicitly to see the result, then destroyed, so the reader below opens a
        // finished file.
        EXPECT_TRUE (converter->CloseOutput());
        converter.reset();

        auto reader = open (target);
        ASSERT_NE (reader, nullptr) << format;
        EXPECT_EQ (reader->GetSampleRate(), 44100u);
        EXPECT_EQ (reader->GetNumSamples(), audio.frames()) << format;
        // Compared at 16 bits, the depth of the capture; WAVE and AIFF lose nothing beyond that.
        EXPECT_EQ (readInput (*reader, 2), toSixteenBit (audio)) << format;
    }
    EXPECT_TRUE (source.existsAsFile());
}

TEST (AudioFileConverter, RawSourceIgnoresATrailingPartialFrame)
{
    riffolo::test::TempFolder folder;
    const auto source = folder / "odd.pcm";
    // 43 bytes: ten stereo 16-bit frames of 4 bytes and 3 bytes that do not make a frame.
    juce::MemoryBlock bytes (10 * 4 + 3, true);
    // Twenty interleaved samples, so frame 1 holds samples 2 and 3, which are -8000 and -7000. The
    // three bytes left over stay zero.
    for (int i = 0; i < 20; ++i)
        static_cast<juce::int16*> (bytes.getData())[i] = (juce::int16) (i * 1000 - 10000);
    source.replaceWithData (bytes.getData(), bytes.getSize());

    CRFRawPcmAudioPlayer player (source.getFullPathName(), 44100.0, nullptr);
    player.Initialize();
    EXPECT_EQ (player.GetTotalFrames(), 10);
    std::vector<int> left (16), right (16);
    int* channels[2] { left.data(), right.data() };
    // Asked for 16 frames, the player gives the 10 whole ones and returns their count; the next
    // call returns 0, which marks the end.
    EXPECT_EQ (player.FillBuffers (channels, 16), 10);
    // The 16-bit sample sits in the upper half of the int: -8000 * 65536 = -524288000.
    EXPECT_EQ (left[1], (2 * 1000 - 10000) * 65536);
    EXPECT_EQ (right[1], (3 * 1000 - 10000) * 65536);
    EXPECT_EQ (player.FillBuffers (channels, 16), 0);

    const auto target = folder / "odd.wav";
    auto converter = RFCreateAudioFileConverter ("WAVE", source.getFullPathName(), target.getFullPathName(), nullptr, nullptr, false);
    EXPECT_TRUE (converter->RunThread (5));
    EXPECT_TRUE (converter->CloseOutput());
    EXPECT_EQ (open (target)->GetNumSamples(), 10);
}

// Both sources count in frames only: their times in seconds answer 0, and a seek in seconds moves
// nothing.
TEST (AudioFileConverter, SourcesAnswerNoTimesInSeconds)
{
    riffolo::test::TempFolder folder;
    const auto source = folder / "take.pcm";
    juce::MemoryBlock bytes (100 * 4, true);
    source.replaceWithData (bytes.getData(), bytes.getSize());

    CRFRawPcmAudioPlayer player (source.getFullPathName(), 44100.0, nullptr);
    player.Initialize();
    ASSERT_EQ (player.GetTotalFrames(), 100);
    // A position other than 0 is set first, so that a seek in seconds that reset the stream to the
    // start would be noticed.
    player.SetStreamPositionBySampleFrame (40);
    EXPECT_EQ (player.GetTotalTimeAsSecondInternal(), 0.0);
    EXPECT_EQ (player.GetCurPositionAsSecondInternal(), 0.0);
    EXPECT_EQ (player.SetCurPositionBySecondInternal (0.5), 0.0);
    EXPECT_EQ (player.GetStreamPositionAsSampleFrame(), 40);
}

TEST (AudioFileConverter, SourceIsDeletedOnlyWhenAsked)
{
    riffolo::test::TempFolder folder;
    for (const char* format : { "WAVE", "AIFF", "AAC", "MP3" })
        for (bool deleteSource : { false, true })
        {
            // Recorded again on each pass, because the previous pass may have deleted it.
            const auto source = capture (folder / "take.pcm", ramp (2, 3000, 0));
            auto converter = RFCreateAudioFileConverter (format, source.getFullPathName(), (folder / "out").getFullPathName(), nullptr,
                                                         nullptr, deleteSource);
            ASSERT_NE (converter, nullptr);
            converter->RunThread (5);
            // The check waits for the destructor, as the source may stay in use and in place until
            // the converter is gone.
            converter.reset();
            EXPECT_EQ (source.existsAsFile(), ! deleteSource) << format << deleteSource;
        }
}

// A source with nothing to convert is no failure: RunThread answers true, with no frames counted
// and no notice sent. Of the three paths only the first exists.
TEST (AudioFileConverter, EmptyOrMissingSourceWritesNothingAndTellsNobody)
{
    riffolo::test::TempFolder folder;
    const auto empty = folder / "empty.pcm";
    empty.create();
    for (const auto& source : { empty, folder / "absent.pcm", folder / "take.flac" })
    {
        auto converter = RFCreateAudioFileConverter ("WAVE", source.getFullPathName(), (folder / "out.wav").getFullPathName(), nullptr, nullptr, false);
        ASSERT_NE (converter, nullptr);
        FinishCount finished;
        converter->AddListener (&finished);
        EXPECT_TRUE (converter->RunThread (5));
        EXPECT_EQ (finished.count, 0);
        EXPECT_EQ (converter->GetFramesWritten(), 0);
        EXPECT_EQ (converter->GetSourceFrames(), 0);
    }
}

// A cancelled run answers false but still notifies its listener once, unlike an empty source.
TEST (AudioFileConverter, CancelStopsAfterTheBlockInHand)
{
    riffolo::test::TempFolder folder;
    // Forty blocks leave plenty of material after the point of cancelling, so an early stop can be
    // told from a normal end.
    const auto source = capture (folder / "long.pcm", ramp (2, 40 * CRFAudioFileConverter::kBlockSize, 0));
    auto converter = RFCreateAudioFileConverter ("WAVE", source.getFullPathName(), (folder / "out.wav").getFullPathName(), nullptr, nullptr, false);
    FinishCount finished;
    converter->AddListener (&finished);
    // The host asks this function whether to cancel; it agrees as soon as progress leaves 0, hence
    // some frames are written but not the whole take.
    CRFBlockingProgressHost host ([] (const CRFProgressJob& job) { return job.GetJobProgress() > 0.0; });
    EXPECT_FALSE (converter->RunThread (5, &host));
    EXPECT_EQ (finished.count, 1);
    EXPECT_LT (converter->GetFramesWritten(), 40 * CRFAudioFileConverter::kBlockSize);
    EXPECT_GT (converter->GetFramesWritten(), 0);
}

TEST (AudioFileConverter, FullDiskFailsTheConversion)
{
    riffolo::test::TempFolder folder;
    // Captured before the size limit takes effect. Five seconds are 882000 bytes of samples, and
    // even at 128 kbit/s about 80000, so the compressed formats pass 20000 as well.
    const auto source = capture (folder / "take.pcm", tone (2, 5 * 44100));
    for (const char* format : { "WAVE", "AIFF", "AAC", "MP3" })
    {
        const auto target = folder / (juce::String ("full.") + format);
        // Declared before the converter and therefore destroyed after it, so the limit still holds
        // for anything the converter writes while it is torn down.
        FileSizeLimit limit (20000);
        auto converter = RFCreateAudioFileConverter (format, source.getFullPathName(), target.getFullPathName(), nullptr, nullptr, true);
        ASSERT_NE (converter, nullptr) << format;
        converter->RunThread (5);
        EXPECT_FALSE (converter->CloseOutput()) << format;
        // Deletion was asked for, so after a failed close the caller has to withdraw that before
        // the converter is destroyed; otherwise the recording could be lost along with the broken
        // output.
        converter->KeepSourceFile();
    }
    EXPECT_TRUE (source.existsAsFile());
}

TEST (AudioFileConverter, TakesAreStampedFromOneReadingOfTheClock)
{
    CRFRecordingIdentity::Set ({ "Device", "Album", "Player" });
    MetadataTag record;
    record.SetMetadataText (MetadataTag::Title, "Song", true);
    // Months count from 0 in juce::Time, so 11 is December. The last millisecond of the year must
    // give 23:59:59 on the 31st: no rounding up, and no date from one side of midnight with a time
    // from the other.
    CRFRecordingIdentity::Stamp (record, juce::Time (2026, 11, 31, 23, 59, 59, 999, true));
    EXPECT_EQ (record.GetMetadataText (MetadataTag::RecDate), "2026-12-31");
    EXPECT_EQ (record.GetMetadataText (MetadataTag::RecTime), "23:59:59");
    EXPECT_EQ (record.GetMetadataText (MetadataTag::EncodingDevice), "Device");
    EXPECT_EQ (record.GetMetadataText (MetadataTag::Album), "Album");
    EXPECT_EQ (record.GetMetadataText (MetadataTag::Artist), "Player");
    // Stamping leaves a title that is already there as it was.
    EXPECT_EQ (record.GetMetadataText (MetadataTag::Title), "Song");

    // Through a conversion the song's texts and the stamp reach the file; the song's own artist
    // and album stay, a song without them gets the user and the application.
    riffolo::test::TempFolder folder;
    const auto source = capture (folder / "take.pcm", ramp (2, 1000, 0));
    struct Case { const char* artist; const char* album; const char* takeArtist; const char* takeAlbum; };
    // The first song has empty artist and album and takes both from the identity; the second keeps
    // its own.
    for (const Case c : { Case { "", "", "Player", "Album" }, Case { "Backing Band", "Practice Tracks", "Backing Band", "Practice Tracks" } })
    {
        MetadataTag song;
        song.SetMetadataText (MetadataTag::Title, "Blue Rain", true);
        song.SetMetadataText (MetadataTag::Artist, c.artist, true);
        song.SetMetadataText (MetadataTag::Album, c.album, true);

        const auto target = folder / "stamped.wav";
        auto converter = RFCreateAudioFileConverter ("WAVE", source.getFullPathName(), target.getFullPathName(), nullptr, &song, false);
        converter->RunThread (5);
        ASSERT_TRUE (converter->CloseOutput());
        converter.reset();
        auto reader = open (target);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->GetMetadataTagPtr()->GetMetadataText (MetadataTag::Title), "Blue Rain");
        EXPECT_EQ (reader->GetMetadataTagPtr()->GetMetadataText (MetadataTag::Artist), c.takeArtist);
        EXPECT_EQ (reader->GetMetadataTagPtr()->GetMetadataText (MetadataTag::Album), c.takeAlbum);
        // The reader goes before the file is deleted, so no open handle stands in the way.
        // Removing the outputs also keeps the tags of one pass from satisfying the next.
        reader.reset();
        target.deleteFile();

        const auto m4a = folder / "stamped.m4a";
        converter = RFCreateAudioFileConverter ("AAC", source.getFullPathName(), m4a.getFullPathName(), nullptr, &song, false);
        converter->RunThread (5);
        ASSERT_TRUE (converter->CloseOutput());
        converter.reset();
        // The AAC file is checked with ffprobe, an independent reader; the options reduce its
        // output to plain lines such as TAG:title=Blue Rain.
        juce::ChildProcess probe;
        ASSERT_TRUE (probe.start (juce::StringArray { "ffprobe", "-v", "error", "-show_entries", "format_tags=title,album,artist",
                                                      "-of", "default=noprint_wrappers=1", m4a.getFullPathName() }));
        const auto tags = probe.readAllProcessOutput();
        EXPECT_TRUE (tags.contains ("TAG:title=Blue Rain")) << tags;
        EXPECT_TRUE (tags.contains (juce::String ("TAG:album=") + c.takeAlbum)) << tags;
        EXPECT_TRUE (tags.contains (juce::String ("TAG:artist=") + c.takeArtist)) << tags;
        m4a.deleteFile();
    }
    // Clears the process-wide identity so that tests run later do not find these names in their
    // files.
    CRFRecordingIdentity::Set ({});
}

TEST (AudioFileConverter, EveryFormatReadsBackWithTheCapturesLength)
{
    riffolo::test::TempFolder folder;
    const Block audio = tone (2, 44100);
    const auto source = capture (folder / "take.pcm", audio);
    // The codec names are those ffprobe prints; they also confirm the byte order, little-endian
    // for WAVE and big-endian for AIFF.
    struct { const char* format; const char* file; const char* codec; } cases[] {
        { "WAVE", "t.wav", "pcm_s16le" }, { "AIFF", "t.aif", "pcm_s16be" }, { "AAC", "t.m4a", "aac" }, { "MP3", "t.mp3", "mp3" },
    };
    for (const auto& c : cases)
    {
        const auto target = folder / c.file;
        auto converter = RFCreateAudioFileConverter (c.format, source.getFullPathName(), target.getFullPathName(), nullptr, nullptr, false);
        ASSERT_NE (converter, nullptr) << c.format;
        EXPECT_TRUE (converter->RunThread (7));
        EXPECT_TRUE (converter->CloseOutput()) << c.format;
        converter.reset();

        const Probe probe = ffprobe (target);
        EXPECT_EQ (probe.codec, c.codec) << c.format;
        EXPECT_EQ (probe.channels, 2) << c.format;
        // Lossy encoders work in fixed frames and add delay and padding, so lengths are compared
        // with a margin: 0.05 s is 2205 frames, and the 2048 frames allowed below are about 46 ms.
        EXPECT_NEAR (probe.seconds, 1.0, 0.05) << c.format;
        auto reader = open (target);
        ASSERT_NE (reader, nullptr) << c.format;
        EXPECT_NEAR ((double) reader->GetNumSamples(), 44100.0, 2048.0) << c.format;
        // Correlation replaces equality, because AAC and MP3 keep the shape of the tone but not
        // its exact samples.
        EXPECT_GT (correlation (readInput (*reader, 2), toSixteenBit (audio)), 0.9) << c.format;
    }
}
