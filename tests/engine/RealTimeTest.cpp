// Counts heap allocations made on the audio thread while it runs the whole chain: the audio path must
// make none.
#include "testing/engine/ProcessorHarness.h"
#include "testing/engine/RealisticChain.h"

#include "support/AllocationCounter.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using riffolo::test::AllocationCounter;

TEST (RealTime, AllocationCounterSeesNewAndMalloc)
{
    AllocationCounter::reset();
    size_t size = 0;
    {
        AllocationCounter::Armed armed;
        delete new int (1);
        std::free (std::malloc (16));
        std::vector<float> v (100);
        size = v.size();
    }
    EXPECT_EQ (size, 100u);
    EXPECT_GE (AllocationCounter::count(), 3);
}

// Every model of every module runs on the audio thread while the message thread selects it and turns
// each of its knobs to both ends and back, each change taken over by the apply step.
TEST (RealTime, EveryModelAndKnobChangeOnTheFullChainAllocatesNothing)
{
    struct { double rate; int buffer; } cases[] { { 44100.0, 128 }, { 48000.0, 256 } };
    for (const auto& c : cases)
    {
        RealisticChain chain (c.rate, c.buffer);
        ASSERT_TRUE (chain.templateLoaded());
        const double level = chain.outputRmsDb();
        ASSERT_GT (level, -40.0) << "the template program plays the guitar through";

        auto* manager = chain.manager;
        std::atomic<bool> stop { false };
        std::atomic<long> blocks { 0 };
        bool finite = true;
        AllocationCounter::reset();
        std::thread audio ([&]
        {
            AllocationCounter::Armed armed;
            while (! stop.load())
            {
                chain.block();
                finite = finite && riffolo::test::allFinite (chain.left) && riffolo::test::allFinite (chain.right);
                blocks.fetch_add (1);
            }
        });

        // The audio thread has run `count` more blocks: the last change has been applied.
        const auto awaitBlocks = [&blocks] (long count)
        {
            const long until = blocks.load() + count;
            while (blocks.load() < until)
                std::this_thread::yield();
        };

        int models = 0;
        for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
            for (int model = 0; model < manager->GetNumModels (module); ++model)
            {
                manager->SetSelectedModel (model, module, true, false, false, false, false);
                awaitBlocks (3);
                ++models;

                const int params = manager->GetNumUserParams (CRFEffectManager::kUnitGuitarChain, module, model);
                for (int p = 0; p < params; ++p)
                    for (double value : { manager->GetMaxValue (CRFEffectManager::kUnitGuitarChain, p, module, model),
                                          manager->GetMinValue (CRFEffectManager::kUnitGuitarChain, p, module, model),
                                          manager->GetInitValue (CRFEffectManager::kUnitGuitarChain, p, module, model) })
                    {
                        manager->SetParameter (CRFEffectManager::kUnitGuitarChain, p, value, module, false);
                        awaitBlocks (1);
                    }
            }

        stop = true;
        audio.join();
        EXPECT_EQ (AllocationCounter::count(), 0) << c.rate;
        EXPECT_TRUE (finite);
        EXPECT_GE (models, 100) << "every model of the nine modules";
    }
}

// The identity chain at an odd buffer size, with a recorder attached and a program change pending.
TEST (RealTime, ProcessingBlocksAllocatesNothing)
{
    struct { double rate; int buffer; } cases[] { { 44100.0, 128 }, { 48000.0, 256 }, { 96000.0, 441 } };
    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, c.buffer);
        struct Tap : CRFAudioProcessRecorder {} tap;
        h.processor->addRecorderCallback (&tap);

        // Every module connected and a program change pending: the apply step runs inside the loop.
        CRFEffectManagerTestAccess::connectAll (*h.manager);
        h.manager->DoSomethingInProcess (0);

        const auto x = riffolo::test::sine (220.0, (size_t) c.buffer, 0.3, c.rate);
        std::vector<float> l ((size_t) c.buffer), r ((size_t) c.buffer);
        const float* in[2] { x.data(), x.data() };
        float* out[2] { l.data(), r.data() };

        AllocationCounter::reset();
        {
            AllocationCounter::Armed armed;
            for (int block = 0; block < 400; ++block)
                h.processor->OnIOCallback (in, 2, out, 2, c.buffer);
        }
        EXPECT_EQ (AllocationCounter::count(), 0) << c.rate;
        EXPECT_TRUE (riffolo::test::allFinite (l));
        h.processor->removeRecorderCallback (&tap);
    }
}
