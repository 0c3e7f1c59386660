#pragma once

#include "effects/utility/CDWFXShelvingHighEqVst.h"

// The emphasis before the guitar chain: +4.5 dB above 3581 Hz on the mono guitar signal.
//
// Threads: ProcessReplacing on the audio thread; parameter changes from the effect manager's
// control threads store each coefficient as one word.
class CDWFXShelvingHighEqEmphasisMonoVst : public CDWFXVst
{
public:
    enum Param { kFc, kGain, kNumParams };
    static constexpr int kDspRamBytes = 952;
    static const tagParamDesc sm_amShelvingHighEqEmphasisMonoParamDesc[kNumParams];

    explicit CDWFXShelvingHighEqEmphasisMonoVst (audioMasterCallback audioMaster);
    ~CDWFXShelvingHighEqEmphasisMonoVst() override;

    void Process (float** in, float** out, int numSamples) override;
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
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }
    void SetSampleRate (float) override {}

    virtual std::int32_t GetUniqueId() { return 0; }

private:
    ShelvingHighEqWorkArea* m_pWorkArea = nullptr;
    float m_fFcHz = 100.0f;
    float m_fGainDb = 0.0f;
};
