#pragma once

#include "effects/reverb/CDWFXRvbReverbModels.h"

#include <atomic>
#include <cstdint>

// The vocal echo on the microphone channel: the plate reverb with a voicing of its own (a
// longer pre-delay, a darker tank) and one parameter, "MIX", the amount of echo beside the
// dry voice. The plate's processing and target updates do the work; this unit only sets the
// regulated values and calls them.
//
// Threads: as the plate: ProcessReplacing on the audio thread, parameters from control threads.
class CDWFXEchoVst : public CDWFXRvbReverbPlate1Vst
{
public:
    enum Param { kMix, kNumParams };

    // The voicing, as the plate's regulated values (0..1) and its pre-delay.
    static constexpr float kTime = 0.4f;
    static constexpr float kLoDamp = 0.2f;
    static constexpr float kHiDamp = 0.45f;
    static constexpr std::int32_t kPreDelayMs = 80;
    static constexpr float kLoDampLowHz = 160.0f;
    static constexpr float kLoDampHighHz = 1000.0f;

    static const tagParamDesc sm_amParamDesc[kNumParams];

    explicit CDWFXEchoVst (audioMasterCallback audioMaster);
    ~CDWFXEchoVst() override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;

private:
    void ApplyVoicing();

    std::atomic<std::int32_t> m_iMix { 0 };
};
