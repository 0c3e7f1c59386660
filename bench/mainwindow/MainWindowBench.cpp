// The application's start-up to an open window and its shut-down with a large library, and the view
// manager's fastest tick with many views. Needs an X display; reads the build's bundle unless
// RIFFOLO_RESOURCE_DIR names another:
//   xvfb-run -a build/bench/mainwindow/bench_mainwindow
#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "bench/support/BenchHome.h"
#include "library/CRFLibraryManager.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFViewHooks.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"

#include <benchmark/benchmark.h>

namespace
{
using riffolo::bench::BundleProblem;
using riffolo::bench::EnterPrivateHome;
using riffolo::bench::NoAlerts;

// A private home folder, once for the whole run; `problem` says why the program cannot start as
// it would for a user.
struct Environment
{
    Environment()
        : home (EnterPrivateHome()),
          problem (BundleProblem())
    {
    }
    ~Environment() { home.deleteRecursively(); }
    juce::File home;
    juce::String problem;
};

Environment& environment()
{
    static Environment instance;
    return instance;
}

struct AppHarness
{
    CRFAppViews views;
    NoAlerts alerts;
    CRFViewHooks hooks { views, &alerts };
};

// Fills the library with songs once: the first run saves them for the measured starts. Empty
// when the library holds them, else why not.
juce::String makeLargeLibrary (int songs)
{
    AppHarness harness;
    CRFApp app;
    app.initialise ({});
    auto* library = CRFLibraryManager::GetInstance();
    auto* music = library != nullptr ? library->GetMasterSourceList ("Music", nullptr) : nullptr;
    if (music == nullptr)
    {
        app.shutdown();
        return "the library has no \"Music\" list";
    }
    for (int i = music->GetNumChildren(); i < songs; ++i)
    {
        juce::XmlElement song ("Item");
        song.setAttribute ("Type", "Music");
        song.setAttribute ("Name", "Song " + juce::String (i));
        song.setAttribute ("Artist", "Band " + juce::String (i % 97));
        song.setAttribute ("Path", "/music/song" + juce::String (i) + ".mp3");
        song.setAttribute ("BPM", 80 + i % 100);
        library->AddItem (&song, music, false, false);
    }
    const int held = music->GetNumChildren();
    app.shutdown();
    if (held < songs)
        return "the \"Music\" list holds " + juce::String (held) + " of " + juce::String (songs) + " songs";
    return {};
}
} // namespace

static void StartToWindowAndShutDown (benchmark::State& state)
{
    if (const auto& problem = environment().problem; problem.isNotEmpty())
    {
        state.SkipWithError (problem.toRawUTF8());
        return;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const int songs = (int) state.range (0);
    if (const auto problem = makeLargeLibrary (songs); problem.isNotEmpty())
    {
        state.SkipWithError (problem.toRawUTF8());
        return;
    }

    AppHarness harness;
    double startSeconds = 0.0, stopSeconds = 0.0;
    for (auto _ : state)
    {
        CRFApp app;
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        app.initialise ({});
        const auto t1 = juce::Time::getMillisecondCounterHiRes();
        const bool opened = app.GetMainWindow() != nullptr && app.GetMainWindow()->isVisible();
        app.shutdown();
        if (! opened)
        {
            state.SkipWithError ("the program started without showing its main window");
            break;
        }
        const auto t2 = juce::Time::getMillisecondCounterHiRes();
        startSeconds += (t1 - t0) / 1000.0;
        stopSeconds += (t2 - t1) / 1000.0;
    }
    state.counters["start_s"] = benchmark::Counter (startSeconds, benchmark::Counter::kAvgIterations);
    state.counters["shutdown_s"] = benchmark::Counter (stopSeconds, benchmark::Counter::kAvgIterations);
    state.counters["songs"] = songs;
}
BENCHMARK (StartToWindowAndShutDown)->Arg (10000)->Unit (benchmark::kMillisecond)->Iterations (3)->UseRealTime();

namespace
{
// A view that asks for a repaint and a refresh on every tick, as the level meters and the timeline do.
class BusyView : public juce::Component, public GuiManagerListener
{
public:
    void guiIdle20() override
    {
        RequireRepaint();
        RequireRefresh (++m_iTicks);
    }
    void OnRFGuiRefresh (int) override { ++m_iRefreshes; }

private:
    int m_iTicks = 0;
    int m_iRefreshes = 0;
};
} // namespace

static void Tick20With200Listeners (benchmark::State& state)
{
    if (const auto& problem = environment().problem; problem.isNotEmpty())
    {
        state.SkipWithError (problem.toRawUTF8());
        return;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    Preferences::CreateInstance();
    auto* views = GuiManager::CreateInstance();
    std::vector<std::unique_ptr<BusyView>> listeners;
    for (int i = 0; i < state.range (0); ++i)
    {
        listeners.push_back (std::make_unique<BusyView>());
        listeners.back()->setSize (40, 20);
        views->AddListener (listeners.back().get());
    }
    for (auto _ : state)
        views->timerCallback (0);
    state.SetItemsProcessed (state.iterations() * state.range (0));
    for (auto& listener : listeners)
        views->RemoveListener (listener.get());
    listeners.clear();
    GuiManager::DestroyInstance();
    Preferences::DestroyInstance();
}
BENCHMARK (Tick20With200Listeners)->Arg (200)->Unit (benchmark::kMicrosecond);
