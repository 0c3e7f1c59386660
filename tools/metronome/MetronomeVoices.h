#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The metronome's click voices, synthesised: a click, a side stick, a cowbell and a hi-hat, each as
// an accented and a normal stroke, mono 16-bit at 44.1 kHz.
namespace MetronomeVoices
{
constexpr int kSampleRate = 44100;
constexpr int kNumVoices = 8;

// The resource names, in voice order.
const char* Name (int voice);

std::vector<int16_t> Synthesise (int voice);

// Little-endian bytes, as the resource files hold them.
std::string ToBytes (const std::vector<int16_t>& samples);
} // namespace MetronomeVoices
