// A whole take driven through the recording workflow's table: arm, count in, record from a simulated
// device, stop, convert, import, preview, retake and keep, for every format.
#include "app/RecordingCountViewController.h"
#include "app/RecordingWorkflowHost.h"
#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/MetadataTag.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "audio/recording/CRFTemporaryFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
// The id is a random one made on construction and doubles as the original id, so two songs with
// the same path still count as different and FindSong can tell the original from an imported take.
class Song : public CRFAudioPlayerSong
{
public:
    Song (juce::String path, juce::String name) : m_path (std::move (path)), m_name (std::move (name)) {}
    juce::String GetPath() const override { return m_path; }
    juce::Uuid GetID() const override { return m_id; }
    juce::Uuid GetOriginalID() const override { return m_id; }
    juce::var GetAttribute (const juce::String& key) const override { return key == "Name" ? juce::var (m_name) : juce::var(); }
    void SetAttribute (const juce::String&, const juce::var&) override {}

private:
    juce::String m_path, m_name;
    juce::Uuid m_id;
};

// The song player, library and views under the workflow, with the recording half of the player.
class Player : public Riffolo::RecordingWorkflowHost, public CRFRecordingHost
{
public:
    explicit Player (const juce::File& recordings)
    {
        recording.SetRecordingsFolder (recordings);
        recording.SetProgressHost (&progress);
    }

    // Workflow side.
    bool isSongEmpty (bool) override { return song == nullptr; }
    void ToggleRecording() override { recording.ToggleRecording(); }
    // The flag changes before the recorder is told, so IsPlaying already gives the new answer if
    // it is asked during the call.
    void Play() override { playing = true; recording.OnPlay(); }
    void Pause() override { playing = false; recording.OnPauseOrStop(); }
    void Stop() override { playing = false; recording.OnPauseOrStop(); }
    void StandByRecording (bool withoutSong) override { recording.StandByRecording (withoutSong); }
    void StartRecording() override { recording.StartRecording(); }
    void StopRecording() override { recording.StopRecording(); }
    bool exitPreview() override { return recording.exitPreview(); }
    double getRecordingStartPosition() override { return recording.getRecordingStartPosition(); }
    juce::File getLastTakeFile() override { return recording.getLastTakeFile(); }
    bool isLastTakeFinalized() override { return recording.isLastTakeFinalized(); }

    // Recording side.
    bool IsPlaying() override { return playing; }
    void PrepareStart() override {}
    double GetStartPosition() override { return 0.0; }
    // Unlike Pause and Stop, this only drops the flag and does not report back through
    // OnPauseOrStop.
    void StopPlayer() { playing = false; }
    std::shared_ptr<CRFAudioPlayerSong> GetSong() override { return song; }
    // A null song is accepted and unloads the current one; the result is then false.
    bool SetSong (std::shared_ptr<CRFAudioPlayerSong> s, bool) override { song = std::move (s); return song != nullptr; }
    const MetadataTag* GetSongMetadata() override { return nullptr; }
    void StartCountIn() override {}
    void StopCountIn() override {}
    bool IsPartExtractionBypassed() override { return bypassed; }
    void SetPartExtractionBypassed (bool b) override { bypassed = b; }
    std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file) override
    {
        return std::make_shared<Song> (file.getFullPathName(), file.getFileName());
    }
    std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid&) override
    {
        // Only the song stored in original can be found. An imported take has its own id and gives
        // null here, as does a player without an original.
        return original != nullptr && original->GetID() == id ? original : nullptr;
    }
    void ShowPreviewControls() override {}
    void AlertTakeKept (const juce::String& message) override { alerts.add (message); }

    CRFBlockingProgressHost progress;
    // Declared after progress, so it is destroyed first and its progress host outlives it.
    CRFAudioPlayerRecording recording { *this };
    std::shared_ptr<CRFAudioPlayerSong> song, original;
    bool playing = false, bypassed = false;
    juce::StringArray alerts;
};

// An audio device delivering 256-frame blocks of a guitar-like tone from its own thread, never
// further ahead of the recorder's writer than its ring holds.
class Device
{
public:
    // The thread starts in the constructor body, once the flag and the counter that run() uses
    // have their values.
    explicit Device (CRFAudioPlayerRecording& recording) : m_recording (recording)
    {
        m_thread = std::thread ([this] { run(); });
    }
    // Clearing the flag ends both the block loop and the wait inside it, so the join returns. The
    // thread must be gone before the recorder it refers to.
    ~Device()
    {
        m_running = false;
        m_thread.join();
    }
    // Counts over all takes and is never reset, so callers note the value before a take and
    // compare against it.
    long long recordedFrames() const { return m_recorded; }

private:
    void run()
    {
        std::vector<float> l (256), r (256);
        const float* block[2] { l.data(), r.data() };
        juce::File take;
        long long intoTake = 0;
        for (long long frame = 0; m_running; frame += 256)
        {
            // The phase comes from the running frame number rather than the index in the block, so
            // the tone continues without a jump from one block to the next.
            for (int i = 0; i < 256; ++i)
                l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (2.0 * M_PI * 110.0 * (double) (frame + i) / 44100.0);
            // Read once per block, so the wait, the delivery and the counting below agree on
            // whether this block belongs to a take.
            const bool recording = m_recording.GetRecordingStatus() == CRFAudioPlayerRecording::kStatusRecording;
            const juce::File capture = m_recording.GetCaptureFile();
            // A different capture file means a new take, and the lead over the writer has to be
            // measured from zero again.
            if (capture != take)
            {
                take = capture;
                intoTake = 0;
            }
            // The file size is divided by 4 to get frames, 4 bytes for each stereo frame. With
            // 40960 frames delivered and 16384 bytes written, the lead is 40960 - 4096 = 36864 and
            // the thread waits; at 32768 bytes it is exactly 32768 and the next block goes out.
            while (recording && m_running && intoTake - capture.getSize() / 4 > 32768)
                std::this_thread::yield();
            m_recording.masterOutputRecording (block, 2, 256);
            if (recording)
            {
                // Raised after the block is handed over, so a frame that is counted has already
                // reached the recorder.
                m_recorded += 256;
                intoTake += 256;
            }
            std::this_thread::yield();
        }
    }

    CRFAudioPlayerRecording& m_recording;
    std::atomic<bool> m_running { true };
    std::atomic<long long> m_recorded { 0 };
    std::thread m_thread;
};

// Needs ffprobe to be installed. Returns an empty name if it cannot be started, and leaves seconds
// untouched when no duration is printed.
juce::String codecOf (const juce::File& file, double& seconds)
{
    juce::ChildProcess probe;
    if (! probe.start (juce::StringArray { "ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                           "stream=codec_name:format=duration", "-of", "default=noprint_wrappers=1", file.getFullPathName() }))
        return {};
    juce::String codec;
    // The chosen output format prints plain key=value lines, such as codec_name=aac and
    // duration=2.04, so the text after the first equals sign is the value.
    for (const auto& line : juce::StringArray::fromLines (probe.readAllProcessOutput()))
    {
        if (line.startsWith ("codec_name="))
            codec = line.fromFirstOccurrenceOf ("=", false, false);
        if (line.startsWith ("duration="))
            seconds = line.fromFirstOccurrenceOf ("=", false, false).getDoubleValue();
    }
    return codec;
}

// Polls for at least 30 seconds in steps of one millisecond. The condition runs once more for the
// result, so it must be repeatable without side effects.
bool waitFor (const std::function<bool()>& condition)
{
    for (int i = 0; i < 30000 && ! condition(); ++i)
        juce::Thread::sleep (1);
    return condition();
}
} // namespace

TEST (RecordingCycle, EveryFormatThroughTheWorkflowTable)
{
    struct { int format; const char* codec; } formats[] { { 0, "pcm_s16le" }, { 1, "pcm_s16be" }, { 2, "aac" }, { 3, "mp3" } };
    for (const auto& f : formats)
    {
        SCOPED_TRACE (f.codec);
        riffolo::test::TempFolder temp, music;
        // Set before the player exists, so that its captures go below this iteration's own folder.
        CRFTemporaryFolder::SetRootForTests (temp.get());
        Player player (music / "My Recordings");
        player.recording.SetSettings ({ f.format, 2 });
        player.original = std::make_shared<Song> ("/music/Song.wav", "Song.wav");
        player.song = player.original;

        // Declared after the player, so the dispatcher is destroyed before the host it points to.
        // The device comes last and its thread stops first of all.
        std::unique_ptr<Riffolo::TaskDispatcher> dispatcher (Riffolo::createTaskDispatcher());
        static_cast<Riffolo::RecordingCountViewController*> (dispatcher.get())->setWorkflowHost (&player);
        Device device (player.recording);

        // Uses EXPECT throughout, because the ASSERT macros return without a value and cannot
        // stand in a lambda that returns a file.
        const auto record = [&] {
            dispatcher->stateUpdated ("ActionControlsRecording");
            EXPECT_TRUE (dispatcher->isState ("RecordingCounting"));
            EXPECT_EQ (player.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
            const long long before = device.recordedFrames();
            dispatcher->stateUpdated ("RecordingCountViewRecStart");
            EXPECT_TRUE (dispatcher->isState ("RecordingRecording"));
            // Two seconds are 88200 frames. Blocks hold 256, so the wait ends after 345 of them,
            // at 88320 frames.
            EXPECT_TRUE (waitFor ([&] { return device.recordedFrames() >= before + 2 * 44100; }));
            dispatcher->stateUpdated ("ActionControlsStop");
            EXPECT_TRUE (dispatcher->isState ("RecordingPreviewStop"));
            EXPECT_TRUE (player.recording.IsPreviewing());
            EXPECT_TRUE (player.alerts.isEmpty()) << player.alerts.joinIntoString ("\n");
            return player.recording.getLastTakeFile();
        };

        const juce::File first = record();
        ASSERT_TRUE (first.existsAsFile());
        EXPECT_TRUE (first.isAChildOf (music / "My Recordings"));
        std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (first.getFullPathName().toWideCharPointer()));
        ASSERT_NE (reader, nullptr);
        // Allows 2048 frames less than two seconds, so 86152 is the smallest length that passes.
        EXPECT_GE (reader->GetNumSamples(), 2 * 44100 - 2048);
        // Stays at zero if ffprobe reports no duration, which then fails the check for 1.95
        // seconds.
        double seconds = 0.0;
        EXPECT_EQ (codecOf (first, seconds), f.codec);
        EXPECT_GE (seconds, 1.95);
        // Once the take is converted, its raw capture must no longer be in the temporary folder.
        EXPECT_EQ (CRFTemporaryFolder::GetCaptures().getNumberOfChildFiles (juce::File::findFiles), 0);

        // Retake: the preview ends, the song comes back, a second take is counted in and recorded.
        dispatcher->stateUpdated ("PreviewControllerRetake");
        EXPECT_FALSE (player.recording.IsPreviewing());
        EXPECT_EQ (player.song, player.original);
        // Player::SetSong sends no event of its own, so the test reports the song change that lets
        // the workflow go on to the count-in.
        dispatcher->stateUpdated ("OnRFAudioPlayerManagerSongChanged");
        EXPECT_TRUE (dispatcher->isState ("RecordingCounting"));
        EXPECT_EQ (player.recording.GetRecordingStatus(), CRFAudioPlayerRecording::kStatusStandBy);
        // The lambda record cannot be used again: it begins with the record command, which would
        // cancel the count-in already under way. One second is enough here.
        const juce::File second = [&] {
            const long long before = device.recordedFrames();
            dispatcher->stateUpdated ("RecordingCountViewRecStart");
            EXPECT_TRUE (waitFor ([&] { return device.recordedFrames() >= before + 44100; }));
            dispatcher->stateUpdated ("ActionControlsStop");
            return player.recording.getLastTakeFile();
        }();
        EXPECT_TRUE (dispatcher->isState ("RecordingPreviewStop"));
        EXPECT_NE (second, first);
        EXPECT_TRUE (second.existsAsFile());

        // Keep: out of the preview, both takes stay.
        dispatcher->stateUpdated ("PreviewControllerExitClose");
        EXPECT_TRUE (dispatcher->isState ("Initial"));
        EXPECT_TRUE (first.existsAsFile());
        // Takes the temporary root back before the folder behind it goes away at the end of the
        // iteration.
        CRFTemporaryFolder::SetRootForTests ({});
    }
}
