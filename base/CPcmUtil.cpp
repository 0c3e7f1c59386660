/*
 * Converts interleaved PCM bytes to one int or float array per channel and back, and applies gain,
 * clipping, fades and peak measurement to such arrays. Integer samples travel as 32-bit words with
 * the sample in the top bits, so one scale to float serves every source depth. The public methods
 * pick a byte order, a switch on the bytes per sample picks the template, and the template loops
 * over channels and frames. A null destination channel is skipped, while encoding reads each
 * source channel.
 */
#include "base/CPcmUtil.h"

#include "base/CHVLMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// Entry k holds the gain of k / 2 - 60 dB, so the table rises in half-decibel steps from -60 dB at
// 0 through 0 dB at 120 to 3.5 dB at 127. GetPeakLeveldB turns an index back into decibels with
// the same formula, so the two must change together.
std::array<float, 128> makePeakTable() noexcept
{
    std::array<float, 128> table {};

    for (size_t k = 0; k < table.size(); ++k)
        table[k] = static_cast<float> (HVLDbToGain (static_cast<double> (k) * 0.5 - 60.0));

    return table;
}

// The b bytes of one sample, placed at the top of the 32-bit word.
template <int Bytes, bool BigEndian>
inline std::uint32_t readSample (const unsigned char* p) noexcept
{
    std::uint32_t word = 0;

    for (int i = 0; i < Bytes; ++i)
    {
        // The 16-bit little-endian bytes 34 12 go to places 2 and 3 and give 0x12340000; the
        // big-endian bytes 12 34 go to 3 and 2 and give the same word. The sample's top bit thus
        // lands on the sign bit of the int it is cast to.
        const int significance = BigEndian ? (3 - i) : (4 - Bytes + i);
        word |= static_cast<std::uint32_t> (p[i]) << (8 * significance);
    }

    return word;
}

// The inverse of readSample: it uses the same byte places and drops the low bytes that do not fit,
// so rounding has to be done before the call. 0x12345678 as 24-bit little-endian comes out as 56
// 34 12.
template <int Bytes, bool BigEndian>
inline void writeSample (unsigned char* p, std::uint32_t word) noexcept
{
    for (int i = 0; i < Bytes; ++i)
    {
        const int significance = BigEndian ? (3 - i) : (4 - Bytes + i);
        p[i] = static_cast<unsigned char> (word >> (8 * significance));
    }
}

// Takes one channel at a time out of the interleaved bytes, stepping a whole frame between
// samples. destOffset counts frames and shifts only the output; source is read from its first
// byte.
template <int Bytes, bool BigEndian>
void decodeChannels (const unsigned char* source, int* const* dest, unsigned int numFrames,
                     unsigned short numChannels, unsigned int destOffset) noexcept
{
    const size_t stride = static_cast<size_t> (numChannels) * Bytes;

    for (unsigned short channel = 0; channel < numChannels; ++channel)
    {
        int* out = dest[channel];

        if (out == nullptr)
            continue;

        out += destOffset;
        const unsigned char* in = source + static_cast<size_t> (channel) * Bytes;

        for (unsigned int frame = 0; frame < numFrames; ++frame, in += stride)
            out[frame] = static_cast<int> (readSample<Bytes, BigEndian> (in));
    }
}

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Frame by frame, so the source bytes are read once and in order. A left-justified word times 2^-31
// is exact in double and rounds once to float, as the float of the word times 2^-31 does.
template <int Bytes, bool BigEndian>
void decodeChannelsToFloat (const unsigned char* source, float* const* dest, unsigned int numFrames,
                            unsigned short numChannels, unsigned int destOffset) noexcept
{
    constexpr float scale = static_cast<float> (CPcmUtil::m_fCoeffIntToFloat);
    const size_t stride = static_cast<size_t> (numChannels) * Bytes;
    // The stereo loops below write both channels without a test, so one null destination sends the
    // whole call to the general loop.
    bool everyChannel = true;
    for (unsigned short channel = 0; channel < numChannels; ++channel)
        everyChannel = everyChannel && dest[channel] != nullptr;

    // Stereo, the common case, with a fixed stride (and a counter that cannot wrap) the compiler can vectorise.
    if (everyChannel && numChannels == 2)
    {
        // __restrict promises that the two outputs and the source bytes do not overlap, so a
        // caller must not decode a buffer onto itself.
        float* __restrict left = dest[0] + destOffset;
        float* __restrict right = dest[1] + destOffset;
        const unsigned char* __restrict in = source;
        if constexpr (Bytes == 2 && ! BigEndian && kLittleEndianHost)
        {
            // 16-bit samples are the host's own shorts: v << 16 times 2^-31 is v times 2^-15.
            for (size_t frame = 0; frame < numFrames; ++frame)
            {
                // Copied with memcpy, since the source bytes need not lie on a 2-byte boundary. A
                // sample of -16384 gives -0.5.
                std::int16_t l, r;
                std::memcpy (&l, in + 4 * frame, 2);
                std::memcpy (&r, in + 4 * frame + 2, 2);
                left[frame] = static_cast<float> (l) * (1.0f / 32768.0f);
                right[frame] = static_cast<float> (r) * (1.0f / 32768.0f);
            }
            return;
        }
        for (size_t frame = 0; frame < numFrames; ++frame)
        {
            left[frame] = static_cast<float> (static_cast<int> (readSample<Bytes, BigEndian> (in + 2 * Bytes * frame))) * scale;
            right[frame] = static_cast<float> (static_cast<int> (readSample<Bytes, BigEndian> (in + 2 * Bytes * frame + Bytes))) * scale;
        }
        return;
    }

    // Handles mono, more than two channels, and stereo with a missing destination.
    for (unsigned short channel = 0; channel < numChannels; ++channel)
    {
        if (dest[channel] == nullptr)
            continue;
        float* out = dest[channel] + destOffset;
        const unsigned char* in = source + static_cast<size_t> (channel) * Bytes;
        for (unsigned int frame = 0; frame < numFrames; ++frame, in += stride)
            out[frame] = static_cast<float> (static_cast<int> (readSample<Bytes, BigEndian> (in))) * scale;
    }
}

// Writes each channel into its place in the interleaved output. Unlike the decoders it has no test
// for a missing channel, so no source pointer may be null. sourceOffset counts frames; dest is
// written from its first byte.
template <int Bytes, bool BigEndian>
void encodeChannels (const int* const* source, unsigned char* dest, unsigned int numFrames,
                     unsigned short numChannels, unsigned int sourceOffset, unsigned short bitsPerSample) noexcept
{
    const size_t stride = static_cast<size_t> (numChannels) * Bytes;
    // Half a step of the target depth rounds to the nearest step; 32-bit words pass unchanged.
    const std::int64_t halfStep = bitsPerSample >= 32 ? 0 : (std::int64_t { 0x80000000 } >> bitsPerSample);

    for (unsigned short channel = 0; channel < numChannels; ++channel)
    {
        const int* in = source[channel] + sourceOffset;
        unsigned char* out = dest + static_cast<size_t> (channel) * Bytes;

        for (unsigned int frame = 0; frame < numFrames; ++frame, out += stride)
        {
            // For 16 bits half a step is 0x8000: 0x12348000 becomes 0x12350000 and is written as
            // 0x1235. The 64-bit sum cannot overflow, and the limit keeps a full-scale 0x7FFFFFFF
            // at 0x7FFF instead of wrapping to the most negative value. No lower limit is needed,
            // as the half step only adds.
            const std::int64_t rounded = std::min<std::int64_t> (std::int64_t { in[frame] } + halfStep, 0x7FFFFFFF);
            writeSample<Bytes, BigEndian> (out, static_cast<std::uint32_t> (rounded));
        }
    }
}

template <bool BigEndian>
unsigned int decode (const unsigned char* source, int* const* dest, unsigned int numFrames,
                     unsigned short numChannels, unsigned short bitsPerSample, unsigned int destOffset) noexcept
{
    switch (bitsPerSample / 8)
    {
        case 1: decodeChannels<1, BigEndian> (source, dest, numFrames, numChannels, destOffset); break;
        case 2: decodeChannels<2, BigEndian> (source, dest, numFrames, numChannels, destOffset); break;
        case 3: decodeChannels<3, BigEndian> (source, dest, numFrames, numChannels, destOffset); break;
        case 4: decodeChannels<4, BigEndian> (source, dest, numFrames, numChannels, destOffset); break;
        // A depth without a template fills the range with zeros, so the caller does not go on to
        // use whatever the destination held before.
        default: CPcmUtil::FillSilence (dest, numFrames, numChannels, destOffset); break;
    }

    return numFrames;
}

template <bool BigEndian>
unsigned int encode (const int* const* source, unsigned char* dest, unsigned int numFrames,
                     unsigned short numChannels, unsigned short bitsPerSample, unsigned int sourceOffset) noexcept
{
    switch (bitsPerSample / 8)
    {
        case 1: encodeChannels<1, BigEndian> (source, dest, numFrames, numChannels, sourceOffset, bitsPerSample); break;
        case 2: encodeChannels<2, BigEndian> (source, dest, numFrames, numChannels, sourceOffset, bitsPerSample); break;
        case 3: encodeChannels<3, BigEndian> (source, dest, numFrames, numChannels, sourceOffset, bitsPerSample); break;
        case 4: encodeChannels<4, BigEndian> (source, dest, numFrames, numChannels, sourceOffset, bitsPerSample); break;
        default: break; // below 8 bits, or wider than the 32-bit word: nothing to write
    }

    return numFrames;
}

template <typename Sample>
unsigned int copyChannels (const Sample* const* source, Sample* const* dest, unsigned int numFrames,
                           unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept
{
    // memmove allows source and destination to overlap, for instance when a channel is shifted
    // within its own buffer. The source pointer of a skipped channel is not read.
    for (unsigned short channel = 0; channel < numChannels; ++channel)
        if (dest[channel] != nullptr)
            std::memmove (dest[channel] + destOffset, source[channel] + sourceOffset, sizeof (Sample) * numFrames);

    return numFrames;
}

// Converts every sample of the channels that have a destination.
template <typename In, typename Out, typename Convert>
unsigned int convertChannels (const In* const* source, Out* const* dest, unsigned int numFrames, unsigned short numChannels,
                              unsigned int sourceOffset, unsigned int destOffset, Convert convert) noexcept
{
    for (unsigned short channel = 0; channel < numChannels; ++channel)
    {
        if (dest[channel] == nullptr)
            continue;

        const In* in = source[channel] + sourceOffset;
        Out* out = dest[channel] + destOffset;

        // Each frame is read before it is written, so input and output may be the same array at
        // the same offset; an output that starts later within the input would overwrite samples
        // still to be read.
        for (unsigned int frame = 0; frame < numFrames; ++frame)
            out[frame] = convert (in[frame]);
    }

    return numFrames;
}

template <typename Sample>
unsigned int fillSilence (Sample* const* channels, unsigned int numFrames, unsigned short numChannels,
                          unsigned int offset) noexcept
{
    for (unsigned short channel = 0; channel < numChannels; ++channel)
        if (channels[channel] != nullptr)
            std::fill_n (channels[channel] + offset, numFrames, Sample {});

    return numFrames;
}

// Applies gain = start + k * step per frame, limited to [0, 1] and squared for curve > 0.
void applyRamp (const float* const* source, float* const* dest, unsigned int numFrames, unsigned short numChannels,
                float startGain, float step, bool squareLaw) noexcept
{
    for (unsigned short channel = 0; channel < numChannels; ++channel)
    {
        float* out = dest[channel];

        if (out == nullptr)
            continue;

        const float* in = source[channel];
        float gain = startGain;

        for (unsigned int frame = 0; frame < numFrames; ++frame, gain += step)
        {
            // Only the copy is limited while gain itself runs on, which lets a ramp begin or end
            // inside the block. From -0.5 in steps of 0.25 the frames get 0, 0, 0, 0.25; limiting
            // gain itself would start the rise two frames early.
            const float limited = std::clamp (gain, 0.0f, 1.0f);
            // The square law turns half gain into a quarter. The limit has to come first, since
            // squaring a negative gain would make it positive.
            out[frame] = in[frame] * (squareLaw ? limited * limited : limited);
        }
    }
}
} // namespace

// Filled during static initialisation, whose order across source files is not fixed: a static
// object elsewhere must not call GetPeakLeveldB from its constructor.
const std::array<float, 128> CPcmUtil::m_afdBToPeakValueTable = makePeakTable();

unsigned int CPcmUtil::DecodeStreamLsb1 (const unsigned char* pSource, int* const* ppDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned short bitsPerSample, unsigned int destOffset) noexcept
{
    return decode<false> (pSource, ppDest, numFrames, numChannels, bitsPerSample, destOffset);
}

unsigned int CPcmUtil::DecodeStreamLsbToFloat (const unsigned char* pSource, float* const* ppDest, unsigned int numFrames,
                                               unsigned short numChannels, unsigned short bitsPerSample,
                                               unsigned int destOffset) noexcept
{
    switch (bitsPerSample / 8)
    {
        case 1: decodeChannelsToFloat<1, false> (pSource, ppDest, numFrames, numChannels, destOffset); break;
        case 2: decodeChannelsToFloat<2, false> (pSource, ppDest, numFrames, numChannels, destOffset); break;
        case 3: decodeChannelsToFloat<3, false> (pSource, ppDest, numFrames, numChannels, destOffset); break;
        case 4: decodeChannelsToFloat<4, false> (pSource, ppDest, numFrames, numChannels, destOffset); break;
        default: FillSilence (ppDest, numFrames, numChannels, destOffset); break;
    }

    return numFrames;
}

unsigned int CPcmUtil::DecodeStreamMsb1 (const unsigned char* pSource, int* const* ppDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned short bitsPerSample, unsigned int destOffset) noexcept
{
    return decode<true> (pSource, ppDest, numFrames, numChannels, bitsPerSample, destOffset);
}

// Expects the left-justified words the decoders give: a plain value of 1000 would be written as 0
// at 16 bits.
unsigned int CPcmUtil::EncodeStreamLsb1 (const int* const* ppSource, unsigned char* pDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned short bitsPerSample, unsigned int sourceOffset) noexcept
{
    return encode<false> (ppSource, pDest, numFrames, numChannels, bitsPerSample, sourceOffset);
}

unsigned int CPcmUtil::EncodeStreamMsb1 (const int* const* ppSource, unsigned char* pDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned short bitsPerSample, unsigned int sourceOffset) noexcept
{
    return encode<true> (ppSource, pDest, numFrames, numChannels, bitsPerSample, sourceOffset);
}

unsigned int CPcmUtil::SignedIntToFloat (const int* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept
{
    return convertChannels (ppSource, ppDest, numFrames, numChannels, sourceOffset, destOffset, [] (int sample) noexcept
    {
        // A double holds every 32-bit int exactly, so the only rounding is the final one to
        // float's 24 significant bits.
        return static_cast<float> (static_cast<double> (sample) * m_fCoeffIntToFloat);
    });
}

unsigned int CPcmUtil::FloatToSignedInt (const float* const* ppSource, int* const* ppDest, unsigned int numFrames,
                                         unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept
{
    return convertChannels (ppSource, ppDest, numFrames, numChannels, sourceOffset, destOffset, [] (float sample) noexcept
    {
        const double scaled = static_cast<double> (sample) * m_fCoeffFloatToInt;
        // The clamp keeps the truncation defined; NaN fails both comparisons and becomes 0.
        const double limited = scaled > m_fFloatToIntMax ? m_fFloatToIntMax
                             : scaled < m_fFloatToIntMin ? m_fFloatToIntMin
                             : (scaled == scaled ? scaled : 0.0);
        // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
        return static_cast<int> (limited);
    });
}

unsigned int CPcmUtil::Copy (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                             unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept
{
    return copyChannels (ppSource, ppDest, numFrames, numChannels, sourceOffset, destOffset);
}

unsigned int CPcmUtil::Copy (const int* const* ppSource, int* const* ppDest, unsigned int numFrames,
                             unsigned short numChannels, unsigned int sourceOffset, unsigned int destOffset) noexcept
{
    return copyChannels (ppSource, ppDest, numFrames, numChannels, sourceOffset, destOffset);
}

unsigned int CPcmUtil::FillSilence (float* const* ppChannels, unsigned int numFrames, unsigned short numChannels,
                                    unsigned int offset) noexcept
{
    return fillSilence (ppChannels, numFrames, numChannels, offset);
}

unsigned int CPcmUtil::FillSilence (int* const* ppChannels, unsigned int numFrames, unsigned short numChannels,
                                    unsigned int offset) noexcept
{
    return fillSilence (ppChannels, numFrames, numChannels, offset);
}

// The product is not limited, so a gain above 1 can take samples past full scale.
unsigned int CPcmUtil::ChangeAmplitude (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                        unsigned short numChannels, float gain) noexcept
{
    return convertChannels (ppSource, ppDest, numFrames, numChannels, 0, 0, [gain] (float sample) noexcept
    {
        return sample * gain;
    });
}

unsigned int CPcmUtil::Clip (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                             unsigned short numChannels, float minimum, float maximum) noexcept
{
    return convertChannels (ppSource, ppDest, numFrames, numChannels, 0, 0, [minimum, maximum] (float sample) noexcept
    {
        // NaN fails both comparisons and passes through unchanged, unlike in FloatToSignedInt.
        return sample < minimum ? minimum : (sample > maximum ? maximum : sample);
    });
}

// position is the block's first frame counted from the start of the fade, so a long fade can be
// applied block by block; negative values lie before it. With length 4 and position 0 the gains
// are 0, 0.25, 0.5, 0.75, and a block at position 4 carries on at 1.
unsigned int CPcmUtil::FadeIn (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                               unsigned short numChannels, unsigned int fadeLength, long long position, int curve) noexcept
{
    const unsigned int length = fadeLength != 0 ? fadeLength : numFrames;

    if (position + static_cast<long long> (numFrames) < 0)
        return fillSilence (ppDest, numFrames, numChannels, 0);

    // A length of 0 is left only when the block is empty too, and returning here keeps it from the
    // division below. A position exactly at the end goes on to the ramp, whose limit gives the
    // same full gain.
    if (length == 0 || position > static_cast<long long> (length))
        return copyChannels (ppSource, ppDest, numFrames, numChannels, 0, 0);

    const double step = 1.0 / static_cast<double> (length);
    applyRamp (ppSource, ppDest, numFrames, numChannels, static_cast<float> (static_cast<double> (position) * step),
               static_cast<float> (step), curve > 0);
    return numFrames;
}

unsigned int CPcmUtil::FadeOut (const float* const* ppSource, float* const* ppDest, unsigned int numFrames,
                                unsigned short numChannels, unsigned int fadeLength, long long position, int curve) noexcept
{
    const unsigned int length = fadeLength != 0 ? fadeLength : numFrames;

    // The tests mirror those of FadeIn: full level before the fade, silence after it.
    if (position + static_cast<long long> (numFrames) < 0)
        return copyChannels (ppSource, ppDest, numFrames, numChannels, 0, 0);

    if (length == 0 || position > static_cast<long long> (length))
        return fillSilence (ppDest, numFrames, numChannels, 0);

    const double step = 1.0 / static_cast<double> (length);
    // The + 1 makes the last frame of the fade reach silence: with length 4 and position 0 the
    // gains are 0.75, 0.5, 0.25, 0.
    applyRamp (ppSource, ppDest, numFrames, numChannels,
               static_cast<float> (1.0 - static_cast<double> (position + 1) * step), static_cast<float> (-step), curve > 0);
    return numFrames;
}

// Measures one channel and gives its level in half-decibel steps, with -60 for silence, an empty
// block or anything quieter.
float CPcmUtil::GetPeakLeveldB (const float* pSamples, unsigned int numFrames) noexcept
{
    float peak = 0.0f;

    // std::max keeps its first argument when the second is NaN, so such samples do not count.
    for (unsigned int frame = 0; frame < numFrames; ++frame)
        peak = std::max (peak, std::abs (pSamples[frame]));

    if (peak <= m_afdBToPeakValueTable[0])
        return -60.0f;

    // Takes the first entry not below the peak, so levels round up: -10.3 dB passes entry 99
    // (-10.5) and stops at entry 100, giving -10. This relies on the table rising.
    for (size_t k = 1; k <= 126; ++k)
        if (peak <= m_afdBToPeakValueTable[k])
            return static_cast<float> (k) * 0.5f - 60.0f;

    // Above entry 126 (3 dB) the result is the last step, however high the peak is.
    return 3.5f;
}
