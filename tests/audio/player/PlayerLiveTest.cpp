// A song plays through the audio processor on JACK's dummy server with the guitar chain running.
#include "testing/audio/PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/LiveAudioSupport.h"
#include "testing/engine/ProcessorHarness.h"
#include "support/Signals.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
// Keeps the last seconds of the master output.
struct OutputTap : CRFAudioProcessRecorder
{
    void masterOutputRecording (const float** buffers, int, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
            left[(size_t) (written++ % (long) left.size())] = buffers[0][i];
    }

    std::vector<float> left = std::vector<float> (2 * playertest::kRate, 0.0f);
    std::atomic<long> written { 0 };
};

// JACK's dummy server (the test's own when none runs), the device settings of its output and the
// processor harness; each test opens the device when it has set the player up.
class SongPlayerLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! liveaudio::jackRunning())
            GTEST_SKIP() << "no JACK server could be started";

        settings.section = liveaudio::jackDeviceSection();
        ASSERT_NE (settings.section, nullptr) << "JACK lists no output";
        CRFAudioDeviceManager::SetSettingsStore (&settings);

        harness.emplace (44100.0, 256);
        // The whole guitar chain runs over the (silent) guitar input.
        CRFEffectManagerTestAccess::connectAll (*harness->manager);
        harness->manager->DoSomethingInProcess (0);
    }

    // A stereo 440 Hz tone of that many seconds.
    std::shared_ptr<playertest::FileSong> toneSong (int seconds)
    {
        auto song = std::make_shared<playertest::FileSong>();
        song->path = playertest::writeWav (folder / "tone.wav", 2, seconds * playertest::kRate,
                                           [] (int f, int) { return playertest::tone (440.0, f, 0.5); })
                         .getFullPathName();
        return song;
    }

    void openDevice()
    {
        auto* device = CRFAudioDeviceManager::CreateInstance();
        device->SetProcessor (harness->processor);
        device->panic();
        ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    }

    liveaudio::DummyServer server;
    liveaudio::Settings settings;
    std::optional<ProcessorHarness> harness;
    riffolo::test::TempFolder folder;
};
} // namespace

TEST_F (SongPlayerLive, ASongPlaysAlongWithTheGuitarChainOnTheDummyServer)
{
    auto song = toneSong (8);

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    OutputTap tap;
    harness->processor->setPlayer (&player);
    harness->processor->setRecorder (&tap);
    ASSERT_NO_FATAL_FAILURE (openDevice());

    ASSERT_TRUE (player.SetSong (song, true));
    ASSERT_TRUE (playertest::waitFor ([&] { return player.GetCurPositionAsSecond() >= 4.0; }, 20000))
        << "the song's position follows the device's blocks";

    // The last second of master output carries the song's tone.
    std::vector<float> last (tap.left);
    EXPECT_GT (riffolo::test::rms (last), 0.05);
    EXPECT_NEAR (playertest::frequencyOf (last.data(), last.size() / 2), 440.0, 5.0);

    player.Stop();
    harness->processor->setPlayer (nullptr);
    CRFAudioDeviceManager::DestroyInstance();
    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    harness->processor->setRecorder (nullptr);
    CRFAudioPlayerManager::DestroyInstance();
}

namespace
{
// A client of its own on the same server that counts the cycles the server missed.
struct XrunCounter
{
    XrunCounter()
    {
        client = jack_client_open ("riffolo-xruns", JackNoStartServer, nullptr);
        if (client == nullptr)
            return;
        jack_set_xrun_callback (client, [] (void* self) {
            auto& c = *static_cast<XrunCounter*> (self);
            const int n = c.xruns++;
            if (n < 16)
                c.at[n] = juce::Time::getMillisecondCounterHiRes();
            return 0; }, this);
        jack_activate (client);
    }

    ~XrunCounter()
    {
        if (client != nullptr)
            jack_client_close (client);
    }

    jack_client_t* client = nullptr;
    std::atomic<int> xruns { 0 };
    double at[16] {};
};
} // namespace

// Start, play, seeks both ways, loop keys and jumps back, tempo and pitch, stop: the server
// misses no cycle.
TEST_F (SongPlayerLive, ARunOfSeeksAndLoopsMissesNoCycle)
{
    auto song = toneSong (12);

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    harness->processor->setPlayer (&player);
    XrunCounter counter;
    ASSERT_NE (counter.client, nullptr);
    ASSERT_NO_FATAL_FAILURE (openDevice());
    // What start-up costs is not the player's: count from here.
    juce::Thread::sleep (500);
    const int before = counter.xruns;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    std::vector<std::pair<juce::String, double>> events;
    const auto mark = [&] (const char* what) { events.push_back ({ what, juce::Time::getMillisecondCounterHiRes() }); };

    mark ("setsong");
    ASSERT_TRUE (player.SetSong (song, true));
    ASSERT_TRUE (playertest::waitFor ([&] { return player.GetCurPositionAsSecond() >= 1.0; }, 20000));
    mark ("tempo");
    player.SetTempoRatio (0.8);
    player.setTempoChangeEnabled (true);
    player.SetPitchRatio (std::pow (2.0, 2.0 / 12.0));
    player.setPitchChangeEnabled (true);

    const auto seek = [&] (double step) {
        mark ("seek");
        player.SetCurPositionBySecond (std::max (0.0, player.GetCurPositionAsSecond() + step));
        juce::Thread::sleep (400);
    };
    for (const double step : { 1.0, -1.0, 5.0, -5.0, 1.0 })
        seek (step);

    player.SetABStartPositionBySecond (2.0);
    player.SetABEndPositionBySecond (3.0, true);
    mark ("loop on");
    player.EnableAB (true);
    juce::Thread::sleep (2500); // two jumps back to the loop start
    mark ("loop off");
    player.EnableAB (false);
    juce::Thread::sleep (400);
    mark ("pause");
    player.Pause();
    juce::Thread::sleep (200);
    player.Play();
    juce::Thread::sleep (400);
    mark ("stop");
    player.Stop();
    juce::Thread::sleep (300);

    // When they fell, against what the run did when.
    juce::String when;
    for (int i = 0; i < std::min (16, counter.xruns.load()); ++i)
        when << "missed at " << juce::roundToInt (counter.at[i] - t0) << " ms; ";
    for (const auto& [what, at] : events)
        when << what << " at " << juce::roundToInt (at - t0) << " ms; ";
    ::testing::Test::RecordProperty ("missed_cycles", counter.xruns - before);
#ifdef NDEBUG
    EXPECT_EQ (counter.xruns - before, 0) << "cycles the server missed: " << when;
#else
    // An unoptimised chain alone can overrun a 256-frame period: only counted here.
    if (counter.xruns - before != 0)
        std::printf ("cycles the server missed (unoptimised build): %s\n", when.toRawUTF8());
#endif

    harness->processor->setPlayer (nullptr);
    CRFAudioDeviceManager::DestroyInstance();
    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    CRFAudioPlayerManager::DestroyInstance();
}
