#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Bi chorus: two chorus voices at their own speeds with resonance, blended or one to each side.
class CDWFXModBiChorusVst : public CDWFXModVst
{
public:
    explicit CDWFXModBiChorusVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    enum Slot { kInc1, kInc2, kSwing, kFeedback, kDry, kWet, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float phase1, phase2;
        std::uint32_t w;
        std::int32_t stereo;
    };
    SArea* m_pArea;
};
