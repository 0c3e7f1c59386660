#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Rotating speaker: a horn (Doppler and level swing) and a drum (level swing) that ramp between the slow and the fast speed at ACCEL's rate.
class CDWFXModRotaryVst : public CDWFXModVst
{
public:
    explicit CDWFXModRotaryVst (audioMasterCallback audioMaster);

    enum Param { kSpeed1, kDepth, kSpeed2, kAccel, kSpeedSw, kFactor, kNumParams };

    // The horn's current rotation rate in Hz (for tests and meters).
    float GetHornSpeedHz() const noexcept;

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;
    void OnTapTempo (double periodMs) override;

private:
    enum Slot { kDepthSlot, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float hornTarget, drumTarget; // rotations per sample, written whole
        float hornRate, drumRate;     // approach coefficients per sample
        float horn, drum;             // current rotations per sample
        float hornPhase, drumPhase;
        float split;                  // crossover state
        std::uint32_t w;
    };
    void UpdateSpeeds();
    SArea* m_pArea;
};
