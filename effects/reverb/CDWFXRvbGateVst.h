#pragma once

#include "effects/reverb/CDWFXRvbVst.h"

#include <cstdint>

// The work area of the gate reverb (byte 516 of its DSP RAM), in word order.
struct GateWorkArea
{
    std::uint32_t mask3[4]; // the eight-tap line: taps 0-3 and again 4-7, [0] also the write
    std::uint32_t mask1[4]; // pre-delay
    std::uint32_t mask2[4]; // all-passes: [0] writes and channel 0, then channels 1, 2, 3
    float gHp;
    float aT, cT;
    float hp, lp;
    float g[8];             // tap gains
    float k1, k2, k3, k4;   // all-pass coefficients
    std::int32_t t[4];      // all-pass lengths
    float wetLevel, dryLevel;
    float InT, In;
    float rA, rB[4], rC[8];
    std::int32_t T[8];      // tap positions
    float wA, wB[4], wC;
    float s;
    std::uint32_t sectionOffset[2];
    std::uint32_t n;
    std::int32_t P;
    std::uint32_t delayMemory[2]; // reserved; the pointer is held by the unit
    float a, c;
};

static_assert (sizeof (GateWorkArea) <= 400, "the gate reverb work area is 400 bytes");

// The gated reverb: the diffused input feeds one long line read at eight taps spread over
// TIME, weighted by the SHAPE envelope, and the tap sum is diffused into left and right.
// There is no feedback: the burst stops once TIME has passed.
//
// Threads: ProcessReplacing on the audio thread; every other operation from the effect
// manager's control threads, ending in single word stores.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXRvbGateVst : public CDWFXRvbVst
{
public:
    enum Param { kTime, kLoDamp, kHiDamp, kPreDelay, kShape, kMix, kInput, kNumParams };

    static constexpr int kDspRamBytes = 427300;
    static constexpr int kWorkAreaByte = 516;
    static constexpr int kDelayMemoryByte = 916;
    static constexpr int kDelayMemoryFloats = 425984 / 4;

    static const tagParamDesc sm_amRvbGateParamDesc[kNumParams];

    explicit CDWFXRvbGateVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void InitializeDspRam() override;
    void ClearDspRam() override;
    void SetSampleRate (float sampleRate) override;

    void UpdateReverbTime (int delay);
    void UpdateShape (int delay);

    const GateWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }
    const float* GetDelayMemory() const noexcept { return m_pDelayMemory; }

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void ResetImage (GateWorkArea& w) const noexcept;

    GateWorkArea* m_pWorkArea = nullptr;
    float m_fHiDamp = 0.0f, m_fLoDamp = 0.0f, m_fInputLevel = 0.0f;
    std::int32_t m_iShapeIndex = 1;
    float m_fMix = 0.0f;
    std::int32_t m_iTimeMs = 0;
    std::int32_t m_iPreDelayMs = 0;
    float* m_pDelayMemory = nullptr;
};
