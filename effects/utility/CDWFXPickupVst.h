#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cstdint>

// The work area of the pickup simulator, in word order.
struct PickupWorkArea
{
    std::int32_t mask;          // ring index mask
    std::uint32_t ringPointer[2]; // reserved; the pointer is held by the unit
    float inputGain;            // input factor, times 4
    float eq[4][5];             // b0, b1, b2, a1, a2 of each peaking section
    float x1, x2;               // input history of section 1
    float y[4][2];              // y1, y2 of each section (the next section's x1, x2)
    std::int32_t D;             // comb delay in samples
    float A;                    // gain of the delayed copy
    float B;                    // extra gain of the direct signal
    std::uint32_t counter;
};

// The pickup simulator stage: four peaking sections reshape the pickup's tone, then a short
// comb (the signal plus a few-sample-delayed copy) and a soft clip. TYPE picks the conversion,
// TONE sets the comb.
//
// Threads: ProcessReplacing on the audio thread; parameters from the effect manager's control
// threads, stored as single words.
class CDWFXPickupVst : public CDWFXVst
{
public:
    enum Param { kType, kTone, kFirstEq, kNumParams = 14 };
    static constexpr int kRingFrames = 64;
    static constexpr int kNumTypes = 4;
    static constexpr int kDspRamBytes =
        DspRam::kUnitAreaByte + static_cast<int> (sizeof (PickupWorkArea)) + kRingFrames * 4;

    static const tagParamDesc sm_amPickupParamDesc[kNumParams];
    static const char m_asTypeString[kNumTypes][20];

    explicit CDWFXPickupVst (audioMasterCallback audioMaster);
    ~CDWFXPickupVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }

    virtual std::int32_t GetUniqueId() { return 0; }

    void UpdateType (int delay);
    void UpdateTone (int delay);

    const PickupWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }

private:
    void ResetSignalState() noexcept;
    void ApplyDefaults();
    void SetEq (int section, float hz, float gainDb, float q, int delay);

    PickupWorkArea* m_pWorkArea = nullptr;
    float* m_pRing = nullptr;
    std::int32_t m_iType = 0;
    std::int32_t m_iTone = 0;
    float m_afEq[12] {}; // frequency, gain, Q of each section
};
