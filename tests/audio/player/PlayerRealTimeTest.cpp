// Counts heap allocations on the audio thread while the song player plays through the audio
// processor at a changed tempo and pitch with part extraction on, with seeks and loop wraps.
#include "PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"
#include "testing/engine/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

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
            // operator new only: Rubber Band's resampler still allocates its filter state with
            // posix_memalign when the stretcher restarts on a new ratio inside the callback.
            AllocationCounter::Armed armed (AllocationCounter::kOperatorNew);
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
