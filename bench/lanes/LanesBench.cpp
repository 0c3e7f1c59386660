// The program-change lanes' repaint with 100 markers, in the running program with a song, its
// library and the effect manager, with the software renderer at 1.405 (a 1920 x 1080 screen).
// Needs an X display; reads the build's bundle unless RIFFOLO_RESOURCE_DIR names another:
//   xvfb-run -a build/bench/lanes/bench_lanes
#include "app/ActionHostParts.h"
#include "app/CRFApp.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "bench/support/BenchHome.h"
#include "bench/support/ScaledCanvas.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"
#include "ui/extraction/AutoChangeEffect.h"
#include "ui/extraction/AutoChangePSR.h"
#include "ui/extraction/AutoChangeView.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFMainWindow.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{
using riffolo::bench::BundleProblem;
using riffolo::bench::EnterPrivateHome;
using riffolo::bench::NoAlerts;

constexpr double kSongSeconds = 60.0;
constexpr int kMarkers = 100;

template <typename T>
T* findChild (juce::Component& parent)
{
    if (auto* found = dynamic_cast<T*> (&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findChild<T> (*child))
            return found;
    return nullptr;
}

juce::File writeSong (const juce::File& folder)
{
    const auto file = folder.getChildFile ("Lanes Bench.wav");
    const int rate = 44100, frames = (int) (kSongSeconds * rate);
    juce::AudioBuffer<float> buffer (2, frames);
    for (int i = 0; i < frames; ++i)
        buffer.setSample (0, i, 0.25f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate));
    buffer.copyFrom (1, 0, buffer, 0, 0, frames);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 16, {}, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

// The program with its window and a song, once for the whole run, in a private home folder.
struct RunningLanes
{
    // The home folder comes first, before the members that start the program.
    RunningLanes()
        : home (EnterPrivateHome())
    {
        problem = BundleProblem();
        CRFApp::SetUi (&views);
        ToolkitHost::Set (&views);
        Riffolo::DialogPresenter::Set (&alerts);
        app.initialise ({});
        player = CRFAudioPlayerManager::GetInstance();
        auto* library = CRFLibraryManager::GetInstance();
        auto* gui = GuiManager::GetInstance();
        waitFor ([gui] { return gui->isWelcomeToRiffoloShown(); });
        gui->setWelcomeToRiffoloShown (false, false);

        loaded = Riffolo::ActionHost::GetLibrary()->importSong (writeSong (home))
                 && waitFor ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); });
        auto* window = dynamic_cast<CRFMainWindow*> (app.GetMainWindow());
        view = window != nullptr ? findChild<Riffolo::AutoChangeView> (*window) : nullptr;
        if (problem.isEmpty() && ! loaded)
            problem = "the song was not imported and loaded";
        if (problem.isEmpty() && view == nullptr)
            problem = "the main window has no program-change lanes";
        if (problem.isNotEmpty())
            return;
        gui->setThumbnailStartEndTime (0.0, kSongSeconds);
        while (player->GetNumSeqData (false) > 0)
            player->RemoveSeqData (0);

        // Half the markers change the guitar program, half the part-extraction program.
        auto* effect = firstItemOf (*library, "Effect");
        auto* psr = firstItemOf (*library, "PSR");
        if (effect == nullptr || psr == nullptr)
        {
            problem = "the library holds no guitar or part-extraction program";
            return;
        }
        for (int i = 0; i < kMarkers; ++i)
        {
            const double time = (i + 0.5) * kSongSeconds / kMarkers;
            if (i % 2 == 0)
                player->AddSeqData (time, effect->GetID(), juce::Uuid::null(), 0, 0, false, true);
            else
                player->AddSeqData (time, juce::Uuid::null(), psr->GetID(), 0, 0, false, true);
        }
        // The lanes take the list over on their 100-ms tick.
        if (! waitFor ([this] { return visibleMarkers() == kMarkers; }))
            problem = "the lanes show " + juce::String (visibleMarkers()) + " of the song's " + juce::String (kMarkers) + " markers";
    }
    ~RunningLanes()
    {
        if (player != nullptr)
            player->Stop();
        app.shutdown();
        Riffolo::DialogPresenter::Set (nullptr);
        ToolkitHost::Set (nullptr);
        CRFApp::SetUi (nullptr);
        home.deleteRecursively();
    }

    static bool waitFor (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 20000;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return true;
    }

    static CRFItemData* firstItemOf (CRFLibraryManager& library, const char* type)
    {
        auto* list = library.GetMasterSourceList (type, nullptr);
        return list != nullptr && list->GetNumChildren() > 0 ? dynamic_cast<CRFItemData*> (list->GetChild (0)) : nullptr;
    }

    int visibleMarkers() const
    {
        int shown = 0;
        for (auto* lane : { static_cast<Riffolo::AutoChange*> (view->getEffectLane()), static_cast<Riffolo::AutoChange*> (view->getPSRLane()) })
            for (int i = 0; i < Riffolo::AutoChange::kNumMarkers; ++i)
                shown += lane->getMarker (i)->isVisible() ? 1 : 0;
        return shown;
    }

    juce::File home;
    juce::ScopedJuceInitialiser_GUI juce;
    CRFAppViews views;
    NoAlerts alerts;
    CRFApp app;
    CRFAudioPlayerManager* player = nullptr;
    Riffolo::AutoChangeView* view = nullptr;
    bool loaded = false;
    // Why the lanes are not the program's with the song and its markers; empty when they are.
    juce::String problem;
};

RunningLanes& lanes()
{
    static RunningLanes instance;
    return instance;
}

// The running view; null when there is none, and the benchmark then says why.
Riffolo::AutoChangeView* runningView (benchmark::State& state)
{
    auto& running = lanes();
    if (running.problem.isNotEmpty())
    {
        state.SkipWithError (running.problem.toRawUTF8());
        return nullptr;
    }
    return running.view;
}
} // namespace

// One repaint of the strip with both lanes, their regions and the 100 markers.
static void LanesRepaintWith100Markers (benchmark::State& state)
{
    auto* view = runningView (state);
    if (view == nullptr)
        return;
    auto image = riffolo::bench::scaledImageFor (*view);
    for (auto _ : state)
        riffolo::bench::paintScaled (*view, image);
    state.counters["markers"] = lanes().visibleMarkers();
}
BENCHMARK (LanesRepaintWith100Markers)->Unit (benchmark::kMicrosecond);

// A marker-list change as the lanes meet it: both refresh, then the strip repaints.
static void LanesRefreshAndRepaintWith100Markers (benchmark::State& state)
{
    auto* view = runningView (state);
    if (view == nullptr)
        return;
    auto image = riffolo::bench::scaledImageFor (*view);
    for (auto _ : state)
    {
        view->getEffectLane()->refresh();
        view->getPSRLane()->refresh();
        riffolo::bench::paintScaled (*view, image);
    }
}
BENCHMARK (LanesRefreshAndRepaintWith100Markers)->Unit (benchmark::kMicrosecond);
