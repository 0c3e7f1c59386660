/*
 * Holds the gain curves that turn mixer fader and pan positions into linear factors. The fader
 * curve is a literal table, while the pan law is written once for the left side and mirrored into
 * a left half followed by a right half. A reader finds the right gain by adding kNumPanPositions
 * to the position.
 */
#include "engine/CMixerTables.h"

#include <cstddef>

namespace CMixerTables
{
const float fFaderCoefTableForVst[kNumFaderSteps] {
    // Steps are not evenly spaced in decibels: step 14 is 0.01 (-40 dB), step 35 is 0.1 (-20 dB)
    // and step 57 is 0.316228 (-10 dB).
    0.0f, 0.000245f, 0.000324f, 0.000427f, 0.000562f, 0.00075f, 0.000989f, 0.001318f,
    0.001758f, 0.002371f, 0.003162f, 0.004217f, 0.005623f, 0.007499f, 0.01f, 0.01122f,
    0.012589f, 0.014125f, 0.015849f, 0.017783f, 0.019953f, 0.022387f, 0.025119f, 0.028184f,
    0.031623f, 0.035075f, 0.038905f, 0.043152f, 0.047863f, 0.053088f, 0.058884f, 0.066069f,
    0.073282f, 0.081283f, 0.090157f, 0.1f, 0.105925f, 0.110917f, 0.11749f, 0.123027f,
    0.130317f, 0.136458f, 0.144544f, 0.151356f, 0.160325f, 0.16788f, 0.177828f, 0.188365f,
    0.197242f, 0.20893f, 0.218776f, 0.231739f, 0.242661f, 0.25704f, 0.269153f, 0.285102f,
    0.298538f, 0.316228f, 0.323594f, 0.331131f, 0.342768f, 0.350752f, 0.358922f, 0.371535f,
    0.380189f, 0.389045f, 0.398107f, 0.412098f, 0.421697f, 0.431519f, 0.44157f, 0.457088f,
    0.467735f, 0.47863f, 0.49545f, 0.506991f, 0.5188f, 0.530884f, 0.549541f, 0.562341f,
    0.57544f, 0.588844f, 0.609537f, 0.623735f, 0.638263f, 0.660693f, 0.676083f, 0.691831f,
    0.707946f, 0.732825f, 0.749894f, 0.767361f, 0.794328f, 0.812831f, 0.831764f, 0.851138f,
    0.881049f, 0.901571f, 0.922571f, 0.944061f, 0.977237f, 1.0f, 1.02329f, 1.05925f,
    1.08393f, 1.10917f, 1.13501f, 1.1749f, 1.20226f, 1.23027f, 1.2735f, 1.30317f,
    1.33352f, 1.38038f, 1.41254f, 1.44544f, 1.49624f, 1.53109f, 1.56675f, 1.62181f,
    1.65959f, 1.69824f, 1.7378f, 1.79887f, 1.84077f, 1.88365f, 1.94984f, 1.99526f,
};

namespace
{
// The law attenuates only the far side: both sides are 1.0 at the centre (position 63), and the
// right gain of position k is the left gain of position 126 - k.
constexpr float kPanLeftGains[kNumPanPositions] {
    // Eight positions per row. The fall begins at position 64 with 0.99, reaches 0.50 at position
    // 94 and ends at exactly 0 at 126.
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 1.00f,
    0.99f, 0.98f, 0.97f, 0.96f, 0.95f, 0.94f, 0.93f, 0.92f,
    0.91f, 0.90f, 0.89f, 0.88f, 0.86f, 0.84f, 0.82f, 0.80f,
    0.78f, 0.76f, 0.74f, 0.72f, 0.70f, 0.68f, 0.66f, 0.64f,
    0.62f, 0.60f, 0.58f, 0.56f, 0.54f, 0.52f, 0.50f, 0.48f,
    0.46f, 0.44f, 0.42f, 0.40f, 0.38f, 0.36f, 0.34f, 0.32f,
    0.30f, 0.28f, 0.26f, 0.24f, 0.22f, 0.20f, 0.19f, 0.17f,
    0.16f, 0.14f, 0.13f, 0.12f, 0.10f, 0.09f, 0.08f, 0.07f,
    0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f, 0.00f,
};

// Position 94 gets left 0.50 and right 1.00, the latter read from entry 32; position 32 gets the
// reverse.
constexpr std::array<float, 2 * kNumPanPositions> mirrorPanLaw() noexcept
{
    std::array<float, 2 * kNumPanPositions> law {};
    for (int k = 0; k < kNumPanPositions; ++k)
    {
        law[(size_t) k] = kPanLeftGains[k];
        law[(size_t) (kNumPanPositions + k)] = kPanLeftGains[kNumPanPositions - 1 - k];
    }
    return law;
}
} // namespace

// The initialiser is a constant expression, so the table is ready before any dynamic
// initialisation that might read it.
const std::array<float, 2 * kNumPanPositions> fPanCoefTable4 = mirrorPanLaw();
} // namespace CMixerTables
