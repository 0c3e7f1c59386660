/*
 * Checks sample conversion, copying, gain, fades and peak metering in CPcmUtil, number and time
 * helpers in CDataUtil, and the idle fill in CDsdUtil, against results worked out by hand. The
 * depth tables list little-endian bytes beside the sample value, and decodeOne and encodeOne send
 * that one mono frame through the stream calls. The big-endian expectation is the same row
 * reversed, so both orders share one table. Buffers start with filler values that a correct call
 * would not produce, which exposes samples left unwritten or written out of place.
 */
#include "base/CDataUtil.h"
#include "base/CDsdUtil.h"
#include "base/CPcmUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Takes its argument by value, so the table row it is given keeps its own order.
Bytes reversed (Bytes bytes)
{
    std::reverse (bytes.begin(), bytes.end());
    return bytes;
}

int decodeOne (const Bytes& bytes, unsigned short bits, bool bigEndian)
{
    // The filler makes a decoder that leaves the destination alone fail the cases below 8 bits,
    // where 0 is expected.
    int value = 0x5A5A5A5A;
    int* channels[] = { &value };
    const auto frames = bigEndian ? CPcmUtil::DecodeStreamMsb1 (bytes.data(), channels, 1, 1, bits, 0)
                                  : CPcmUtil::DecodeStreamLsb1 (bytes.data(), channels, 1, 1, bits, 0);
    // One frame is reported at every depth, even at 4 or 0 bits, where the frame occupies no whole
    // byte.
    EXPECT_EQ (frames, 1u);
    return value;
}

Bytes encodeOne (int value, unsigned short bits, bool bigEndian)
{
    // Four bytes hold the widest sample; 0xEE marks the ones the encoder did not touch.
    Bytes bytes (4, 0xEE);
    const int* channels[] = { &value };
    if (bigEndian)
        CPcmUtil::EncodeStreamMsb1 (channels, bytes.data(), 1, 1, bits, 0);
    else
        CPcmUtil::EncodeStreamLsb1 (channels, bytes.data(), 1, 1, bits, 0);
    // Keeps only the bytes of one sample so they compare directly with the table row. At 4 bits
    // all four bytes stay, which lets the caller see that none was written.
    bytes.resize (bits >= 8 && bits <= 32 ? bits / 8u : 4u);
    return bytes;
}
} // namespace

TEST (PcmUtil, DecodeLeftJustifiesEveryDepth)
{
    // The expected value is unsigned so that patterns from 0x80000000 up can be written without a
    // narrowing conversion; the results are cast to match, which keeps their bits.
    struct Case { unsigned short bits; Bytes littleEndian; std::uint32_t expected; };
    const Case cases[] = {
        { 8, { 0x7F }, 0x7F000000u },
        { 8, { 0x80 }, 0x80000000u },                      // 8-bit data is signed
        { 16, { 0x34, 0x12 }, 0x12340000u },               // second byte on top, low 16 bits zero
        { 16, { 0xFF, 0xFF }, 0xFFFF0000u },
        { 24, { 0x56, 0x34, 0x12 }, 0x12345600u },
        { 32, { 0x78, 0x56, 0x34, 0x12 }, 0x12345678u },
        { 20, { 0x34, 0x12 }, 0x12340000u },               // whole bytes: 20 bits read as 2 bytes
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.bits << " bits");
        EXPECT_EQ (static_cast<std::uint32_t> (decodeOne (c.littleEndian, c.bits, false)), c.expected);
        EXPECT_EQ (static_cast<std::uint32_t> (decodeOne (reversed (c.littleEndian), c.bits, true)), c.expected);
    }

    // The bytes that gave 0x1234 in the top half as little-endian must give 0x3412 here.
    EXPECT_EQ (static_cast<std::uint32_t> (decodeOne ({ 0x34, 0x12 }, 16, true)), 0x34120000u) << "big-endian swaps the places";
    // 4 / 8 is 0 whole bytes, so the 0xFF in the input must not show up in the result.
    EXPECT_EQ (decodeOne ({ 0xFF }, 4, false), 0) << "no whole byte: silence";
    EXPECT_EQ (decodeOne ({ 0xFF }, 0, true), 0);
}

TEST (PcmUtil, EncodeRoundsToTheNearestStepAndSaturates)
{
    struct Case { int value; unsigned short bits; Bytes littleEndian; };
    // One step is 2^(32 - bits): 0x10000 at 16 bits, 0x100 at 24. 0x12345680 lies exactly half a
    // step above 0x12345600, so it becomes 0x123457, stored as 57 34 12. At 8 bits 0x7F800000 also
    // lies on the half, but rounding up would reach 0x80, which is negative, so it stays at 0x7F.
    const Case cases[] = {
        { 0x7FFFFFFF, 16, { 0xFF, 0x7F } },                 // saturates instead of wrapping to 0x8000
        { 0x12348000, 16, { 0x35, 0x12 } },                 // exactly half a step rounds up
        { 0x12347FFF, 16, { 0x34, 0x12 } },
        { std::numeric_limits<int>::min(), 16, { 0x00, 0x80 } },
        { -0x00008001, 16, { 0xFF, 0xFF } },                // just over half a step below zero rounds to -1
        { 0x12345680, 24, { 0x57, 0x34, 0x12 } },
        { 0x7FFFFFFF, 24, { 0xFF, 0xFF, 0x7F } },
        { 0x7F800000, 8, { 0x7F } },
        { 0x12345678, 32, { 0x78, 0x56, 0x34, 0x12 } },     // 32 bits pass unchanged
        { 0x7FFFFFFF, 32, { 0xFF, 0xFF, 0xFF, 0x7F } },
    };

    for (const auto& c : cases)
    {
        // The switch back to decimal matters: without it the depth would be printed in hex too, 16
        // as 10.
        SCOPED_TRACE (testing::Message() << std::hex << c.value << std::dec << ", " << c.bits << " bits");
        EXPECT_EQ (encodeOne (c.value, c.bits, false), c.littleEndian);
        EXPECT_EQ (encodeOne (c.value, c.bits, true), reversed (c.littleEndian));
    }

    EXPECT_EQ (encodeOne (0x12345678, 4, false), Bytes (4, 0xEE)) << "below 8 bits nothing is written";
}

TEST (PcmUtil, InterleavedRoundTripAtEveryDepthWithOffsetsAndSkippedChannels)
{
    constexpr unsigned int frames = 64;
    constexpr unsigned short channels = 3;
    // The fixed seed gives the same samples on every run, so a failure can be repeated.
    std::mt19937 random (7);

    for (const unsigned short bits : { 8, 16, 24, 32 })
        for (const bool bigEndian : { false, true })
        {
            SCOPED_TRACE (testing::Message() << bits << " bits, " << (bigEndian ? "big" : "little") << " endian");
            // Clears the bits below one step, so encoding has nothing to round and the round trip
            // must be exact. At 16 bits the mask is 0xFFFF0000.
            const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : ~((1u << (32 - bits)) - 1u);

            // Two frames longer than the block, because encoding starts at source frame 2.
            std::vector<std::vector<int>> source (channels, std::vector<int> (frames + 2));
            for (auto& channel : source)
                for (auto& sample : channel)
                    sample = static_cast<int> (random() & mask);

            const int* sourcePointers[] = { source[0].data(), source[1].data(), source[2].data() };
            // One byte more than the stream needs; it must still hold 0xEE afterwards. The offset
            // counts frames in the channel arrays, not in the stream, which is filled from its
            // first byte.
            Bytes stream (frames * channels * (bits / 8u) + 1, 0xEE);
            if (bigEndian)
                CPcmUtil::EncodeStreamMsb1 (sourcePointers, stream.data(), frames, channels, bits, 2);
            else
                CPcmUtil::EncodeStreamLsb1 (sourcePointers, stream.data(), frames, channels, bits, 2);
            EXPECT_EQ (stream.back(), 0xEE) << "wrote past the stream";

            // Decoding starts at destination frame 1, so each channel has one extra frame in front
            // that must keep its 1.
            std::vector<int> first (frames + 1, 1), third (frames + 1, 1);
            // The null middle channel is not stored, but its bytes must still be stepped over, or
            // the third channel would receive the second one's samples.
            int* destPointers[] = { first.data(), nullptr, third.data() };
            if (bigEndian)
                CPcmUtil::DecodeStreamMsb1 (stream.data(), destPointers, frames, channels, bits, 1);
            else
                CPcmUtil::DecodeStreamLsb1 (stream.data(), destPointers, frames, channels, bits, 1);

            EXPECT_EQ (first[0], 1) << "frames before the offset stay";
            // Source frame 2 was encoded first and comes back at destination frame 1, so the two
            // ranges are shifted by one but both hold 64 frames.
            EXPECT_EQ (std::vector<int> (first.begin() + 1, first.end()), std::vector<int> (source[0].begin() + 2, source[0].end()));
            EXPECT_EQ (std::vector<int> (third.begin() + 1, third.end()), std::vector<int> (source[2].begin() + 2, source[2].end()));
        }
}

TEST (PcmUtil, IntegerAndFloatConversionsUseSymmetricFullScale)
{
    // Full scale is 2147483647 in both directions. 0.5 gives 1073741823.5 and is expected as
    // 1073741824; -0.25 gives -536870911.75 and is expected as -536870912. Values beyond 1.0 end
    // at full scale, and NaN becomes 0.
    const float input[] = { 1.0f, -1.0f, 0.5f, -0.25f, 2.0f, -3.0f, std::nanf (""), 0.0f };
    int output[8] = {};
    const float* floats[] = { input };
    int* ints[] = { output };
    CPcmUtil::FloatToSignedInt (floats, ints, 8, 1, 0, 0);

    EXPECT_EQ (output[0], 2147483647);
    EXPECT_EQ (output[1], -2147483647) << "-2147483648 never comes out";
    EXPECT_EQ (output[2], 1073741824);
    EXPECT_EQ (output[3], -536870912);
    EXPECT_EQ (output[4], 2147483647);
    EXPECT_EQ (output[5], -2147483647);
    EXPECT_EQ (output[6], 0);
    EXPECT_EQ (output[7], 0);

    const int integers[] = { std::numeric_limits<int>::min(), 1 << 30, 0, 0x7FFFFFFF };
    // The destination starts at the second element, so the first must keep its 9. The other nines
    // prove that the 0.0 result is really written.
    float back[5] = { 9, 9, 9, 9, 9 };
    const int* intSource[] = { integers };
    float* floatDest[] = { back + 1 };
    CPcmUtil::SignedIntToFloat (intSource, floatDest, 4, 1, 0, 0);
    EXPECT_EQ (back[0], 9.0f);
    // The lowest int lies one below the symmetric range, yet it must give exactly -1.0, not a
    // value beyond it.
    EXPECT_EQ (back[1], -1.0f);
    EXPECT_EQ (back[2], 0.5f);
    EXPECT_EQ (back[3], 0.0f);
    EXPECT_FLOAT_EQ (back[4], 1.0f);
}

TEST (PcmUtil, CopySilenceGainAndClipSkipNullChannels)
{
    std::vector<float> a { 1, 2, 3, 4 }, b (4, 9.0f);
    float* channels[] = { a.data(), nullptr };
    const float* sources[] = { a.data(), b.data() };

    // Overlapping copy within one channel.
    CPcmUtil::Copy (sources, channels, 3, 2, 0, 1);
    // Source frames 0 to 2 move to frames 1 to 3 of the same array. A plain front-to-back loop
    // would read values it had just overwritten and give 1, 1, 1, 1.
    EXPECT_EQ (a, (std::vector<float> { 1, 1, 2, 3 }));

    // Source and destination are the same array here, so the gain must also work in place.
    CPcmUtil::ChangeAmplitude (sources, channels, 4, 2, -2.0f);
    EXPECT_EQ (a, (std::vector<float> { -2, -2, -4, -6 }));

    // Both bounds are negative, so each is tested on its own: -2 is raised no further than allowed
    // and lands on -2.5, while -4 and -6 land on -3.
    CPcmUtil::Clip (sources, channels, 4, 2, -3.0f, -2.5f);
    EXPECT_EQ (a, (std::vector<float> { -2.5f, -2.5f, -3, -3 }));

    // Two frames from offset 1, so the first and last frame keep their values.
    CPcmUtil::FillSilence (channels, 2, 2, 1);
    EXPECT_EQ (a, (std::vector<float> { -2.5f, 0, 0, -3 }));
    EXPECT_EQ (b, std::vector<float> (4, 9.0f)) << "the null destination was skipped";

    std::vector<int> ints { 5, 6, 7 };
    int* intChannels[] = { ints.data() };
    CPcmUtil::FillSilence (intChannels, 2, 1, 0);
    EXPECT_EQ (ints, (std::vector<int> { 0, 0, 7 }));
}

namespace
{
// Runs a fade over a constant 1.0, so each output sample is the gain itself. The output starts at
// -1, which no gain reaches, and the call must report every frame as done even when the block is
// silent or merely copied.
std::vector<float> fade (bool in, unsigned int frames, unsigned int length, long long position, int curve)
{
    std::vector<float> ones (frames, 1.0f), out (frames, -1.0f);
    const float* source[] = { ones.data() };
    float* dest[] = { out.data() };
    const auto done = in ? CPcmUtil::FadeIn (source, dest, frames, 1, length, position, curve)
                         : CPcmUtil::FadeOut (source, dest, frames, 1, length, position, curve);
    EXPECT_EQ (done, frames);
    return out;
}
} // namespace

// The position is that of the block's first frame within the fade. At -10, frame 10 is fade
// position 0 and still silent, and frame 11 has the first audible gain, 1/512, or its square with
// curve 1.
TEST (PcmUtil, FadeInStartsSilentBeforeTheFadeAndRisesLinearlyOrSquared)
{
    for (const int curve : { 0, 1 })
    {
        const auto gains = fade (true, 20, 512, -10, curve);
        for (int k = 0; k <= 10; ++k)
            EXPECT_EQ (gains[static_cast<size_t> (k)], 0.0f) << "frame " << k << ", curve " << curve;
        for (int k = 11; k < 20; ++k)
        {
            const float linear = static_cast<float> (k - 10) / 512.0f;
            EXPECT_NEAR (gains[static_cast<size_t> (k)], curve > 0 ? linear * linear : linear, 1e-6f);
        }
    }

    EXPECT_EQ (fade (true, 4, 8, -5, 0), std::vector<float> (4, 0.0f)) << "wholly before the fade";
    EXPECT_EQ (fade (true, 4, 8, 9, 0), std::vector<float> (4, 1.0f)) << "fade complete: copied";
    // With length 0 the block's own 4 frames serve as the length, so the gains are 0/4 to 3/4.
    EXPECT_EQ (fade (true, 4, 0, 0, 0), (std::vector<float> { 0.0f, 0.25f, 0.5f, 0.75f })) << "length 0: the block";
}

// The fade-out gain counts one frame further than the fade-in. With length 8 and position 4, frame
// 0 has (8 - 5) / 8 = 3/8, squared 9/64, and frame 3, the last within the length, is already 0.
TEST (PcmUtil, FadeOutEndsInSilenceOncePastItsLength)
{
    const auto squared = fade (false, 8, 8, 4, 1);
    const float expected[] = { 9 / 64.0f, 4 / 64.0f, 1 / 64.0f, 0, 0, 0, 0, 0 };
    for (size_t k = 0; k < 8; ++k)
        EXPECT_NEAR (squared[k], expected[k], 1e-6f) << "frame " << k;

    EXPECT_EQ (fade (false, 4, 8, -5, 1), std::vector<float> (4, 1.0f)) << "not begun: copied";
    EXPECT_EQ (fade (false, 4, 8, 9, 0), std::vector<float> (4, 0.0f)) << "over: silence";
    // The first frame of a four-frame fade-out is already one step down: (4 - 1) / 4.
    EXPECT_NEAR (fade (false, 4, 4, 0, 0)[0], 0.75f, 1e-6f);
}

TEST (PcmUtil, PeakLevelIsRoundedUpToTheNextHalfDecibel)
{
    struct Case { float peak; float dB; };
    // 0.0011 is about -59.17 dB and goes up to -59; 1.4 is about 2.92 dB and goes up to 3. Results
    // stay between -60 and 3.5, so 2.0, about 6.02 dB, reports 3.5.
    const Case cases[] = {
        { 0.0f, -60.0f }, { 0.0005f, -60.0f }, { 0.0011f, -59.0f }, { 0.5f, -6.0f },
        { -1.0f, 0.0f }, { 1.4f, 3.0f }, { 2.0f, 3.5f }, { 100.0f, 3.5f },
    };

    for (const auto& c : cases)
    {
        // The peak sits in the middle among smaller values of either sign, and the row with -1.0
        // shows that the magnitude counts.
        const float block[] = { 0.0f, c.peak * 0.5f, c.peak, -c.peak * 0.25f };
        EXPECT_EQ (CPcmUtil::GetPeakLeveldB (block, 4), c.dB) << "peak " << c.peak;
    }

    EXPECT_EQ (CPcmUtil::GetPeakLeveldB (nullptr, 0), -60.0f);
    // Entry 120 lies 120 half-decibel steps above -60 dB, that is at 0 dB, where the amplitude is
    // 1.
    EXPECT_EQ (CPcmUtil::m_afdBToPeakValueTable[120], 1.0f);
}

TEST (DataUtil, ReadsAndWritesBothByteOrdersUnsigned)
{
    // The ninth byte is a guard behind the eight that a number may use.
    unsigned char bytes[9] = { 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xAA };
    EXPECT_EQ (CDataUtil::LittleEndian (bytes, 2), 65535u) << "no sign extension";
    // A count of zero or less reads nothing and gives 0.
    EXPECT_EQ (CDataUtil::BigEndian (bytes, 0), 0u);
    EXPECT_EQ (CDataUtil::BigEndian (bytes, -1), 0u);

    CDataUtil::BigEndian (bytes, 0x0102, 2);
    EXPECT_EQ (bytes[0], 0x01);
    EXPECT_EQ (bytes[1], 0x02);

    CDataUtil::LittleEndian (bytes, 0x123456, 3);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[2], 0x12);
    EXPECT_EQ (CDataUtil::LittleEndian (bytes, 3), 0x123456u);

    const long long wide = 0x0123456789ABCDEFLL;
    // A two-argument call reads, a three-argument call writes.
    CDataUtil::BigEndian (bytes, wide, 12); // limited to 8
    EXPECT_EQ (bytes[0], 0x01);
    EXPECT_EQ (bytes[8], 0xAA) << "wrote past eight bytes";
    EXPECT_EQ (CDataUtil::BigEndian (bytes, 12), static_cast<unsigned long long> (wide));

    // Had a byte been written, the first would now be 0xFF, the low byte of -1.
    CDataUtil::LittleEndian (bytes, -1, 0);
    EXPECT_EQ (bytes[0], 0x01) << "nothing written for n of 0";
}

TEST (DataUtil, SplitsSecondsAndConvertsDecibels)
{
    // Starting at -1 shows that each output is set: 3725.5 is 1 hour (3600), 2 minutes (120) and
    // 5.5 seconds.
    int hours = -1, minutes = -1;
    float seconds = -1;
    CDataUtil::SecondToTime (3725.5, &hours, &minutes, &seconds);
    EXPECT_EQ (hours, 1);
    EXPECT_EQ (minutes, 2);
    EXPECT_FLOAT_EQ (seconds, 5.5f);

    // The outputs still hold 1, 2 and 5.5, so the zeros prove that a negative time is written as
    // zero rather than ignored.
    CDataUtil::SecondToTime (-42.0, &hours, &minutes, &seconds);
    EXPECT_EQ (hours, 0);
    EXPECT_EQ (minutes, 0);
    EXPECT_EQ (seconds, 0.0f);

    EXPECT_FLOAT_EQ (CDataUtil::DBToAmplitude (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (CDataUtil::DBToAmplitude (20.0f), 10.0f);
    // The amplitude is 10^(dB / 20), so 20 dB is a factor of 10 and about -6.02 dB a half.
    EXPECT_NEAR (CDataUtil::DBToAmplitude (-6.0206f), 0.5f, 1e-5f);
}

TEST (DsdUtil, FillsTheIdlePatternFromTheOffsetOfEveryChannel)
{
    std::vector<unsigned char> a (6, 0), b (6, 0);
    unsigned char* channels[] = { a.data(), nullptr, b.data() };

    // Three bytes from offset 2 in each non-null channel; the last argument selects 0x69 when true
    // and 0x96 when false.
    EXPECT_EQ (CDsdUtil::FillSilence (channels, 3, 3, 2, true), 3u);
    EXPECT_EQ (a, (std::vector<unsigned char> { 0, 0, 0x69, 0x69, 0x69, 0 }));

    CDsdUtil::FillSilence (channels, 2, 3, 0, false);
    // Bytes 2 to 4 still come from the first call, which shows that the null channel before this
    // one did not end the loop and that the second fill stopped after two bytes.
    EXPECT_EQ (b, (std::vector<unsigned char> { 0x96, 0x96, 0x69, 0x69, 0x69, 0 }));
}
