/*
 * Holds the starting bit images of the constants block and the common block of a unit's DSP RAM.
 * Both are arrays of raw 32-bit words because floats and integers share the blocks.
 */
#include "effects/framework/DspRam.h"

namespace DspRam
{
namespace
{
constexpr std::uint32_t kF0 = 0x00000000u;      // 0.0
constexpr std::uint32_t kF1 = 0x3F800000u;      // 1.0
constexpr std::uint32_t kFHalf = 0x3F000000u;   // 0.5
constexpr std::uint32_t kF7_9 = 0x3F471C72u;    // 7/9
constexpr std::uint32_t kF0995 = 0x3F7EB852u;   // 0.995
} // namespace

#define RF_FOUR(x) x, x, x, x
// Group order must match the kConst offsets in the header: the tenth group starts at word 36,
// kConstQuantum. Missing groups would compile and read as zero.
const std::uint32_t kConstantsImage[kNumConstantWords] = {
    RF_FOUR (0x00000000u), // 0.0
    RF_FOUR (0x3F800000u), // 1.0
    RF_FOUR (0xBF800000u), // -1.0
    RF_FOUR (0x3F000000u), // 0.5
    RF_FOUR (0xBF000000u), // -0.5
    RF_FOUR (0x40000000u), // 2.0
    RF_FOUR (0xC0000000u), // -2.0
    RF_FOUR (0x7FFFFFFFu),
    RF_FOUR (0x80000000u),
    RF_FOUR (0x3C23D70Au), // 0.01
    RF_FOUR (0x4F000000u), // 2147483648.0
    RF_FOUR (0x30000000u), // 2^-31
};
#undef RF_FOUR

// Word 0 is about 0.99609: raised to 1764, the samples in 40 ms, it leaves a thousandth of the
// initial error. Word 18 is an integer, not a float.
const std::uint32_t kCommonImage[kNumCommonWords] = {
    /*  0 */ 0x3F7EFFDEu, kF0, kF1, kF7_9, kF7_9, kF1, kF0, kF0,        // word 0: 40 ms at 44100 Hz
    /*  8 */ kF0, kF0995, kF0995, kF0995, kF0995, kF0, kF0, kF0,
    /* 16 */ kF0, 0x472C4400u, 0x00000100u, kF0, 0x42F00000u, kF0, kF0, kF0, // 44100.0, int 256, 120.0
    /* 24 */ kF0, kF0, kF0, kF0, kF0, kF0, kF0, kF0,
    /* 32 */ kF0, kF0, kF0, kF0, kF0, kF0, kF0, kF0,
    /* 40 */ kF0, kF0, kF0, kF0, kF0, kF0, kF0, kF0,
    /* 48 */ kF0, kF0, kFHalf, kFHalf, kF0, kF0, kF0, kF0,
    /* 56 */ kF0, kFHalf, kFHalf, kFHalf, kFHalf, kFHalf, kFHalf, kFHalf,
    /* 64 */ kFHalf, kF0, kF0, kF0, kF0, kF0, kF0, kF0,
    /* 72 */ kF0, kF0995, kF0995, kF0995, kF0995, kF0, kF0, kF0,
    /* 80 */ kF0,
};
} // namespace DspRam
