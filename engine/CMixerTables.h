#pragma once

#include <array>

// Gains of the mixer faders and the pan law.
namespace CMixerTables
{
constexpr int kNumFaderSteps = 128;
constexpr int kNumPanPositions = 127;

// Linear gain per fader step: 0 at step 0, 1.0 (0 dB) at 101, +6 dB at 127.
extern const float fFaderCoefTableForVst[kNumFaderSteps];

// Left gains of pan positions 0..126, then the right gains of the same positions.
extern const std::array<float, 2 * kNumPanPositions> fPanCoefTable4;
} // namespace CMixerTables
