#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/PdlDspRamBlock.h"

#include <memory>

// The unit area of the volume pedal's DSP RAM.
struct SPdlVolumeArea
{
    float fTargetGain;
    float fSmoothGain;
};

// "VOLUME" (pedal model 2): a square-law volume control smoothed over 40 ms, so expression
// pedal steps stay click-free. Mono; only output channel 0 is written.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. The target is one word
// stored whole.
class CDWFXPdlVolumeVst final : public CDWFXVst
{
public:
    static const tagParamDesc sm_amPdlVolumeParamDesc[1];

    explicit CDWFXPdlVolumeVst (audioMasterCallback audioMaster);
    ~CDWFXPdlVolumeVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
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
    using Block = TPdlDspRamBlock<SPdlVolumeArea, kPdlSpareWords>;

    std::unique_ptr<Block> m_pBlock;
    SPdlVolumeArea* m_pArea = nullptr;
    int m_iValue = 0;
    float m_fPosition = 0.0f;
};
