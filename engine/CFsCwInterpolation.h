#pragma once

#include "engine/CFscBase.h"

// Polyphase interpolating sample-rate converter with linear interpolation between adjacent phases.
// Positions are counted in phase units of 1 / (M x 16384) input sample; filter state and the
// fractional position carry over from block to block.
//
// Threads: one caller at a time; the audio processor calls it on the audio thread (Process) and
// under the device lock while no block runs (SetFilterCoeffs, which allocates).
class CFsCwInterpolation : public CFscBase
{
public:
    static constexpr int kFractionBits = 14;

    explicit CFsCwInterpolation (int channels);

    // Designs a low-pass of `length` taps at inRate x phases, cut off at cutoffHz, and clears the state.
    void SetFilterCoeffs (int length, int inRate, float outRate, int cutoffHz, int phases, double gainDb);

    // Converts numIn frames per channel of in[] into out[]; returns the frames written per channel
    // (about numIn x outRate / inRate). out must hold that many plus one.
    int Process (float** in, float** out, int numIn) override;

    // The frames Process can write for numIn input frames at most.
    int GetMaxOutputFrames (int numIn) const noexcept;

private:
    using CFscBase::SetFilterCoeffs;

    std::int64_t m_iStepUnits = 0; // the integer step, for the bound above
};
