// A song plays through the audio processor on JACK's dummy server with the guitar chain running.
#include "PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/LiveAudioSupport.h"
#include "testing/engine/ProcessorHarness.h"
#include "support/Signals.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
} // namespace

TEST (SongPlayerLive, ASongPlaysAlongWithTheGuitarChainOnTheDummyServer)
{
    liveaudio::DummyServer server;
    if (! liveaudio::jackRunning())
        GTEST_SKIP() << "no JACK server could be started";

    liveaudio::Settings settings;
    settings.section = liveaudio::jackDeviceSection();
    ASSERT_NE (settings.section, nullptr) << "JACK lists no output";
    CRFAudioDeviceManager::SetSettingsStore (&settings);

    ProcessorHarness harness (44100.0, 256);
    // The whole guitar chain runs over the (silent) guitar input.
    CRFEffectManagerTestAccess::connectAll (*harness.manager);
    harness.manager->DoSomethingInProcess (0);

    riffolo::test::TempFolder folder;
    auto song = std::make_shared<playertest::FileSong>();
    song->path = playertest::writeWav (folder / "tone.wav", 2, 8 * playertest::kRate,
                                       [] (int f, int) { return playertest::tone (440.0, f, 0.5); })
                     .getFullPathName();

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    OutputTap tap;
    harness.processor->setPlayer (&player);
    harness.processor->setRecorder (&tap);

    auto* device = CRFAudioDeviceManager::CreateInstance();
    device->SetProcessor (harness.processor);
    device->panic();
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);

    ASSERT_TRUE (player.SetSong (song, true));
    ASSERT_TRUE (playertest::waitFor ([&] { return player.GetCurPositionAsSecond() >= 4.0; }, 20000))
        << "the song's position follows the device's blocks";

    // The last second of master output carries the song's tone.
    std::vector<float> last (tap.left);
    EXPECT_GT (riffolo::test::rms (last), 0.05);
    EXPECT_NEAR (playertest::frequencyOf (last.data(), last.size() / 2), 440.0, 5.0);

    player.Stop();
    harness.processor->setPlayer (nullptr);
    CRFAudioDeviceManager::DestroyInstance();
    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    harness.processor->setRecorder (nullptr);
    CRFAudioPlayerManager::DestroyInstance();
}
