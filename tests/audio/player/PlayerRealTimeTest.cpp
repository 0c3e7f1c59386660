// Counts heap allocations and locks on the audio thread while the song player plays through the
// audio processor at a changed tempo and pitch with part extraction on, with seeks, loop wraps,
// controls from another thread and a recorded take.
#include "LockCounter.h"
#include "testing/audio/PlayerTestUtil.h"
#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "audio/recording/CRFRecordingHost.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"
#include "testing/engine/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

using namespace playertest;
using riffolo::test::AllocationCounter;

TEST (SongPlayerRealTime, ProcessAllocatesNothingWhileStretchingLoopingAndSeeking)
{
    ProcessorHarness harness (44100.0, 256);
    riffolo::test::TempFolder folder;
    const auto file = writeWav (folder / "tone.wav", 2, 8 * kRate,
                                [] (int f, int c) { return tone (c == 0 ? 440.0 : 550.0, f, 0.4); });

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    harness.processor->setPlayer (&player);
    harness.manager->DisablePSRBypass (true);

    auto song = std::make_shared<FileSong>();
    song->path = file.getFullPathName();
    ASSERT_TRUE (player.SetSong (song, false));
    ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));
    player.SetTempoRatio (0.8);
    player.setTempoChangeEnabled (true);
    player.SetPitchRatio (std::pow (2.0, 2.0 / 12.0));
    player.setPitchChangeEnabled (true);
    player.SetABEndPositionBySecond (2.0, false);
    player.SetABStartPositionBySecond (1.0);
    player.EnableAB (true);
    player.Play();

    // Seeks from another thread while the audio thread runs.
    std::atomic<bool> done { false };
    std::thread control ([&] {
        for (int i = 0; ! done; ++i)
        {
            player.SetCurPositionBySecond (1.0 + (i % 7) * 0.13);
            std::this_thread::sleep_for (std::chrono::milliseconds (150));
        }
    });

    std::vector<float> in (256, 0.0f), l (256), r (256);
    const float* inputs[2] { in.data(), in.data() };
    float* outputs[2] { l.data(), r.data() };
    double peak = 0.0;
    AllocationCounter::reset();

    for (int block = 0; block < 3000; ++block)
    {
        // Paced as a device would be: the player thread gets to refill the rings, also after a seek.
        waitFor ([&] { return ! player.IsBusy() && player.GetBufferedFrames() >= 4096; }, 2000);
        {
            AllocationCounter::Armed armed (AllocationCounter::kEveryAllocation);
            harness.processor->OnIOCallback (inputs, 2, outputs, 2, 256);
        }
        for (float x : l)
            peak = std::max (peak, (double) std::abs (x));
    }

    done = true;
    control.join();
    EXPECT_EQ (AllocationCounter::count(), 0);
    EXPECT_GT (peak, 0.05) << "the song was heard";
    EXPECT_GE (player.GetCurPositionAsSecond(), 1.0);
    EXPECT_LT (player.GetCurPositionAsSecond(), 2.0);

    harness.processor->setPlayer (nullptr);
    player.Stop();
    CRFAudioPlayerManager::DestroyInstance();
}

namespace
{
// The recording half's view of the song player, as the application wires it.
struct PlayerHost : CRFRecordingHost
{
    PlayerHost (CRFAudioPlayerManager& p, CRFEffectManager& m) : player (p), manager (m) {}
    bool IsPlaying() override { return player.GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }
    void PrepareStart() override { player.SetCurPositionBySecond (player.GetStartPositionAsSecond()); }
    double GetStartPosition() override { return player.GetStartPositionAsSecond(); }
    void Stop() override { player.Stop(); }
    std::shared_ptr<CRFAudioPlayerSong> GetSong() override { return player.GetSong(); }
    bool SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool play) override { return player.SetSong (std::move (song), play); }
    const MetadataTag* GetSongMetadata() override { return nullptr; }
    void StartCountIn() override {}
    void StopCountIn() override {}
    bool IsPartExtractionBypassed() override { return manager.IsPSRBypassed(); }
    void SetPartExtractionBypassed (bool on) override { on ? manager.EnablePSRBypass (true) : manager.DisablePSRBypass (true); }
    std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file) override
    {
        auto take = std::make_shared<FileSong>();
        take->path = file.getFullPathName();
        ++takes;
        return take;
    }
    std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid&, const juce::Uuid&) override { return nullptr; }
    void ShowPreviewControls() override {}
    void AlertTakeKept (const juce::String&) override {}

    CRFAudioPlayerManager& player;
    CRFEffectManager& manager;
    std::atomic<int> takes { 0 };
};

// The player's two audio-thread entry points, with the lock counter armed around them.
struct CountedPlayer : CRFAudioProcessSource, CRFAudioProcessRecorder
{
    explicit CountedPlayer (CRFAudioPlayerManager& p) : player (p) {}
    void Process (float** buffers, int n) override
    {
        LockCounter::Armed armed;
        player.Process (buffers, n);
    }
    void masterOutputRecording (const float** buffers, int channels, int n) override
    {
        LockCounter::Armed armed;
        player.masterOutputRecording (buffers, channels, n);
    }
    CRFAudioPlayerManager& player;
};
} // namespace

TEST (SongPlayerRealTime, ControlsFromAnotherThreadLeaveTheAudioThreadWithoutLocksOrAllocations)
{
    ProcessorHarness harness (44100.0, 256);
    riffolo::test::TempFolder folder;
    // A chord rather than a sine, so the stretcher and the part extraction have something to do.
    const auto file = writeWav (folder / "chord.wav", 2, 8 * kRate, [] (int f, int c) {
        return (tone (c == 0 ? 196.0 : 247.0, f, 0.2) + tone (293.7, f, 0.15) + tone (392.0 + c, f, 0.1));
    });

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    CountedPlayer counted (player);
    harness.processor->setPlayer (&counted);
    harness.processor->setRecorder (&counted);
    PlayerHost host (player, *harness.manager);
    CRFBlockingProgressHost progress;
    CRFAudioPlayerRecording recording (host);
    recording.SetRecordingsFolder (folder / "takes");
    recording.SetProgressHost (&progress);
    recording.SetSettings ({ 0, 2 });
    player.SetRecording (&recording);

    auto song = std::make_shared<FileSong>();
    song->path = file.getFullPathName();
    ASSERT_TRUE (player.SetSong (song, false));
    ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));
    player.setTempoChangeEnabled (true);
    player.setPitchChangeEnabled (true);
    player.Play();

    // Every control a user reaches while a song plays, from another thread: tempo and pitch over
    // their whole range (ratios of no simple fraction too), part extraction on and off, seeks, a
    // loop that wraps, a take recorded, stopped, converted and previewed, then the song again.
    std::atomic<bool> done { false };
    std::thread control ([&] {
        const auto pause = [] { std::this_thread::sleep_for (std::chrono::milliseconds (60)); };
        for (const double tempo : { 0.5, 0.8, 1.0, 1.37, 2.0 })
            for (const double semitones : { -12.0, -5.0, -1.0, 0.0, 0.3, 2.0, 7.0, 12.0 })
            {
                player.SetTempoRatio (tempo);
                player.SetPitchRatio (std::pow (2.0, semitones / 12.0));
                pause();
            }
        for (int i = 0; i < 4; ++i)
        {
            (i % 2 == 0) ? harness.manager->DisablePSRBypass (true) : harness.manager->EnablePSRBypass (true);
            player.SetCurPositionBySecond (0.5 + i * 1.7);
            pause();
        }
        player.SetABEndPositionBySecond (3.0, false);
        player.SetABStartPositionBySecond (2.5);
        player.EnableAB (true);
        for (int i = 0; i < 12; ++i)
            pause();
        recording.StandByRecording (false);
        recording.StartRecording();
        for (int i = 0; i < 8; ++i)
            pause();
        recording.StopRecording(); // converts, then previews the take
        for (int i = 0; i < 8; ++i)
            pause();
        recording.exitPreview();
        player.SetSong (song, true);
        for (int i = 0; i < 8; ++i)
            pause();
        player.Stop();
        done = true;
    });

    std::vector<float> in (256, 0.0f), l (256), r (256);
    const float* inputs[2] { in.data(), in.data() };
    float* outputs[2] { l.data(), r.data() };
    double peak = 0.0;
    long blocks = 0;
    AllocationCounter::reset();
    LockCounter::reset();

    while (! done)
    {
        // Paced as a device would be, about 5 blocks per period of real time.
        std::this_thread::sleep_for (std::chrono::microseconds (1000));
        {
            AllocationCounter::Armed armed (AllocationCounter::kEveryAllocation);
            harness.processor->OnIOCallback (inputs, 2, outputs, 2, 256);
        }
        ++blocks;
        for (float x : l)
            peak = std::max (peak, (double) std::abs (x));
    }

    control.join();
    EXPECT_EQ (AllocationCounter::count(), 0);
    if (LockCounter::available())
    {
        EXPECT_EQ (LockCounter::count(), 0);
    }
    EXPECT_GT (peak, 0.05) << "the song was heard";
    EXPECT_EQ (host.takes, 1) << "the take was converted and previewed";
    EXPECT_GT (blocks, 1000);

    harness.processor->setPlayer (nullptr);
    harness.processor->setRecorder (nullptr);
    player.SetRecording (nullptr);
    player.Stop();
    CRFAudioPlayerManager::DestroyInstance();
}
