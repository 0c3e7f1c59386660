#include "testing/audio/PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

using namespace playertest;

namespace
{
struct TestSong : CRFAudioPlayerSong
{
    explicit TestSong (const juce::File& f) : file (f) {}

    juce::String GetPath() const override { return file.getFullPathName(); }
    juce::Uuid GetID() const override { return id; }
    juce::Uuid GetOriginalID() const override { return original; }
    juce::var GetAttribute (const juce::String& name) const override { const juce::ScopedLock l (lock); return attributes[name]; }
    void SetAttribute (const juce::String& name, const juce::var& value) override { const juce::ScopedLock l (lock); attributes.set (name, value); }

    juce::File file;
    juce::Uuid id, original;
    juce::CriticalSection lock;
    juce::NamedValueSet attributes;
};

struct Events : CRFAudioPlayerManagerListener, CRFAudioPlayerWorkflow
{
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { ++songChanged; }
    void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int status) override { statuses.push_back (status); }
    void songStopped (CRFAudioPlayerManager*) override { ++stopped; }
    void pushNotifyStateUpdated (const juce::String& event) override { if (event == "PlayerReachEOF") ++endOfSong; }

    std::atomic<int> songChanged { 0 }, stopped { 0 }, endOfSong { 0 };
    std::vector<int> statuses;
};

// The song player as the audio processor drives it, without an effect manager.
struct PlayerRig
{
    PlayerRig() : player (*CRFAudioPlayerManager::CreateInstance())
    {
        player.AddListener (&events);
        player.SetWorkflow (&events);
    }

    ~PlayerRig()
    {
        player.RemoveListener (&events);
        CRFAudioPlayerManager::DestroyInstance();
    }

    std::shared_ptr<TestSong> load (const juce::File& file, bool play = false)
    {
        auto song = std::make_shared<TestSong> (file);
        EXPECT_TRUE (player.SetSong (song, play));
        EXPECT_TRUE (waitFor ([this] { return ! player.IsLoading() && ! player.IsBusy(); }));
        return song;
    }

    // A stereo sine of `seconds` written to file and loaded.
    std::shared_ptr<TestSong> loadTone (const juce::File& file, int seconds, double hz = 440.0)
    {
        return load (writeWav (file, 2, seconds * kRate, [hz] (int f, int) { return tone (hz, f); }));
    }

    // One device block, pulled once the player thread has had its chance to fill the rings, so
    // that the output does not depend on the machine's speed.
    void block (float** out, int n)
    {
        // Once the song has been heard to its end, give the player thread the moment real time
        // would before it stops the song.
        if (player.GetRepeatMode() != 2 && player.GetCurPositionAsSecond() >= player.GetTotalTimeAsSecond())
            waitFor ([&] { return player.GetPlayingStatus() != CRFAudioPlayerManager::kStatusPlaying; }, 2000);

        waitFor ([&] {
            return player.GetPlayingStatus() != CRFAudioPlayerManager::kStatusPlaying
                || (! player.IsBusy() && (player.GetBufferedFrames() >= 2 * n + 4096 || player.IsReaderAtEnd()));
        });
        player.Process (out, n);
    }

    // Pulls blocks while the song plays (at most maxFrames); returns both channels.
    std::vector<std::vector<float>> playToEnd (int maxFrames, int blockSize = 512)
    {
        std::vector<std::vector<float>> out (2);
        std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
        float* channels[2] { left.data(), right.data() };

        while (player.GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying && (int) out[0].size() < maxFrames)
        {
            block (channels, blockSize);
            out[0].insert (out[0].end(), left.begin(), left.end());
            out[1].insert (out[1].end(), right.begin(), right.end());
        }

        return out;
    }

    // Pulls blocks of blockSize, keeping the left channel, until `out` has grown by `frames` or more.
    void recordLeft (std::vector<float>& out, size_t frames, int blockSize)
    {
        std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
        float* channels[2] { left.data(), right.data() };
        for (const size_t end = out.size() + frames; out.size() < end;)
        {
            block (channels, blockSize);
            out.insert (out.end(), left.begin(), left.end());
        }
    }

    void pumpMessagesUntil (const std::function<bool()>& cond)
    {
        for (int i = 0; i < 500 && ! cond(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // Nothing waits for the part extraction, and the stretcher's latency is not heard as silence
    // after a start: the song comes at once.
    size_t leadingSilence() const { return 0; }

    CRFAudioPlayerManager& player;
    Events events;
};
} // namespace

TEST (SongPlayer, AOneSecondSongComesOutFrameExactThenSilenceAndEndsOnce)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.load (writeWav (folder / "ramp.wav", 2, kRate, rampCode), true);

    const auto out = rig.playToEnd (4 * kRate);
    const size_t lead = rig.leadingSilence();
    ASSERT_GE (out[0].size(), lead + kRate);

    for (size_t i = 0; i < lead; ++i)
        ASSERT_EQ (out[0][i], 0.0f) << i;
    for (int i = 0; i < kRate; ++i) // every frame, the last 8192 included
    {
        ASSERT_EQ (out[0][lead + (size_t) i], rampValue (i, 0)) << i;
        ASSERT_EQ (out[1][lead + (size_t) i], rampValue (i, 1)) << i;
    }
    for (size_t i = lead + kRate; i < out[0].size(); ++i)
        ASSERT_EQ (out[0][i], 0.0f) << i;
    EXPECT_LT (out[0].size(), lead + kRate + 4 * 512); // stopped within a few blocks of its last frame

    rig.pumpMessagesUntil ([&] { return rig.events.endOfSong > 0; });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (rig.events.endOfSong, 1);
    EXPECT_EQ (rig.player.GetPlayingStatus(), CRFAudioPlayerManager::kStatusStopped);
    EXPECT_TRUE (waitFor ([&] { return ! rig.player.IsBusy(); }));
    EXPECT_EQ (rig.player.GetCurPositionAsSecond(), 0.0);
}

TEST (SongPlayer, TempoTwoPlaysATenSecondSongInFiveSeconds)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "tone.wav", 10);
    rig.player.SetTempoRatio (2.0);
    rig.player.setTempoChangeEnabled (true);
    rig.player.Play();

    std::vector<float> left (512), right (512);
    float* channels[2] { left.data(), right.data() };
    int moving = 0; // output frames while the heard position is inside the song
    double lastRms = 0.0;
    long long shortfallAfterStart = -1;

    while (rig.player.GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying && moving < 8 * kRate)
    {
        const double before = rig.player.GetCurPositionAsSecond();
        rig.block (channels, 512);
        if (before > 0.0 && before < 10.0)
            moving += 512;
        if (before > 1.0 && shortfallAfterStart < 0)
            shortfallAfterStart = rig.player.GetStretcherShortfall();
        if (rig.player.GetCurPositionAsSecond() > 9.8 && rig.player.GetCurPositionAsSecond() < 9.95)
            lastRms = std::sqrt (std::inner_product (left.begin(), left.end(), left.begin(), 0.0) / 512.0);
    }

    EXPECT_NEAR (moving, 5 * kRate, 512 * 2);
    EXPECT_GT (lastRms, 0.2); // the tone is still there just before the end
    EXPECT_EQ (rig.player.GetStretcherShortfall(), shortfallAfterStart); // no gap once the song runs
}

TEST (SongPlayer, PitchUpAnOctaveDoublesTheFrequencyAndKeepsTheDuration)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "tone.wav", 3);
    rig.player.SetPitchRatio (2.0);
    rig.player.setPitchChangeEnabled (true);
    rig.player.Play();

    std::vector<std::vector<float>> out (2);
    std::vector<float> left (512), right (512);
    float* channels[2] { left.data(), right.data() };

    while (rig.player.GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying && rig.player.GetCurPositionAsSecond() < 3.0
           && out[0].size() < (size_t) (6 * kRate))
    {
        rig.block (channels, 512);
        out[0].insert (out[0].end(), left.begin(), left.end());
        out[1].insert (out[1].end(), right.begin(), right.end());
    }

    const size_t lead = rig.leadingSilence();
    ASSERT_GT (out[0].size(), lead + 2 * kRate);
    EXPECT_NEAR (frequencyOf (out[0].data() + lead + kRate / 2, kRate), 880.0, 5.0);
    EXPECT_NEAR (frequencyOf (out[1].data() + lead + kRate / 2, kRate), 880.0, 5.0);
    // The song's length, not doubled or halved (the stretcher's start-up may add a little lead).
    EXPECT_NEAR ((double) out[0].size(), (double) (lead + 3 * kRate), 1536.0);
}

TEST (SongPlayer, AnABLoopRepeatsItsSpanSampleExactly)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.load (writeWav (folder / "ramp.wav", 2, 3 * kRate, rampCode));
    rig.player.SetABEndPositionBySecond (1.5, false);
    rig.player.SetABStartPositionBySecond (1.0);
    rig.player.EnableAB (true);
    EXPECT_EQ (rig.player.GetRepeatMode(), 2);
    rig.player.Play();

    const int start = kRate, end = kRate * 3 / 2, span = end - start;
    const auto out = rig.playToEnd ((int) rig.leadingSilence() + end + 4 * span, 441);
    const size_t lead = rig.leadingSilence();

    for (int i = 0; i < end + 3 * span; ++i)
    {
        const int frame = i < end ? i : start + (i - end) % span;
        ASSERT_EQ (out[0][lead + (size_t) i], rampValue (frame, 0)) << "output frame " << i;
    }

    const double position = rig.player.GetCurPositionAsSecond();
    EXPECT_GE (position, 1.0);
    EXPECT_LT (position, 1.5);
    rig.player.Stop();
}

TEST (SongPlayer, ALoopOfZeroLengthHoldsAtItsStartWithoutSpinning)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.load (writeWav (folder / "ramp.wav", 2, 2 * kRate, rampCode));
    rig.player.SetABEndPositionBySecond (1.0, false);
    rig.player.SetABStartPositionBySecond (1.0);
    rig.player.EnableAB (true);
    rig.player.Play();

    std::vector<float> left (512), right (512);
    float* channels[2] { left.data(), right.data() };
    for (int i = 0; i < 200; ++i)
        rig.player.Process (channels, 512);

    // A start set on the end leaves no empty loop: the loop runs from it to the song's end.
    EXPECT_EQ (rig.player.GetABStartPositionAsSecond(), 1.0);
    EXPECT_EQ (rig.player.GetABEndPositionAsSecond(), 2.0);
    EXPECT_LT (rig.player.GetCurPositionAsSecond(), 2.0);
    rig.player.Stop();
}

TEST (SongPlayer, ControlEdgeCases)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    auto song = rig.load (writeWav (folder / "ramp.wav", 2, 5 * kRate, rampCode));
    EXPECT_EQ (rig.player.GetSongID(), song->id);

    // The AB bounds never cross and never meet: the bound set last wins and the other gives way
    // to the song's edge; a bound on the song's own edge moves a second inside.
    rig.player.SetABEndPositionBySecond (3.0, false);
    EXPECT_EQ (rig.player.SetABStartPositionBySecond (4.0), 4.0);
    EXPECT_EQ (rig.player.GetABEndPositionAsSecond(), 5.0);
    EXPECT_EQ (rig.player.SetABEndPositionBySecond (1.0, false), 1.0);
    EXPECT_EQ (rig.player.GetABStartPositionAsSecond(), 0.0);
    rig.player.SetABStartPositionBySecond (0.0);
    rig.player.SetABEndPositionBySecond (0.5, false);
    EXPECT_EQ (rig.player.SetABStartPositionBySecond (2.0), 2.0);
    EXPECT_EQ (rig.player.GetABEndPositionAsSecond(), 5.0);
    EXPECT_EQ (rig.player.SetABStartPositionBySecond (5.0), 4.0);
    EXPECT_EQ (rig.player.SetABEndPositionBySecond (0.0, false), 1.0);
    EXPECT_EQ (rig.player.GetABStartPositionAsSecond(), 0.0);

    // Switching the loop on past its end moves the position to its start.
    rig.player.SetABEndPositionBySecond (2.0, false);
    rig.player.SetABStartPositionBySecond (1.0);
    rig.player.SetCurPositionBySecond (3.0);
    rig.player.EnableAB (true);
    EXPECT_EQ (rig.player.GetCurPositionAsSecond(), 1.0);
    rig.player.EnableAB (false);
    EXPECT_EQ (rig.player.GetRepeatMode(), 0);

    // Stop twice: two stop events, one status change (there was none to make).
    rig.player.Play();
    rig.events.statuses.clear();
    const int stoppedBefore = rig.events.stopped;
    rig.player.Stop();
    rig.player.Stop();
    EXPECT_EQ (rig.events.stopped - stoppedBefore, 2);
    EXPECT_EQ (rig.events.statuses, std::vector<int> ({ CRFAudioPlayerManager::kStatusStopped }));

    // Tempo and pitch stay in the stretcher's range; non-finite values are refused.
    rig.player.SetTempoRatio (5.0);
    EXPECT_EQ (rig.player.GetTempoRatio(), 2.0);
    rig.player.SetTempoRatio (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (rig.player.GetTempoRatio(), 2.0);
    rig.player.SetTempoRatio (0.1);
    EXPECT_EQ (rig.player.GetTempoRatio(), 0.5);
    rig.player.SetPitchRatio (std::numeric_limits<double>::infinity());
    EXPECT_EQ (rig.player.GetPitchRatio(), 1.0);
    EXPECT_EQ (rig.player.SetCurPositionBySecond (-3.0), 0.0);
    EXPECT_EQ (rig.player.SetCurPositionBySecond (99.0), 5.0);

    // A file no reader accepts leaves the song in place.
    auto bad = std::make_shared<TestSong> ((folder / "bad.wav").getFullPathName());
    (folder / "bad.wav").replaceWithText ("not audio");
    EXPECT_FALSE (rig.player.SetSong (bad, false));
    EXPECT_FALSE (rig.player.IsLoading());
    EXPECT_EQ (rig.player.GetSongID(), song->id);

    // Leaving the song writes its attributes back.
    rig.player.ClearSong();
    EXPECT_TRUE (rig.player.isSongEmpty (true));
    EXPECT_EQ ((double) song->GetAttribute ("PitchChange"), 1.0);
    EXPECT_EQ ((double) song->GetAttribute ("TempoChange"), 0.5);
    EXPECT_EQ ((double) song->GetAttribute ("StartTime"), 1.0);
}

TEST (SongPlayer, ThePositionAsAPercentOfTheSong)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    EXPECT_EQ (rig.player.GetCurPositionAsPercent(), 0.0); // no song
    rig.load (writeWav (folder / "ramp.wav", 2, 5 * kRate, rampCode));
    for (const double seconds : { 0.0, 2.0, 5.0 })
    {
        rig.player.SetCurPositionBySecond (seconds);
        EXPECT_NEAR (rig.player.GetCurPositionAsPercent(), seconds / 5.0 * 100.0, 1e-9) << seconds;
    }
    rig.player.ClearSong();
    EXPECT_EQ (rig.player.GetCurPositionAsPercent(), 0.0);
}

TEST (SongPlayer, StoredSongAttributesAreReadAndLimited)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    auto song = std::make_shared<TestSong> (writeWav (folder / "ramp.wav", 2, 2 * kRate, rampCode));
    song->SetAttribute ("EndOffset", 10 * kRate); // longer than the file: the item says 10 s
    song->SetAttribute ("TempoChange", 7.0);
    song->SetAttribute ("PitchChange", 0.1);
    ASSERT_TRUE (rig.player.SetSong (song, false));
    ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsLoading() && ! rig.player.IsBusy(); }));
    EXPECT_EQ (rig.player.GetTotalTimeAsSecond(), 10.0);
    EXPECT_EQ (rig.player.GetTempoRatio(), 2.0);
    EXPECT_EQ (rig.player.GetPitchRatio(), 0.5);
}

TEST (SongPlayer, ASongLongerThanItsFileEndsOrLoopsWhenTheFileRunsOut)
{
    riffolo::test::TempFolder folder;
    const auto file = writeWav (folder / "ramp.wav", 2, kRate, rampCode);

    {
        PlayerRig rig;
        auto song = std::make_shared<TestSong> (file);
        song->SetAttribute ("EndOffset", 2 * kRate);
        ASSERT_TRUE (rig.player.SetSong (song, true));
        ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsLoading() && ! rig.player.IsBusy(); }));
        const auto out = rig.playToEnd (6 * kRate);
        EXPECT_LT (out[0].size(), (size_t) (4 * kRate));
        rig.pumpMessagesUntil ([&] { return rig.events.endOfSong > 0; });
        EXPECT_EQ (rig.events.endOfSong, 1);
    }
    {
        PlayerRig rig;
        auto song = std::make_shared<TestSong> (file);
        song->SetAttribute ("EndOffset", 2 * kRate);
        ASSERT_TRUE (rig.player.SetSong (song, false));
        ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsLoading() && ! rig.player.IsBusy(); }));
        rig.player.EnableAB (true); // the whole song, 0 to 2 s
        rig.player.Play();
        const auto out = rig.playToEnd (5 * kRate);
        ASSERT_EQ (out[0].size(), (size_t) (5 * kRate) + 512 - (5 * kRate) % 512);
        EXPECT_EQ (rig.player.GetPlayingStatus(), CRFAudioPlayerManager::kStatusPlaying);
        // The file's start comes round again.
        const size_t lead = rig.leadingSilence();
        EXPECT_EQ (out[0][lead], rampValue (0, 0));
        EXPECT_NE (std::find (out[0].begin() + (long) lead + kRate + 1, out[0].end(), rampValue (0, 0)), out[0].end());
        rig.player.Stop();
    }
}

TEST (SongPlayer, AnyDeviceBlockSizeAtAnyTempoStaysInsideTheBuffers)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "tone.wav", 10, 330.0);
    rig.player.setTempoChangeEnabled (true);

    for (const double tempo : { 0.5, 2.0 })
    {
        for (const int size : { 32, 100, 512, 1000, 4096 })
        {
            rig.player.SetTempoRatio (tempo);
            rig.player.SetCurPositionBySecond (0.0);
            rig.player.Play();
            constexpr float kGuard = 12345.0f;
            std::vector<float> left ((size_t) size + 16, kGuard), right ((size_t) size + 16, kGuard);
            float* channels[2] { left.data(), right.data() };
            double last = 0.0;

            for (int i = 0; i < std::max (40, 30000 / size); ++i)
            {
                rig.block (channels, size);
                const double position = rig.player.GetCurPositionAsSecond();
                ASSERT_GE (position, last);
                ASSERT_LE (position, 10.0);
                last = position;
            }

            for (int i = size; i < size + 16; ++i)
                ASSERT_EQ (left[(size_t) i], kGuard) << tempo << " " << size;
            EXPECT_GT (last, 0.0) << tempo << " " << size;
            rig.player.Stop();
        }
    }
}

TEST (SongPlayer, PlayerSettingsAreLoadedInOrderAndSaved)
{
    struct Store : CRFAudioPlayerSettings
    {
        int GetIntAttribute (const juce::String& section, const juce::String& parameter, const juce::String& key, int d) override
        {
            return section == "Player" && parameter == "Settings" && values.contains (key) ? (int) values[key] : d;
        }
        void SetAttribute (const juce::String&, const juce::String&, const juce::String& key, int value) override { values.set (key, value); }
        juce::NamedValueSet values;
    } store;

    // A stored loop sets repeat mode 2; the stored repeat mode then overrides it.
    store.values.set ("Loop", 1);
    store.values.set ("Repeat", 1);
    store.values.set ("AutoChange", 0);
    CRFAudioPlayerManager::SetSettingsStore (&store);
    {
        PlayerRig rig;
        EXPECT_TRUE (rig.player.IsABEnabled());
        EXPECT_EQ (rig.player.GetRepeatMode(), 1);
        EXPECT_FALSE (rig.player.IsAutoChangeEnabled());
        EXPECT_FALSE (rig.player.IsShuffleEnabled());
        rig.player.EnableShuffle (true);
        rig.player.EnableAB (false);
    }
    CRFAudioPlayerManager::SetSettingsStore (nullptr);
    EXPECT_EQ ((int) store.values["Shuffle"], 1);
    EXPECT_EQ ((int) store.values["Loop"], 0);
    EXPECT_EQ ((int) store.values["Repeat"], 0);
    EXPECT_EQ ((int) store.values["AutoChange"], 0);
}

namespace
{
// A position code that survives the trip through the player: left carries the frame within a
// 30 000-frame page, right the page (never 0, so silence reads as no frame).
int positionCode (int frame, int channel) { return channel == 0 ? frame % 30000 - 15000 : (frame / 30000 + 1) * 1000; }

int decodePosition (float left, float right)
{
    const int page = (int) std::lround (right * 32768.0f / 1000.0f) - 1;
    return page < 0 ? -1 : page * 30000 + (int) std::lround (left * 32768.0f) + 15000;
}

// The A-B loop gestures as the Controls menu makes them, each at a song position.
struct LoopGesture
{
    enum Kind { kAt, kA, kB, kClear, kSeek, kStop, kPlay, kHear } kind;
    double seconds = 0.0; // kAt: play until the position reaches it; kSeek: the target; kHear: how long
};

struct LoopCase
{
    const char* name;
    std::vector<LoopGesture> gestures;
    double a, b; // the loop heard at the end, in seconds; b = 0: no loop
};
} // namespace

TEST (SongPlayer, EveryOrderOfLoopGesturesLoopsFromTheLatestAToTheLatestB)
{
    using G = LoopGesture;
    constexpr double kLength = 7.0;
    const std::vector<LoopCase> cases {
        { "A, B, Clear Loop, Return, Play, A after the old loop, B",
          { { G::kPlay }, { G::kAt, 1.5 }, { G::kA }, { G::kAt, 3.5 }, { G::kB }, { G::kHear, 2.5 }, { G::kClear }, { G::kStop },
            { G::kPlay }, { G::kAt, 5.0 }, { G::kA }, { G::kAt, 6.0 }, { G::kB } },
          5.0, 6.0 },
        { "B first, then A inside",
          { { G::kPlay }, { G::kAt, 2.0 }, { G::kB }, { G::kAt, 1.0 }, { G::kA } }, 1.0, 2.0 },
        { "A, seek before it, B before A",
          { { G::kPlay }, { G::kAt, 2.0 }, { G::kA }, { G::kSeek, 1.0 }, { G::kAt, 1.5 }, { G::kB } }, 0.0, 1.5 },
        { "A twice at one place, B, A again inside",
          { { G::kPlay }, { G::kAt, 1.0 }, { G::kA }, { G::kA }, { G::kAt, 2.0 }, { G::kB }, { G::kHear, 0.5 }, { G::kAt, 1.5 }, { G::kA } },
          1.5, 2.0 },
        { "B, an earlier B, Stop, Play",
          { { G::kPlay }, { G::kAt, 3.0 }, { G::kB }, { G::kAt, 0.8 }, { G::kHear, 0.1 }, { G::kB }, { G::kStop }, { G::kPlay } },
          0.0, 0.9 },
        { "A, Stop, B at the stopped position",
          { { G::kPlay }, { G::kAt, 2.0 }, { G::kA }, { G::kStop }, { G::kB }, { G::kPlay } }, 0.0, 2.0 },
        { "A, B, Clear Loop, seek, A, B",
          { { G::kPlay }, { G::kAt, 1.0 }, { G::kA }, { G::kAt, 2.0 }, { G::kB }, { G::kClear }, { G::kSeek, 3.0 }, { G::kA },
            { G::kAt, 3.5 }, { G::kB } },
          3.0, 3.5 },
        { "B at the song's start while stopped",
          { { G::kB }, { G::kPlay } }, 0.0, 1.0 },
        { "A, B, Clear Loop",
          { { G::kPlay }, { G::kAt, 1.0 }, { G::kA }, { G::kAt, 2.0 }, { G::kB }, { G::kHear, 0.5 }, { G::kClear } }, 0.0, 0.0 },
    };

    riffolo::test::TempFolder folder;
    const auto file = writeWav (folder / "positions.wav", 2, (int) (kLength * kRate), positionCode);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayerRig rig;
        auto song = rig.load (file);
        auto& player = rig.player;

        std::vector<int> heard; // song frame per output frame, -1 for silence
        std::vector<int> targets { 0 }; // frames a jump may land on: loop starts and seek targets
        std::vector<float> left (512), right (512);
        float* channels[2] { left.data(), right.data() };
        const auto pull = [&] {
            rig.block (channels, 512);
            for (int i = 0; i < 512; ++i)
                heard.push_back (decodePosition (left[(size_t) i], right[(size_t) i]));
        };
        const auto here = [&] { return player.GetCurPositionAsSecond(); };
        const auto noteStart = [&] { targets.push_back ((int) std::llround (player.GetABStartPositionAsSecond() * kRate)); };

        for (const auto& g : c.gestures)
        {
            switch (g.kind)
            {
                case G::kAt:
                    for (int i = 0; i < 40 * kRate / 512 && here() < g.seconds; ++i)
                        pull();
                    ASSERT_GE (here(), g.seconds);
                    break;
                case G::kHear:
                    for (int i = 0; i < g.seconds * kRate / 512; ++i)
                        pull();
                    break;
                case G::kA:
                    player.EnableAB (true);
                    player.SetABStartPositionBySecond (here());
                    noteStart();
                    break;
                case G::kB:
                    player.EnableAB (true);
                    player.SetABEndPositionBySecond (here(), true);
                    noteStart();
                    break;
                case G::kClear:
                    player.EnableAB (false);
                    player.ClearABRange();
                    break;
                case G::kSeek:
                    targets.push_back ((int) std::llround (player.SetCurPositionBySecond (g.seconds) * kRate));
                    break;
                case G::kStop: player.Stop(); break;
                case G::kPlay: player.Play(); break;
            }
        }

        // The loop in place, as the library would store it: never empty.
        player.StoreSongAttributes();
        const double storedStart = song->GetAttribute ("StartTime"), storedEnd = song->GetAttribute ("EndTime");
        EXPECT_LT (storedStart, storedEnd);

        if (c.b > 0.0)
        {
            EXPECT_TRUE (player.IsABEnabled());
            EXPECT_NEAR (player.GetABStartPositionAsSecond(), c.a, 0.05);
            EXPECT_NEAR (player.GetABEndPositionAsSecond(), c.b, 0.05);
            EXPECT_EQ (storedStart, player.GetABStartPositionAsSecond());
            EXPECT_EQ (storedEnd, player.GetABEndPositionAsSecond());
        }
        else
        {
            EXPECT_FALSE (player.IsABEnabled());
            EXPECT_EQ (storedStart, 0.0);
            EXPECT_EQ (storedEnd, kLength);
        }

        // What follows the last gesture: with a loop, three passes of it and nothing else.
        const size_t settled = heard.size();
        const int a = (int) std::llround (player.GetABStartPositionAsSecond() * kRate);
        const int b = (int) std::llround (player.GetABEndPositionAsSecond() * kRate);
        for (int i = 0; i < (c.b > 0.0 ? 3 * (b - a) + 2 * kRate : 2 * kRate) / 512; ++i)
            pull();

        // Everything heard: each frame follows the one before, or lands on a loop start or a seek
        // target; silence only while the player refills after a gesture.
        int previous = -1;
        int wraps = 0;
        for (size_t i = 0; i < heard.size(); ++i)
        {
            const int f = heard[i];
            if (f < 0)
                continue;
            if (previous >= 0 && f != previous + 1)
            {
                ASSERT_NE (std::find (targets.begin(), targets.end(), f), targets.end())
                    << "output frame " << i << " jumps from song frame " << previous << " to " << f;
                if (i >= settled)
                {
                    ASSERT_EQ (previous, b - 1) << "output frame " << i;
                    ASSERT_EQ (f, a) << "output frame " << i;
                    ++wraps;
                }
            }
            if (i >= settled && c.b > 0.0 && previous >= 0)
            {
                ASSERT_GE (f, a) << "output frame " << i;
                ASSERT_LT (f, b) << "output frame " << i;
            }
            previous = f;
        }
        if (c.b > 0.0)
        {
            EXPECT_GE (wraps, 2);
        }

        // A gesture's jump is heard at once: no silence after the first sound.
        size_t longest = 0, run = 0;
        const auto first = std::find_if (heard.begin(), heard.end(), [] (int f) { return f >= 0; });
        for (auto it = first; it != heard.end(); ++it)
        {
            run = *it < 0 ? run + 1 : 0;
            longest = std::max (longest, run);
        }
        EXPECT_EQ (longest, (size_t) 0) << "frames of silence";

        player.Stop();
    }
}

namespace
{
// Frequency from upward zero crossings placed between samples by linear interpolation.
double preciseFrequency (const float* x, size_t count)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < count; ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double t = (double) (i - 1) + x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

double rms (const float* x, size_t count)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) count);
}
} // namespace

// A steady tone through the player at a tempo and pitch, in device blocks of any size: no gap, no
// level dip, a steady pitch (3 cents over the views' range, 5 over the player's whole range).
TEST (SongPlayer, ASteadyToneStaysSteadyAtAnyTempoPitchAndDeviceBlock)
{
    struct Case { double tempo, semitones; int block; double cents; };
    const Case cases[] {
        { 1.0, 2.0, 128, 3.0 },   { 1.0, -5.0, 256, 3.0 }, { 1.0, 5.0, 32, 3.0 },   { 0.5, 2.0, 128, 3.0 },
        { 1.5, -5.0, 1000, 3.0 }, { 0.8, 2.0, 8192, 3.0 }, { 1.5, 5.0, 128, 3.0 },  { 2.0, 12.0, 8192, 5.0 },
        { 2.0, 0.0, 8192, 5.0 },  { 0.5, -12.0, 32, 5.0 }, { 1.0, 12.0, 512, 5.0 }, { 2.0, -12.0, 100, 5.0 },
        { 0.5, 0.0, 4096, 5.0 },
    };

    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "a440.wav", 12, 440.0);
    rig.player.setTempoChangeEnabled (true);
    rig.player.setPitchChangeEnabled (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "tempo " << c.tempo << ", " << c.semitones << " semitones, blocks of " << c.block);
        rig.player.Stop();
        rig.player.SetTempoRatio (c.tempo);
        rig.player.SetPitchRatio (std::pow (2.0, c.semitones / 12.0));
        ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsBusy(); }));
        const long long shortfall = rig.player.GetStretcherShortfall();
        rig.player.Play();

        std::vector<float> out;
        rig.recordLeft (out, (size_t) (3 * kRate), c.block);

        // From the first sound plus 100 ms on.
        const auto sound = std::find_if (out.begin(), out.end(), [] (float x) { return std::abs (x) > 0.01f; });
        ASSERT_NE (sound, out.end());
        const size_t from = (size_t) (sound - out.begin()) + kRate / 10;
        ASSERT_LT (from + kRate, out.size());
        const size_t span = std::min (out.size() - from, (size_t) (2 * kRate));
        const double steady = rms (out.data() + from, span);
        EXPECT_GT (steady, 0.2);

        const size_t window = kRate / 50;
        double lowest = 1e9, worstCents = 0.0;
        for (size_t w = from; w + window <= from + span; w += window)
            lowest = std::min (lowest, rms (out.data() + w, window));
        const double target = 440.0 * std::pow (2.0, c.semitones / 12.0);
        for (size_t w = from; w + window * 5 <= from + span; w += window * 5)
            worstCents = std::max (worstCents, std::abs (1200.0 * std::log2 (preciseFrequency (out.data() + w, window * 5) / target)));

        EXPECT_GT (20.0 * std::log10 (lowest / steady), -1.0);
        EXPECT_LT (worstCents, c.cents);
        EXPECT_EQ (rig.player.GetStretcherShortfall(), shortfall) << "output the stretcher could not give";
    }
    rig.player.Stop();
}

// Tempo and pitch leave unity while a tone plays: the sound goes on without a dip or a gap into
// the new pitch, and the stretcher never runs short.
TEST (SongPlayer, ARatioChangeWhilePlayingGoesOnWithoutADip)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "a440.wav", 12, 440.0);
    rig.player.setTempoChangeEnabled (true);
    rig.player.setPitchChangeEnabled (true);

    for (const int block : { 128, 1000, 4096 })
    {
        SCOPED_TRACE (testing::Message() << "blocks of " << block);
        rig.player.Stop();
        rig.player.SetTempoRatio (1.0);
        rig.player.SetPitchRatio (1.0);
        ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsBusy(); }));
        rig.player.Play();

        std::vector<float> out;
        const auto play = [&] (double seconds) { rig.recordLeft (out, (size_t) (seconds * kRate), block); };
        play (1.0);
        const size_t change = out.size();
        const long long shortfall = rig.player.GetStretcherShortfall();
        rig.player.SetTempoRatio (0.8);
        rig.player.SetPitchRatio (std::pow (2.0, 2.0 / 12.0));
        play (2.0);

        const double steady = rms (out.data() + change - kRate / 2, kRate / 2);
        const size_t window = kRate / 50;
        double lowest = 1e9;
        for (size_t w = change - kRate / 4; w + window <= out.size(); w += window)
            lowest = std::min (lowest, rms (out.data() + w, window));
        EXPECT_GT (20.0 * std::log10 (lowest / steady), -1.0);

        const double target = 440.0 * std::pow (2.0, 2.0 / 12.0);
        const size_t late = out.size() - (size_t) kRate / 2;
        EXPECT_LT (std::abs (1200.0 * std::log2 (preciseFrequency (out.data() + late, window * 5) / target)), 3.0);
        EXPECT_EQ (rig.player.GetStretcherShortfall(), shortfall) << "output the stretcher could not give";
    }
    rig.player.Stop();
}

// The output is made ahead of playback: a pitch change while paused must not leave the old pitch
// waiting in it. From the first frame after Play the tone is at the new pitch, and the song goes
// on from where it paused, without a gap.
TEST (SongPlayer, APitchChangeWhilePausedIsHeardFromTheFirstFrameAfterPlay)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.loadTone (folder / "a440.wav", 6, 440.0);
    rig.player.setPitchChangeEnabled (true);
    rig.player.Play();

    std::vector<float> out;
    const auto play = [&] (double seconds) { rig.recordLeft (out, (size_t) (seconds * kRate), 512); };
    play (1.0);
    rig.player.Pause();
    const double paused = rig.player.GetCurPositionAsSecond();
    const long long shortfall = rig.player.GetStretcherShortfall();
    rig.player.SetPitchRatio (2.0);
    ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsBusy(); }));
    EXPECT_NEAR (rig.player.GetCurPositionAsSecond(), paused, 1e-9);

    rig.player.Play();
    const size_t resumed = out.size();
    play (0.5);

    const size_t window = kRate / 10;
    EXPECT_GT (rms (out.data() + resumed, kRate / 50), 0.2) << "sound from the first block";
    EXPECT_LT (std::abs (1200.0 * std::log2 (preciseFrequency (out.data() + resumed + kRate / 50, window) / 880.0)), 5.0);
    EXPECT_NEAR (rig.player.GetCurPositionAsSecond(), paused + (double) (out.size() - resumed) / kRate, 0.02);
    EXPECT_EQ (rig.player.GetStretcherShortfall(), shortfall);
    rig.player.Stop();
}

// B set while playing, at the heard position or just ahead of it: the audio thread may pull a
// block before the player thread has made the jump back, and then plays nothing the rings hold
// past B. Every pass, the first too, wraps at B.
TEST (SongPlayer, EveryPassOfALoopWrapsAtB)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    // A slow slope: each sample tells its song frame.
    constexpr int kFrames = 3 * kRate;
    rig.load (writeWav (folder / "slope.wav", 2, kFrames, [] (int f, int) { return f / 2 - 30000; }));
    const auto frameOf = [] (float v) { return (int) std::lround ((double) v * 32768.0) * 2 + 60000; };

    struct Case { const char* how; double ahead; bool loopOnFirst; };
    for (const Case c : { Case { "at the heard position", 0.0, true }, Case { "2 ms ahead", 0.002, true },
                          Case { "then the loop on", 0.0, false } })
    {
        rig.player.Stop();
        rig.player.EnableAB (false);
        rig.player.ClearABRange();
        rig.player.SetABStartPositionBySecond (0.5);
        rig.player.SetCurPositionBySecond (0.5);
        if (c.loopOnFirst)
            rig.player.EnableAB (true);
        rig.player.Play();

        std::vector<float> l (256), r (256);
        float* ch[2] { l.data(), r.data() };
        std::vector<float> out;
        while (rig.player.GetCurPositionAsSecond() < 1.0)
        {
            rig.block (ch, 256);
            out.insert (out.end(), l.begin(), l.end());
        }
        rig.player.SetABEndPositionBySecond (rig.player.GetCurPositionAsSecond() + c.ahead, true);
        if (! c.loopOnFirst)
            rig.player.EnableAB (true);
        const int b = (int) std::llround (rig.player.GetABEndPositionAsSecond() * kRate);
        // At once, as a device block comes whatever the player thread is doing.
        rig.player.Process (ch, 256);
        out.insert (out.end(), l.begin(), l.end());
        for (int k = 0; k < 250; ++k)
        {
            rig.block (ch, 256);
            out.insert (out.end(), l.begin(), l.end());
        }

        int passes = 0;
        for (size_t i = 0; i < out.size(); ++i)
        {
            if (out[i] == 0.0f)
                continue; // a gap while the jump is made
            const int frame = frameOf (out[i]);
            ASSERT_LT (frame, b) << c.how << ": output frame " << i;
            ASSERT_GE (frame, kRate / 2 - 1) << c.how << ": output frame " << i;
            if (i > 0 && out[i - 1] != 0.0f && frame < frameOf (out[i - 1]))
                ++passes;
        }
        EXPECT_GE (passes, 2) << c.how;
    }
    rig.player.Stop();
}

TEST (SongPlayer, ACueStartsAStoppedSongAtItsFrameAndPlayTakesOverWithoutAGap)
{
    riffolo::test::TempFolder folder;
    PlayerRig rig;
    rig.load (writeWav (folder / "ramp.wav", 2, kRate, rampCode), false);
    std::vector<float> left (512), right (512);
    float* channels[2] { left.data(), right.data() };
    std::vector<float> heard;
    const auto pull = [&] {
        rig.block (channels, 512);
        heard.insert (heard.end(), left.begin(), left.end());
    };

    pull();
    EXPECT_EQ (*std::max_element (heard.begin(), heard.end()), 0.0f) << "a stopped song is silent";
    ASSERT_TRUE (waitFor ([&] { return rig.player.GetBufferedFrames() >= 4096; }));

    // The cue 137 frames into a block: the song's first frame there, then on from it.
    heard.clear();
    rig.player.StartAt (137);
    pull();
    pull();
    rig.player.Play(); // the workflow's Play arrives a little later
    pull();
    for (size_t i = 0; i < 137; ++i)
        ASSERT_EQ (heard[i], 0.0f) << i;
    for (size_t i = 137; i < heard.size(); ++i)
        ASSERT_EQ (heard[i], rampValue ((int) i - 137, 0)) << i;
    EXPECT_EQ (rig.player.GetPlayingStatus(), CRFAudioPlayerManager::kStatusPlaying);

    // A cue while playing changes nothing; Stop ends a cued start before Play.
    heard.clear();
    rig.player.StartAt (10);
    pull();
    EXPECT_EQ (heard[0], rampValue (3 * 512 - 137, 0));
    rig.player.Stop();
    ASSERT_TRUE (waitFor ([&] { return ! rig.player.IsBusy(); }));
    rig.player.StartAt (0);
    pull();
    rig.player.Stop();
    heard.clear();
    pull();
    EXPECT_EQ (*std::max_element (heard.begin(), heard.end()), 0.0f);
    EXPECT_EQ (*std::min_element (heard.begin(), heard.end()), 0.0f);
}
