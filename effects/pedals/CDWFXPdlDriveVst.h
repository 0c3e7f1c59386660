#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/CPdlOversampledClipper.h"
#include "effects/pedals/CPdlPostEqualisers.h"
#include "effects/pedals/PdlDspRamBlock.h"
#include "effects/pedals/PdlUnitHelpers.h"

#include <array>
#include <atomic>
#include <memory>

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
class CDWFXPdlDriveVst : public CDWFXVst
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

    ~CDWFXPdlDriveVst() override;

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
    int GetVendorVersion() override;
    void SetSampleRate (float sampleRate) override;
    virtual int GetUniqueId();
    virtual void InitializeDriveCommonRam();

    // The rows every drive model shares, with the model's defaults.
    static ParamTable MakeParamTable (const Defaults& defaults);
    // An own-area image that is all zero except N, h1, h2, K and the clean blend.
    static SPdlDriveArea MakeInitImage (int gainExponent, float outputScale, float blend);

protected:
    explicit CDWFXPdlDriveVst (audioMasterCallback audioMaster);

    // The model part of construction: unique id, own-area image, parameter table, defaults.
    void InitializeModel (int uniqueId, const SPdlDriveArea* initImage, const ParamTable* table);

    void UpdateTone (int delay);
    void UpdatePreHpfCoeffs (int delay);
    void UpdatePreEqCoeffs (int delay);
    void UpdatePstEq1Coeffs (int delay);
    void UpdatePstEq2Coeffs (int delay);
    void UpdatePstEq3Coeffs (int delay);
    void UpdateHighEqCoeffs (int delay);

    // DRIVE position 0..1 of the last DRIVE value; the model turns it into the drive target.
    float GetDrivePosition() const noexcept { return m_fDrivePosition; }
    void SetDriveTarget (float target) noexcept;
    void StoreCurrentValue (int index, int value) noexcept;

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
    void FormatValue (int index, int value, const char* unit, char* text) const;

    using Block = TPdlDspRamBlock<SPdlDriveArea, kPdlSpareWords>;
    static_assert (sizeof (Block) == kDspRamBytes, "a drive unit's DSP RAM is 1484 bytes");

    std::unique_ptr<Block> m_pBlock;
    int m_aiParamValue[kNumParams] {};
    SPdlDriveArea* m_pArea = nullptr;
    float m_fDrivePosition = 0.0f;
    float m_fLevelPosition = 0.0f;
    float m_fTonePosition = 0.0f;
    int m_iHpfFc = 0;
    int m_iPreEqFc = 0;
    float m_fPreEqGain = 0.0f;
    float m_fPreEqQ = 0.0f;
    int m_aiPstEqFc[3] {};
    float m_afPstEqGain[3] {};
    float m_afPstEqQ[3] {};
    int m_iToneFc = 0;
    float m_fToneGain = 0.0f;
    ParamTable m_amParamDesc {};
    const ParamTable* m_pModelTable = nullptr;
    const SPdlDriveArea* m_pInitImage = nullptr;
    std::atomic<bool> m_bClearPending { false };
};

inline float CDWFXPdlDriveVst::RunToneShelf (SPdlDriveArea& a, const SToneCoeffs& c, float h) noexcept
{
    const float s = DspQuantizeLimit (c.fB0 * h + c.fB1 * a.fToneX1 + c.fA1 * a.fToneY1);
    a.fToneX1 = h;
    a.fToneY1 = s;
    return s;
}
