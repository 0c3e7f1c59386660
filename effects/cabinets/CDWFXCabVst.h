#pragma once

#include "effects/cabinets/CCabConvolver.h"
#include "effects/cabinets/CDWFXCabVoicing.h"
#include "effects/framework/CDWFXVst.h"

// The shared cabinet unit: a speaker-and-microphone impulse response designed for the model
// at construction, convolved without latency. No panel parameters. Mono: processes the first
// channel only.
//
// Threads: ProcessReplacing on the audio thread; SetSampleRate (which redesigns the response
// and may allocate), ClearDspRam and InitializeDspRam while no block is processed.
class CDWFXCabVst : public CDWFXVst
{
public:
    CDWFXCabVst (audioMasterCallback audioMaster, int model);
    ~CDWFXCabVst() override;


    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override;
    void SetSampleRate (float sampleRate) override;

private:
    void DesignImpulse();

    const int m_iModel;
    const tagCabVoicing& m_cVoicing;
    CCabConvolver m_cConvolver;
    float m_fDesignedRate = 0.0f;
    int m_iSilentSamples = 0;
};
