#pragma once

#include "effects/modulation/CDWFXModVst.h"
#include "effects/modulation/TimeFxDsp.h"

// Talk box: three formant band-passes glide between the two vowels of TYPE as the playing
// level moves them from MANUAL by DEPTH.
class CDWFXModTalkModTalkVst : public CDWFXModVst
{
public:
    explicit CDWFXModTalkModTalkVst (audioMasterCallback audioMaster);


protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    static constexpr int kFormants = 3;
    enum Slot { kDepth, kManual, kSens, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float attack, release;
        std::int32_t down, type;
        float env;
        float g[kFormants], f[kFormants];
        TimeFx::SSvf svf[kFormants];
        std::uint32_t count;
    };
    SArea* m_pArea;
};
