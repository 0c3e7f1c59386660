#pragma once

#include "effects/framework/CDWFXFloatParamVst.h"
#include "effects/extraction/ExtractionUnitHelpers.h"

#include <atomic>

// The song's low/high boost while part extraction runs: a low shelf at kLowHz and a high shelf
// at kHighHz whose gains rise with "Mix" (0-100) up to kMaxBoostDb, giving back the body and
// air a reduction takes out of a song. Mix 0 passes the song unchanged.
//
// Threads: ProcessReplacing on the audio thread; "Mix" from control threads (one writer at a time,
// under the effect manager's lock), which also design the coefficients. They reach the audio
// thread through a sequence counter: a block takes a set only when no write was under way while
// it read, otherwise it keeps the last whole set, so a filter never runs half old, half new.
class CDWFXLoudnessVst : public CDWFXFloatParamVst
{
public:
    enum Param { kMix, kNumParams };

    static constexpr float kLowHz = 100.0f;
    static constexpr float kHighHz = 10000.0f;
    static constexpr float kMaxBoostDb = 6.0f;

    static const tagParamDesc sm_amParamDesc[kNumParams];

    explicit CDWFXLoudnessVst (audioMasterCallback audioMaster);
    ~CDWFXLoudnessVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void SetSampleRate (float sampleRate) override;

private:
    enum Section { kLowShelf, kHighShelf, kNumSections };

    void FormatValue (int index, float value, bool withUnit, char* text) const override;
    void ParameterChanged (int index) override;
    void Design() noexcept;
    void TakeOverCoefficients() noexcept;

    std::atomic<float> m_afCoeff[kNumSections][5]; // b0, b1, b2, a1, a2 (feedback added)
    std::atomic<unsigned> m_uCoeffVersion { 0 };   // odd while a set is being written

    // Audio-thread copies.
    double m_adCoeff[kNumSections][5] {};
    unsigned m_uTakenVersion = ~0u;
    SExtBiquadState m_aState[2][kNumSections];
};
