// Program changes against the audio path: the cost of SetGuitarProgram on the message thread, and
// the worst 128-frame guitar-chain block while another thread keeps changing programs.
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryProgramHost.h"
#include "library/CRFListData.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr int kBlock = 128;

struct Rig
{
    Rig()
    {
        manager = CRFEffectManager::CreateInstance();
        manager->SetProgramHost (&host);
        manager->initialize();

        juce::XmlElement listXml ("Library");
        list = new CRFListData (&listXml);
        const char* programs[] {
            R"(<Item Type="Effect_300"><Amp Model="7"/><Cabinet Model="9"/><Pedal1 Model="13"/><Reverb Model="11"/></Item>)",
            R"(<Item Type="Effect_300"><Amp Model="2"/><Cabinet Model="6"/><Pedal1 Model="3"/><Delay Model="5"/></Item>)",
        };
        for (const char* text : programs)
        {
            auto xml = juce::parseXML (juce::String (text));
            xml->setAttribute ("ID", juce::Uuid().toString());
            list->AddChild (CRFLibData::CreateDataWithXml (xml.get()));
        }

        manager->SetBlockSize (kBlock);
        manager->SetSampleRate (44100.0);
        manager->Resume();
        for (int c = 0; c < 3; ++c)
        {
            buffers[(size_t) c].assign (kBlock, 0.0f);
            io[c] = buffers[(size_t) c].data();
        }
    }

    ~Rig()
    {
        CRFEffectManager::DestroyInstance();
        list->Release();
    }

    CRFItemData* program (int i) { return dynamic_cast<CRFItemData*> (list->GetChild (i % 2)); }

    void block()
    {
        for (int i = 0; i < kBlock; ++i)
            buffers[0][(size_t) i] = buffers[1][(size_t) i] = 0.2f * (float) std::sin (0.03 * (phase++));
        manager->ProcessGuitarFx (io, io, kBlock);
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    CRFLibraryProgramHost host;
    CRFEffectManager* manager = nullptr;
    CRFListData* list = nullptr;
    std::array<std::vector<float>, 3> buffers;
    float* io[3] {};
    long phase = 0;
};

void BM_SetGuitarProgram (benchmark::State& state)
{
    Rig rig;
    int i = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        rig.manager->SetGuitarProgram (rig.program (i++), true);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> (t1 - t0).count());
        rig.block(); // the audio path takes the program over, as it would between two changes
    }
    state.counters["block_budget_us"] = 1.0e6 * kBlock / 44100.0;
}
BENCHMARK (BM_SetGuitarProgram)->UseManualTime()->Unit (benchmark::kMicrosecond);

void BM_WorstBlockWhileProgramsChange (benchmark::State& state)
{
    Rig rig;
    std::atomic<bool> stop { false };
    std::atomic<long> changes { 0 };
    std::thread changer ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            rig.manager->SetGuitarProgram (rig.program (i), true);
            ++changes;
        }
    });

    double worst = 0.0, total = 0.0;
    long blocks = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        rig.block();
        const double us = std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - t0).count();
        worst = std::max (worst, us);
        total += us;
        ++blocks;
    }

    stop = true;
    changer.join();
    state.counters["worst_block_us"] = worst;
    state.counters["mean_block_us"] = blocks > 0 ? total / (double) blocks : 0.0;
    state.counters["block_budget_us"] = 1.0e6 * kBlock / 44100.0;
    state.counters["program_changes"] = (double) changes.load();
}
BENCHMARK (BM_WorstBlockWhileProgramsChange)->Iterations (20000)->Unit (benchmark::kMicrosecond);
} // namespace
