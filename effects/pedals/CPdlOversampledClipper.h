#pragma once

#include <cstdint>

// The clipper core of the drive pedals and the metal distortion, as it lies in their DSP RAM:
// gain exponent, up-sampling filter, its input history, the four over-sampled values of the
// current sample, down-sampling filter, the last 16 shaped values and the output scale.
struct SPdlClipperRam
{
    static constexpr int kNumTaps = 16;
    static constexpr int kFactor = 4;

    std::int32_t iGainExponent;   // N: the pre-shaper gain is 2^(N+1) * 16
    float afUpTaps[kNumTaps];     // h1
    float afUpHistory[3];         // u[n-1], u[n-2], u[n-3]
    float afOversampled[kFactor]; // v_0 (earliest) .. v_3 (latest), before shaping
    float afDownTaps[kNumTaps];   // h2
    float afShaped[kNumTaps];     // w[m], w[m-1], ... w[m-15]: newest first
    float fOutputScale;           // K
};

static_assert (sizeof (SPdlClipperRam) == 57 * 4, "the clipper core is 57 DSP RAM words");

// Four-times over-sampled soft clipper: a 16-tap polyphase interpolator with gain, the shaper
// 2v - |v| v at the high rate, and a 16-tap decimator that computes one output per input sample.
// Runs on the audio thread only; the taps, N and K are written at construction.
class CPdlOversampledClipper
{
public:
    // The family's interpolator and decimator (symmetric, tap 15 - i equals tap i).
    static const float sm_afUpTaps[SPdlClipperRam::kNumTaps];
    static const float sm_afDownTaps[SPdlClipperRam::kNumTaps];

    // Writes N, h1, h2 and K; leaves the histories alone.
    static void InitializeRam (SPdlClipperRam& ram, int gainExponent, float outputScale) noexcept;
    // Clears the up-sampler history, the over-sampled and the shaped values.
    static void ClearHistory (SPdlClipperRam& ram) noexcept;

    // 2^(N+1) * 16 of the stored exponent.
    static float PreShaperGain (const SPdlClipperRam& ram) noexcept;

    // One input sample u through the core, the interpolated values scaled by drive * gain
    // (gain from PreShaperGain); returns the decimated, limited result r.
    static float Process (SPdlClipperRam& ram, float u, float drive, float gain) noexcept;
};
