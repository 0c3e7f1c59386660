#pragma once

#include "effects/pedals/TPdlUnitVst.h"

// The unit area of the program level's DSP RAM.
struct SProgramLevelArea
{
    float fLevel; // L
    float fBoost; // B
};

// "PROGRAM LEVEL" (factory type 18, chain module 0 "Gain"): the overall level of a guitar
// program, +0.5 dB at the default 50, +3 dB at 100 and a boost up to +15 dB at 200. Stereo;
// a level change is a step, without smoothing.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. L and B are words stored
// whole (one after the other).
class CDWFXProgramLevelVst final : public TPdlUnitVst<SProgramLevelArea>
{
public:
    static constexpr int kMaxValue = 200;

    static const tagParamDesc sm_amProgramLevelParamDesc[1];

    explicit CDWFXProgramLevelVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    // Writes nothing: the program level has no value texts.
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;

};
