#pragma once

#include "effects/pedals/TPdlUnitVst.h"

#include <cstdint>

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
class CDWFXPdlRingModulatorVst final : public TPdlUnitVst<SPdlRingModulatorArea>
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

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;

    float m_afPosition[kNumParams] {};
};
