#pragma once

#include "effects/modulation/CDWFXModVst.h"

// Pitch shifter: a tap sliding through a short delay at the pitch ratio. Each time it runs out
// of room it jumps back by the stretch of about a window (TRACKING) that best continues the
// waveform, and crossfades there, so steady tones come out clean.
class CDWFXModPitchShifterVst : public CDWFXModVst
{
public:
    explicit CDWFXModPitchShifterVst (audioMasterCallback audioMaster);

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    enum Slot { kDelta, kDirect, kEffect, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        std::int32_t window;  // samples, written whole
        float delay, oldDelay; // the tap, and the one it is fading from
        std::int32_t fade;     // samples of crossfade left
        std::uint32_t w;
    };
    void UpdateRatio();
    // The jump of window/2 .. window (towards older samples when `back`) whose stretch best
    // matches the one the tap is playing.
    int FindSplice (float delay, int window, bool back) const noexcept;
    SArea* m_pArea;
};
