#pragma once

#include "effects/amps/CAmpOversampler.h"
#include "effects/amps/CAmpPowerStage.h"
#include "effects/amps/CAmpToneStack.h"
#include "effects/amps/CAmpTriodeStage.h"
#include "effects/amps/CDWFXAmpVoicing.h"
#include "effects/framework/CDWFXIntParamVst.h"

#include <atomic>

// The shared amplifier unit: every model runs this chain with its own voicing row.
//
//   input coupling -> bright lift -> x4 [ triode stages with the Gain pot between the first
//   two -> tone stack -> power valves with sag ] /4 -> presence shelf -> output coupling
//   -> Output level
//
// Seven panel parameters, the same on every model (Gain, GlowcoreGain, Treble, Middle, Bass,
// Output, Presence), each 0..100 in steps of 1 and shown as 0.0 .. 10.0. Mono: processes the
// first channel only.
//
// Threads: ProcessReplacing on the audio thread. Parameter operations come from control
// threads and only write one atomic target per knob; the audio thread glides to it over
// 40 ms. ClearDspRam is carried out by the audio thread before its next block; SetSampleRate
// and InitializeDspRam run while no block is processed.
class CDWFXAmpVst : public CDWFXIntParamVst
{
public:
    CDWFXAmpVst (audioMasterCallback audioMaster, int model);
    ~CDWFXAmpVst() override;


    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;
    void SetSampleRate (float sampleRate) override;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;

    static constexpr int kControlInterval = 16; // samples between control-rate updates
    static constexpr int kSilenceToReset = 4410; // 100 ms of inaudible input and output

    void ConfigureCircuit();
    void ResetSignalState() noexcept;
    void SnapControls() noexcept;
    void UpdateControls (bool glide = true) noexcept;
    // One control run (at most kControlInterval samples) through the circuit, before the Output knob.
    void ProcessRun (const float* in, float* out, int numSamples) noexcept;

    const int m_iModel;
    const tagAmpVoicing& m_cVoicing;
    tagParamDesc m_aParamDesc[kNumAmpParams];
    std::atomic<float> m_afTarget[kNumAmpParams] {};  // knob positions 0..1
    float m_afSmoothed[kNumAmpParams] {};             // audio thread

    // Circuit, configured for the sample rate.
    CAmpOversampler m_cOversampler;
    CAmpTriodeStage m_acStage[3];
    CAmpToneStack m_cToneStack;
    CAmpPowerStage m_cPower;
    double m_fToneNorm = 1.0;
    float m_fInputHpfPole = 0.0f;
    float m_fBrightCoeff = 0.0f;
    float m_fOutputHpfPole = 0.0f;
    double m_fPresenceM = 0.0;
    float m_fLevelTrim = 1.0f;
    float m_fConfiguredRate = 0.0f;

    // Control-rate values, recomputed every kControlInterval samples.
    int m_iControlCountdown = 0;
    float m_fBright = 0.0f;
    float m_fGainPot = 1.0f;
    float m_fPowerDrive = 1.0f;
    float m_fPresenceB0 = 1.0f, m_fPresenceB1 = 0.0f, m_fPresenceA1 = 0.0f;
    float m_fOutputGain = 1.0f;

    // Signal state at the base rate.
    float m_fInHpfIn = 0.0f, m_fInHpfOut = 0.0f;
    float m_fBrightLp = 0.0f;
    float m_fPresenceX1 = 0.0f, m_fPresenceY1 = 0.0f;
    float m_fOutHpfIn = 0.0f, m_fOutHpfOut = 0.0f;
    int m_iSilentSamples = 0;
};
