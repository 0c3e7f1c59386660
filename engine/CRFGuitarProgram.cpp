/*
 * Holds the rules behind a guitar program: its defaults, the on/off state of its foot switches and
 * the repair of values read from outside. The constructor runs initialize(), after which loaders
 * may overwrite the public fields. Foot-switch states are derived from the module records, so
 * those must be filled before setFootSWTarget() is called. Sanitize() then brings what is used as
 * an index back into range.
 */
#include "engine/CRFGuitarProgram.h"

#include <juce_core/juce_core.h>

namespace
{
// Models of a fresh program: Gain, Tube OD, Octave, Birch amp, Birch cabinet, Noise Reduction,
// Duo Phase, Echo Plus, Spring.
constexpr std::array<int, CRFGuitarProgram::kNumModules> kDefaultModels { 0, 10, 7, 2, 6, 0, 5, 0, 2 };

constexpr int kGain = 0, kAmp = 3, kCabinet = 4, kModulation = 6, kDelay = 7;
constexpr int kRotaryModel = 7, kHoldDelayModel = 9;
} // namespace

CRFGuitarProgram::CRFGuitarProgram()
{
    initialize();
}

void CRFGuitarProgram::initialize()
{
    for (int i = 0; i < kNumModules; ++i)
    {
        auto& m = modules[(size_t) i];
        m.module = i;
        m.model = kDefaultModels[(size_t) i];
        m.connected = true;
        m.params.fill (0.0);
    }

    for (int i = 0; i < kNumModules; ++i)
    {
        order[(size_t) i] = i;
        modules[(size_t) i].connected = true;
    }

    selectedModule = 1;
    expTargetModule = 1;
    expTargetParam = 1;
    expMin = 0.0;
    expMax = 10.0;

    for (auto& sw : footSW)
        sw = CRFFootSWProgram {};

    for (auto& set : automation)
        set = CRFAutomationSet {};
}

int CRFGuitarProgram::deriveFootSWState (int target) const
{
    const auto connected = [this] (int module) { return modules[(size_t) module].connected; };

    switch (target)
    {
        case kFootSWGain:
        case kFootSWPedal1:
        case kFootSWPedal2:
        case kFootSWAmp:
            // Codes 1-4 name modules 0-3, so kFootSWPedal2 (3) reads module 0 + 3 - 1 = 2.
            return connected (kGain + target - kFootSWGain) ? 1 : 0;

        case kFootSWAmpAndCabinet:
            return connected (kAmp) && connected (kCabinet) ? 1 : 0;

        case kFootSWCabinet:
        case kFootSWNoiseReduction:
        case kFootSWModulation:
        case kFootSWDelay:
        case kFootSWReverb:
            // codes 6-10 name modules 4-8
            return connected (target - 2) ? 1 : 0;

        case kFootSWRotarySpeed:
        {
            const auto& mod = modules[(size_t) kModulation];
            // The parameter counts only while the rotary model is selected; under another model
            // params[4] is ignored and the state is 0.
            return mod.model == kRotaryModel && mod.params[4] != 0.0 ? 1 : 0;
        }

        case kFootSWHoldDelay:
        {
            const auto& delay = modules[(size_t) kDelay];
            return delay.model == kHoldDelayModel && delay.params[4] != 0.0 ? 1 : 0;
        }

        default:
            // No target, the two tap tempos, the flanger trigger and codes outside the enum all
            // start as off.
            return 0;
    }
}

void CRFGuitarProgram::setFootSWTarget (int footSwitch, int target)
{
    // There are exactly two foot switches.
    if (footSwitch < 0 || footSwitch >= kNumFootSwitches)
    {
        jassertfalse;
        return;
    }

    auto& sw = footSW[(size_t) footSwitch];
    sw.target = target;
    sw.state = deriveFootSWState (target);
}

bool CRFGuitarProgram::Sanitize()
{
    bool changed = false;
    // Assigns only on a difference, so that the returned flag reports real changes and not mere
    // checks.
    const auto fix = [&changed] (auto& field, auto value)
    {
        if (field != value)
        {
            field = value;
            changed = true;
        }
    };

    std::array<bool, kNumModules> seen {};
    bool permutation = true;
    for (int module : order)
    {
        // The range test comes first because module indexes seen. Nine entries that are in range
        // and never repeat must be a permutation; an order starting 0, 0 fails at its second
        // entry.
        if (module < 0 || module >= kNumModules || seen[(size_t) module])
        {
            permutation = false;
            break;
        }
        seen[(size_t) module] = true;
    }
    if (! permutation)
        for (int p = 0; p < kNumModules; ++p)
            fix (order[(size_t) p], p);

    for (int i = 0; i < kNumModules; ++i)
    {
        auto& m = modules[(size_t) i];
        fix (m.module, i);
        // Pedal 1 has 18 models, for example, so a stored 25 becomes 17 and a negative one becomes
        // 0.
        fix (m.model, juce::jlimit (0, kHighestModel[(size_t) i], m.model));
        fix (m.numParams, juce::jlimit (0, CRFModuleProgram::kNumParams, m.numParams));
    }

    if (selectedModule < 0 || selectedModule >= kNumModules)
        fix (selectedModule, 1);

    for (int s = 0; s < kNumFootSwitches; ++s)
    {
        auto& sw = footSW[(size_t) s];
        if (sw.target < 0 || sw.target >= kNumFootSWTargets)
        {
            setFootSWTarget (s, kFootSWNone);
            // Set by hand because setFootSWTarget() writes the fields without going through fix.
            changed = true;
        }
        fix (sw.factor, juce::jlimit (0, kNumFactors - 1, sw.factor));
        fix (sw.state, sw.state != 0 ? 1 : 0);
    }

    // Only the pair (-1, -1) means no target. A half-set pair such as module 3 with parameter -1
    // is neither none nor valid, so both fields become -1.
    const bool none = expTargetModule == -1 && expTargetParam == -1;
    const bool valid = expTargetModule >= 0 && expTargetModule < kNumModules && expTargetParam >= 0;
    if (! none && ! valid)
    {
        fix (expTargetModule, -1);
        fix (expTargetParam, -1);
    }

    return changed;
}
