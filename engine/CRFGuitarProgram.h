#pragma once

#include <array>
#include <cstddef>

// The setting of one module of the guitar chain.
struct CRFModuleProgram
{
    static constexpr int kNumParams = 10;

    int module = 0;
    int model = 0;
    bool connected = true;
    int numParams = 0; // how many of params belong to the model
    std::array<double, kNumParams> params {};
};

// What a foot switch controls (a CRFGuitarProgram::FootSWTarget code) and its tap-tempo factor and state.
struct CRFFootSWProgram
{
    int target = 5;
    int factor = 6;
    int state = 1;
};

// Stored and written back with the program; nothing acts on it.
struct CRFAutomationSet
{
    int module = -1;
    int model = -1;
    int param = -1;
};

// The complete setting of the nine-module guitar chain: a plain value, copied member-wise.
class CRFGuitarProgram
{
public:
    static constexpr int kNumModules = 9;
    static constexpr int kNumFootSwitches = 2;
    static constexpr int kNumAutomationSets = 16;
    static constexpr int kNumFootSWTargets = 16; // codes 0-15
    static constexpr int kNumFactors = 12;       // tap-tempo factor indices 0-11
    // Models of each module in module order (gain, pedals 1 and 2, amp, cabinet, noise reduction,
    // modulation, delay, reverb); the effect manager's model counts come from here.
    static constexpr std::array<int, kNumModules> kNumModels { 1, 18, 18, 19, 12, 1, 12, 11, 15 };
    // Highest model index of each module.
    static constexpr std::array<int, kNumModules> kHighestModel = []
    {
        std::array<int, kNumModules> highest {};
        for (std::size_t m = 0; m < highest.size(); ++m)
            highest[m] = kNumModels[m] - 1;
        return highest;
    }();

    // Foot-switch target codes.
    enum FootSWTarget
    {
        kFootSWNone = 0,
        kFootSWGain = 1,
        kFootSWPedal1 = 2,
        kFootSWPedal2 = 3,
        kFootSWAmp = 4,
        kFootSWAmpAndCabinet = 5,
        kFootSWCabinet = 6,
        kFootSWNoiseReduction = 7,
        kFootSWModulation = 8,
        kFootSWDelay = 9,
        kFootSWReverb = 10,
        kFootSWModTapTempo = 11,
        kFootSWDelayTapTempo = 12,
        kFootSWFlangerTrigger = 13,
        kFootSWRotarySpeed = 14,
        kFootSWHoldDelay = 15
    };

    CRFGuitarProgram();

    // Restores every default; numParams of each module keeps its value.
    void initialize();

    // Stores the target and the state it implies; reads the module records, so call it after they are filled.
    void setFootSWTarget (int footSwitch, int target);

    // Brings values read from outside (files, documents, downloads) into the ranges that are used as
    // indices: the order becomes the default unless it is a permutation of 0-8, models and NumParams
    // are clamped, foot-switch targets outside 0-15 become 0 and factors are clamped to 0-11, an
    // expression-pedal target other than none needs a module 0-8 and a parameter of 0 or more.
    // Returns true when something was changed.
    bool Sanitize();

    int selectedModule = 1;
    int expTargetModule = 1;
    int expTargetParam = 1;
    double expMin = 0.0;
    double expMax = 10.0;
    std::array<CRFFootSWProgram, kNumFootSwitches> footSW {};
    std::array<CRFAutomationSet, kNumAutomationSets> automation {};
    std::array<int, kNumModules> order {};
    std::array<CRFModuleProgram, kNumModules> modules {};

private:
    // The on/off state a target implies for the current module records (1 on, 0 off).
    int deriveFootSWState (int target) const;
};
