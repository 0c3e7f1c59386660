/*
 * Checks the state a guitar program holds and the one value it derives. A program keeps a
 * processing order, a record per module, two foot switches and automation slots, and these must
 * start from fixed defaults, return to them on initialize and stay separate between copies.
 * Setting a foot switch target also works out that switch's state from the module records, so the
 * records must be in place before the target is set. A last test covers the bypass defaults of two
 * settings types.
 */
#include "engine/CRFEffectManager.h"
#include "engine/CRFGuitarProgram.h"
#include "engine/PSRSettings.h"
#include "engine/CRFPickupSettings.h"

#include <gtest/gtest.h>

namespace
{
using M = CRFEffectManager;
constexpr int kAmp = M::kModuleAmp, kCabinet = M::kModuleCabinet;
constexpr int kModulation = M::kModuleModulation, kDelay = M::kModuleDelay;
}

TEST (GuitarProgram, FreshProgramHoldsTheDefaults)
{
    const CRFGuitarProgram p;

    EXPECT_EQ (p.selectedModule, 1);
    EXPECT_EQ (p.expTargetModule, 1);
    EXPECT_EQ (p.expTargetParam, 1);
    EXPECT_EQ (p.expMin, 0.0);
    EXPECT_EQ (p.expMax, 10.0);

    for (const auto& sw : p.footSW)
    {
        // Target 5 follows the amp and the cabinet together, as the target cases below show, and
        // both start connected, which agrees with the state of 1.
        EXPECT_EQ (sw.target, 5);
        EXPECT_EQ (sw.factor, 6);
        EXPECT_EQ (sw.state, 1);
    }

    for (const auto& a : p.automation)
    {
        EXPECT_EQ (a.module, -1);
        EXPECT_EQ (a.model, -1);
        EXPECT_EQ (a.param, -1);
    }

    // Default model of each module slot, by module index: slot 1 starts on model 10, slot 8 on
    // model 2.
    const int models[] { 0, 10, 7, 2, 6, 0, 5, 0, 2 };
    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        const auto& m = p.modules[(size_t) i];
        EXPECT_EQ (p.order[(size_t) i], i);
        EXPECT_EQ (m.module, i);
        EXPECT_EQ (m.model, models[i]) << "module " << i;
        EXPECT_TRUE (m.connected);
        EXPECT_EQ (m.numParams, 0);
        for (double v : m.params)
            EXPECT_EQ (v, 0.0);
    }
}

// Moves fields away from their defaults first, so an initialize that skipped one of them would be
// noticed.
TEST (GuitarProgram, InitializeRestoresDefaultsButKeepsParamCounts)
{
    CRFGuitarProgram p;
    p.selectedModule = 7;
    p.expMax = 3.0;
    p.order = { 8, 7, 6, 5, 4, 3, 2, 1, 0 };
    p.footSW[1] = { 12, 2, 0 };
    p.automation[15] = { 3, 4, 5 };
    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        auto& m = p.modules[(size_t) i];
        // None of the default models is 1, so each slot really changes here.
        m.model = 1;
        m.connected = false;
        // A different count for each slot, 1 for the first and i + 1 in general, shows that each
        // module keeps its own count and not just some count.
        m.numParams = i + 1;
        m.params.fill (0.25);
    }

    p.initialize();

    // Compares with a new program instead of repeating the default numbers, so those are written
    // out in one test only.
    const CRFGuitarProgram fresh;
    EXPECT_EQ (p.selectedModule, fresh.selectedModule);
    EXPECT_EQ (p.expMax, fresh.expMax);
    EXPECT_EQ (p.order, fresh.order);
    EXPECT_EQ (p.footSW[1].target, 5);
    EXPECT_EQ (p.automation[15].module, -1);
    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        const auto& m = p.modules[(size_t) i];
        EXPECT_EQ (m.model, fresh.modules[(size_t) i].model);
        EXPECT_TRUE (m.connected);
        EXPECT_EQ (m.params, fresh.modules[(size_t) i].params);
        EXPECT_EQ (m.numParams, i + 1);
    }
}

// Writes to the copy after copying; the source must keep 7.5 and its first order entry, so the two
// share no storage.
TEST (GuitarProgram, CopyIsIndependent)
{
    CRFGuitarProgram a;
    a.modules[kAmp].params[2] = 7.5;
    CRFGuitarProgram b = a;
    b.modules[kAmp].params[2] = 1.0;
    b.order[0] = 4;
    EXPECT_EQ (a.modules[kAmp].params[2], 7.5);
    EXPECT_EQ (a.order[0], 0);
}

// The module on/off targets copy a connected flag; the switch targets read model and parameter 4.
TEST (GuitarProgram, FootSwitchTargetDerivesItsState)
{
    // `setUp` is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case
    {
        const char* what;
        int target;
        void (*setUp) (CRFGuitarProgram&);
        int expectedState;
    };

    // A new program has all modules connected, so each row changes only what its case needs.
    // Target 5 needs both the amp and the cabinet on. Target 14 gives 1 only with modulation model
    // 7 and a nonzero parameter 4, target 15 only with delay model 9 and a nonzero parameter 4:
    // -0.001 counts as on, so the test is for nonzero and not for a threshold. Tap, trigger and
    // unknown targets give 0.
    const Case cases[] {
        { "gain connected", 1, [] (CRFGuitarProgram&) {}, 1 },
        { "pedal 2 disconnected", 3, [] (CRFGuitarProgram& p) { p.modules[M::kModulePedalFx2].connected = false; }, 0 },
        { "amp+cab, amp off, cab on", 5, [] (CRFGuitarProgram& p) { p.modules[kAmp].connected = false; }, 0 },
        { "amp+cab, amp on, cab off", 5, [] (CRFGuitarProgram& p) { p.modules[kCabinet].connected = false; }, 0 },
        { "amp+cab, both on", 5, [] (CRFGuitarProgram&) {}, 1 },
        { "cabinet off", 6, [] (CRFGuitarProgram& p) { p.modules[kCabinet].connected = false; }, 0 },
        { "reverb on", 10, [] (CRFGuitarProgram&) {}, 1 },
        { "reverb off", 10, [] (CRFGuitarProgram& p) { p.modules[M::kModuleReverb].connected = false; }, 0 },
        { "modulation off", 8, [] (CRFGuitarProgram& p) { p.modules[kModulation].connected = false; }, 0 },
        { "none", 0, [] (CRFGuitarProgram&) {}, 0 },
        { "mod tap", 11, [] (CRFGuitarProgram&) {}, 0 },
        { "delay tap", 12, [] (CRFGuitarProgram&) {}, 0 },
        { "flanger trigger", 13, [] (CRFGuitarProgram& p) { p.modules[kModulation].params[6] = 1.0; }, 0 },
        { "unknown 16", 16, [] (CRFGuitarProgram&) {}, 0 },
        { "unknown -1", -1, [] (CRFGuitarProgram&) {}, 0 },
        { "rotary speed on", 14, [] (CRFGuitarProgram& p) { p.modules[kModulation].model = 7; p.modules[kModulation].params[4] = 0.5; }, 1 },
        { "rotary speed off", 14, [] (CRFGuitarProgram& p) { p.modules[kModulation].model = 7; }, 0 },
        { "speed param on a flanger", 14, [] (CRFGuitarProgram& p) { p.modules[kModulation].model = 3; p.modules[kModulation].params[4] = 1.0; }, 0 },
        { "hold on", 15, [] (CRFGuitarProgram& p) { p.modules[kDelay].model = 9; p.modules[kDelay].params[4] = -0.001; }, 1 },
        { "hold off", 15, [] (CRFGuitarProgram& p) { p.modules[kDelay].model = 9; }, 0 },
        { "hold param on another delay", 15, [] (CRFGuitarProgram& p) { p.modules[kDelay].params[4] = 1.0; }, 0 },
    };

    for (const auto& c : cases)
    {
        for (int sw = 0; sw < 2; ++sw)
        {
            CRFGuitarProgram p;
            c.setUp (p);
            // Starts from the opposite state, so a call that left the state alone would fail: a
            // case that expects 0 begins at 1.
            p.footSW[(size_t) sw].state = 1 - c.expectedState;
            p.footSW[(size_t) sw].factor = 3;
            p.setFootSWTarget (sw, c.target);
            EXPECT_EQ (p.footSW[(size_t) sw].target, c.target) << c.what;
            EXPECT_EQ (p.footSW[(size_t) sw].state, c.expectedState) << c.what << ", switch " << sw;
            EXPECT_EQ (p.footSW[(size_t) sw].factor, 3) << c.what;
            // 5 is the default target, which the other switch must still hold.
            EXPECT_EQ (p.footSW[(size_t) (1 - sw)].target, 5) << "the other switch is untouched";
        }
    }
}

// Both settings types start bypassed; the first must also leave bypass when told to.
TEST (EffectSettings, StartBypassed)
{
    Riffolo::PSRSettings psr;
    EXPECT_TRUE (psr.isBypass());
    psr.enableBypass (false);
    EXPECT_FALSE (psr.isBypass());
    EXPECT_TRUE (CRFPickupSettings {}.bypass);
}
