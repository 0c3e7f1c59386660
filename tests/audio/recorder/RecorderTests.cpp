#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "audio/recorder/CRFRawPcmAudioRecorder.h"
#include "audio/recorder/CRFWavAudioRecorder.h"
#include "testing/audio/RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace recordingtest;

namespace
{
// Records the sizes of the blocks the writer thread hands over.
class BlockLog : public CRFAudioRecorder
{
public:
    // A length of 0.0 minutes means no limit. The path is a dummy because Write keeps the frames
    // in memory.
    BlockLog() : CRFAudioRecorder ("unused", 44100.0, 2, 0.0) {}
    // The output is closed here, while Write, Close and the members they use still exist. By the
    // time the base destructor runs, virtual calls no longer reach this class.
    ~BlockLog() override { CloseOutput(); }
    bool IsSuccessfullyCreated() const override { return true; }

    // Returns a copy taken under the lock, because the test polls this while the writer thread
    // appends.
    std::vector<int> Blocks() const
    {
        const juce::ScopedLock hold (m_lock);
        return m_blocks;
    }

    // The test reads this without the lock, so it may do so only after Stop has ended the writer
    // thread.
    std::vector<float> left;

protected:
    // Keeps the left channel only, which is enough to show that frames arrive complete and in
    // order. Returning true reports the block as written.
    bool Write (float** channels, int frames) override
    {
        const juce::ScopedLock hold (m_lock);
        m_blocks.push_back (frames);
        left.insert (left.end(), channels[0], channels[0] + frames);
        return true;
    }
    bool Close() override { return true; }

private:
    juce::CriticalSection m_lock;
    std::vector<int> m_blocks;
};

// The vector has no lock: the recorder's thread appends to it, and the test reads it once that
// thread has ended.
struct CommandLog : CRFRecorderCommandSink
{
    void PostRecorderCommand (int id) override { commands.push_back (id); }
    std::vector<int> commands;
};

// Reads four bytes with no range check, so callers first make sure that the block holds at least
// the 44 header bytes.
juce::uint32 le32 (const juce::MemoryBlock& bytes, size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + offset);
}
} // namespace

TEST (AudioRecorder, FactoryTakesOnlyTheExactFormatNames)
{
    riffolo::test::TempFolder folder;
    struct { const char* name; bool made; } cases[] {
        { "PCM", true }, { "WAVE", true }, { "AIFF", true }, { "AAC", true }, { "MP3", true },
        { "wav", false }, { "Wave", false }, { "pcm", false }, { "WMA", false }, { "", false },
    };
    for (const auto& c : cases)
    {
        auto recorder = RFCreateAudioRecorder (c.name, (folder / (juce::String ("take-") + c.name)).getFullPathName(), 44100.0, 2, 360.0);
        EXPECT_EQ (recorder != nullptr, c.made) << c.name;
        if (recorder != nullptr)
        {
            // The factory leaves the thread stopped. Other tests rely on this to fill the ring
            // before anything drains it.
            EXPECT_FALSE (recorder->isThreadRunning()) << c.name;
        }
    }

    // No folder to write into: nothing is made, for any format.
    for (const char* name : { "PCM", "WAVE", "AIFF", "AAC", "MP3" })
        EXPECT_EQ (RFCreateAudioRecorder (name, (folder / "missing/take").getFullPathName(), 44100.0, 2, 360.0), nullptr) << name;
}

TEST (AudioRecorder, LengthLimitStopsPushAndPostsCommandOnce)
{
    riffolo::test::TempFolder folder;
    auto recorder = RFCreateAudioRecorder ("PCM", (folder / "a.pcm").getFullPathName(), 44100.0, 2, 360.0);
    ASSERT_NE (recorder, nullptr);
    // 360 minutes * 60 * 44100 frames = 952560000, which still fits a signed 32-bit integer.
    EXPECT_EQ (recorder->GetMaxFrames(), 952560000);
    EXPECT_EQ (RFCreateAudioRecorder ("PCM", (folder / "b.pcm").getFullPathName(), 44100.0, 2, 0.0)->GetMaxFrames(), 0);

    // 0.25 minutes at 100 frames per second: 1500 frames.
    CommandLog log;
    // The sink is shared by all recorders and points to a local, so it is set back to null before
    // log goes away.
    CRFAudioRecorder::SetCommandSink (&log);
    const auto path = folder / "limited.pcm";
    recorder = RFCreateAudioRecorder ("PCM", path.getFullPathName(), 100.0, 2, 0.25);
    ASSERT_EQ (recorder->GetMaxFrames(), 1500);
    const Block block = ramp (2, 1000, 0);
    // Of 1500 frames the first push takes 1000, the second only the 500 that are left, and the
    // third none. The limit counts as reached when the last allowed frame is accepted, even though
    // no thread has run yet.
    EXPECT_EQ (recorder->Push (block.pointers(), 1000), 1000);
    EXPECT_FALSE (recorder->IsLimitReached());
    EXPECT_EQ (recorder->Push (block.pointers(), 1000), 500);
    EXPECT_TRUE (recorder->IsLimitReached());
    EXPECT_EQ (recorder->Push (block.pointers(), 1000), 0);

    // The thread posts the command, drains and ends by itself; a later Stop returns at once.
    recorder->Start();
    ASSERT_TRUE (waitFor ([&] { return ! recorder->isThreadRunning(); }));
    recorder->Stop();
    recorder.reset();
    CRFAudioRecorder::SetCommandSink (nullptr);
    // Two pushes ran into the limit, yet the command arrives once.
    EXPECT_EQ (log.commands, std::vector<int> { 200 });
    // 1500 frames of two channels and two bytes each: 6000 bytes.
    EXPECT_EQ (path.getSize(), 1500 * 2 * 2);
}

TEST (AudioRecorder, UnlimitedRecorderNeverReachesALimit)
{
    riffolo::test::TempFolder folder;
    auto recorder = RFCreateAudioRecorder ("PCM", (folder / "a.pcm").getFullPathName(), 44100.0, 1, 0.0);
    const Block block = ramp (1, 8192, 0);
    recorder->Start();
    long total = 0;
    for (int i = 0; i < 40; ++i)
    {
        // Waiting for room for the whole block lets the total be exact. The 40 blocks are 327680
        // frames, five times the 65536 that the stereo ring in the full-ring test accepts.
        ASSERT_TRUE (waitFor ([&] { return recorder->GetFreeFrames() >= 8192; }));
        total += recorder->Push (block.pointers(), 8192);
    }
    EXPECT_EQ (total, 40 * 8192);
    EXPECT_FALSE (recorder->IsLimitReached());
}

// Values beyond full scale, infinity included, clamp to 32767 or -32767, so -32768 does not occur,
// and NaN becomes silence. Half of 32767 is 16383.5 and comes out as 16383, for -0.5 as -16383:
// the fraction is dropped toward zero, which treats both signs alike.
TEST (AudioRecorder, SamplesBecomeSymmetricSixteenBitValues)
{
    struct { float in; short out; } cases[] {
        { 1.5f, 32767 }, { -1.5f, -32767 }, { 1.0f, 32767 }, { -1.0f, -32767 }, { 0.99999f, 32767 },
        { -0.00001f, 0 }, { 0.5f, 16383 }, { -0.5f, -16383 }, { 0.0f, 0 },
        { std::numeric_limits<float>::infinity(), 32767 }, { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFRawPcmAudioRecorder::ConvertSample (c.in), c.out) << c.in;
}

TEST (AudioRecorder, FullRingTakesWhatFitsAndNoMore)
{
    riffolo::test::TempFolder folder;
    const auto path = folder / "full.pcm";
    auto recorder = RFCreateAudioRecorder ("PCM", path.getFullPathName(), 44100.0, 2, 360.0);
    const Block block = ramp (2, 70000, 0);
    // With no thread draining it, the ring takes 65536 of the 70000 frames and refuses the last
    // 4464. Push reports a partial result instead of overwriting older frames.
    EXPECT_EQ (recorder->Push (block.pointers(), 70000), 65536);
    EXPECT_EQ (recorder->Push (block.pointers(), 10), 0);
    EXPECT_EQ (recorder->GetFreeFrames(), 0);

    // A recorder whose thread never ran writes nothing of what it holds.
    recorder.reset();
    EXPECT_EQ (path.getSize(), 0);
}

TEST (AudioRecorder, WriterWritesFullBlocksAndDrainsTheRestAtStop)
{
    // A block of 1024 leaves the ring only while more than 1024 frames wait. With 1025 one block
    // goes and 1 frame stays; with 3000 two blocks go and 952 stay for Stop to write.
    struct { int pushed; std::vector<int> beforeStop; std::vector<int> all; } cases[] {
        { 1024, {}, { 1024 } },
        { 1025, { 1024 }, { 1024, 1 } },
        { 3000, { 1024, 1024 }, { 1024, 1024, 952 } },
    };
    for (const auto& c : cases)
    {
        BlockLog recorder;
        const Block block = ramp (2, c.pushed, 0);
        // Pushed before Start, so the writer finds the full amount at once and the block sizes do
        // not depend on timing.
        recorder.Push (block.pointers(), c.pushed);
        recorder.Start();
        // Waits for the least number of blocks expected; the comparison after it rejects one too
        // many.
        ASSERT_TRUE (waitFor ([&] { return recorder.Blocks().size() >= c.beforeStop.size(); }));
        // No more than one block waiting: the writer leaves it in the ring until Stop.
        EXPECT_EQ (recorder.Blocks(), c.beforeStop) << c.pushed;
        recorder.Stop();
        EXPECT_EQ (recorder.Blocks(), c.all) << c.pushed;
        EXPECT_EQ (recorder.left, block.channels[0]) << c.pushed;
    }
}

TEST (AudioRecorder, SamplesSurviveManyTripsAroundTheRing)
{
    // The importer's way: wait for room before each chunk, so nothing is lost.
    riffolo::test::TempFolder folder;
    const auto path = folder / "long.pcm";
    constexpr int kFrames = 300000;
    const Block audio = ramp (2, kFrames, 0);
    {
        auto recorder = RFCreateAudioRecorder ("PCM", path.getFullPathName(), 44100.0, 2, 360.0);
        recorder->Start();
        for (int position = 0; position < kFrames;)
        {
            // 7919 does not divide 65536, so chunks reach the ring's end at shifting positions and
            // get split there. The last chunk is shorter: 37 full ones make 293003 frames and
            // leave 6997.
            const int n = std::min (7919, kFrames - position);
            // The writer may hold back up to 1024 frames until it is stopped, but that still
            // leaves 64512 free, so the wait for one chunk can be met.
            ASSERT_TRUE (waitFor ([&] { return recorder->GetFreeFrames() >= n; }));
            const float* chunk[2] { audio.channels[0].data() + position, audio.channels[1].data() + position };
            ASSERT_EQ (recorder->Push (chunk, n), n);
            position += n;
        }
        // Destroying a running recorder writes everything pushed before the file closes.
    }
    EXPECT_EQ (readRawPcm (path), toSixteenBit (audio));
}

TEST (AudioRecorder, WaveFileOfHundredFramesIsExact)
{
    riffolo::test::TempFolder folder;
    for (int channels : { 1, 2 })
    {
        const auto path = folder / ("hundred" + juce::String (channels) + ".wav");
        const Block block = ramp (channels, 100, 3);
        {
            auto recorder = RFCreateAudioRecorder ("WAVE", path.getFullPathName(), 44100.0, channels, 360.0);
            // The frames wait in the ring until Start. 100 is less than one block, so they reach
            // the file only through the drain at Stop.
            recorder->Push (block.pointers(), 100);
            recorder->Start();
            recorder->Stop();
            EXPECT_FALSE (recorder->HasWriteError());
        }
        juce::MemoryBlock bytes;
        ASSERT_TRUE (path.loadFileAsData (bytes));
        const auto data = static_cast<juce::uint32> (100 * channels * 2);
        // In stereo 100 frames are 400 bytes, so the file has 444. The size at offset 4 leaves out
        // the first 8 bytes and reads 436; offset 40 holds the 400 of the samples alone.
        ASSERT_EQ (bytes.getSize(), 44 + data);
        EXPECT_EQ (le32 (bytes, 4), 36 + data);
        EXPECT_EQ (le32 (bytes, 40), data);
        EXPECT_EQ (juce::MemoryBlock (bytes.getData(), 44), CRFWavAudioRecorder::MakeHeader (44100.0, channels, data));
        EXPECT_EQ (le32 (bytes, 24), 44100u);
        // Bytes per second: 88200 for mono, 176400 for stereo.
        EXPECT_EQ (le32 (bytes, 28), 44100u * (juce::uint32) channels * 2u);

        // The project's own reader sees the same samples.
        std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (path.getFullPathName().toWideCharPointer()));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->GetNumSamples(), 100);
        EXPECT_EQ (readInput (*reader, channels), toSixteenBit (block));
    }

    const auto empty = folder / "empty.wav";
    // Never started and given no frames, the recorder must still leave a valid header when
    // destroyed, with 0 bytes of samples and 36 as the outer size.
    RFCreateAudioRecorder ("WAVE", empty.getFullPathName(), 44100.0, 2, 360.0).reset();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (empty.loadFileAsData (bytes));
    ASSERT_EQ (bytes.getSize(), 44u);
    EXPECT_EQ (le32 (bytes, 4), 36u);
    EXPECT_EQ (le32 (bytes, 40), 0u);
}

TEST (AudioRecorder, RawCaptureIsInterleavedLittleEndian)
{
    riffolo::test::TempFolder folder;
    const auto path = folder / "raw.pcm";
    Block block (2, 2);
    block.channels[0] = { 0.5f, -1.0f };
    block.channels[1] = { 1.0f, -0.5f };
    {
        auto recorder = RFCreateAudioRecorder ("PCM", path.getFullPathName(), 44100.0, 2, 360.0);
        recorder->Push (block.pointers(), 2);
        // No Stop here: leaving the scope destroys the running recorder, which writes both frames.
        recorder->Start();
    }
    juce::MemoryBlock bytes;
    path.loadFileAsData (bytes);
    // Left and right alternate, low byte first. 0.5 is 16383 or 0x3FFF, stored FF 3F; 1.0 is
    // 0x7FFF; then -1.0 is -32767 or 0x8001, stored 01 80; and -0.5 is 0xC001.
    const unsigned char expected[] { 0xFF, 0x3F, 0xFF, 0x7F, 0x01, 0x80, 0x01, 0xC0 };
    EXPECT_EQ (bytes, juce::MemoryBlock (expected, sizeof (expected)));
}

TEST (AudioRecorder, EveryFormatReadsBackWithItsLength)
{
    riffolo::test::TempFolder folder;
    // One second at 44100, which is why the probe must report 1.0 seconds.
    constexpr int kFrames = 44100;
    const Block audio = tone (2, kFrames);
    // The library's AIFF writer rounds floats to the nearest step where the recorder truncates.
    struct { const char* format; const char* file; const char* codec; bool exact; int steps; } cases[] {
        { "WAVE", "t.wav", "pcm_s16le", true, 0 }, { "AIFF", "t.aif", "pcm_s16be", true, 1 },
        { "AAC", "t.m4a", "aac", false, 0 }, { "MP3", "t.mp3", "mp3", false, 0 },
    };
    for (const auto& c : cases)
    {
        const auto path = folder / c.file;
        {
            auto recorder = RFCreateAudioRecorder (c.format, path.getFullPathName(), 44100.0, 2, 360.0);
            ASSERT_NE (recorder, nullptr) << c.format;
            recorder->Start();
            pushAll (*recorder, audio);
            recorder->Stop();
            EXPECT_FALSE (recorder->HasWriteError()) << c.format;
        }
        const Probe probe = ffprobe (path);
        EXPECT_EQ (probe.codec, c.codec) << c.format;
        EXPECT_EQ (probe.channels, 2) << c.format;
        EXPECT_EQ (probe.sampleRate, 44100) << c.format;
        // One frame lasts about 0.0000227 seconds, so 1e-6 leaves no room for even a single frame
        // too many or too few. The lossy formats may be off by 0.05 seconds, or 2205 frames.
        EXPECT_NEAR (probe.seconds, 1.0, c.exact ? 1e-6 : 0.05) << c.format;

        std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (path.getFullPathName().toWideCharPointer()));
        ASSERT_NE (reader, nullptr) << c.format;
        if (c.exact)
        {
            EXPECT_EQ (reader->GetNumSamples(), kFrames) << c.format;
            // Compares the largest difference between samples, in 16-bit steps: WAVE must match
            // exactly, AIFF may differ by one.
            EXPECT_LE (maxDifference (readInput (*reader, 2), toSixteenBit (audio)), c.steps) << c.format;
        }
        else
        {
            EXPECT_NEAR ((double) reader->GetNumSamples(), kFrames, 2048) << c.format;
            // Lossy coding changes single samples, so only the likeness of the whole signal is
            // tested.
            EXPECT_GT (correlation (readInput (*reader, 2), toSixteenBit (audio)), 0.9) << c.format;
        }
    }
}

TEST (AudioRecorder, FullDiskIsReportedAndHeaderCountsOnlyWhatIsOnDisk)
{
    riffolo::test::TempFolder folder;
    const auto path = folder / "full.wav";
    const Block audio = ramp (2, 44100, 0);
    {
        // Leaves room for the header and 10000 bytes, while the audio needs 176400, so writing
        // fails partway. The limit outlives the recorder, which means that the file is also closed
        // under it.
        FileSizeLimit limit (44 + 10000);
        auto recorder = RFCreateAudioRecorder ("WAVE", path.getFullPathName(), 44100.0, 2, 360.0);
        ASSERT_NE (recorder, nullptr);
        recorder->Start();
        pushAll (*recorder, audio);
        recorder->Stop();
        EXPECT_TRUE (recorder->HasWriteError());
        recorder.reset();
    }
    juce::MemoryBlock bytes;
    path.loadFileAsData (bytes);
    ASSERT_GE (bytes.getSize(), 44u);
    const juce::uint32 data = le32 (bytes, 40);
    // A block cut off by the limit may leave bytes that the header does not count, so the file may
    // be longer than the header says but not shorter.
    EXPECT_LE (44 + data, bytes.getSize());
    EXPECT_EQ (le32 (bytes, 4), 36 + data);
    // The counted data must end on a whole stereo frame of 4 bytes.
    EXPECT_EQ (data % 4, 0u);
}
