// Program changes against the audio path: the cost of SetGuitarProgram on the message thread, and
// the worst 128-frame guitar-chain block while another thread keeps changing programs. The two
// programs are the bundle's template with other models, so every module plays; the set-up refuses
// a silent chain.
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "testing/GuitarPhrase.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryProgramHost.h"
#include "library/CRFListData.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr int kBlock = 128;

// Holds the resource bundle, the effect manager and two programs for one benchmark run. The JUCE
// initialiser is the first member, so it is built before the rest and destroyed after them; the
// host is a member too, and so outlives the manager that the destructor body destroys.
struct Rig
{
    Rig()
    {
        // A folder already named in the environment wins. The variable is set before the resource
        // instance exists, so nothing in the rig can look for the bundle earlier.
        if (std::getenv ("RIFFOLO_RESOURCE_DIR") == nullptr)
            ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_SOURCE_FOLDER "/resources", 1);
        resource = CHVLResource::CreateInstance();
        manager = CRFEffectManager::CreateInstance();
        manager->SetProgramHost (&host);
        manager->initialize();

        juce::XmlElement listXml ("Library");
        list = new CRFListData (&listXml);
        // Module element and model of each program, on top of the template's knobs.
        const std::vector<std::pair<const char*, int>> programs[] {
            { { "Amp", 7 }, { "Cabinet", 9 }, { "Pedal1", 13 }, { "Reverb", 11 } },
            { { "Amp", 2 }, { "Cabinet", 6 }, { "Pedal1", 3 }, { "Delay", 5 } },
        };
        auto base = resource->LoadXml ("GuitarProgram_Template", "xml");
        for (const auto& models : programs)
        {
            // Without the template the list stays empty, and playsBothPrograms() then fails on the
            // child count instead of the constructor failing.
            if (base == nullptr)
                break;
            // A fresh copy for each program keeps the first one's models out of the second: the
            // second has Cabinet 6 and Delay 5, but the template's own Reverb model rather than
            // 11.
            juce::XmlElement xml (*base);
            for (const auto& [tag, model] : models)
                if (auto* module = xml.getChildByName (tag))
                    module->setAttribute ("Model", model);
            // Both copies would otherwise share the template's ID; a new one makes them distinct
            // programs.
            xml.setAttribute ("ID", juce::Uuid().toString());
            list->AddChild (CRFLibData::CreateDataWithXml (&xml));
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
        CHVLResource::DestroyInstance();
        list->Release();
    }

    // Both programs play the guitar through: the RMS of a second of the phrase is above -60 dBFS.
    bool playsBothPrograms()
    {
        if (list->GetNumChildren() != 2)
            return false;
        for (int p = 0; p < 2; ++p)
        {
            // One pass is 44100 / 128 = 344 whole blocks, or 44032 samples, and the program's
            // first blocks after the change count towards the energy.
            manager->SetGuitarProgram (program (p), true);
            double energy = 0.0;
            const int blocks = 44100 / kBlock;
            for (int b = 0; b < blocks; ++b)
            {
                block();
                for (float v : buffers[0])
                    energy += (double) v * v;
            }
            // The negated comparison also rejects a NaN, and pure silence gives log10 (0), minus
            // infinity, which fails as well.
            if (! (10.0 * std::log10 (energy / (blocks * kBlock)) > -60.0))
                return false;
        }
        return true;
    }

    // The modulo lets callers pass a running counter, which alternates between the two programs.
    // It needs the two children that playsBothPrograms() checks for.
    CRFItemData* program (int i) { return dynamic_cast<CRFItemData*> (list->GetChild (i % 2)); }

    // The same pointers serve as input and output, so the phrase must be written again before each
    // call. The phase carries over between blocks, so the guitar continues without a jump and
    // wraps at the phrase's end.
    void block()
    {
        for (int i = 0; i < kBlock; ++i)
        {
            buffers[0][(size_t) i] = buffers[1][(size_t) i] = phrase[phase];
            buffers[2][(size_t) i] = 0.0f;
            phase = (phase + 1) % phrase.size();
        }
        manager->ProcessGuitarFx (io, io, kBlock);
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    CRFLibraryProgramHost host;
    CHVLResource* resource = nullptr;
    CRFEffectManager* manager = nullptr;
    CRFListData* list = nullptr;
    std::array<std::vector<float>, 3> buffers;
    float* io[3] {};
    const std::vector<float> phrase = riffolo::test::guitarPhrase();
    size_t phase = 0;
};

// With manual time the reported figure is the program change alone; the block that follows it in
// each iteration is left out.
void BM_SetGuitarProgram (benchmark::State& state)
{
    Rig rig;
    if (! rig.playsBothPrograms())
        return state.SkipWithError ("a program is silent: the resource bundle or its template is missing");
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

// This thread plays the audio while the other one changes programs without a pause. block() writes
// the buffers and the phase without a lock, so it must stay on this thread; the changer just reads
// the list, which is fixed by then.
void BM_WorstBlockWhileProgramsChange (benchmark::State& state)
{
    Rig rig;
    if (! rig.playsBothPrograms())
        return state.SkipWithError ("a program is silent: the resource bundle or its template is missing");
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

    // The join must come before the function returns: destroying a joinable std::thread ends the
    // process, and the changer uses the rig until it stops. It also makes the count of changes
    // final.
    stop = true;
    changer.join();
    state.counters["worst_block_us"] = worst;
    state.counters["mean_block_us"] = blocks > 0 ? total / (double) blocks : 0.0;
    state.counters["block_budget_us"] = 1.0e6 * kBlock / 44100.0;
    state.counters["program_changes"] = (double) changes.load();
}
// A maximum tends to grow with the number of blocks, so the count is fixed to keep runs
// comparable: 20000 blocks are about 58 s of audio.
BENCHMARK (BM_WorstBlockWhileProgramsChange)->Iterations (20000)->Unit (benchmark::kMicrosecond);
} // namespace
