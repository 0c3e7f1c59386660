#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Tremolo: the level swings by DEPTH at SPEED; SPREAD moves the right side's swing up to half a cycle away (auto-pan).
class CDWFXModTextremVst : public CDWFXModVst
{
public:
    explicit CDWFXModTextremVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    enum Slot { kInc, kDepth, kSpread, kLevel, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float phase;
    };
    SArea* m_pArea;
};
