/*
 * Records over an existing file with each writer and checks what is left in the folder afterwards.
 * The take is dropped, cut short by a file size limit or completed; the old content must survive
 * the first two and be replaced in the third, with the target as the only file left. Two further
 * tests set the process umask, record a take and compare the permission bits of the finished file.
 */
#include "AudioTestUtil.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "audio/file/CWavFileWrite.h"
#include "audio/recorder/CRFAacFileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace audiotest;

namespace
{
// Pairs an extension with a factory, so that one test body can run for every writer and get a
// fresh one for each take.
struct WriterKind
{
    const char* extension;
    std::function<std::unique_ptr<CAudioFileWriteBase>()> make;
};

// The encoder is looked up when the factory runs, not while this table is being initialised.
const WriterKind kWriters[] = {
    { ".wav", [] { return std::make_unique<CWavFileWrite>(); } },
    { ".aif", [] { return std::make_unique<CAiffFileWrite>(); } },
    { ".mp3", [] { return std::make_unique<CJuceLAMEMP3FileWrite> (CJuceLAMEMP3FileWrite::FindEncoderProgram()); } },
};

const juce::String kOldTake ("the take recorded yesterday");

// Returns the number of frames the writer accepted. The pointers lead into the local buffers, so
// they are valid only during this call.
unsigned int writeTone (CAudioFileWriteBase& writer, int frames)
{
    auto audio = pattern (2, frames, 16);
    int* p[2] = { audio[0].data(), audio[1].data() };
    return writer.WriteAudioData (p, (unsigned int) frames);
}

// Hidden files are listed too, since the search does not ask to leave them out; a leftover
// temporary file with a leading dot would therefore show up.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}
} // namespace

// A new take over a file of the same name replaces it only once the take is complete: a failed
// or dropped take leaves the old file as it was, and no temporary file behind.
TEST (RecordingOverAFile, TheOldFileStaysUntilTheNewOneIsComplete)
{
    for (const auto& kind : kWriters)
    {
        riffolo::test::TempFolder temp;
        const auto target = temp / (juce::String ("take") + kind.extension);

        enum class End { complete, dropped, diskFull };
        for (const End end : { End::dropped, End::diskFull, End::complete })
        {
            ASSERT_TRUE (target.replaceWithText (kOldTake));
            auto writer = kind.make();
            ASSERT_EQ (writer->OpenFile (wide (target).c_str(), 44100, 16, 2, 0), 0) << kind.extension;
            EXPECT_EQ (target.loadFileAsString(), kOldTake) << kind.extension << ": opening truncated the old take";
            ASSERT_EQ (writeTone (*writer, 4410), 4410u);

            if (end == End::dropped)
            {
                // The take is dropped without CloseFile, so RemoveFile alone has to get rid of the
                // unfinished data.
                writer->RemoveFile();
            }
            else if (end == End::diskFull)
            {
                // MP3 is encoded at close, so the limit is on while it closes.
                const riffolo::test::FileSizeLimit limit (2048);
                // 44100 frames of two 16-bit channels are 176,400 bytes, far above the limit of
                // 2048. The count is not checked here because the failure has to be reported by
                // CloseFile at the latest.
                writeTone (*writer, 44100);
                EXPECT_NE (writer->CloseFile(), 0) << kind.extension;
            }
            else
            {
                EXPECT_EQ (writer->CloseFile(), 0) << kind.extension;
            }

            if (end == End::complete)
                EXPECT_TRUE (target.getSize() > 1000 && target.loadFileAsString() != kOldTake) << kind.extension;
            else
                EXPECT_EQ (target.loadFileAsString(), kOldTake) << kind.extension << (end == End::dropped ? " dropped" : " disk full");
            EXPECT_EQ (namesIn (temp.get()), juce::StringArray (target.getFileName())) << kind.extension;
        }
    }
}

TEST (RecordingOverAFile, AnAacTakeReplacesTheOldFileOnlyWhenComplete)
{
    riffolo::test::TempFolder temp;
    const auto target = temp / "take.m4a";
    std::vector<float> left (44100, 0.25f), right (44100, -0.25f);
    const float* channels[2] = { left.data(), right.data() };

    for (const bool diskFull : { true, false })
    {
        ASSERT_TRUE (target.replaceWithText (kOldTake));
        {
            CRFAacFileWriter writer;
            ASSERT_TRUE (writer.Open (target.getFullPathName(), 44100, 2, 128000));
            EXPECT_EQ (target.loadFileAsString(), kOldTake) << "opening truncated the old take";
            // Declared after the writer and so destroyed before it; the limit still holds during
            // Close, where the last data is written.
            const riffolo::test::FileSizeLimit limit (diskFull ? 2048 : RLIM_INFINITY);
            // Three seconds at 128 kbit/s are nominally 48,000 bytes, well over the limit in one
            // round and over the 10,000 expected in the other. The results of Write are ignored,
            // so Close must report an earlier failure.
            for (int second = 0; second < 3; ++second)
                writer.Write (channels, 44100);
            EXPECT_EQ (writer.Close(), ! diskFull);
        }
        if (diskFull)
            EXPECT_EQ (target.loadFileAsString(), kOldTake);
        else
            EXPECT_GT (target.getSize(), 10000);
        EXPECT_EQ (namesIn (temp.get()), juce::StringArray (target.getFileName()));
    }
}

// A take is the user's music: its bits follow the user's umask, group-writable included.
TEST (RecordingOverAFile, AnAacTakeFollowsTheUmask)
{
    riffolo::test::TempFolder temp;
    std::vector<float> left (4410, 0.25f), right (4410, -0.25f);
    const float* channels[2] = { left.data(), right.data() };
    // The expected bits are 0666 with the mask's bits removed: 0002 leaves 0664 and 0077 leaves
    // 0600.
    for (const auto& [mask, mode] : { std::pair<mode_t, unsigned> { 0002, 0664u }, { 0077, 0600u } })
    {
        const auto target = temp / ("take" + juce::String ((int) mask) + ".m4a");
        // The umask belongs to the whole process. The block below uses EXPECT and not ASSERT,
        // because an ASSERT would return from the test before the old mask is restored and later
        // tests would run with this one.
        const auto previous = ::umask (mask);
        {
            CRFAacFileWriter writer;
            EXPECT_TRUE (writer.Open (target.getFullPathName(), 44100, 2, 128000));
            writer.Write (channels, 4410);
            EXPECT_TRUE (writer.Close());
        }
        ::umask (previous);
        struct stat info {};
        ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
        // Masking with 0777 removes the file type, which st_mode holds as well.
        EXPECT_EQ (info.st_mode & 0777, mode) << std::oct << mask;
    }
}

// WAV, AIFF and MP3 takes are the user's music too.
TEST (RecordingOverAFile, PcmAndMp3TakesFollowTheUmask)
{
    for (const auto& kind : kWriters)
    {
        riffolo::test::TempFolder temp;
        for (const auto& [mask, mode] : { std::pair<mode_t, unsigned> { 0002, 0664u }, { 0077, 0600u } })
        {
            const auto target = temp / ("take" + juce::String ((int) mask) + kind.extension);
            // As in the AAC test, nothing may leave the loop before the mask is restored, so the
            // checks up to there are EXPECTs. The file is made and closed under the mask, since
            // MP3 is encoded only at close.
            const auto previous = ::umask (mask);
            {
                auto writer = kind.make();
                EXPECT_EQ (writer->OpenFile (wide (target).c_str(), 44100, 16, 2, 0), 0) << kind.extension;
                writeTone (*writer, 4410);
                EXPECT_EQ (writer->CloseFile(), 0) << kind.extension;
            }
            ::umask (previous);
            struct stat info {};
            ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0) << kind.extension;
            EXPECT_EQ (info.st_mode & 0777, mode) << kind.extension << " " << std::oct << mask;
        }
    }
}
