#pragma once

#include "effects/utility/CDWFXShelvingHighEqVst.h"

// The emphasis before the guitar chain: +4.5 dB above 3581 Hz on the mono guitar signal.
// The stereo shelf's parameters and texts on one channel.
//
// Threads: ProcessReplacing on the audio thread; parameter changes from the effect manager's
// control threads store each coefficient as one word.
class CDWFXShelvingHighEqEmphasisMonoVst : public CDWFXShelvingHighEqVst
{
public:
    static constexpr int kDspRamBytes = 952;
    static const tagParamDesc sm_amShelvingHighEqEmphasisMonoParamDesc[kNumParams];

    explicit CDWFXShelvingHighEqEmphasisMonoVst (audioMasterCallback audioMaster);
    ~CDWFXShelvingHighEqEmphasisMonoVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
};
