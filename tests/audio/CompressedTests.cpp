/*
 * Encodes generated tones to MP3, AAC and ALAC, reads them back and compares length, position,
 * tags and samples with the source. MP3 input goes through a temporary WAV file and the lame
 * program, while encodeM4A makes the AAC and ALAC files directly. Decoding is tested through the
 * playback reader, and the same kinds of file are also opened through the information objects,
 * which answer by key. The last tests turn the direction round: the MP3 writer feeds lame, and the
 * reader checks what came out.
 */
#include "AudioTestUtil.h"
#include "testing/audio/EncodeUtil.h"
#include "support/TempFolder.h"

#include "audio/file/CAExtAudioFileRead.h"
#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "audio/file/CRFAACFile.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/CWavFileWrite.h"
#include "audio/file/CorvalleFileUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace audiotest;

namespace
{
// Writes the tones as a 16-bit WAV file, the input of the command-line encoder.
juce::File writeWav (const juce::File& file, const std::vector<std::vector<float>>& audio, int rate)
{
    // The samples are copied because a writer may convert the caller's float block in place, as
    // the MP3 writer test below shows for its class. The audio must have at least one channel,
    // since the first one gives the frame count.
    CWavFileWrite writer;
    writer.OpenFile (wide (file).c_str(), (unsigned int) rate, 16, (unsigned short) audio.size(), 0);
    auto copy = audio;
    auto p = pointers (copy);
    writer.WriteAudioData (p.data(), (unsigned int) audio[0].size());
    writer.CloseFile();
    return file;
}

juce::File lameMp3 (riffolo::test::TempFolder& temp, const juce::String& name, int channels, int frames, int rate,
                    const juce::StringArray& options = {})
{
    const juce::File wav = writeWav (temp / (name + ".wav"), tones (channels, frames, rate), rate);
    const juce::File mp3 = temp / (name + ".mp3");
    // Options go ahead of the two file names. The WAV file shares the MP3's base name, so each
    // name can serve one encoding in a folder.
    juce::StringArray argv { "lame", "--quiet", "-b", "128" };
    argv.addArray (options);
    argv.add (wav.getFullPathName());
    argv.add (mp3.getFullPathName());
    // A failed run gives an empty File, which callers catch with existsAsFile().
    return run (argv) ? mp3 : juce::File();
}

// The info object of an MP3 that lame encodes from a second of stereo tones with the given options.
void openLameMp3 (riffolo::test::TempFolder& temp, const juce::String& name, const juce::StringArray& options,
                  std::unique_ptr<CRFAudioFile>& info)
{
    // A failed ASSERT returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a null object.
    const juce::File mp3 = lameMp3 (temp, name, 2, 44100, 44100, options);
    ASSERT_TRUE (mp3.existsAsFile());
    info.reset (RFCreateAudioFile (mp3.getFullPathName()));
    ASSERT_NE (info, nullptr);
}

// Asks for the given number of frames and cuts every channel to the count the reader reports, so
// the size of the result tells how much audio there was.
std::vector<std::vector<float>> readAll (CAudioPlayerInput& reader, int frames)
{
    std::vector<std::vector<float>> out (reader.GetNumChannels(), std::vector<float> ((size_t) frames));
    auto p = pointers (out);
    const unsigned int got = reader.ReadAudioData (p.data(), (unsigned int) frames, 0);
    for (auto& c : out)
        c.resize (got);
    return out;
}

// Gives the largest gap between b and the part of a that starts at offset. It stops where either
// one ends, and with no overlap the result is 0, so lengths have to be checked separately.
double maxDifference (const std::vector<float>& a, const std::vector<float>& b, size_t offset = 0)
{
    double worst = 0;
    for (size_t i = 0; i < b.size() && offset + i < a.size(); ++i)
        worst = std::max (worst, (double) std::abs (a[offset + i] - b[i]));
    return worst;
}
} // namespace

TEST (CompressedRead, LameMp3HasTheSourceLengthAndTags)
{
    riffolo::test::TempFolder temp;
    struct Case { int channels; int rate; int frames; };
    // Neither length is a multiple of the 1152 samples in an MP3 frame, so the exact count is
    // reached only if the padding is cut off.
    for (const Case c : { Case { 2, 44100, 100000 }, Case { 1, 48000, 30001 } })
    {
        const juce::File mp3 = lameMp3 (temp, "tone" + juce::String (c.channels), c.channels, c.frames, c.rate,
                                        { "--tt", "Mp3 Title", "--ta", "Mp3 Artist", "--tl", "Mp3 Album", "--ty", "2021", "--tn", "4" });
        ASSERT_TRUE (mp3.existsAsFile());
        std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (mp3).c_str(), false));
        ASSERT_NE (reader, nullptr);
        EXPECT_STREQ (reader->GetFormatUniqueID(), "MP3");
        EXPECT_EQ (reader->GetSampleRate(), (unsigned int) c.rate);
        EXPECT_EQ (reader->GetNumChannels(), c.channels);
        EXPECT_EQ (reader->GetNumSamples(), c.frames) << "encoder delay and padding are removed";
        EXPECT_FALSE (reader->IsLossless());
        const MetadataTag& m = *reader->GetMetadataTagPtr();
        EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Title), L"Mp3 Title");
        EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Artist), L"Mp3 Artist");
        EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Album), L"Mp3 Album");
        EXPECT_EQ (m.GetMetadataTextW (MetadataTag::TrackNumber), L"4");

        // Asking for 1000 frames more than the source has shows that the decoder hands out no
        // padding after the end.
        const auto decoded = readAll (*reader, c.frames + 1000);
        ASSERT_EQ (decoded[0].size(), (size_t) c.frames);
        // Both sources are longer than 21000 frames, so the window from 20000 to 21000 exists in
        // each. The limit of 0.05 leaves room for lossy coding, while a shift in time would exceed
        // it.
        const auto source = tones (c.channels, c.frames, c.rate);
        // Aligned in time: the decoded tone matches the source closely at its middle.
        EXPECT_LT (maxDifference (decoded[0], std::vector<float> (source[0].begin() + 20000, source[0].begin() + 21000), 20000), 0.05);
    }
}

TEST (CompressedRead, SeekIsSampleAccurate)
{
    riffolo::test::TempFolder temp;
    const int frames = 200000;
    const juce::File mp3 = lameMp3 (temp, "seek", 2, frames, 44100);
    // The .aac file is a bare stream without an MP4 container, so seeking in it cannot lean on the
    // container's sample tables.
    const juce::File alac = temp / "seek.m4a", aac = temp / "seek aac.m4a", adts = temp / "seek.aac";
    ASSERT_TRUE (encodeM4A (alac, "alac", 44100, tones (2, frames, 44100)));
    ASSERT_TRUE (encodeM4A (aac, "aac", 44100, tones (2, frames, 44100)));
    ASSERT_TRUE (encodeM4A (adts, "aac", 44100, tones (2, frames, 44100)));
    for (const juce::File& file : { mp3, alac, aac, adts })
    {
        // One reader decodes from start to end as the reference, and the other one jumps.
        // Comparing the two leaves coding loss out of the result.
        CAExtAudioFileRead sequential, seeking;
        ASSERT_EQ (sequential.OpenFile (wide (file).c_str()), 0);
        ASSERT_EQ (seeking.OpenFile (wide (file).c_str()), 0);
        const auto all = readAll (sequential, frames);
        // A file may come out up to 2048 frames short. The furthest read ends at 152000, well
        // inside the 197952 frames that are then certain.
        ASSERT_GE (all[0].size(), (size_t) frames - 2048) << file.getFileName();
        // Near the start (a stop and play seeks to 0) and far into the file, forwards and back.
        for (const long long target : { 1000LL, 150000LL, 77777LL, 5LL, 0LL, 30000LL, 0LL, 575LL, 1024LL })
        {
            // The call returns the position it reached, which must be the exact frame and not the
            // start of the packet that holds it.
            EXPECT_EQ (seeking.SetCurSamplePosition (target), target);
            EXPECT_EQ (seeking.GetCurSamplePosition(), target);
            const auto part = readAll (seeking, 2000);
            ASSERT_EQ (part[1].size(), 2000u);
            // The limit is far tighter than for source against decoded audio, because both sides
            // decode the same file.
            EXPECT_LT (maxDifference (all[1], part[1], (size_t) target), 1.0e-4) << file.getFileName() << " at " << target;
        }
    }
}

TEST (CompressedRead, AacAndAlacInMp4)
{
    riffolo::test::TempFolder temp;
    // One and a half seconds at 44.1 kHz.
    const int frames = 66150;
    const auto audio = tones (2, frames, 44100);
    const juce::File aac = temp / "tone.m4a";
    ASSERT_TRUE (encodeM4A (aac, "aac", 44100, audio, { { "title", "Aac Title" }, { "artist", "Aac Artist" }, { "album", "Aac Album" } }));
    CAExtAudioFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (aac).c_str()), 0);
    EXPECT_STREQ (reader.GetFormatUniqueID(), "AAC");
    EXPECT_EQ (reader.GetNumSamples(), frames);
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Title), L"Aac Title");
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Album), L"Aac Album");
    // The request goes 5000 frames past the end, and the result still has to stop at the source
    // length.
    const auto decoded = readAll (reader, frames + 5000);
    EXPECT_EQ (decoded[0].size(), (size_t) frames);

    const juce::File alac = temp / "lossless.m4a";
    ASSERT_TRUE (encodeM4A (alac, "alac", 44100, audio));
    CAExtAudioFileRead lossless;
    ASSERT_EQ (lossless.OpenFile (wide (alac).c_str()), 0);
    EXPECT_STREQ (lossless.GetFormatUniqueID(), "ALAC");
    EXPECT_TRUE (lossless.IsLossless());
    // ALAC packets differ in size with the content, so the file counts as variable bit rate
    // although it is lossless.
    EXPECT_TRUE (lossless.IsVBR());
    EXPECT_EQ (lossless.GetBitsPerSample(), 24) << "the encoder took 32-bit samples: a 24-bit source";
    EXPECT_EQ (lossless.GetNumSamples(), frames);
    const auto exact = readAll (lossless, frames);
    EXPECT_LT (maxDifference (exact[0], audio[0]), 1.0 / 32767 + 1e-6) << "lossless within one 16-bit step";

    // The information object reads the same file through its atoms.
    std::unique_ptr<CRFAudioFile> info (RFCreateAudioFile (aac.getFullPathName()));
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->GetKindAsString(), "AAC");
    EXPECT_EQ (info->GetMetaDataAsString ("Name"), "Aac Title");
    EXPECT_EQ (info->GetMetaDataAsString ("Artist"), "Aac Artist");
    // A file without a tempo answers "0" here, whereas an unknown key gives an empty string in the
    // MP3 test below.
    EXPECT_EQ (info->GetMetaDataAsString ("BPM"), "0");
    EXPECT_EQ (info->GetSampleRate(), 44100.0);
    // The object may miss the length by up to 2048 frames; the reader above has to match it
    // exactly.
    EXPECT_NEAR ((double) info->GetTotalSampleFrames(), frames, 2048.0);
}

TEST (CompressedRead, RefusesOtherFormatsAndChannelCounts)
{
    riffolo::test::TempFolder temp;
    const juce::File wav = writeWav (temp / "plain.wav", tones (2, 1000, 44100), 44100);
    CAExtAudioFileRead reader;
    // Code 3 means that the file was recognised but its format or channel count is not taken. Code
    // 2, below, is for files that cannot be opened as audio at all.
    EXPECT_EQ (reader.OpenFile (wide (wav).c_str()), 3);
    const juce::File surround = temp / "six.m4a";
    // Six channels of AAC: the codec is accepted elsewhere in these tests, so the channel count is
    // what causes the refusal.
    ASSERT_TRUE (encodeM4A (surround, "aac", 48000, tones (6, 4800, 48000)));
    EXPECT_EQ (reader.OpenFile (wide (surround).c_str()), 3);
    EXPECT_EQ (reader.OpenFile (wide (writeFile (temp / "junk.mp3", Bytes (5000, 0x42))).c_str()), 2);
    EXPECT_EQ (reader.OpenFile (L"/nonexistent.mp3"), 2);

    // Scripts that would make the demuxer open other files are not songs.
    const char* concat = "ffconcat version 1.0\nfile 'plain.wav'\n";
    const char* playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nplain.wav\n#EXT-X-ENDLIST\n";
    for (const char* script : { concat, playlist })
    {
        // The scripts name plain.wav, which lies in the same folder, so a demuxer that followed
        // them would find real audio. A WAV file gives 3, so the 2 shows that the script itself
        // was turned down.
        const juce::File file = temp / "script.mp3";
        file.replaceWithText (script);
        EXPECT_EQ (reader.OpenFile (wide (file).c_str()), 2) << script;
    }

    // The playback factory falls through to the WAV reader.
    std::unique_ptr<CAudioPlayerInput> input (RFCreateAudioPlayerInput (wide (wav).c_str()));
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->GetNumSamples(), 1000);
    // The junk file is still there from the check above, so a null result means that no reader
    // accepted it, not that it was absent.
    EXPECT_EQ (RFCreateAudioPlayerInput (wide (temp / "junk.mp3").c_str()), nullptr);
}

TEST (CompressedRead, ReadPastTheEndGivesSilenceAndMovesTheStop)
{
    riffolo::test::TempFolder temp;
    const juce::File mp3 = lameMp3 (temp, "end", 2, 50000, 44100);
    CAExtAudioFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (mp3).c_str()), 0);
    // Of the 50000 frames 1000 are left, while the read asks for 4096.
    reader.SetCurSamplePosition (49000);
    // The fill of 123 makes it visible that the part after the last real frame is overwritten with
    // zeros.
    std::vector<std::vector<int>> out (2, std::vector<int> (4096, 123));
    int* p[2] = { out[0].data(), out[1].data() };
    EXPECT_EQ (reader.ReadAudioData (p, 4096, 0), 1000u);
    EXPECT_EQ (out[0][1000], 0);
    EXPECT_EQ (out[1][4095], 0);
    // A further read at the end reports 0 frames and leaves none to play.
    EXPECT_EQ (reader.ReadAudioData (p, 4096, 0), 0u);
    EXPECT_EQ (reader.GetNumSamplesLeft(), 0);
}

TEST (FileKind, SignaturesAndProbe)
{
    riffolo::test::TempFolder temp;
    Bytes riff = { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E' };
    riff.resize (32, 0);
    // The same header cut to 31 bytes is no longer recognised, while 32 bytes are enough.
    Bytes shortRiff (riff.begin(), riff.begin() + 31);
    Bytes frameSync = { 0xFF, 0xFB, 0x90, 0x64 };
    frameSync.resize (40, 0);
    Bytes asf = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11 };
    asf.resize (40, 0);
    Bytes id3 = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
    id3.resize (40, 0);
    Bytes other (40, 0x11);
    // The files are written without an extension, so the kind can come from their bytes alone.
    struct { const char* name; Bytes bytes; const char* kind; } cases[] = {
        { "riff", riff, "WAVE" }, { "short", shortRiff, "" }, { "sync", frameSync, "MP3" }, { "asf", asf, "WMA" },
        { "id3", id3, "MP3" }, { "other", other, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFAudioFile::GetFileKind (writeFile (temp / c.name, c.bytes).getFullPathName()), c.kind) << c.name;
    // Being recognised as WMA does not mean being supported: the factory returns null for it.
    EXPECT_EQ (RFCreateAudioFile (writeFile (temp / "x.wma", asf).getFullPathName()), nullptr);
}

TEST (InfoObjects, Mp3KeysFromTheTag)
{
    riffolo::test::TempFolder temp;
    std::unique_ptr<CRFAudioFile> info;
    // The track option "3/12" is split by the information object into a track number and a total.
    ASSERT_NO_FATAL_FAILURE (openLameMp3 (temp, "keys", { "--id3v2-only", "--tt", "Key Title", "--tn", "3/12" }, info));
    EXPECT_EQ (info->GetKindAsString(), "MP3");
    EXPECT_EQ (info->GetMetaDataAsString ("Name"), "Key Title");
    EXPECT_EQ (info->GetMetaDataAsString ("TrackNumber"), "3");
    EXPECT_EQ (info->GetMetaDataAsString ("TotalTracks"), "12");
    // 44100 frames at 44.1 kHz are exactly one second, so encoder padding must not count towards
    // the time.
    EXPECT_NEAR (info->GetMetaDataAsString ("Time").getDoubleValue(), 1.0, 1e-9);
    EXPECT_EQ (info->GetMetaDataAsString ("NoSuchKey"), "");
}

TEST (InfoObjects, Mp3WithOnlyAnId3v1TagNamesTitleAndArtist)
{
    riffolo::test::TempFolder temp;
    std::unique_ptr<CRFAudioFile> info;
    // With no ID3v2 tag written, the names have to come from the ID3v1 block at the end of the
    // file.
    ASSERT_NO_FATAL_FAILURE (openLameMp3 (temp, "v1", { "--id3v1-only", "--tt", "Old Title", "--ta", "Old Artist" }, info));
    EXPECT_EQ (info->GetMetaDataAsString ("Name"), "Old Title");
    EXPECT_EQ (info->GetMetaDataAsString ("Artist"), "Old Artist");
}

TEST (AacInfo, AlacFilesHaveTheirRateAndLength)
{
    riffolo::test::TempFolder temp;
    for (const char* codec : { "alac", "aac" })
    {
        const juce::File file = temp / (juce::String (codec) + ".m4a");
        ASSERT_TRUE (encodeM4A (file, codec, 48000, tones (2, 96000, 48000)));
        // The class is used directly first and then through the factory, which must arrive at the
        // same time by key.
        CRFAACFile info (file.getFullPathName());
        ASSERT_TRUE (info.IsValid()) << codec;
        EXPECT_EQ (info.GetSampleRate(), 48000.0) << codec;
        // 96000 frames at 48 kHz are 2 s. The tolerance of 0.05 s is 2400 frames, which leaves
        // room for the encoder's extra frames.
        EXPECT_NEAR (info.GetTotalTimeAsSecond(), 2.0, 0.05) << codec;
        std::unique_ptr<CRFAudioFile> entry (RFCreateAudioFile (file.getFullPathName()));
        ASSERT_NE (entry, nullptr);
        EXPECT_NEAR (entry->GetMetaDataAsString ("Time").getDoubleValue(), 2.0, 0.05) << codec;
    }
}

TEST (AacInfo, GenreTableAndFrameCount)
{
    struct { int code; const char* name; } genres[] = { { 0, "Rock" }, { 17, "Rock" }, { 147, "SynthPop" }, { 148, "Unknown" } };
    EXPECT_EQ (CRFAACFile::GetGenreName (genres[1].code), "Rock");
    EXPECT_EQ (CRFAACFile::GetGenreName (genres[2].code), "SynthPop");
    // Code 147 still has a name and 148 has none, so a number past the table gives "Unknown"
    // instead of reading beyond it.
    EXPECT_EQ (CRFAACFile::GetGenreName (genres[3].code), "Unknown");
    EXPECT_EQ (CRFAACFile::GetGenreName (0), "Blues");
    EXPECT_EQ (CRFAACFile::GetGenreName (67), "Psychadelic");

    // A movie time scale of 600: 108,000 units are 180 s, 7,938,000 frames at 44.1 kHz.
    riffolo::test::TempFolder temp;
    // The movie header opens with five 4-byte fields: version and flags, creation time,
    // modification time, time scale and duration. The rest of its 100 bytes stay zero.
    Bytes mvhd;
    be (mvhd, 0, 4);
    be (mvhd, 0, 4);
    be (mvhd, 0, 4);
    be (mvhd, 600, 4);
    be (mvhd, 108000, 4);
    mvhd.resize (100, 0);
    // With the 8-byte box header, index 24 of this body is byte 32 of the entry. 0xAC44 is 44100,
    // the whole part of the 16.16 number, and the two zero bytes after it are the fraction.
    Bytes mp4a (28, 0);
    mp4a[24] = 0xAC; // the 16.16 rate sits 32 bytes into the entry
    mp4a[25] = 0x44;
    // Eight bytes for version, flags and entry count come ahead of the first entry, so the search
    // for mp4a has to step over them.
    const Bytes stsd = box ("stsd", concat ({ Bytes (8, 0), box ("mp4a", mp4a) }));
    const Bytes trak = box ("trak", box ("mdia", box ("minf", box ("stbl", stsd))));
    Bytes ftyp;
    append (ftyp, "M4A ");
    be (ftyp, 0, 4);
    const Bytes file = concat ({ box ("ftyp", ftyp), box ("moov", concat ({ box ("mvhd", mvhd), trak })) });
    // The file holds headers and no audio data, so rate and length can come only from the boxes
    // built above.
    CRFAACFile info (writeFile (temp / "scale.m4a", file).getFullPathName());
    ASSERT_TRUE (info.IsValid());
    EXPECT_EQ (info.GetSampleRate(), 44100.0);
    EXPECT_EQ (info.GetTotalSampleFrames(), 7938000);
    EXPECT_DOUBLE_EQ (info.GetTotalTimeAsSecond(), 180.0);
}

TEST (Mp3Write, EncoderOptionsFromTheRecord)
{
    CJuceLAMEMP3FileWrite writer (CJuceLAMEMP3FileWrite::FindEncoderProgram());
    // The comment is static and so shared by all writers. It is cleared again at the end to keep
    // it out of later tests.
    CJuceLAMEMP3FileWrite::SetEncoderComment ("Riffolo 1.0 Recording");
    writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::Title, L"Only", false);
    // Blank recording date and time, so that just the title and the comment are left to become
    // options.
    writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::RecDate, L"", false);
    writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::RecTime, L"", false);
    juce::StringPairArray options (true);
    writer.SetupWriterMetadata (&options);
    // The list must match in full: empty fields add no key, and the title comes before the
    // comment.
    EXPECT_EQ (options.getAllKeys(), (juce::StringArray { "id3title", "id3comment" }));
    EXPECT_EQ (options["id3title"], "Only");
    EXPECT_EQ (options["id3comment"], "Riffolo 1.0 Recording");
    CJuceLAMEMP3FileWrite::SetEncoderComment ({});
}

TEST (Mp3Write, EncodesThroughLameWithTagsAndCover)
{
    const juce::File lame = CJuceLAMEMP3FileWrite::FindEncoderProgram();
    ASSERT_TRUE (lame.existsAsFile());
    riffolo::test::TempFolder temp;
    const Bytes jpeg = fakeJpeg (2000);
    const juce::File cover = writeFile (temp / "c.jpg", jpeg);
    const juce::File mp3 = temp / "written.mp3";
    CJuceLAMEMP3FileWrite writer (lame);
    // These are the writer's values before any file is opened.
    EXPECT_EQ (writer.GetSampleRate(), 44100u);
    EXPECT_EQ (writer.GetBitsPerSample(), 16);
    EXPECT_EQ (writer.GetNumChannels(), 2);
    MetadataTag* m = writer.GetMetadataTagPtr();
    m->SetMetadataTextW (MetadataTag::Title, L"Written \u00E9", false);
    m->SetMetadataTextW (MetadataTag::Album, L"Album", false);
    m->SetMetadataTextW (MetadataTag::PicturePath, wide (cover), false);
    ASSERT_EQ (writer.OpenFile (wide (mp3).c_str(), 44100, 16, 2, 0), 0);
    auto audio = tones (2, 1000, 44100);
    for (int block = 0; block < 44; ++block)
    {
        // Every pass needs a fresh copy, because the write leaves integers in the float block;
        // writing the same block twice would encode those as floats.
        auto copy = audio;
        float* p[2] = { copy[0].data(), copy[1].data() };
        EXPECT_EQ (writer.WriteAudioData (p, 1000), 1000u);
        EXPECT_NE (reinterpret_cast<int*> (copy[0].data())[100], 0) << "the float block now holds integers";
    }
    // 44 blocks of 1000 frames. Closing sets the position back to 0.
    EXPECT_EQ (writer.GetCurSamplePosition(), 44000);
    EXPECT_EQ (writer.CloseFile(), 0);
    EXPECT_EQ (writer.GetCurSamplePosition(), 0);

    CAExtAudioFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (mp3).c_str()), 0);
    // The count survives encoding and decoding exactly, although 44000 is not a multiple of the
    // MP3 frame length.
    EXPECT_EQ (reader.GetNumSamples(), 44000);
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Title), L"Written \u00E9");
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Album), L"Album");
    // The size is asserted first because the buffer is made from it. The picture must come back
    // byte for byte.
    ASSERT_EQ (reader.GetAttachedPictureSize(), jpeg.size());
    std::vector<unsigned char> picture (jpeg.size());
    reader.ReadAttachedPicture (picture.data(), (unsigned int) picture.size());
    EXPECT_EQ (picture, jpeg);

    CJuceLAMEMP3FileWrite nowhere (lame);
    // The writer does not create a missing folder; the open fails with 2.
    EXPECT_EQ (nowhere.OpenFile (wide ((temp / "missing").getChildFile ("x.mp3")).c_str(), 44100, 16, 2, 0), 2);
}
