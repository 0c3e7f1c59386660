#pragma once

#include "effects/extraction/ExtractionUnitHelpers.h"
#include "effects/framework/CDWFXVst.h"

#include <atomic>

// The input high-pass in front of the tuner: a second-order Butterworth section at
// kCornerHz that takes DC and rumble off the guitar while leaving the low E (82 Hz) within
// a quarter of a decibel. It has no parameters.
//
// Threads: ProcessReplacing on the audio thread; ClearDspRam from control threads raises a
// flag that the next block takes over.
class CDWFXHpfVst : public CDWFXVst
{
public:
    static constexpr float kCornerHz = 40.0f;

    explicit CDWFXHpfVst (audioMasterCallback audioMaster);
    ~CDWFXHpfVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void GetNumParameters (int which, int* out) override;
    void ClearDspRam() override;
    void SetSampleRate (float sampleRate) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }

    const SEQCoefficients& GetCoefficients() const noexcept { return m_cCoeffs; }

private:
    void Design (float sampleRate) noexcept;

    SEQCoefficients m_cCoeffs {};
    // Double states: the poles sit close to 1 at this corner.
    SExtBiquadState m_cState;
    std::atomic<bool> m_bClearPending { false };
};
