#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/framework/DspRam.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The unit area of the acoustic simulator's DSP RAM, in its fixed order. Sections marked
// "times 4" have their output (and so their output history) scaled by 4.
struct SPdlAcousticLeArea
{
    std::int32_t iMask;             // ring index mask
    unsigned char acRingPointer[8]; // address of the delay ring (64-bit)
    float fBassInputGain;           // gain1
    float afBass[5];                // bass section b0, b1, b2, a1, a2 (times 4)
    float fStringInputGain;         // gain2
    float afHp1[5];                 // first string high-pass (times 4)
    float afHp2[5];                 // second string high-pass (times 4)
    float fDetectorDecay;
    float fLevellerRate;
    float fLevellerTarget;
    float fStringFactor;
    float fBodyFactor;
    float afEq[4][5];               // body peaking sections
    std::int32_t iTapDelay1;
    std::int32_t iTapDelay2;
    float fTapCoeff1;               // k1, k2: tap low-pass coefficients
    float fTapCoeff2;
    float fTapGain1;                // tap feedback gains
    float fTapGain2;
    float fTargetBody;
    float fTargetTreble;
    float fTargetBass;
    float fEnvelope;
    float afBassHist[4];            // x1, x2, y1, y2
    float afStringHist[6];          // x1, x2, shared y1/x1, y2/x2, y1, y2
    float afEqHist[10];             // x1, x2, then y1, y2 of each section
    float fLevellerEnvelope;        // g
    float fLevellerGain;            // G
    float fTap1;                    // t1, t2: taps read at the end of the previous sample
    float fTap2;
    float fNetworkOut;              // v, written to the ring one sample later
    float fTapLow1;
    float fTapLow2;
    std::int32_t iWritePosition;
    float fSmoothBody;
    float fSmoothBass;
    float fSmoothTreble;
};

// "ACOUSTIC LE" (pedal model 1): makes an electric guitar sound acoustic. A low-passed bass
// path and a high-passed, levelled string path are mixed into a two-tap feedback network and
// four peaking sections that model the body; BODY cross-fades between the plain mix and the
// body, TYPE picks one of four bodies. Mono.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. Each word is stored whole
// (a TYPE change rewrites about thirty of them while a block may run); ClearDspRam is carried
// out by the audio thread before its next block.
class CDWFXPdlAcousticLeVst final : public CDWFXVst
{
public:
    static constexpr int kNumParams = 4;
    static constexpr int kNumTypes = 4;
    static constexpr int kRingSize = 65536;

    enum Param
    {
        kBody = 0,
        kBass,
        kTreble,
        kType
    };

    static const tagParamDesc sm_amPdlAcousticLeParamDesc[kNumParams];
    static const SPdlAcousticLeArea sm_mInitRamFxPdlAcousticLe;
    static const char* const sm_asTypeName[kNumTypes];

    explicit CDWFXPdlAcousticLeVst (audioMasterCallback audioMaster);
    ~CDWFXPdlAcousticLeVst() override;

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

    // Writes the body model of the stored TYPE (4 re-applies the knob targets).
    void UpdateType (int delay);

private:
    struct Block
    {
        float afCommon[DspRam::kUnitAreaWord];
        SPdlAcousticLeArea area;
        float afRing[kRingSize];
    };

    void SetRingPointer() noexcept;
    void ClearHistories() noexcept;
    void UpdateKnobTargets (int delay);

    std::unique_ptr<Block> m_pBlock;
    SPdlAcousticLeArea* m_pArea = nullptr;
    int m_aiParamValue[kNumParams] {};
    float m_fBody = 0.0f;
    float m_fBass = 0.0f;
    float m_fTreble = 0.0f;
    const SPdlAcousticLeArea* m_pInitImage = nullptr;
    std::atomic<bool> m_bClearPending { false };
};
