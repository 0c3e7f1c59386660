/*
 * Builds 16-bit PCM WAV files from a sample function and measures the frequency of a recorded
 * tone, so that tests can make their input and judge their output without stored audio.
 */
#include "PlayerTestUtil.h"

namespace playertest
{
juce::File writeWav (const juce::File& file, int channels, int frames, const std::function<int (int, int)>& sample,
                     int rate, int framesClaimed)
{
    juce::MemoryOutputStream out;
    const int dataBytes = std::max (frames, framesClaimed) * channels * 2;
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36.
    out.writeInt (36 + dataBytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * channels * 2);
    out.writeShort ((short) (channels * 2));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt (dataBytes);

    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            out.writeShort ((short) sample (frame, channel));

    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

double frequencyOf (const float* samples, size_t count, double rate)
{
    long first = -1, last = -1, crossings = 0;

    for (size_t i = 1; i < count; ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            if (first < 0)
                first = (long) i;
            last = (long) i;
            ++crossings;
        }
    }

    // n crossings enclose n - 1 periods: 11 crossings over 1000 samples at 44100 give 10 * 44100 /
    // 1000 = 441 Hz. Fewer than two enclose none and give 0.
    return crossings > 1 ? (crossings - 1) * rate / (double) (last - first) : 0.0;
}
} // namespace playertest
