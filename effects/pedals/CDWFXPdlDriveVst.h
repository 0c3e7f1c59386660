#pragma once

#include "effects/pedals/CPdlOversampledClipper.h"
#include "effects/pedals/CPdlPostEqualisers.h"
#include "effects/pedals/PdlDspRamBlock.h"
#include "effects/pedals/PdlUnitHelpers.h"
#include "effects/pedals/TPdlUnitVst.h"

#include <array>

// The own area of a drive pedal's DSP RAM (142 words from byte 516), in its fixed order.
struct SPdlDriveArea
{
    float afPreHpf[3];    // pre-filter b0, b1, a1
    float fPreHpfX1;      // pre-filter input history (OCTAFUZZ: the rectified input)
    float fOctaHpfY1;     // OCTAFUZZ only: pre-filter output history
    float fPreEqX1;       // also the pre-filter's y[n-1] (OCTAFUZZ: the halved input)
    float fPreEqX2;
    float fPreEqY1;
    float fPreEqY2;
    float afPreEq[5];     // b0, b1, b2, a1, a2
    SPdlClipperRam clip;  // N, h1, u history, v, h2, w, K
    SPdlPostEqRam pstEq;  // post-equalisers 1-3 and their histories
    float fBlend;         // clean-blend amount
    float afTone[3];      // tone shelf b0, b1, a1
    float fToneX1;
    float fToneY1;
    float fTargetTone;
    float fTargetLevel;
    float fTargetDrive;
    float fSmoothTone;
    float fSmoothLevel;
    float fSmoothDrive;
    float afReserved[36];
};

static_assert (sizeof (SPdlDriveArea) == 568, "a drive unit's own area is 568 bytes");

// The shared unit of the eight drive, boost and fuzz models: pre-filter, drive-dependent
// pre-equaliser, four-times over-sampled soft clipper, three voicing equalisers, clean blend and
// a treble-cut tone control. A model class supplies its names, unique id, parameter table,
// initial own-area image and DRIVE taper. Mono.
//
// Threads: ProcessReplacing runs on the audio thread. Everything else comes from control
// threads under the effect manager's lock; InitializeDspRam must not overlap a block.
// Targets and coefficients are single words stored whole; ClearDspRam only raises a request
// that the audio thread carries out before its next block, so it never races the sample loop.
class CDWFXPdlDriveVst : public TPdlUnitVst<SPdlDriveArea>
{
public:
    static constexpr int kNumParams = 18;
    static constexpr int kNumPanelParams = 3;
    static constexpr int kDspRamBytes = 1484;

    enum Param
    {
        kDrive = 0,
        kLevel,
        kTone,
        kHpfFc,
        kPreEqFc,
        kPreEqGain,
        kPreEqQ,
        kPstEq1Fc,
        kPstEq1Gain,
        kPstEq1Q,
        kPstEq2Fc,
        kPstEq2Gain,
        kPstEq2Q,
        kPstEq3Fc,
        kPstEq3Gain,
        kPstEq3Q,
        kToneFc,
        kToneGain
    };

    using ParamTable = std::array<tagParamDesc, kNumParams>;
    using Defaults = std::array<float, kNumParams>;

    // The DRIVE position x (0..1) to the drive target: Convert(x or x * x, fFloor, 1).
    struct SDriveTaper
    {
        bool bSquareLaw;
        float fFloor;
    };

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;
    void SetSampleRate (float sampleRate) override;
    int GetUniqueId() override;
    virtual void InitializeDriveCommonRam();

    // The rows every drive model shares, with the model's defaults.
    static ParamTable MakeParamTable (const Defaults& defaults);
    // An own-area image that is all zero except N, h1, h2, K and the clean blend.
    static SPdlDriveArea MakeInitImage (int gainExponent, float outputScale, float blend);

protected:
    CDWFXPdlDriveVst (audioMasterCallback audioMaster, const char* effectName, const char* productString = nullptr);

    // The model part of construction: unique id, own-area image, parameter table, DRIVE taper,
    // then the defaults.
    void InitializeModel (int uniqueId, const SPdlDriveArea* initImage, const ParamTable* table, SDriveTaper taper);

    void ApplyParameter (int index, int value) override;

    void UpdateTone (int delay);
    void UpdatePreHpfCoeffs (int delay);
    void UpdatePreEqCoeffs (int delay);
    void UpdatePstEq1Coeffs (int delay);
    void UpdatePstEq2Coeffs (int delay);
    void UpdatePstEq3Coeffs (int delay);
    void UpdateHighEqCoeffs (int delay);

    SPdlDriveArea& Area() noexcept { return *m_pArea; }
    // Carries out a pending ClearDspRam; audio thread, at the start of a block.
    void ApplyPendingClear() noexcept;

    // Tone-shelf coefficients, read once per block.
    struct SToneCoeffs
    {
        float fB0, fB1, fA1;
    };
    SToneCoeffs LoadToneCoeffs() const noexcept;
    // First-order high shelf of the tone control; returns s.
    static float RunToneShelf (SPdlDriveArea& a, const SToneCoeffs& c, float h) noexcept;

private:
    void ClearHistories() noexcept;
    void UpdatePstEqCoeffs (int section, int delay);
    void FormatValue (int index, int value, const char* unit, char* text) const override;

    using Block = TPdlDspRamBlock<SPdlDriveArea, kPdlSpareWords>;
    static_assert (sizeof (Block) == kDspRamBytes, "a drive unit's DSP RAM is 1484 bytes");

    float m_fDrivePosition = 0.0f;
    float m_fLevelPosition = 0.0f;
    float m_fTonePosition = 0.0f;
    int m_iHpfFc = 0;
    int m_iPreEqFc = 0;
    float m_fPreEqGain = 0.0f;
    float m_fPreEqQ = 0.0f;
    SPdlPostEqSettings m_mPstEq;
    int m_iToneFc = 0;
    float m_fToneGain = 0.0f;
    ParamTable m_amParamDesc {};
    const ParamTable* m_pModelTable = nullptr;
    SDriveTaper m_mDriveTaper { true, 0.0f };
};

inline float CDWFXPdlDriveVst::RunToneShelf (SPdlDriveArea& a, const SToneCoeffs& c, float h) noexcept
{
    const float s = DspQuantizeLimit (c.fB0 * h + c.fB1 * a.fToneX1 + c.fA1 * a.fToneY1);
    a.fToneX1 = h;
    a.fToneY1 = s;
    return s;
}
