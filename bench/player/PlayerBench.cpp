// The song player's drawing costs on a 1920 x 1080 screen at scale 1.405, software renderer: the
// waveform (the same window again, and a new window each time) and the ruler of a 5-minute song, a
// full live trace, building the thumbnail of a 5-minute MP3 through the player's decoders, and one
// 20-ms tick of the timeline and the time display while the player runs. Targets: repaints under
// 4 ms, the trace under 2 ms, the thumbnail under 1 s, the tick under 1 ms. Measure a Release build.
#include "app/Preferences.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScaledCanvas.h"
#include "testing/audio/PlayerSongs.h"
#include "ui/core/GuiManager.h"
#include "ui/player/LiveAudioInputView.h"
#include "ui/player/PlaybackTime.h"
#include "ui/player/Thumbnail.h"
#include "ui/player/TimeScaleView.h"
#include "ui/player/TimelineView.h"
#include "ui/player/WaveformView.h"
#include "ui/core/DragValueEditLabel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kRate = 44100;
constexpr double kSongSeconds = 300.0;
// The timeline's logical width on that screen: 1366 minus the status column.
constexpr int kTimelineWidth = 1166;

struct Environment
{
    Environment()
    {
        setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 0);
        CHVLResource::CreateInstance();
        folder = juce::File::createTempFile ("player-bench");
        folder.createDirectory();
    }
    ~Environment()
    {
        folder.deleteRecursively();
        CHVLResource::DestroyInstance();
    }

    // A 5-minute stereo song: a tone with a slow swell, as WAV or (through lame) MP3.
    juce::File song (bool mp3)
    {
        auto file = folder.getChildFile (mp3 ? "song.mp3" : "song.wav");
        if (file.existsAsFile())
            return file;
        const int frames = (int) (kSongSeconds * kRate);
        juce::AudioBuffer<float> buffer (2, frames);
        for (int i = 0; i < frames; ++i)
        {
            const float v = (float) (0.6 * std::sin (i * 0.05) * (0.5 + 0.5 * std::sin (i * 0.00002)));
            buffer.setSample (0, i, v);
            buffer.setSample (1, i, v * 0.7f);
        }
        std::unique_ptr<juce::AudioFormat> format;
        if (mp3)
            format = std::make_unique<juce::LAMEEncoderAudioFormat> (juce::File ("/usr/bin/lame"));
        else
            format = std::make_unique<juce::WavAudioFormat>();
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (stream.release(), kRate, 2, 16, {}, mp3 ? 10 : 0));
        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer (buffer, 0, frames);
        return file;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder;
};

Environment* g_pEnvironment = nullptr;

Environment& environment() { return *g_pEnvironment; }

bool waitForThumbnail (Riffolo::Thumbnail& thumbnail, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! thumbnail.isFullyLoaded() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);
    return thumbnail.isFullyLoaded();
}

// The song's waveform across the timeline at 0.4; false when it did not load (the benchmark then
// says so).
bool loadWaveform (Riffolo::Thumbnail& thumbnail, benchmark::State& state)
{
    thumbnail.setFile (environment().song (false));
    if (! waitForThumbnail (thumbnail, 20000))
    {
        state.SkipWithError ("the thumbnail did not load");
        return false;
    }
    thumbnail.setSize (kTimelineWidth, 97);
    thumbnail.setZoomFactor (0.4);
    return true;
}

void BM_WaveformRepaint (benchmark::State& state)
{
    Riffolo::Thumbnail thumbnail;
    if (! loadWaveform (thumbnail, state))
        return;
    riffolo::bench::ScaledCanvas canvas (kTimelineWidth, 97);
    for (auto _ : state)
        thumbnail.paintEntireComponent (canvas.g, false);
}
BENCHMARK (BM_WaveformRepaint)->Unit (benchmark::kMillisecond);

// The same when every repaint shows another window (a page turn while following): nothing cached.
void BM_WaveformRepaintOfANewWindow (benchmark::State& state)
{
    Riffolo::Thumbnail thumbnail;
    if (! loadWaveform (thumbnail, state))
        return;
    riffolo::bench::ScaledCanvas canvas (kTimelineWidth, 97);
    double start = 0.0;
    for (auto _ : state)
    {
        start = start > 150.0 ? 0.0 : start + 1.0;
        thumbnail.setStartTime (start);
        thumbnail.paintEntireComponent (canvas.g, false);
    }
}
BENCHMARK (BM_WaveformRepaintOfANewWindow)->Unit (benchmark::kMillisecond);

void BM_RulerRepaint (benchmark::State& state)
{
    riffolo::bench::ScaledCanvas canvas (kTimelineWidth, 28);
    // The whole song in view: the most ticks and labels.
    for (auto _ : state)
        Riffolo::TimeScaleView::PaintRuler (canvas.g, 0.0, kSongSeconds, kTimelineWidth, 28);
}
BENCHMARK (BM_RulerRepaint)->Unit (benchmark::kMillisecond);

void BM_LiveTraceRepaint (benchmark::State& state)
{
    environment();
    Riffolo::LiveAudioInputView trace (Riffolo::LiveAudioInputView::kGuitar);
    std::vector<float> block (101 * 1024);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (float) std::sin (i * 0.01);
    const float* channels[2] { block.data(), block.data() };
    trace.guitarEffectRecording (channels, 2, (int) block.size());
    // The overlay on that screen: (1366 - 200) / 2 - 50 wide.
    trace.setSize (533, 120);
    riffolo::bench::ScaledCanvas canvas (533, 120);
    for (auto _ : state)
        trace.paintEntireComponent (canvas.g, false);
}
BENCHMARK (BM_LiveTraceRepaint)->Unit (benchmark::kMillisecond);

void BM_ThumbnailOfAFiveMinuteMp3 (benchmark::State& state)
{
    const auto mp3 = environment().song (true);
    if (mp3.getSize() == 0)
    {
        state.SkipWithError ("no MP3 encoder");
        return;
    }
    for (auto _ : state)
    {
        Riffolo::Thumbnail thumbnail;
        thumbnail.setFile (mp3);
        if (! waitForThumbnail (thumbnail, 20000))
            state.SkipWithError ("the thumbnail did not load");
    }
}
BENCHMARK (BM_ThumbnailOfAFiveMinuteMp3)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace

// One tick of the view manager's 20-ms timer for the timeline and the time display while a 5-minute
// song plays, with the repaint of what the tick invalidates: the position slider, the old and new
// marker, and the time label. The player is pulled for 20 ms of audio between ticks, untimed.
void BM_TimelineAndTimeTick (benchmark::State& state)
{
    const auto wav = environment().song (false);
    auto* prefs = Preferences::CreateInstance();
    GuiManager::CreateInstance();
    auto& player = *CRFAudioPlayerManager::CreateInstance();
    {
        Riffolo::TimelineView timeline;
        timeline.initialize();
        timeline.setSize (kTimelineWidth, 160);
        Riffolo::PlaybackTime time;
        time.initialize();
        time.setSize (time.getDefaultWidth(), time.getDefaultHeight());

        auto& thumbnail = timeline.getWaveform()->getThumbnail();
        thumbnail.setFile (wav);
        auto song = std::make_shared<playertest::FileSong>();
        song->path = wav.getFullPathName();
        player.SetRepeatMode (2);
        const bool loaded = player.SetSong (song, true) && waitForThumbnail (thumbnail, 20000)
                         && playertest::waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); });
        if (! loaded)
            state.SkipWithError ("the song did not load");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        GuiManager::GetInstance()->setThumbnailZoomFactor (0.4);
        time.commandMessageReceived (Riffolo::PlaybackTime::kRangeMessage);

        riffolo::bench::ScaledCanvas canvas (kTimelineWidth, 160);
        std::vector<float> left (882), right (882);
        float* out[2] { left.data(), right.data() };
        for (auto _ : state)
        {
            state.PauseTiming();
            playertest::waitFor ([&] { return player.GetBufferedFrames() >= 4096 || player.IsReaderAtEnd(); });
            player.Process (out, 882);
            const auto before = timeline.getMarkerBounds();
            state.ResumeTiming();

            timeline.guiIdle20();
            time.guiIdle20();
            juce::RectangleList<int> dirty (timeline.getPositionSlider().getBounds());
            dirty.add (before);
            dirty.add (timeline.getMarkerBounds());
            {
                juce::Graphics::ScopedSaveState save (canvas.g);
                canvas.g.reduceClipRegion (dirty);
                timeline.paintEntireComponent (canvas.g, false);
            }
            {
                juce::Graphics::ScopedSaveState save (canvas.g);
                canvas.g.reduceClipRegion (time.getTimeLabel().getBounds());
                time.paintEntireComponent (canvas.g, false);
            }
        }
        player.Stop();
    }
    CRFAudioPlayerManager::DestroyInstance();
    GuiManager::DestroyInstance();
    juce::ignoreUnused (prefs);
    Preferences::DestroyInstance();
}
BENCHMARK (BM_TimelineAndTimeTick)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv) { return riffolo::bench::RunBenchmarks (argc, argv, g_pEnvironment); }
