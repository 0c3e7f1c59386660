/*
 * Runs the effect manager block by block and checks which units are called, in what order and with
 * what signal. The chain tests put probe units in place of the modules, so outputs can be
 * predicted by adding small numbers. Program edits made under the manager's lock reach the audio
 * path only after a request is filed with DoSomethingInProcess and a later block applies it at its
 * end; configure goes through that whole sequence. The EffectStages tests use a manager without
 * probes.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
using M = CRFEffectManager;
using Access = CRFEffectManagerTestAccess;
constexpr int kN = 64;

// The stereo flags of the modules: gain, modulation, delay and reverb.
constexpr std::array<bool, M::kNumModules> kStereo { true, false, false, false, false, false, true, true, true };

class GuitarChain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = M::CreateInstance();
        manager->initialize();
        Access::disconnectAll (*manager);
        for (int m = 0; m < M::kNumModules; ++m)
        {
            // Probe m adds m + 1 to the left and, if stereo, 2 * (m + 1) to the right, so each
            // module leaves its own mark on the sum.
            probes[(size_t) m] = std::make_unique<ProbeUnit> ((float) (m + 1), kStereo[(size_t) m]);
            // The manager gets a bare pointer. The fixture owns the probes, and they outlive the
            // manager because TearDown destroys it before the members go.
            Access::place (*manager, m, probes[(size_t) m].get());
        }
        in.fill (0.0f);
        side.fill (0.0f);
    }

    void TearDown() override { M::DestroyInstance(); }

    // Connects the listed modules in the given order (the rest follow, disconnected) and applies.
    void configure (std::initializer_list<int> chain)
    {
        {
            const juce::ScopedLock hold (Access::lock (*manager));
            auto& program = Access::program (*manager);
            std::array<bool, M::kNumModules> used {};
            size_t p = 0;
            // The order must stay a full permutation: { 8, 3, 1 } becomes 8, 3, 1, 0, 2, 4, 5, 6,
            // 7. A module listed twice would push p past the last entry.
            for (int m : chain)
            {
                program.order[p++] = m;
                program.modules[(size_t) m].connected = true;
                used[(size_t) m] = true;
            }
            for (int m = 0; m < M::kNumModules; ++m)
                if (! used[(size_t) m])
                {
                    program.order[p++] = m;
                    program.modules[(size_t) m].connected = false;
                }
        }
        manager->DoSomethingInProcess (0);
        while (Access::pendingApply (*manager) > 0)
            run(); // the apply step ends the block (start-up left a request of its own)
        // The settling blocks above may have called the probes; the tests count from zero.
        for (auto& probe : probes)
            probe->calls = 0;
    }

    void run (float guitar = 1.0f, float sideValue = 0.5f)
    {
        in.fill (guitar);
        side.fill (sideValue);
        float* i[3] { in.data(), in.data(), side.data() };
        float* o[3] { outL.data(), outR.data(), outSide.data() };
        manager->Process (M::kUnitGuitarChain, i, o, kN);
    }

    M* manager = nullptr;
    std::array<std::unique_ptr<ProbeUnit>, M::kNumModules> probes;
    std::array<float, kN> in {}, side {}, outL {}, outR {}, outSide {};
};
} // namespace

TEST_F (GuitarChain, FullChainHandsOverBetweenMonoAndStereo)
{
    configure ({ 0, 1, 2, 3, 4, 5, 6, 7, 8 });
    run (1.0f, 0.5f);

    // Gain (stereo) sees the guitar twice and the side input as a third channel.
    EXPECT_FLOAT_EQ (probes[0]->seenLeft, 1.0f);
    EXPECT_FLOAT_EQ (probes[0]->seenRight, 1.0f);
    EXPECT_FLOAT_EQ (probes[0]->seenSide, 0.5f);
    // Averaged before pedal 1: (2 + 3) / 2.
    EXPECT_FLOAT_EQ (probes[1]->seenLeft, 2.5f);
    // The mono modules add 2 to 6 in turn, so they see 2.5, 4.5, 7.5, 11.5 and 16.5, and the last
    // one hands on 22.5.
    float left = 2.5f;
    for (int m = 1; m <= 5; ++m)
    {
        EXPECT_FLOAT_EQ (probes[(size_t) m]->seenLeft, left) << "module " << m;
        EXPECT_FLOAT_EQ (probes[(size_t) m]->seenRight, 0.5f) << "mono module " << m << " gets the side input";
        left += (float) (m + 1);
    }
    // Left copied to the right before the modulation, stereo from there on.
    EXPECT_FLOAT_EQ (probes[6]->seenLeft, left);
    EXPECT_FLOAT_EQ (probes[6]->seenRight, left);
    EXPECT_FLOAT_EQ (probes[6]->seenSide, 0.5f);
    // From 22.5 the left ends at 46.5 and the right, with doubled steps, at 70.5.
    EXPECT_FLOAT_EQ (outL[kN - 1], left + 7.0f + 8.0f + 9.0f);
    EXPECT_FLOAT_EQ (outR[kN - 1], left + 14.0f + 16.0f + 18.0f);
}

TEST_F (GuitarChain, RunsInConfiguredOrderAndEndsMonoAfterAMonoModule)
{
    configure ({ 8, 3, 1 }); // reverb (stereo), amp, pedal 1
    run (1.0f, 0.25f);

    EXPECT_LT (probes[8]->order, probes[3]->order);
    EXPECT_LT (probes[3]->order, probes[1]->order);
    // Reverb turns 1 into 10 and 19, and the mono amp sees their average, 14.5.
    EXPECT_FLOAT_EQ (probes[3]->seenLeft, (10.0f + 19.0f) * 0.5f);
    EXPECT_FLOAT_EQ (probes[3]->seenRight, 0.25f);
    // With a mono module at the end, its single result, 14.5 + 4 + 2 = 20.5, goes to both outputs.
    for (int i = 0; i < kN; ++i)
        ASSERT_EQ (outL[(size_t) i], outR[(size_t) i]);
    for (int m : { 0, 2, 4, 5, 6, 7 })
        EXPECT_EQ (probes[(size_t) m]->calls, 0) << "disconnected module " << m;
}

TEST_F (GuitarChain, NothingConnectedOrProcessingOffPassesTheInput)
{
    configure ({});
    run (0.75f);
    EXPECT_FLOAT_EQ (outL[0], 0.75f);
    EXPECT_FLOAT_EQ (outR[0], 0.75f);

    // Gain and reverb raise the left from 0.75 to 1.75 and then 10.75, so a processed block cannot
    // be mistaken for a passed one.
    configure ({ 0, 8 });
    manager->enableEffectProcess (false);
    run (0.75f); // the switch takes effect at the end of this block
    EXPECT_NE (outL[0], 0.75f);
    run (0.75f);
    EXPECT_FLOAT_EQ (outL[0], 0.75f);
    EXPECT_FLOAT_EQ (outR[0], 0.75f);
    EXPECT_FALSE (manager->isEffectProcessRunning());
}

TEST_F (GuitarChain, EachRequestAppliesOnceAndABusyLockDefersIt)
{
    configure ({ 1 });
    {
        const juce::ScopedLock hold (Access::lock (*manager));
        // Only the edited program changes here; the running chain keeps the module until a request
        // is applied.
        Access::program (*manager).modules[M::kModulePedalFx1].connected = false;
    }
    for (int i = 0; i < 3; ++i)
        manager->DoSomethingInProcess (i);
    EXPECT_EQ (Access::pendingApply (*manager), 3);

    // Held by another thread: the audio path must neither wait nor lose the request.
    juce::WaitableEvent held, release;
    // A second thread is needed because juce::CriticalSection is re-entrant: the test thread could
    // enter a lock it held itself.
    struct Holder : juce::Thread
    {
        Holder (juce::CriticalSection& l, juce::WaitableEvent& h, juce::WaitableEvent& r)
            : juce::Thread ("holder"), lock (l), heldEvent (h), releaseEvent (r) {}
        void run() override
        {
            const juce::ScopedLock hold (lock);
            heldEvent.signal();
            // The time limit lets the thread end even if the test never signals.
            releaseEvent.wait (5000);
        }
        juce::CriticalSection& lock;
        juce::WaitableEvent& heldEvent;
        juce::WaitableEvent& releaseEvent;
    } holder (Access::lock (*manager), held, release);
    holder.startThread();
    ASSERT_TRUE (held.wait (5000));
    run();
    EXPECT_EQ (Access::pendingApply (*manager), 3);
    EXPECT_TRUE (Access::connected (*manager, M::kModulePedalFx1));
    release.signal();
    // Waits for the thread to end, so the lock is free when the next blocks run.
    holder.stopThread (5000);

    // Each block that gets the lock uses up one request, and an extra block leaves the count at 0.
    for (int expected : { 2, 1, 0, 0 })
    {
        run();
        EXPECT_EQ (Access::pendingApply (*manager), expected);
    }
    EXPECT_FALSE (Access::connected (*manager, M::kModulePedalFx1));
}

TEST_F (GuitarChain, AnOrderEntryOutOfRangeIsPassedOver)
{
    configure ({ 1 });
    {
        const juce::ScopedLock hold (Access::lock (*manager));
        // configure put module 1 first and module 0 second. Overwriting both entries leaves module
        // 1 connected but no longer listed, so the input passes unchanged.
        Access::program (*manager).order[0] = 42;
        Access::program (*manager).order[1] = -3;
    }
    manager->DoSomethingInProcess (0);
    run();
    run (1.0f);
    EXPECT_FLOAT_EQ (outL[0], 1.0f);
}

TEST (EffectStages, CopyStagesAndTheCountInStage)
{
    auto* manager = M::CreateInstance();
    manager->initialize();

    std::array<float, kN> a {}, b {}, c {}, d {};
    // Different values per channel reveal a swap, and the 9 in the outputs reveals a stage that
    // writes nothing.
    a.fill (0.3f);
    b.fill (-0.2f);
    c.fill (9.0f);
    d.fill (9.0f);
    float* in[2] { a.data(), b.data() };
    float* out[2] { c.data(), d.data() };

    manager->Process (M::kUnitGuitarCanceler, in, out, kN);
    EXPECT_FLOAT_EQ (c[kN - 1], 0.3f);
    EXPECT_FLOAT_EQ (d[kN - 1], -0.2f);

    c.fill (9.0f);
    d.fill (9.0f);
    manager->Process (M::kUnitLoudness, in, out, kN); // part extraction off: a copy
    EXPECT_FLOAT_EQ (c[0], 0.3f);
    EXPECT_FLOAT_EQ (d[0], -0.2f);

    c.fill (9.0f);
    d.fill (9.0f);
    // None of these stages may write to the outputs, so the 9 has to survive all three calls.
    for (int stage : { (int) M::kUnitCountingStart, 13, -1 })
        manager->Process (stage, in, out, kN);
    EXPECT_FLOAT_EQ (c[0], 9.0f);
    EXPECT_FLOAT_EQ (d[0], 9.0f);

    M::DestroyInstance();
}

TEST (EffectStages, FanOutReachesEveryUnitAndListenersHearTheProcessSwitch)
{
    auto* manager = M::CreateInstance();
    manager->initialize();
    manager->SetSampleRate (48000.0); // the processor always passes 44100; any rate must reach every unit
    manager->SetBlockSize (471);
    manager->Resume();

    int units = 0;
    const auto check = [&units] (AudioEffectX* unit, const char* what, int index)
    {
        // An empty slot is skipped; the count of checked units keeps the test from passing with
        // nothing examined.
        if (unit == nullptr)
            return;
        ++units;
        EXPECT_EQ (unit->getSampleRate(), 48000.0f) << what << " " << index;
        EXPECT_EQ (unit->getBlockSize(), 471) << what << " " << index;
    };
    for (int module = 0; module < M::kNumModules; ++module)
        for (int model = 0; model < manager->GetNumModels (module); ++model)
            check (manager->GetVstInstance (M::kUnitGuitarChain, module, model), "module", module);
    for (int unit = M::kUnitHpf; unit < M::kNumUnits; ++unit)
        check (manager->GetVstInstance (unit, -1, -1), "unit", unit);
    EXPECT_GT (units, 2); // at least the two mixers and the program level

    struct Listener : CRFEffectListener
    {
        void effectProcessStarted (CRFEffectManager*) override { ++started; }
        void effectProcessStopped (CRFEffectManager*) override { ++stopped; }
        int started = 0, stopped = 0;
    } listener;
    manager->AddListener (&listener);
    // The listener hears both switches without a block being run, while the chain itself changes
    // over at the end of a block.
    manager->enableEffectProcess (false);
    manager->enableEffectProcess (true);
    EXPECT_EQ (listener.stopped, 1);
    EXPECT_EQ (listener.started, 1);
    EXPECT_TRUE (manager->isEffectProcessRunning());
    manager->RemoveListener (&listener);

    manager->Suspend();
    M::DestroyInstance();
}
