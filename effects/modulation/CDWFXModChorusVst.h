#pragma once

#include "effects/modulation/CDWFXModVst.h"

// The swept delay line of the chorus family (classic and stereo chorus, flanger, mod delay):
// per channel one delay of base + swing x (0.5 + 0.5 LFO), with feedback, the right channel's
// LFO running `offset` cycles ahead. The models map their knobs onto these targets.
class CDWFXModChorusVst : public CDWFXModVst
{
public:
    ~CDWFXModChorusVst() override;

    // The swept delay of a channel now, in samples (for tests and meters).
    float GetCurrentDelay (int channel) const noexcept;

protected:
    enum Slot { kInc, kBase, kSwing, kFeedback, kDry, kWet, kOffset, kNumSlots };

    CDWFXModChorusVst (audioMasterCallback audioMaster, const STimeFxModel& model, int framesLog2, bool triangle);

    void SetSpeedRow (int row);
    // Restarts the LFO at the bottom of its sweep, at the next sample.
    void TriggerLfo() noexcept;

    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    struct SArea
    {
        SModSmooth smooth;
        float phase;
        float delay[2];
        std::uint32_t w;
        std::int32_t trigger, seenTrigger;
    };

    SArea* m_pArea;
    std::uint32_t m_uMask;
    bool m_bTriangle;
};
