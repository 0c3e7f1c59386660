#pragma once

#include "effects/framework/CDWFXIntParamVst.h"

#include <cstdint>

// The work area of the noise gate, in word order.
struct NoiseReductionWorkArea
{
    float decay1;     // fast envelope decay per sample
    float decay2;     // slow envelope decay per sample
    float openGain;   // gate gain per unit of envelope, divided by 4096
    float rateFactor;
    float floor;      // the gain the gate never goes below
    float keyGain;
    float env1, env2;
    float gate;       // smoothed gate gain
};

// The noise gate of the chain. Channel 0 is gated; channel 1 is the key (the guitar before the
// pickup stage), so the amplifier's hiss does not hold the gate open. Writes channel 0 only.
//
// Threads: ProcessReplacing on the audio thread; SENS from the effect manager's control
// threads, stored as single words.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXNoiseReductionVst : public CDWFXIntParamVst
{
public:
    static constexpr int kDspRamBytes = DspRam::kUnitAreaByte + static_cast<int> (sizeof (NoiseReductionWorkArea));
    static const tagParamDesc sm_amNoiseReductionParamDesc[1];

    explicit CDWFXNoiseReductionVst (audioMasterCallback audioMaster);
    ~CDWFXNoiseReductionVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void InitializeDspRam() override;
    void ClearDspRam() override;
    // Not offered: the base default, which writes nothing.
    void GetParameterValueString (int index, float value, char* text) override { CDWFXVst::GetParameterValueString (index, value, text); }

    const NoiseReductionWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }

private:
    void ApplyParameter (int index, int value) override;
    // SENS 0 reads "OFF".
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void WriteFixedWords() noexcept;

    NoiseReductionWorkArea* m_pWorkArea = nullptr;
    float m_fSens = 0.0f;
};
