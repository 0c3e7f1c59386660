#pragma once

#include "effects/reverb/CDWFXRvbVst.h"

#include <cstdint>

// The constants that tell one reverb model from another.
struct ReverbModelConstants
{
    const char* name;            // effect name and product string
    std::int32_t uniqueId;
    float defaults[6];           // TIME, LO DAMP, HI DAMP, PRE DELAY, MIX, INPUT
    float inputFilterF;          // state-variable input low-pass, 2 sin(pi fc / fs)
    float g1, g2, g3, g4;        // all-pass coefficients
    std::int32_t taps[8];        // t1 .. t8 in samples
    float timeMin, timeMax;      // range of the tank feedback T
    float loDampLowHz;           // LO DAMP 0 corner; LO DAMP 100 is always 1000 Hz
};

// The work area of a reverb unit (byte 516 of its DSP RAM), in word order.
struct ReverbWorkArea
{
    std::uint32_t mask4[4];  // section 4: [0] writes and left read, [1] right read
    std::uint32_t mask1[4];  // section 1 (pre-delay)
    std::uint32_t mask23[4]; // sections 2 and 3
    float g, q, f;           // input filter gain, damping, frequency
    float band, low;         // input filter states
    float aT, cT;            // lo-damp and hi-damp coefficient targets
    float hpL, hpR;
    float lpL, lpR;
    float g1, g2, g3, g4;
    std::int32_t t[8];
    float MT, InT;
    float r1, r2a, r2b, r3a, r3b, r4a, r3c, r3d, r4b; // ring reads of the previous sample
    float w1, w2a, w2b, w3a, w3b, w4a, w3c, w3d, w4b; // ring writes of the next sample
    float e3, e4;
    float TT;
    float In;
    std::uint32_t sectionOffset[3]; // bytes from the previous section: 2, 3, 4
    std::uint32_t n;
    std::int32_t P;
    std::uint32_t delayMemory[2];   // reserved; the pointer is held by the unit
    float T, a, c, M;               // smoothed time, lo damp, hi damp, mix
    float e1, e2;
    std::uint32_t reserved[24];
};

static_assert (sizeof (ReverbWorkArea) == 96 * 4, "the reverb image is 96 words");

// The algorithmic stereo reverb shared by the spring, plate, room, hall, chamber and slap
// models: a mono-fed pre-delay and input low-pass, two input all-passes, then a cross-coupled
// figure-of-eight tank (low-pass, high-pass, two all-passes and a long delay per side).
//
// Threads: ProcessReplacing on the audio thread; every other operation from the effect
// manager's control threads. Parameter changes end in single word stores of the targets.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXRvbReverbVst : public CDWFXRvbVst
{
public:
    enum Param { kTime, kLoDamp, kHiDamp, kPreDelay, kMix, kInput, kNumParams };

    static constexpr int kDspRamBytes = 492836;
    static constexpr int kWorkAreaByte = 516;
    static constexpr int kDelayMemoryByte = 916;
    static constexpr int kDelayMemoryFloats = 122880;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void InitializeDspRam() override;
    void ClearDspRam() override;
    void SetSampleRate (float sampleRate) override;

    int GetUniqueId() override { return AEffectFourCC ("ehpl"); }
    virtual void UpdateLoDamp (float lowHz, float highHz, int delay);
    virtual void InitializeReverbCommonRam();

    // Target updates from the regulated values; the vocal echo drives them directly.
    void UpdateReverbTime (int delay);
    void UpdateHiDamp (int delay);
    void UpdatePreDelay (int delay);
    void UpdateMix (int delay);
    void UpdateInputLevel (int delay);

    // Read-only views for inspection.
    const ReverbWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }
    const float* GetDelayMemory() const noexcept { return m_pDelayMemory; }

protected:
    CDWFXRvbReverbVst (audioMasterCallback audioMaster, const ReverbModelConstants& model);

    // Regulated values; a derived unit with its own parameter order (the vocal echo) sets them
    // and calls the updates above with delay 0.
    float m_fHiDamp = 0.0f, m_fLoDamp = 0.0f, m_fInputLevel = 0.0f, m_fMix = 0.0f, m_fTime = 0.0f;
    std::int32_t m_iPreDelayMs = 0;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void BuildInitialImage (ReverbWorkArea& image) const noexcept;

    ReverbWorkArea* m_pWorkArea = nullptr;
    float* m_pDelayMemory = nullptr;
    tagParamDesc m_amParamDesc[kNumParams] {};
    const ReverbModelConstants& m_rModel;
};
