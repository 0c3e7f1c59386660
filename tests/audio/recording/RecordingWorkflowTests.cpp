/*
 * Drives the recording workflow end to end without a sound card, then tests its naming, its
 * settings and the temporary folders. A Rig owns a CRFAudioPlayerRecording, which calls back into
 * a Host that logs what is asked of it, so a test can compare the order of calls as plain strings.
 * Audio enters through masterOutputRecording, either from Rig::push on the test thread or from a
 * Device thread; stopping turns the capture into a take that the Host receives through ImportTake.
 * The temporary root is state shared by the whole process, so whoever sets it has to reset it
 * before its folder goes away.
 */
#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/MetadataTag.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "testing/audio/RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

using namespace recordingtest;

namespace
{
// A song with a fixed path that answers only the "Name" attribute and drops writes. A default
// juce::Uuid is random, so two Songs built from the same path still differ by id, and a lookup by
// id finds one particular object rather than an equal one.
class Song : public CRFAudioPlayerSong
{
public:
    explicit Song (juce::String path, juce::String name = {}) : m_path (std::move (path)), m_name (std::move (name)) {}
    juce::String GetPath() const override { return m_path; }
    juce::Uuid GetID() const override { return m_id; }
    juce::Uuid GetOriginalID() const override { return m_original; }
    juce::var GetAttribute (const juce::String& name) const override { return name == "Name" ? juce::var (m_name) : juce::var(); }
    void SetAttribute (const juce::String&, const juce::var&) override {}

private:
    juce::String m_path, m_name;
    juce::Uuid m_id, m_original;
};

// The song player, engine, library and views as the recording sees them, keeping a log.
class Host : public CRFRecordingHost
{
public:
    bool IsPlaying() override { return playing; }
    void PrepareStart() override { log.add ("prepare"); }
    double GetStartPosition() override { return 12.5; }
    void Stop() override { playing = false; log.add ("stop"); }
    std::shared_ptr<CRFAudioPlayerSong> GetSong() override { return song; }
    // The new song is stored even when loadFails makes the call report failure, so a test can tell
    // whether the recorder cleared it afterwards. Setting null returns false too, but it is no
    // failed load: it is logged as "song none".
    bool SetSong (std::shared_ptr<CRFAudioPlayerSong> s, bool) override
    {
        log.add ("song " + (s != nullptr ? s->GetPath() : juce::String ("none")));
        const bool fails = loadFails && s != nullptr;
        song = std::move (s);
        return song != nullptr && ! fails;
    }
    const MetadataTag* GetSongMetadata() override { return song != nullptr ? &metadata : nullptr; }
    void StartCountIn() override { log.add ("count-in"); }
    void StopCountIn() override { log.add ("count-in off"); }
    bool IsPartExtractionBypassed() override { return bypassed; }
    void SetPartExtractionBypassed (bool b) override { bypassed = b; }
    // The file is noted before the failure is decided, so imported counts attempts, not successes.
    // A test with importFails set still finds one entry there.
    std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file) override
    {
        imported.push_back (file);
        return importFails ? nullptr : std::make_shared<Song> (file.getFullPathName());
    }
    // Only the first id is compared. Setting original to null therefore plays a song that was
    // removed from the library, whatever id is asked for.
    std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid&) override
    {
        return original != nullptr && original->GetID() == id ? original : nullptr;
    }
    void ShowPreviewControls() override { log.add ("preview controls"); }
    void AlertTakeKept (const juce::String& message) override { alerts.add (message); }

    bool playing = false;
    bool bypassed = false;
    bool importFails = false;
    bool loadFails = false;
    std::shared_ptr<CRFAudioPlayerSong> song, original;
    MetadataTag metadata;
    juce::StringArray log, alerts;
    std::vector<juce::File> imported;
};

// Delivers blocks as an audio device would, from a thread of its own.
class Device
{
public:
    explicit Device (CRFAudioPlayerRecording& recording) : m_recording (recording), m_audio (tone (2, 44100 * 4)) {}
    // Joining here matters when a failed ASSERT leaves the test early: destroying a std::thread
    // that is still joinable ends the process. A second Stop does no harm, as the thread is no
    // longer joinable after the first.
    ~Device() { Stop(); }

    void Start()
    {
        // Set before the thread exists, since the loop tests it first and would otherwise end
        // without delivering a block.
        m_running = true;
        m_thread = std::thread ([this] {
            // The modulus keeps a whole block inside the tone. With 176400 frames it is 176144:
            // after position 176128 comes 176384 % 176144 = 240, and since position stays below
            // 176144, the 256 frames read from there end before the tone does.
            for (int position = 0; m_running; position = (position + 256) % (m_audio.frames() - 256))
            {
                const float* block[2] { m_audio.channels[0].data() + position, m_audio.channels[1].data() + position };
                m_recording.masterOutputRecording (block, 2, 256);
                // Counted only after the recorder has returned, so a rise in the count means
                // finished calls. Of 21 blocks counted after a reading, at most one had begun
                // before it.
                ++m_blocks;
                std::this_thread::yield();
            }
        });
    }
    void Stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    long blocks() const { return m_blocks; }

private:
    CRFAudioPlayerRecording& m_recording;
    Block m_audio;
    std::atomic<bool> m_running { false };
    std::atomic<long> m_blocks { 0 };
    std::thread m_thread;
};

// One recorder with its surroundings in fresh folders. Member order matters: recording is declared
// last, so it is destroyed first, while the host and the progress host it was given still exist.
struct Rig
{
    Rig()
    {
        // Comes before anything is armed, so that captures land in the test's folder. The setting
        // is static, so with two Rigs alive the one built last decides it.
        CRFTemporaryFolder::SetRootForTests (temp.get());
        recording.SetRecordingsFolder (music / "My Recordings");
        recording.SetProgressHost (&progress);
        // The name carries an extension on purpose: the tests expect takes to start with "Blue
        // Rain ", which fails if ".wav" is left in the name.
        host.original = std::make_shared<Song> ("/music/song.wav", "Blue Rain.wav");
        host.song = host.original;
        host.metadata.SetMetadataText (MetadataTag::Title, "Blue Rain", true);
    }
    // Runs before the members are destroyed, so the root no longer points at temp when that folder
    // is removed.
    ~Rig() { CRFTemporaryFolder::SetRootForTests ({}); }

    // Pushes exactly frames frames, as the audio callback would while recording, never further
    // ahead of the writer than its ring holds.
    void push (int frames)
    {
        const Block audio = tone (2, frames);
        // The recorder must be armed by now, as the capture file is what the loop below watches to
        // pace itself.
        const juce::File capture = recording.GetCaptureFile();
        for (int position = 0; position < frames; position += 512)
        {
            // The last block may be short: 44100 frames make 86 blocks of 512 and one of 68.
            const int n = std::min (512, frames - position);
            const float* block[2] { audio.channels[0].data() + position, audio.channels[1].data() + position };
            // A frame takes 4 bytes in the capture, two channels of 16 bits. Up to position 32768
            // the bound is zero or less and nothing is waited for; at 33280 the file must hold
            // (33280 - 32768) * 4 = 2048 bytes. A failed ASSERT leaves only push, not the calling
            // test, and is allowed here because push returns void.
            ASSERT_TRUE (waitFor ([&] { return capture.getSize() >= (juce::int64) (position - 32768) * 4; }));
            recording.masterOutputRecording (block, 2, n);
        }
    }

    riffolo::test::TempFolder temp, music;
    Host host;
    CRFBlockingProgressHost progress;
    CRFAudioPlayerRecording recording { host };
};

// Length in frames rather than single samples: a stereo take of 88200 frames is expected to give
// 88200. A file that no reader opens gives -1, which cannot pass for an empty take.
long long lengthOf (const juce::File& file)
{
    std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()));
    return reader != nullptr ? reader->GetNumSamples() : -1;
}
} // namespace

// Walks one take through its whole life, then a retake, with a new Rig for each format so that
// names and logs start clean. The log is cleared before each step under test, which makes every
// comparison cover the calls of that step alone.
TEST (RecordingWorkflow, ArmCountInRecordStopConvertImportPreviewForEveryFormat)
{
    // Formats 0 and 1 hold plain samples, so their length has to match to the frame. AAC and MP3
    // code audio in blocks of fixed size and may pad the ends, so they are given a tolerance of
    // 2048 frames.
    struct { int format; const char* extension; const char* codec; } cases[] {
        { 0, ".wav", "pcm_s16le" }, { 1, ".aif", "pcm_s16be" }, { 2, ".m4a", "aac" }, { 3, ".mp3", "mp3" },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.recording.SetSettings ({ c.format, 4 });
        rig.host.bypassed = false;

        // The record key while stopped: armed, counting in, playback prepared.
        rig.recording.ToggleRecording();
        EXPECT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
        EXPECT_EQ (rig.host.log, juce::StringArray ("count-in", "prepare"));
        const juce::File capture = rig.recording.GetCaptureFile();
        EXPECT_TRUE (capture.isAChildOf (CRFTemporaryFolder::GetCaptures()));

        // The count-in ends and the player plays: the capture starts at the play position.
        rig.recording.OnPlay();
        // The Host does not start playing by itself; the test has to set this to match the OnPlay
        // it has just sent.
        rig.host.playing = true;
        EXPECT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);
        EXPECT_DOUBLE_EQ (rig.recording.getRecordingStartPosition(), 12.5);

        // 88200 frames, two seconds at 44100 Hz, the figure that the length checks below come back
        // to.
        rig.push (2 * 44100);
        rig.host.log.clear();
        rig.recording.StopRecording();

        EXPECT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusOff);
        EXPECT_TRUE (rig.host.alerts.isEmpty()) << rig.host.alerts.joinIntoString ("\n");
        // An ASSERT, because the next line indexes the first entry.
        ASSERT_EQ (rig.host.imported.size(), 1u) << c.format;
        const juce::File take = rig.host.imported[0];
        EXPECT_TRUE (take.isAChildOf (rig.music / "My Recordings"));
        EXPECT_TRUE (take.getFileName().startsWith ("Blue Rain ")) << take.getFileName();
        EXPECT_EQ (take.getFileExtension(), c.extension);
        EXPECT_EQ (rig.recording.getLastTakeFile(), take);
        EXPECT_TRUE (rig.recording.isLastTakeFinalized());
        // The raw capture goes only after a take was made and imported; the failure test below
        // checks that it stays otherwise.
        EXPECT_FALSE (capture.exists());

        // Read back by the project's readers and by ffprobe.
        if (c.format <= 1)
            EXPECT_EQ (lengthOf (take), 2 * 44100);
        else
            EXPECT_NEAR ((double) lengthOf (take), 2.0 * 44100, 2048.0);
        // A second opinion from outside the project's own readers. The 0.05 seconds allowed are
        // 2205 frames, slightly more than the 2048 allowed above.
        const Probe probe = ffprobe (take);
        EXPECT_EQ (probe.codec, c.codec);
        EXPECT_NEAR (probe.seconds, 2.0, 0.05);

        // Previewing: stopped, the take loaded, heard without part extraction.
        EXPECT_TRUE (rig.recording.IsPreviewing());
        // The order is part of the contract: playback stops before the song is replaced, and the
        // preview controls appear only once the take is loaded.
        EXPECT_EQ (rig.host.log, juce::StringArray (juce::String ("stop"), "song " + take.getFullPathName(), juce::String ("preview controls"), juce::String ("count-in off")));
        EXPECT_TRUE (rig.host.bypassed);

        // Keep: the workflow leaves the preview and the song comes back with its part extraction.
        rig.host.log.clear();
        // Succeeds because host.original still has the id of the song that was loaded before the
        // take, so FindSong can hand it back.
        EXPECT_TRUE (rig.recording.exitPreview());
        EXPECT_FALSE (rig.recording.IsPreviewing());
        EXPECT_FALSE (rig.host.bypassed);
        EXPECT_EQ (rig.host.log, juce::StringArray ("stop", "song /music/song.wav"));

        // Retake in the same minute: the second take's name carries "-1".
        rig.recording.ToggleRecording();
        rig.recording.OnPlay();
        rig.push (44100 / 2);
        rig.recording.StopRecording();
        ASSERT_EQ (rig.host.imported.size(), 2u);
        const juce::String second = rig.host.imported[1].getFileNameWithoutExtension();
        // Take names carry the time, so if the clock moved on to another minute between the two
        // takes, the second has a name of its own and needs no suffix. The check is then skipped
        // instead of failing by chance.
        if (second.startsWith (take.getFileNameWithoutExtension()))
        {
            EXPECT_EQ (second, take.getFileNameWithoutExtension() + "-1");
        }
    }
}

// Leaving the preview when the song from before the take is gone (removed, or its file no longer
// plays) reports it and leaves no song rather than the take in its place; without a song before
// the take there is nothing to miss.
TEST (RecordingWorkflow, ExitPreviewReportsASongThatCannotComeBack)
{
    // gone makes FindSong return null, unplayable makes SetSong report failure, and none starts
    // without any song. Only the last one lets exitPreview return true.
    enum class Before { gone, unplayable, none };
    for (const auto before : { Before::gone, Before::unplayable, Before::none })
    {
        Rig rig;
        if (before == Before::none)
            rig.host.song = rig.host.original = nullptr;
        rig.recording.ToggleRecording();
        rig.recording.OnPlay();
        rig.host.playing = true;
        rig.push (44100 / 4);
        rig.recording.StopRecording();
        ASSERT_TRUE (rig.recording.IsPreviewing());

        // Both faults are set only after the preview has begun. With loadFails set any earlier,
        // loading the take itself would fail as well.
        if (before == Before::gone)
            rig.host.original = nullptr;
        if (before == Before::unplayable)
            rig.host.loadFails = true;
        rig.host.log.clear();
        const bool back = rig.recording.exitPreview();
        EXPECT_EQ (back, before == Before::none) << (int) before;
        EXPECT_FALSE (rig.recording.IsPreviewing());
        // For the unplayable song this takes one more step from the recorder: the Host keeps a
        // song whose load failed, so it is null here only if SetSong was called again with null.
        EXPECT_EQ (rig.host.song, nullptr);
    }
}

// What the record key does depends on the state: stopped, it arms and counts in; during the
// count-in it cancels; while recording it is ignored; with the player already running it records
// at once.
TEST (RecordingWorkflow, RecordKeyDuringCountInCancelsAndLeavesNoFile)
{
    Rig rig;
    rig.recording.ToggleRecording();
    const juce::File capture = rig.recording.GetCaptureFile();
    // The capture file exists from the moment of arming, not from the first audio, which is why
    // cancelling has a file to remove.
    EXPECT_TRUE (capture.existsAsFile());
    rig.recording.ToggleRecording();
    EXPECT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusOff);
    EXPECT_FALSE (capture.exists());
    EXPECT_TRUE (rig.host.imported.empty());
    EXPECT_FALSE (rig.recording.isLastTakeFinalized());

    // While recording the key changes nothing.
    rig.recording.ToggleRecording();
    rig.recording.OnPlay();
    rig.recording.ToggleRecording();
    EXPECT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);

    // Pressed while playing, recording starts at once.
    Rig playing;
    // No OnPlay is sent to this Rig, so the recording status can only come from the key itself
    // finding the player running.
    playing.host.playing = true;
    playing.recording.ToggleRecording();
    EXPECT_EQ (playing.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);
}

// Without a running device no block reaches the recorder: Stop makes no take and says why; a
// count-in cancelled before the take started says nothing.
TEST (RecordingWorkflow, ATakeNoAudioReachedSaysWhyAtStop)
{
    Rig rig;
    // Goes through the steps directly and never calls push, so the recording starts but stays
    // empty.
    rig.recording.StandByRecording (false);
    rig.recording.StartRecording();
    ASSERT_EQ (rig.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusRecording);
    const juce::File capture = rig.recording.GetCaptureFile();
    rig.recording.StopRecording();
    EXPECT_FALSE (capture.exists());
    EXPECT_TRUE (rig.host.imported.empty());
    EXPECT_FALSE (rig.recording.isLastTakeFinalized());
    ASSERT_EQ (rig.host.alerts.size(), 1);
    EXPECT_EQ (rig.host.alerts[0], CRFAudioPlayerRecording::kNothingRecordedMessage);

    Rig cancelled;
    // StartRecording is left out here, and that is the whole difference: stopping from stand-by
    // counts as a cancel, not as a take that failed.
    cancelled.recording.StandByRecording (false);
    cancelled.recording.StopRecording();
    EXPECT_TRUE (cancelled.host.alerts.isEmpty());
}

// Each row breaks a different stage after a good recording. In all of them the capture must
// survive complete, and the one alert must contain its path, since that file is then all the user
// has left of the take.
TEST (RecordingWorkflow, FailedConversionKeepsTheCaptureAndSaysWhere)
{
    // The capture takes 44100 * 4 = 176400 bytes and the size limit below is 176416. The same
    // samples as a WAVE file need a header of 44 bytes, 176444 in all, so the capture fits and the
    // take does not.
    constexpr int kFrames = 44100;
    struct { const char* why; int format; bool fullDisk; bool noFolder; bool cancel; bool importFails; } cases[] {
        { "full disk", 0, true, false, false, false },
        { "full disk", 1, true, false, false, false },
        { "no recordings folder", 2, false, true, false, false },
        { "cancelled", 3, false, false, true, false },
        { "not imported", 0, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.recording.SetSettings ({ c.format, 0 });
        rig.host.importFails = c.importFails;
        // Answers true whenever it is asked, which makes the conversion end as cancelled.
        CRFBlockingProgressHost cancelling ([] (const CRFProgressJob&) { return true; });
        if (c.cancel)
            rig.recording.SetProgressHost (&cancelling);

        rig.recording.ToggleRecording();
        rig.recording.OnPlay();
        rig.push (kFrames);
        const juce::File capture = rig.recording.GetCaptureFile();
        // In the noFolder case a plain file takes the folder's name, so no directory can be
        // created there. It is put in place after the recording, as the folder is first needed
        // when the take is converted.
        const juce::File folder = rig.music / "My Recordings";
        if (c.noFolder)
            folder.replaceWithText ("a file where the folder should be");
        {
            // Room for the capture, not for the converted take.
            std::unique_ptr<FileSizeLimit> limit (c.fullDisk ? new FileSizeLimit (kFrames * 4 + 16) : nullptr);
            // The limit object lives only inside these braces, so the checks that follow are not
            // subject to it.
            rig.recording.StopRecording();
        }

        EXPECT_FALSE (rig.recording.isLastTakeFinalized()) << c.why;
        EXPECT_FALSE (rig.recording.IsPreviewing()) << c.why;
        EXPECT_TRUE (capture.existsAsFile()) << c.why;
        // Exactly the pushed samples with no header: nothing was lost at the end and nothing was
        // cut off by the failed conversion.
        EXPECT_EQ (capture.getSize(), kFrames * 4) << c.why;
        ASSERT_EQ (rig.host.alerts.size(), 1) << c.why;
        EXPECT_TRUE (rig.host.alerts[0].contains (capture.getFullPathName())) << rig.host.alerts[0];
        EXPECT_EQ (rig.recording.GetCaptureFile(), capture);
        // A failed import is left out because its conversion succeeded: the Host has noted the
        // file by then. In the other cases no half-written take may remain in the recordings
        // folder.
        if (! c.importFails)
        {
            EXPECT_TRUE (rig.host.imported.empty()) << c.why;
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0) << c.why;
        }
    }
}

TEST (RecordingWorkflow, StopWhileTheAudioThreadPushes)
{
    // Where the stop falls within a block depends on thread timing, so several rounds give
    // different interleavings a chance.
    for (int round = 0; round < 5; ++round)
    {
        Rig rig;
        rig.recording.SetSettings ({ 0, 0 });
        // Declared after rig, so its thread is joined before the recorder it calls is destroyed,
        // also when an ASSERT returns early.
        Device device (rig.recording);
        // Started before arming, so blocks arrive in each state: off, counting in, recording and
        // stopped.
        device.Start();
        rig.recording.ToggleRecording();
        rig.recording.OnPlay();
        const long start = device.blocks();
        ASSERT_TRUE (waitFor ([&] { return device.blocks() > start + 20; }));
        rig.recording.StopRecording();
        // Blocks after the stop find nothing to push into.
        const long after = device.blocks();
        ASSERT_TRUE (waitFor ([&] { return device.blocks() > after + 20; }));
        device.Stop();
        EXPECT_EQ (rig.host.imported.size(), 1u);
    }
}

// Characters that file systems reserve and control characters are dropped, as are dots and spaces
// at the front. "../../etc/passwd" loses its slashes, leaving "....etcpasswd", and then the
// leading dots, so no name can climb out of the folder.
TEST (RecordingWorkflow, TakeNamesAreFilteredAndBounded)
{
    struct { const char* in; const char* out; } cases[] {
        { "Blue Rain", "Blue Rain" }, { "../../etc/passwd", "etcpasswd" }, { "a/b\\c:d*e?f\"g<h>i|j", "abcdefghij" },
        { "...hidden", "hidden" }, { "tab\there\nnew", "tabherenew" }, { "  . lead", "lead" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFAudioPlayerRecording::FilterName (juce::String::fromUTF8 (c.in)), juce::String::fromUTF8 (c.out)) << c.in;
    EXPECT_EQ (CRFAudioPlayerRecording::FilterName (juce::String::repeatedString ("x", 500)).length(), CRFAudioPlayerRecording::kMaxNameLength);

    Rig rig;
    // The Host's metadata still has the title "Blue Rain", so the expected "bashrc " also shows
    // that the song's Name attribute is what names the take.
    rig.host.song = std::make_shared<Song> ("/music/x.wav", "../../.bashrc");
    const juce::File named (rig.recording.GetFilePathForNewConverting ("AAC"));
    EXPECT_EQ (named.getParentDirectory(), rig.music / "My Recordings");
    EXPECT_TRUE (named.getFileName().startsWith ("bashrc ")) << named.getFileName();
    EXPECT_EQ (named.getFileExtension(), ".m4a");

    // No song: "My Recording" and the date and time, without reserved characters.
    rig.host.song = nullptr;
    const juce::String name = juce::File (rig.recording.GetFilePathForNewConverting ("WAVE")).getFileName();
    EXPECT_TRUE (name.startsWith ("My Recording ")) << name;
    EXPECT_FALSE (name.containsAnyOf ("\\:*?\"<>|"));
}

TEST (RecordingWorkflow, ATakeNamedAfterASongWithALeadingTildeStaysInTheRecordingsFolder)
{
    Rig rig;
    // JUCE treats a path that starts with "~" as absolute and expands it to a home folder, so such
    // a name would leave the recordings folder. "~~ ~ Lead" needs more than one tilde removed, and
    // "~" has nothing left once it is.
    for (const char* songName : { "~x", "~", "~nobody", "~/Blues", "~~ ~ Lead" })
    {
        rig.host.song = std::make_shared<Song> ("/music/x.wav", songName);
        const juce::File named (rig.recording.GetFilePathForNewConverting ("WAVE"));
        EXPECT_EQ (named.getParentDirectory(), rig.music / "My Recordings") << songName << " -> " << named.getFullPathName();
        EXPECT_FALSE (named.getFileName().startsWithChar ('~')) << songName;
    }
}

// Numbers outside the tables fall back instead of failing: formats 7 and -1 give AAC, bit rate
// indexes 9 and -1 give 128. An unknown format name gets an empty extension.
TEST (RecordingWorkflow, FormatAndBitRateSettings)
{
    struct { int format; const char* name; const char* extension; } formats[] {
        { 0, "WAVE", ".wav" }, { 1, "AIFF", ".aif" }, { 2, "AAC", ".m4a" }, { 3, "MP3", ".mp3" }, { 7, "AAC", ".m4a" }, { -1, "AAC", ".m4a" },
    };
    for (const auto& f : formats)
    {
        EXPECT_EQ (CRFAudioPlayerRecording::FormatName (f.format), f.name);
        EXPECT_EQ (CRFAudioPlayerRecording::ExtensionFor (CRFAudioPlayerRecording::FormatName (f.format)), f.extension);
    }
    EXPECT_EQ (CRFAudioPlayerRecording::ExtensionFor ("PCM"), ".pcm");
    EXPECT_EQ (CRFAudioPlayerRecording::ExtensionFor ("WMA"), ".wma");
    EXPECT_EQ (CRFAudioPlayerRecording::ExtensionFor ("OGG"), "");
    const int rates[] { 64, 96, 128, 160, 192, 256, 320 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (CRFAudioPlayerRecording::BitRateKbit (i), rates[i]);
    EXPECT_EQ (CRFAudioPlayerRecording::BitRateKbit (9), 128);
    EXPECT_EQ (CRFAudioPlayerRecording::BitRateKbit (-1), 128);
}

TEST (TemporaryFolder, PrivateFolderOfItsOwnAndOnlyItIsEmptied)
{
    riffolo::test::TempFolder root;
    CRFTemporaryFolder::SetRootForTests (root.get());
    const juce::File folder = CRFTemporaryFolder::Get();
    ASSERT_TRUE (folder.isDirectory());
    EXPECT_EQ (folder.getParentDirectory(), root.get());
    struct stat info {};
    ASSERT_EQ (stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    // The mask leaves out the file type bits that st_mode also holds; 0700 gives access to the
    // owner alone.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    const juce::File outside = root / "shared.txt";
    outside.replaceWithText ("someone else's");
    folder.getChildFile ("take.pcm").replaceWithText ("x");
    folder.getChildFile (".hidden").replaceWithText ("x");
    folder.getChildFile ("sub").createDirectory();
    folder.getChildFile ("sub/f").replaceWithText ("x");
    // The link lies in the folder but points outside it. Emptying has to remove the link itself
    // and leave its target, which the last check on outside confirms.
    outside.createSymbolicLink (folder.getChildFile ("link"), true);

    CRFTemporaryFolder::Empty();
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 0);
    // Needs a check of its own, because the count above is told to ignore hidden files.
    EXPECT_FALSE (folder.getChildFile (".hidden").exists());
    EXPECT_TRUE (outside.existsAsFile());

    // A folder of that name that is not ours is never used.
    CRFTemporaryFolder::SetRootForTests ({});
    riffolo::test::TempFolder other;
    (other / ("riffolo-" + juce::String ((int) getuid()))).createDirectory();
    // Set with chmod because the mode of a newly created directory is narrowed by the umask, while
    // chmod applies 0777 as given.
    chmod ((other / ("riffolo-" + juce::String ((int) getuid()))).getFullPathName().toRawUTF8(), 0777);
    CRFTemporaryFolder::SetRootForTests (other.get());
    const juce::File mine = CRFTemporaryFolder::Get();
    ASSERT_EQ (stat (mine.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
    CRFTemporaryFolder::SetRootForTests ({});
}

// A capture is deleted only if an earlier call has named it and it is old as well. The ages of 29
// and 31 days lie on either side of the limit, and notes.txt is old too but is no capture, so it
// is neither named nor removed.
TEST (TemporaryFolder, LeftoverCapturesAreNamedAndRemovedOnlyOnceNamedAndOld)
{
    riffolo::test::TempFolder root;
    CRFTemporaryFolder::SetRootForTests (root.get());
    const juce::File folder = CRFTemporaryFolder::GetCaptures();
    // One fixed time serves both the file ages and the calls, so the result does not depend on how
    // long the test runs.
    const auto now = juce::Time::getCurrentTime();
    const auto old = now - juce::RelativeTime::days (31);
    const auto recent = now - juce::RelativeTime::days (29);

    struct Capture { const char* name; juce::Time recorded; };
    const Capture captures[] { { "take.pcm", recent }, { "take2.pcm", old }, { "notes.txt", old } };
    for (const auto& c : captures)
    {
        ASSERT_TRUE (folder.getChildFile (c.name).replaceWithText ("x"));
        ASSERT_TRUE (folder.getChildFile (c.name).setLastModificationTime (c.recorded));
    }

    // First start: both captures are named, the old one too, since it was never named before.
    const juce::Array<juce::File> both { folder.getChildFile ("take.pcm"), folder.getChildFile ("take2.pcm") };
    EXPECT_EQ (CRFTemporaryFolder::TakeLeftoverCaptures (now), both);

    // Next start: the old one, named once, is gone; the recent one is named again.
    EXPECT_EQ (CRFTemporaryFolder::TakeLeftoverCaptures (now), juce::Array<juce::File> { folder.getChildFile ("take.pcm") });
    EXPECT_FALSE (folder.getChildFile ("take2.pcm").exists());
    // The hidden mark that records the naming goes together with its capture; otherwise a later
    // capture of the same name would count as already named.
    EXPECT_FALSE (folder.getChildFile (".take2.pcm.named").exists());
    EXPECT_TRUE (folder.getChildFile ("notes.txt").existsAsFile());

    // A capture the user moved away leaves no mark behind; none left, nothing to name.
    folder.getChildFile ("take.pcm").deleteFile();
    EXPECT_TRUE (CRFTemporaryFolder::TakeLeftoverCaptures (now).isEmpty());
    EXPECT_FALSE (folder.getChildFile (".take.pcm.named").exists());
    CRFTemporaryFolder::SetRootForTests ({});
}

// Two profiles of one user (two data folders) each keep their takes to themselves, owner-only,
// apart from the user's one temporary folder.
TEST (TemporaryFolder, CapturesAreOnePerProfileAndOwnerOnly)
{
    riffolo::test::TempFolder first, second;
    // An unset variable and an empty one both read as empty here and are both restored by
    // unsetting, which means the same for XDG_DATA_HOME.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // The variable is set before GetCaptures is called, and the folder has to follow it on every
    // call: a path remembered from the first profile would make the second one see its takes.
    const auto useProfile = [] (const riffolo::test::TempFolder& profile) {
        setenv ("XDG_DATA_HOME", profile.get().getFullPathName().toRawUTF8(), 1);
        return CRFTemporaryFolder::GetCaptures();
    };

    const juce::File mine = useProfile (first);
    ASSERT_TRUE (mine.isDirectory());
    EXPECT_TRUE (mine.isAChildOf (first.get()));
    EXPECT_FALSE (mine.isAChildOf (CRFTemporaryFolder::Get())) << mine.getFullPathName();
    EXPECT_NE (mine, CRFTemporaryFolder::Get());
    struct stat info {};
    ASSERT_EQ (stat (mine.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
    ASSERT_TRUE (mine.getChildFile ("take.pcm").replaceWithText ("x"));

    // The other profile is told of none; the first one is told of its own.
    const juce::File theirs = useProfile (second);
    EXPECT_TRUE (theirs.isAChildOf (second.get()));
    EXPECT_TRUE (CRFTemporaryFolder::TakeLeftoverCaptures (juce::Time::getCurrentTime()).isEmpty());
    // Called only to switch the environment back; the folder it returns is already known as mine.
    useProfile (first);
    EXPECT_EQ (CRFTemporaryFolder::TakeLeftoverCaptures (juce::Time::getCurrentTime()), juce::Array<juce::File> { mine.getChildFile ("take.pcm") });

    if (previous.isEmpty())
        unsetenv ("XDG_DATA_HOME");
    else
        setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);
}
