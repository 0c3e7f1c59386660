#pragma once

#include "effects/framework/CDWFXVst.h"

#include <atomic>

// The song's low/high boost while part extraction runs: a low shelf at kLowHz and a high shelf
// at kHighHz whose gains rise with "Mix" (0-100) up to kMaxBoostDb, giving back the body and
// air a reduction takes out of a song. Mix 0 passes the song unchanged.
//
// Threads: ProcessReplacing on the audio thread; "Mix" from control threads (one writer at a time,
// under the effect manager's lock), which also design the coefficients. They reach the audio
// thread through a sequence counter: a block takes a set only when no write was under way while
// it read, otherwise it keeps the last whole set, so a filter never runs half old, half new.
class CDWFXLoudnessVst : public CDWFXVst
{
public:
    enum Param { kMix, kNumParams };

    static constexpr float kLowHz = 100.0f;
    static constexpr float kHighHz = 10000.0f;
    static constexpr float kMaxBoostDb = 6.0f;

    static const tagParamDesc sm_amParamDesc[kNumParams];

    explicit CDWFXLoudnessVst (audioMasterCallback audioMaster);
    ~CDWFXLoudnessVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void ClearDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }
    void SetSampleRate (float sampleRate) override;

private:
    enum Section { kLowShelf, kHighShelf, kNumSections };
    struct State
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    void Design() noexcept;
    void TakeOverCoefficients() noexcept;

    std::atomic<float> m_fMix { 0.0f };
    std::atomic<float> m_afCoeff[kNumSections][5]; // b0, b1, b2, a1, a2 (feedback added)
    std::atomic<unsigned> m_uCoeffVersion { 0 };   // odd while a set is being written

    // Audio-thread copies.
    double m_adCoeff[kNumSections][5] {};
    unsigned m_uTakenVersion = ~0u;
    State m_aState[2][kNumSections];
    std::atomic<bool> m_bClearPending { false };
};
