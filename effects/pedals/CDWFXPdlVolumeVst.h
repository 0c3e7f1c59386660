#pragma once

#include "effects/pedals/TPdlUnitVst.h"

// The unit area of the volume pedal's DSP RAM.
struct SPdlVolumeArea
{
    float fTargetGain;
    float fSmoothGain;
};

// "VOLUME" (pedal model 2): a square-law volume control smoothed over 40 ms, so expression
// pedal steps stay click-free. Mono; only output channel 0 is written.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. The target is one word
// stored whole.
class CDWFXPdlVolumeVst final : public TPdlUnitVst<SPdlVolumeArea>
{
public:
    static const tagParamDesc sm_amPdlVolumeParamDesc[1];

    explicit CDWFXPdlVolumeVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;

private:
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;

    float m_fPosition = 0.0f;
};
