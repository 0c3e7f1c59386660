// Toggling part extraction while a song plays: the heard source changes without a gap or a repeat.
#include "testing/audio/PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "testing/engine/ProcessorHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
// A different value every frame, so any slip of even one frame shows.
int noiseCode (int frame)
{
    std::uint32_t x = (std::uint32_t) frame * 2654435761u + 12345u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (int) (x % 32768u) - 16384;
}

// The lag within +-range at which out best matches the expected song frames from first on.
int bestLag (const std::vector<float>& out, size_t at, int first, int length, int range)
{
    int best = 0;
    double bestScore = -1.0;
    for (int lag = -range; lag <= range; ++lag)
    {
        double dot = 0.0, energy = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double expected = noiseCode (first + i - lag) / 32768.0;
            dot += out[at + (size_t) i] * expected;
            energy += expected * expected;
        }
        const double score = dot / std::max (energy, 1e-9);
        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }
    return bestScore > 0.8 ? best : 9999;
}
} // namespace

TEST (SongPlayerPartExtraction, TogglingWhilePlayingLeavesNoGapAndNoRepeat)
{
    ProcessorHarness harness (44100.0, 256); // the effect manager with its part-extraction unit
    riffolo::test::TempFolder folder;
    // Hard left: the part extractor's default beam leaves it in place, only delayed.
    const auto file = writeWav (folder / "left.wav", 2, 6 * kRate, [] (int f, int c) { return c == 0 ? noiseCode (f) : 0; });

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    ASSERT_EQ (player.GetPartExtractionLatency(), 8192);
    harness.manager->EnablePSRBypass (true);

    auto song = std::make_shared<FileSong>();
    song->path = file.getFullPathName();
    ASSERT_TRUE (player.SetSong (song, true));
    ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));

    std::vector<float> out;
    std::vector<float> left (512), right (512);
    float* channels[2] { left.data(), right.data() };
    std::vector<size_t> toggles;
    // The song starts at once: nothing waits for the part extraction or the stretcher.
    const size_t lead = 0;

    for (int block = 0; out.size() < lead + (size_t) (5 * kRate); ++block)
    {
        if (out.size() == 512 * 200 || out.size() == 512 * 330)
        {
            toggles.push_back (out.size());
            if (toggles.size() == 1)
                harness.manager->DisablePSRBypass (true);
            else
                harness.manager->EnablePSRBypass (true);
        }

        waitFor ([&] { return player.IsReaderAtEnd() || player.GetBufferedFrames() >= 8192; });
        player.Process (channels, 512);
        out.insert (out.end(), left.begin(), left.end());
    }

    // Every stretch of the output, across both switches, is the song at the same alignment.
    for (size_t at = lead + 1024; at + 2048 < out.size(); at += 1024)
        ASSERT_EQ (bestLag (out, at, (int) (at - lead), 2048, 48), 0) << "output frame " << at;

    player.Stop();
    CRFAudioPlayerManager::DestroyInstance();
}
