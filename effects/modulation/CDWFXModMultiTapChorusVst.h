#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Multi-tap chorus: three swept voices a third of a cycle apart, spread over the two sides.
class CDWFXModMultiTapChorusVst : public CDWFXModVst
{
public:
    explicit CDWFXModMultiTapChorusVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    enum Slot { kInc, kBase, kSwing, kDry, kWet, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float phase;
        std::uint32_t w;
    };
    SArea* m_pArea;
};
