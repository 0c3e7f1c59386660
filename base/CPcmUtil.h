#pragma once

#include <array>

// Sample routines on planar channel sets: an array of channel pointers, one contiguous array per
// channel; offsets count frames. A null channel in a destination set is skipped; source sets must
// have every channel. Integer samples are 32-bit and left-justified (bit 31 is the sample's top bit
// whatever the file's depth); float samples have full scale 1.0. Stateless and allocation-free: any
// thread, the audio thread included. Every routine returns the frame count it was given.
class CPcmUtil
{
public:
    static constexpr double m_fCoeffIntToFloat = 4.656612873077392578125e-10; // 2^-31
    static constexpr double m_fCoeffFloatToInt = 2147483648.0;
    static constexpr double m_fFloatToIntMax = 2147483647.0;
    static constexpr double m_fFloatToIntMin = -2147483647.0; // symmetric on purpose

    // Entry k is 10^((k * 0.5 - 60) / 20): -60 dB to +3.5 dB in half-decibel steps; entry 120 is 1.0.
    static const std::array<float, 128> m_afdBToPeakValueTable;

    // Interleaved little-endian (Lsb) or big-endian (Msb) integer bytes to left-justified channels.
    // Bytes per sample are bitsPerSample / 8; with none (or more than 4) the frames are set to 0.
    static unsigned int DecodeStreamLsb1 (const unsigned char* pSource, int* const* ppDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned short bitsPerSample, unsigned int destOffset) noexcept;
    static unsigned int DecodeStreamMsb1 (const unsigned char* pSource, int* const* ppDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned short bitsPerSample, unsigned int destOffset) noexcept;

    // Interleaved little-endian integer bytes straight to floats: the same values as DecodeStreamLsb1
    // followed by SignedIntToFloat, in one pass.
    static unsigned int DecodeStreamLsbToFloat (const unsigned char* pSource, float* const* ppDest, unsigned int numFrames,
                                                unsigned short numChannels, unsigned short bitsPerSample,
                                                unsigned int destOffset) noexcept;

    // Left-justified channels to interleaved bytes, rounded to the nearest step of the depth with
    // positive saturation; 32-bit values are written unchanged, depths below 8 bits write nothing.
    static unsigned int EncodeStreamLsb1 (const int* const* ppSource, unsigned char* pDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned short bitsPerSample, unsigned int sourceOffset) noexcept;
    static unsigned int EncodeStreamMsb1 (const int* const* ppSource, unsigned char* pDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned short bitsPerSample, unsigned int sourceOffset) noexcept;

    static unsigned int SignedIntToFloat (const int* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept;
    // Scales by 2^31, limits to +-2147483647 and truncates toward zero; NaN gives 0.
    static unsigned int FloatToSignedInt (const float* const* ppSource, int* const* ppDest, unsigned int numFrames,
                                          unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept;

    // Overlapping ranges are allowed.
    static unsigned int Copy (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                              unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept;
    static unsigned int Copy (const int* const* ppSource, int* const* ppDest, unsigned int numFrames,
                              unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept;

    static unsigned int FillSilence (float* const* ppChannels, unsigned int numFrames, unsigned short numChannels,
                                     unsigned int offset) noexcept;
    static unsigned int FillSilence (int* const* ppChannels, unsigned int numFrames, unsigned short numChannels,
                                     unsigned int offset) noexcept;

    // Source and destination may be the same channels.
    static unsigned int ChangeAmplitude (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                         unsigned short numChannels, float gain) noexcept;
    static unsigned int Clip (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                              unsigned short numChannels, float minimum, float maximum) noexcept;

    // Linear (curve 0 or less) or square-law (curve above 0) fades over fadeLength frames (the block
    // length when 0); position is the block's first frame counted from the start of the fade.
    static unsigned int FadeIn (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                unsigned short numChannels, unsigned int fadeLength, long long position, int curve) noexcept;
    static unsigned int FadeOut (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                 unsigned short numChannels, unsigned int fadeLength, long long position, int curve) noexcept;

    // The peak rounded up to the next half decibel, within [-60, +3.5].
    static float GetPeakLeveldB (const float* pSamples, unsigned int numFrames) noexcept;
};
