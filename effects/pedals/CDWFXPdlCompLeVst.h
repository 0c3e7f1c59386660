#pragma once

#include "effects/pedals/TPdlUnitVst.h"

#include <cstdint>

// The unit area of the compressor's DSP RAM, in its fixed order.
struct SPdlCompLeArea
{
    float fTargetLevel;
    float fTargetGain;       // input (sensitivity) gain
    float fEnvelopeCoeff;    // c1
    std::int32_t iMinWindow; // shortest peak window, samples
    std::int32_t iMaxWindow; // longest peak window, samples
    float fThreshold;        // T
    float fAttackFactor;
    float fReleaseFactor;    // per-sample release multiplier
    float fMakeup;           // times 128
    float fHighPassPole;
    float fFloor;            // output level above which the attack step is doubled
    float fHeldPeak;         // pk
    float fGainedInput;      // s
    float fPrevInput;        // x'
    float fEnvelope;         // e
    float fWindowMax;        // wmax
    std::int32_t iCounter;   // samples since the window began, as a non-positive count
    float fPrevWindowMax;
    float fReduction;        // g: 0 none .. 1 full
    float fPrevReductionTarget; // h'
    float fPrevHighPassIn;   // z'
    float fHighPassState;    // w
    float fSmoothGain;
    float fSmoothLevel;
};

// "COMP LE" (pedal model 0): raises the input by SENS, pulls every peak toward a fixed low
// threshold with a gain reduction that builds up in steps at zero crossings and releases
// slowly (about 1.5 s), then makes the level up by 96, high-passes it near 82 Hz and scales
// it by LEVEL. Mono.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. Targets are single words
// stored whole; ClearDspRam is carried out by the audio thread before its next block.
class CDWFXPdlCompLeVst final : public TPdlUnitVst<SPdlCompLeArea>
{
public:
    static constexpr int kNumParams = 2;

    enum Param
    {
        kSens = 0,
        kLevel
    };

    static const tagParamDesc sm_amPdlCompLeParamDesc[kNumParams];
    static const SPdlCompLeArea sm_mInitRamFxPdlCompLe;

    explicit CDWFXPdlCompLeVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void ClearHistories() noexcept;

    float m_afPosition[kNumParams] {};
};
