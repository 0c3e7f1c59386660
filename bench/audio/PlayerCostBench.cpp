// What the song player costs as the program runs it: the resource bundle and the guitar program
// template loaded into the chain, a song that sounds (refused when silent), tempo 0.8, +2
// semitones, part extraction off and on, 44.1 kHz and 128-frame blocks. Songs of several kinds: a
// sine, a strummed chord with harmonics, and a percussive mix of noise bursts over a bass line.
//
// Reports, per song: the player's cost (audio thread plus player thread) against the stretcher
// alone with the same engine, options and input, both in CPU time (goal: at most 1.10x with
// extraction off; with it on, the player thread also runs part extraction, which the stretcher
// alone does not); the whole callback's mean and 99th percentile as a share of the block period
// (goals: 12 % and 25 %, extraction on); and the program's idle cost (song loaded, not playing,
// with and without a running callback).
#include "audio/file/CRFAudioFile.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/player/CElastiqueMCIf.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "bench/audio/StretchedSong.h"
#include "testing/audio/PlayerSongs.h"
#include "testing/engine/RealisticChain.h"

#include <benchmark/benchmark.h>
#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <pthread.h>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace
{
constexpr int kBlock = 128;
constexpr double kRate = 44100.0;
constexpr int kSongSeconds = 12;
using playerbench::kPitch;

int sineSample (int f, int c) { return playertest::tone (c == 0 ? 220.0 : 330.0, f, 0.4); }

int chordSample (int f, int c)
{
    // E major, each string with decaying harmonics, re-strummed every half second.
    static const double strings[] { 82.41, 123.47, 164.81, 207.65, 246.94, 329.63 };
    const double t = (f % 22050) / kRate;
    double x = 0.0;
    for (int s = 0; s < 6; ++s)
        for (int h = 1; h <= 8; ++h)
            x += std::exp (-3.0 * t) * 0.05 / h * std::sin (2.0 * M_PI * strings[s] * h * (f / kRate) + s + c * 0.3);
    return (int) std::lround (32767.0 * std::clamp (x, -0.95, 0.95));
}

int percussiveSample (int f, int c)
{
    // Noise bursts on every eighth note (hi-hat), a thump on the beat, a bass line under them.
    static std::vector<float> noise = [] {
        std::mt19937 g (7);
        std::uniform_real_distribution<float> d (-1.0f, 1.0f);
        std::vector<float> n (1 << 16);
        for (auto& x : n)
            x = d (g);
        return n;
    }();
    const int eighth = 11025, beat = 22050;
    const double tb = (f % beat) / kRate, te = (f % eighth) / kRate;
    const double bass = 0.25 * std::sin (2.0 * M_PI * (f / beat % 2 == 0 ? 55.0 : 73.4) * f / kRate);
    const double kick = 0.5 * std::exp (-25.0 * tb) * std::sin (2.0 * M_PI * 60.0 * tb);
    const double hat = 0.2 * std::exp (-60.0 * te) * noise[(size_t) (f + c * 977) % noise.size()];
    return (int) std::lround (32767.0 * std::clamp (bass + kick + hat, -0.95, 0.95));
}

using Generator = int (*) (int, int);
const Generator kSongs[] { sineSample, chordSample, percussiveSample };
const char* const kSongNames[] { "sine", "chord", "percussive" };

double threadSeconds (pthread_t thread)
{
    clockid_t clock {};
    timespec ts {};
    if (pthread_getcpuclockid (thread, &clock) != 0 || clock_gettime (clock, &ts) != 0)
        return 0.0;
    return (double) ts.tv_sec + ts.tv_nsec * 1e-9;
}

// CPU time of the calling thread: the player's thread is measured so too, and the machine may be
// busy with other work.
double cpuSecondsOfThisThread()
{
    timespec ts {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + ts.tv_nsec * 1e-9;
}

double processSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double percentile (std::vector<double> v, double p)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? 0.0 : v[(size_t) std::min ((double) v.size() - 1, p * (double) v.size())];
}

struct PlayerRig
{
    explicit PlayerRig (int song) : chain (kRate, kBlock), player (*CRFAudioPlayerManager::CreateInstance())
    {
        folder.getFile().createDirectory();
        file = playertest::writeWav (folder.getFile().getChildFile ("song.wav"), 2, kSongSeconds * playertest::kRate, kSongs[song]);
        auto item = std::make_shared<playertest::FileSong>();
        item->path = file.getFullPathName();
        chain.manager->DisablePSRBypass (true);
        playerbench::loadStretchedSong (player, item);
        chain.processor->setPlayer (&player);
    }

    ~PlayerRig()
    {
        chain.processor->setPlayer (nullptr);
        player.Stop();
        CRFAudioPlayerManager::DestroyInstance();
    }

    RealisticChain chain;
    juce::TemporaryFile folder { "riffolo-bench" };
    juce::File file;
    CRFAudioPlayerManager& player;
};

// The song read whole, for feeding a stretcher or the stretching stage by hand.
struct SongFrames
{
    explicit SongFrames (const juce::File& file)
    {
        std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()));
        const int frames = (int) reader->GetNumSamples();
        l.resize ((size_t) frames);
        r.resize ((size_t) frames);
        for (int done = 0; done < frames;)
        {
            float* at[2] { l.data() + done, r.data() + done };
            const int got = (int) reader->ReadAudioData (at, (unsigned int) std::min (8192, frames - done), 0);
            if (got <= 0)
                break;
            done += got;
        }
    }

    std::vector<float> l, r;
};

// The stretcher alone, the player's engine and options, fed what it asks for from the song, the
// input wrapping round at the end.
struct StretcherAlone
{
    using RB = RubberBand::RubberBandStretcher;

    explicit StretcherAlone (const SongFrames& song)
        : song (song),
          stretcher ((size_t) kRate, 2, RB::OptionProcessRealTime | RB::OptionEngineFiner | RB::OptionWindowShort | RB::OptionPitchHighConsistency,
                     1.0 / 0.8, kPitch)
    {
        stretcher.setMaxProcessSize (8192);
    }

    void make (int frames)
    {
        while ((int) stretcher.available() < frames)
        {
            const size_t n = std::max<size_t> (1, stretcher.getSamplesRequired());
            if (fed + n > song.l.size())
                fed = 0;
            const float* in[2] { song.l.data() + fed, song.r.data() + fed };
            stretcher.process (in, n, false);
            fed += n;
        }
        float* to[2] { out[0].data(), out[1].data() };
        stretcher.retrieve (to, (size_t) frames);
    }

    const SongFrames& song;
    RB stretcher;
    size_t fed = 0;
    std::vector<float> out[2] { std::vector<float> (CRFAudioPlayerManager::kWakeFrames), std::vector<float> (CRFAudioPlayerManager::kWakeFrames) };
};

// CPU seconds of the stretcher alone making outputFrames. Back to back, or paced: each block at the
// device's period, as the audio thread's blocks come, only the work timed.
double stretcherAloneSeconds (const juce::File& file, int outputFrames, bool paced = false)
{
    const SongFrames song (file);
    StretcherAlone alone (song);
    double busy = 0.0;
    auto next = std::chrono::steady_clock::now();
    const double start = cpuSecondsOfThisThread();
    for (int produced = 0; produced < outputFrames; produced += kBlock)
    {
        if (paced)
        {
            next += std::chrono::microseconds ((long) (kBlock / kRate * 1e6));
            std::this_thread::sleep_until (next);
        }
        const double t0 = cpuSecondsOfThisThread();
        alone.make (kBlock);
        busy += cpuSecondsOfThisThread() - t0;
    }
    return paced ? busy : cpuSecondsOfThisThread() - start;
}

// The stretcher alone as the player thread runs it: on a thread of its own, a burst of output each
// time that much has played. Run beside the player, so that both meet the same machine.
class StretcherInBursts
{
public:
    StretcherInBursts (const juce::File& file, int outputFrames) : song (file)
    {
        worker = std::thread ([this, outputFrames] {
            constexpr int burst = CRFAudioPlayerManager::kWakeFrames, chunk = CRFAudioPlayerManager::kChunk;
            StretcherAlone alone (song);
            auto next = std::chrono::steady_clock::now();
            const double start = cpuSecondsOfThisThread();
            for (int produced = 0; produced < outputFrames; produced += burst)
            {
                for (int made = 0; made < burst; made += chunk)
                    alone.make (chunk);
                next += std::chrono::microseconds ((long) (burst / kRate * 1e6));
                std::this_thread::sleep_until (next);
            }
            seconds = cpuSecondsOfThisThread() - start;
        });
    }

    // CPU seconds of the stretcher's thread, once it has made all its output.
    double join()
    {
        worker.join();
        return seconds;
    }

private:
    const SongFrames song;
    double seconds = 0.0;
    std::thread worker;
};

// The player's stretching stage alone on the same input, pulled as the player pulls it.
double stageAloneSeconds (const juce::File& file, int outputFrames)
{
    SongFrames song (file);

    struct Source
    {
        std::vector<float>& l;
        std::vector<float>& r;
        size_t fed = 0;
        static int read (void* context, float** dest, int count)
        {
            auto& self = *static_cast<Source*> (context);
            for (int i = 0; i < count; ++i, self.fed = (self.fed + 1) % self.l.size())
            {
                dest[0][i] = self.l[self.fed];
                dest[1][i] = self.r[self.fed];
            }
            return count;
        }
    } source { song.l, song.r };

    CElastiqueMCIf* kit = nullptr;
    CElastiqueMCIf::CreateInstance (kit, CRFAudioPlayerManager::kChunk, 2, (float) kRate, 0);
    float pitch = (float) kPitch;
    kit->SetStretchPitchQFactor ((float) (1.0 / 0.8), pitch, false);
    kit->Reset();
    std::vector<float> ol (kBlock), orr (kBlock);
    float* out[2] { ol.data(), orr.data() };
    const double start = cpuSecondsOfThisThread();
    for (int produced = 0; produced < outputFrames; produced += kBlock)
    {
        kit->SetStretchPitchQFactor ((float) (1.0 / 0.8), pitch, false);
        kit->GetFramesNeeded (kBlock);
        kit->ProcessPull (&Source::read, &source, kBlock, out);
    }
    const double seconds = cpuSecondsOfThisThread() - start;
    CElastiqueMCIf::DestroyInstance (kit);
    return seconds;
}

void BM_PlayerInTheProgram (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce; // the managers post to the message thread
    const int song = (int) state.range (0);
    const bool extraction = state.range (1) != 0;
    state.SetLabel (std::string (kSongNames[song]) + (extraction ? ", extraction on" : ", extraction off"));
    PlayerRig rig (song);
    if (! extraction)
        rig.chain.manager->EnablePSRBypass (true);

    if (! rig.chain.templateLoaded())
    {
        state.SkipWithError ("the guitar program template is not loaded");
        return;
    }

    const double period = kBlock / kRate;
    const int blocks = (int) (8.0 / period); // 8 s of output, paced as a device would be
    std::vector<double> callback, player;
    callback.reserve ((size_t) blocks);
    player.reserve ((size_t) blocks);
    std::vector<float> l (kBlock), r (kBlock);
    float* out[2] { l.data(), r.data() };
    double songPeak = 0.0;

    for (auto _ : state)
    {
        rig.player.Play();
        StretcherInBursts beside (rig.file, blocks * kBlock);
        const pthread_t playerThread = (pthread_t) rig.player.getThreadId();
        const double playerThreadBefore = threadSeconds (playerThread);
        auto next = std::chrono::steady_clock::now();

        for (int b = 0; b < blocks; ++b)
        {
            next += std::chrono::microseconds ((long) (period * 1e6));
            std::this_thread::sleep_until (next);
            const auto t0 = std::chrono::steady_clock::now();
            rig.chain.block();
            const auto t1 = std::chrono::steady_clock::now();
            callback.push_back (std::chrono::duration<double> (t1 - t0).count());
        }

        // The player's own share: its Process on this thread, timed apart, plus its thread.
        const double playerThreadSeconds = threadSeconds (playerThread) - playerThreadBefore;
        const double besideSeconds = beside.join();
        rig.player.Stop();
        playertest::waitFor ([&] { return ! rig.player.IsBusy(); });
        rig.player.Play();
        double processSeconds = 0.0;
        next = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
        {
            next += std::chrono::microseconds ((long) (period * 1e6));
            std::this_thread::sleep_until (next);
            const auto t0 = std::chrono::steady_clock::now();
            rig.player.Process (out, kBlock);
            const double dt = std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
            processSeconds += dt;
            player.push_back (dt);
            for (float x : l)
                songPeak = std::max (songPeak, (double) std::abs (x));
        }
        rig.player.Stop();

        const double alone = stretcherAloneSeconds (rig.file, blocks * kBlock);
        state.counters["player_vs_stretcher"] = (processSeconds + playerThreadSeconds) / alone;
        // How much of that is the stretching stage itself, and how much the player thread.
        state.counters["stage_vs_stretcher"] = stageAloneSeconds (rig.file, blocks * kBlock) / alone;
        state.counters["thread_vs_stretcher"] = playerThreadSeconds / alone;
        // Against the stretcher alone paced as the audio thread is (blocks at the period), and run as
        // the player thread runs it (bursts on a thread of its own, beside the player).
        state.counters["player_vs_paced_stretcher"] = (processSeconds + playerThreadSeconds) / stretcherAloneSeconds (rig.file, blocks * kBlock, true);
        state.counters["player_vs_stretcher_in_bursts"] = (processSeconds + playerThreadSeconds) / besideSeconds;
        state.counters["player_thread_pct"] = 100.0 * playerThreadSeconds / (blocks * period);
    }

    if (songPeak < 0.01)
    {
        state.SkipWithError ("the song was silent");
        return;
    }

    double sum = 0.0;
    for (double x : callback)
        sum += x;
    state.counters["callback_mean_pct"] = 100.0 * sum / (double) callback.size() / period;
    state.counters["callback_p99_pct"] = 100.0 * percentile (callback, 0.99) / period;
    state.counters["player_process_p99_ms"] = 1000.0 * percentile (player, 0.99);
}

// Song loaded, not playing: the program's cost with the callback running (above the chain's own
// cost without a player) and with the device stopped.
void BM_IdleProgram (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    PlayerRig rig (1);
    juce::TemporaryFile lists { "riffolo-idle" };
    lists.getFile().createDirectory();
    DrumPlayer drums (lists.getFile().getChildFile ("DrumPatterns.xml"), lists.getFile());
    CRFAuditionManager audition (lists.getFile().getChildFile ("Audition.xml"));
    const double period = kBlock / kRate;

    const auto callbackCost = [&] (bool withPlayer, double seconds) {
        rig.chain.processor->setPlayer (withPlayer ? &rig.player : nullptr);
        const double before = processSeconds();
        auto next = std::chrono::steady_clock::now();
        for (int b = 0; b < (int) (seconds / period); ++b)
        {
            next += std::chrono::microseconds ((long) (period * 1e6));
            std::this_thread::sleep_until (next);
            rig.chain.block();
        }
        return 100.0 * (processSeconds() - before) / seconds;
    };

    for (auto _ : state)
    {
        std::this_thread::sleep_for (std::chrono::seconds (1)); // the rings fill, then all is quiet
        const double before = processSeconds();
        std::this_thread::sleep_for (std::chrono::seconds (3));
        state.counters["idle_device_stopped_pct"] = 100.0 * (processSeconds() - before) / 3.0;
        const double chainOnly = callbackCost (false, 3.0);
        const double withPlayer = callbackCost (true, 3.0);
        state.counters["idle_above_chain_pct"] = withPlayer - chainOnly;
        state.counters["chain_alone_pct"] = chainOnly;
    }
}
// Real time from Play to the first sound, part extraction off and on; and the silence a seek
// leaves while the song plays (frames of output with nothing in them, after the seek).
void BM_PlayToSoundAndSeeks (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    PlayerRig rig (1);
    rig.player.setTempoChangeEnabled (false);
    rig.player.setPitchChangeEnabled (false);
    rig.player.EnableAB (false);
    const double period = kBlock / kRate;

    // Paced blocks until the song is heard; the real time that took.
    rig.chain.processor->setPlayer (nullptr);
    std::vector<float> l (kBlock), r (kBlock);
    float* out[2] { l.data(), r.data() };
    // Counts only what comes once the player has taken the request (not the old position's tail).
    const auto untilSound = [&] (int maxBlocks) {
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        for (int b = 0; b < maxBlocks; ++b)
        {
            const bool taken = ! rig.player.IsBusy();
            rig.player.Process (out, kBlock);
            for (int i = 0; i < kBlock && taken; ++i)
                if (std::abs (l[(size_t) i]) > 1e-4f)
                    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count() + i / kRate;
            next += std::chrono::microseconds ((long) (period * 1e6));
            std::this_thread::sleep_until (next);
        }
        return -1.0;
    };

    for (auto _ : state)
    {
        for (const bool extraction : { false, true })
        {
            extraction ? rig.chain.manager->DisablePSRBypass (true) : rig.chain.manager->EnablePSRBypass (true);
            rig.player.SetCurPositionBySecond (2.0);
            std::this_thread::sleep_for (std::chrono::milliseconds (500)); // stopped, the rings full
            rig.player.Play();
            const double seconds = untilSound (1000);
            state.counters[extraction ? "play_to_sound_extraction_on_ms" : "play_to_sound_ms"] = 1000.0 * seconds;

            // Seeks while playing: the longest run of silent output after one.
            double worst = 0.0;
            for (const double to : { 5.0, 1.0, 8.0, 3.0 })
            {
                for (int b = 0; b < 100; ++b)
                    untilSound (1);
                rig.player.SetCurPositionBySecond (to);
                worst = std::max (worst, untilSound (1000));
            }
            state.counters[extraction ? "seek_to_sound_extraction_on_ms" : "seek_to_sound_ms"] = 1000.0 * worst;

            // Tempo and pitch leave unity while the song plays: the longest block that follows
            // (the stretcher's restart), against the period.
            double longest = 0.0, steady = 0.0;
            for (int b = 0; b < 100; ++b)
                untilSound (1);
            rig.player.SetTempoRatio (0.8);
            rig.player.SetPitchRatio (kPitch);
            rig.player.setTempoChangeEnabled (true);
            rig.player.setPitchChangeEnabled (true);
            auto next = std::chrono::steady_clock::now();
            for (int b = 0; b < 200; ++b)
            {
                const auto t0 = std::chrono::steady_clock::now();
                rig.player.Process (out, kBlock);
                const double dt = std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
                (b < 100 ? longest : steady) = std::max (b < 100 ? longest : steady, dt);
                next += std::chrono::microseconds ((long) (period * 1e6));
                std::this_thread::sleep_until (next);
            }
            state.counters[extraction ? "ratio_change_longest_block_extraction_on_pct" : "ratio_change_longest_block_pct"] = 100.0 * longest / period;
            // The same over the next 100 blocks, the stretcher running steadily.
            state.counters[extraction ? "steady_longest_block_extraction_on_pct" : "steady_longest_block_pct"] = 100.0 * steady / period;
            rig.player.setTempoChangeEnabled (false);
            rig.player.setPitchChangeEnabled (false);
            rig.player.Stop();
        }
    }
}
} // namespace

BENCHMARK (BM_PlayToSoundAndSeeks)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_PlayerInTheProgram)->ArgNames ({ "song", "extraction" })->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_IdleProgram)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
