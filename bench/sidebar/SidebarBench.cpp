// The header meters' and the tuner's drawing on a 1920 x 1080 screen at scale 1.405, software
// renderer, and one 100-ms meter tick against the real effect manager. Targets: the four meters
// repainted 50 times a second under 1 % of one core (0.2 ms per repaint of all four), one tick of
// both meter groups under 0.2 ms, the tuner repainted 50 times a second under 1 % of one core.
// The "core" counter gives the CPU seconds per second at 50 repaints a second (10 ms = 1 %).
#include "base/CHVLResource.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScaledCanvas.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/HeaderView.h"
#include "ui/sidebar/TunerView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace
{

struct Environment
{
    Environment()
    {
        setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 0);
        CHVLResource::CreateInstance();
        effects = CRFEffectManager::CreateInstance();
        effects->initialize();
    }
    ~Environment()
    {
        CRFEffectManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    CRFEffectManager* effects = nullptr;
};

Environment* g_pEnvironment = nullptr;

// A tuner that shows a steady reading, so every repaint draws the letter and a lit segment.
class SteadyTuner : public TunerView
{
public:
    using TunerView::TunerView;

protected:
    Reading readTuner() const override { return { true, 10, 3.0f }; }
};

void coreShare (benchmark::State& state)
{
    // Seconds per repaint times 50 repaints a second.
    state.counters["core"] = benchmark::Counter ((double) state.iterations() / 50.0,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FourMetersRepaint (benchmark::State& state)
{
    Riffolo::HeaderView header (g_pEnvironment->effects);
    header.initialize();
    std::vector<Riffolo::SegmentedLevelMeter*> meters;
    for (auto* holder : { header.getGuitarHolder(), header.getMasterHolder() })
        for (int i = 0; i < 2; ++i)
        {
            meters.push_back (holder->getMeter (i));
            holder->getMeter (i)->setValue (0.5);
        }
    riffolo::bench::ScaledCanvas canvas (meters[0]->getWidth(), meters[0]->getHeight());
    for (auto _ : state)
        for (auto* meter : meters)
        {
            meter->guiIdle20();
            meter->paintEntireComponent (canvas.g, false);
        }
    coreShare (state);
}
BENCHMARK (BM_FourMetersRepaint)->Unit (benchmark::kMicrosecond);

void BM_MeterTick100ms (benchmark::State& state)
{
    Riffolo::HeaderView header (g_pEnvironment->effects);
    header.initialize();
    for (auto _ : state)
    {
        header.getGuitarHolder()->guiIdle100();
        header.getMasterHolder()->guiIdle100();
    }
}
BENCHMARK (BM_MeterTick100ms)->Unit (benchmark::kMicrosecond);

void BM_TunerRepaint (benchmark::State& state)
{
    SteadyTuner tuner (nullptr, g_pEnvironment->effects);
    tuner.initialize();
    tuner.updateMeters();
    riffolo::bench::ScaledCanvas canvas (tuner.getWidth(), tuner.getHeight());
    for (auto _ : state)
    {
        tuner.updateMeters();
        tuner.paintEntireComponent (canvas.g, false);
    }
    coreShare (state);
}
BENCHMARK (BM_TunerRepaint)->Unit (benchmark::kMicrosecond);

// What a tuner event repaints: the note window, over the sidebar's background.
void BM_TunerNoteRepaint (benchmark::State& state)
{
    SteadyTuner tuner (nullptr, g_pEnvironment->effects);
    tuner.initialize();
    const auto background = CHVLResource::GetInstance()->LoadImage ("BackgroundSidebar", "png");
    riffolo::bench::ScaledCanvas canvas (tuner.getWidth(), tuner.getHeight());
    for (auto _ : state)
    {
        juce::Graphics::ScopedSaveState clip (canvas.g);
        canvas.g.reduceClipRegion (TunerView::kNoteArea);
        canvas.g.drawImageAt (background, 0, 0);
        tuner.paintEntireComponent (canvas.g, false);
    }
    coreShare (state);
}
BENCHMARK (BM_TunerNoteRepaint)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv) { return riffolo::bench::RunBenchmarks (argc, argv, g_pEnvironment); }
