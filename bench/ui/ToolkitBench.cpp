// The toolkit's start-up and drawing costs: the image manager's construction (its preload), the
// first read of the knob group, painting a filmstrip knob and the drawn controls, one tooltip tick.
#include "base/CHVLResource.h"
#include "bench/support/BenchMain.h"
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFFXModule.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFTableListBox.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/Tooltip.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// JUCE, the bundle's resource loader and the look-and-feel, once for the whole run.
struct Environment
{
    // The bundle variable is set before CHVLResource is created; the 0 leaves a value that is
    // already in the environment in place.
    Environment()
    {
        setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 0);
        CHVLResource::CreateInstance();
        lookAndFeel = std::make_unique<CRFLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    }

    // Undoes the constructor in reverse. JUCE is told to drop the default before the object is
    // deleted, so it is not left with a dangling pointer.
    ~Environment()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel.reset();
        CHVLResource::DestroyInstance();
    }

    // Declared first, so it is constructed before lookAndFeel and destroyed after it, and both the
    // constructor and destructor bodies run with JUCE up.
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<CRFLookAndFeel> lookAndFeel;
};

Environment* g_pEnvironment = nullptr;

// Valid only while RunBenchmarks has an Environment alive; before and after that the pointer is
// null.
Environment& environment()
{
    return *g_pEnvironment;
}

// Each iteration also times the manager's destructor, as the object leaves scope inside the loop.
void BM_ImageManagerConstruction (benchmark::State& state)
{
    environment();
    for (auto _ : state)
    {
        CRFImageManager manager;
        benchmark::DoNotOptimize (&manager);
    }
}
BENCHMARK (BM_ImageManagerConstruction)->Unit (benchmark::kMillisecond);

// A manager can give a first read only once, so each iteration needs a new one; building and
// destroying it happens with the timer paused.
void BM_FirstReadOfTheKnobGroup (benchmark::State& state)
{
    environment();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto manager = std::make_unique<CRFImageManager>();
        state.ResumeTiming();
        benchmark::DoNotOptimize (manager->GetImage (CRFImageManager::kGroupKnobs, "Knob"));
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_FirstReadOfTheKnobGroup)->Unit (benchmark::kMillisecond);

void BM_PaintFilmstripKnob (benchmark::State& state)
{
    environment();
    CRFImageManager manager;
    CRFKnob knob ("k", manager.GetImage (CRFImageManager::kGroupKnobs, "KnobStomp"), 101);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setRange (0.0, 1.0);
    juce::Image canvas (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
    double value = 0.0;
    for (auto _ : state)
    {
        knob.setValue (value, false, false);
        // Steps through the range and wraps, so successive paints show different positions and not
        // one repeated picture.
        value = value >= 1.0 ? 0.0 : value + 0.01;
        juce::Graphics g (canvas);
        knob.paint (g);
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_PaintFilmstripKnob);

// Calls the look-and-feel's draw methods directly, with the components only as arguments, so the
// components' own paint methods are not measured.
void BM_PaintDrawnControls (benchmark::State& state)
{
    auto& laf = *environment().lookAndFeel;
    juce::TextButton button ("b");
    button.setSize (80, 24);
    juce::ComboBox box ("c");
    box.setSize (120, 24);
    juce::Slider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    juce::Image canvas (juce::Image::ARGB, 200, 60, true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        laf.drawButtonBackground (g, button, {}, false, true);
        laf.drawComboBox (g, 120, 24, false, 0, 0, 0, 0, box);
        laf.drawRotarySlider (g, 0, 0, 60, 60, 0.6f, juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, slider);
        laf.drawLevelMeter (g, 90, 16, 0.8f);
    }
    // Four controls are drawn per iteration, so the rate is per control: 1000 iterations count as
    // 4000 items.
    state.SetItemsProcessed (state.iterations() * 4);
}
BENCHMARK (BM_PaintDrawnControls);

// The tick's own logic, with the component under the mouse given.
class BenchTooltip : public Tooltip
{
public:
    explicit BenchTooltip (juce::Component* parent) : Tooltip (parent) {}
    juce::Component* target = nullptr;

protected:
    // These overrides replace the mouse, application and display queries with fixed answers, so
    // those do not depend on the desktop the benchmark runs on.
    juce::Component* FindComponentUnderMouse() override { return target; }
    bool IsApplicationActive() override { return true; }
    juce::Rectangle<int> GetDisplayArea (juce::Point<int>) override { return { 0, 0, 1920, 1080 }; }
};

void BM_TooltipTick (benchmark::State& state)
{
    environment();
    juce::Component parent;
    parent.setSize (800, 600);
    CRFTextButton button;
    button.setTooltip ("Reverb mix\n35 %");
    button.setBounds (10, 10, 40, 20);
    parent.addAndMakeVisible (button);
    BenchTooltip tooltip (&parent);
    tooltip.target = &button;
    for (int i = 0; i < 70; ++i)
        tooltip.Tick(); // past the delay: each tick now checks and keeps the shown tip
    for (auto _ : state)
        tooltip.Tick();
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_TooltipTick);

// The routing view gives each module its picture: the copy and the two overlays it derives.
void BM_ModuleSetImage (benchmark::State& state)
{
    environment();
    CRFImageManager manager;
    // The effect manager is needed only to list the models and name their pictures; it is
    // destroyed before the timed loop, which works on the collected images.
    auto* effects = CRFEffectManager::CreateInstance();
    std::vector<juce::Image> pictures;
    for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
        for (int model = 0; model < effects->GetNumModels (module); ++model)
            pictures.push_back (manager.GetImage (CRFImageManager::GroupOfModule (module), effects->GetModelImageStompName (module, model, false)));
    CRFEffectManager::DestroyInstance();

    CRFFXModule module (true);
    size_t i = 0;
    for (auto _ : state)
    {
        module.SetImage (pictures[i], "m", true);
        // Takes the pictures in turn on a single module, so that one call after another brings the
        // next picture in the list. The modulo needs a non-empty list.
        i = (i + 1) % pictures.size();
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_ModuleSetImage);

struct ManyRows : CRFTableListBoxModel
{
    int getNumRows() override { return 20000; }
    void paintCell (juce::Graphics& g, int row, int, int w, int h, bool) override
    {
        g.setColour (juce::Colours::white);
        g.drawText (juce::String (row), 4, 0, w - 4, h, juce::Justification::centredLeft);
    }
};

// One auto-scroll step of a 20 000-row table and the paint that follows it.
void BM_AutoScrollingTablePaint (benchmark::State& state)
{
    environment();
    ManyRows rows;
    CRFTableListBox table ("t", &rows);
    table.getHeader().addColumn ("Name", 1, 300);
    table.setBounds (0, 0, 400, 600);
    table.setRowHeight (20);
    table.updateContent();
    juce::Image canvas (juce::Image::ARGB, 400, 600, true);
    // Starts a file drag over the table at (10, 300), which fileDragExit ends after the loop; the
    // timed steps run between the two.
    table.fileDragEnter ({}, 10, 300);
    for (auto _ : state)
    {
        // With 20000 rows of 20 px the content is 400000 px high, so 1/20000 of the scroll range
        // is about 20 px, or one row. At the end the position wraps to 0, so the table keeps
        // moving however many iterations are run.
        table.setVerticalPosition (table.getVerticalPosition() >= 1.0 ? 0.0 : table.getVerticalPosition() + 1.0 / 20000.0);
        juce::Graphics g (canvas);
        table.paintEntireComponent (g, false);
    }
    table.fileDragExit ({});
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_AutoScrollingTablePaint);
} // namespace

// The Environment type is deduced from the pointer, which RunBenchmarks sets for the run and
// clears before it returns.
int main (int argc, char** argv) { return riffolo::bench::RunBenchmarks (argc, argv, g_pEnvironment); }
