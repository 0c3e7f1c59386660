#pragma once

#include "testing/audio/PlayerSongs.h"

#include <cstddef>

namespace playertest
{
// Ramp code: a distinct 16-bit value per frame and channel, read back exactly as a float.
inline int rampCode (int frame, int channel) { return ((frame * 3 + channel * 12345) % 60000) - 30000; }
inline float rampValue (int frame, int channel) { return (float) rampCode (frame, channel) / 32768.0f; }

// Frequency from upward zero crossings over the samples.
double frequencyOf (const float* samples, size_t count, double rate = kRate);
} // namespace playertest
