#pragma once

#include "effects/pedals/CPdlOversampledClipper.h"
#include "effects/pedals/CPdlPostEqualisers.h"
#include "effects/pedals/PdlDspRamBlock.h"
#include "effects/pedals/TPdlUnitVst.h"

// The own area of the metal distortion's DSP RAM (192 words from byte 516), in its fixed order.
struct SPdlMetalDistArea
{
    float afInHpf[3];     // input high-pass b0, b1, a1
    float fInHpfX1;
    float afInLpf[5];     // input low-pass b0, b1, b2, a1, a2 (one pole: only b0 and a1 are set)
    float afInBpf[4];     // input band-pass b0, b2 (= -b0, on x[n-2]), a1, a2
    SPdlClipperRam clip;  // N, h1, u history, v, h2, w, K
    SPdlPostEqRam pstEq;  // post-equalisers 1-3 and their histories
    float fTargetLevel;
    float fTargetDrive;
    float afMidBpf[4];    // b0, b2 (= -b0), a1, a2
    float afTrebHpf[3];   // b0, b1, a1
    float afBassBpf[4];   // b0, b2 (= -b0), a1, a2
    float fTargetBass;
    float fTargetMiddle;
    float fTargetTreble;
    float fInHpfY1;       // also the low-pass x[n-1]
    float fInLpfX2;
    float fInLpfY1;       // also the band-pass x[n-1]
    float fInLpfY2;       // also the band-pass x[n-2]
    float fInBpfY1;
    float fInBpfY2;
    float fMidX1, fMidX2, fMidY1, fMidY2;
    float fTrebX1, fTrebY1;
    float fBassX1, fBassX2, fBassY1, fBassY2;
    float fSmoothDrive;
    float fSmoothLevel;
    float fSmoothTreble;
    float fSmoothMiddle;
    float fSmoothBass;
    float afReserved[62];
};

static_assert (sizeof (SPdlMetalDistArea) == 768, "the metal distortion's own area is 768 bytes");

// "METAL DIST" (pedal model 15): the drive family's clipper core with a much larger gain, a
// band-pass focused input and a three-band active tone stack behind the voicing equalisers.
// Mono.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. Targets and coefficients
// are single words stored whole; ClearDspRam is carried out by the audio thread before its
// next block.
class CDWFXPdlMetalDistVst final : public TPdlUnitVst<SPdlMetalDistArea>
{
public:
    static constexpr int kNumParams = 23;
    static constexpr int kNumPanelParams = 5;
    static constexpr int kDspRamBytes = 1684;

    enum Param
    {
        kDrive = 0,
        kLevel,
        kTreble,
        kMiddle,
        kBass,
        kHpfFc,
        kLpfFc,
        kBpfFc,
        kBpfQ,
        kPstEq1Fc,
        kPstEq1Gain,
        kPstEq1Q,
        kPstEq2Fc,
        kPstEq2Gain,
        kPstEq2Q,
        kPstEq3Fc,
        kPstEq3Gain,
        kPstEq3Q,
        kBassBpfFc,
        kBassBpfQ,
        kMidBpfFc,
        kMidBpfQ,
        kTrebHpfFc
    };

    static const tagParamDesc sm_amPdlMetalDistParamDesc[kNumParams];
    static const SPdlMetalDistArea sm_mInitRamFxPdlMetalDist;

    explicit CDWFXPdlMetalDistVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;
    void SetSampleRate (float sampleRate) override;
    int GetUniqueId() override;

private:
    using Block = TPdlDspRamBlock<SPdlMetalDistArea, kPdlSpareWords>;
    static_assert (sizeof (Block) == kDspRamBytes, "the metal distortion's DSP RAM is 1684 bytes");

    static SPdlMetalDistArea MakeInitImage();
    void StoreBandPass (float* words, int centre, float q);
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void ClearHistories() noexcept;

    float m_afPosition[5] {}; // DRIVE, LEVEL, TREBLE, MIDDLE, BASS
    int m_iHpfFc = 0;
    int m_iLpfFc = 0;
    int m_iBpfFc = 0;
    float m_fBpfQ = 0.0f;
    SPdlPostEqSettings m_mPstEq;
    int m_iBassFc = 0;
    float m_fBassQ = 0.0f;
    int m_iMidFc = 0;
    float m_fMidQ = 0.0f;
    int m_iTrebFc = 0;
};
