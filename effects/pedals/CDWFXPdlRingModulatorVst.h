#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/PdlDspRamBlock.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The unit area of the ring modulator's DSP RAM, in its fixed order.
struct SPdlRingModulatorArea
{
    float fFilterBase;     // filter coefficient at FILTER 0
    float fFilterSpan;     // filter coefficient swing
    float fEffectGain;     // smoothed EFFECT of the previous sample
    float fDamping;
    float fOscillatorScale;
    float fTargetFilter;
    float fTargetDirect;
    float fTargetEffect;
    float fTargetManual;
    float fFrequency;      // F: smoothed MANUAL squared, for the next sample
    float fSmoothDirect;
    float fSmoothEffect;
    float fSmoothFilter;
    float fSmoothManual;
    std::int32_t iPhase;   // oscillator phase accumulator
    float fBand;
    float fLow;
};

// "RING MODULATOR" (pedal model 8): multiplies the input by a parabolic-sine oscillator of
// about 4000 Hz x (MANUAL / 100)^4, low-passes the product with a state-variable filter whose
// cutoff FILTER sets and mixes it with the direct signal. Mono; the output is not limited.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. Targets are single words
// stored whole; ClearDspRam is carried out by the audio thread before its next block.
class CDWFXPdlRingModulatorVst final : public CDWFXVst
{
public:
    static constexpr int kNumParams = 4;

    enum Param
    {
        kDirect = 0,
        kEffect,
        kFilter,
        kManual
    };

    static const tagParamDesc sm_amPdlRingModulatorParamDesc[kNumParams];
    static const SPdlRingModulatorArea sm_mInitRamFxPdlRingModulator;

    explicit CDWFXPdlRingModulatorVst (audioMasterCallback audioMaster);
    ~CDWFXPdlRingModulatorVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;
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
    using Block = TPdlDspRamBlock<SPdlRingModulatorArea, kPdlSpareWords>;

    void FormatValue (int index, int value, const char* unit, char* text) const;

    std::unique_ptr<Block> m_pBlock;
    SPdlRingModulatorArea* m_pArea = nullptr;
    const SPdlRingModulatorArea* m_pInitImage = nullptr;
    int m_aiParamValue[kNumParams] {};
    float m_afPosition[kNumParams] {};
    std::atomic<bool> m_bClearPending { false };
};
