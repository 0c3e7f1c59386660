#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/PdlDspRamBlock.h"

#include <memory>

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
class CDWFXProgramLevelVst final : public CDWFXVst
{
public:
    static constexpr int kMaxValue = 200;

    static const tagParamDesc sm_amProgramLevelParamDesc[1];

    explicit CDWFXProgramLevelVst (audioMasterCallback audioMaster);
    ~CDWFXProgramLevelVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void InitializeDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override;
    virtual int GetUniqueId();

private:
    using Block = TPdlDspRamBlock<SProgramLevelArea, kPdlSpareWords>;

    std::unique_ptr<Block> m_pBlock;
    SProgramLevelArea* m_pArea = nullptr;
    int m_iValue = 0;
};
