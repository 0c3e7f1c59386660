#pragma once

#include "effects/framework/DspRam.h"
#include "effects/pedals/TPdlUnitVst.h"

#include <cstdint>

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

// The acoustic simulator's whole DSP RAM block: the common words, the unit area, the delay ring.
struct SPdlAcousticLeBlock
{
    static constexpr int kRingSize = 65536;

    float afCommon[DspRam::kUnitAreaWord];
    SPdlAcousticLeArea area;
    float afRing[kRingSize];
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
class CDWFXPdlAcousticLeVst final : public TPdlUnitVst<SPdlAcousticLeArea, SPdlAcousticLeBlock>
{
public:
    static constexpr int kNumParams = 4;
    static constexpr int kNumTypes = 4;
    static constexpr int kRingSize = SPdlAcousticLeBlock::kRingSize;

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

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    // A TYPE value reads as its number from 1; the stored TYPE (string, display) as its name.
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;

    // Writes the body model of the stored TYPE (4 re-applies the knob targets).
    void UpdateType (int delay);

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void SetRingPointer() noexcept;
    void ClearHistories() noexcept;
    void UpdateKnobTargets (int delay);

    float m_fBody = 0.0f;
    float m_fBass = 0.0f;
    float m_fTreble = 0.0f;
};
