#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Duo phase: two six-stage phasers at their own speeds, in series, in parallel or one to each side.
class CDWFXModDuoPhaseVst : public CDWFXModVst
{
public:
    explicit CDWFXModDuoPhaseVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    static constexpr int kStages = 6;
    enum Slot { kInc1, kInc2, kDepth, kFeedback, kNumSlots };
    struct SPhaser
    {
        float phase;
        float c;          // allpass coefficient, renewed every few samples
        float z[kStages]; // allpass states
        float last;       // last stage output, fed back
    };
    struct SArea
    {
        SModSmooth smooth;
        SPhaser phaser[2];
        std::int32_t mode;
        std::uint32_t count;
    };
    float Phase (SPhaser& p, float x, float inc, bool renew) noexcept;
    SArea* m_pArea;
};
