// Throughput of the sample paths the readers, players and recorders run on every block, in frames
// per second, beside JUCE's own converter and FIFO doing the same work.
#include "base/CHVLRingBuffer.h"
#include "base/CPcmUtil.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr unsigned int kBlock = 4096;
constexpr unsigned short kChannels = 2;

// Collects the address of each channel's samples. The pointers stay valid only while the inner
// vectors live and are not resized, so callers size the channels first and keep them until the
// timed loop ends.
template <typename T>
std::vector<T*> channelPointers (std::vector<std::vector<T>>& channels)
{
    std::vector<T*> result;
    for (auto& channel : channels)
        result.push_back (channel.data());
    return result;
}

// The fixed seed gives the same bytes on every run, which keeps results comparable. Each byte is
// the low eight bits of one draw.
std::vector<unsigned char> noiseBytes (size_t count)
{
    std::mt19937 random (1);
    std::vector<unsigned char> bytes (count);
    for (auto& b : bytes)
        b = static_cast<unsigned char> (random());
    return bytes;
}

void BM_DecodeLsb (benchmark::State& state)
{
    const auto bits = static_cast<unsigned short> (state.range (0));
    // Bytes for one interleaved block: at 24 bits, 4096 frames x 2 channels x 3 bytes = 24576. The
    // division is exact only for whole-byte depths.
    const auto stream = noiseBytes (kBlock * kChannels * (bits / 8u));
    std::vector<std::vector<int>> channels (kChannels, std::vector<int> (kBlock));
    auto dest = channelPointers (channels);

    for (auto _ : state)
    {
        CPcmUtil::DecodeStreamLsb1 (stream.data(), dest.data(), kBlock, kChannels, bits, 0);
        // Marks the output as used, so the compiler cannot drop the decoding as work without
        // effect.
        benchmark::DoNotOptimize (channels[0].data());
    }

    // An item is one frame across both channels, not one sample: 1000 iterations count as 4096000
    // items.
    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

void BM_EncodeMsb (benchmark::State& state)
{
    const auto bits = static_cast<unsigned short> (state.range (0));
    // The four bytes of this value all differ, and every sample is the same, so each iteration
    // encodes identical input.
    std::vector<std::vector<int>> channels (kChannels, std::vector<int> (kBlock, 0x12345678));
    std::vector<const int*> source;
    for (auto& channel : channels)
        source.push_back (channel.data());
    std::vector<unsigned char> stream (kBlock * kChannels * (bits / 8u));

    for (auto _ : state)
    {
        CPcmUtil::EncodeStreamMsb1 (source.data(), stream.data(), kBlock, kChannels, bits, 0);
        benchmark::DoNotOptimize (stream.data());
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

// 16-bit little-endian stereo bytes to planar floats: ours in two steps...
void BM_Pcm16ToFloat (benchmark::State& state)
{
    const auto stream = noiseBytes (kBlock * kChannels * 2);
    std::vector<std::vector<int>> ints (kChannels, std::vector<int> (kBlock));
    std::vector<std::vector<float>> floats (kChannels, std::vector<float> (kBlock));
    auto intPointers = channelPointers (ints);
    auto floatPointers = channelPointers (floats);
    // A separate array, since int** does not convert to const int**. It copies the addresses and
    // not the samples, so the second step reads what the first has just decoded.
    std::vector<const int*> intSource (intPointers.begin(), intPointers.end());

    for (auto _ : state)
    {
        CPcmUtil::DecodeStreamLsb1 (stream.data(), intPointers.data(), kBlock, kChannels, 16, 0);
        // Must follow the decoding, whose integers it reads. Both steps are timed together, to
        // match the single call in the JUCE version.
        CPcmUtil::SignedIntToFloat (intSource.data(), floatPointers.data(), kBlock, kChannels, 0, 0);
        benchmark::DoNotOptimize (floats[0].data());
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

// ...and JUCE's converter as the reference.
void BM_Pcm16ToFloatJuce (benchmark::State& state)
{
    using Source = juce::AudioData::Format<juce::AudioData::Int16, juce::AudioData::LittleEndian>;
    using Dest = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;

    const auto stream = noiseBytes (kBlock * kChannels * 2);
    std::vector<std::vector<float>> floats (kChannels, std::vector<float> (kBlock));
    auto floatPointers = channelPointers (floats);

    for (auto _ : state)
    {
        // The Int16 source format is addressed through uint16_t pointers, hence the cast of the
        // byte stream; the samples are still read as signed little-endian values.
        juce::AudioData::deinterleaveSamples (juce::AudioData::InterleavedSource<Source> { reinterpret_cast<const uint16_t*> (stream.data()), kChannels },
                                              juce::AudioData::NonInterleavedDest<Dest> { floatPointers.data(), kChannels },
                                              static_cast<int> (kBlock));
        benchmark::DoNotOptimize (floats[0].data());
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

void BM_FloatToSignedInt (benchmark::State& state)
{
    // A constant input: any branch that depends on the sample value goes the same way throughout.
    std::vector<std::vector<float>> floats (kChannels, std::vector<float> (kBlock, 0.25f));
    std::vector<std::vector<int>> ints (kChannels, std::vector<int> (kBlock));
    std::vector<const float*> source;
    for (auto& channel : floats)
        source.push_back (channel.data());
    auto dest = channelPointers (ints);

    for (auto _ : state)
    {
        CPcmUtil::FloatToSignedInt (source.data(), dest.data(), kBlock, kChannels, 0, 0);
        benchmark::DoNotOptimize (ints[0].data());
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

// A player's pattern: write a block, read it back in device-sized pieces, so runs wrap.
void BM_RingBufferWriteRead (benchmark::State& state)
{
    const int piece = static_cast<int> (state.range (0));
    CHVLRingBuffer<float> ring (kChannels, 65536);
    std::vector<std::vector<float>> in (kChannels, std::vector<float> (kBlock, 0.5f));
    std::vector<std::vector<float>> out (kChannels, std::vector<float> (static_cast<size_t> (piece)));
    std::vector<const float*> source;
    for (auto& channel : in)
        source.push_back (channel.data());
    auto dest = channelPointers (out);

    for (auto _ : state)
    {
        ring.Write (source.data(), static_cast<int> (kBlock));
        // A piece of 256 covers the block in exactly 16 reads. A piece of 1000 takes five, the
        // last one asked for when 4000 of the 4096 frames have been requested.
        for (int done = 0; done < static_cast<int> (kBlock); done += piece)
            ring.Read (dest.data(), piece);
        benchmark::DoNotOptimize (out[0].data());
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}

// The same pattern over juce::AbstractFifo and an AudioBuffer, as the reference.
void BM_AbstractFifoWriteRead (benchmark::State& state)
{
    const int piece = static_cast<int> (state.range (0));
    // The FIFO only tracks positions; the samples live in storage, which therefore needs the same
    // size. It holds at most 65535 frames, one less than its size, far above the one block queued
    // here.
    juce::AbstractFifo fifo (65536);
    juce::AudioBuffer<float> storage (kChannels, 65536), in (kChannels, static_cast<int> (kBlock)), out (kChannels, piece);
    // Real samples: a buffer flagged clear would let copyFrom skip the copy.
    for (int c = 0; c < kChannels; ++c)
    {
        juce::FloatVectorOperations::fill (in.getWritePointer (c), 0.5f, in.getNumSamples());
        juce::FloatVectorOperations::fill (storage.getWritePointer (c), 0.0f, storage.getNumSamples());
    }

    for (auto _ : state)
    {
        {
            // The scope object commits the write when it is destroyed. The inner braces end it
            // before the reads start; without them the reads would not see this block.
            const auto scope = fifo.write (static_cast<int> (kBlock));
            for (int c = 0; c < kChannels; ++c)
            {
                if (scope.blockSize1 > 0) storage.copyFrom (c, scope.startIndex1, in, c, 0, scope.blockSize1);
                // The second part continues the source where the first stopped. As 65536 is 16
                // blocks of 4096, a block here ends exactly at the end of storage and this part
                // stays empty; other sizes can split.
                if (scope.blockSize2 > 0) storage.copyFrom (c, scope.startIndex2, in, c, scope.blockSize1, scope.blockSize2);
            }
        }
        for (int done = 0; done < static_cast<int> (kBlock); done += piece)
        {
            // Each scope releases its frames at the end of the pass, so the next read starts after
            // them. The FIFO limits a request to what is ready: with pieces of 1000 the fifth read
            // gets 96 frames and leaves it empty.
            const auto scope = fifo.read (piece);
            for (int c = 0; c < kChannels; ++c)
            {
                if (scope.blockSize1 > 0) out.copyFrom (c, 0, storage, c, scope.startIndex1, scope.blockSize1);
                if (scope.blockSize2 > 0) out.copyFrom (c, scope.blockSize1, storage, c, scope.startIndex2, scope.blockSize2);
            }
        }
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }

    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * kBlock);
}
} // namespace

// The arguments are bits per sample, giving two, three and four bytes each.
BENCHMARK (BM_DecodeLsb)->Arg (16)->Arg (24)->Arg (32);
BENCHMARK (BM_EncodeMsb)->Arg (16)->Arg (24)->Arg (32);
BENCHMARK (BM_Pcm16ToFloat);
BENCHMARK (BM_Pcm16ToFloatJuce);
BENCHMARK (BM_FloatToSignedInt);
// Both FIFO benchmarks need the same piece sizes for a fair comparison: 256 divides the block
// evenly, 1000 does not.
BENCHMARK (BM_RingBufferWriteRead)->Arg (256)->Arg (1000);
BENCHMARK (BM_AbstractFifoWriteRead)->Arg (256)->Arg (1000);
