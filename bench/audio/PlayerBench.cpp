// The song player's audio-thread cost at tempo 0.8, +2 semitones and part extraction on, beside
// Rubber Band alone on the same input; and the whole audio callback (every guitar module connected
// plus the song player) at 44.1 kHz and 128 frames, as a share of one core.
#include "audio/player/CRFAudioPlayerManager.h"
#include "bench/audio/StretchedSong.h"
#include "testing/audio/PlayerSongs.h"
#include "testing/engine/ProcessorHarness.h"

#include <benchmark/benchmark.h>
#include <rubberband/RubberBandStretcher.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int kBlock = 128;
constexpr int kBlocksPerStep = 32;
using playerbench::kPitch;

// A player with a looping two-tone song, stretched and shifted, part extraction on.
struct PlayingSong
{
    explicit PlayingSong (ProcessorHarness& harness) : player (*CRFAudioPlayerManager::CreateInstance())
    {
        folder.getFile().createDirectory();
        auto song = std::make_shared<playertest::FileSong>();
        song->path = playertest::writeWav (folder.getFile().getChildFile ("song.wav"), 2, 20 * playertest::kRate,
                                           [] (int f, int c) { return playertest::tone (c == 0 ? 220.0 : 330.0, f, 0.4); })
                         .getFullPathName();
        harness.manager->DisablePSRBypass (true);
        playerbench::loadStretchedSong (player, song);
        player.Play();
    }

    ~PlayingSong()
    {
        player.Stop();
        CRFAudioPlayerManager::DestroyInstance();
    }

    // Untimed: lets the player thread refill the rings, as real time would.
    void refill()
    {
        playertest::waitFor ([this] { return player.GetBufferedFrames() >= 12000; }, 2000);
    }

    juce::TemporaryFile folder { "riffolo-bench" };
    CRFAudioPlayerManager& player;
};

// Seconds of song processed per second.
void setRealTimeFactor (benchmark::State& state, long frames)
{
    state.counters["realtime_factor"] = benchmark::Counter ((double) frames / playertest::kRate, benchmark::Counter::kIsRate);
}

// Times kBlocksPerStep calls of processBlock per iteration, with `untimed` (when given) run before each
// step outside the timing; `output` is the block the calls write.
template <typename ProcessBlock>
void timeBlocks (benchmark::State& state, const std::vector<float>& output, ProcessBlock&& processBlock,
                 const std::function<void()>& untimed = {})
{
    long frames = 0;

    for (auto _ : state)
    {
        if (untimed)
        {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }

        for (int i = 0; i < kBlocksPerStep; ++i)
            processBlock();

        benchmark::DoNotOptimize (output.data());
        frames += kBlock * kBlocksPerStep;
    }

    setRealTimeFactor (state, frames);
}

// The stretchers' input: a 220 Hz tone left and a 330 Hz tone right.
void fillTwoTones (std::vector<float>& left, std::vector<float>& right)
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.4f * (float) std::sin (2.0 * M_PI * 220.0 * (double) i / 44100.0);
        right[i] = 0.4f * (float) std::sin (2.0 * M_PI * 330.0 * (double) i / 44100.0);
    }
}

void BM_SongPlayerProcess (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce; // the managers post to the message thread
    ProcessorHarness harness (44100.0, kBlock);
    PlayingSong song (harness);
    std::vector<float> l (kBlock), r (kBlock);
    float* out[2] { l.data(), r.data() };
    timeBlocks (state, l, [&] { song.player.Process (out, kBlock); }, [&] { song.refill(); });
}

void BM_RubberBandAlone (benchmark::State& state)
{
    using RB = RubberBand::RubberBandStretcher;
    RB stretcher (44100, 2, RB::OptionProcessRealTime | RB::OptionEngineFaster | RB::OptionPitchHighConsistency, 1.0 / 0.8, kPitch);
    stretcher.setMaxProcessSize (4096);

    std::vector<float> inL (4096), inR (4096), l (kBlock), r (kBlock);
    fillTwoTones (inL, inR);
    const float* in[2] { inL.data(), inR.data() };
    float* out[2] { l.data(), r.data() };

    timeBlocks (state, l, [&] {
        while (stretcher.available() < kBlock)
            stretcher.process (in, std::min<size_t> (stretcher.getSamplesRequired(), 4096), false);
        stretcher.retrieve (out, kBlock);
    });
}

void BM_WholeCallbackWithSongPlayer (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce; // the managers post to the message thread
    ProcessorHarness harness (44100.0, kBlock);
    CRFEffectManagerTestAccess::connectAll (*harness.manager);
    harness.manager->DoSomethingInProcess (0);
    PlayingSong song (harness);
    harness.processor->setPlayer (&song.player);

    std::vector<float> in (kBlock), l (kBlock), r (kBlock);
    for (int i = 0; i < kBlock; ++i)
        in[(size_t) i] = 0.3f * (float) std::sin (2.0 * M_PI * 196.0 * i / 44100.0);
    const float* inputs[2] { in.data(), in.data() };
    float* outputs[2] { l.data(), r.data() };
    timeBlocks (state, l, [&] { harness.processor->OnIOCallback (inputs, 2, outputs, 2, kBlock); }, [&] { song.refill(); });
    harness.processor->setPlayer (nullptr);
}
} // namespace

// A fixed count for the player's two: their blocks only copy out what the player thread made, so
// the untimed refills would otherwise take the many steps the timed part asks for.
BENCHMARK (BM_SongPlayerProcess)->Iterations (300)->Unit (benchmark::kMicrosecond)->UseRealTime();
BENCHMARK (BM_RubberBandAlone)->Unit (benchmark::kMicrosecond)->UseRealTime();
BENCHMARK (BM_WholeCallbackWithSongPlayer)->Iterations (300)->Unit (benchmark::kMicrosecond)->UseRealTime();

namespace
{
void BM_StretcherStageAlone (benchmark::State& state)
{
    CElastiqueMCIf* kit = nullptr;
    CElastiqueMCIf::CreateInstance (kit, 512, 2, 44100.0f, 0);
    std::vector<float> inL ((size_t) kit->GetMaxFramesNeeded()), inR ((size_t) kit->GetMaxFramesNeeded()), l (kBlock), r (kBlock);
    fillTwoTones (inL, inR);
    float* in[2] { inL.data(), inR.data() };
    float* out[2] { l.data(), r.data() };

    timeBlocks (state, l, [&] {
        float pitch = (float) kPitch;
        kit->SetStretchPitchQFactor (1.25f, pitch, false);
        kit->ProcessData (in, kit->GetFramesNeeded (kBlock), out);
    });
    CElastiqueMCIf::DestroyInstance (kit);
}
} // namespace

BENCHMARK (BM_StretcherStageAlone)->Unit (benchmark::kMicrosecond)->UseRealTime();
