#include "effects/pedals/CPdlOversampledClipper.h"

#include "effects/framework/DspArithmetic.h"

#include <cmath>
#include <cstring>

const float CPdlOversampledClipper::sm_afUpTaps[SPdlClipperRam::kNumTaps] = {
    0.012331488f, 0.03869689f, 0.08727003f, 0.15879418f, 0.24695507f, 0.33794633f, 0.4135458f, 0.45656437f,
    0.45656437f, 0.4135458f, 0.33794633f, 0.24695507f, 0.15879418f, 0.08727003f, 0.03869689f, 0.012331488f
};

const float CPdlOversampledClipper::sm_afDownTaps[SPdlClipperRam::kNumTaps] = {
    0.003082872f, 0.009674192f, 0.021817448f, 0.039698485f, 0.061738737f, 0.08448649f, 0.10338642f, 0.114141f,
    0.114141f, 0.10338642f, 0.08448649f, 0.061738737f, 0.039698485f, 0.021817448f, 0.009674192f, 0.003082872f
};

void CPdlOversampledClipper::InitializeRam (SPdlClipperRam& ram, int gainExponent, float outputScale) noexcept
{
    ram.iGainExponent = gainExponent;
    std::memcpy (ram.afUpTaps, sm_afUpTaps, sizeof ram.afUpTaps);
    std::memcpy (ram.afDownTaps, sm_afDownTaps, sizeof ram.afDownTaps);
    ram.fOutputScale = outputScale;
}

void CPdlOversampledClipper::ClearHistory (SPdlClipperRam& ram) noexcept
{
    std::memset (ram.afUpHistory, 0, sizeof ram.afUpHistory);
    std::memset (ram.afOversampled, 0, sizeof ram.afOversampled);
    std::memset (ram.afShaped, 0, sizeof ram.afShaped);
}

float CPdlOversampledClipper::PreShaperGain (const SPdlClipperRam& ram) noexcept
{
    // N + 1 doublings, then 16; exact powers of two, so the order of the scalings is irrelevant.
    return std::ldexp (1.0f, ram.iGainExponent + 1 + 4);
}

float CPdlOversampledClipper::Process (SPdlClipperRam& ram, float u, float drive, float gain) noexcept
{
    const float* h1 = ram.afUpTaps;
    float* uh = ram.afUpHistory;
    float* w = ram.afShaped;

    // Make room for four new shaped values at the front (newest first).
    std::memmove (w + SPdlClipperRam::kFactor, w, (SPdlClipperRam::kNumTaps - SPdlClipperRam::kFactor) * sizeof (float));

    for (int k = 0; k < SPdlClipperRam::kFactor; ++k)
    {
        const float p = drive * (h1[k] * u + h1[4 + k] * uh[0] + h1[8 + k] * uh[1] + h1[12 + k] * uh[2]) * gain;
        const float v = DspQuantize (DspLimit (p));
        ram.afOversampled[k] = v;
        // Odd-symmetric soft clip: slope 2 at zero, +-1 at v = +-1.
        w[SPdlClipperRam::kFactor - 1 - k] = DspLimit (2.0f * v - std::fabs (v) * v);
    }
    uh[2] = uh[1];
    uh[1] = uh[0];
    uh[0] = u;

    const float* h2 = ram.afDownTaps;
    float sum = 0.0f;
    for (int i = 0; i < SPdlClipperRam::kNumTaps; ++i)
        sum += h2[i] * w[i];
    return DspQuantizeLimit (sum);
}
