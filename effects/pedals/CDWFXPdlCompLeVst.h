#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/PdlDspRamBlock.h"

#include <atomic>
#include <cstdint>
#include <memory>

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
class CDWFXPdlCompLeVst final : public CDWFXVst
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
    ~CDWFXPdlCompLeVst() override;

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
    using Block = TPdlDspRamBlock<SPdlCompLeArea, kPdlSpareWords>;

    void FormatValue (int index, int value, const char* unit, char* text) const;
    void ClearHistories() noexcept;

    std::unique_ptr<Block> m_pBlock;
    SPdlCompLeArea* m_pArea = nullptr;
    const SPdlCompLeArea* m_pInitImage = nullptr;
    int m_aiParamValue[kNumParams] {};
    float m_afPosition[kNumParams] {};
    std::atomic<bool> m_bClearPending { false };
};
