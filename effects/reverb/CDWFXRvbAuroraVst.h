#pragma once

#include "effects/reverb/CDWFXRvbVst.h"

#include <cstdint>

// The work area of an Aurora unit (byte 516 of its DSP RAM), in word order.
struct AuroraWorkArea
{
    std::uint32_t mask[13];    // R0 .. R12
    float InT;
    float eq1[8];              // b0, b1, b2, -, a1, a2, -, -
    float eq2[8];
    float BwT, c1, c2, phi;
    std::int32_t P;
    std::int32_t d[4];         // input diffuser lengths
    std::int32_t L1, R1len, L2, R2len;
    float ML, MR;              // modulated all-pass centres
    std::int32_t LA, RA;
    std::int32_t o[7], p[7];   // output taps, left and right
    float D, DmpT, g5, g6, reserved0;
    float b0sD, b1sD, reserved1[2], a1s, reserved2[3];
    std::int32_t lfoIncrement;
    float E0;
    float WetT, DryT;
    float x1, x2, y1, y2, z1, z2, reserved3[2];
    float lp, q1, q2, q3, reserved4;
    float rL, fbL, reserved5[2], rR, fbR, reserved6[2];
    float dL, hL, dR, hR, sL, sR, reserved7;
    std::uint32_t ringPointers[26]; // reserved; the pointers are held by the unit
    std::int32_t phase;
    std::uint32_t n;
    float bw, dmp, dry, wet, lvl;
};

static_assert (sizeof (AuroraWorkArea) <= 800, "the Aurora work area is 800 bytes");

// Per-model defaults of the Aurora reverb.
struct AuroraModelConstants
{
    const char* name;
    std::int32_t uniqueId;
    float defaults[22];
};

// The high-definition plate-type reverb: two-band input equaliser, long pre-delay, bandwidth
// low-pass, four input diffusers and a modulated figure-of-eight tank with a bass shelf,
// seven-tap stereo outputs and a dry/wet crossfade.
//
// Threads: ProcessReplacing on the audio thread; every other operation from the effect
// manager's control threads, ending in single word stores.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXRvbAuroraVst : public CDWFXRvbVst
{
public:
    enum Param
    {
        kPreLpf, kPreDelay, kTime, kHiDamp, kLoGain, kMix, kInput,
        kBand1, kBand1Fc, kBand1Q, kBand1Gain, kBand2, kBand2Fc, kBand2Q, kBand2Gain,
        kDiffusion1, kDiffusion2, kSize, kDiffusion, kBassCrossover, kRate, kDepth,
        kNumParams
    };

    static constexpr int kDspRamBytes = 542388;
    static constexpr int kWorkAreaByte = 516;
    static constexpr int kDelayMemoryByte = 1316;
    static constexpr int kDelayMemoryFloats = 540672 / 4;
    static constexpr int kNumRings = 13;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    // Stores trunc(value) limited to the row's range.
    void SetParameterFromGui (int index, float value) override;
    void ClearDspRam() override;
    void SetSampleRate (float sampleRate) override;

    void UpdateBassCoeffs (int delay);
    void UpdateBand1EQCoeffs (int delay);
    void UpdateBand2EQCoeffs (int delay);
    void UpdateTankDelayTime (int delay);

    // Frequency of a BAND Fc / BASS CROSSOVER step and rate of a RATE step.
    static float FrequencyOfStep (int v) noexcept;
    static float RateOfStep (int v) noexcept;

    // Read-only views for inspection.
    const AuroraWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }
    const float* GetRing (int ring) const noexcept { return m_apRing[ring]; }

protected:
    CDWFXRvbAuroraVst (audioMasterCallback audioMaster, const AuroraModelConstants& model);

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void UpdateBandCoeffs (bool on, float hz, float q, float gainDb, float* coeffs, int delay);

    tagParamDesc m_amParamDesc[kNumParams] {};
    AuroraWorkArea* m_pWorkArea = nullptr;
    float m_fInputLevel = 0.0f;
    std::int32_t m_iBand1On = 0;
    float m_fBand1Hz = 0.0f, m_fBand1Q = 0.0f, m_fBand1GainDb = 0.0f;
    std::int32_t m_iBand2On = 0;
    float m_fBand2Hz = 0.0f, m_fBand2Q = 0.0f, m_fBand2GainDb = 0.0f;
    float m_fPreLpf = 0.0f;
    std::int32_t m_iPreDelayMs = 0;
    float m_fDiffusion1 = 0.0f, m_fDiffusion2 = 0.0f;
    float m_fSize = 1.0f;
    float m_fTime = 0.0f, m_fDiffusion = 0.0f, m_fHiDamp = 0.0f;
    float m_fBassHz = 0.0f, m_fLoGainDb = 0.0f, m_fRateHz = 0.0f, m_fDepth = 0.0f, m_fMix = 0.0f;
    float m_fBassTan = 0.0f;
    float* m_apRing[kNumRings] {};
};

class CDWFXRvbAuroraRoomVst : public CDWFXRvbAuroraVst
{
public:
    explicit CDWFXRvbAuroraRoomVst (audioMasterCallback audioMaster);
    ~CDWFXRvbAuroraRoomVst() override;
};

class CDWFXRvbAuroraChamberVst : public CDWFXRvbAuroraVst
{
public:
    explicit CDWFXRvbAuroraChamberVst (audioMasterCallback audioMaster);
    ~CDWFXRvbAuroraChamberVst() override;
};

class CDWFXRvbAuroraHallVst : public CDWFXRvbAuroraVst
{
public:
    explicit CDWFXRvbAuroraHallVst (audioMasterCallback audioMaster);
    ~CDWFXRvbAuroraHallVst() override;
};
