// The effect editor's hot paths in the running program, with the software renderer at 1.405 (a
// 1920 x 1080 screen). Needs an X display; reads the build's bundle unless RIFFOLO_RESOURCE_DIR
// names another:
//   xvfb-run -a build/bench/effects/bench_effects
#include "app/CRFApp.h"
#include "bench/support/BenchHome.h"
#include "bench/support/ScaledCanvas.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/DialogPresenter.h"
#include "ui/effects/EffectEditView.h"
#include "ui/effects/EffectView.h"
#include "ui/effects/RoutingView.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/main/EditorView.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{
using riffolo::bench::BundleProblem;
using riffolo::bench::EnterPrivateHome;
using riffolo::bench::NoAlerts;

// The program with its window, once for the whole run, in a private home folder.
struct RunningEditor
{
    // The home folder comes first, before the members that start the program.
    RunningEditor()
        : home (EnterPrivateHome())
    {
        CRFApp::SetUi (&views);
        ToolkitHost::Set (&views);
        Riffolo::DialogPresenter::Set (&alerts);
        problem = BundleProblem();
        app.initialise ({});
        auto* window = dynamic_cast<CRFMainWindow*> (app.GetMainWindow());
        auto* pane = window != nullptr ? window->GetMainPane() : nullptr;
        auto* editor = pane != nullptr ? dynamic_cast<Riffolo::EditorView*> (pane->GetEditorView()) : nullptr;
        view = editor != nullptr ? dynamic_cast<Riffolo::EffectView*> (editor->GetEffectView()) : nullptr;
        effects = CRFEffectManager::GetInstance();
        if (problem.isEmpty() && (view == nullptr || effects == nullptr))
            problem = "the program started without its effect editor";
        if (view != nullptr)
            view->GetRoutingView()->SetAnimationEnabled (false);
        settle();
    }
    ~RunningEditor()
    {
        app.shutdown();
        Riffolo::DialogPresenter::Set (nullptr);
        ToolkitHost::Set (nullptr);
        CRFApp::SetUi (nullptr);
        home.deleteRecursively();
    }
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    juce::File home;
    juce::ScopedJuceInitialiser_GUI juce;
    CRFAppViews views;
    NoAlerts alerts;
    CRFApp app;
    Riffolo::EffectView* view = nullptr;
    CRFEffectManager* effects = nullptr;
    // Why the measures would not be the program's; empty when they are.
    juce::String problem;
};

// The running editor, or null when it could not start as a user's does: the benchmark is then
// skipped with the reason.
RunningEditor* editor (benchmark::State& state)
{
    static RunningEditor instance;
    if (instance.problem.isEmpty())
        return &instance;
    state.SkipWithError (instance.problem.toRawUTF8());
    return nullptr;
}
} // namespace

// One effect event's relayout of the body pane (picture, pools, positions), alternating between the
// amplifier and a pedal so every event reconfigures the controls.
static void BodyPaneRelayoutPerEvent (benchmark::State& state)
{
    auto* found = editor (state);
    if (found == nullptr)
        return;
    auto& running = *found;
    auto* pane = running.view->GetEditView()->GetPanelView()->GetBodyPane();
    bool amp = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        running.effects->SetSelectedModule ((amp = ! amp) ? 3 : 1, false);
        state.ResumeTiming();
        pane->handleCommandMessage (CRFFXEffectBodyPane::kCommandRefresh);
    }
    RunningEditor::settle();
}
BENCHMARK (BodyPaneRelayoutPerEvent)->Unit (benchmark::kMicrosecond);

// A chain change's refresh of the routing view and its paint at 1.405.
static void RoutingUpdateAndPaint (benchmark::State& state)
{
    auto* found = editor (state);
    if (found == nullptr)
        return;
    auto& running = *found;
    auto* routing = running.view->GetRoutingView();
    auto image = riffolo::bench::scaledImageFor (*routing);
    int from = 0, to = 0;
    bool left = false;
    for (auto _ : state)
    {
        running.effects->ChangeChain (7, (left = ! left) ? 5 : 7, from, to, true, true);
        routing->Refresh (true);
        riffolo::bench::paintScaled (*routing, image);
    }
    RunningEditor::settle();
}
BENCHMARK (RoutingUpdateAndPaint)->Unit (benchmark::kMicrosecond);

// The two halves apart: the refresh alone and the paint alone.
static void RoutingUpdate (benchmark::State& state)
{
    auto* found = editor (state);
    if (found == nullptr)
        return;
    auto& running = *found;
    auto* routing = running.view->GetRoutingView();
    int from = 0, to = 0;
    bool left = false;
    for (auto _ : state)
    {
        running.effects->ChangeChain (7, (left = ! left) ? 5 : 7, from, to, true, true);
        routing->Refresh (true);
    }
    RunningEditor::settle();
}
BENCHMARK (RoutingUpdate)->Unit (benchmark::kMicrosecond);

static void RoutingPaint (benchmark::State& state)
{
    auto* running = editor (state);
    if (running == nullptr)
        return;
    auto* routing = running->view->GetRoutingView();
    auto image = riffolo::bench::scaledImageFor (*routing);
    for (auto _ : state)
        riffolo::bench::paintScaled (*routing, image);
}
BENCHMARK (RoutingPaint)->Unit (benchmark::kMicrosecond);

// 500 expression-pedal events a second from another thread for one second: the edit view keeps
// at most one refresh queued, and the counters give the share of the message thread it used.
static void PedalEventsThroughProxy (benchmark::State& state)
{
    auto* found = editor (state);
    if (found == nullptr)
        return;
    auto& running = *found;
    auto* edit = running.view->GetEditView();
    auto* proxy = edit->GetProxy();
    for (auto _ : state)
    {
        const int refreshesBefore = edit->GetNumRefreshes();
        const double msBefore = edit->GetRefreshMilliseconds();
        std::atomic<bool> done { false };
        std::atomic<int> sent { 0 };
        const auto start = juce::Time::getMillisecondCounterHiRes();
        std::thread pedal ([&] {
            for (int i = 0; i < 500; ++i)
            {
                proxy->OnRFEffectExpPedalValueChanged (running.effects);
                ++sent;
                std::this_thread::sleep_until (std::chrono::steady_clock::now() + std::chrono::microseconds (2000));
            }
            done = true;
        });
        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        pedal.join();
        RunningEditor::settle();
        const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        state.counters["events"] = sent.load();
        state.counters["refreshes"] = edit->GetNumRefreshes() - refreshesBefore;
        state.counters["message_thread_pct"] = 100.0 * (edit->GetRefreshMilliseconds() - msBefore) / elapsed;
        state.counters["queued_after"] = edit->IsRefreshQueued() ? 1 : 0;
    }
}
BENCHMARK (PedalEventsThroughProxy)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
