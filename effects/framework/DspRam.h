#pragma once

#include <cstdint>

// Layout of a unit's DSP RAM: one block of 32-bit words owned by the unit.
//   words 0-47    the constants block: twelve groups of four equal words;
//   words 48-128  the common block (common word n is block word 48 + n);
//   words 129-    the unit's own area (coefficients, states, then its delay memory).
namespace DspRam
{
constexpr int kNumConstantWords = 48;
constexpr int kCommonWord = 48;
constexpr int kNumCommonWords = 81;
constexpr int kUnitAreaWord = kCommonWord + kNumCommonWords; // 129
constexpr int kUnitAreaByte = kUnitAreaWord * 4;             // 516

// First word of each group of the constants block.
constexpr int kConstZero = 0;           // 0.0
constexpr int kConstOne = 4;            // 1.0
constexpr int kConstMinusOne = 8;       // -1.0
constexpr int kConstHalf = 12;          // 0.5
constexpr int kConstMinusHalf = 16;     // -0.5
constexpr int kConstTwo = 20;           // 2.0
constexpr int kConstMinusTwo = 24;      // -2.0
constexpr int kConstMaxInt = 28;        // bits 0x7FFFFFFF
constexpr int kConstMinInt = 32;        // bits 0x80000000
constexpr int kConstQuantum = 36;       // 0.01, the quantisation constant
constexpr int kConstTwoPow31 = 40;      // 2147483648.0
constexpr int kConstTwoPowMinus31 = 44; // 2^-31

// Block words of the common block with a known role.
constexpr int kCommonSmoothingCoeff = kCommonWord + 0;  // one-pole parameter smoothing, 40 ms
constexpr int kCommonDspSampleRate = kCommonWord + 17;  // 44100.0 whatever the host rate

// Bit images copied by CDWFXVst::InitializeCommonRam.
extern const std::uint32_t kConstantsImage[kNumConstantWords];
extern const std::uint32_t kCommonImage[kNumCommonWords];
} // namespace DspRam
