#pragma once

#include "effects/framework/CDWFXVst.h"

#include <cstdint>

// First-order high-shelf coefficients and states (the work area of the shelving units).
struct ShelvingHighEqWorkArea
{
    float b0, b1;
    float reserved0[2];
    float a1;
    float x1L, y1L;
    float reserved1[2];
    float x1R, y1R;
};

// Processes one channel of the shelf y = S(Q(a1 y1 + (b1 x1 + b0 x))) in place or out of place.
void ProcessShelvingHighEqChannel (const ShelvingHighEqWorkArea& coefficients, float& x1, float& y1,
                                   float* in, float* out, int numSamples) noexcept;

// The stereo first-order high shelf, unity at DC and the set gain toward Nyquist.
//
// Threads: ProcessReplacing on the audio thread; parameter changes from the effect manager's
// control threads store each coefficient as one word.
class CDWFXShelvingHighEqVst : public CDWFXVst
{
public:
    enum Param { kFc, kGain, kNumParams };
    static constexpr int kDspRamBytes = 968;

    explicit CDWFXShelvingHighEqVst (audioMasterCallback audioMaster);
    ~CDWFXShelvingHighEqVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetParameterDescription (int index, int field, void* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }
    void SetSampleRate (float) override {}

    virtual std::int32_t GetUniqueId() { return 0; }

protected:
    // A shelf of numChannels channels in a DSP RAM block of dspRamBytes that answers from
    // `table` (two rows, FC and GAIN, copied into m_amParamDesc).
    CDWFXShelvingHighEqVst (audioMasterCallback audioMaster, int numChannels, int dspRamBytes,
                            const tagParamDesc* table, std::int32_t uniqueId);

    // FC and GAIN at the defaults of m_amParamDesc.
    void ApplyTableDefaults();

    ShelvingHighEqWorkArea* m_pWorkArea = nullptr;
    tagParamDesc m_amParamDesc[kNumParams] {};
    float m_fFcHz = 100.0f;
    float m_fGainDb = 0.0f;
};

// The de-emphasis after the guitar chain: -4.5 dB above 3581 Hz, the inverse of the emphasis.
class CDWFXShelvingHighEqDeEmphasisVst : public CDWFXShelvingHighEqVst
{
public:
    static const tagParamDesc sm_amShelvingHighEqDeEmphasisParamDesc[kNumParams];

    explicit CDWFXShelvingHighEqDeEmphasisVst (audioMasterCallback audioMaster);
    ~CDWFXShelvingHighEqDeEmphasisVst() override;

    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
};
